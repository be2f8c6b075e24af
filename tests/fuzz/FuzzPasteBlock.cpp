// Shape blocks as another process may put them on the clipboard or drag them onto the canvas.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/PasteBlockFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterPasteBlockFuzzClasses(), true);
  (void)ready;
  LoadPasteBlockFuzzInput(data, size);
  return 0;
}
