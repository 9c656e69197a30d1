#include "data/tables/locale_text.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/scene/scenes.h"
#include "foundation/facts.h"
#include "foundation/network_queries.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_facts.h"
#include "net/client/session_screens.h"
#include "platform/screen_prompts.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "protocol/messages/server_move.h"

namespace farland {
namespace {

// Empty fields mean that nobody is signed in.
CTS_USER_ACCOUNT_REQT PlatformLogin() {
  ServiceManager& services = *ServiceManager::Instance();
  const Account& account = services.Account();
  if (!account.platformSigner) return {};
  return {.AuthType = Device::Platform() == PlatformKind::iOS ? AccountType::Ios : AccountType::Android,
          .UserID = account.CurrentPID(),
          .SessionToken = account.CurrentGameToken,
          .Version = VessaConfigSetting::GetCurrentGameVersion(),
          .ApplicationToken = services.PushService().pushToken,
          .CountryCode = Services::Utility::GetCountryCode(),
          .ChannelCode = account.platformSigner->GetChannelID()};
}

CTS_USER_ACCOUNT_REQT DeveloperLogin() {
  const auto token = Settings::Get<std::string>("network.developerToken");
  return {.AuthType = AccountType::TestClient,
          .UserID = SafePlayerPrefs::GetString("SelectServerUI.UserID"),
          .SessionToken = token,
          .Version = token,
          .ApplicationToken = token,
          .CountryCode = Services::Utility::GetCountryCode(),
          .ChannelCode = "GUEST",
          .MacAddress = Utility::GetMacAddress()};
}

void LeaveForLogin() {
  StopAllSound();
  ReturnToLogin(true);
}

void DisconnectChat() {
  if (const Ref<NetworkChat> chat = NetworkChat::Instance()) chat->Disconnect();
}

}  // namespace

bool NetworkClient::UseSDK() { return Device::IsPhone(); }

void NetworkClient::ReqAccountLogin(bool connectFirst) {
  UseSDK() ? ReqGameServerLoginUseVessa(connectFirst) : ReqGameServerLogin(connectFirst);
}

void NetworkClient::ReqGameServerLoginUseVessa(bool connectFirst) {
  const CTS_USER_ACCOUNT_REQT login = PlatformLogin();
  if (IsNullId(login.UserID) || IsNullId(login.SessionToken)) {
    return AskAboutConnectionLost([](bool) { Scenes::Load("Logo"); });
  }
  ShowServerProgress(connectFirst);
  if (!connectFirst) return SendAccountLogin(login);
  Connect([this](bool connected) {
    if (!connected) return TellServerUnreachable();
    CTS_USER_ACCOUNT_REQT login = PlatformLogin();
    login.MacAddress = Utility::GetMacAddress();
    SendAccountLogin(login);
  });
}

void NetworkClient::ReqGameServerLogin(bool connectFirst) {
  ShowServerProgress(true);
  if (!connectFirst) return SendAccountLogin(DeveloperLogin());
  Connect([this](bool connected) {
    if (!connected) return TellServerUnreachable();
    RecordFirstLogin();
    SendAccountLogin(DeveloperLogin());
  });
}

void NetworkClient::SendAccountLogin(const CTS_USER_ACCOUNT_REQT& login) {
  _LoginWait.Reset();
  _AwaitingLogin = true;
  After(
      _LoginWait, PacketHandler::PACKET_TIMEOUT, [this] { FailLogin("Login_NoAnswer"); }, TimeKind::Unscaled);
  Send(login);
}

// A close that the server forces answers the sign-in too: its own words then tell why, and the close that follows is no
// silence.
bool NetworkClient::EndsLoginWait(const Format& packet, bool admitted) {
  const PacketID id = packet.GetCode();
  const bool answers = id == PacketID::STC_USER_ACCOUNT_ACK || id == PacketID::STC_USER_ACCOUNT_NAK ||
                       id == PacketID::STC_DISCONNECT_USER_NTF;
  if (!_AwaitingLogin || !answers) return false;
  EndLoginWait();
  if (!admitted) FailLogin("Login_BadAnswer");
  return true;
}

void NetworkClient::EndLoginWait() {
  _LoginWait.Reset();
  _AwaitingLogin = false;
}

// Like a refusal, but the server cannot be trusted with another try on this connection, so it goes. At the title a tap
// tries again; elsewhere, where the server asked for the sign-in again, nothing is left to stay for once the player has
// read why.
void NetworkClient::FailLogin(std::string_view reasonKey) {
  EndLoginWait();
  DropSocket();
  ProcessHandlerError();
  const bool atTitle = Scenes::Active() == kLoginScene;
  if (!atTitle) DisconnectChat();
  const SessionPrompts::Answer leave = [](bool) { LeaveForLogin(); };
  if (const auto popup = SessionPrompts::Shown()) {
    popup->OnYesPopup(ToLocales(reasonKey), atTitle ? SessionPrompts::Answer{} : leave);
  } else if (!atTitle) {
    LeaveForLogin();
  }
}

void NetworkClient::RecordFirstLogin() {
  if (Preferences::GetInt("FIRST_LOGIN") != 0) return;
  ServiceManager::Instance()->EventLog().Log("first_login");
  Preferences::SetInt("FIRST_LOGIN", 1);
  Preferences::Save();
  first_login = true;
}

void NetworkClient::ReConnectUserLogin() { StartRoutine(ReqUL()); }

Routine NetworkClient::ReqUL() {
  co_await Seconds(1);
  ReqAccountLogin(false);
}

void NetworkClient::OfferReLogin() {
  AskAboutConnectionLost([client = Ref(this)](bool confirmed) {
    if (confirmed && client) client->ReqSimpleLogin();
  });
}

void NetworkClient::ReqSimpleLogin() {
  if (!MayRetry()) return LeaveForLogin();
  ShowServerProgress(true);
  SetAddress(_clientConfig.ServerIP, _clientConfig.ServerPort);
  const Account& account = SignedIn();
  Request(this, CTS_USER_SIMPLE_LOGIN_REQT{.UserID = account.userId(), .SessionToken = account.tempToken()})
      .OnAck([] {
        ShowServerProgress(false);
        Publish(SessionResumed{});
      })
      .OnNak([] {
        DisconnectChat();
        ShowServerProgress(false);
        LeaveForLogin();
      })
      .OnError([this] {
        ShowServerProgress(false);
        // A close that the server forced has said why, and leaves nothing to try again.
        if (Scenes::Active() == kLoginScene || ForcedDisconnect) return;
        MayRetry() ? OfferReLogin() : LeaveForLogin();
      });
}

void NetworkClient::ReqMoveServerLogin(const std::string& serverIP, int serverPort, const std::string& moveToken,
                                       const std::string& userId, int32_t userSeq, int32_t teleportIndex) {
  const CTS_MOVE_SERVER_LOGIN_REQT login{.UserID = userId,
                                         .MoveToken = moveToken,
                                         .CharacterSeq = userSeq,
                                         .TeleportIndex = teleportIndex,
                                         .AuthType = AccountType::Develop};
  // The world is already emptied and the old server has let go, so there is nothing to stay for, nor anything to take
  // up again: the new server is let go too, unheard, and a re-login that its close offered is withdrawn. One that
  // closed the game itself has said why.
  const auto giveUp = [this] {
    if (ForcedDisconnect) return;
    DropSocket();
    DisconnectChat();
    ShowServerProgress(false);
    EndConnectionLostOffer();
    AskAboutConnectionLost([](bool) { LeaveForLogin(); });
  };

  SetAddress(serverIP, serverPort);
  Connect([=, this](bool connected) {
    if (!connected) return giveUp();
    Request(this, login)
        .OnAck([this](const STC_MOVE_SERVER_LOGIN_ACK& ack) {
          StopAllSound();
          IsMapChange = true;
          MapIndex = ack.MapIndex();
          SignedIn().tempToken() = ack.TempToken();
          ShowServerProgress(false);
          Publish(ServerMoveLoggedIn{});
        })
        .OnNak(giveUp)
        .OnError(giveUp);
  });
}

// The scene changes with the character list, which the server sends next.
void NetworkClient::GotoCharacterSelect() {
  Publish(CharacterSelectAsked{});
  StopAllSound();
  Request(this, CTS_VIEW_CHARACTER_REQT{}).OnAck([] { DisconnectChat(); }).OnNak([] { ReturnToLogin(false); });
}

void NetworkClient::ReqSelectIntegratedServer(int8_t selectServer, std::function<void()> refused) {
  Request(this, CTS_INTEGRATED_INTEGRATED_CONFIRM_REQT{.Integrated = selectServer})
      .OnAck([this] { ReqAccountLogin(true); })
      .OnNak(refused)
      .OnError(refused);
}

}  // namespace farland
