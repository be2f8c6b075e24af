/*
 * Groups child actions so the undo manager treats them as one step. Undo and redo each build a new
 * macro of this class from the children through AppendInverseChildren, differing only in its flag,
 * and return that new object. HasGeometryAction and GetUpdateRect walk m_children to report
 * whether shapes moved and which area to repaint.
 */
#include "canvas/boards/CFODirectActionMacro.h"

#include "canvas/boards/CFOAction.h"
#include "canvas/boards/CFOAlignAction.h"
#include "canvas/boards/CFOAnchorActions.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormSizeAction.h"
#include "canvas/boards/CFOMoveCompAction.h"
#include "canvas/boards/CFOMoveCompsAction.h"
#include "canvas/boards/CFORotateAction.h"
#include "canvas/boards/CFOScaleExtendAction.h"
#include "canvas/boards/CFOSpotActions.h"
#include "canvas/shapes/FOGeometry.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFODirectActionMacro, CFOActionMacro)

CFODirectActionMacro::CFODirectActionMacro(CFODataModel* pModel) : CFOActionMacro(pModel) {}

CFOBaseAction* CFODirectActionMacro::GetUndoAction() const {
  auto* const pUndo = new CFODirectActionMacro(m_pModel);
  pUndo->AppendInverseChildren(*this, TRUE);
  return pUndo;
}

CFOBaseAction* CFODirectActionMacro::GetRedoAction() const {
  auto* const pRedo = new CFODirectActionMacro(m_pModel);
  pRedo->AppendInverseChildren(*this, FALSE);
  return pRedo;
}

CString CFODirectActionMacro::GetDescription() const { return LangLoadString(IDS_FO_ACTION_MACRO); }

void CFODirectActionMacro::AddAction(CFOBaseAction* pAction) { AppendChild(pAction); }

// Every entry is cast to CFOBaseAction without a check, so the list must hold only actions.
void CFODirectActionMacro::AddActions(const CPtrList& actions) {
  for (POSITION pos = actions.GetHeadPosition(); pos != nullptr;) {
    AppendChild(static_cast<CFOBaseAction*>(actions.GetNext(pos)));
  }
}

void CFODirectActionMacro::RemoveAllActions() { DeleteChildren(); }

// IsKindOf also matches subclasses of the listed classes. Only TRUE is cached in m_bGeometry. A
// FALSE answer is worked out again on each call, so children added later are still seen.
BOOL CFODirectActionMacro::HasGeometryAction() {
  if (m_bGeometry) return TRUE;
  const CRuntimeClass* const geometryClasses[] = {
      RUNTIME_CLASS(CFOAlignAction),       RUNTIME_CLASS(CFOFormSizeAction), RUNTIME_CLASS(CFOMoveCompAction),
      RUNTIME_CLASS(CFOMoveCompsAction),   RUNTIME_CLASS(CFORotateAction),   RUNTIME_CLASS(CFOScaleExtendAction),
      RUNTIME_CLASS(CFOSizeSpotAction),    RUNTIME_CLASS(CFOAddSpotAction),  RUNTIME_CLASS(CFORemoveSpotAction),
      RUNTIME_CLASS(CFOMoveAnchorAction),
  };
  for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
    const auto* const pChild = static_cast<const CFOBaseAction*>(m_children.GetNext(pos));
    for (const CRuntimeClass* pClass : geometryClasses) {
      if (pChild->IsKindOf(pClass)) {
        m_bGeometry = TRUE;
        return TRUE;
      }
    }
  }
  return FALSE;
}

// The first child's rectangle is taken as it is, so the default-constructed result is never united
// in. A child that is neither a CFOAction nor a CFOActionMacro adds a default CRect. Without a
// model, the second term is a default CRect.
CRect CFODirectActionMacro::GetUpdateRect() const {
  CRect result;
  bool first = true;
  for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
    const auto* const pChild = static_cast<const CFOBaseAction*>(m_children.GetNext(pos));
    CRect rect;
    if (const auto* const pAction = dynamic_cast<const CFOAction*>(pChild)) {
      rect = pAction->GetUpdateRect();
    } else if (const auto* const pMacro = dynamic_cast<const CFOActionMacro*>(pChild)) {
      rect = pMacro->GetUpdateRect();
    }
    result = first ? rect : FOUnionRect(result, rect);
    first = false;
  }
  const CRect connectors = m_pModel != nullptr ? m_pModel->GetShapesBoundRect() : CRect();
  return FOUnionRect(result, connectors);
}
