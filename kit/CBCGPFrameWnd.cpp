/*
 * Registers the kit frame class for creation from its runtime class.
 */
#include "kit/CBCGPFrameWnd.h"

IMPLEMENT_DYNCREATE(CBCGPFrameWnd, CFrameWnd)
