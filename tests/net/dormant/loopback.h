/*
 * Gives a test the other end of a TCP connection on the loopback interface, working with raw bytes
 * so that framing can be checked or broken at will. The engine is ticked on the test's own thread,
 * so a plain blocking wait would stop the client that is being waited for; waits therefore poll
 * and run frames in between.
 */
#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include "engine/scene/engine.h"
#include "support/crypto.h"
#include "support/strings.h"

namespace farland {

// Spaces may group the digits by field. The text must be valid hex, as the result is dereferenced
// untested.
inline std::string Bytes(std::string_view hex) { return *FromHex(Replace(hex, " ", "")); }

// Runs frames of a millisecond until the condition holds; false after 20 s of real time.
inline bool TickUntil(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    Engine::Current().Tick(0.001);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// The far end of a connection, as plain bytes. It ticks the engine while it waits.
class RawSocket {
 public:
  explicit RawSocket(int descriptor = socket(AF_INET, SOCK_STREAM, 0)) : _Descriptor(descriptor) {}
  // The source is left with -1, so its destructor cannot close the descriptor that has moved here.
  RawSocket(RawSocket&& other) : _Descriptor(std::exchange(other._Descriptor, -1)) {}
  ~RawSocket() { Close(); }

  void Connect(int port) const {
    const sockaddr_in address = Loopback(port);
    EXPECT_EQ(connect(_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  // Gives the port.
  int Listen() const {
    // Port 0 lets the system pick a free one, and getsockname reads back which it was.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(_Descriptor, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(_Descriptor, 8);
    getsockname(_Descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  }
  RawSocket Accept() const { return RawSocket(AwaitReadable() ? accept(_Descriptor, nullptr, nullptr) : -1); }

  void Write(std::string_view bytes) const { send(_Descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Shorter when the other side has closed.
  std::string Read(size_t count) const {
    std::string bytes;
    // Taking one byte at a time leaves whatever follows the count in the socket for the next call.
    for (char byte; bytes.size() < count && AwaitReadable() && recv(_Descriptor, &byte, 1, 0) == 1;) bytes += byte;
    return bytes;
  }
  void Close() { close(std::exchange(_Descriptor, -1)); }

 private:
  static sockaddr_in Loopback(int port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}}; }
  bool AwaitReadable() const {
    pollfd watch{_Descriptor, POLLIN};
    // A timeout of 0 makes poll return at once, leaving the waiting to the engine's frames.
    const bool readable = TickUntil([&] { return poll(&watch, 1, 0) == 1; });
    EXPECT_TRUE(readable);
    return readable;
  }

  int _Descriptor;
};

}  // namespace farland
