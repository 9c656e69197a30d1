#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace farland::vessa {

// An IPv4 address in dotted form and a port.
struct Endpoint {
  std::string address;
  int port = 0;
};

// A blocking TCP socket whose every wait has a bound. Failures throw std::runtime_error with the system's message.
class TcpSocket {
 public:
  TcpSocket() = default;
  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;
  ~TcpSocket() { Close(); }

  // To the first IPv4 address of `host`.
  static TcpSocket Connect(const std::string& host, int port, int timeoutMs);
  // On any free port of `address`, for one connection.
  static TcpSocket Listen(const std::string& address);
  TcpSocket Accept(int timeoutMs) const;

  bool IsOpen() const { return _fd >= 0; }
  void Close();
  // Tells the peer that nothing more is coming.
  void ShutdownSend();
  // False when nothing arrived within the time.
  bool WaitReadable(int timeoutMs) const;
  // 0 once the peer has closed its side.
  std::size_t Receive(std::span<char> buffer) const;
  void SendAll(std::string_view bytes) const;
  Endpoint Local() const;
  Endpoint Peer() const;

 private:
  explicit TcpSocket(int fd) : _fd(fd) {}

  int _fd = -1;
};

}  // namespace farland::vessa
