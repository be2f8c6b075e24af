#include "canvas/boards/CFOFormSizeAction.h"

#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOFormSizeAction, CFOShapeAction)

CFOFormSizeAction::CFOFormSizeAction(CFODataModel* pModel, CFODrawShape* pFrame, int left, int top, int right,
                                     int bottom)
    : CFOShapeAction(pModel, pFrame), m_rcNew(left, top, right, bottom) {}

BOOL CFOFormSizeAction::Execute() {
  if (!m_shape) return FALSE;
  // The canvas is what the inverse must restore; the frame shape stands on its corners only once a view
  // has placed it there.
  m_rcOld = m_pModel->GetCanvasRect();
  UnionUpdateRect(GetShapeBoundRectInflated(m_shape.Get()));
  return m_pModel->SetFormRect(m_shape.Get(), m_rcNew.left, m_rcNew.top, m_rcNew.right, m_rcNew.bottom);
}

CFOBaseAction* CFOFormSizeAction::GetUndoAction() const {
  return new CFOFormSizeAction(m_pModel, m_shape.Get(), m_rcOld.left, m_rcOld.top, m_rcOld.right, m_rcOld.bottom);
}

CFOBaseAction* CFOFormSizeAction::GetRedoAction() const {
  return new CFOFormSizeAction(m_pModel, m_shape.Get(), m_rcNew.left, m_rcNew.top, m_rcNew.right, m_rcNew.bottom);
}

CString CFOFormSizeAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_FORM_SIZE); }
