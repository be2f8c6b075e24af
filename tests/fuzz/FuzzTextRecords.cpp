// Text shape and composite shape records as a document brings them: one object loaded from
// arbitrary bytes, laid out, fitted, drawn, hit, copied and stored again.
#include <cstdint>
#include <cstdlib>

#include <sanitizer/lsan_interface.h>

#include "tests/fuzz/TextRecordFuzzModel.h"

namespace {
// The font library keeps what it finds on first use for the whole run, some of it where the leak
// checker cannot see it; finding it before the first input keeps it out of every input's check.
void WarmFonts() {
  __lsan_disable();
  WarmTextRecordFuzzFonts();
  __lsan_enable();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterTextRecordFuzzClasses(),
                       FOSetDefaultProperties(0, 0, 0, 1, 0, 0, 1, 0, TRUE, 0, 0), WarmFonts(), true);
  (void)ready;
  LoadTextRecordFuzzInput(data, size);
  return 0;
}
