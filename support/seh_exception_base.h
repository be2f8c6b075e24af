// A fault of the system wrapped in an exception object: its reason, code and exception record.
// Nothing in the program raises one; the catch protocol is prepared for it.
#pragma once

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"

constexpr int EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  PVOID ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

class seh_exception_base {
 public:
  virtual ~seh_exception_base() = default;
  virtual const char* get_reason() const = 0;
  virtual DWORD get_code() const = 0;
  virtual const EXCEPTION_RECORD* get_record() const = 0;

  // "Caught SEH_Exception. Reason: <reason>; Erro Code: <code in hex>\n; Address: <address in hex>".
  CString get_report() const;
};
