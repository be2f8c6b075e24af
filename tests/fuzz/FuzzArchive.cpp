// Feeds arbitrary bytes to the archive reader through a small owning object model.
#include "tests/fuzz/ArchiveFuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (RegisterArchiveFuzzClasses(), true);
  (void)registered;
  LoadArchiveFuzzInput(data, size);
  return 0;
}
