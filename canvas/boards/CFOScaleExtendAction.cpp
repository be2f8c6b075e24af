/*
 * Scales one shape through the data model. The inverse uses the reciprocal factors, with the
 * anchor remapped by MirrorAnchor.
 */
#include "canvas/boards/CFOScaleExtendAction.h"

#include <cmath>

#include "canvas/boards/CFODataModel.h"
#include "res/resource.h"
#include "support/Localisation.h"

IMPLEMENT_DYNAMIC(CFOScaleExtendAction, CFOShapeAction)

CFOScaleExtendAction::CFOScaleExtendAction(CFODataModel* pModel, CFODrawShape* pShape, double sx, double sy,
                                           int nAnchor)
    : CFOShapeAction(pModel, pShape), m_sx(sx), m_sy(sy), m_nAnchor(nAnchor) {}

BOOL CFOScaleExtendAction::Execute() {
  // A zero or non-finite factor cannot be undone (its reciprocal is no scale), so it is refused.
  if (!m_shape || !std::isfinite(1.0 / m_sx) || !std::isfinite(1.0 / m_sy)) return FALSE;
  // The inflated bounds from before scaling join the update rectangle.
  UnionUpdateRect(GetShapeBoundRectInflated(m_shape.Get()));
  return m_pModel->ScaleShape(m_shape.Get(), m_sx, m_sy, m_nAnchor);
}

int CFOScaleExtendAction::MirrorAnchor(int nAnchor, double sx, double sy) {
  // Handles 0..7 run clockwise from the top-left corner.
  static constexpr int kBoth[8] = {4, 1, 6, 3, 0, 5, 2, 7};
  static constexpr int kAcrossX[8] = {2, 1, 0, 7, 6, 5, 4, 3};
  static constexpr int kAcrossY[8] = {6, 5, 4, 3, 2, 1, 0, 7};
  // Values outside the eight handles pass through unchanged.
  if (nAnchor < 0 || nAnchor > 7) return nAnchor;
  const bool negX = sx < 0;
  const bool negY = sy < 0;
  if (negX && negY) return kBoth[nAnchor];
  if (negX) return kAcrossX[nAnchor];
  if (negY) return kAcrossY[nAnchor];
  return nAnchor;
}

CFOBaseAction* CFOScaleExtendAction::GetUndoAction() const {
  // A reciprocal has the same sign as its factor, so MirrorAnchor sees the same signs. With sx 2,
  // sy -0.5 and anchor 0, the undo scales by 0.5 and -2; only y is negative, so kAcrossY gives
  // anchor 6.
  const double rx = 1.0 / m_sx;
  const double ry = 1.0 / m_sy;
  return new CFOScaleExtendAction(m_pModel, m_shape.Get(), rx, ry, MirrorAnchor(m_nAnchor, rx, ry));
}

CFOBaseAction* CFOScaleExtendAction::GetRedoAction() const {
  // Redo repeats the stored factors and anchor exactly.
  return new CFOScaleExtendAction(m_pModel, m_shape.Get(), m_sx, m_sy, m_nAnchor);
}

CString CFOScaleExtendAction::GetDescription() const { return LangLoadString(IDS_FO_ACTION_RESIZE); }
