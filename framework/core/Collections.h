// What all collections share: the opaque position of a list or map walk.
#pragma once

#include "platform/base/WinTypes.h"

struct ZurererPosition__;
using POSITION = ZurererPosition__*;
