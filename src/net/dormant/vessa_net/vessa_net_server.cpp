#include "net/dormant/vessa_net/vessa_net_server.h"

#include "support/log.h"

namespace farland::VessaNetKit {
namespace {

// The application may drop a callback while actions for it wait in the queue; those then come to nothing.
template <class Callback, class... Arguments>
void CallIfSet(const Callback& callback, Arguments&... arguments) {
  if (callback) callback(arguments...);
}

}  // namespace

using VessaNet::Packet;

void VessaNetSession::OnMessage(Packet& msg) {
  if (!m_Server.ProcessMessage(shared_from_this(), msg)) OnProcessPacket(msg);
}

void VessaNetSession::OnRemoved() { m_Server.OnSessionRemoved(shared_from_this()); }

void VessaNetSession::Send(Packet& msg) {
  msg.PrepareToSend();
  Send(std::make_shared<const std::string>(msg.Written()));
}

void VessaNetSession::Send(std::shared_ptr<const std::string> frames) {
  try {
    userToken->Send(std::move(frames));
  } catch (const std::logic_error&) {
    // It has closed, and the main thread has yet to hear of it.
  }
}

bool VessaNetServer::StartServer(int port, int udpPort) {
  constexpr int kBacklog = 100;
  return IsStarted() || Guarded("VessaNetServer cannot listen", [&] {
           _Port =
               m_service.Listen("0.0.0.0", port, kBacklog, udpPort, [this](auto& token) { OnSessionCreated(token); });
         });
}

void VessaNetServer::BroadcastWithout(const Session& session, Packet& packet) {
  packet.PrepareToSend();
  const auto frame = std::make_shared<const std::string>(packet.Written());
  const std::scoped_lock lock(_SessionLock);
  for (const Session& other : m_sessionList) {
    if (other != session) other->Send(frame);
  }
}

void VessaNetServer::OnUpdate() {
  if (const auto action = m_eventQueue.Pop()) action();
}

void VessaNetServer::OnSessionCreated(const VessaNet::UserTokenPtr& token) {
  const Session session =
      SessionCreator ? SessionCreator(token, *this) : std::make_shared<VessaNetSession>(token, *this);
  token->SetPeer(session);
  const std::scoped_lock lock(_SessionLock);
  m_sessionList.push_back(session);
  if (OnConnectedSession) m_eventQueue.Put([this, session] { CallIfSet(OnConnectedSession, session); });
}

void VessaNetServer::OnSessionRemoved(const Session& session) {
  const std::scoped_lock lock(_SessionLock);
  std::erase(m_sessionList, session);
  if (OnDisonnectedSession) m_eventQueue.Put([this, session] { CallIfSet(OnDisonnectedSession, session); });
}

bool VessaNetServer::ProcessMessage(const Session& session, Packet& msg) {
  if (!OnReceivedMessage) return false;
  m_eventQueue.Put([this, session, msg]() mutable { CallIfSet(OnReceivedMessage, session, msg); });
  return true;
}

}  // namespace farland::VessaNetKit
