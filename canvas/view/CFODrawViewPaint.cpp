// Repainting: the mapping, the pending update area, the off-screen buffer, one drawing pass, the
// selection handles, and the reactions to the board's notifications and to actions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/boards/CFOAddCompAction.h"
#include "canvas/boards/CFOAddCompsAction.h"
#include "canvas/boards/CFOAlignAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFODirectActionMacro.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOGroupAction.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFOMultiGroupAction.h"
#include "canvas/boards/CFOMultiShapePropAction.h"
#include "canvas/boards/CFORemoveCompAction.h"
#include "canvas/boards/CFORemoveCompsAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CRgn.h"

namespace {

// An empty rectangle is ignored instead of pulling the union out to the origin. For a = (0,0,0,0)
// and b = (10,10,20,20), the result is b.
CRect UnionOf(const CRect& a, const CRect& b) {
  if (a.IsRectEmpty()) return b;
  if (b.IsRectEmpty()) return a;
  return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom));
}

// The bound rect is grown by the shape's inflate size on every side, which is the area the shape
// may paint beyond its bounds.
CRect InflatedBounds(const CFODrawShape* shape) {
  CRect r = shape->GetBoundRect();
  const int inflate = shape->GetInflateSize();
  r.InflateRect(inflate, inflate);
  return r;
}

// Appends the shapes of one list to another, each once.
void AddOnce(CFOCompList& target, const CFOCompList& source) {
  // Null entries are skipped, and each entry is checked with Find against everything already in
  // target.
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
    FOIUnknown* each = source.GetNext(pos);
    if (each != nullptr && target.Find(each) == nullptr) target.AddTail(each);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Mapping

void CFODrawView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  // On screen, the viewport origin is the negative scroll position. With centring on and the
  // canvas narrower than the client, the origin centres the canvas on that axis instead. For
  // example, a client width of 800 and a canvas width of 600 give origin.x = 100.
  dc->SetMapMode(m_nMapMode);
  if (!dc->IsPrinting()) {
    const CPoint scroll = GetDeviceScrollPosition();
    CPoint origin(-scroll.x, -scroll.y);
    if (m_bCenter && m_hWnd != nullptr) {
      CRect client;
      GetClientRect(&client);
      if (m_totalDev.cx < client.Width()) origin.x = (client.Width() - m_totalDev.cx) / 2;
      if (m_totalDev.cy < client.Height()) origin.y = (client.Height() - m_totalDev.cy) / 2;
    }
    dc->SetViewportOrg(origin);
  }
  dc->SetWindowOrg(0, 0);
  // The window extent is the logical size divided by m_dScale, and the viewport extent is the
  // device size. For example, m_totalLog.cx = 2000 and m_dScale = 2.0 map 1000 logical units onto
  // m_totalDev.cx pixels. A zero in either extent is replaced by 1.
  if (m_nMapMode == MM_ANISOTROPIC) {
    const int extentX = static_cast<int>(std::lround(m_totalLog.cx / m_dScale));
    const int extentY = static_cast<int>(std::lround(m_totalLog.cy / m_dScale));
    dc->SetWindowExt(extentX != 0 ? extentX : 1, extentY != 0 ? extentY : 1);
    dc->SetViewportExt(m_totalDev.cx != 0 ? m_totalDev.cx : 1, m_totalDev.cy != 0 ? m_totalDev.cy : 1);
  }
  CView::OnPrepareDC(dc, info);
}

// ---------------------------------------------------------------------------------------------
// The pending update area and the invalidation road

BOOL CFODrawView::GetPaintUpdateRect(CRect& rect, BOOL erase) {
  const BOOL found = GetUpdateRect(&rect, erase);
  // m_rcPendingUpdate is merged in only when the window reports an update region. The return value
  // is GetUpdateRect's own result.
  if (found && !m_rcPendingUpdate.IsRectEmpty()) rect = UnionOf(rect, m_rcPendingUpdate);
  return found;
}

