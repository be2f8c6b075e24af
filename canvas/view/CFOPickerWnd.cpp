/*
 * Routes the picker window's paint, mouse, key, colour-change and activation messages to the
 * control's virtual hooks: DrawControl, TrackControlAt, ReleaseControlAt, ControlKeyDown and
 * DoubleClickAt. Painting goes through a memory DC when one can be made and ends with a black
 * frame around the layout rectangle. In popup form, the first paint copies the screen under the
 * window and its shadow strip into m_bmpUnder, then grows the window. Later paints lay that image
 * under the control until the shadow has saved strips of its own, and then the image is freed.
 * Control messages reach the owner through ForwardToOwner, which posts them.
 */
#include "canvas/view/CFOPickerWnd.h"

#include "canvas/shapes/CFOGlobalData.h"
#include "framework/ui/CPaintDC.h"

BEGIN_MESSAGE_MAP(CFOPickerWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_GETDLGCODE()
ON_WM_SYSCOLORCHANGE()
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {

// Width in pixels of the shadow strip along the popup's right and bottom edges; the window grows
// by it once and the shadow is drawn with it.
constexpr int kPickerShadowSize = 4;

}  // namespace

CFOPickerWnd::~CFOPickerWnd() {
  // Destroys the window if it still exists, so the HWND does not outlive the object.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CFOPickerWnd::CreatePickerWindow(DWORD exStyle, LPCWSTR name, DWORD style, const RECT& rect, CWnd* parent,
                                      UINT id) {
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::CreateEx(exStyle, cls, name, style, rect, parent, id);
}

void CFOPickerWnd::ForwardToOwner(UINT message, WPARAM wParam) {
  // Posting means the owner handles the message after the current handler returns; nothing is sent
  // when there is no owner or its window is gone.
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
    m_pOwner->PostMessage(message, wParam, static_cast<LPARAM>(m_nRequesterId));
}

void CFOPickerWnd::OnPaint() {
  // Runs once, on a popup's first paint: a 100 x 80 window becomes 104 x 84, and the new 4-pixel
  // strips at the right and bottom show what lay beneath.
  if (m_bPopup && m_bFirstPaint) {
    m_bFirstPaint = FALSE;
    CRect window;
    GetWindowRect(&window);
    const int width = window.Width() + kPickerShadowSize, height = window.Height() + kPickerShadowSize;
    // The window's new strip shows what lies beneath it: take it from the screen before growing.
    HDC screen = ::GetDC(nullptr);
    if (screen != nullptr) {
      CDC* screenDC = CDC::FromHandle(screen);
      CDC mem;
      // If either the DC or the bitmap can't be made, m_bmpUnder may stay empty and later paints
      // lay nothing under the control.
      if (mem.CreateCompatibleDC(screenDC) && m_bmpUnder.CreateCompatibleBitmap(screenDC, width, height)) {
        HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_bmpUnder.GetSafeHandle());
        // Copies from the window's screen origin, so the image covers the window itself and the
        // strip it is about to grow over.
        mem.BitBlt(0, 0, width, height, screenDC, window.left, window.top, SRCCOPY);
        ::SelectObject(mem.GetSafeHdc(), old);
      }
      ::ReleaseDC(nullptr, screen);
    }
    // Grows the window without moving, reordering, activating or redrawing it; the paint DC and
    // client rectangle below are taken after the resize, so they see the grown size.
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }

  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  const CRect layout = GetLayoutRect();
  CDC mem;
  CBitmap bitmap;
  CDC* dc = &paint;
  HGDIOBJ oldBitmap = nullptr;
  // Draws off-screen first; when the memory DC or its bitmap can't be made, dc stays the paint DC
  // and everything is drawn directly.
  if (mem.CreateCompatibleDC(&paint) && bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
    oldBitmap = ::SelectObject(mem.GetSafeHdc(), bitmap.GetSafeHandle());
    dc = &mem;
  }
  // Lays the saved screen image under everything while the shadow has no saved strips of its own;
  // the control, frame and shadow are drawn over it.
  if (m_bmpUnder.GetSafeHandle() != nullptr && !m_shadow.HasSavedStrips()) {
    CDC under;
    if (under.CreateCompatibleDC(dc)) {
      HGDIOBJ old = ::SelectObject(under.GetSafeHdc(), m_bmpUnder.GetSafeHandle());
      dc->BitBlt(0, 0, client.Width(), client.Height(), &under, 0, 0, SRCCOPY);
      ::SelectObject(under.GetSafeHdc(), old);
    }
  }
  DrawControl(dc);
  HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  ::FrameRect(dc->GetSafeHdc(), &layout, black);
  // Once the shadow reports saved strips, the screen image is freed, so later paints stop laying
  // it under the control.
  if (m_bPopup) {
    m_shadow.Draw(dc, layout, kPickerShadowSize, TRUE);
    if (m_shadow.HasSavedStrips()) m_bmpUnder.DeleteObject();
  }
  // Copies back only the paint DC's clip box, at the same coordinates, then reselects the old
  // bitmap before the local bitmap is destroyed.
  if (dc == &mem) {
    CRect clip;
    paint.GetClipBox(&clip);
    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &mem, clip.left, clip.top, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), oldBitmap);
  }
}

// Reports the background as erased so nothing is painted before OnPaint; all drawing comes from
// OnPaint.
BOOL CFOPickerWnd::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CFOPickerWnd::OnLButtonDown(UINT flags, CPoint point) {
  // Capture keeps moves and the release coming here even outside the window, and focus lets keys
  // reach ControlKeyDown; the press is then tracked like a move.
  SetCapture();
  SetFocus();
  OnMouseMove(flags, point);
}

void CFOPickerWnd::OnMouseMove(UINT /*flags*/, CPoint point) {
  // Tracks only while this window holds the capture, which is between a left press and its
  // release.
  if (CWnd::GetCapture() == this) TrackControlAt(point);
}

void CFOPickerWnd::OnLButtonUp(UINT /*flags*/, CPoint point) {
  // The release goes to the control even when the capture was already lost.
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  ReleaseControlAt(point);
}

void CFOPickerWnd::OnLButtonDblClk(UINT /*flags*/, CPoint point) { DoubleClickAt(point); }

// By default a double click only takes focus.
void CFOPickerWnd::DoubleClickAt(CPoint /*point*/) { SetFocus(); }

void CFOPickerWnd::OnMButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CWnd::OnMButtonDown(flags, point);
}

void CFOPickerWnd::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/) { ControlKeyDown(key); }

// Asks the dialog manager to hand arrows, Tab and characters to OnKeyDown rather than use them for
// navigation.
UINT CFOPickerWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; }

void CFOPickerWnd::OnSysColorChange() {
  // Refreshes the shared colour cache first, so the repaint, done without erasing, uses the new
  // colours.
  FOGetGlobalData().UpdateSysColors();
  Invalidate(FALSE);
}

void CFOPickerWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CWnd::OnActivate(state, other, minimized);
  // A popup hides as soon as another window becomes active, for example after a click outside it.
  if (state == WA_INACTIVE && m_bPopup) ShowWindow(SW_HIDE);
}
