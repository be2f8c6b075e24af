/*
 * Tests how the headless desktop composes windows into the screen picture: stacking of topmost and
 * owned windows, layered alpha and colour key, and what desktop and display DCs read and draw.
 * Each test creates windows with MakeWindow, pumps messages so they paint, and then samples the
 * composed result. wt::ScreenPixel gives 0xRRGGBB values, so a red fill reads 0xFF0000. GetPixel
 * gives COLORREF values instead. The last test changes the screen size and then sets it back to
 * 1024 by 768.
 */
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

// The red topmost window (0,0)-(100,100) and the green one (50,50)-(150,150) overlap in
// (50,50)-(100,100), so (75,75) shows whichever is above, and (125,125) is covered by the green
// one alone. The green window is made foreground and brought to the top, yet the topmost window
// must still win the overlap.
TEST_F(WindowTest, TopmostWindowCompositesAboveNormalOne) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(255, 0, 0), nullptr, WS_EX_TOPMOST);
  HWND normal = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, RGB(0, 255, 0));
  SetForegroundWindow(normal);
  BringWindowToTop(normal);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(75, 75), Pixel(RGB(255, 0, 0)));
  EXPECT_EQ(wt::ScreenPixel(125, 125), Pixel(RGB(0, 255, 0)));
  EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), normal);
  // Without the topmost state it falls behind the window brought to the top.
  SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  BringWindowToTop(normal);
  EXPECT_EQ(wt::ScreenPixel(75, 75), Pixel(RGB(0, 255, 0)));
}

TEST_F(WindowTest, OwnedWindowStaysAboveItsOwner) {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
  HWND owned = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{50, 50, 150, 150}, RGB(0, 0, 255), owner);
  // Placed "after" its owner, it still shows above it.
  SetWindowPos(owned, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Bringing the owner to the top must still leave the blue owned window over it at (75,75),
  // inside the overlap of the two rectangles.
  BringWindowToTop(owner);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(75, 75), Pixel(RGB(0, 0, 255)));
  // For a WS_POPUP window, GetParent returns the owner, so both queries name the same window.
  EXPECT_EQ(GetParent(owned), owner);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
}

TEST_F(WindowTest, ConstantAlphaBlendsAndColourKeyShowsTheDesktop) {
  wt::SetWallpaper(1, 1, {0xFFFFFF});
  // Both layered windows are created hidden and shown with SW_SHOWNA only after their attributes
  // are set, so they show without being activated.
  HWND dim = MakeWindow(WS_POPUP, RECT{0, 0, 100, 100}, RGB(0, 0, 0), nullptr, WS_EX_LAYERED);
  SetLayeredWindowAttributes(dim, 0, 200, LWA_ALPHA);
  ShowWindow(dim, SW_SHOWNA);
  HWND keyed = MakeWindow(WS_POPUP, RECT{200, 0, 300, 100}, RGB(255, 255, 255), nullptr, WS_EX_LAYERED);
  SetLayeredWindowAttributes(keyed, RGB(255, 255, 255), 0, LWA_COLORKEY);
  ShowWindow(keyed, SW_SHOWNA);
  wt::PumpMessages();
  // 255 * (255 - 200) / 255 = 55 per channel.
  EXPECT_EQ(wt::ScreenPixel(50, 50), 0x373737u);
  // The keyed window is white and its key is white, so every pixel is dropped and the white
  // wallpaper shows through.
  EXPECT_EQ(wt::ScreenPixel(250, 50), 0xFFFFFFu);
}

