// Line, free-line, line-end and group records as a board, the clipboard or a whole-object file
// brings them: a shape list loaded from arbitrary bytes, then used, drawn and stored again.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/LineRecordFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterLineRecordFuzzClasses(), true);
  (void)ready;
  LoadLineRecordFuzzInput(data, size);
  return 0;
}
