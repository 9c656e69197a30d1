#pragma once

#include <string>

#include "platform/account/channel.h"

namespace farland {

// What the account keeps on the device, enciphered. Every write is saved at once.
class GlobalConfig {
 public:
  static std::string USER_PID();
  // These are false when the id is not on the disk, as read back from it: it holds for this run alone.
  static bool SetUSER_PID(const std::string& playerId);
  static std::string GUEST_PID();
  static bool SetGUEST_PID(const std::string& playerId);
  static Channel LATEST_LOGIN_CHANNEL_METHOD();
  static void SetLATEST_LOGIN_CHANNEL_METHOD(Channel channel);

  static bool IsApplicationFirstRun();
  static void DirtyApplicationFirstRun();
};

}  // namespace farland
