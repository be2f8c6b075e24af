// A canvas view driven by raw input on the virtual desktop: presses, drags and keys enter through
// the display's input path, and the message loop gives each message to the windows' pre-translation
// first, as the program's loop does. The view fills the top-left of the screen, so client pixels
// are screen pixels.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "canvas/boards/CFOUndoManager.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Clock.h"
#include "tests/canvas/view/ViewTestSupport.h"

namespace view_test {

inline HCURSOR ResourceCursor(UINT id) { return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }
inline HCURSOR SystemCursor(LPCWSTR id) { return ::LoadCursorW(nullptr, id); }

class ViewInputTest : public ViewTest {
 protected:
  void SetUp() override {
    // On the fake clock presses are double-clicks only when a test makes them so.
    zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 0, 13, 5, 0, 0, 0});
    ViewTest::SetUp();
    MakeView();
    view_->SetFocus();
    Pump();
  }

  void TearDown() override {
    for (int vk : held_) wt::KeyUp(vk);
    held_.clear();
    Pump();
    ViewTest::TearDown();
    zurerer::Clock::UseRealClock();
  }

  // Dispatches what is waiting; the windows' pre-translation sees every message first.
  static void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }

  void Hold(int vk) {
    wt::KeyDown(vk);
    held_.push_back(vk);
    Pump();
  }
  void Let(int vk) {
    wt::KeyUp(vk);
    held_.erase(std::remove(held_.begin(), held_.end(), vk), held_.end());
    Pump();
  }
  void Tap(int vk) {
    wt::KeyDown(vk);
    Pump();
    wt::KeyUp(vk);
    Pump();
  }

  void Move(int x, int y) {
    wt::MouseMove(x, y);
    Pump();
  }
  // A press far enough in time from the last one never makes a double-click.
  void Down(int x, int y, int button = 1) {
    zurerer::Clock::Advance(2000);
    Move(x, y);
    wt::MouseDown(button);
    Pump();
  }
  void Up(int x, int y, int button = 1) {
    Move(x, y);
    wt::MouseUp(button);
    Pump();
  }
  // Two presses at once at the same place: a click and a double-click.
  void DoubleClick(int x, int y) {
    Down(x, y);
    Up(x, y);
    wt::MouseDown(1);
    Pump();
    wt::MouseUp(1);
    Pump();
  }
  void Drag(std::initializer_list<POINT> path) {
    const POINT* p = path.begin();
    Down(p->x, p->y);
    for (++p; p != path.end(); ++p) Move(p->x, p->y);
    Up((path.end() - 1)->x, (path.end() - 1)->y);
  }

  // The off-screen buffer as the view renders it (client pixels, handles included).
  std::vector<std::uint32_t> BufferPixels() {
    CRect client;
    view_->GetClientRect(&client);
    Pixels pixels(client.Width(), client.Height());
    CDC* buffer = view_->GetBufferDC();
    const int saved = buffer->SaveDC();
    buffer->SetMapMode(MM_TEXT);
    buffer->SetWindowOrg(0, 0);
    buffer->SetViewportOrg(0, 0);
    pixels.dc()->BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
    buffer->RestoreDC(saved);
    return pixels.Snapshot();
  }
  // The window shows exactly what the view renders: no feedback is left on the screen.
  testing::AssertionResult ScreenShowsBoard() {
    Pump();
    CRect client;
    view_->GetClientRect(&client);
    return SamePixels(ClientPixels(), BufferPixels(), client.Width());
  }
  std::uint32_t ClientPixel(int x, int y) {
    CDC* dc = view_->GetDC();
    const COLORREF c = dc->GetPixel(x, y);
    view_->ReleaseDC(dc);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

  // The bounds the board's factory gives a shape of the type made for the rectangle.
  CRect FactoryBounds(UINT type, const CRect& rect) {
    CFODrawShape* shape = model_->DoCreateShapeByType(type, rect);  // comes with its reference
    if (shape == nullptr) return CRect();
    const CRect bounds = Bounds(shape);
    shape->Release();
    return bounds;
  }
  int Shapes() const { return static_cast<int>(model_->GetShapes()->GetCount()); }
  CFODrawShape* LastShape() const { return FOAsDrawShape(model_->GetShapes()->GetTail()); }
  int UndoSteps() { return model_->GetUndoManager()->GetUndoCount(); }
  static CRect Bounds(const CFODrawShape* shape) {
    CRect r = shape->GetBoundRect();
    r.NormalizeRect();
    return r;
  }
  using Points = std::vector<std::pair<int, int>>;
  static Points PointsOf(const CFODrawShape* shape) {
    CFOPointArray points;
    shape->GetPoints(points);
    Points out;
    for (int i = 0; i < points.GetSize(); ++i) out.emplace_back(points[i].x, points[i].y);
    return out;
  }

  std::vector<int> held_;
};


}  // namespace view_test
