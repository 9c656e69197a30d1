#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/scene/component.h"
#include "net/transport/client_config.h"
#include "net/transport/client_session.h"
#include "net/transport/keep_alive.h"

namespace farland {

// One connection event on its way from the socket's thread to the main thread.
struct ClientEvent {
  enum class Type { None, Connect, Receive, Close, Error, PingTimeout };

  Type type = Type::None;
  Packet packet;
  std::error_code error;
};

// A framed TCP connection whose events reach the main thread once per fixed step, in order.
class ServiceClient : public Component, private ClientSession::Listener {
 public:
  static constexpr double kOpenDelaySeconds = 0.3;
  static constexpr std::chrono::seconds kConnectTimeout{10};

  ~ServiceClient() override;

  // Drops an earlier connection. Throws when the address is not numeric.
  void Connect(ClientConfig config);
  bool IsConnected() const { return _tcpSession && _tcpSession->IsConnected(); }
  // Dropped while the connection is down. Throws std::length_error for a body that is too long.
  void SendPacket(Packet packet);
  // Ends the pings and closes; CloseHandler follows. False when the connection was not up.
  bool PostClose();
  // Ends the pings and the watch on the connect time, and leaves the connection as it is.
  void Terminate() { isTerminate = true; }

  // Delivers every queued event. A handler may destroy this component.
  void Process();

  // Half the last round trip, in milliseconds.
  int64_t PingLatency() const { return pingLatency; }
  int RecvTotal() const { return _RecvTotal; }
  int RecvQueueCnt() const;
  Traffic GetTraffic() const { return _tcpSession ? _tcpSession->GetTraffic() : Traffic{}; }
  // Of every connection of this engine.
  static std::vector<Traffic> AllTraffic();
  // Times the keep-alive of the connections that this engine makes from now on, in place of their configuration's
  // clock; it is read on the sockets' threads. Servers that answer only between frames hand over the frames' time, so
  // that a machine too busy to run a frame does not pass for a silent server.
  static void OfferKeepAliveClock(std::function<std::chrono::milliseconds()> now);

  // A failed attempt ends with ErrorHandler alone; a connection that was made always ends with CloseHandler. With
  // pings on, a server that sends nothing whole within the keep-alive's echo window ends it too, as timed out.
  Subject<> OpenHandler;
  Subject<> CloseHandler;
  // The packet returns to its pool afterwards.
  Subject<Format> ReceivedHandler;
  Subject<std::error_code> ErrorHandler;
  // The connection was not made within kConnectTimeout.
  Subject<> PingTimeoutHandler;

 private:
  using EventType = ClientEvent::Type;

  void OnCreate() override;
  void OnFixedStep() override { Process(); }
  void OnQuit() override { PostClose(); }
  void OnDestroy() override { DropConnection(); }

  void DropConnection();
  void TakePosted();
  bool OpenIsDue();
  void Deliver(const ClientEvent& event);

  // These run on the socket's thread.
  void OnConnected() override;
  std::error_code OnData(std::span<const uint8_t> chunk) override;
  void OnError(std::error_code error) override { Attach(EventType::Error, nullptr, error); }
  void OnClosed() override { Attach(EventType::Close); }
  std::error_code OnTick() override;
  void OnWholeFrame(const FrameHeader& header, std::span<const uint8_t> body);
  Packet SparePacket();
  void Attach(EventType type, Packet packet = nullptr, std::error_code error = {});

  // The socket's thread appends to _postList under the lock; the main thread swaps the whole list for its own emptied
  // one, so that both lists keep their room and a steady stream hands its events over without allocating.
  mutable std::mutex _postLock;
  std::vector<ClientEvent> _postList;
  // Taken from _postList and, from _waitNext on, not yet delivered; the main thread's.
  std::vector<ClientEvent> _waitList;
  size_t _waitNext = 0;
  std::optional<double> _OpenAt;
  std::atomic<int> _RecvTotal = 0;
  std::atomic<bool> isTerminate = false;
  std::atomic<int64_t> pingLatency = 0;

  // Set before the socket's thread starts. From then on the configuration is only read, and the rest is that thread's.
  ClientConfig _config;
  FrameCutter _Cutter;
  // The events of the chunk being cut, queued together once it is.
  std::vector<ClientEvent> _ChunkEvents;
  bool _CuttingChunk = false;
  // Packets taken from the pool for the chunk being cut, many at a time, as many as the last chunk's and then twice as
  // many each time; the rest go back once it is cut.
  static constexpr size_t kMostSpareBatch = 256;
  std::vector<Packet> _Spare;
  size_t _SpareBatch = 1;
  size_t _ChunkFrames = 0;
  std::optional<KeepAlive> _KeepAlive;
  std::optional<std::chrono::milliseconds> _ConnectDeadline;

  std::unique_ptr<ClientSession> _tcpSession;
};

}  // namespace farland
