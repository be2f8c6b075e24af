#include "canvas/boards/CFOUndoManager.h"
#include "platform/base/Diagnostics.h"

CFOModelUndoManager::~CFOModelUndoManager() = default;

void CFOModelUndoManager::OnStackChanged() { NOT_IMPLEMENTED(); }

void CFOModelUndoManager::OnActionDone(CFOBaseAction* /*pAction*/) { NOT_IMPLEMENTED(); }
