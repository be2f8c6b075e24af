/*
 * Checks painting through the recorder's window procedure. It covers the order in which WM_PAINT
 * reaches parents and children and how invalidated and validated rectangles combine into the
 * update region. It also covers how WS_CLIPCHILDREN, WS_CLIPSIBLINGS, window regions, WM_SETREDRAW
 * and hiding change what reaches the screen. Each test changes windows, pumps the queue, then
 * compares logged paints and sampled screen pixels; hex literals compared with ScreenPixel read as
 * 0xRRGGBB, as red RGB(255, 0, 0) matching 0xFF0000 shows.
 */
#include <functional>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Keeps only the handles of logged WM_PAINT messages in arrival order, so painting order can be
// compared without the other messages.
std::vector<HWND> PaintOrder() {
  std::vector<HWND> order;
  for (const Logged& l : LogOf(WM_PAINT)) order.push_back(l.hwnd);
  return order;
}

}  // namespace

TEST_F(WindowTest, ParentWithThreeChildrenPaintsInOrderAndChildrenClip) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), grey = RGB(80, 80, 80);
  // The parent is created hidden and shown only after its children exist, so one pump paints all
  // four.
  HWND parent = MakeWindow(WS_POPUP | WS_CLIPCHILDREN, RECT{100, 100, 300, 300}, red);
  // Children overlap; the first one created is in front.
  HWND c1 = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, green, parent, 0, 1);
  HWND c2 = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{40, 40, 90, 90}, blue, parent, 0, 2);
  HWND c3 = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{70, 70, 120, 120}, grey, parent, 0, 3);
  ShowWindow(parent, SW_SHOWNA);
  // Clearing after the creates leaves only the paints caused by the show.
  Log().clear();
  wt::PumpMessages();

  // Back to front: the parent first, then the children from the last created to the first, so the
  // front child paints last.
  EXPECT_EQ(PaintOrder(), (std::vector<HWND>{parent, c3, c2, c1}));
  EXPECT_EQ(wt::ScreenPixel(100, 100), Pixel(red));
  EXPECT_EQ(wt::ScreenPixel(115, 115), Pixel(green));
  // Screen 145 is client 45, inside both c1 (10..60) and c2 (40..90); c1 painted last.
  EXPECT_EQ(wt::ScreenPixel(145, 145), Pixel(green));  // c1 over c2
  // Client 75 lies in both c2 (40..90) and c3 (70..120).
  EXPECT_EQ(wt::ScreenPixel(175, 175), Pixel(blue));   // c2 over c3
  EXPECT_EQ(wt::ScreenPixel(215, 215), Pixel(grey));
  // The parent covers screen 100..299; 300 is already past its right and bottom edges.
  EXPECT_EQ(wt::ScreenPixel(299, 299), Pixel(red));
  EXPECT_EQ(wt::ScreenPixel(300, 300), kWallpaper);

  // The parent repaints alone and its fill does not reach into its children.
  Log().clear();
  InvalidateRect(parent, nullptr, TRUE);
  wt::PumpMessages();
  EXPECT_EQ(PaintOrder(), (std::vector<HWND>{parent}));
  EXPECT_EQ(wt::ScreenPixel(115, 115), Pixel(green));
  EXPECT_EQ(wt::ScreenPixel(215, 215), Pixel(grey));
  // Client (150, 10) lies outside every child, so it shows the parent's fresh red.
  EXPECT_EQ(wt::ScreenPixel(250, 110), Pixel(red));
}

TEST_F(WindowTest, UpdateRegionAccumulatesAndBeginPaintValidates) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(1, 2, 3));
  wt::PumpMessages();
  RECT r;
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  RECT a{10, 10, 20, 20}, b{50, 5, 60, 30};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  // GetUpdateRect reports the bounding box of both rectangles: the smaller left and top (10, 5)
  // and the larger right and bottom (60, 30).
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 5, 60, 30}));
  // Removing a leaves only b, so the box shrinks to b's own rectangle.
  ValidateRect(w, &a);
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{50, 5, 60, 30}));
  Log().clear();
  // UpdateWindow delivers the paint at once, and its handling empties the update region, so no
  // update rectangle remains.
  UpdateWindow(w);
  EXPECT_EQ(LogOf(WM_PAINT).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  // Nothing is left to paint.
  wt::PumpMessages();
  // With the region empty, the queue yields no second WM_PAINT.
  EXPECT_EQ(LogOf(WM_PAINT).size(), 1u);
}

