// The catch protocol that guards every method of the support library, the application shell and
// the presentation tools: a fault inside the body is reported to the debugger output and the log
// (when a log object exists) and the method returns its failure value; nothing is rethrown.
//
//   BOOL CFoo::bBar() {
//     return zurerer::RunGuarded(u"CFoo", u"bBar", FALSE, [&] { ...; return TRUE; });
//   }
//
// Free functions pass the empty string as their class name. Faults the system raises (invalid
// memory access, division by zero) are fatal signals here and are not caught by the protocol.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "framework/core/CException.h"
#include "support/seh_exception_base.h"

namespace zurerer {

// The three reports of the protocol, in the order the handlers are tried.
void ReportSehException(const seh_exception_base& e, LPCWSTR pszClass, LPCWSTR pszMethod);
void ReportStdException(const std::exception& e, LPCWSTR pszClass, LPCWSTR pszMethod);
void ReportOtherException(LPCWSTR pszClass, LPCWSTR pszMethod);

// Runs body() and returns its result, or `failure` after reporting an exception it threw.
template <class R, class Body>
R RunGuarded(LPCWSTR pszClass, LPCWSTR pszMethod, R failure, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const seh_exception_base& e) {
    ReportSehException(e, pszClass, pszMethod);
  } catch (const std::exception& e) {
    ReportStdException(e, pszClass, pszMethod);
  } catch (CException* e) {
    // A framework exception reaches the catch-all report; it is freed, not leaked.
    e->Delete();
    ReportOtherException(pszClass, pszMethod);
  } catch (...) {
    ReportOtherException(pszClass, pszMethod);
  }
  return failure;
}

// The same for a body with no result.
template <class Body>
void RunGuarded(LPCWSTR pszClass, LPCWSTR pszMethod, Body&& body) {
  static_assert(std::is_void_v<decltype(body())>, "a body with a result needs a failure value");
  try {
    std::forward<Body>(body)();
  } catch (const seh_exception_base& e) {
    ReportSehException(e, pszClass, pszMethod);
  } catch (const std::exception& e) {
    ReportStdException(e, pszClass, pszMethod);
  } catch (CException* e) {
    e->Delete();
    ReportOtherException(pszClass, pszMethod);
  } catch (...) {
    ReportOtherException(pszClass, pszMethod);
  }
}

}  // namespace zurerer
