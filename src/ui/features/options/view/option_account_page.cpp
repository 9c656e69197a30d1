/*
 * Shows the signed-in account and runs its actions: linking a guest to a channel, logging out,
 * changing the language, using a coupon and opening web pages. Linking is a chain of callbacks:
 * channel sign-in, an inquiry whether that channel is free, a guest session, then the connect
 * request. The account's current signer is shared state that the chain switches on the way, and
 * failures after the sign-in starts put it back to guest. The player id changes hands only in the
 * last step, so a broken chain leaves the guest's id as it was.
 */
#include "ui/features/options/view/option_account_page.h"

#include <fmt/format.h>

#include <charconv>

#include "data/state/character_info.h"
#include "data/state/option_manager.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "foundation/vessa_config_setting.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "platform/account/global_config.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/vessa_sdk_manager.h"
#include "platform/web_view/web_view_manager.h"
#include "protocol/messages/growth.h"
#include "rules/device_rules.h"
#include "support/strings.h"
#include "support/utf16.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr Color kLinkedColor{1, 1, 1, 1};
constexpr Color kUnlinkedColor{0.5f, 0.5f, 0.5f, 1};

Account& TheAccount() { return ServiceManager::Instance()->Account(); }

// The spinner does not count its calls here; each step that waits turns it on and its answer turns
// it off first, before any branch can return.
void Spinner(bool show) {
  if (const auto popups = GlobalPopup::Instance()) popups->OnServerProgress(show);
}

void Tell(const std::string& text) {
  if (const auto popups = GlobalPopup::Instance()) popups->OnYesPopup(text);
}

// The text after the first "_" of a button's name: "Channel_3" is Facebook.
std::optional<Channel> ChannelOfName(std::string_view name) {
  const size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  int number = 0;
  const std::string_view digits = name.substr(underscore + 1);
  // Parsing stops at the first character that is no digit, so "Channel_3b" still gives 3, while
  // "Channel_" or "Channel_x" gives nothing.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) return std::nullopt;
  // The number is not checked against the known channels; Offers turns an unknown one down, so it
  // gets no click.
  return static_cast<Channel>(number);
}

// Which channels a platform offers and wires: none of those left out gets a click.
bool Offers(PlatformKind platform, Channel channel) {
  switch (platform) {
    case PlatformKind::Android:
      return channel == Channel::GPGS || channel == Channel::Facebook || channel == Channel::Line;
    case PlatformKind::iOS: return channel == Channel::AppleGameCenter;
    default:
      return channel == Channel::GPGS || channel == Channel::AppleGameCenter || channel == Channel::Facebook ||
             channel == Channel::Line;
  }
}

}  // namespace

FARLAND_COMPONENT(Option_AccountPage);

void Option_AccountPage::OnCreate() {
  // The buttons must be gathered first, because UpdateUI colours what it finds in _Channels.
  WireChannels();
  UpdateUI();
}

void Option_AccountPage::WireChannels() {
  const PlatformKind platform = Device::Platform();
  for (const Ref<Button>& button : _AccountGroups) {
    const auto channel = ChannelOfName(button->Object().Name());
    // A button whose name carries no channel number stays as the layout has it and is never wired.
    if (!channel) continue;
    // iOS leaves the others as the layout has them.
    if (platform != PlatformKind::iOS || *channel == Channel::AppleGameCenter) {
      button->SetActive(Offers(platform, *channel));
    }
    if (!Offers(platform, *channel)) continue;
    button->Clicked.Subscribe(this, [this, ch = *channel] { OnClickChannelBtn(ch); });
    // Only offered buttons enter the list, so UpdateUI never recolours or disables the others.
    _Channels.push_back({button, *channel});
  }
}

