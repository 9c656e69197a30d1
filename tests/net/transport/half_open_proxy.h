#pragma once

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <thread>
#include <vector>

namespace farland {

// Passes bytes both ways between one client and a loopback server until Sever. From then on both connections stay
// open and nothing more goes through, as on a link whose far end vanished without a word.
class HalfOpenProxy {
 public:
  explicit HalfOpenProxy(uint16_t serverPort) : _ServerPort(serverPort) {
    _Acceptor.async_accept(_Client, [this](std::error_code error) {
      if (error) return;
      _Server.connect({asio::ip::address_v4::loopback(), _ServerPort}, error);
      if (error) return;
      Pump(_Client, _Server, _Up);
      Pump(_Server, _Client, _Down);
    });
    _Thread = std::thread([this] { _Io.run(); });
  }
  HalfOpenProxy(const HalfOpenProxy&) = delete;
  ~HalfOpenProxy() {
    asio::post(_Io, [this] { _Io.stop(); });
    _Thread.join();
  }

  uint16_t Port() const { return _Acceptor.local_endpoint().port(); }
  void Sever() { _Severed = true; }

 private:
  void Pump(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, std::vector<uint8_t>& buffer) {
    buffer.resize(64 * 1024);
    from.async_read_some(asio::buffer(buffer), [this, &from, &to, &buffer](std::error_code error, size_t size) {
      if (error) return;
      if (!_Severed) asio::write(to, asio::buffer(buffer.data(), size), error);
      Pump(from, to, buffer);
    });
  }

  uint16_t _ServerPort;
  asio::io_context _Io;
  asio::ip::tcp::acceptor _Acceptor{_Io, {asio::ip::address_v4::loopback(), 0}};
  asio::ip::tcp::socket _Client{_Io};
  asio::ip::tcp::socket _Server{_Io};
  std::vector<uint8_t> _Up;
  std::vector<uint8_t> _Down;
  std::atomic<bool> _Severed = false;
  std::thread _Thread;
};

}  // namespace farland
