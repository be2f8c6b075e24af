/*
 * Paints the background of a data model's canvas: its fill, the form frame and caption bar, the
 * page-break lines and the design grid, all driven by the model's form properties, which are read
 * again on each call. DrawBack is the entry point. PrepareDC saves the DC state and selects the
 * form's font, brush and pen. OnDraw then paints the focus frame, fill, frame and caption, border
 * and grid in that order, and ClearDC restores the state and releases the font. Most stages return
 * early when the model has no form properties, and printing skips the focus frame, border and
 * grid.
 */
#include "canvas/shapes/CFOBackShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOCanvasConstants.h"
#include "canvas/shapes/FOFillPainters.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOResources.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"
#include "platform/base/IntMath.h"

IMPLEMENT_SERIAL(CFOBackShape, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
// With a canvas top of 0 the caption strip covers y 1 to 19.
constexpr int kBackCaptionHeight = 18;
// With a canvas top of 0 the strip ends at 19 and its separator line sits at 20, so 21 is the
// first row clear of the bar.
constexpr int kBackCaptionInset = 21;
constexpr int kBackIconSize = 16;

// Intersects the current clip region with the four-point outline, so fills that follow cannot
// spill past it; callers wrap it in SaveDC/RestoreDC to remove the clip again.
void BackPolygonClip(CDC* dc, const POINT* corners) {
  dc->BeginPath();
  dc->Polygon(corners, 4);
  dc->EndPath();
  dc->SelectClipPath(RGN_AND);
}
}  // namespace

// The icon may be NULL, which OnDraw and the destructor both check; the model pointer is kept but
// is never deleted here.
CFOBackShape::CFOBackShape(CFODataModel* model)
    : m_hIcon(FOLoadResourceIcon(FO_PAGE_ICON_ID, kBackIconSize, kBackIconSize)), m_pModel(model) {
  // The dotted blue pen draws page breaks in OnDrawBorder; the caption and outline pens take the
  // system colours current at construction.
  m_penPageBreak.CreatePen(PS_DOT, 0, RGB(0, 0, 255));
  m_penCaption.CreatePen(PS_SOLID, 0, FOGetGlobalData().clrBtnFace);
  m_penOutline.CreatePen(PS_SOLID, 0, FOGetGlobalData().clrAppWorkspace);
}

CFOBackShape::~CFOBackShape() {
  if (m_hIcon != nullptr) DestroyIcon(m_hIcon);
}

// Only the base-class part is archived; everything drawn here comes from the model.
void CFOBackShape::Serialize(CArchive& ar) { CObject::Serialize(ar); }

CFOFormProperties* CFOBackShape::GetForm() const {
  return m_pModel != nullptr ? m_pModel->GetFormProperties() : nullptr;
}

// PrepareDC always calls SaveDC, even when it returns early, and ClearDC always calls
// RestoreDC(-1), so the two must stay paired around OnDraw.
void CFOBackShape::DrawBack(CDC* dc, const CRect& clip) {
  PrepareDC(dc);
  OnDraw(dc, clip);
  ClearDC(dc);
}

void CFOBackShape::PrepareDC(CDC* dc) {
  dc->SaveDC();
  CFOFormProperties* form = GetForm();
  if (form == nullptr) return;
  const HDC hdc = dc->m_hDC;
  dc->SetBkMode(OPAQUE);
  // The font is selected only when GetSettingB is set, and ClearDC releases it under the same
  // test, so both tests must agree.
  if (m_pModel->GetSettingB()) dc->SelectObject(form->GetFont(hdc));
  dc->SelectObject(form->GetBackBrush(hdc));
  dc->SetBkColor(form->GetBackColor());
  dc->SetTextColor(form->GetPatternColor());
  // The outline pen is used only in the on-screen page view; otherwise the null pen means
  // Rectangle and Polygon calls draw no edge.
  if (!m_pModel->IsFormMode() && !dc->IsPrinting() && m_pModel->GetSettingC()) dc->SelectObject(&m_penOutline);
  else dc->SelectStockObject(NULL_PEN);
}

