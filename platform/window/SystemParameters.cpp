// Screen settings: the work area, the non-client metrics and the mouse settings, which are kept
// but change nothing here.
#include <algorithm>

#include "platform/window/WindowSystem.h"
#include "platform/window/WorkArea.h"

using namespace zurerer::window;

namespace {

// The one font used for every font slot of the non-client metrics: Tahoma, normal weight, with a
// negative height that asks for an 11-pixel character height.
LOGFONTW ParamsUiFont() {
  LOGFONTW font{};
  font.lfHeight = -11;
  font.lfWeight = 400;
  font.lfCharSet = 1;  // DEFAULT_CHARSET
  const char16_t face[] = u"Tahoma";
  // Copying the whole array also copies the terminating zero into lfFaceName.
  std::copy(std::begin(face), std::end(face), font.lfFaceName);
  return font;
}

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT, PVOID pvParam, UINT) {
  // Kept for the whole process: SPI_SETMOUSE stores three ints and SPI_GETMOUSE hands them back,
  // but nothing else reads them.
  static int mouse[3] = {6, 10, 1};
  switch (action) {
    case SPI_GETWORKAREA:
      if (!pvParam) return FALSE;
      *static_cast<RECT*>(pvParam) = WorkArea();
      return TRUE;
    case SPI_GETMOUSE:
      if (!pvParam) return FALSE;
      std::copy(mouse, mouse + 3, static_cast<int*>(pvParam));
      return TRUE;
    case SPI_SETMOUSE:
      if (!pvParam) return FALSE;
      std::copy(static_cast<int*>(pvParam), static_cast<int*>(pvParam) + 3, mouse);
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSW*>(pvParam);
      // The caller must set cbSize to the size of this layout; otherwise FALSE, with the block
      // left as it was.
      if (!m || m->cbSize != sizeof(NONCLIENTMETRICSW)) return FALSE;
      LOGFONTW font = ParamsUiFont();
      *m = NONCLIENTMETRICSW{sizeof(NONCLIENTMETRICSW), 1, 17, 17, 18, 18, font, 12, 15, font, 18, 18, font, font, font};
      return TRUE;
    }
    // Any other action is reported as unsupported.
    default: return FALSE;
  }
}
