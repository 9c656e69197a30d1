#pragma once

#include <map>
#include <vector>

#include "net/dormant/legacy/quor_socket.h"

namespace farland::AsyncNetwork {

// Requests and answers, paired by tag. It connects at the first request, and holds requests until it has.
class VessaSocket : public QuorSocket {
 public:
  enum class SocketState { NotConnected, Connecting, Connected };
  enum class ErrorState { Errro_None, Error_Connect, Error_Server, Error_Timeout };
  // The message is null on an error.
  using DelegateSocketResult = std::function<void(ErrorState, const Quor::ProtocolPtr&)>;
  using DelegateDisconnected = std::function<void(DisconnectReason)>;

  // One for all sockets; creating a socket clears it.
  static DelegateDisconnected& FuncDisconnected();

  bool NoDelay = false;
  std::string SessionUUID;
  bool IsLogin = false;

  VessaSocket() : QuorSocket("legacy_socket.requestKey") {}

  bool IsConnected() const { return mSocketState == SocketState::Connected; }
  virtual void Send(Quor::ProtocolPtr kProtocol, DelegateSocketResult callback = {});
  // With `sendDelegate`, those who wait get Error_Server.
  void Disconnect(bool sendDelegate);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  // False for a message that nobody waited for; a derived client takes those.
  virtual bool ProcessPacket(const Quor::ProtocolPtr& kProtocol, const DelegateSocketResult& kCallback);

 private:
  void OnQuit() override { Disconnect(false); }
  void OnLinkOpened(bool succeeded) override;
  void OnLinkEnded(LinkEnd) override;
  void SendPacket(const Quor::Protocol& kProtocol);
  void DeliverMessages();
  DelegateSocketResult TakeDelegate(int64_t tag);
  void OnEventDisconnect(DisconnectReason eReason);

  SocketState mSocketState = SocketState::NotConnected;
  int64_t mTQSerial = 0;
  std::vector<Quor::ProtocolPtr> mSendList;
  std::map<int64_t, DelegateSocketResult> mDelegates;
};

}  // namespace farland::AsyncNetwork
