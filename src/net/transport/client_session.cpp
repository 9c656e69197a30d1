#include "net/transport/client_session.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace farland {

using asio::ip::tcp;
using Stage = Traffic::Stage;

class ClientSession::Worker {
 public:
  explicit Worker(Listener& listener) : _Listener(listener) {}

  ~Worker() { Stop(); }

  void Stop() {
    // Posted, so that the frames sent before still get their turn.
    asio::post(_Io, [this] { _Io.stop(); });
    if (_Thread.joinable()) _Thread.join();
  }

  void Connect(const tcp::endpoint& server, size_t chunkSize) {
    _Chunk.resize(chunkSize);
    _RemotePort = server.port();
    _Stage = Stage::Connecting;
    _Socket.async_connect(server, [this](std::error_code error) { OnConnect(error); });
    Tick();
    _Thread = std::thread([this] { _Io.run(); });
  }

  void Send(Packet packet) {
    if (_Stage != Stage::Open) return;
    _BytesSent += packet->GetSize();
    asio::post(_Io, [this, packet = std::move(packet)]() mutable {
      if (!_Socket.is_open()) return;
      _Outbox.push_back(std::move(packet));
      Flush();
    });
  }

  bool Close() {
    Stage open = Stage::Open;
    if (!_Stage.compare_exchange_strong(open, Stage::Closing)) return false;
    asio::post(_Io, [this] { End({}); });
    return true;
  }

  Traffic GetTraffic() const { return {_Stage, _LocalPort, _RemotePort, _BytesSent, _BytesReceived}; }

 private:
  void OnConnect(std::error_code error) {
    if (!error) _Socket.non_blocking(true, error);
    if (error) {
      _Listener.OnError(error);
      _Stage = Stage::Ended;
      return;
    }
    _Socket.set_option(tcp::no_delay(true), error);
    _LocalPort = _Socket.local_endpoint(error).port();
    _Listener.OnConnected();
    _Stage = Stage::Open;
    Read();
  }

  void Read() {
    _Socket.async_read_some(asio::buffer(_Chunk), [this](std::error_code error, size_t size) {
      if (!_Socket.is_open()) return;
      if (!error && _Stage == Stage::Open) error = _Listener.OnData(std::span(_Chunk).first(size));
      if (error) return End(error == asio::error::eof ? std::error_code() : error);
      _BytesReceived += size;
      Read();
    });
  }

  // Writes all that the system takes now, and comes back for the rest. A close never waits for a stalled peer.
  void Flush() {
    while (!_Outbox.empty() && !_AwaitingRoom) {
      const auto rest = _Outbox.front()->GetBuffer().subspan(_Written);
      std::error_code error;
      const size_t size = _Socket.write_some(asio::buffer(rest.data(), rest.size()), error);
      if (error == asio::error::would_block) return AwaitRoom();
      _Written += size;
      // A broken connection is left for the read to report, after the frames that arrived before the break.
      if (error || size == rest.size()) {
        _Outbox.pop_front();
        _Written = 0;
      }
    }
  }

  void AwaitRoom() {
    _AwaitingRoom = true;
    _Socket.async_wait(tcp::socket::wait_write, [this](std::error_code) {
      _AwaitingRoom = false;
      Flush();
    });
  }

  void End(std::error_code cause) {
    if (!_Socket.is_open()) return;
    _Stage = Stage::Closing;
    std::error_code ignored;
    _Socket.close(ignored);
    _Outbox.clear();
    if (cause) _Listener.OnError(cause);
    _Listener.OnClosed();
    _Stage = Stage::Ended;
  }

  void Tick() {
    _Timer.expires_after(kTickPeriod);
    _Timer.async_wait([this](std::error_code) {
      if (const std::error_code error = _Listener.OnTick()) End(error);
      Tick();
    });
  }

  Listener& _Listener;
  asio::io_context _Io;
  tcp::socket _Socket{_Io};
  asio::steady_timer _Timer{_Io};
  std::vector<uint8_t> _Chunk;
  std::deque<Packet> _Outbox;
  size_t _Written = 0;  // of the first frame in the outbox
  bool _AwaitingRoom = false;

  std::atomic<Stage> _Stage = Stage::Ended;
  std::atomic<uint16_t> _LocalPort = 0;
  std::atomic<uint16_t> _RemotePort = 0;
  std::atomic<uint64_t> _BytesSent = 0;
  std::atomic<uint64_t> _BytesReceived = 0;
  std::thread _Thread;
};

ClientSession::ClientSession(Listener& listener) : _Worker(std::make_unique<Worker>(listener)) {}

ClientSession::~ClientSession() = default;

void ClientSession::Connect(const std::string& ip, int port, int receiveBufferSize) {
  // A crowded field costs one system call per read, so reads are never small.
  constexpr int kLeastChunkSize = 64 * 1024;
  _Worker->Connect({asio::ip::make_address(ip), static_cast<uint16_t>(port)},
                   std::max(receiveBufferSize, kLeastChunkSize));
}

void ClientSession::Stop() { _Worker->Stop(); }

bool ClientSession::IsConnected() const { return GetTraffic().State == Stage::Open; }

void ClientSession::Send(Packet packet) { _Worker->Send(std::move(packet)); }

bool ClientSession::Close() { return _Worker->Close(); }

Traffic ClientSession::GetTraffic() const { return _Worker->GetTraffic(); }

}  // namespace farland
