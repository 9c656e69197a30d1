#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "foundation/singleton.h"
#include "net/client/packet_handler.h"
#include "net/client/server_connection.h"
#include "protocol/messages/account.h"

namespace farland {

// The connection to the game server. Features send through Request and Send (request.h).
class NetworkClient : public SingletonClass<NetworkClient, ServerConnection> {
 public:
  // The address, taken as it is.
  void SetHost(std::string host) { _clientConfig.ServerIP = std::move(host); }
  void SetPort(int port) { _clientConfig.ServerPort = port; }
  // The address, with the host resolved.
  void SetAddress(const std::string& host, int port, bool pingFlag = true);
  void Connect(Continuation callback = {}) override;

  // Sending and routing: network_client_requests.cpp.
  void SendPacket(Packet packet);
  void SendPacketWithHandler(Packet packet, PacketHandler handler);
  void OnReceivedPacket(const Format& packet) override;
  // Routes a message of the solo simulation as if the server had sent it. `tag` is that of the request it answers.
  template <MessageValue Value>
  void OnReceivePacketForSingleDungeon(const Value& message, int64_t tag = 0) {
    OnReceivedPacket(*Helper::BUILD(message, tag));
  }
  int PendingCount() const { return static_cast<int>(handlers.size()); }
  // Fails one overdue request every half second, so that no wait for an answer lasts for ever: a request gets
  // PacketHandler::PACKET_TIMEOUT of game time. The client runs it from its creation.
  Routine OnUpdateHandler();

  // SystemCode::Max for the party, guild and chat systems.
  static SystemCode GetPacketCode(PacketID packetID);
  // False for a second after a request of the hangar system, or until its answer. Sending never waits for this.
  bool IsEnableHangerItem() const { return SendHangerTime <= Clock::Now(); }
  // Half the last round trip, in milliseconds.
  int64_t pingLatency() const;

  // The logins: network_client_login.cpp. With `connectFirst` false they use the open connection.
  static bool UseSDK();
  // The platform login on a phone, else the developer login.
  void ReqAccountLogin(bool connectFirst);
  void ReqGameServerLoginUseVessa(bool connectFirst);
  void ReqGameServerLogin(bool connectFirst);
  // The account login again, a second from now.
  void ReConnectUserLogin();
  // Takes up a dropped session with its temporary token.
  void ReqSimpleLogin();
  void ReqMoveServerLogin(const std::string& serverIP, int serverPort, const std::string& moveToken,
                          const std::string& userId, int32_t userSeq, int32_t teleportIndex);
  void GotoCharacterSelect();
  // Which of two merged servers' characters to keep: 1 or 2.
  // `refused` runs on a refusal or an error, so that the choice can be made again.
  void ReqSelectIntegratedServer(int8_t selectServer, std::function<void()> refused);

  // The game time until which each system counts as busy.
  double SendLoginTime = 0;
  double SendHangerTime = 0;
  double SendShopTime = 0;

  int32_t MapIndex = 1101;
  bool IsMapChange = false;
  int32_t TeleportIndex = 0;
  // The next close was asked for, so it offers no re-login.
  bool ForcedDisconnect = false;
  std::string SelectGameServerName;
  bool IsViewPromotion = false;
  // This run made the installation's first login.
  bool first_login = false;

  // The field, while it stands, tells whether its play has begun: until then a trip to the background is not told.
  static void OfferFieldPlay(Owner field, std::function<bool()> playing);
  // A stand-in for the server (the solo simulation) sees each request before it goes out, and answers itself the ones
  // that it takes: `takes` is true for those, which are then not sent.
  static void OfferStandIn(Owner standIn, std::function<bool(const Format& request)> takes);

  // Who the session signs in as, offered by the store that keeps the account (data/state/user_info.cpp).
  struct Account {
    std::function<const std::string&()> userId;
    std::function<std::string&()> tempToken;  // Lets the session log in again; a server move hands out another.
    std::function<const std::string&()> characterName;  // The chosen character, whom the chat signs in as.
  };
  static void OfferAccount(Owner store, Account account);
  // Throws std::logic_error while none is offered.
  static const Account& SignedIn();

 private:
  struct WaitingRequest {
    Packet packet;
    PacketHandler handler;
  };

  void OnCreate() override;
  void OnPause(bool focus) override;
  void OnConnected() override;
  void OnDisconnected() override;
  void OnError() override;
  void OnPingTimeout() override;

  int64_t IncrementTag();
  void SetBusyUntil(PacketID id, double time);
  std::optional<PacketHandler> TakeHandler(int64_t tag);
  void ConnectAndSend(WaitingRequest request);
  static bool StandInTakes(const Format& request);
  void FailWaitingRequest();
  void ProcessHandlerError();

  bool MayRetry() const { return _curRetryConnectCnt < _clientConfig.TryReconnectCnt; }
  // The account login is answered through the dispatch table, so it has no request of its own to time out.
  void SendAccountLogin(const CTS_USER_ACCOUNT_REQT& login);
  // True when the packet ends the wait for the account login; `admitted` says whether it could be read.
  bool EndsLoginWait(const Format& packet, bool admitted);
  void EndLoginWait();
  void FailLogin(std::string_view reasonKey);
  void OfferReLogin();
  void RecordFirstLogin();
  Routine ReqUL();

  int64_t _tag = 0;
  std::map<int64_t, PacketHandler> handlers;
  std::optional<WaitingRequest> _Waiting;  // the quick re-login, while its connection is being made
  Scope _LoginWait;                        // its timer runs while the account login awaits its answer
  bool _AwaitingLogin = false;
  int _curRetryConnectCnt = 0;
  bool focusState = false;
};

}  // namespace farland