void CFODrawView::InvalidateDeviceRect(const CRect& rect, BOOL erase, BOOL updateNow) {
  if (m_pModel == nullptr || m_hWnd == nullptr) return;
  // The rectangle makes a round trip from device to logical and back. One logical unit is added on
  // the right and bottom, so that rounding in the mapping does not drop the last row or column.
  CRect area = rect;
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(reinterpret_cast<POINT*>(&area), 2);
    area.NormalizeRect();
    area.right += 1;
    area.bottom += 1;
    dc.LPtoDP(reinterpret_cast<POINT*>(&area), 2);
    area.NormalizeRect();
  }
  // The pending area is replaced, not merged. It is set and invalidated before RenderBuffer runs,
  // because RenderBuffer reads it through GetPaintUpdateRect and then clears it.
  m_rcPendingUpdate = area;
  InvalidateRect(&m_rcPendingUpdate, erase);
  RenderBuffer();
  if (updateNow) UpdateWindow();
}

void CFODrawView::InvalidateAll(BOOL erase, BOOL updateNow) {
  if (m_pModel == nullptr || m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  InvalidateDeviceRect(client, erase, updateNow);
}

void CFODrawView::InvalidateLogicalRect(CRect rect) {
  // Only a rectangle with zero width and zero height is ignored; a zero-width but tall rectangle
  // still repaints. The 2-pixel growth is added in device units after conversion.
  if (rect.right == rect.left && rect.bottom == rect.top) return;
  rect.NormalizeRect();
  LogicalToDeviceRect(&rect);
  rect.InflateRect(2, 2);
  InvalidateDeviceRect(rect, FALSE, FALSE);
}

void CFODrawView::InvalidateShape(CFODrawShape* shape) {
  if (shape == nullptr) return;
  CRect rect = InflatedBounds(shape);
  LogicalToDeviceRect(&rect);
  const CSize margin = GetHandleMargin();
  // Here the handle margin is added in device pixels after conversion, while InvalidateShapes adds
  // it in logical units before conversion.
  rect.InflateRect(margin.cx, margin.cy);
  InvalidateDeviceRect(rect, FALSE, FALSE);
}

void CFODrawView::InvalidateShapes(const CFOCompList* list) {
  if (list == nullptr || list->IsEmpty()) return;
  CRect area(0, 0, 0, 0);
  bool first = true;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    const CRect bounds = InflatedBounds(shape);
    area = first ? bounds : CRect(std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                                  std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom));
    first = false;
  }
  // When the list held no draw shapes, nothing is invalidated.
  if (first) return;
  const CSize margin = GetHandleMargin();
  area.InflateRect(margin.cx, margin.cy);
  InvalidateLogicalRect(area);
}

CRect CFODrawView::GetListPaintBounds(CRect& rect, const CFOCompList* list) const {
  rect.SetRectEmpty();
  bool first = true;
  // The list is dereferenced without a null check. Bounds come from the shapes' points rather than
  // their bound rects, each grown by its inflate size. The result is written to rect and also
  // returned.
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetPointsBoundRect();
    const int inflate = shape->GetInflateSize();
    bounds.InflateRect(inflate, inflate);
    rect = first ? bounds : CRect(std::min(rect.left, bounds.left), std::min(rect.top, bounds.top),
                                  std::max(rect.right, bounds.right), std::max(rect.bottom, bounds.bottom));
    first = false;
  }
  return rect;
}

// ---------------------------------------------------------------------------------------------
// The off-screen buffer

