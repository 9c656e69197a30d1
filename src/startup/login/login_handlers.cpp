// The account login, the character list, the way into the world, and the server's word to every player.

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/vessa_config_setting.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "net/dispatch/register.h"
#include "platform/native/vessa_utils.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_system.h"
#include "rules/time_texts.h"
#include "startup/character/character_entry.h"
#include "startup/loading/loading_ui.h"
#include "startup/login/login_ui.h"
#include "startup/login/server_integrated_ui.h"
#include "startup/scene_names.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr float kNoticeSeconds = 30;
constexpr const char* kFirstLoginKey = "FIRST_CHAR_LOGIN";

// Reports the first entry into the world once. The flag is saved at once, so that it does not
// depend on a later save.
void LogFirstLogin() {
  if (Preferences::GetInt(kFirstLoginKey) != 0) return;
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("first_char_login");
  Preferences::SetInt(kFirstLoginKey, 1);
  Preferences::Save();
}

// Two spinners may be up: the game's own and the login scene's. The second exists only while that
// scene does.
void HideLoginProgress() {
  ShowServerProgress(false);
  if (const auto login = LoginUI::Instance()) login->ShowProgress(false);
}

void Restart() { Scenes::Load(scene_names::kInit); }

// Turns a refused login into a popup whose answer decides what follows. An outdated version quits
// after either answer, and a yes opens the download page first. A timed block offers a restart or
// the end, a permanent one only the end. Any code not named here restarts from the first scene.
void ExplainRefusal(LoginUI& login, const STC_USER_ACCOUNT_NAK& refusal) {
  const std::string text = RefusalText(refusal.Code());
  switch (refusal.Code()) {
    case ErrorCode::eFailure_eFailure_Version:
      return login.ShowPopup(text, "Common_21", "Common_33", [](bool update) {
        const auto zone = VessaConfigSetting::Instance().GetCurrentZone();
        if (update && zone) Device::OpenUrl(zone->download_uri);
        VessaUtils::QuitApp();
      });
    case ErrorCode::eFailure_Auth_BlockUser:
      // The text for this code has a place for the time that is left, which is filled in here.
      return login.ShowPopup(FormatText(text, FLM_Extentions::ToRemainTimeString(refusal.BlockedRemainSecond(), 1)),
                             "Common_21", "Common_33", [](bool again) { again ? Restart() : VessaUtils::QuitApp(); });
    case ErrorCode::eFailure_Auth_PermanentBlockUser:
      return login.ShowOneButtonPopup(text, "Common_21", [](bool) { VessaUtils::QuitApp(); });
    case ErrorCode::eFailure_ServerIntegratedAccount: return;  // The list of both servers' characters comes on its own.
    default: return login.ShowOneButtonPopup(text, "Common_21", [](bool) { Restart(); });
  }
}

// A template, because two packets carry notices of different types with the same accessors. Any
// locale other than Korean or Thai gets the English message.
template <class Notice>
void ShowNotice(const Notice& notice) {
  const std::string locale = Localization::GetCurrentLocale();
  const std::string message = locale == "koKR"   ? notice.KrMessage()
                              : locale == "thTH" ? notice.ThMessage()
                                                 : notice.EnMessage();
  if (const auto popups = PopupController::Instance())
    popups->AddSystemPopupMsg(ToLocales(message), kNoticeSeconds, true);
}

}  // namespace

FARLAND_HANDLER(STC_USER_ACCOUNT_ACK, packet) {
  const auto& base = *packet.UserBase();
  // The spinner shows because the login is not over yet: the character list has still to come and
  // change the scene.
  if (const auto login = LoginUI::Instance()) login->ShowProgress(true);
  UserInfo& user = *UserInfo::Instance();
  user.UserSeq = base.UserSeq();
  user.UserNickName = user.UserId = base.UserID();
  user.SelectCharTempToken = packet.TempToken();
}

FARLAND_HANDLER(STC_USER_ACCOUNT_NAK, packet) {
  HideLoginProgress();
  // This code is not a refusal to show to the player: the client logs in again, and no popup
  // appears.
  if (packet.Code() == ErrorCode::eFailure_ReConnect) {
    if (const auto client = NetworkClient::Instance()) client->ReConnectUserLogin();
  } else if (const auto login = LoginUI::Instance()) {
    ExplainRefusal(*login, packet);
  }
}

