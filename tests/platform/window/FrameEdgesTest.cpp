#include <string>
#include <vector>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// The colours of a window's frame from the outside in, along the middle of its left and its right
// side, and along its top and bottom at the middle column, as letters: K dark shadow and frame
// colour, G shadow, W highlight, L light, F face and border colours, '*' the client.
std::string Letters(int x, int y, int dx, int dy, int n) {
  const std::pair<COLORREF, char> legend[] = {
      {GetSysColor(COLOR_3DDKSHADOW), 'K'}, {GetSysColor(COLOR_BTNSHADOW), 'G'}, {GetSysColor(COLOR_BTNHIGHLIGHT), 'W'},
      {GetSysColor(COLOR_3DLIGHT), 'L'},    {GetSysColor(COLOR_BTNFACE), 'F'},   {RGB(0, 255, 0), '*'},
  };
  std::string out;
  for (int i = 0; i < n; ++i) {
    char letter = '?';
    for (const auto& [colour, l] : legend)
      if (wt::ScreenPixel(x + i * dx, y + i * dy) == Pixel(colour)) letter = l;
    out += letter;
  }
  return out;
}

TEST_F(WindowTest, FramesAndClientEdgesAreDrawnIn3D) {
  ASSERT_EQ(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_3DDKSHADOW));
  ASSERT_EQ(GetSysColor(COLOR_ACTIVEBORDER), GetSysColor(COLOR_BTNFACE));
  ASSERT_EQ(GetSysColor(COLOR_INACTIVEBORDER), GetSysColor(COLOR_BTNFACE));
  // A raised edge is light then highlight at the top left, dark shadow then shadow at the bottom
  // right; a sunken client edge is shadow then dark shadow, highlight then light.
  struct Case {
    DWORD style;
    DWORD exStyle;
    const char* left;
    const char* top;
    const char* right;
    const char* bottom;
  } cases[] = {
      {WS_THICKFRAME, 0, "LWFF*", "LWFF*", "KGFF*", "KGFF*"},
      {WS_DLGFRAME, 0, "LWF*", "LWF*", "KGF*", "KGF*"},
      {0, WS_EX_DLGMODALFRAME, "LWF*", "LWF*", "KGF*", "KGF*"},
      {WS_BORDER, 0, "K*", "K*", "K*", "K*"},
      {0, WS_EX_CLIENTEDGE, "GK*", "GK*", "WL*", "WL*"},
      {0, WS_EX_STATICEDGE, "G*", "G*", "W*", "W*"},
      {WS_BORDER, WS_EX_CLIENTEDGE, "KGK*", "KGK*", "KWL*", "KWL*"},
      {WS_DLGFRAME, WS_EX_CLIENTEDGE, "LWFGK*", "LWFGK*", "KGFWL*", "KGFWL*"},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(WS_POPUP | WS_VISIBLE | c.style, RECT{100, 100, 200, 180}, RGB(0, 255, 0), nullptr, c.exStyle);
    wt::PumpMessages();
    int n = static_cast<int>(std::string(c.left).size());
    EXPECT_EQ(Letters(100, 140, 1, 0, n), c.left) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(Letters(150, 100, 0, 1, n), c.top) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(Letters(199, 140, -1, 0, n), c.right) << std::hex << c.style << " " << c.exStyle;
    EXPECT_EQ(Letters(150, 179, 0, -1, n), c.bottom) << std::hex << c.style << " " << c.exStyle;
    DestroyWindow(w);
  }
}

TEST_F(WindowTest, ClientEdgeLiesBelowTheCaption) {
  // A dialog frame of 3, the 19-pixel caption (its last row in the face colour), then the sunken edge.
  HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{100, 100, 200, 180}, RGB(0, 255, 0), nullptr,
                      WS_EX_CLIENTEDGE);
  SetActiveWindow(w);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(150, 103), Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(wt::ScreenPixel(104, 110), Pixel(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(Letters(150, 103 + 18, 0, 1, 4), "FGK*");
  EXPECT_EQ(Letters(103, 130, 1, 0, 3), "GK*");
  DestroyWindow(w);
}

}  // namespace
