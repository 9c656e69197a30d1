/*
 * Opens, accepts and uses IPv4 TCP connections. Connect and Listen turn a host into an address,
 * then put a fresh descriptor in a TcpSocket before any later step can fail, so a throw on the way
 * closes it. Waits for a connection or for input go through poll with the caller's time, while
 * sends rely on a limit that Connect and Accept set on the descriptor. Receive sets no limit of
 * its own, so a caller that needs one calls WaitReadable first.
 */
#include "tools/files/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace farland::vessa {
namespace {

[[noreturn]] void ThrowSystem(int error) { throw std::runtime_error(std::strerror(error)); }

sockaddr_in Resolve(const std::string& host, int port) {
  if (port < 0 || port > 65535) throw std::runtime_error("The port " + std::to_string(port) + " is out of range.");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found); error != 0) {
    throw std::runtime_error(gai_strerror(error));
  }
  // Frees the list on leaving the function; the address is copied out before that.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  sockaddr_in address{};
  std::memcpy(&address, found->ai_addr, sizeof(address));
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

Endpoint ToEndpoint(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
  return {text, ntohs(address.sin_port)};
}

// True also when poll reports an error or a hang-up: the next call on the descriptor then has an
// answer, which may be a failure. An interrupted poll starts again.
bool Wait(int fd, short events, int timeoutMs) {
  pollfd watched{fd, events, 0};
  for (;;) {
    const int ready = poll(&watched, 1, timeoutMs);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) ThrowSystem(errno);
  }
}

// So that a peer that stops reading cannot hold a send for ever.
void BoundSends(int fd, int timeoutMs) {
  // 2500 ms becomes 2 s and 500000 µs; the microseconds must stay below a million.
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

int NewSocket() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) ThrowSystem(errno);
  return fd;
}

}  // namespace

// The source is left with -1, so its destructor closes nothing.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

TcpSocket TcpSocket::Connect(const std::string& host, int port, int timeoutMs) {
  const sockaddr_in address = Resolve(host, port);
  TcpSocket socket(NewSocket());
  const int flags = fcntl(socket._fd, F_GETFL);
  // Non-blocking for the connect alone, so that poll can bound the wait.
  fcntl(socket._fd, F_SETFL, flags | O_NONBLOCK);
  if (connect(socket._fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    if (errno != EINPROGRESS) ThrowSystem(errno);
    if (!Wait(socket._fd, POLLOUT, timeoutMs)) throw std::runtime_error("The connection timed out.");
    // A refused connection makes the socket writable too; SO_ERROR tells the two apart.
    int error = 0;
    socklen_t length = sizeof(error);
    getsockopt(socket._fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) ThrowSystem(error);
  }
  // Back to blocking, or Receive would throw whenever no data is waiting.
  fcntl(socket._fd, F_SETFL, flags);
  BoundSends(socket._fd, timeoutMs);
  return socket;
}

TcpSocket TcpSocket::Listen(const std::string& address) {
  // Port 0 lets the system choose one; Local() then tells which.
  const sockaddr_in local = Resolve(address, 0);
  TcpSocket socket(NewSocket());
  if (bind(socket._fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) ThrowSystem(errno);
  if (listen(socket._fd, 1) != 0) ThrowSystem(errno);
  return socket;
}

TcpSocket TcpSocket::Accept(int timeoutMs) const {
  if (!Wait(_fd, POLLIN, timeoutMs)) throw std::runtime_error("No data connection came in time.");
  const int fd = accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) ThrowSystem(errno);
  BoundSends(fd, timeoutMs);
  return TcpSocket(fd);
}

void TcpSocket::Close() {
  // The field is emptied as the descriptor is taken, so a second Close does nothing.
  if (_fd >= 0) close(std::exchange(_fd, -1));
}

void TcpSocket::ShutdownSend() {
  // Closes the sending direction alone; Receive still works afterwards.
  if (_fd >= 0) shutdown(_fd, SHUT_WR);
}

bool TcpSocket::WaitReadable(int timeoutMs) const { return Wait(_fd, POLLIN, timeoutMs); }

std::size_t TcpSocket::Receive(std::span<char> buffer) const {
  for (;;) {
    const ssize_t received = recv(_fd, buffer.data(), buffer.size(), 0);
    if (received >= 0) return static_cast<std::size_t>(received);
    if (errno != EINTR) ThrowSystem(errno);
  }
}

void TcpSocket::SendAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, a send to a closed connection would raise SIGPIPE and by default end
    // the process.
    const ssize_t sent = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      // On a blocking socket this is how the limit from BoundSends shows.
      if (errno == EAGAIN || errno == EWOULDBLOCK) throw std::runtime_error("The peer stopped taking data.");
      ThrowSystem(errno);
    }
    // A send may take part of the bytes: of 10 with 4 taken, the last 6 go round again.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

Endpoint TcpSocket::Local() const {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  if (getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) ThrowSystem(errno);
  return ToEndpoint(address);
}

Endpoint TcpSocket::Peer() const {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  if (getpeername(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) ThrowSystem(errno);
  return ToEndpoint(address);
}

}  // namespace farland::vessa
