// A private X server for one test process.
#pragma once

#include <string>
#include <sys/types.h>

namespace e2e {

class XvfbSession {
 public:
  XvfbSession() = default;
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;
  ~XvfbSession();

  // Starts Xvfb with a 1024x768x24 screen and sets DISPLAY; false (with a reason) when it does not
  // come up within the limit.
  bool Start(std::string& error);
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace e2e
