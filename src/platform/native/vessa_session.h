#pragma once

#include <string>
#include <vector>

#include "foundation/vessa_records.h"
#include "platform/native/vessa_bridge.h"

namespace farland {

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