void CFOBackShape::ClearDC(CDC* dc) {
  dc->RestoreDC(-1);
  CFOFormProperties* form = GetForm();
  if (form != nullptr && m_pModel->GetSettingB()) form->ReleaseFont();
}

void CFOBackShape::OnDraw(CDC* dc, const CRect& clip) {
  CFOFormProperties* form = GetForm();
  if (dc == nullptr || form == nullptr) return;
  const bool printing = dc->IsPrinting() != FALSE;
  const bool formMode = m_pModel->IsFormMode() != FALSE;
  const CRect canvas = m_pModel->GetCanvasRect();
  const CRect margins = form->GetMargins();
  // The page is the canvas shrunk by each margin, e.g. canvas 0,0,800,600 with all margins 10
  // gives 10,10,790,590.
  CRect page(canvas.left + margins.left, canvas.top + margins.top, canvas.right - margins.right,
             canvas.bottom - margins.bottom);

  // The canvas corners are converted to device pixels, then the mapping is reset to MM_TEXT with
  // zero origins, so the frame's 6-unit inflation stays 6 pixels at any zoom; the inner
  // SaveDC/RestoreDC puts the mapping back.
  if (m_pModel->m_bPageFocus && !printing && formMode && m_pModel->GetFormLayout()) {
    POINT corners[2] = {{canvas.left, canvas.top}, {canvas.right, canvas.bottom}};
    dc->LPtoDP(corners, 2);
    dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    OnDrawFocusFrame(dc, CRect(corners[0], corners[1]));
    dc->RestoreDC(-1);
  }

  OnDrawBack(dc, clip);

  const CFOGlobalData& colours = FOGetGlobalData();
  // Form mode draws either three nested rings, each one pixel further in, or a single black
  // outline; on a printout the outline appears only when GetFormLayout is set.
  if (formMode) {
    if (form->Is3DFrame()) {
      CRect ring = canvas;
      dc->Draw3dRect(ring, colours.clrBtnFace, RGB(0, 0, 0));
      ring.DeflateRect(1, 1);
      dc->Draw3dRect(ring, RGB(255, 255, 255), colours.clr3DDkShadow);
      ring.DeflateRect(1, 1);
      dc->Draw3dRect(ring, colours.clrBtnFace, colours.clrBtnFace);
    } else if (!printing || m_pModel->GetFormLayout()) {
      dc->Draw3dRect(canvas, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    if (form->IsCaptionBar()) {
      // The strip sits one pixel inside the canvas frame; with an icon shown, the text shifts 20
      // pixels right to clear the 16-pixel icon drawn at left + 2.
      const CRect caption(canvas.left + 1, canvas.top + 1, canvas.right - 1, canvas.top + 1 + kBackCaptionHeight);
      FOFillSolid(dc, caption, colours.clrInactiveCaption);
      CRect text = caption;
      if (form->IsCaptionIcon()) {
        // The icon is centred vertically: with a caption top of 1 and bottom of 19 it is drawn at
        // y (1 + 19) / 2 - 8 = 2.
        if (m_hIcon != nullptr)
          DrawIconEx(dc->m_hDC, caption.left + 2, (caption.top + caption.bottom) / 2 - kBackIconSize / 2, m_hIcon,
                     kBackIconSize, kBackIconSize, 0, nullptr, DI_NORMAL);
        text.OffsetRect(20, 0);
      }
      DrawCaptionText(dc, form->GetCaption(), text, DT_VCENTER | DT_SINGLELINE);
      CPen* old = dc->SelectObject(&m_penCaption);
      // The separator runs one pixel below the strip's bottom edge.
      dc->MoveTo(caption.left, caption.bottom + 1);
      dc->LineTo(caption.right, caption.bottom + 1);
      dc->SelectObject(old);
      OnDrawCaptionButtons(dc, caption);
    }
  }
  if (printing) return;
  if (formMode && form->IsCaptionBar()) page.top += 17;
  if (form->IsBorder()) OnDrawBorder(dc, page, clip);
  if (!form->IsShowGrid()) return;

  CRect grid = canvas;
  // In form mode the grid stays one grid step inside the left, right and bottom edges, and its top
  // clears the caption bar when one is shown; otherwise it spans the whole canvas.
  if (formMode) {
    const int gw = form->GetGridWidth(), gh = form->GetGridHeight();
    int top = gh;
    // A grid height below 1 has no multiple reaching the caption bar; the bar's height is used.
    if (form->IsCaptionBar()) top = gh >= 1 ? zurerer::CeilDiv(kBackCaptionInset, gh) * gh : kBackCaptionInset;
    grid = CRect(canvas.left + gw, canvas.top + top, canvas.right - gw, canvas.bottom - gh);
  }
  // Even with IsShowGrid set, the grid appears only in design mode.
  if (form->IsDesignMode()) OnDrawGrid(dc, grid, clip);
}

void CFOBackShape::OnDrawBack(CDC* dc, const CRect& clip) {
  CFOFormProperties* form = GetForm();
  if (form == nullptr) return;
  const bool printing = dc->IsPrinting() != FALSE;
  const CRect canvas = m_pModel->GetCanvasRect();
  const UINT type = static_cast<UINT>(form->GetFillType());
  // In the on-screen page view, two black strips offset by 6 along the right and bottom edges form
  // a drop shadow.
  if (!m_pModel->IsFormMode() && !printing && m_pModel->GetSettingC()) {
    FOFillSolid(dc, CRect(canvas.right - 2, canvas.top + 6, canvas.right + 6, canvas.bottom + 6), RGB(0, 0, 0));
    FOFillSolid(dc, CRect(canvas.left + 6, canvas.bottom - 2, canvas.right + 6, canvas.bottom + 6), RGB(0, 0, 0));
  }
  // Types above 91 paint no fill. Types 42-61 pick gradient styles 0-19 and types 62-91 pick
  // textures 0-29, both clipped to the canvas outline.
  if (type > 91) return;
  const POINT corners[4] = {{canvas.left, canvas.top}, {canvas.right, canvas.top}, {canvas.right, canvas.bottom},
                            {canvas.left, canvas.bottom}};
  const HBRUSH brush = form->GetBackBrush(dc->m_hDC);
  if (type >= 42) {
    dc->SaveDC();
    BackPolygonClip(dc, corners);
    if (type <= 61) FOFillGradient(dc, canvas, form->GetBackColor(), form->GetPatternColor(), static_cast<int>(type) - 42, nullptr);
    else FOFillTexture(dc, canvas, TRUE, static_cast<int>(type) - 62, nullptr);
    dc->RestoreDC(-1);
    return;
  }
  // When printing, pattern types 3-35 are painted with the form brush into a memory bitmap the
  // size of the canvas and then copied out with StretchBlt. If the memory DC or bitmap cannot be
  // created, the fill is skipped and only the outline step follows.
  if (type >= 3 && type <= 35 && printing) {
    dc->SaveDC();
    BackPolygonClip(dc, corners);
    CDC memory;
    CBitmap bitmap;
    if (memory.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, canvas.Width(), canvas.Height())) {
      CBitmap* old = memory.SelectObject(&bitmap);
      memory.SetTextColor(form->GetPatternColor());
      memory.SetBkColor(form->GetBackColor());
      memory.SetBkMode(OPAQUE);
      const RECT all{0, 0, canvas.Width(), canvas.Height()};
      FillRect(memory.m_hDC, &all, brush);
      dc->StretchBlt(canvas.left, canvas.top, canvas.Width(), canvas.Height(), &memory, 0, 0, canvas.Width(),
                     canvas.Height(), SRCCOPY);
      memory.SelectObject(old);
    }
    dc->RestoreDC(-1);
    // The outline is drawn with a null brush so it does not paint over the fill; it uses the pen
    // that PrepareDC selected.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Polygon(corners, 4);
    dc->SelectObject(oldBrush->m_hObject);
    return;
  }
  // Any other type fills with the form brush only where the canvas meets the clip rectangle, and
  // draws nothing if they do not meet.
  CRect area;
  if (area.IntersectRect(canvas, clip)) FillRect(dc->m_hDC, area, brush);
}

void CFOBackShape::OnDrawGrid(CDC* dc, const CRect& grid, const CRect& clip) {
  CFOFormProperties* form = GetForm();
  if (form == nullptr) return;
  const int gw = form->GetGridWidth(), gh = form->GetGridHeight();
  // A step of 0 would divide by zero when the first grid position is computed below.
  if (gw < 1 || gh < 1) return;
  CRect area;
  CRect canvas = m_pModel->GetCanvasRect();
  canvas.NormalizeRect();
  CRect visible = clip;
  visible.NormalizeRect();
  if (!area.IntersectRect(visible, canvas)) return;
  CSize spacing(gw, gh);
  // The step is converted to device units, and the grid is skipped entirely when either axis falls
  // outside FO_GRID_MIN_SPACING to FO_GRID_MAX_SPACING at the current zoom.
  dc->LPtoDP(&spacing);
  const long long sx = std::llabs(spacing.cx), sy = std::llabs(spacing.cy);
  if (sx < FO_GRID_MIN_SPACING.cx || sx > FO_GRID_MAX_SPACING.cx || sy < FO_GRID_MIN_SPACING.cy ||
      sy > FO_GRID_MAX_SPACING.cy)
    return;
  // This gives the first grid position at or past the visible area, e.g. grid.left 10, step 8,
  // area.left 30 gives 10 + ceil(20 / 8) * 8 = 34.
  const double x0 = grid.left + std::ceil((static_cast<double>(area.left) - grid.left) / gw) * gw;
  const double y0 = grid.top + std::ceil((static_cast<double>(area.top) - grid.top) / gh) * gh;
  std::vector<int> columns, rows;
  // Each position is computed as the start plus k whole steps, not by repeated addition, and the
  // loop stops at the first one not left of area.right.
  for (long long k = 0;; ++k) {
    const int x = FORound(x0 + static_cast<double>(k) * gw);
    if (x >= area.right) break;
    columns.push_back(x);
  }
  for (long long k = 0;; ++k) {
    const int y = FORound(y0 + static_cast<double>(k) * gh);
    if (y >= area.bottom) break;
    rows.push_back(y);
  }
  HGDIOBJ oldPen = dc->SelectObject(form->GetPen());
  const COLORREF colour = form->GetGridColor();
  // Style 1 sets one pixel at each crossing, style 2 draws full lines across the visible area,
  // style 0 draws a plus sign reaching 3 units each way, and any other style draws nothing.
  switch (form->GetGridStyle()) {
    case 1:
      for (int y : rows)
        for (int x : columns) dc->SetPixel(x, y, colour);
      break;
    case 2:
      for (int x : columns) {
        dc->MoveTo(x, area.top);
        dc->LineTo(x, area.bottom);
      }
      for (int y : rows) {
        dc->MoveTo(area.left, y);
        dc->LineTo(area.right, y);
      }
      break;
    case 0:
      for (int y : rows)
        for (int x : columns) {
          dc->MoveTo(x - 3, y);
          dc->LineTo(x + 3, y);
          dc->MoveTo(x, y - 3);
          dc->LineTo(x, y + 3);
        }
      break;
    default: break;
  }
  dc->SelectObject(oldPen);
}

void CFOBackShape::OnDrawBorder(CDC* dc, const CRect& page, const CRect& clip) {
  CFOFormProperties* form = GetForm();
  if (form == nullptr || !form->IsDesignMode() || dc->IsPrinting()) return;
  dc->SaveDC();
  dc->SelectObject(&m_penPageBreak);
  dc->SelectStockObject(NULL_BRUSH);
  dc->SetBkMode(TRANSPARENT);
  const CRect canvas = m_pModel->GetCanvasRect();
  const CRect pageRect = m_pModel->GetPageRect();
  // Page width and height are taken in 64 bits so that subtracting extreme coordinates cannot
  // overflow; the loops below step by these sizes.
  const long long w = static_cast<long long>(pageRect.right) - pageRect.left;
  const long long h = static_cast<long long>(pageRect.bottom) - pageRect.top;
  CRect c;
  if (m_pModel->IsFormMode()) {
    dc->Rectangle(page);
  } else if (w >= 1 && h >= 1 && c.IntersectRect(clip, canvas)) {
    const int gx = form->GetGridWidth() / 2, gy = form->GetGridHeight() / 2;
    auto vertical = [&](long long x) {
      dc->MoveTo(static_cast<int>(x), c.top);
      dc->LineTo(static_cast<int>(x), c.bottom);
    };
    auto horizontal = [&](long long y, int from, int to) {
      dc->MoveTo(from, static_cast<int>(y));
      dc->LineTo(to, static_cast<int>(y));
    };
    if (gx > c.left) vertical(gx);
    // The loop starts at the first page-width multiple from canvas.left that lies past c.left,
    // e.g. canvas.left 0, c.left 250, width 100 gives 250 + 100 - 50 = 300; a break lying exactly
    // on c.left is not drawn.
    for (long long x = c.left + w - std::llabs(static_cast<long long>(canvas.left) - c.left) % w; x <= c.right; x += w)
      vertical(x);
    if (static_cast<long long>(canvas.right) - gx < c.right) vertical(static_cast<long long>(canvas.right) - gx);
    if (gy > c.top) horizontal(gy, c.left, c.right);
    for (long long y = c.top + h - std::llabs(static_cast<long long>(canvas.top) - c.top) % h; y <= c.bottom; y += h)
      horizontal(y, c.left, c.right);
    if (static_cast<long long>(canvas.bottom) - gy < c.bottom)
      horizontal(static_cast<long long>(canvas.bottom) - gy, canvas.left, canvas.right);
  }
  dc->RestoreDC(-1);
}

void CFOBackShape::OnDrawFocusFrame(CDC* dc, const CRect& rect) {
  CFOFormProperties* form = GetForm();
  if (form == nullptr || !form->IsDesignMode()) return;
  CRect frame = rect;
  // The 6-unit inflation is in device pixels because OnDraw calls this under MM_TEXT.
  frame.InflateRect(6, 6);
  FODrawFocusBand(dc, frame);
}

void CFOBackShape::OnDrawCaptionButtons(CDC* dc, const CRect& caption) {
  CFOFormProperties* form = GetForm();
  // Without a close box, no caption buttons are drawn at all.
  if (form == nullptr || !form->IsCloseBox()) return;
  // Buttons are 16 wide and 14 high and are laid out right to left. Close comes first, then
  // maximise and minimise together when either box is enabled, with the missing one drawn
  // inactive. The help button shows only when neither is set.
  CRect button(caption.right - 18, caption.top + 2, caption.right - 2, caption.top + 16);
  dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  button.OffsetRect(-18, 0);
  if (form->IsMaxBox()) {
    dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONMAX);
    button.OffsetRect(-16, 0);
    dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONMIN | (form->IsMinBox() ? 0 : DFCS_INACTIVE));
  } else if (form->IsMinBox()) {
    dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_INACTIVE);
    button.OffsetRect(-16, 0);
    dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONMIN);
  } else if (form->IsHelpBox()) {
    dc->DrawFrameControl(button, DFC_CAPTION, DFCS_CAPTIONHELP);
  }
}

void CFOBackShape::DrawCaptionText(CDC* dc, const CString& text, const CRect& rect, UINT format) {
  CFOFormProperties* form = GetForm();
  // Background mode and text colour are restored afterwards, and a missing form falls back to
  // black text; DrawText is given a copy of the rectangle.
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(form != nullptr ? form->GetTextColor() : RGB(0, 0, 0));
  CRect box = rect;
  dc->DrawText(text, box, format);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColour);
}
