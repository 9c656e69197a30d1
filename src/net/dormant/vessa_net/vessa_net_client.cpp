#include "net/dormant/vessa_net/vessa_net_client.h"

namespace farland::VessaNetKit {

using VessaNet::Packet;
using VessaNet::UserTokenPtr;

class VessaNetClient::ServerLinkPeer : public VessaNet::IPeer {
 public:
  ServerLinkPeer(UserTokenPtr token, NetEventManager& events) : m_token(std::move(token)), m_netEventManager(events) {}

  void OnMessage(Packet& msg) override { m_netEventManager.m_packetQueue.Put(std::move(msg)); }
  void OnRemoved() override { m_netEventManager.m_NetworkEvents.Put(NETWORK_EVENT::Disconnected); }
  void Send(Packet& msg) override { m_token->Send(msg); }
  void Disconnect() override { m_token->Disconnect(); }

 private:
  UserTokenPtr m_token;
  NetEventManager& m_netEventManager;
};

void VessaNetClient::Connect(const std::string& host, int port) {
  m_service.Connect(
      host, port, [this](const UserTokenPtr& token) { OnConnectionSucceed(token); },
      [this](std::error_code) { OnConnectionFailure(); });
}

void VessaNetClient::Send(Packet& msg) {
  try {
    if (const UserTokenPtr token = Token()) token->Send(msg);
  } catch (const std::logic_error&) {
    // It has closed; the Disconnected event says so.
  }
}

void VessaNetClient::OnFrame() {
  if (auto packet = m_eventManager.m_packetQueue.Pop(); packet && OnMessage) OnMessage(*packet);
  if (const auto event = m_eventManager.m_NetworkEvents.Pop()) {
    if (event == NETWORK_EVENT::Disconnected) _Connected = !Token()->IsClosed();
    if (OnChangedConnectionStatus) OnChangedConnectionStatus(*event);
  }
  if (_Connected) Token()->UpdateHeartbeatManually(Clock::Delta());
}

void VessaNetClient::OnQuit() {
  if (const UserTokenPtr token = Token()) token->Disconnect();
}

void VessaNetClient::OnConnectionSucceed(const UserTokenPtr& server_token) {
  server_token->SetPeer(std::make_shared<ServerLinkPeer>(server_token, m_eventManager));
  {
    const std::scoped_lock lock(_TokenLock);
    _Token = server_token;
  }
  _Connected = true;
  m_eventManager.m_NetworkEvents.Put(NETWORK_EVENT::Connected);
}

void VessaNetClient::OnConnectionFailure() {
  _Connected = false;
  m_eventManager.m_NetworkEvents.Put(NETWORK_EVENT::ConnectError);
}

UserTokenPtr VessaNetClient::Token() const {
  const std::scoped_lock lock(_TokenLock);
  return _Token;
}

}  // namespace farland::VessaNetKit
