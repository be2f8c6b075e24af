// The two project-wide checks: NOT_IMPLEMENTED marks a declared call whose body is not built yet,
// ZASSERT an invariant that only a bug can break. Outside input never reaches either.
#pragma once

namespace zurerer {
[[noreturn]] void NotImplemented(const char* function, const char* file, int line);
[[noreturn]] void AssertionFailed(const char* expression, const char* file, int line);
}  // namespace zurerer

#define NOT_IMPLEMENTED() ::zurerer::NotImplemented(__func__, __FILE__, __LINE__)

#ifdef NDEBUG
#define ZASSERT(expr) ((void)0)
#else
#define ZASSERT(expr) \
  ((expr) ? (void)0 : ::zurerer::AssertionFailed(#expr, __FILE__, __LINE__))
#endif
