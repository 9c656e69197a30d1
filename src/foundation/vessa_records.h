#pragma once

#include <cstdint>
#include <string>

#include "support/enum_names.h"

// The records that the platform SDK hands back, alike from the desktop drivers and from the native SDK.
namespace farland {

// The SDK's numbering of the services whose accounts can be linked to a player, which is not that of Channel.
FARLAND_ENUM(VessaChannel, int32_t, Corvella, Facebook, Kakao, GooglePlus, AppleGameCenter, Naver, Steam, Guest, Max);

FARLAND_ENUM(VessaChannelOptionType, int32_t, Cancel, UpdateChannelConnection, LoadChannelConnection,
             NewChannelConnection);

struct VessaChannelInfo {
  VessaChannel channel{};
  std::string channelID;
};

// What the player may do with a channel's account: log out of it, link it to this player, switch to the player who
// owns it, or start a new player with it.
struct VessaChannelOption {
  VessaChannel channel{};
  VessaChannelOptionType type{};
  std::string channelID;
  std::string playerID;

  std::string ToString() const;
};

struct VessaCouponInfo {
  int64_t mCouponKey = 0;
  int32_t mRewardItemIndex = 0;
  bool mIsConsumed = false;
  std::string mRewardItemMessage;

  std::string ToString() const;
};

}  // namespace farland
