// The point array type shapes hand out and take: the framework's array of POINT.
#pragma once

#include "framework/core/CArray.h"
#include "platform/base/WinTypes.h"

class CFOPointArray : public CArray<POINT, const POINT&> {};
