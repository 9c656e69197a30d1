#pragma once

#include <vector>

#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/scene/control.h"
#include "platform/account/channel.h"

namespace farland {

// Signs in through one channel.
class AccountButtonModel : public Component {
 public:
  void SetChannel(Channel cn);
  void OnClickLogin();
  // Pictures come with the patch, so this is repeated each time that the buttons are shown.
  void Refresh();

 private:
  Control<Button> _Button{this, "Channel", &AccountButtonModel::OnClickLogin};
  Control<Image> accountImage{this, "ChannelIcon"};
  Control<Text> _Label{this, "ChannelName"};
  Channel channel = Channel::GUEST;
};

// Fills its object with a button for each channel of the platform.
class AccountButtonGroup : public Component {
 public:
  static std::vector<Channel> ChannelsOf(PlatformKind platform);
  void UpdateAll();

 private:
  void OnCreate() override;
  void OnEnable() override { UpdateAll(); }

  std::vector<Ref<AccountButtonModel>> models;
};

// Shows the icon of the channel that the player is signed in with.
class LinkedAccount : public Component {
 public:
  void Configure(LayoutReader& reader) override;

 private:
  void OnStart() override { StartRoutine(Follow()); }
  Routine Follow();

  bool awakeShowLatestAccount = true;
};

}  // namespace farland