BOOL CFODrawView::CreateBuffer() {
  // Returns FALSE when buffering is off, when there is no model or window, or when any buffer part
  // already exists, so a rebuild must call DestroyBuffer first.
  if (!m_bBuffered || m_pModel == nullptr || m_hWnd == nullptr) return FALSE;
  if (m_pBufferDC != nullptr || m_pBufferBitmap != nullptr) return FALSE;
  CRect client;
  GetClientRect(&client);
  CSize size(client.Width(), client.Height());
  // An empty client area falls back to m_szClient, and when that is empty too, no buffer is made.
  if (size.cx < 1 || size.cy < 1) size = m_szClient;
  if (size.cx <= 0 || size.cy <= 0) return FALSE;

  CClientDC clientDC(this);
  // The compatible DC is made from a prepared client DC inside a scope, so that temporary DC is
  // released before the bitmap is created.
  auto* bufferDC = new CDC;
  {
    CClientDC prepared(this);
    OnPrepareDC(&prepared);
    bufferDC->CreateCompatibleDC(&prepared);
  }
  OnPrepareDC(bufferDC);
  if (m_pPalette != nullptr) {
    // The previous palette is kept so that the failure path and DestroyBuffer can select it back.
    m_hOldBufferPalette = ::SelectPalette(bufferDC->m_hDC, *m_pPalette, FALSE);
    bufferDC->RealizePalette();
  }
  auto* bitmap = new CBitmap;
  // The bitmap is 80 pixels larger than size in each direction. On failure, the palette and DC are
  // undone and the members stay null.
  if (!bitmap->CreateCompatibleBitmap(&clientDC, size.cx + 80, size.cy + 80)) {
    delete bitmap;
    if (m_hOldBufferPalette != nullptr) ::SelectPalette(bufferDC->m_hDC, m_hOldBufferPalette, FALSE);
    m_hOldBufferPalette = nullptr;
    bufferDC->DeleteDC();
    delete bufferDC;
    return FALSE;
  }
  // The recorded dimension is what ResizeBuffer later reads back with GetBitmapDimension to decide
  // whether the buffer is too small.
  bitmap->SetBitmapDimension(size.cx + 80, size.cy + 80);
  m_hOldBufferBitmap = ::SelectObject(bufferDC->m_hDC, *bitmap);
  bufferDC->SetWindowOrg(0, 0);
  m_pBufferDC = bufferDC;
  m_pBufferBitmap = bitmap;
  return TRUE;
}

void CFODrawView::DestroyBuffer() {
  // The original palette and bitmap are selected back before the DC is deleted, and the bitmap is
  // only deleted after that, once it is no longer selected into a DC.
  if (m_pBufferDC != nullptr) {
    if (m_hOldBufferPalette != nullptr) ::SelectPalette(m_pBufferDC->m_hDC, m_hOldBufferPalette, FALSE);
    if (m_hOldBufferBitmap != nullptr) ::SelectObject(m_pBufferDC->m_hDC, m_hOldBufferBitmap);
    m_pBufferDC->DeleteDC();
    delete m_pBufferDC;
  }
  delete m_pBufferBitmap;
  m_pBufferDC = nullptr;
  m_pBufferBitmap = nullptr;
  m_hOldBufferBitmap = nullptr;
  m_hOldBufferPalette = nullptr;
}

CSize CFODrawView::ResizeBuffer(CSize& out, int cx, int cy) {
  out = CSize(cx, cy);
  if (m_pModel == nullptr || m_hWnd == nullptr) return out;
  CRect client;
  GetClientRect(&client);
  CSize required(client.Width(), client.Height());
  // If either client dimension is below m_szClient, the whole required size becomes m_szClient.
  // For example, a 500x300 client with m_szClient of 600x200 requires 600x200.
  if (required.cx < m_szClient.cx || required.cy < m_szClient.cy) required = m_szClient;
  // The buffer is rebuilt only when it is missing or smaller than required in some direction, so
  // shrinking the window keeps the larger bitmap.
  bool rebuild = m_pBufferDC == nullptr || m_pBufferBitmap == nullptr;
  if (!rebuild) {
    const CSize dimension = m_pBufferBitmap->GetBitmapDimension();
    rebuild = dimension.cx < required.cx || dimension.cy < required.cy;
  }
  if (rebuild) {
    DestroyBuffer();
    // A hidden view gets its buffer when it is first painted: a screen-size bitmap nobody sees
    // would only cost the start its memory.
    if (IsWindowVisible()) CreateBuffer();
  }
  RenderBuffer();
  return out;
}

