/*
 * Lays the recorded controls out again for the dialog's present client size: Add stores each
 * control's rectangle and fixes the base size once, and Resize turns the growth since then into
 * new edges, one axis at a time through ResizerAxis, hiding inside-only controls that would leave
 * the client area.
 */
#include "support/CDlgItemResizer.h"

#include "platform/base/RectFunctions.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"

namespace {

// The window's rectangle in the client coordinates of the given window.
RECT ResizerRectIn(HWND hWnd, HWND hClientOf) {
  RECT rc = {};
  GetWindowRect(hWnd, &rc);
  POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
  ScreenToClient(hClientOf, &corners[0]);
  ScreenToClient(hClientOf, &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// One axis of the layout: the new low and high edges from the recorded ones, the present ones and
// the growth of the dialog along that axis.
void ResizerAxis(bool bLow, bool bHigh, LONG recordedLow, LONG recordedHigh, LONG& low, LONG& high, int delta) {
  // The present size is taken before either edge changes, and the slide and pin cases keep it; a
  // control with neither flag keeps its present edges.
  LONG size = high - low;
  // Anchored both ways the control stretches: recorded 10..110 with the dialog 40 wider gives
  // 10..150. Anchored high only it slides: 110+40 = 150 with size 100 gives 50..150.
  if (bLow && bHigh) {
    low = recordedLow;
    high = recordedHigh + delta;
  } else if (bHigh) {
    high = recordedHigh + delta;
    low = high - size;
  } else if (bLow) {
    low = recordedLow;
    high = low + size;
  }
}

}  // namespace

CDlgItemResizer::CDlgItemResizer() : m_nBaseWidth(0), m_nBaseHeight(0) {}

CDlgItemResizer::~CDlgItemResizer() = default;

void CDlgItemResizer::Add(HWND hControl, UINT nFlags) {
  zurerer::RunGuarded(u"CDlgItemResizer", u"Add", [&] {
    if (nFlags == 0) return;
    HWND hParent = GetParent(hControl);
    m_items.push_back(Item{nFlags, hControl, ResizerRectIn(hControl, hParent)});
    // Only the first record sets the base size, so every Resize measures growth from the same
    // reference.
    if (m_nBaseWidth == 0 || m_nBaseHeight == 0) {
      RECT rcClient = {};
      GetClientRect(hParent, &rcClient);
      m_nBaseWidth = rcClient.right - rcClient.left;
      m_nBaseHeight = rcClient.bottom - rcClient.top;
    }
  });
}

void CDlgItemResizer::Resize(HWND hDialog) {
  zurerer::RunGuarded(u"CDlgItemResizer", u"Resize", [&] {
    if (m_nBaseWidth == 0 || m_nBaseHeight == 0 || IsIconic(hDialog)) return;
    RECT rcClient = {};
    GetClientRect(hDialog, &rcClient);
    // Growth since the first record, negative when smaller: a base width of 400 and a client width
    // of 520 give dx = 120.
    int dx = (rcClient.right - rcClient.left) - m_nBaseWidth;
    int dy = (rcClient.bottom - rcClient.top) - m_nBaseHeight;
    for (const Item& item : m_items) {
      RECT rc = ResizerRectIn(item.hWnd, hDialog);
      // The old place is invalidated before the move, so the dialog repaints the area the control
      // leaves.
      InvalidateRect(hDialog, &rc, TRUE);
      ResizerAxis(item.nFlags & kLeft, item.nFlags & kRight, item.rcRecorded.left, item.rcRecorded.right, rc.left,
                  rc.right, dx);
      ResizerAxis(item.nFlags & kTop, item.nFlags & kBottom, item.rcRecorded.top, item.rcRecorded.bottom, rc.top,
                  rc.bottom, dy);
      if (item.nFlags & kInsideOnly) {
        RECT rcUnion = {};
        // The union equals the client rectangle only when rc lies wholly inside it; otherwise the
        // control is hidden and not moved.
        UnionRect(&rcUnion, &rcClient, &rc);
        if (!EqualRect(&rcUnion, &rcClient)) {
          ShowWindow(item.hWnd, SW_HIDE);
          continue;
        }
        if (!IsWindowVisible(item.hWnd)) ShowWindow(item.hWnd, SW_SHOW);
      }
      MoveWindow(item.hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
  });
}
