// Data that other programs drag onto the canvas view: on entering, the data becomes shapes held by
// the view; while dragging, their outlines follow the pointer; on the drop each shape is added to the
// board as one undoable step. Data from outside is only ever copied: the view never answers a move,
// so the source keeps its data.
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/view/CFODrawView.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/COleDataObject.h"

namespace {
// The dropped shapes' top-left corner sits this far left of and above the point where the drag
// entered.
constexpr int kDropCornerOffset = 10;

bool OffersDropData(COleDataObject* data) {
  return data != nullptr && (data->IsDataAvailable(CFODrawView::GetShapeClipFormat()) ||
                             data->IsDataAvailable(CF_UNICODETEXT) || data->IsDataAvailable(CF_ENHMETAFILE));
}
}  // namespace

void CFODrawView::ReleaseDropShapes() { m_listRetained.RemoveAll(); }

void CFODrawView::BeginDragFeedback(CFOCompList* list) { m_actors.SetShapes(list); }

void CFODrawView::EndDragFeedback() { m_actors.Clear(); }

DWORD CFODrawView::OnDragEnter(COleDataObject* pDataObject, DWORD /*dwKeyState*/, CPoint point) {
  if (!IsDesignMode() || pDataObject == nullptr) return DROPEFFECT_NONE;
  m_ptStart = point;
  m_ptStartLog = point;
  DeviceToLogicalPoint(&m_ptStartLog);
  ReleaseDropShapes();
  MakeShapesFromData(*pDataObject, m_listRetained, CPoint(0, 0), 2);
  if (m_listRetained.IsEmpty()) return DROPEFFECT_NONE;
  m_bDropping = TRUE;
  for (POSITION pos = m_listRetained.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_listRetained.GetNext(pos));
    CRect rect = shape->GetBoundRect();
    rect.OffsetRect(m_ptStartLog.x - kDropCornerOffset - rect.left, m_ptStartLog.y - kDropCornerOffset - rect.top);
    shape->MoveToRect(rect);
  }
  m_nActionState = kStateDropEntered;
  return DROPEFFECT_COPY;
}

DWORD CFODrawView::OnDragOver(COleDataObject* pDataObject, DWORD /*dwKeyState*/, CPoint point) {
  if (!IsDesignMode() || !OffersDropData(pDataObject)) return DROPEFFECT_NONE;
  m_ptLastMouse = point;
  if (m_nActionState == kStateDropEntered && (point.x != m_ptStart.x || point.y != m_ptStart.y)) {
    // The drag belongs to the other program's pointer grab: the view takes no capture of its own.
    m_listTracked.RemoveAll();
    m_listTracked.AddTailList(&m_listRetained);
    BeginDragFeedback(&m_listTracked);
    m_sizeDragOffset = CSize(0, 0);
    m_nActionState = kStateDropDragging;
    TrackDropMove(point.x, point.y);
    return DROPEFFECT_COPY;
  }
  if (m_nActionState == kStateDropDragging) {
    TrackDropMove(point.x, point.y);
    return DROPEFFECT_COPY;
  }
  return DROPEFFECT_NONE;
}

void CFODrawView::TrackDropMove(int x, int y) {
  if (m_pModel == nullptr) return;
  CPoint logical(x, y);
  DeviceToLogicalPoint(&logical);
  int dx = logical.x - m_ptStartLog.x, dy = logical.y - m_ptStartLog.y;
  if (!m_pModel->ClampMoveToCanvas(&m_listTracked, &dx, &dy)) return;
  const CSize offset(dx, dy);
  if (offset.cx == m_sizeDragOffset.cx && offset.cy == m_sizeDragOffset.cy) return;
  RunFeedbackStep(offset, [this](CDC* dc, CSize step) { m_actors.MoveActors(dc, step.cx, step.cy); });
}

void CFODrawView::OnDragLeave() {
  if (!IsDesignMode()) return;
  CClientDC dc(this);
  OnPrepareDC(&dc);
  DrawDragFeedback(&dc);
  EndDragFeedback();
  m_listTracked.RemoveAll();
  ReleaseDropShapes();
  ResetToolState();
  m_bDropping = FALSE;
  SetSystemCursor(IDC_ARROW);
}

BOOL CFODrawView::OnDrop(COleDataObject* pDataObject, DWORD /*dropEffect*/, CPoint /*point*/) {
  if (!IsDesignMode() || m_pModel == nullptr) return FALSE;
  if (m_nActionState == kStateDropDragging) {
    if (!OffersDropData(pDataObject)) {
      ReleaseDropShapes();
      return FALSE;
    }
    {
      CClientDC dc(this);
      OnPrepareDC(&dc);
      DrawDragFeedback(&dc);
    }
    EndDragFeedback();
    for (POSITION pos = m_listRetained.GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(m_listRetained.GetNext(pos));
      shape->Move(m_sizeDragOffset.cx, m_sizeDragOffset.cy);
      m_pModel->AttachShape(shape);
      m_pModel->AddShape(shape);
    }
  } else {
    EndDragFeedback();
  }
  ReleaseDropShapes();
  m_listTracked.RemoveAll();
  ResetToolState();
  InvalidateAll(FALSE, FALSE);
  SetSystemCursor(IDC_ARROW);
  m_bDropping = FALSE;
  return TRUE;
}
