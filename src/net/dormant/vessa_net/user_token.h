#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "net/dormant/io_thread.h"
#include "net/dormant/vessa_net/pools.h"

namespace farland::VessaNet {

class NetworkService;

// The application's object for one connection. It is called on the socket thread, or on the service's logic thread.
class IPeer {
 public:
  virtual ~IPeer() = default;
  // An exception closes the connection.
  virtual void OnMessage(Packet& msg) = 0;
  // The last call; the token lets go of its peer afterwards.
  virtual void OnRemoved() = 0;
  virtual void Send(Packet& msg) = 0;
  virtual void Disconnect() = 0;
};

// One connection. It answers the system messages itself, hands the others to its peer, and closes once. Safe from any
// thread. Its service closes it at the latest when the service ends.
class UserToken : public std::enable_shared_from_this<UserToken> {
 public:
  enum class State { Idle, Connected, ReserveClosing, Closed };

  UserToken(NetworkService& service, std::shared_ptr<TcpLink> socket) : _Service(service), _Socket(std::move(socket)) {}

  // Messages that come while there is none are dropped.
  void SetPeer(std::shared_ptr<IPeer> peer);
  // True only on the server's side.
  bool is_connected() const { return m_eState == State::Connected; }
  bool IsClosed() const { return m_eState == State::Closed; }
  std::chrono::steady_clock::time_point LatestHeartbeatTime() const { return m_latestHeartbeatTime; }

  // Both throw std::logic_error once it is closed.
  void Send(Packet& msg);
  void Send(std::shared_ptr<const std::string> frames);

  // Ends the sending side; the connection closes when the other side has followed.
  void Disconnect() { _Socket->ShutdownSend(); }
  // Asks the other side to disconnect.
  void Byebye();
  void Ban();
  void Close();

  // These act once the other side has announced the interval. A server's token beats by itself.
  void StartHeartbeat();
  void StopHeartbeat();
  void DisableAutoHeartbeat();
  void UpdateHeartbeatManually(float time);

 private:
  friend class NetworkService;

  struct HeartbeatSender {
    std::chrono::seconds m_Interval;
    float m_ElapsedTime = 0;
    std::shared_ptr<IoWaiter> m_Timer;
  };

  void OnConnected();
  void BeginReceive(BufferManager::Slice buffer);
  void OnReceive(std::span<const char> bytes);
  void OnMessage(Packet& msg);
  void OnHeartbeatAnnounced(Packet& msg);
  void OnCloseNotice();
  void SendHeartbeat();
  std::shared_ptr<IPeer> Peer() const;

  NetworkService& _Service;
  const std::shared_ptr<TcpLink> _Socket;
  MessageResolver m_messageResolver;
  std::atomic<State> m_eState = State::Idle;
  std::atomic<bool> m_autoHeartbeatSend = false;
  std::atomic<std::chrono::steady_clock::time_point> m_latestHeartbeatTime = std::chrono::steady_clock::now();

  mutable std::mutex _Mutex;  // for the two below
  std::shared_ptr<IPeer> m_peer;
  std::optional<HeartbeatSender> m_heartbeatSender;
};

using UserTokenPtr = std::shared_ptr<UserToken>;

}  // namespace farland::VessaNet
