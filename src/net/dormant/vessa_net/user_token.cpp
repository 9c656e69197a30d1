#include "net/dormant/vessa_net/user_token.h"

#include "net/dormant/console.h"
#include "net/dormant/vessa_net/network_service.h"

namespace farland::VessaNet {

using namespace GlobalDefines;

void UserToken::SetPeer(std::shared_ptr<IPeer> peer) {
  const std::scoped_lock lock(_Mutex);
  m_peer = std::move(peer);
}

std::shared_ptr<IPeer> UserToken::Peer() const {
  const std::scoped_lock lock(_Mutex);
  return m_peer;
}

void UserToken::OnConnected() {
  m_eState = State::Connected;
  m_autoHeartbeatSend = true;
}

void UserToken::BeginReceive(BufferManager::Slice buffer) {
  const UserTokenPtr self = shared_from_this();
  _Socket->Receive(*buffer, {.received = [self, buffer](std::span<const char> bytes) { self->OnReceive(bytes); },
                             .ended = [self](std::error_code) { self->Close(); },
                             .sendFailed = [](std::error_code error) { ConsoleLine(error.message()); }});
}

void UserToken::OnReceive(std::span<const char> bytes) {
  const bool inStep = m_messageResolver.OnReceive(shared_from_this(), bytes, [this](Packet packet) {
    if (!IsClosed() && Peer()) _Service.Dispatch(std::move(packet));
  });
  if (!inStep) Close();
}

void UserToken::OnMessage(Packet& msg) {
  try {
    switch (msg.ProtocolID) {
      case SYS_UPDATE_HEARTBEAT: return m_latestHeartbeatTime.store(std::chrono::steady_clock::now());
      case SYS_START_HEARTBEAT: return OnHeartbeatAnnounced(msg);
      case SYS_CLOSE_REQ: return Disconnect();
      // From the other side it means the same as our own notice.
      case SYS_CLOSE_ACK: return IsClosed() ? OnCloseNotice() : Close();
      default:
        if (const auto peer = Peer()) peer->OnMessage(msg);
    }
  } catch (const std::exception&) {
    Close();
  }
}

void UserToken::Send(Packet& msg) {
  msg.PrepareToSend();
  Send(std::make_shared<const std::string>(msg.Written()));
}

void UserToken::Send(std::shared_ptr<const std::string> frames) {
  if (IsClosed()) throw std::logic_error("the connection is closed");
  _Socket->Send(std::move(frames));
}

void UserToken::Byebye() {
  Packet bye = Packet::Create(SYS_CLOSE_REQ);
  Send(bye);
}

void UserToken::Ban() {
  try {
    Byebye();
  } catch (const std::logic_error&) {
    Close();
  }
}

void UserToken::Close() {
  if (m_eState.exchange(State::Closed) == State::Closed) return;
  _Socket->Close();
  StopHeartbeat();
  // It travels like a message, so that it comes after all that was received.
  Packet notice = Packet::Create(SYS_CLOSE_ACK);
  notice.Owner = shared_from_this();
  _Service.Dispatch(std::move(notice));
}

void UserToken::OnCloseNotice() {
  const std::shared_ptr<IPeer> peer = Peer();
  SetPeer(nullptr);
  _Service.usermanager.Remove(shared_from_this());
  if (peer) peer->OnRemoved();
}

void UserToken::OnHeartbeatAnnounced(Packet& msg) {
  msg.PopProtocolID();
  const std::chrono::seconds interval(msg.PopByte());
  StopHeartbeat();
  {
    const std::scoped_lock lock(_Mutex);
    m_heartbeatSender = HeartbeatSender{interval};
  }
  if (m_autoHeartbeatSend) StartHeartbeat();
}

void UserToken::StartHeartbeat() {
  StopHeartbeat();
  const std::scoped_lock lock(_Mutex);
  if (!m_heartbeatSender || IsClosed()) return;
  m_heartbeatSender->m_Timer = _Service._Io.Every({}, m_heartbeatSender->m_Interval, [token = weak_from_this()] {
    if (const UserTokenPtr self = token.lock()) self->SendHeartbeat();
  });
}

void UserToken::StopHeartbeat() {
  const std::scoped_lock lock(_Mutex);
  if (!m_heartbeatSender) return;
  m_heartbeatSender->m_ElapsedTime = 0;
  if (const auto timer = std::exchange(m_heartbeatSender->m_Timer, nullptr)) timer->Close();
}

void UserToken::DisableAutoHeartbeat() {
  m_autoHeartbeatSend = false;
  StopHeartbeat();
}

void UserToken::UpdateHeartbeatManually(float time) {
  const std::scoped_lock lock(_Mutex);
  if (!m_heartbeatSender) return;
  m_heartbeatSender->m_ElapsedTime += time;
  if (m_heartbeatSender->m_ElapsedTime < static_cast<float>(m_heartbeatSender->m_Interval.count())) return;
  m_heartbeatSender->m_ElapsedTime = 0;
  SendHeartbeat();
}

void UserToken::SendHeartbeat() {
  Packet beat = Packet::Create(SYS_UPDATE_HEARTBEAT);
  beat.PrepareToSend();
  if (!IsClosed()) _Socket->Send(std::make_shared<const std::string>(beat.Written()));
}

}  // namespace farland::VessaNet
