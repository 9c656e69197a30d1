#pragma once

#include <string>
#include <vector>

#include "platform/native/vessa_bridge.h"

namespace farland {

// The native SDK's numbering, which is not that of Channel.
FARLAND_ENUM(VessaChannel, int32_t, Corvella, Facebook, Kakao, GooglePlus, AppleGameCenter, Naver, Steam, Guest, Max);
FARLAND_ENUM(VessaChannelOptionType, int32_t, Cancel, UpdateChannelConnection, LoadChannelConnection,
             NewChannelConnection);

struct VessaChannelInfo {
  VessaChannel channel{};
  std::string channelID;
};

// One way to go on after connecting a channel.
struct VessaChannelOption {
  VessaChannel channel{};
  VessaChannelOptionType type{};
  std::string channelID;
  std::string playerID;

  std::string ToString() const;
};

// The player's session in the native SDK.
class VessaSession {
 public:
  // Only the first call counts.
  static void CreateSession();
  // Null before that.
  static VessaSession* GetInstance();

  void ResetSession();
  void LoginSession(DelegateOf<std::vector<VessaChannelInfo>> callback);

  std::string GetPlayerID() const;
  std::string GetGameToken() const;
  std::string GetAppToken() const;
  void SetAppToken(const std::string& token);

  // Empty when the channel is not linked.
  std::string GetChannelID(VessaChannel eChannel) const;
  void ConnectChannel(VessaChannel eChannel, DelegateOf<std::vector<VessaChannelOption>> callback);
  void SelectChannelOption(const VessaChannelOption& kOption, DelegateOf<VessaChannelOption> callback);
  void DisconnectChannel(VessaChannel kChannel, DelegateOf<VessaChannelOption> callback);

 private:
  bool _Created = false;
};

}  // namespace farland
