#include "net/client/network_client.h"

#include <stdexcept>

#include "engine/scene/engine.h"
#include "engine/scene/layout_registry.h"
#include "engine/scene/scenes.h"
#include "foundation/network_queries.h"
#include "foundation/offered.h"
#include "net/client/network_chat.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "net/transport/service_client.h"
#include "protocol/messages/battle_system.h"

namespace farland {

FARLAND_COMPONENT(NetworkClient);

void NetworkClient::OnCreate() {
  // An object that is not the instance after the base call stops here, so it never starts the
  // timeout routine.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  _clientConfig.TryReconnectCnt = 4;
  StartRoutine(OnUpdateHandler());
}

void NetworkClient::SetAddress(const std::string& host, int port, bool pingFlag) {
  constexpr int pingInterval = 3000;
  constexpr int pingTimeout = 9000;
  _clientConfig.ServerIP = Utility::GetHostIP(host);
  _clientConfig.ServerPort = port;
  _clientConfig.PingInterval = pingFlag ? pingInterval : 0;
  _clientConfig.PingTimeout = pingFlag ? pingTimeout : 0;
}

int64_t NetworkClient::pingLatency() const { return _netClient ? _netClient->PingLatency() : 0; }

void NetworkClient::Connect(Continuation callback) {
  FailWaitingRequest();
  EndLoginWait();
  ServerConnection::Connect(std::move(callback));
}

void NetworkClient::OnConnected() {
  ServerConnection::OnConnected();
  SendHangerTime = SendShopTime = SendLoginTime = 0;
  ForcedDisconnect = false;
  _curRetryConnectCnt = 0;
  if (Scenes::Active() != kLoginScene) ShowServerProgress(false);
}

void NetworkClient::OnDisconnected() {
  // There is no session yet to take up again.
  if (_AwaitingLogin) {
    ServerConnection::OnDisconnected();
    // FailLogin fails the pending requests itself, so this path needs none of the steps below.
    return FailLogin("Login_NoAnswer");
  }
  // Read before the base handler runs, so that nothing it changes can alter the answer.
  const bool unasked = !DisconnectWasAsked() && !ForcedDisconnect;
  ServerConnection::OnDisconnected();
  if (unasked) OfferReLogin();
  PostConnectionLost();
  if (const Ref<NetworkChat> chat = NetworkChat::Instance()) chat->Disconnect();
  ProcessHandlerError();
}

void NetworkClient::OnError() {
  ServerConnection::OnError();
  ProcessHandlerError();
}

void NetworkClient::OnPingTimeout() {
  // Uses up the retries: with 4 allowed, MayRetry tests 4 < 4, so a quick re-login that fails in
  // OnError below does not offer another. OnConnected sets the count back to 0.
  _curRetryConnectCnt = _clientConfig.TryReconnectCnt;
  DropSocket();
  OnError();
  StopAllSound();
  ShowServerProgress(false);
  // The login is the answer now: the offer of the quick re-login would only lead there again. Its words stay up, as the
  // one telling of this loss, which what the login finds missing joins rather than saying it once more.
  EndConnectionLostOffer();
  Scenes::Load(std::string(kLoginScene));
}

namespace {

// Wraps the same function type as the chat's Arrival, so a type of its own keeps the two
// EngineLocal values apart.
struct FieldPlay : Offered<std::function<bool()>> {};

FieldPlay& OfferedFieldPlay() { return EngineLocal<FieldPlay>(); }

struct StandIn : Offered<std::function<bool(const Format&)>> {};

StandIn& OfferedStandIn() { return EngineLocal<StandIn>(); }

struct OfferedAccount : Offered<NetworkClient::Account> {};

}  // namespace

void NetworkClient::OfferFieldPlay(Owner field, std::function<bool()> playing) {
  OfferedFieldPlay().Set(std::move(field), std::move(playing));
}

void NetworkClient::OfferStandIn(Owner standIn, std::function<bool(const Format& request)> takes) {
  OfferedStandIn().Set(std::move(standIn), std::move(takes));
}

void NetworkClient::OfferAccount(Owner store, Account account) {
  EngineLocal<OfferedAccount>().Set(std::move(store), std::move(account));
}

const NetworkClient::Account& NetworkClient::SignedIn() {
  const Account* account = EngineLocal<OfferedAccount>().Get();
  if (!account) throw std::logic_error("No account is offered to the session");
  return *account;
}

bool NetworkClient::StandInTakes(const Format& request) {
  const auto* takes = OfferedStandIn().Get();
  return takes && (*takes)(request);
}

void NetworkClient::OnPause(bool focus) {
  // With no field offered the notice may go out. Returning here leaves focusState alone, so the
  // next call still compares with the last state recorded.
  if (const auto* playing = OfferedFieldPlay().Get(); playing && !(*playing)()) return;
  // A repeated state sends nothing, and as focusState starts false, neither does a first call with
  // false.
  if (std::exchange(focusState, focus) != focus) Send(CTS_BACKGROUND_NTFT{.EnterFalg = focus});
}

}  // namespace farland
