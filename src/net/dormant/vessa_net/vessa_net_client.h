#pragma once

#include <atomic>
#include <optional>

#include "engine/scene/component.h"
#include "foundation/monitor_queue.h"
#include "net/dormant/vessa_net/network_service.h"

namespace farland::VessaNetKit {

enum class NETWORK_EVENT : uint8_t { Connected, ConnectError, Disconnected, End };

// One connection to a server. Each frame it hands out at most one message and one event, and counts towards the next
// heartbeat, so the heartbeats stop when the game hangs.
class VessaNetClient : public Component {
 public:
  std::function<void(NETWORK_EVENT)> OnChangedConnectionStatus;
  std::function<void(VessaNet::Packet&)> OnMessage;

  // Throws for a host that is no address literal.
  void Connect(const std::string& host, int port);
  // Does nothing without a connection.
  void Send(VessaNet::Packet& msg);
  // Set as soon as the connection stands; cleared when the Disconnected event is handed out.
  bool IsConnected() const { return _Connected; }

 private:
  class ServerLinkPeer;
  struct NetEventManager {
    MonitorQueue<std::optional<NETWORK_EVENT>> m_NetworkEvents;
    MonitorQueue<std::optional<VessaNet::Packet>> m_packetQueue;
  };

  void OnCreate() override { VessaNet::PacketManager::Instance().Initialize(); }
  void OnFrame() override;
  void OnQuit() override;
  void OnConnectionSucceed(const VessaNet::UserTokenPtr& server_token);
  void OnConnectionFailure();
  VessaNet::UserTokenPtr Token() const;

  NetEventManager m_eventManager;
  std::atomic<bool> _Connected = false;
  mutable std::mutex _TokenLock;
  VessaNet::UserTokenPtr _Token;
  VessaNet::NetworkService m_service;  // last, so that its thread ends first
};

}  // namespace farland::VessaNetKit
