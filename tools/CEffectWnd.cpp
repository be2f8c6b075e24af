/*
 * Looks up the layering function in User32 on each call and turns a transparency percentage into a
 * window alpha.
 */
#include "tools/CEffectWnd.h"

#include "platform/window/Modules.h"

BOOL SetLayeredLook(HWND hwnd, COLORREF crKey, BYTE byAlpha, DWORD dwFlags) {
  using SetLayeredFn = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
  HMODULE user = LoadLibraryW(u"User32.DLL");
  if (!user) return FALSE;
  auto fn = reinterpret_cast<SetLayeredFn>(GetProcAddress(user, "SetLayeredWindowAttributes"));
  const BOOL done = fn ? fn(hwnd, crKey, byAlpha, dwFlags) : FALSE;
  FreeLibrary(user);
  return done;
}

// 50 gives 255 - 127 = 128; 0 gives 255 and 100 gives 0.
BYTE AlphaForPercent(int nPercent) { return static_cast<BYTE>(255 - nPercent * 255 / 100); }