void CFODrawView::RenderBuffer() {
  // Without a buffer this does nothing, so callers can invoke it unconditionally.
  if (m_pModel == nullptr || !m_bBuffered || m_pBufferDC == nullptr) return;
  const int saved = m_pBufferDC->SaveDC();
  OnPrepareDC(m_pBufferDC);
  CRect area;
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    // The area redrawn into the buffer is the window's update region merged with the pending area
    // and converted to logical units. With no update region, the client DC's clip box is used.
    if (GetPaintUpdateRect(area, FALSE)) {
      dc.DPtoLP(reinterpret_cast<POINT*>(&area), 2);
    } else {
      dc.GetClipBox(&area);
    }
  }
  area.NormalizeRect();
  EraseBackground(m_pBufferDC, area);
  DrawView(m_pBufferDC);
  // SaveDC returns 0 on failure, so a state is restored only when one was actually saved.
  if (saved != 0) m_pBufferDC->RestoreDC(saved);
  m_rcPendingUpdate.SetRectEmpty();
}

void CFODrawView::OnDraw(CDC* dc) { DrawBuffered(dc); }

void CFODrawView::DrawBuffered(CDC* dc) {
  if (m_pModel == nullptr) return;
  // A missing buffer is created lazily here on the first screen paint, which is what the deferral
  // in ResizeBuffer relies on.
  if (m_bBuffered && m_pBufferDC == nullptr && !dc->IsPrinting() && CreateBuffer()) RenderBuffer();
  // Printing, or having no buffer, draws the view straight into the given DC.
  if (!m_bBuffered || m_pBufferDC == nullptr || dc->IsPrinting()) {
    DrawView(dc);
    RedrawDragFeedback(dc);
    return;
  }
  // Both DCs are set to MM_TEXT with zero origins, so client pixels and buffer pixels line up one
  // to one for the copy.
  const int oldMode = dc->SetMapMode(MM_TEXT);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  const int bufferSaved = m_pBufferDC->SaveDC();
  m_pBufferDC->SetMapMode(MM_TEXT);
  m_pBufferDC->SetWindowOrg(0, 0);
  m_pBufferDC->SetViewportOrg(0, 0);
  HPALETTE oldPalette = nullptr;
  if (m_pPalette != nullptr) {
    oldPalette = ::SelectPalette(dc->m_hDC, *m_pPalette, FALSE);
    dc->RealizePalette();
  }
  CRect client;
  GetClientRect(&client);
  dc->BitBlt(client.left, client.top, client.Width(), client.Height(), m_pBufferDC, client.left, client.top,
             SRCCOPY);
  if (oldPalette != nullptr) ::SelectPalette(dc->m_hDC, oldPalette, FALSE);
  if (bufferSaved != 0) m_pBufferDC->RestoreDC(bufferSaved);
  dc->SetMapMode(oldMode);
  RedrawDragFeedback(dc);
}

// The blit has covered the outlines of a running drag where it painted: they are drawn again, so
// that the next step's erase removes them instead of leaving them behind.
void CFODrawView::RedrawDragFeedback(CDC* dc) {
  // Tool feedback is redrawn every time; the drag outlines only when some are currently drawn.
  RedrawToolFeedback(dc);
  if (m_actors.GetDrawnCount() == 0) return;
  const int saved = dc->SaveDC();
  OnPrepareDC(dc);
  m_actors.DrawActors(dc);
  if (saved != 0) dc->RestoreDC(saved);
}

// ---------------------------------------------------------------------------------------------
// One drawing pass

BOOL CFODrawView::IsDesignMode() const {
  // Without a model or form properties, the view is not in design mode.
  const CFOFormProperties* form = m_pModel != nullptr ? m_pModel->GetFormProperties() : nullptr;
  return form != nullptr && form->IsDesignMode();
}

