#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "platform/account/channel.h"
#include "platform/web_api/endpoints.h"

namespace farland {

class PlatformSigner;

// Who is signed in, and what the account can do: link a guest to a sign-in channel, sign out, change the language,
// redeem a coupon, and open the terms, the privacy policy and the customer inquiry.
class Option_AccountPage : public Component {
 public:
  // The longest coupon code.
  static constexpr int kCouponLength = 24;

  void UpdateUI();
  void OnClickChannelBtn(Channel ch);
  void LogOut();
  void Inquiry();

 private:
  struct ChannelButton {
    Ref<Button> button;
    Channel channel;
  };

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void WireChannels();
  void ShowPlatformObjects();
  void SelectCurrentLocale();
  void OnLanguageChosen(int index);

  // Linking a guest: each step answers the one before; every failure goes back to the guest signer.
  void GuestLinkToChannel(Channel ch);
  void GuestLink(Channel ch);
  void OnChannelSignedIn(Channel ch, bool success);
  void OnInquiry(Channel ch, int code);
  void OnSession(Channel ch, const VessaAPIs::SignIn::Result& answer);
  void OnConnected(Channel ch, int code);
  void BackToGuest();
  static void SayFailed(int code);

  void OnClick_Btn_Terms();
  void OnClick_Btn_Privacy();
  void OnClick_CouponBtn();

  Controls<Button> _AccountGroups{this, "AccountGroups"};
  Control<Dropdown> _ProductDropdown{this, "ProductDropdown", &Option_AccountPage::OnLanguageChosen};
  Control<Text> _ChracterNick{this, "ChracterNick"};
  Control<Text> _Account{this, "Account"};
  Control<Text> _Language{this, "Language"};
  Control<Text> _Version{this, "Version"};
  Control<Button> _Btn_Terms{this, "Btn_Terms", &Option_AccountPage::OnClick_Btn_Terms};
  Control<Button> _Btn_Privacy{this, "Btn_Privacy", &Option_AccountPage::OnClick_Btn_Privacy};
  Control<Button> _CouponBtn{this, "CouponBtn", &Option_AccountPage::OnClick_CouponBtn};
  Control<TextInput> _CouponInput{this, "CouponInput"};
  Control<Button> _LogOutBtn{this, "LogOutBtn", &Option_AccountPage::LogOut};
  Control<Button> _InquiryBtn{this, "InquiryBtn", &Option_AccountPage::Inquiry};

  std::vector<ChannelButton> _Channels;
  bool _Init = false;
};

}  // namespace farland
