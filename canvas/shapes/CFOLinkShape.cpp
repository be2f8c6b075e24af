/*
 * Registers the connector's runtime type under the draw-shape base.
 */
#include "canvas/shapes/CFOLinkShape.h"

IMPLEMENT_DYNAMIC(CFOLinkShape, CFODrawShape)
