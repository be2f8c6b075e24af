// Everything the framework core offers, without the rest of the platform umbrella, so these
// tests build on the core and the base runtime alone.
#pragma once

#include "framework/core/AfxDebug.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/core/CMirrorFile.h"
#include "framework/core/COleDateTime.h"
#include "framework/core/CRect.h"
#include "framework/core/CSharedFile.h"
#include "framework/core/CStdioFile.h"
#include "framework/core/CTime.h"
#include "framework/core/CTypedPtrCollections.h"
#include "framework/core/MsRand.h"
#include "platform/base/WideString.h"
