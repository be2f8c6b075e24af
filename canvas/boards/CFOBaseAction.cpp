/*
 * Supplies the runtime class record and a default Execute that changes nothing and reports
 * success.
 */
#include "canvas/boards/CFOBaseAction.h"

IMPLEMENT_DYNAMIC(CFOBaseAction, CObject)

BOOL CFOBaseAction::Execute() { return TRUE; }