void Option_AccountPage::OnStart() {
  std::vector<std::string> names;
  LocalizeManager::AddRangeDisplayList(names);
  // The names must be in place before SelectCurrentLocale runs, as it searches no further than the
  // dropdown's entries.
  _ProductDropdown->SetOptions(names);
  ShowPlatformObjects();
  SelectCurrentLocale();
  _CouponInput->Changed.Subscribe(this, [this](const std::string& text) {
    // The limit counts UTF-16 units, so a character outside the basic plane takes two of the 24.
    // Setting the cut text may raise Changed again, but that text is within the limit and the
    // handler then does nothing.
    if (Utf16Length(text) > kCouponLength) _CouponInput->SetText(Utf16Substring(text, 0, kCouponLength));
  });
  // Set last: until then OnLanguageChosen ignores the dropdown and OnEnable skips its refresh.
  _Init = true;
}

void Option_AccountPage::OnEnable() {
  if (_Init) UpdateUI();
}

void Option_AccountPage::ShowPlatformObjects() {
  Object().Find("Account_Android")->SetActive(Device::Platform() == PlatformKind::Android);
}

// Puts the dropdown on the locale in use, at the start and again when a change is refused. Entry i
// of the dropdown must stand for code i of the supported locales, and the shorter list bounds the
// search. A locale that is not listed leaves the selection alone.
void Option_AccountPage::SelectCurrentLocale() {
  const std::vector<std::string> codes = LocalizeManager::GetSupportLocales();
  const auto count = std::min(codes.size(), _ProductDropdown->Options().size());
  for (size_t i = 0; i < count; ++i) {
    if (codes[i] == Localization::GetCurrentLocale()) return _ProductDropdown->SetValueSilently(static_cast<int>(i));
  }
}

void Option_AccountPage::UpdateUI() {
  const Account& account = TheAccount();
  // For a guest the buttons keep their present look and stay clickable. Once a channel is linked,
  // only its own button is bright and enabled, and nothing here enables the others again.
  if (account.CurrentChannel() != Channel::GUEST) {
    for (const ChannelButton& entry : _Channels) {
      const bool linked = entry.channel == account.CurrentChannel();
      entry.button->Background().SetColor(linked ? kLinkedColor : kUnlinkedColor);
      entry.button->SetInteractable(linked);
    }
  }
  _Version->SetText(VessaConfigSetting::GetCurrentGameVersion());
  _Account->SetText(FLM_Extentions::ToChannelString(account.CurrentChannel()));
  // The nickname keeps its old text while no character information exists.
  if (const auto character = CharacterInfo::Instance()) _ChracterNick->SetText(character->CharInfo.CharNickName);
  _Language->SetText(LocalizeManager::GetCurLanguageText());
}

void Option_AccountPage::OnClickChannelBtn(Channel ch) {
  Account& account = TheAccount();
  if (account.CurrentChannel() != Channel::GUEST) return;
  // A sign-in left over from an earlier try is ended first, so that the link starts with a new
  // one.
  if (PlatformSigner& signer = account.UpdateSigner(ch); signer.IsAuth()) signer.SignOut(this, {});
  // Looking up the channel's signer switched the account to it. It must be a guest again before
  // the question is asked, as GuestLinkToChannel accepts nobody else and a "no" must change
  // nothing.
  account.UpdateSigner(Channel::GUEST);
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("PopUp_Msg_04"), [this, ch](bool yes) {
    if (yes) GuestLinkToChannel(ch);
  });
}

void Option_AccountPage::GuestLinkToChannel(Channel ch) {
  const Account& account = TheAccount();
  // Tested again because the account may have changed while the question was open.
  if (account.CurrentChannel() != Channel::GUEST) return Tell(ToLocales("PopUp_AlreadyConnectedChannel"));
  // The player in use must be the stored guest; otherwise the connect request would link an id
  // other than the one being played. This case ends without a message.
  if (account.GuestPID() != account.CurrentPID()) return;
  GuestLink(ch);
}

void Option_AccountPage::GuestLink(Channel ch) {
  Spinner(true);
  TheAccount().UpdateSigner(ch).SIgnIn(this, [this, ch](bool success) { OnChannelSignedIn(ch, success); });
}