TEST_F(WindowTest, HiddenWindowKeepsNoBackBufferAndExposeNeedsNoRepaint) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{10, 10, 50, 50}, RGB(0, 128, 0));
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(20, 20), Pixel(RGB(0, 128, 0)));
  // Moving a top-level window shows its retained pixels without a new WM_PAINT.
  Log().clear();
  // Position only: SWP_NOSIZE makes the zero width and height irrelevant.
  SetWindowPos(w, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  wt::PumpMessages();
  // No WM_PAINT: the kept pixels appear at the new place, and the old place shows the wallpaper
  // again.
  EXPECT_TRUE(LogOf(WM_PAINT).empty());
  EXPECT_EQ(wt::ScreenPixel(210, 210), Pixel(RGB(0, 128, 0)));
  EXPECT_EQ(wt::ScreenPixel(20, 20), kWallpaper);
  ShowWindow(w, SW_HIDE);
  // Hiding shows the wallpaper at once, without a pump.
  EXPECT_EQ(wt::ScreenPixel(210, 210), kWallpaper);
}

TEST_F(WindowTest, WindowRegionClipsPaintingAndHitTesting) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, RGB(255, 255, 0));
  // The region keeps only the left 50 columns, and TRUE asks for a redraw; after this call the
  // system owns the region handle.
  SetWindowRgn(w, CreateRectRgn(0, 0, 50, 100), TRUE);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(10, 10), Pixel(RGB(255, 255, 0)));
  EXPECT_EQ(wt::ScreenPixel(60, 10), kWallpaper);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), w);
  // Hit testing follows the region: a point in the cut-away half finds no window.
  EXPECT_EQ(WindowFromPoint(POINT{60, 10}), nullptr);
  // GetWindowRgn copies into an existing region, so one is created first and deleted afterwards.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(w, copy), SIMPLEREGION);
  DeleteObject(copy);
}

TEST_F(WindowTest, DcHeldAcrossResizeAndHideDrawsOnItsOldPixelsOnly) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, RGB(0, 0, 255));
  wt::PumpMessages();
  // The DC is taken at 50×50 and kept through the resize and the hide.
  HDC held = GetDC(w);
  SetWindowPos(w, nullptr, 0, 0, 80, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  wt::PumpMessages();
  ShowWindow(w, SW_HIDE);
  RECT r{0, 0, 40, 40};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Drawn through the old DC while the window is hidden; the checks below expect none of this red
  // once it shows again.
  FillRect(held, &r, red);
  DeleteObject(red);
  ReleaseDC(w, held);
  ShowWindow(w, SW_SHOWNA);
  wt::PumpMessages();
  // Blue both in the old 50×50 area and in the part the resize added.
  EXPECT_EQ(wt::ScreenPixel(10, 10), 0x0000FFu);
  EXPECT_EQ(wt::ScreenPixel(70, 70), 0x0000FFu);
}

TEST_F(WindowTest, RedrawOffIgnoresInvalidationUntilTurnedBackOn) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, 0);
  wt::PumpMessages();
  // With redraw off, the following invalidation leaves no update region at all.
  SendMessageW(w, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(w, nullptr, TRUE);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  SendMessageW(w, WM_SETREDRAW, TRUE, 0);
  // Only invalidations made after redraw is back on are kept.
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
}

