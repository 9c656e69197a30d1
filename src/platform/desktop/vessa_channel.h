#pragma once

#include <string>

#include "support/enum_names.h"

namespace farland::VessaDesktop {

// The services whose accounts can be linked to a player. Only Facebook and Steam have drivers here.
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

  std::string ToString() const {
    return fmt::format("[VessaChannelOptionType] Type({}), PlayerID({}), Channel({}), ChannelID({})", type, playerID,
                       static_cast<int>(channel), channelID);
  }
};

}  // namespace farland::VessaDesktop
