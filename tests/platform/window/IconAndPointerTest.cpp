// What the display is given to show: a window's icon with its alpha, and the pointer as one of the
// display's own shapes or as a picture with its alpha.
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// A 2x2 icon: top row green and blue opaque, bottom row see-through (white mask).
HICON MakeIcon(BOOL isIcon, COLORREF tint = 0) {
  HBITMAP mask = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}.data());
  HBITMAP color = CreateBitmap(2, 2, 1, 32, std::vector<std::uint32_t>{0x00FF00 | tint, 0x0000FF, 0x123456, 0}.data());
  ICONINFO info{isIcon, 1, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

class IconAndPointer : public WindowTest {};

TEST_F(IconAndPointer, WindowShowsItsBigIconElseItsSmallOneWithAlpha) {
  HICON big = MakeIcon(TRUE);
  HICON small = MakeIcon(TRUE, 0xFF0000);
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, RGB(1, 2, 3));
  EXPECT_TRUE(wt::SurfaceIcon(h).pixels.empty());

  EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(wt::SurfaceIcon(h).pixels, (std::vector<std::uint32_t>{0xFFFFFF00, 0xFF0000FF, 0, 0}));
  EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
  wt::ArgbPicture shown = wt::SurfaceIcon(h);
  EXPECT_EQ(shown.width, 2);
  EXPECT_EQ(shown.height, 2);
  EXPECT_EQ(shown.pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF0000FF, 0, 0}));

  EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
  // Replacing answers the previous icon; removing the big one shows the small one again.
  EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(wt::SurfaceIcon(h).pixels[0], 0xFFFFFF00u);
  // A destroyed icon is not shown.
  DestroyIcon(small);
  SendMessageW(h, WM_SETICON, ICON_BIG, 0);
  EXPECT_TRUE(wt::SurfaceIcon(h).pixels.empty());
  DestroyIcon(big);
}

TEST_F(IconAndPointer, PointerIsTheDisplaysShapeOrAPictureWithAlpha) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, RGB(1, 2, 3));
  (void)h;
  // (The arrow is loaded by the fixture; other system cursors would stay loaded for good.)
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(wt::PointerSystemShape(), 32512);
  EXPECT_TRUE(wt::PointerPicture().pixels.empty());

  HCURSOR picture = MakeIcon(FALSE);
  SetCursor(picture);
  EXPECT_EQ(wt::PointerSystemShape(), 0);
  EXPECT_EQ(wt::PointerPicture().pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF0000FF, 0, 0}));
  SetCursor(nullptr);
  DestroyCursor(picture);
}

TEST_F(IconAndPointer, MonochromeCursorTakesItsColoursFromTheLowerHalf) {
  // AND mask on top (black = shown), XOR below (white or black where shown).
  HBITMAP bits = CreateBitmap(2, 4, 1, 32,
                              std::vector<std::uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0}.data());
  ICONINFO info{FALSE, 0, 0, bits, nullptr};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(bits);
  ASSERT_NE(cursor, nullptr);
  SetCursor(cursor);
  wt::ArgbPicture shown = wt::PointerPicture();
  EXPECT_EQ(shown.height, 2);
  EXPECT_EQ(shown.pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0, 0}));
  SetCursor(nullptr);
  DestroyCursor(cursor);
}

// The icon of MakeIcon drawn on grey at (1, 1): each row of `want` is one row of the 4 x 3 area
// from (1, 1), as COLORREF values.
TEST_F(IconAndPointer, DrawIconExAndsTheMaskThenXorsThePicture) {
  constexpr COLORREF grey = RGB(0x80, 0x80, 0x80);
  constexpr COLORREF green = RGB(0, 0xFF, 0), blue = RGB(0, 0, 0xFF), black = RGB(0, 0, 0);
  constexpr COLORREF inverted = RGB(0x80 ^ 0x12, 0x80 ^ 0x34, 0x80 ^ 0x56), tinted = RGB(0x12, 0x34, 0x56);
  struct Case {
    int cx, cy;
    UINT flags;
    std::vector<COLORREF> want;
  };
  const Case cases[] = {
      {0, 0, DI_NORMAL, {green, blue, grey, grey, inverted, grey, grey, grey, grey, grey, grey, grey}},
      {4, 2, DI_NORMAL, {green, green, blue, blue, inverted, inverted, grey, grey, grey, grey, grey, grey}},
      {2, 4, DI_NORMAL, {green, blue, grey, grey, green, blue, grey, grey, inverted, grey, grey, grey}},
      {0, 0, DI_MASK, {black, black, grey, grey, grey, grey, grey, grey, grey, grey, grey, grey}},
      {0, 0, DI_IMAGE, {green, blue, grey, grey, tinted, black, grey, grey, grey, grey, grey, grey}},
  };
  HICON icon = MakeIcon(TRUE);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(6, 6, 1, 32, std::vector<std::uint32_t>(36, 0x808080).data());
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH greyBrush = CreateSolidBrush(grey);
  const RECT all{0, 0, 6, 6};
  for (const Case& c : cases) {
    FillRect(dc, &all, greyBrush);
    EXPECT_TRUE(DrawIconEx(dc, 1, 1, icon, c.cx, c.cy, 0, nullptr, c.flags));
    std::vector<COLORREF> got;
    for (int y = 1; y < 4; ++y)
      for (int x = 1; x < 5; ++x) got.push_back(GetPixel(dc, x, y));
    EXPECT_EQ(got, c.want) << c.cx << "x" << c.cy << " flags " << c.flags;
    EXPECT_EQ(GetPixel(dc, 0, 0), grey);
  }
  // A flicker-free brush paints the target first: the see-through pixels show it.
  HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
  EXPECT_TRUE(DrawIconEx(dc, 1, 1, icon, 0, 0, 0, red, DI_NORMAL));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0xFF, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 2), RGB(0xFF ^ 0x12, 0x34, 0x56));
  // No flags, a stale icon or no DC draw nothing.
  EXPECT_FALSE(DrawIconEx(dc, 1, 1, icon, 0, 0, 0, nullptr, 0));
  EXPECT_FALSE(DrawIconEx(nullptr, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
  DestroyIcon(icon);
  EXPECT_FALSE(DrawIconEx(dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
  SelectObject(dc, old);
  DeleteObject(red);
  DeleteObject(greyBrush);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
