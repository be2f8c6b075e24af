// What the program leaves behind when it fails beyond repair: a fatal signal (a bad memory access,
// an illegal instruction, a division by zero, an abort) writes one "[Exception]" record to the
// day's log, and an exception that nothing caught writes a "[Fatal]" record and ends the program
// with -1. A signal handler may call only async-signal-safe functions, so the log file is opened
// and the record's words are laid out in advance; the handler fills in the code and the address
// and writes the line with one write(2).
#pragma once

namespace zurerer {

// Installs the signal handlers (on a stack of their own, so a stack overflow is reported too) and
// the terminate handler. Records are written only once the log is open.
void InstallCrashHandlers();
// Opens today's log file for the signal handlers when the log writes exception records; call it
// after the log has read its settings. It stays open to the end of the process.
void OpenCrashLog();

// The record a fatal signal writes, without its time: "[Exception]=Zurerer Win32 Unhandle
// Exceptio, Error Code: <code>/<name>; Address: <address>;" with both numbers in lower-case hex.
// Formats into `out` (size bytes; a record is cut to fit) without allocating; returns the length.
int FormatCrashRecord(char* out, int size, unsigned int code, unsigned long long address);

}  // namespace zurerer