// The answer is expected but needs no action; only the refusal below has consequences.
FARLAND_EMPTY_HANDLER(STC_USER_SIMPLE_LOGIN_ACK);

FARLAND_HANDLER(STC_USER_SIMPLE_LOGIN_NAK, packet) {
  const auto popups = PopupController::Instance();
  if (!popups) return;
  popups->OnYesWindow(true, ToLocales("SystemMsg_TimeOver_LogOut"), [](bool confirmed) {
    // The player stays where he is until he confirms; only then does the sound stop and the login
    // scene load.
    if (!confirmed) return;
    StopAllSound();
    LoadingUI::ChangeToLoginScene(false);
  });
}

FARLAND_HANDLER(STC_CHARACTER_LIST_NTF, packet) {
  UserInfo& user = *UserInfo::Instance();
  user.CharExSlot = packet.CharExSlot();
  // The packet holds the whole list, so the old entries go first. Sorting by m_DBSeq gives an
  // order that does not depend on how the server sent them.
  user.CharInfoList.clear();
  for (const UserCharacterInfo& character : packet.CharacterList()) user.CharInfoList.push_back(ToCharInfo(character));
  std::ranges::stable_sort(user.CharInfoList, {}, [](const auto& character) { return character->m_DBSeq; });

  // LoginUI::OnStart sets this flag and the exchange uses it up. The first list after the login
  // scene therefore loads the selection directly, while later ones go through the loading screen.
  if (std::exchange(user.IsFromLoginScene, false)) {
    Scenes::Load(scene_names::kSelectCharacter);
  } else if (const auto loading = LoadingUI::Instance()) {
    loading->ChangeToDefaultScene(scene_names::kSelectCharacter);
  }
}

FARLAND_HANDLER(STC_INTEGRATED_CHARACTER_LIST_NTF, packet) {
  // The login waits for the player now, who could not reach the choice through a spinner.
  HideLoginProgress();
  // The entries are unpacked into objects of their own, since the view takes those and not the
  // packet's records.
  std::vector<UserIntegratedCharacterInfoT> characters;
  for (const UserIntegratedCharacterInfo& character : packet.CharacterList()) characters.push_back(Unpack(character));
  if (const auto choice = ServerIntegratedUI::Instance()) choice->SettingView(characters);
}

FARLAND_HANDLER(STC_DISCONNECT_USER_NTF, packet) {
  // The flag is set before the connection closes, so that it already holds for whatever Disconnect
  // sets off.
  NetworkClient::Instance()->ForcedDisconnect = true;
  NetworkClient::Instance()->Disconnect();
  // What the loading screen was bringing in would only end in words of its own over these.
  if (const auto loading = LoadingUI::Instance()) loading->Abandon();
  const auto popup = GlobalPopup::Instance();
  if (!popup) return;
  // Nothing is left that could answer the player, wherever the close finds him: the back key, which answers no,
  // ends the game as OK does.
  popup->OnYesPopup(ToLocales(EnumName(packet.Code())), [](bool) {
    StopAllSound();
    VessaUtils::QuitApp();
  });
}

// The character is in: on to the world.
FARLAND_HANDLER(STC_USER_END_LOGIN_NTF, packet) {
  // The chat address and token are handed over before the scene changes, so they are in place when
  // the world loads.
  if (const auto chat = NetworkChat::Instance()) {
    chat->SetAddress(packet.ChatServerIP(), packet.ChatServerPort(), packet.ChatToken());
  }
  LogFirstLogin();
  if (const auto loading = LoadingUI::Instance()) loading->ChangeScene(scene_names::kWorld);
}

// Both broadcasts take the same path and differ only in their packet type.
FARLAND_HANDLER(STC_IMMEDIATELY_NOTICE_BRC, packet) { ShowNotice(*packet.NoticeMsg()); }

FARLAND_HANDLER(STC_NOTICE_BRC, packet) { ShowNotice(*packet.NoticeMsg()); }

}  // namespace farland
