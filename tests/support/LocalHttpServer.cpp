/*
 * Implements the loopback test server. The constructor binds a listening socket to a port the
 * kernel chooses and starts one thread that serves connections one at a time. For each connection
 * the thread reads up to the blank line that ends the head, records the head under the mutex, asks
 * the handler for an answer, and then either writes it or parks the socket as stalled. The
 * destructor sets stopping_, which the thread checks at least every 20 ms, joins the thread, and
 * only then closes the stalled and listening sockets.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace zurerer::test {

HttpAnswer MakeHttpAnswer(int status, const std::string& reason, const std::string& body,
                          const std::vector<std::string>& headers) {
  // The answer uses HTTP/1.0 with Connection: close and an exact Content-Length, so the client can
  // find the end of the body by length or by the close; a body "x" gives Content-Length: 1.
  std::string raw = "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\n";
  for (const std::string& header : headers) raw += header + "\r\n";
  raw += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return HttpAnswer{raw, false};
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads back the one chosen.
  address.sin_port = 0;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    std::perror("LocalHttpServer");
    // On failure no thread starts and port_ stays 0.
    return;
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  // Stalled clients see their connection close only here, after the serving thread has ended.
  for (int fd : stalled_) ::close(fd);
  if (listener_ >= 0) ::close(listener_);
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LocalHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LocalHttpServer::Serve() {
  while (!stopping_) {
    pollfd waiting = {listener_, POLLIN, 0};
    // The 20 ms timeout keeps the loop checking stopping_ even when no client connects.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::string head;
    char buffer[4096];
    // A client that says nothing for 300 ms (one speaking another protocol) gets what it sent
    // recorded and the connection closed.
    for (int idle = 0; head.find("\r\n\r\n") == std::string::npos && !stopping_ && idle < 15;) {
      pollfd reading = {client, POLLIN, 0};
      if (::poll(&reading, 1, 20) <= 0) {
        ++idle;
        continue;
      }
      idle = 0;
      ssize_t n = ::read(client, buffer, sizeof buffer);
      // A closed or failing connection ends the reading with whatever has arrived, and that
      // partial head is still recorded.
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(head);
    }
    // A head without its blank line gets an empty answer, so nothing is sent and the connection is
    // just shut down.
    HttpAnswer answer = head.find("\r\n\r\n") == std::string::npos ? HttpAnswer{} : handler_(head);
    if (answer.stall) {
      stalled_.push_back(client);
      continue;
    }
    size_t sent = 0;
    while (sent < answer.raw.size()) {
      // MSG_NOSIGNAL stops a client that has already gone from raising SIGPIPE in the test
      // process.
      ssize_t n = ::send(client, answer.raw.data() + sent, answer.raw.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::shutdown(client, SHUT_WR);
    // Let the client read to the end before the socket goes.
    for (pollfd draining = {client, POLLIN, 0}; ::poll(&draining, 1, 1000) > 0;)
      if (::read(client, buffer, sizeof buffer) <= 0) break;
    ::close(client);
  }
}

}  // namespace zurerer::test
