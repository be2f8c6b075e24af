// The whole platform API in one include, for code that calls it the way the platform's own headers
// are used. Each folder adds its public headers here.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/WideString.h"
#include "platform/base/Errors.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/LocalMemory.h"
#include "platform/base/Arithmetic.h"
#include "platform/base/Files.h"
#include "platform/base/FindFile.h"
#include "platform/base/Handles.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/SafeSave.h"
#include "platform/base/Threads.h"
#include "platform/base/FileMapping.h"
#include "platform/base/Clock.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/Profile.h"
#include "platform/base/Registry.h"
#include "platform/gdi/GdiSurface.h"
