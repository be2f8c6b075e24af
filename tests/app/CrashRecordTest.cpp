// The record a fatal signal leaves in the log, laid out without allocating.
#include <gtest/gtest.h>

#include <string>

#include "app/CrashHandlers.h"
#include "support/ExceptionCodes.h"

// The code prints in lowercase hex without padding, then its name or Other Exception for an
// unlisted code. The address prints in full 64-bit hex with no leading zeros, and zero prints as
// 0. The returned count is the length compared.
TEST(CrashRecord, NamesTheCodeAndTheFullAddressInHex) {
  struct Case {
    unsigned int code;
    unsigned long long address;
    const char* expected;
  };
  const Case cases[] = {
      {EXCEPTION_ACCESS_VIOLATION, 0x7ffd12345678ull,
       "[Exception]=Zurerer Win32 Unhandle Exceptio, Error Code: c0000005/EXCEPTION_ACCESS_VIOLATION; Address: "
       "7ffd12345678;"},
      {EXCEPTION_INT_DIVIDE_BY_ZERO, 0,
       "[Exception]=Zurerer Win32 Unhandle Exceptio, Error Code: c0000094/EXCEPTION_INT_DIVIDE_BY_ZERO; Address: 0;"},
      {0, 0xffffffffffffffffull,
       "[Exception]=Zurerer Win32 Unhandle Exceptio, Error Code: 0/Other Exception; Address: ffffffffffffffff;"},
  };
  for (const Case& c : cases) {
    char out[256];
    const int n = zurerer::FormatCrashRecord(out, sizeof out, c.code, c.address);
    EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.expected);
  }
}

// A 16-byte buffer takes 15 characters and the terminator, and the return is the count stored, not
// the full record's length.
TEST(CrashRecord, AShortBufferIsCutAndStaysTerminated) {
  char out[16];
  const int n = zurerer::FormatCrashRecord(out, sizeof out, EXCEPTION_ACCESS_VIOLATION, 1);
  EXPECT_EQ(n, 15);
  EXPECT_EQ(std::string(out), "[Exception]=Zur");
}