void CFODrawView::DrawView(CDC* dc) {
  if (dc->IsPrinting() || m_pModel == nullptr) return;
  CRect area;
  BOOL clip = FALSE;
  // The update rectangle is in client pixels, so it is converted to logical units through a
  // prepared client DC rather than through dc, which may be the buffer.
  if (GetPaintUpdateRect(area, FALSE)) {
    area.NormalizeRect();
    CClientDC client(this);
    OnPrepareDC(&client);
    client.DPtoLP(reinterpret_cast<POINT*>(&area), 2);
    area.NormalizeRect();
    clip = TRUE;
  } else {
    dc->GetClipBox(&area);
  }
  if (area.IsRectEmpty()) return;
  if (clip) {
    CRect device = area;
    // The clip region is built in dc's own device units, which can differ from the window's when
    // dc is the buffer.
    dc->LPtoDP(reinterpret_cast<POINT*>(&device), 2);
    device.NormalizeRect();
    CRgn region;
    region.CreateRectRgnIndirect(&device);
    dc->SelectClipRgn(&region);
    // The region can be deleted right away because SelectClipRgn keeps its own copy.
    region.DeleteObject();
  }
  // Layers go from back to front: page and background, shapes, then the order marks and the
  // handles, so the handles sit on top.
  DrawPage(dc, area);
  const BOOL design = IsDesignMode();
  m_pModel->DrawShapes(dc, area);
  if (m_bOrderMode && design) m_pModel->DrawShapeOrders(dc, area);
  if (design && m_bShowHandles) DrawTrackHandles(dc, area);
  if (clip) dc->SelectClipRgn(nullptr);
}

void CFODrawView::DrawPage(CDC* dc, const CRect& area) {
  EraseBackground(dc, area);
  // The page is marked as having focus exactly when nothing is selected, before the background is
  // drawn.
  m_pModel->m_bPageFocus = m_listSelection.IsEmpty();
  m_pModel->DrawBack(dc, area);
}

// Fills the DC it is given: the buffer when the buffer is drawn, the window when there is none.
void CFODrawView::EraseBackground(CDC* dc, const CRect& area) {
  if (dc == nullptr) return;
  // White is used when printing or when the board has no form properties.
  COLORREF color = RGB(255, 255, 255);
  if (!dc->IsPrinting() && m_pModel != nullptr) {
    if (const CFOFormProperties* form = m_pModel->GetFormProperties()) color = form->GetBackColor();
  }
  CBrush brush(color);
  CRect fill = area;
  fill.NormalizeRect();
  dc->FillRect(&fill, &brush);
}

