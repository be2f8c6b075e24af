// The canvas view's window side: creation and first show, sizes and scrolling, palettes and system
// colours, and the end of an in-place text edit.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOMultiShapePropAction.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CPaintDC.h"
#include "platform/window/controls/Controls.h"

namespace {
// Page-setup unit flags of the board: thousandths of an inch, hundredths of a millimetre.
constexpr DWORD kUnitsThousandthInch = 4;
constexpr DWORD kUnitsHundredthMm = 8;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and first show

int CFODrawView::OnCreate(LPCREATESTRUCTW lpcs) {
  // A return of -1 from the base creation aborts window creation, and none of this view's setup
  // runs.
  if (CScrollView::OnCreate(lpcs) == -1) return -1;
  CClientDC screen(this);
  // The colour cube is built and realized only on palette-based displays. On other screens
  // m_palette has no handle, which OnQueryNewPalette and OnPaletteChanged test for.
  if ((screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && MakeColourCube(m_palette)) RealizeViewPalette();
  // Other programs' clipboard and drag offers are matched to our formats by name when they
  // arrive: the shape format must be known by then.
  GetShapeClipFormat();
  m_dropTarget.Register(this);
  return 0;
}

// Builds a 256-entry colour cube. Bits 0-2 of the index give red, bits 3-5 green and bits 6-7
// blue. For i = 75: red is 3*255/7 = 109, green is 1*255/7 = 36 and blue is 1*85 = 85. Returns
// FALSE when the palette cannot be created.
BOOL CFODrawView::MakeColourCube(CPalette& palette) {
  // LOGPALETTE already holds one entry, so 255 more make room for all 256.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY& entry = logical->palPalEntry[i];
    entry.peRed = static_cast<BYTE>((i & 7) * 255 / 7);
    entry.peGreen = static_cast<BYTE>(((i >> 3) & 7) * 255 / 7);
    entry.peBlue = static_cast<BYTE>(((i >> 6) & 3) * 85);
    entry.peFlags = 0;
  }
  return palette.CreatePalette(logical);
}

// Selects m_palette into a client DC as a foreground palette, maps it into the system palette,
// then puts the previous palette back so the DC is not left holding ours.
void CFODrawView::RealizeViewPalette() {
  CClientDC dc(this);
  CPalette* old = dc.SelectPalette(&m_palette, FALSE);
  dc.RealizePalette();
  if (old != nullptr) dc.SelectPalette(old, FALSE);
}

void CFODrawView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  // The view always works in MM_ANISOTROPIC; SetScrollSizes enforces the same mode.
  m_nMapMode = MM_ANISOTROPIC;
  ApplyPageSetupUnits();
  m_listSelection.RemoveAll();
  ResetToolState();
  CRect client;
  GetClientRect(&client);
  CSize ignored;
  ResizeBuffer(ignored, client.Width(), client.Height());
  SetScrollPos(SB_HORZ, 0);
  SetScrollPos(SB_VERT, 0);
  // Scroll positions return to the origin before the scroll range is recomputed from the model's
  // canvas and the zoom.
  UpdateScrollSizes();
}

void CFODrawView::ApplyPageSetupUnits() {
  // With no model nothing changes. Otherwise metric views use hundredths of a millimetre and the
  // rest use thousandths of an inch.
  if (m_pModel != nullptr) m_pModel->SetPageSetupUnits(m_bMetricPageUnits ? kUnitsHundredthMm : kUnitsThousandthInch);
}

void CFODrawView::ResetToolState() {
  m_nCreateShapeType = 0;
  m_nActionState = kStateIdle;
}

// ---------------------------------------------------------------------------------------------
// Palettes and system colours

BOOL CFODrawView::OnQueryNewPalette() {
  // Without a palette of its own the view defers to the base class; otherwise it realizes its
  // palette and returns TRUE.
  if (m_palette.GetSafeHandle() == nullptr) return CScrollView::OnQueryNewPalette();
  RealizeViewPalette();
  return TRUE;
}

void CFODrawView::OnPaletteChanged(CWnd* pFocusWnd) {
  // Another window changed the system palette, so ours is realized again to remap its colours. A
  // change this view caused itself is ignored.
  if (pFocusWnd != this && m_palette.GetSafeHandle() != nullptr) RealizeViewPalette();
}

