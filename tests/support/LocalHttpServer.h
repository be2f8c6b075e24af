// A small HTTP server on 127.0.0.1 (a free port) for the tests of the download client: it answers
// each connection with what the test's handler returns and keeps the request heads it received.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zurerer::test {

struct HttpAnswer {
  std::string raw;     // the whole answer as sent
  bool stall = false;  // keep the connection open without answering until the server stops
};

// An answer with a status line, the given extra header lines, Content-Length and the body.
HttpAnswer MakeHttpAnswer(int status, const std::string& reason, const std::string& body,
                          const std::vector<std::string>& headers = {});

class LocalHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const std::string& requestHead)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  std::vector<std::string> Requests() const;

 private:
  void Serve();

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<int> stalled_;
  std::thread thread_;
};

}  // namespace zurerer::test
