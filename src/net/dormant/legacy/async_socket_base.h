#pragma once

#include <map>
#include <optional>
#include <vector>

#include "net/dormant/legacy/quor_socket.h"

namespace farland::AsyncNetwork {

enum class AsyncNetState { NetIdle, NetConnecting, NetConnected, NetDisconnecting };

// The base of a client. It connects on demand, tags requests and pairs the answers with them; emptying the queues that
// it fills, and reporting the disconnect flag, are left to the derived class.
class AsyncSocketBase : public QuorSocket {
 public:
  using Recv_Process = std::function<void(const Quor::ProtocolPtr&)>;
  using Send_Process = std::function<void(Recv_Process)>;
  using Error_Process = std::function<void(const std::exception&)>;
  using Disconnected = std::function<void(DisconnectReason)>;

  float TryTimeForDisconnected = 3;  // seconds from a lost connection to the flag
  bool UseInternetAccessable = true;
  float InternetAccessableCheckTime = 1;
  // The flag is raised only while this is set.
  Disconnected disconnected;

  AsyncSocketBase() : QuorSocket("legacy_socket.asyncKey") {}

  void Connect();
  virtual bool IsConnected() const { return mNetState == AsyncNetState::NetConnected; }
  bool IsConnecting() const { return mNetState == AsyncNetState::NetConnecting; }
  std::string GetServerAddress() const { return ConnectedIP + ":" + std::to_string(ConnectedPort); }

  // Sends at once if it can; otherwise queues the request, connecting if need be. 0 when it failed.
  int Send(Quor::ProtocolPtr kProtocol, Recv_Process kRecvProcess);
  virtual int Send(const Quor::Protocol& protocol);
  // Both make `error_process` the current error callback.
  void AsyncProcess(const Send_Process& send_process, Recv_Process recv_process, Error_Process error_process);
  void AsyncProcessQueueMode(Send_Process send_process, Recv_Process recv_process, Error_Process error_process);

  // An intended end raises the flag at once, any other after TryTimeForDisconnected.
  void Shutdown(bool bIntentional, DisconnectReason eReason, bool bIgnoreCallback);
  void SocketDisconnect();
  void ClearConnections(bool bDelDisconnected);
  void SetDefaultValueSendAfterAck() { NetSendAfterAck = mDefaultSendAfterAck; }

 protected:
  struct NetEventQueue {
    Recv_Process mRecvProcess;
    Quor::ProtocolPtr mProtocol;
  };
  struct CallBackPair {
    Quor::ProtocolPtr mArg;
    Recv_Process mCallbackFunc;  // empty when no request waited for it
  };
  struct SendRecvProcess {
    Send_Process send;
    Recv_Process recv;
  };

  void OnCreate() override;
  virtual void FixedUpdate2() {}
  virtual void OnStartConnect() {}
  virtual void OnCompleteConnect() {}
  virtual void OnFailureConnect() {}
  // What follows a failed receive.
  virtual void DoDisconnect();
  virtual void ProcessParsingPacket();

  void AddTQ(Quor::Protocol& protocol, Recv_Process kRecvProcess);
  Recv_Process GetTQ(int64_t nTag);

  bool NetSendAfterAck = false;  // while set, every request is queued
  int64_t mPrevSendTag = 0;
  std::vector<NetEventQueue> mNetEventList;
  std::vector<CallBackPair> mQueueFunc;
  std::vector<SendRecvProcess> mSendProcesses;
  bool bDisconnectCallback = false;  // the disconnect flag
  DisconnectReason eDisconnectReason = DisconnectReason::Cannnot_Connect;

 private:
  void OnFixedStep() override;
  void OnQuit() override { ClearConnections(false); }
  void OnLinkOpened(bool succeeded) override;
  void OnLinkEnded(LinkEnd end) override;
  void CheckNetworkUsable();
  void ReportError(const std::exception& error) const;

  AsyncNetState mNetState = AsyncNetState::NetIdle;
  std::string ConnectedIP;
  int ConnectedPort = 0;
  bool mDefaultSendAfterAck = false;
  int64_t mTQSerial = 0;
  std::map<int64_t, Recv_Process> mTQMap;
  Error_Process mErrorProcess;
  std::optional<double> mDisconnectTime;
  double fPrevCheckTime = 0;
};

}  // namespace farland::AsyncNetwork