void Option_AccountPage::OnChannelSignedIn(Channel ch, bool success) {
  Spinner(false);
  PlatformSigner& signer = TheAccount().UpdateSigner(ch);
  // A failed or cancelled sign-in returns the page to the guest and also signs the channel out, so
  // no half-finished sign-in is left behind.
  if (!success) {
    BackToGuest();
    signer.SignOut(this, {});
    return;
  }
  Spinner(true);
  VessaSDKManager::Instance()->ReqChannelInquiry(
      this, ch, signer.GetChannelID(),
      [this, ch](const VessaAPIs::Inquiry::Result& answer) { OnInquiry(ch, static_cast<int>(answer.code)); });
}

void Option_AccountPage::OnInquiry(Channel ch, int code) {
  Spinner(false);
  // "Not linked" is the answer that lets the chain go on: nobody has this channel account yet. The
  // guest then signs in to get a session, whose answer also lists the channels that the guest
  // already has.
  if (code == static_cast<int>(VessaCode::CHANNEL_NOT_LINKED)) {
    VessaSDKManager::Instance()->SignIn(this, TheAccount().GuestPID(), 0,
                                        [this, ch](const VessaAPIs::SignIn::Result& answer) { OnSession(ch, answer); });
    return;
  }
  // Success means that the channel account already belongs to a player, so the link is refused
  // with its own message. Other codes are named by SayFailed, and both ways end as a guest.
  if (code == static_cast<int>(VessaCode::SUCCESS)) {
    Tell(ToLocales("PopUp_Msg_06"));
  } else {
    SayFailed(code);
  }
  BackToGuest();
}

// A guest whose session lists linked channels is no guest to link; that says the inquiry's code, a refused session
// its own.
void Option_AccountPage::OnSession(Channel ch, const VessaAPIs::SignIn::Result& answer) {
  if (!answer.Succeeded() || !answer.channels.empty()) {
    SayFailed(static_cast<int>(answer.Succeeded() ? VessaCode::CHANNEL_NOT_LINKED : answer.code));
    return BackToGuest();
  }
  Account& account = TheAccount();
  // The new session's token replaces the old one before the connect request goes out.
  account.CurrentGameToken = answer.gametoken;
  Spinner(true);
  VessaSDKManager::Instance()->ReqChannelConnect(
      this, ch, account.UpdateSigner(ch).GetChannelID(), account.GuestPID(), "null",
      [this, ch](const VessaAPIs::Connect::Result& connected) { OnConnected(ch, static_cast<int>(connected.code)); });
}

void Option_AccountPage::OnConnected(Channel ch, int code) {
  Spinner(false);
  Account& account = TheAccount();
  if (code != static_cast<int>(VessaCode::SUCCESS)) {
    SayFailed(code);
    return BackToGuest();
  }
  // The id is copied before the stored guest id is cleared below. The player keeps the same id,
  // now reached through the channel: guest "A" plays on as "A", but no guest of that id remains on
  // the device.
  const std::string guest = account.GuestPID();
  account.SetCurrentPID(guest);
  GlobalConfig::SetGUEST_PID(kNullId);
  // The channel must be current before UpdateUI, which reads it to light the linked button and
  // show its name.
  account.UpdateSigner(ch);
  UpdateUI();
  Tell(ToLocales("PopUp_Msg_05"));
}

// The common way out of a failed link. It changes the signer and the display but leaves the player
// id alone, so the guest can play on or try again.
void Option_AccountPage::BackToGuest() {
  TheAccount().UpdateSigner(Channel::GUEST);
  UpdateUI();
}

void Option_AccountPage::SayFailed(int code) {
  Tell(ToLocales("PopUp_ChannelConnectFailed", true, EnumName(static_cast<VessaCode>(code))));
}

