/*
 * Writes a one-line crash record to today's trace log when the process dies of a fatal signal, and
 * logs an unhandled C++ exception before exiting. OpenCrashLog opens the file and pairs the local
 * time of day with the monotonic clock; InstallCrashHandlers sets an alternate signal stack and
 * the handler. The handler uses only a fixed buffer, its own digit formatting and write, then
 * re-raises the signal.
 */
#include "app/CrashHandlers.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "platform/base/Clock.h"
#include "support/CTraceLog.h"
#include "support/ExceptionCodes.h"

namespace zurerer {
namespace {

// What the handler needs, ready before any signal: the open log and the local time of day at the
// moment it was opened, paired with the monotonic clock then, so the handler can tell the time
// without the time-zone functions.
struct CrashLog {
  // -1 means no log is open, and the handler then writes nothing.
  volatile int fd = -1;
  long secondsOfDayAtOpen = 0;
  long monotonicAtOpen = 0;
};

CrashLog& TheCrashLog() {
  static CrashLog log;
  return log;
}

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCrashStackBytes = 64 * 1024;

int Append(char* out, int at, int size, const char* text) {
  while (*text && at < size - 1) out[at++] = *text++;
  return at;
}

// Digits are collected lowest first and emitted in reverse, so 0x1f gives "1f" and 0 gives "0";
// the 17-byte buffer fits the 16 digits of a 64-bit value.
int AppendHex(char* out, int at, int size, unsigned long long value) {
  char digits[17];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (n > 0 && at < size - 1) out[at++] = digits[--n];
  return at;
}

// Only the last two decimal digits are kept: 5 gives "05" and 123 gives "23".
int AppendTwoDigits(char* out, int at, int size, long value) {
  char text[3] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10), 0};
  return Append(out, at, size, text);
}

long MonotonicSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec);
}

void OnFatalSignal(int signalNumber, siginfo_t* info, void*) {
  CrashLog& log = TheCrashLog();
  const int fd = log.fd;
  if (fd >= 0) {
    char line[512];
    // The time wraps at midnight: opened at 23:59:50 (86390) and 20 s later gives 86410 % 86400 =
    // 10, printed as 00:00:10.
    long seconds = (log.secondsOfDayAtOpen + MonotonicSeconds() - log.monotonicAtOpen) % 86400;
    int n = AppendTwoDigits(line, 0, sizeof line, seconds / 3600);
    n = Append(line, n, sizeof line, ":");
    n = AppendTwoDigits(line, n, sizeof line, seconds / 60 % 60);
    n = Append(line, n, sizeof line, ":");
    n = AppendTwoDigits(line, n, sizeof line, seconds % 60);
    n = Append(line, n, sizeof line, " ");
    // Only a signal the kernel raised for a fault has an address; one sent by a process has none.
    const int signalCode = info ? info->si_code : 0;
    const unsigned long long address =
        (info && signalCode > 0) ? reinterpret_cast<unsigned long long>(info->si_addr) : 0;
    // Two bytes are held back so the CR LF fits; the record's terminator is overwritten by the CR.
    n += FormatCrashRecord(line + n, static_cast<int>(sizeof line) - n - 2,
                           ExceptionCodeFromSignal(signalNumber, signalCode), address);
    line[n++] = '\r';
    line[n++] = '\n';
    (void)!::write(fd, line, static_cast<size_t>(n));
  }
  // Ends the process by the same signal, as it would have ended without us.
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

// _Exit ends the process at once, without destructors or atexit handlers.
[[noreturn]] void OnTerminate() {
  if (g_pTraceLog) g_pTraceLog->bWriteLog(TRACE_FATAL, u"Zurerer Win32 Unhandle Exception", nullptr, nullptr, nullptr, -1,
                                          nullptr);
  std::_Exit(-1);
}

}  // namespace

// Returns the length without the terminator; Append stops at size - 1, so the terminator always
// fits.
int FormatCrashRecord(char* out, int size, unsigned int code, unsigned long long address) {
  int n = Append(out, 0, size, "[Exception]=Zurerer Win32 Unhandle Exceptio, Error Code: ");
  n = AppendHex(out, n, size, code);
  n = Append(out, n, size, "/");
  n = Append(out, n, size, GetExceptionName(code));
  n = Append(out, n, size, "; Address: ");
  n = AppendHex(out, n, size, address);
  n = Append(out, n, size, ";");
  out[n] = 0;
  return n;
}

void InstallCrashHandlers() {
  // Allocated once; a second call reuses the same stack.
  static char* stack = new char[kCrashStackBytes];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = kCrashStackBytes;
  ::sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // SA_RESETHAND restores the default action on entry, so a fault inside the handler ends the
  // process.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kFatalSignals) ::sigaction(signalNumber, &action, nullptr);
  std::set_terminate(OnTerminate);
}

void OpenCrashLog() {
  CTraceLog* traceLog = g_pTraceLog;
  // Nothing is opened unless tracing is enabled with the exception mask set.
  if (!traceLog || !traceLog->m_bEnabled || (traceLog->m_dwTraceMask & TRACE_EXCEPTION) == 0) return;
  const std::string path = traceLog->TodaysFilePath();
  if (path.empty()) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  CrashLog& log = TheCrashLog();
  log.secondsOfDayAtOpen = now.wHour * 3600L + now.wMinute * 60L + now.wSecond;
  log.monotonicAtOpen = MonotonicSeconds();
  // The file is opened only once; a later call refreshes the time pairing but keeps the
  // descriptor.
  if (log.fd < 0) log.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace zurerer