void CFODrawView::DrawTrackHandles(CDC* dc, const CRect& area) {
  // The first loop gathers outlines and handle centres as device points through the DC's current
  // mapping. The second loop draws them in MM_TEXT, so handles keep their pixel size at any zoom.
  if (dc->IsPrinting() || m_listSelection.IsEmpty()) return;
  CRect logicalArea = area;
  logicalArea.NormalizeRect();
  const int saved = dc->SaveDC();
  // Handle points go to client pixels through the DC's own mapping, then the DC draws in pixels.
  auto toDevice = [dc](POINT p) {
    dc->LPtoDP(&p, 1);
    return p;
  };
  const CFODrawShape* primary = GetPrimarySelection();
  std::vector<std::vector<POINT>> outlines;
  struct Box {
    POINT centre;
    CBrush* brush;
    bool padlock;
  };
  std::vector<Box> boxes;
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = InflatedBounds(shape);
    CRect meet;
    // Shapes whose inflated bounds miss the area are skipped.
    if (!meet.IntersectRect(&bounds, &logicalArea)) continue;
    const bool locked = FOShapeBool(shape, P_ID_LOCK) != FALSE;
    // Locked takes precedence over primary, and primary over the plain handle brush.
    CBrush* brush = locked ? &m_brushLocked : (shape == primary ? &m_brushPrimary : &m_brushHandle);
    const bool isText = dynamic_cast<CFOStaticShape*>(shape) != nullptr;
    if (dynamic_cast<CFOGroupShape*>(shape) != nullptr || isText) {
      CFOPointArray points;
      shape->GetPoints(points);
      std::vector<POINT> outline;
      for (int i = 0; i < points.GetSize(); ++i) outline.push_back(toDevice(points[i]));
      outlines.push_back(std::move(outline));
    }
    if (FOShapeBool(shape, P_ID_PROTECT_RESIZE)) {
      // A resize-protected shape gets a single box at its centre instead of handles. Text shapes
      // get no box, only their outline.
      if (!isText) boxes.push_back({toDevice(shape->GetCenterPoint()), brush, locked});
      continue;
    }
    CFOPointArray handles;
    // m_bEditPoints switches the boxes from the resize handles to the shape's spot points.
    if (m_bEditPoints) {
      shape->GetSpotPoints(handles);
    } else {
      shape->GetHandlePoints(handles);
    }
    for (int i = 0; i < handles.GetSize(); ++i) boxes.push_back({toDevice(handles[i]), brush, locked});
  }
  // The mapping is switched only after every point has been converted; converting later would skip
  // the scroll and zoom. RestoreDC undoes the switch.
  dc->SetMapMode(MM_TEXT);
  dc->SetWindowOrg(0, 0);
  dc->SetViewportOrg(0, 0);
  if (!outlines.empty()) {
    CPen* oldPen = dc->SelectObject(&m_penGroupOutline);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    for (const auto& outline : outlines) {
      if (!outline.empty()) dc->Polygon(outline.data(), static_cast<int>(outline.size()));
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
  CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
  const int w = m_szHandle.cx, h = m_szHandle.cy;
  for (const Box& box : boxes) {
    CBrush* oldBrush = dc->SelectObject(box.brush);
    const LONG x = box.centre.x, y = box.centre.y;
    if (box.padlock) {
      // A shackle over a body: the upper half an ellipse, the lower half a rectangle.
      dc->Ellipse(x - w + 1, y - h - 1, x + w, y + 1);
      dc->Rectangle(x - w, y - 1, x + w + 1, y + h + 1);
    } else {
      // Each box spans 2w+1 by 2h+1 pixels around the centre. For m_szHandle (3,3) at (50,50),
      // Rectangle(47,47,54,54) fills pixels 47..53.
      dc->Rectangle(x - w, y - h, x + w + 1, y + h + 1);
    }
    dc->SelectObject(oldBrush);
  }
  dc->SelectObject(oldPen);
  if (saved != 0) dc->RestoreDC(saved);
}

// ---------------------------------------------------------------------------------------------
// Notifications and actions

BOOL CFODrawView::OnModelNotify(CObject* /*sender*/, UINT code, LPARAM value) {
  // Every code returns TRUE. Code 1001 repaints every visible shape on the board, and code 1002
  // repaints the current selection, before passing on to OnUpdate.
  switch (code) {
    case FO_NOTIFY_CONTENTS_RESET:
      InvalidateAll(FALSE, FALSE);
      OnUpdate(nullptr, code, reinterpret_cast<CObject*>(value));
      break;
    case 1001: {
      CFOCompList visible;
      if (m_pModel != nullptr) {
        const CFOCompList* shapes = m_pModel->GetShapes();
        for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
          CFODrawShape* shape = FOAsDrawShape(shapes->GetNext(pos));
          if (shape != nullptr && FOShapeBool(shape, P_ID_VISIBLE)) visible.AddTail(shape);
        }
      }
      if (!visible.IsEmpty()) InvalidateShapes(&visible);
      OnUpdate(nullptr, code, reinterpret_cast<CObject*>(value));
      break;
    }
    case 1002:
      InvalidateShapes(&m_listSelection);
      OnUpdate(nullptr, code, reinterpret_cast<CObject*>(value));
      break;
    case FO_NOTIFY_MODEL_DYING:
      // When the model is dying, the view unregisters itself and drops its pointer without calling
      // OnUpdate. Later calls that check m_pModel then do nothing.
      if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
      m_pModel = nullptr;
      break;
    default:
      OnUpdate(nullptr, code, reinterpret_cast<CObject*>(value));
      break;
  }
  return TRUE;
}

