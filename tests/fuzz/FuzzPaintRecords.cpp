// Bitmap and port-carrying shape records as a document brings them: one object loaded from
// arbitrary bytes, drawn and stored again.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/PaintRecordFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterPaintRecordFuzzClasses(),
                       FOSetDefaultProperties(0, 0, 0, 1, 0, 0, 1, 0, TRUE, 0, 0), true);
  (void)ready;
  LoadPaintRecordFuzzInput(data, size);
  return 0;
}
