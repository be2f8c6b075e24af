// A file-drop block as another program could hand it over: every query must stay inside it.
#include <cstring>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/window/WinUser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return 0;
  if (size) std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  HDROP drop = reinterpret_cast<HDROP>(block);
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && i < 64; ++i) {
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::vector<WCHAR> name(length + 1);
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
    WCHAR small[3];
    DragQueryFileW(drop, i, small, 3);
  }
  POINT pt;
  DragQueryPoint(drop, &pt);
  DragFinish(drop);
  return 0;
}