void CFODrawView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* object) {
  // Only actions and action macros reach UpdateForAction, while OnSelectionChanged runs for every
  // notification that gets here.
  if (object != nullptr && (object->IsKindOf(RUNTIME_CLASS(CFOActionMacro)) ||
                            object->IsKindOf(RUNTIME_CLASS(CFOAction)))) {
    UpdateForAction(object);
  }
  OnSelectionChanged();
}

void CFODrawView::SelectVisible(const CFOCompList& shapes) {
  // The selection is replaced by the visible draw shapes of the list, each added once, and the
  // primary selection is then normalized against it.
  m_listSelection.RemoveAll();
  for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(shapes.GetNext(pos));
    if (shape != nullptr && FOShapeBool(shape, P_ID_VISIBLE) && m_listSelection.Find(shape) == nullptr) {
      m_listSelection.AddTail(shape);
    }
  }
  NormalizePrimary();
}

void CFODrawView::UpdateForAction(CObject* object) {
  CFOCompList old;
  // The old selection is copied before any branch changes it, so the repaint also clears handles
  // of shapes that are no longer selected. The first branch whose dynamic_cast matches wins, and
  // other action types leave selection and screen untouched.
  old.AddTailList(&m_listSelection);
  const CSize margin = GetHandleMargin();
  // Repaints the union of the paint bounds of the old selection and the touched shapes, the
  // action's own rectangle and, when given, the extra rectangle, grown by the handle margin.
  auto repaintBounds = [&](const CFOCompList& touched, const CRect& actionRect, const CRect& extra) {
    CFOCompList all;
    AddOnce(all, old);
    AddOnce(all, touched);
    CRect area;
    GetListPaintBounds(area, &all);
    area = UnionOf(UnionOf(area, actionRect), extra);
    area.InflateRect(margin.cx, margin.cy);
    InvalidateLogicalRect(area);
  };
  auto repaintShapes = [&](const CFOCompList& touched) {
    CFOCompList all;
    AddOnce(all, old);
    AddOnce(all, touched);
    InvalidateShapes(&all);
  };

  if (auto* add = dynamic_cast<CFOAddCompAction*>(object)) {
    CFOCompList touched;
    if (add->GetShape() != nullptr) touched.AddTail(add->GetShape());
    SelectVisible(touched);
    repaintShapes(touched);
  } else if (auto* adds = dynamic_cast<CFOAddCompsAction*>(object)) {
    SelectVisible(*adds->GetShapeList());
    repaintShapes(*adds->GetShapeList());
  } else if (auto* remove = dynamic_cast<CFORemoveCompAction*>(object)) {
    CFOCompList touched;
    if (remove->GetShape() != nullptr) touched.AddTail(remove->GetShape());
    // A removal clears the selection; the removed shape and the previous selection are repainted.
    m_listSelection.RemoveAll();
    repaintShapes(touched);
  } else if (auto* removes = dynamic_cast<CFORemoveCompsAction*>(object)) {
    m_listSelection.RemoveAll();
    repaintShapes(*removes->GetShapeList());
  } else if (dynamic_cast<CFOMoveCompsAction*>(object) != nullptr ||
             dynamic_cast<CFOMoveCompAction*>(object) != nullptr ||
             dynamic_cast<CFOScaleExtendAction*>(object) != nullptr) {
    auto* action = static_cast<CFOAction*>(object);
    CFOCompList touched;
    if (auto* moves = dynamic_cast<CFOMoveCompsAction*>(object)) {
      touched.AddTailList(moves->GetShapeList());
    } else if (action->GetShape() != nullptr) {
      touched.AddTail(action->GetShape());
    }
    SelectVisible(touched);
    CRect modelBounds;
    // The model's bounds for the moved or scaled shapes are the extra rectangle, together with the
    // action's update rect.
    m_pModel->GetShapesBoundRect(modelBounds, &touched);
    repaintBounds(touched, action->GetUpdateRect(), modelBounds);
  } else if (auto* group = dynamic_cast<CFOGroupAction*>(object)) {
    CFOCompList touched;
    if (group->GetGroupShape() != nullptr) touched.AddTail(group->GetGroupShape());
    SelectVisible(touched);
    repaintShapes(touched);
  } else if (auto* ungroup = dynamic_cast<CFOUnGroupAction*>(object)) {
    // The freed children become the selection; the group and its children are repainted.
    SelectVisible(ungroup->GetChildShapes());
    CFOCompList touched;
    if (ungroup->GetGroupShape() != nullptr) touched.AddTail(ungroup->GetGroupShape());
    AddOnce(touched, ungroup->GetChildShapes());
    repaintShapes(touched);
  } else if (auto* multiGroup = dynamic_cast<CFOMultiGroupAction*>(object)) {
    CFOCompList touched;
    multiGroup->GetGroupShapes(touched);
    SelectVisible(touched);
    repaintShapes(touched);
  } else if (auto* multiUngroup = dynamic_cast<CFOMultiUnGroupAction*>(object)) {
    CFOCompList touched;
    multiUngroup->GetAllChildShapes(touched);
    SelectVisible(touched);
    repaintShapes(touched);
  } else if (auto* align = dynamic_cast<CFOAlignAction*>(object)) {
    SelectVisible(*align->GetShapeList());
    // An empty extra rectangle is dropped by UnionOf, so only the shapes and the action's
    // rectangle count.
    repaintBounds(*align->GetShapeList(), align->GetUpdateRect(), CRect(0, 0, 0, 0));
  } else if (auto* props = dynamic_cast<CFOMultiShapePropAction*>(object)) {
    // A group among the shapes may have been dissolved since: keep only what is still on the board.
    CFOCompList touched;
    const CFOCompList* shapes = props->GetShapeList();
    bool hasGroup = false;
    // This first pass only detects whether any group is present. Without one, every listed shape
    // is kept without a lookup on the board.
    for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
      if (dynamic_cast<CFOGroupShape*>(shapes->GetNext(pos)) != nullptr) hasGroup = true;
    }
    for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
      FOIUnknown* each = shapes->GetNext(pos);
      if (!hasGroup || m_pModel->GetShapes()->Find(each) != nullptr) touched.AddTail(each);
    }
    SelectVisible(touched);
    repaintBounds(*shapes, props->GetUpdateRect(), CRect(0, 0, 0, 0));
  } else if (auto* direct = dynamic_cast<CFODirectActionMacro*>(object)) {
    // A delete leaves nothing selected; its undo puts the shapes back and selects them.
    CFOCompList restored;
    const CPtrList& children = direct->GetChildren();
    // Only add actions among the children contribute shapes. A delete macro has none, so the
    // selection ends up empty.
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
      auto* child = static_cast<CObject*>(children.GetNext(pos));
      if (auto* adds = dynamic_cast<CFOAddCompsAction*>(child)) {
        AddOnce(restored, *adds->GetShapeList());
      } else if (auto* add = dynamic_cast<CFOAddCompAction*>(child); add != nullptr && add->GetShape() != nullptr) {
        if (restored.Find(add->GetShape()) == nullptr) restored.AddTail(add->GetShape());
      }
    }
    SelectVisible(restored);
    // A macro holding a geometry action repaints the whole client area; otherwise only its update
    // rectangle is repainted.
    if (direct->HasGeometryAction()) {
      InvalidateAll(FALSE, FALSE);
    } else {
      InvalidateLogicalRect(direct->GetUpdateRect());
    }
  }
}