void Option_AccountPage::LogOut() {
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("PopUp_Msg_09"), [this](bool yes) {
    if (!yes) return;
    // Captures nothing, so it can be copied into the sign-out callback and run whenever that
    // answers.
    const auto leave = [] {
      Account& account = TheAccount();
      account.UpdateSigner(Channel::GUEST);
      // The identity is cleared before the connection closes, so the login screen never meets the
      // old player id or token.
      account.SetCurrentPID(kNullId);
      account.CurrentGameToken = kNullId;
      const auto client = NetworkClient::Instance();
      // With no client there is nothing to disconnect, so the login screen opens directly;
      // otherwise it waits for Disconnect to answer.
      if (!client) return ReturnToLogin(false);
      client->ForcedDisconnect = true;
      client->Disconnect([](bool) { ReturnToLogin(false); });
    };
    const Ref<PlatformSigner> signer = TheAccount().CurrentSigner();
    // A channel is signed out before the account is cleared, while its signer is still the current
    // one. The result is ignored: even a failed sign-out leads to the login screen.
    if (signer && signer->Channel() != Channel::GUEST) return signer->SignOut(this, [leave](bool) { leave(); });
    leave();
  });
}

void Option_AccountPage::OnLanguageChosen(int index) {
  const std::vector<std::string> codes = LocalizeManager::GetSupportLocales();
  if (!_Init || index < 0 || static_cast<size_t>(index) >= codes.size()) return;
  const std::string code = codes[index];
  // Choosing the present language asks nothing, which also ends any echo from SelectCurrentLocale.
  if (code == Localization::GetCurrentLocale()) return;
  // While the field reports a last battle the change is refused, and the dropdown must go back
  // because it already shows the new choice.
  if (const auto battle = Battle::Instance(); battle && battle->CheckExistLastBattle(true))
    return SelectCurrentLocale();
  const std::string entry = _ProductDropdown->Options()[index].Label;
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("SystemMsg_LanguageChange", true, entry),
                                                [this, code](bool yes) {
                                                  if (!yes) return SelectCurrentLocale();
                                                  Localization::SetCurrentLocale(code, [] {
                                                    // The tables reload first, so that the quest texts
                                                    // and the listeners of OnLocalized do not work from
                                                    // the old language. The return to character
                                                    // selection comes after all of them.
                                                    TableManager::ReloadTableForLocaleChanged();
                                                    QuestHelper::LoadMainQuestDesDic();
                                                    Localization::OnLocalized();
                                                    if (const auto client = NetworkClient::Instance())
                                                      client->GotoCharacterSelect();
                                                  });
                                                });
}

void Option_AccountPage::OnClick_CouponBtn() {
  const std::string code = _CouponInput->GetText();
  // An empty field is answered on the spot and sends no request.
  if (code.empty()) return ShowMessage("eFailure_CouponEnter");
  Request(this, CTS_COUPON_USE_REQT{.CouponCode = code})
      .OnAck([](const STC_COUPON_USE_ACK&) {
        // The text alone, under no message key of its own.
        if (const auto prompts = WorldPrompts::Shown()) prompts->AddMsg("", ToLocales("Event_UI_018"));
      })
      .OnNak([](ErrorCode refusal) { ShowRefusal(refusal); })
      .OnError([] {});
}

void Option_AccountPage::OnClick_Btn_Terms() {
  WebViewManager::ShowNoticeView(ToLocales("Option_Terms"), OptionManager::Instance()->url_terms);
}

void Option_AccountPage::OnClick_Btn_Privacy() {
  WebViewManager::ShowNoticeView(ToLocales("Option_Privacy"), OptionManager::Instance()->url_privacy);
}

// The device's own texts go into the address percent-encoded.
void Option_AccountPage::Inquiry() {
  // On anything but a phone the button does nothing.
  if (!Device::IsPhone()) return;
  const auto zone = VessaConfigSetting::Instance().GetCurrentZone();
  const DeviceFacts& device = Device::Facts();
  const std::string url =
      fmt::format("{}v1/inquiry?locale={}&playerId={}&device={}&osVersion={}&gameVersion={}", zone->sdk_uri,
                  PercentEncode(Localization::GetCurrentOnlyLanguageCode()), PercentEncode(TheAccount().CurrentPID()),
                  PercentEncode(device.Name), PercentEncode(device.OperatingSystem),
                  PercentEncode(VessaConfigSetting::GetCurrentGameVersion()));
  WebViewManager::ShowNoticeView("Inquiry", url);
}

}  // namespace farland
