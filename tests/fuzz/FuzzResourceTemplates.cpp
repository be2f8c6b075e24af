// Menu and dialog templates from arbitrary bytes: both readers stay in bounds and never recurse
// without limit.
#include <cstdint>
#include <span>

#include "platform/resource/ResourceTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const BYTE> bytes(data, size);
  zurerer::ReadMenuTemplate(bytes);
  zurerer::ReadDialogTemplate(bytes);
  return 0;
}
