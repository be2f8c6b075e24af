/*
 * Captures screen rectangles and windows into DIBs and bitmaps on a simulated 4 x 3 desktop whose
 * wallpaper pixels hold 1 to 12. Each captured value therefore tells where on the screen it came
 * from. The fixture saves the screen size before a test and restores it afterwards. Rectangles are
 * clipped to the screen, and empty or wholly off-screen rectangles and null windows or rectangles
 * give null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pictures/DibCapture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/pictures/DibTestPictures.h"

namespace {

namespace wt = zurerer::window::testing;

// Windows of this class paint their client area green.
LRESULT DibCaptureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_PAINT is handled here; the brush is deleted once the client area is filled.
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The virtual desktop at 4 x 3 pixels numbered 1 to 12 (as blue values), top row first.
class DibCaptureScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real screen size is saved so TearDown can restore it for later tests.
    saved_ = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::vector<std::uint32_t> wallpaper;
    for (std::uint32_t i = 1; i <= 12; ++i) wallpaper.push_back(i);
    wt::SetScreenSize(4, 3);
    wt::SetWallpaper(4, 3, wallpaper);
  }
  void TearDown() override { wt::SetScreenSize(saved_.cx, saved_.cy); }

 private:
  SIZE saved_{};
};

}  // namespace

TEST_F(DibCaptureScreen, RectanglesAreClampedToTheScreen) {
  const TestHandleCounts counts;
  const struct {
    RECT rect;
    Pixels expected;
  } cases[] = {
      {{1, 1, 3, 3}, {6, 7, 10, 11}},
      {{-5, -5, 1, 2}, {1, 5}},
      {{3, 2, 100, 100}, {12}},
  };
  for (const auto& c : cases) {
    HGLOBAL dib = ScreenRectToDib(&c.rect);
    EXPECT_EQ(TestPixels(dib), c.expected);
    TestFree(dib);
  }
  // The rectangle called empty has zero width, and off lies wholly beyond the 4 x 3 screen.
  const RECT empty{2, 2, 2, 3}, off{10, 10, 20, 20};
  EXPECT_EQ(ScreenRectToBitmap(&empty), nullptr);
  EXPECT_EQ(ScreenRectToBitmap(&off), nullptr);
  EXPECT_EQ(ScreenRectToDib(nullptr), nullptr);
  EXPECT_TRUE(counts.Same());
}

TEST_F(DibCaptureScreen, WindowsAndPartsOfTheirClientArea) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DibCaptureProc;
  wc.lpszClassName = u"DibCaptureWindow";
  RegisterClassExW(&wc);
  // A popup without border styles has no frame, so the whole window and its client area cover the
  // same two screen pixels, (1, 1) and (2, 1).
  HWND window = CreateWindowExW(0, u"DibCaptureWindow", u"", WS_POPUP, 1, 1, 2, 1, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  const DWORD green = 0x00FF00;
  HGLOBAL whole = WindowToDib(window, 1), client = WindowToDib(window, 2);
  EXPECT_EQ(TestPixels(whole), (Pixels{green, green}));
  EXPECT_EQ(TestPixels(client), (Pixels{green, green}));
  // Client coordinates: the window's right pixel and the wallpaper to its right.
  const RECT part{1, 0, 3, 1};
  HGLOBAL piece = ClientRectToDib(window, &part);
  // Client (1, 0) is screen (2, 1), the window's right pixel. Client (2, 0) is screen (3, 1),
  // whose wallpaper value is 4 + 3 + 1 = 8.
  EXPECT_EQ(TestPixels(piece), (Pixels{green, 8}));
  HBITMAP bitmap = ClientRectToBitmap(window, &part);
  BITMAP bm{};
  GetObjectW(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  EXPECT_EQ(WindowToBitmap(window, 3), nullptr);
  for (HGLOBAL d : {whole, client, piece}) TestFree(d);
  DeleteObject(bitmap);
  DestroyWindow(window);
}

TEST(DibCapture, ColourCountAndSystemPaletteOfATrueColourScreen) {
  HDC screen = GetDC(nullptr);
  // A 32-bit display reports 2^32 colours.
  EXPECT_EQ(DeviceColorCount(screen), std::uint64_t{1} << 32);
  ReleaseDC(nullptr, screen);
  // A true-colour display has no system palette.
  EXPECT_EQ(PaletteFromSystem(), nullptr);
  EXPECT_EQ(WindowToBitmap(nullptr, 1), nullptr);
  EXPECT_EQ(WindowToDib(nullptr, 2), nullptr);
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(ClientRectToDib(nullptr, &rect), nullptr);
}
