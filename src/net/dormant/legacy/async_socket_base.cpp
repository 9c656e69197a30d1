#include "net/dormant/legacy/async_socket_base.h"

#include "engine/device/device.h"

namespace farland::AsyncNetwork {

void AsyncSocketBase::OnCreate() {
  QuorSocket::OnCreate();
  mDefaultSendAfterAck = NetSendAfterAck;
}

void AsyncSocketBase::Connect() {
  if (IsConnected() || IsConnecting()) return;
  bDisconnectCallback = false;
  mDisconnectTime.reset();
  mNetState = AsyncNetState::NetConnecting;
  ConnectedIP = ServerIP;
  ConnectedPort = ServerPort;
  OpenLink(true);
  OnStartConnect();
}

void AsyncSocketBase::OnLinkOpened(bool succeeded) {
  mNetState = succeeded ? AsyncNetState::NetConnected : AsyncNetState::NetIdle;
  if (succeeded) {
    UseInternetAccessable = true;
    return OnCompleteConnect();
  }
  if (disconnected) {
    eDisconnectReason = DisconnectReason::Cannnot_Connect;
    bDisconnectCallback = true;
  }
  OnFailureConnect();
}

int AsyncSocketBase::Send(Quor::ProtocolPtr kProtocol, Recv_Process kRecvProcess) {
  if (!IsConnected() || NetSendAfterAck || !mNetEventList.empty()) {
    Connect();
    mNetEventList.push_back({std::move(kRecvProcess), std::move(kProtocol)});
    return 1;
  }
  AddTQ(*kProtocol, std::move(kRecvProcess));
  const int sent = Send(*kProtocol);
  if (sent) {
    mPrevSendTag = kProtocol->m_nTag;
  } else {
    GetTQ(kProtocol->m_nTag);
  }
  return sent;
}

int AsyncSocketBase::Send(const Quor::Protocol& protocol) {
  if (!IsConnected() || !HasLink()) return 0;
  try {
    Transmit(protocol);
    return 1;
  } catch (const Quor::PacketError& error) {
    ReportError(error);
    return 0;
  }
}

void AsyncSocketBase::AsyncProcess(const Send_Process& send_process, Recv_Process recv_process,
                                   Error_Process error_process) {
  mErrorProcess = std::move(error_process);
  send_process(std::move(recv_process));
}

void AsyncSocketBase::AsyncProcessQueueMode(Send_Process send_process, Recv_Process recv_process,
                                            Error_Process error_process) {
  mSendProcesses.push_back({std::move(send_process), std::move(recv_process)});
  mErrorProcess = std::move(error_process);
}

void AsyncSocketBase::AddTQ(Quor::Protocol& protocol, Recv_Process kRecvProcess) {
  protocol.m_nTag = ++mTQSerial;
  mTQMap[mTQSerial] = std::move(kRecvProcess);
}

AsyncSocketBase::Recv_Process AsyncSocketBase::GetTQ(int64_t nTag) {
  auto entry = mTQMap.extract(nTag);
  return entry ? std::move(entry.mapped()) : nullptr;
}

void AsyncSocketBase::OnFixedStep() {
  ProcessParsingPacket();
  FixedUpdate2();
  if (UseInternetAccessable) CheckNetworkUsable();
  if (mDisconnectTime && Clock::UnscaledNow() > *mDisconnectTime) {
    mDisconnectTime.reset();
    bDisconnectCallback = true;
  }
}

void AsyncSocketBase::ProcessParsingPacket() {
  try {
    while (const Quor::ProtocolPtr message = NextMessage()) {
      if (NetSendAfterAck && mPrevSendTag == message->m_nTag) mPrevSendTag = 0;
      mQueueFunc.push_back({message, GetTQ(message->m_nTag)});
    }
  } catch (const Quor::PacketError& error) {
    ReportError(error);
  }
}

void AsyncSocketBase::CheckNetworkUsable() {
  if (Clock::Now() - fPrevCheckTime < InternetAccessableCheckTime) return;
  fPrevCheckTime = Clock::Now();
  if (IsConnected() && Device::Facts().Network == NetworkState::Offline) {
    Shutdown(false, DisconnectReason::Network_Unusable, false);
  }
}

void AsyncSocketBase::OnLinkEnded(LinkEnd end) {
  ProcessParsingPacket();
  if (end == LinkEnd::ReceiveFailed) return DoDisconnect();
  Shutdown(false, end == LinkEnd::SendFailed ? DisconnectReason::Network_Unusable : DisconnectReason::Server_Disconnect,
           false);
}

void AsyncSocketBase::DoDisconnect() {
  mPrevSendTag = 0;
  Shutdown(true, DisconnectReason::Client_Disconnect, false);
}

void AsyncSocketBase::Shutdown(bool bIntentional, DisconnectReason eReason, bool bIgnoreCallback) {
  SocketDisconnect();
  mNetEventList.clear();
  if (!disconnected || bIgnoreCallback) return;
  eDisconnectReason = eReason;
  if (bIntentional) {
    bDisconnectCallback = true;
    return;
  }
  mDisconnectTime = Clock::UnscaledNow() + TryTimeForDisconnected;
  if (const Error_Process report = std::exchange(mErrorProcess, nullptr)) report(std::runtime_error("SOCKET"));
}

void AsyncSocketBase::SocketDisconnect() {
  CloseLink();
  mNetState = AsyncNetState::NetIdle;
}

void AsyncSocketBase::ClearConnections(bool bDelDisconnected) {
  UseInternetAccessable = false;
  bDisconnectCallback = false;
  if (bDelDisconnected) disconnected = nullptr;
  mErrorProcess = nullptr;
  SocketDisconnect();
}

void AsyncSocketBase::ReportError(const std::exception& error) const {
  if (const Error_Process report = mErrorProcess) report(error);
}

}  // namespace farland::AsyncNetwork
