/*
 * Answers system colour, system brush and system metric queries from fixed values: one table of 31
 * colours, a lazily built set of stock solid brushes matching that table, and constant metrics.
 * Only the metrics read from ScreenSize vary between runs.
 */
#include "platform/gdi/SystemMetrics.h"

#include <array>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"

using namespace zurerer;
using namespace zurerer::gdi;

namespace {

// The classic 3-D scheme. Every expected colour in the tests derives from this table.
constexpr std::array<COLORREF, 31> kSystemColors = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(192, 192, 192),  // 25 (unused)
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

// Holds one brush handle per entry of kSystemColors, at the same index.
struct SysBrushSet {
  std::array<HBRUSH, kSystemColors.size()> brushes{};
};

const SysBrushSet& SysBrushes() {
  // Built once, on the first GetSysColorBrush call that gets past the index check. Every brush is
  // solid, marked stock and registered in BrushTable, and the live-brush count is lowered by one
  // for each, keeping these permanent handles out of that tally.
  static const SysBrushSet set = [] {
    SysBrushSet s;
    for (std::size_t i = 0; i < kSystemColors.size(); ++i) {
      auto object = std::make_unique<GdiObject<BrushData>>();
      object->data = std::make_shared<BrushData>();
      object->data->style = BS_SOLID;
      object->data->color = kSystemColors[i];
      object->stock = true;
      s.brushes[i] = static_cast<HBRUSH>(BrushTable().Add(std::move(object)));
      AdjustLiveHandleCount(HandleKind::Brush, -1);
    }
    return s;
  }();
  return set;
}

}  // namespace

DWORD GetSysColor(int index) {
  // Out-of-range indices give 0, the COLORREF for black; index 25 is in range and gives grey.
  if (index < 0 || index >= static_cast<int>(kSystemColors.size())) return 0;
  return kSystemColors[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
  // Out-of-range indices give a null brush.
  if (index < 0 || index >= static_cast<int>(kSystemColors.size())) return nullptr;
  return SysBrushes().brushes[static_cast<std::size_t>(index)];
}

int GetSystemMetrics(int index) {
  // The screen size is fetched on every call, even for the constant metrics below.
  SIZE screen = ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED: return screen.cy;
    // Full-screen height leaves out one caption of 19 pixels, the same value SM_CYCAPTION returns.
    case SM_CYFULLSCREEN: return screen.cy - 19;
    // There is a single monitor at the origin: the virtual screen starts at 0,0 and has the
    // screen's size.
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CMONITORS: return 1;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 13;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    // Any metric not listed reports 0.
    default: return 0;
  }
}