TEST_F(WindowTest, DefaultFrameAndBackgroundUseTheSystemColours) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  // A class brush given as a system colour index plus one paints the background in that system
  // colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = u"Plain";
  RegisterClassExW(&wc);
  HWND w = CreateWindowExW(0, u"Plain", u"", WS_POPUP | WS_BORDER | WS_VISIBLE, 10, 10, 50, 40, nullptr, nullptr,
                           nullptr, nullptr);
  wt::PumpMessages();
  auto pixel = [](COLORREF c) { return Pixel(c); };
  // The popup covers screen 10..59 across and 10..49 down; WS_BORDER draws the outermost pixels in
  // the frame colour, and the interior from 1 pixel in uses the window colour.
  EXPECT_EQ(wt::ScreenPixel(10, 10), pixel(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(wt::ScreenPixel(59, 30), pixel(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(wt::ScreenPixel(11, 11), pixel(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(wt::ScreenPixel(58, 48), pixel(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(wt::ScreenPixel(60, 30), kWallpaper);
  DestroyWindow(w);
  // Unregistering comes after DestroyWindow, because a class cannot be unregistered while a window
  // of it exists.
  UnregisterClassW(u"Plain", nullptr);
}

TEST_F(WindowTest, SiblingsClipOnlyWhenTheyAskForIt) {
  // Runs once without and once with WS_CLIPSIBLINGS on both children.
  for (DWORD clip : {DWORD{0}, WS_CLIPSIBLINGS}) {
    HWND parent = MakeWindow(WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, RECT{0, 0, 200, 200}, RGB(0, 0, 0));
    HWND front = MakeWindow(WS_CHILD | WS_VISIBLE | clip, RECT{0, 0, 100, 100}, RGB(255, 0, 0), parent);
    HWND back = MakeWindow(WS_CHILD | WS_VISIBLE | clip, RECT{50, 50, 150, 150}, RGB(0, 255, 0), parent);
    wt::PumpMessages();
    // The front child, created first, covers the overlap at (75, 75) after the first full paint.
    EXPECT_EQ(wt::ScreenPixel(75, 75), 0xFF0000u);
    // The back window repaints alone: only a clipping sibling keeps the front one intact.
    InvalidateRect(back, nullptr, TRUE);
    wt::PumpMessages();
    // Without the style, the back child's repaint draws over the overlap in green.
    EXPECT_EQ(wt::ScreenPixel(75, 75), clip ? 0xFF0000u : 0x00FF00u) << clip;
    EXPECT_EQ(wt::ScreenPixel(125, 125), 0x00FF00u);
    DestroyWindow(parent);
    (void)front;
  }
}

// Overlapping siblings that clip each other: the front one stays whole through the back one's
// repaints (its children's too), and whatever changes the overlap (hiding, moving, restacking)
// repaints what shows now.
TEST_F(WindowTest, ClippingSiblingsShowTheirOrderThroughRepaintsHidingMovingAndRestacking) {
  // Geometry: front covers 0..100, back 50..150, and back's child inner its 0..40, which is screen
  // 50..90.
  HWND parent = MakeWindow(WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, RECT{0, 0, 200, 200}, RGB(0, 0, 0));
  HWND front = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 100, 100}, RGB(255, 0, 0), parent);
  HWND back = MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{50, 50, 150, 150}, RGB(0, 255, 0), parent);
  HWND inner = MakeWindow(WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 40}, RGB(0, 0, 255), back);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<POINT, std::uint32_t>> pixels;
  };
  // Each step's change is applied, then the listed pixels are checked. Hiding front uncovers inner
  // at 75 and back at 95, and moving front to 100..200 puts it over back's corner at 125. After
  // restacking, back covers 125 and front shows at 175.
  const std::vector<Step> steps = {
      {"first paint", [] {}, {{{75, 75}, 0xFF0000}, {{95, 95}, 0xFF0000}, {{125, 125}, 0x00FF00}}},
      {"the back window's child repaints", [&] { InvalidateRect(inner, nullptr, TRUE); }, {{{75, 75}, 0xFF0000}}},
      {"the front one hides", [&] { ShowWindow(front, SW_HIDE); },
       {{{75, 75}, 0x0000FF}, {{95, 95}, 0x00FF00}, {{25, 25}, 0x000000}}},
      {"it shows again", [&] { ShowWindow(front, SW_SHOW); }, {{{75, 75}, 0xFF0000}, {{25, 25}, 0xFF0000}}},
      {"it moves", [&] { SetWindowPos(front, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {{{75, 75}, 0x0000FF}, {{25, 25}, 0x000000}, {{125, 125}, 0xFF0000}}},
      {"the back one comes to the top", [&] { SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); },
       {{{125, 125}, 0x00FF00}, {{175, 175}, 0xFF0000}}},
      {"the one now behind draws through its own DC",
       [&] {
         // front is now behind back, so its own DC is clipped by that sibling: the white fill
         // shows at (175, 175) but not at (125, 125).
         HDC dc = GetDC(front);
         RECT all{0, 0, 100, 100};
         FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         ReleaseDC(front, dc);
       },
       {{{125, 125}, 0x00FF00}, {{175, 175}, 0xFFFFFF}}},
      {"it comes back to the top", [&] { BringWindowToTop(front); }, {{{125, 125}, 0xFF0000}, {{95, 95}, 0x00FF00}}},
  };
  // Steps run in order, and each one depends on the state the previous one left.
  for (const Step& step : steps) {
    step.change();
    wt::PumpMessages();
    for (const auto& [at, want] : step.pixels)
      EXPECT_EQ(wt::ScreenPixel(at.x, at.y), want) << step.what << " at " << at.x << "," << at.y;
  }
  DestroyWindow(parent);
}
