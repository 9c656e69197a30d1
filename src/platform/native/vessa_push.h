#pragma once

#include <string>

#include "platform/native/vessa_bridge.h"

namespace farland {

// Notifications through the native SDK.
class VessaPush {
 public:
  FARLAND_NESTED_ENUM(PushType, int32_t, Local, Marketing, Night);

  static int32_t SetLocalNotification(int32_t nSecond, int32_t nNotificationID, const std::string& szTitle,
                                      const std::string& szMsg, const std::string& szSnd, bool bVibrate);
  static bool CancelLocalNotification(int32_t nPushID);
  static void SendPushNotification(const std::string& szPlayerID, const std::string& szTitle, const std::string& szMsg,
                                   const std::string& szSound, bool bVibrate, DelegateResult callback);
  static void SetUsePushNotification(PushType eType, bool bUse, DelegateResult callback);
  static void GetUsePushNotification(PushType eType, std::function<void(VessaResult, PushType, bool)> callback);
};

}  // namespace farland
