#pragma once

#include "engine/scene/component.h"
#include "foundation/monitor_queue.h"
#include "net/dormant/vessa_net/network_service.h"

namespace farland::VessaNetKit {

class VessaNetServer;

// A server's side of one connection.
class VessaNetSession : public VessaNet::IPeer, public std::enable_shared_from_this<VessaNetSession> {
 public:
  VessaNetSession(VessaNet::UserTokenPtr token, VessaNetServer& server)
      : userToken(std::move(token)), m_Server(server) {}

  void OnMessage(VessaNet::Packet& msg) override;
  void OnRemoved() override;
  // Both do nothing once the connection has closed. The bytes must be whole frames.
  void Send(VessaNet::Packet& msg) override;
  void Send(std::shared_ptr<const std::string> frames);
  void Disconnect() override { userToken->Ban(); }

 protected:
  // Gets the messages, on the socket thread, while the server has no OnReceivedMessage.
  virtual void OnProcessPacket(VessaNet::Packet&) {}

  VessaNet::UserTokenPtr userToken;
  VessaNetServer& m_Server;
};

// Listens, and keeps a session for each connection. Set the callbacks before StartServer; they run on the main
// thread, one each frame.
class VessaNetServer : public Component {
 public:
  using Session = std::shared_ptr<VessaNetSession>;

  std::function<void(const Session&)> OnConnectedSession;
  std::function<void(const Session&)> OnDisonnectedSession;
  std::function<void(const Session&, VessaNet::Packet&)> OnReceivedMessage;
  // For an application's own kind of session. It runs on the socket thread.
  std::function<Session(VessaNet::UserTokenPtr, VessaNetServer&)> SessionCreator;

  // On every local address; port 0 takes a free one. False, and logged, when it cannot listen.
  bool StartServer(int port, int udpPort = 0);
  bool IsStarted() const { return _Port != 0; }
  int Port() const { return _Port; }

  void Broadcast(VessaNet::Packet& packet) { BroadcastWithout(nullptr, packet); }
  void BroadcastWithout(const Session& session, VessaNet::Packet& packet);

 protected:
  void OnCreate() override { VessaNet::PacketManager::Instance().Initialize(); }
  virtual void OnUpdate();

 private:
  friend class VessaNetSession;

  void OnFrame() override { OnUpdate(); }
  void OnQuit() override { m_service.Stop(); }
  void OnSessionCreated(const VessaNet::UserTokenPtr& token);
  void OnSessionRemoved(const Session& session);
  // False when no callback will take it.
  bool ProcessMessage(const Session& session, VessaNet::Packet& msg);

  int _Port = 0;
  std::mutex _SessionLock;
  std::vector<Session> m_sessionList;
  MonitorQueue<std::function<void()>> m_eventQueue;
  VessaNet::NetworkService m_service;  // last, so that its thread ends first
};

}  // namespace farland::VessaNetKit
