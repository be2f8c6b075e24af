/*
 * OutputDebugStringW appends each text to a process-wide UTF-16 buffer that keeps only the newest
 * 65536 units. When ZURERER_DEBUG_OUTPUT is set, it also echoes the text to stderr as UTF-8.
 * DebugOutputText returns a copy of the buffer and ClearDebugOutput empties it, both under the
 * same mutex.
 */
#include "platform/base/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/base/WideString.h"

namespace {

constexpr std::size_t kDebugSinkUnits = 64 * 1024;

struct DebugSink {
  std::mutex mutex;
  std::u16string text;
};

DebugSink& TheDebugSink() {
  static DebugSink sink;
  return sink;
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  if (!text) return;
  DebugSink& sink = TheDebugSink();
  std::lock_guard<std::mutex> lock(sink.mutex);
  sink.text.append(text);
  // The oldest units are dropped first, so the buffer ends with the most recent text.
  if (sink.text.size() > kDebugSinkUnits) sink.text.erase(0, sink.text.size() - kDebugSinkUnits);
  const char* toStderr = std::getenv("ZURERER_DEBUG_OUTPUT");
  // The variable is read on every call. A value such as "1" turns the echo on, while an empty
  // value or one starting with '0' leaves it off.
  if (toStderr && *toStderr && *toStderr != '0') {
    std::string utf8 = zurerer::ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
  }
}

namespace zurerer {

std::u16string DebugOutputText() {
  DebugSink& sink = TheDebugSink();
  std::lock_guard<std::mutex> lock(sink.mutex);
  return sink.text;
}

void ClearDebugOutput() {
  DebugSink& sink = TheDebugSink();
  std::lock_guard<std::mutex> lock(sink.mutex);
  sink.text.clear();
}

}  // namespace zurerer
