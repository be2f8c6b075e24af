// Board managers as a lecture brings them: boards with their property objects, shapes and printer
// blocks loaded from arbitrary bytes, then used and stored again.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/BoardArchiveFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (setenv("ZURERER_BACKEND", "headless", 1), RegisterBoardArchiveFuzzClasses(), true);
  (void)ready;
  LoadBoardArchiveFuzzInput(data, size);
  return 0;
}
