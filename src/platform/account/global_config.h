#pragma once

#include <string>

#include "platform/account/channel.h"

namespace farland {

// What the account keeps on the device, enciphered. Every write is saved at once.
class GlobalConfig {
 public:
  static std::string USER_PID();
  static void SetUSER_PID(const std::string& playerId);
  static std::string GUEST_PID();
  // False when the id could not be written to the disk: it holds for this run alone.
  static bool SetGUEST_PID(const std::string& playerId);
  static Channel LATEST_LOGIN_CHANNEL_METHOD();
  static void SetLATEST_LOGIN_CHANNEL_METHOD(Channel channel);

  static bool IsApplicationFirstRun();
  static void DirtyApplicationFirstRun();
};

}  // namespace farland
