// Changing property values of the board's own property objects (form and page settings) as one step.
// Running keeps the values it replaced, so the inverse restores exactly those.
#pragma once

#include <vector>

#include "canvas/boards/CFOAction.h"
#include "canvas/shapes/CFOPropertyValue.h"

class CFOMultiModelPropAction : public CFOAction {
  DECLARE_DYNAMIC(CFOMultiModelPropAction)

 public:
  static constexpr int kActionType = 71;
  explicit CFOMultiModelPropAction(CFODataModel* pModel);

  int GetActionType() const override { return kActionType; }
  // Sets every value in order; FALSE when no property object took any of them.
  BOOL Execute() override;
  // The replaced values, set back from the last to the first.
  CFOBaseAction* GetUndoAction() const override;
  CFOBaseAction* GetRedoAction() const override;
  CString GetDescription() const override;

  virtual void AddModelValue(const CFOPropertyValue& value, int nPropId);
  int GetValueCount() const { return static_cast<int>(m_values.size()); }

 private:
  struct Entry {
    int nPropId;
    CFOPropertyValue newValue;
    CFOPropertyValue oldValue;
  };
  std::vector<Entry> m_values;
};