TEST_F(WindowTest, DesktopDcReadsTheScreenWithoutOurLayeredWindows) {
  HWND solid = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  HWND layered = MakeWindow(WS_POPUP, RECT{50, 0, 150, 100}, RGB(255, 0, 0), nullptr, WS_EX_LAYERED);
  SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA);
  ShowWindow(layered, SW_SHOWNA);
  wt::PumpMessages();
  // At (120,50) the half-transparent red window lies over the wallpaper alone, so the user sees a
  // blend there.
  EXPECT_NE(wt::ScreenPixel(120, 50), kWallpaper);  // the user sees the blend

  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 20, 50), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 120, 50), RGB(0x33, 0x66, 0x99));  // wallpaper, layered window left out
  // (60,50) is under both windows; with the layered one left out, the solid blue window shows.
  EXPECT_EQ(GetPixel(screen, 60, 50), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(screen, 500, 500), RGB(0x33, 0x66, 0x99));
  // A copy of the screen into a bitmap is the same picture.
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 100);
  HGDIOBJ old = SelectObject(mem, bmp);
  // The bitmap covers (0,0)-(200,100), so (120,50) and (60,50) in it match the screen points with
  // the same coordinates.
  BitBlt(mem, 0, 0, 200, 100, screen, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 120, 50), RGB(0x33, 0x66, 0x99));
  EXPECT_EQ(GetPixel(mem, 60, 50), RGB(0, 0, 255));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  EXPECT_EQ(WindowFromDC(screen), GetDesktopWindow());
  ReleaseDC(nullptr, screen);
  (void)solid;
}

TEST_F(WindowTest, DrawingOnTheScreenLandsOnAClickThroughOverlayThatDesktopRedrawClears) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  wt::PumpMessages();
  HDC screen = GetDC(nullptr);
  RECT mark{10, 10, 20, 20};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(screen, &mark, red);
  DeleteObject(red);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(wt::ScreenPixel(15, 15), 0xFF0000u);
  EXPECT_EQ(wt::ScreenPixel(25, 25), 0x0000FFu);
  // The red mark does not take hit tests: the point under it still belongs to w.
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), w);
  // Invalidating the whole desktop, children included, repaints every window, and that repaint
  // wipes the mark drawn on the overlay.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(15, 15), 0x0000FFu);
}

TEST_F(WindowTest, DisplayDcReadsTheScreenAndItsDrawingShowsAfterDeleteDC) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(0, 0, 255));
  wt::PumpMessages();
  HDC display = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(GetPixel(display, 50, 50), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(display, 500, 50), RGB(0x33, 0x66, 0x99));
  // (500,50) is outside w, so the yellow pixel goes onto bare wallpaper; the test reads the screen
  // only after DeleteDC and a pump.
  SetPixel(display, 500, 50, RGB(255, 255, 0));
  DeleteDC(display);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(500, 50), 0xFFFF00u);
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  EXPECT_EQ(wt::ScreenPixel(500, 50), kWallpaper);
  (void)w;
}

TEST_F(WindowTest, ScreenDumpIsABottomUpBitmapOfTheComposedScreen) {
  wt::SetScreenSize(2, 2);
  // The four wallpaper pixels are listed top row first: 0x010203 and 0x040506 on top, then
  // 0x0A0B0C and 0x0D0E0F.
  wt::SetWallpaper(2, 2, {0x010203, 0x040506, 0x0A0B0C, 0x0D0E0F});
  const std::string path = std::string(std::getenv("TMPDIR")) + "/screen.bmp";
  ASSERT_TRUE(wt::DumpScreen(path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Reading up to 100 bytes and then shrinking to the count read checks that the file has exactly
  // 70 bytes and nothing more.
  std::vector<unsigned char> bytes(100);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  // 54 header bytes plus 2 × 2 pixels × 4 bytes.
  ASSERT_EQ(bytes.size(), 54u + 16u);
  EXPECT_EQ(bytes[0], 'B');
  // Offset 28 is the bit-count field: a 14-byte file header plus 14 bytes into the info header.
  EXPECT_EQ(bytes[28], 32);  // bits per pixel
  // Bottom row first, each pixel B, G, R, 0.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 54, bytes.end()),
            (std::vector<unsigned char>{0x0C, 0x0B, 0x0A, 0, 0x0F, 0x0E, 0x0D, 0, 0x03, 0x02, 0x01, 0, 0x06, 0x05, 0x04, 0}));
  // The screen metrics follow wt::SetScreenSize.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 2);
  wt::SetScreenSize(1024, 768);
}
