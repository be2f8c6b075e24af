/*
 * Formats an exception's reason, code and fault address into one report string: snprintf first
 * measures the text, then writes it into a string of exactly that size.
 */
#include "support/seh_exception_base.h"

#include <cstdio>
#include <string>

#include "platform/base/WideString.h"

CString seh_exception_base::get_report() const {
  const char* reason = get_reason();
  const EXCEPTION_RECORD* record = get_record();
  unsigned long long address = record ? reinterpret_cast<UINT_PTR>(record->ExceptionAddress) : 0;
  const char* format = "Caught SEH_Exception. Reason: %s; Erro Code: %x\n; Address: %0llx";
  // Sized to the text, so a long reason is never cut.
  int length = std::snprintf(nullptr, 0, format, reason ? reason : "", get_code(), address);
  std::string report(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // size + 1 lets snprintf put its terminator in the string's own trailing null. A null reason
  // prints as empty, and a missing record gives address 0.
  std::snprintf(report.data(), report.size() + 1, format, reason ? reason : "", get_code(), address);
  return CString(zurerer::FromUtf8(report));
}
