// A private X server for one test process.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

namespace e2e {

class XvfbSession {
 public:
  XvfbSession() = default;
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;
  ~XvfbSession();

  // Starts Xvfb with a screen of the given size and 24-bit depth and sets DISPLAY; false (with a
  // reason) when it does not come up within the limit.
  bool Start(std::string& error, int width = 1024, int height = 768);
  const std::string& Display() const { return display_; }
  // Starts a program on this display (a window manager, a compositor); ended before the server.
  bool Run(const std::vector<std::string>& argv, std::string& error);

 private:
  pid_t pid_ = -1;
  std::vector<pid_t> programs_;
  std::string display_;
};

}  // namespace e2e
