// The framework's debugging checks, mapped onto the project's one assertion macro.
#pragma once

#include "platform/base/Diagnostics.h"

#define ASSERT(expr) ZASSERT(expr)
#ifdef NDEBUG
#define VERIFY(expr) ((void)(expr))
#else
#define VERIFY(expr) ZASSERT(expr)
#endif
#define ASSERT_VALID(pOb) ZASSERT((pOb) != nullptr)
#define ASSERT_KINDOF(class_name, pOb) ZASSERT((pOb)->IsKindOf(RUNTIME_CLASS(class_name)))

// Debug output goes nowhere; the program's own log is the support library's.
template <class... Args>
inline void TRACE(const Args&...) {}
