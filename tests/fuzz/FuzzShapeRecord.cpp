// Shape records as a board, the clipboard or a whole-object file brings them: a shape list loaded
// from arbitrary bytes, then used and stored again.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/ShapeRecordFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterShapeRecordFuzzClasses(), true);
  (void)ready;
  LoadShapeRecordFuzzInput(data, size);
  return 0;
}