// Replaces the view's own copy of a palette. Any earlier copy is deleted first, then the given
// palette's entries are copied into a new CPalette the view owns. A null or handle-less palette
// leaves the view with no copy, and so does a failed creation.
void CFODrawView::SetViewPalette(CPalette* palette) {
  if (m_pPalette != nullptr) {
    // The buffer DC gets its old palette back before ours is deleted, so it never keeps a deleted
    // palette selected.
    if (m_pBufferDC != nullptr && m_hOldBufferPalette != nullptr) {
      ::SelectPalette(m_pBufferDC->m_hDC, m_hOldBufferPalette, FALSE);
      m_hOldBufferPalette = nullptr;
    }
    m_pPalette->DeleteObject();
    delete m_pPalette;
    m_pPalette = nullptr;
  }
  if (palette == nullptr || palette->GetSafeHandle() == nullptr) return;
  const int count = palette->GetEntryCount();
  std::vector<BYTE> block(sizeof(LOGPALETTE) + static_cast<std::size_t>(count > 0 ? count : 1) * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(count);
  palette->GetPaletteEntries(0, static_cast<UINT>(count), logical->palPalEntry);
  m_pPalette = new CPalette;
  if (!m_pPalette->CreatePalette(logical)) {
    delete m_pPalette;
    m_pPalette = nullptr;
  }
}

// Refreshes the cached system colours, then repaints the whole view so they show.
void CFODrawView::OnSysColorChange() {
  FOGetGlobalData().UpdateSysColors();
  InvalidateAll(FALSE, FALSE);
}

HBRUSH CFODrawView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // Only the edit box of the shape being edited gets the shape's text brush. Every other control
  // gets a null brush from this handler.
  if (nCtlColor == CTLCOLOR_EDIT && m_pEditShape != nullptr && pWnd != nullptr &&
      m_pEditShape->GetEditBox() != nullptr && pWnd->m_hWnd == m_pEditShape->GetEditBox()->m_hWnd) {
    return m_pEditShape->GetBrushForText(pDC);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Sizes and scrolling

void CFODrawView::SetScrollSizes(int /*mapMode*/, SIZE total, SIZE page, SIZE line) {
  // The requested map mode is ignored and the view stays anisotropic.
  m_nMapMode = MM_ANISOTROPIC;
  // An empty total becomes 1x1, and a 1x1 total skips the metric update, so page, line and bars
  // keep their earlier state.
  if (total.cx == 0 && total.cy == 0) total = CSize(1, 1);
  m_totalLog = total;
  m_totalDev = CSize(std::abs(total.cx), std::abs(total.cy));
  m_pageDev = page;
  m_lineDev = line;
  if (total.cx != 1 || total.cy != 1) UpdateScrollMetrics();
}

// Makes page and line sizes positive and fills zero ones with defaults: the page is a tenth of the
// total and the line a tenth of the page. A 2000x1500 total with zero page and line gets a page of
// 200x150 and a line of 20x15. The bars are updated only once the window exists.
void CFODrawView::UpdateScrollMetrics() {
  m_pageDev = CSize(std::abs(m_pageDev.cx), std::abs(m_pageDev.cy));
  m_lineDev = CSize(std::abs(m_lineDev.cx), std::abs(m_lineDev.cy));
  if (m_totalDev.cx < 0 || m_totalDev.cy < 0) return;
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  if (m_hWnd != nullptr) UpdateBars();
}

CSize CFODrawView::GetPageExtent() const { return m_pModel != nullptr ? m_pModel->GetShapesExtent() : CSize(0, 0); }

void CFODrawView::UpdateScrollSizes() {
  CSize total(0, 0);
  if (m_pModel != nullptr) {
    const CSize canvas = m_pModel->GetCanvasSize();
    // The scroll range is the model's canvas scaled by the zoom and rounded: a 1000x800 canvas at
    // m_dScale 1.5 gives 1500x1200.
    total = CSize(static_cast<int>(std::lround(canvas.cx * m_dScale)), static_cast<int>(std::lround(canvas.cy * m_dScale)));
  }
  CRect client;
  if (m_hWnd != nullptr) GetClientRect(&client);
  SetScrollSizes(MM_TEXT, total, CSize(client.Width(), client.Height()), CSize(10, 10));
  InvalidateAll(FALSE, FALSE);
}

// When centring, an axis whose content fits within the client area plus 2 pixels is pinned to
// offset 0. An 800-wide client pins x for an 801-wide total but not for an 803-wide one.
void CFODrawView::AdjustScrollPosition(CPoint& offset) const {
  if (!m_bCenter || m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  if (m_totalDev.cx <= client.Width() + 2) offset.x = 0;
  if (m_totalDev.cy <= client.Height() + 2) offset.y = 0;
}

void CFODrawView::ScrollToPosition(int x, int y, BOOL updateNow) {
  SetScrollPos(SB_HORZ, x, TRUE);
  SetScrollPos(SB_VERT, y, TRUE);
  InvalidateAll(FALSE, updateNow);
}

BOOL CFODrawView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
  const DWORD style = GetStyle();
  const int xOrig = GetScrollPos(SB_HORZ);
  const int yOrig = GetScrollPos(SB_VERT);
  int x = xOrig, y = yOrig;
  // Only axes with a scroll bar move, each clamped to [0, scroll limit]. From x 90 with limit 100,
  // a step of +30 gives 100.
  if ((style & WS_HSCROLL) != 0) x = std::clamp(xOrig + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
  if ((style & WS_VSCROLL) != 0) y = std::clamp(yOrig + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
  // Returns FALSE when neither position would change. With doScroll FALSE the method only reports
  // whether a scroll is possible.
  if (x == xOrig && y == yOrig) return FALSE;
  if (doScroll) {
    if (x != xOrig) SetScrollPos(SB_HORZ, x);
    if (y != yOrig) SetScrollPos(SB_VERT, y);
  }
  return TRUE;
}

BOOL CFODrawView::OnCommand(WPARAM wParam, LPARAM lParam) { return CScrollView::OnCommand(wParam, lParam); }

BOOL CFODrawView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  BOOL handled = CScrollView::OnWndMsg(message, wParam, lParam, result);
  switch (message) {
    case WM_SIZE: {
      // Any in-place edit ends before the client area changes.
      EndTextEdit(0, 0, 0);
      // The new width is in the low word of lParam and the height in the high word.
      m_szClient = CSize(LOWORD(lParam), HIWORD(lParam));
      CSize ignored;
      ResizeBuffer(ignored, m_szClient.cx, m_szClient.cy);
      if (m_nMapMode == MM_ANISOTROPIC) {
        // Each bar is set to its own current position, which reapplies that position after the
        // resize before the repaint.
        SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ));
        SetScrollPos(SB_VERT, GetScrollPos(SB_VERT));
        InvalidateAll(FALSE, FALSE);
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      EndTextEdit(0, 0, 0);
      const UINT code = LOWORD(wParam);
      if (code != SB_ENDSCROLL) {
        for (int bar : {SB_HORZ, SB_VERT}) {
          SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
          GetScrollInfo(bar, &info, SIF_POS | SIF_TRACKPOS);
          // During a thumb drag, the bar being dragged takes its track position. The other bar,
          // and every other scroll code, keeps the set position.
          const bool tracking = code == SB_THUMBTRACK && bar == (message == WM_HSCROLL ? SB_HORZ : SB_VERT);
          SetScrollPos(bar, tracking ? info.nTrackPos : info.nPos);
        }
        CRect client;
        GetClientRect(&client);
        InvalidateDeviceRect(client, TRUE, FALSE);
      }
      // Scroll messages count as handled with result 0, even SB_ENDSCROLL, which only ends the
      // edit.
      if (result != nullptr) *result = 0;
      handled = TRUE;
      break;
    }
    case WM_MOUSEWHEEL: {
      EndTextEdit(0, 0, 0);
      const CPoint position = GetDeviceScrollPosition();
      // After the base class has scrolled for the wheel, the current device position goes through
      // ScrollToPosition, which also invalidates the view.
      ScrollToPosition(position.x, position.y, FALSE);
      break;
    }
    default:
      break;
  }
  return handled;
}

// ---------------------------------------------------------------------------------------------
// In-place text editing

void CFODrawView::EndTextEdit(int /*keepTool*/, int /*reserved1*/, int /*reserved2*/) {
  // Does nothing when no shape is being edited. Otherwise it commits the box's text, refits and
  // closes the shape, drops the view's reference and repaints the area the shape covered before
  // and after.
  if (m_pEditShape == nullptr) return;
  CFOStaticShape* shape = m_pEditShape;
  // The bounds before fitting are kept so the repaint also covers where the old frame was.
  const CRect oldRect = shape->GetBoundRect();
  if (CWnd* box = shape->GetEditBox(); box != nullptr && m_pModel != nullptr) {
    // The box shows its lines with soft breaks: the text is read without them.
    box->SendMessage(EM_FMTLINES, FALSE);
    CString text;
    box->GetWindowText(text);
    box->SendMessage(EM_FMTLINES, TRUE);
    // Only a changed caption is committed, as a property action run through DoAction with the
    // model marked modified; unchanged text leaves the model untouched.
    if (text != shape->GetCaption()) {
      CFOMultiShapePropAction* action = m_pModel->CreateShapePropAction();
      if (action != nullptr) {
        action->AddShapeStringValue(shape, text, P_ID_CAPTION);
        DoAction(action);
        m_pModel->SetModifiedFlag(TRUE);
      }
    }
  }
  {
    CClientDC dc(this);
    // OnPrepareDC gives the DC the view's mapping, so the fit measures text in view coordinates.
    OnPrepareDC(&dc);
    shape->FitToText(&dc);
    shape->EndEditing();
  }
  const CRect newRect = shape->GetBoundRect();
  // The pointer is cleared before Release, so the view never holds a released shape.
  m_pEditShape = nullptr;
  shape->Release();
  ResetToolState();
  SetSystemCursor(IDC_ARROW);
  CRect area;
  area.UnionRect(&oldRect, &newRect);
  InvalidateLogicalRect(area);
}

// Returns a box centred on the shape, as wide as its bounds rounded down to even and 32 units
// tall. Bounds (10,20,111,60) give centre (60,40), half width 50 and box (10,24,110,56).
void CFODrawView::GetLabelBoxRect(CRect& rect, CFODrawShape* shape) const {
  const CRect bounds = shape->GetBoundRect();
  const int cx = (bounds.left + bounds.right) / 2;
  const int cy = (bounds.top + bounds.bottom) / 2;
  const int hw = (bounds.right - bounds.left) / 2;
  rect.SetRect(cx - hw, cy - 16, cx + hw, cy + 16);
}
