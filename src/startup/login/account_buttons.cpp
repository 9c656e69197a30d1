/*
 * Builds the sign-in buttons for the platform and keeps an icon in step with the account's
 * channel. The group creates one button per channel and redraws them all whenever it is enabled,
 * since the pictures may arrive after the buttons do. A click goes to the account service and then
 * closes the sign-in popup, with a question in between for guests.
 */
#include "startup/login/account_buttons.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/locale_text.h"
#include "engine/scene/layout.h"
#include "platform/services/service_manager.h"
#include "startup/login/select_server_ui.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

// The channel's number is part of the sprite name, so renumbering the enum changes the picture: a
// value of 3 asks for common_icon_social_03.
void ShowChannelIcon(Ref<Image> image, Channel channel) {
  VessaAddressableManager::SetImageSprite(std::move(image), "atlas_login",
                                          FormatText("common_icon_social_0{0}", static_cast<int>(channel)));
}

// Empty for a channel whose button keeps the layout's label.
std::string_view LabelOf(Channel channel) {
  switch (channel) {
    case Channel::GUEST: return "Guest";
    case Channel::GPGS: return "Google";
    case Channel::AppleGameCenter: return "Apple";
    case Channel::Facebook: return "Facebook";
    case Channel::Line: return "Line";
    default: return {};
  }
}

void CloseSignInPopup() {
  if (const auto title = SelectServerUI::Instance()) title->ShowAccountUI(false);
}

}  // namespace

FARLAND_COMPONENT(AccountButtonModel);
FARLAND_COMPONENT(AccountButtonGroup);
FARLAND_COMPONENT(LinkedAccount);

void AccountButtonModel::SetChannel(Channel cn) {
  channel = cn;
  if (const std::string_view label = LabelOf(cn); !label.empty()) _Label->SetText(std::string(label));
  Refresh();
}

void AccountButtonModel::Refresh() {
  accountImage->SetColor(kWhite);
  _Label->SetColor(kWhite);
  _Label->SetActive(true);
  ShowChannelIcon(accountImage, channel);
}

void AccountButtonModel::OnClickLogin() {
  // The popup closes as soon as the login has been asked for, without waiting for its outcome.
  if (channel != Channel::GUEST) {
    ServiceManager::Instance()->Account().Login(channel);
    return CloseSignInPopup();
  }
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("Character_Create9"), [](bool yes) {
    // A no leaves the sign-in popup open, so that another channel can still be chosen.
    if (!yes) return;
    ServiceManager::Instance()->Account().GuestLogin();
    CloseSignInPopup();
  });
}

std::vector<Channel> AccountButtonGroup::ChannelsOf(PlatformKind platform) {
  if (platform == PlatformKind::Android || platform == PlatformKind::iOS) {
    return {Channel::GUEST, Channel::GPGS, Channel::Facebook, Channel::Line};
  }
  if (platform == PlatformKind::Windows) return {Channel::GUEST};
  // Any other platform gets an empty list, and so a group without buttons.
  return {};
}

void AccountButtonGroup::OnCreate() {
  for (const Channel channel : ChannelsOf(Device::Platform())) {
    models.emplace_back(Instantiate<AccountButtonModel>("ui/startup/account_button", &Object()))->SetChannel(channel);
  }
}

void AccountButtonGroup::UpdateAll() {
  for (const Ref<AccountButtonModel>& model : models) model->Refresh();
}

void LinkedAccount::Configure(LayoutReader& reader) { reader.Read("awakeShowLatestAccount", awakeShowLatestAccount); }

Routine LinkedAccount::Follow() {
  // The icons come with the patch.
  co_await Until([] { return VessaAddressableManager::Instance()->DidAddDefaultAtlases && LoginUI::isCheckedPatch(); });
  const auto show = [this](Channel channel) { ShowChannelIcon(Object().Get<Image>(), channel); };
  Account& account = ServiceManager::Instance()->Account();
  // The channel is read only after the wait, so a change made meanwhile is already in it. With
  // awakeShowLatestAccount off, the icon stays as laid out until the first change.
  if (awakeShowLatestAccount) show(account.CurrentChannel());
  account.onChangedAccount.Subscribe(this, show);
}

}  // namespace farland
