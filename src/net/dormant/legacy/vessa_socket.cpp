#include "net/dormant/legacy/vessa_socket.h"

#include "engine/scene/layout_registry.h"
#include "support/log.h"

namespace farland::AsyncNetwork {
namespace {

struct SharedCallback {
  VessaSocket::DelegateDisconnected disconnected;
};

}  // namespace

FARLAND_KEPT_COMPONENT(VessaSocket, "with the older socket stack, which nothing calls");

VessaSocket::DelegateDisconnected& VessaSocket::FuncDisconnected() {
  return EngineLocal<SharedCallback>().disconnected;
}

void VessaSocket::OnCreate() {
  FuncDisconnected() = nullptr;
  QuorSocket::OnCreate();
}

void VessaSocket::Send(Quor::ProtocolPtr kProtocol, DelegateSocketResult callback) {
  kProtocol->m_nTag = ++mTQSerial;
  if (callback) mDelegates[mTQSerial] = std::move(callback);
  if (IsConnected()) return SendPacket(*kProtocol);
  mSendList.push_back(std::move(kProtocol));
  if (std::exchange(mSocketState, SocketState::Connecting) == SocketState::NotConnected) OpenLink(NoDelay);
}

void VessaSocket::SendPacket(const Quor::Protocol& kProtocol) {
  if (Guarded("VessaSocket cannot send", [&] { Transmit(kProtocol); })) return;
  if (const auto callback = TakeDelegate(kProtocol.m_nTag)) {
    ExecuteOnMainThread->Put([callback] { callback(ErrorState::Error_Server, nullptr); });
  }
}

void VessaSocket::Disconnect(bool sendDelegate) {
  CloseLink();
  mSocketState = SocketState::NotConnected;
  mSendList.clear();
  for (const auto& [tag, callback] : std::exchange(mDelegates, {})) {
    if (sendDelegate) callback(ErrorState::Error_Server, nullptr);
  }
}

void VessaSocket::OnUpdate() {
  QuorSocket::OnUpdate();
  DeliverMessages();
}

void VessaSocket::DeliverMessages() {
  while (const Quor::ProtocolPtr message = NextMessage()) ProcessPacket(message, TakeDelegate(message->m_nTag));
}

bool VessaSocket::ProcessPacket(const Quor::ProtocolPtr& kProtocol, const DelegateSocketResult& kCallback) {
  if (kCallback) kCallback(ErrorState::Errro_None, kProtocol);
  return static_cast<bool>(kCallback);
}

VessaSocket::DelegateSocketResult VessaSocket::TakeDelegate(int64_t tag) {
  auto entry = mDelegates.extract(tag);
  return entry ? std::move(entry.mapped()) : nullptr;
}

void VessaSocket::OnLinkOpened(bool succeeded) {
  if (!succeeded) return OnEventDisconnect(DisconnectReason::Cannnot_Connect);
  for (const Quor::ProtocolPtr& held : std::exchange(mSendList, {})) SendPacket(*held);
  mSocketState = SocketState::Connected;
}

void VessaSocket::OnLinkEnded(LinkEnd) {
  Guarded("VessaSocket", [this] { DeliverMessages(); });
  // An answer's callback may have disconnected already.
  if (IsConnected()) OnEventDisconnect(DisconnectReason::Server_Disconnect);
}

void VessaSocket::OnEventDisconnect(DisconnectReason eReason) {
  // Cleared first, so that a callback may send again.
  const auto waiting = std::exchange(mDelegates, {});
  Disconnect(false);
  if (const auto disconnected = FuncDisconnected()) disconnected(eReason);
  const bool neverConnected = eReason == DisconnectReason::Cannnot_Connect;
  for (const auto& [tag, callback] : waiting) {
    callback(neverConnected ? ErrorState::Error_Connect : ErrorState::Error_Server, nullptr);
  }
}

}  // namespace farland::AsyncNetwork
