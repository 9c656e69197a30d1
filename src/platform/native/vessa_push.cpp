#include "platform/native/vessa_push.h"

namespace farland {

int32_t VessaPush::SetLocalNotification(int32_t nSecond, int32_t nNotificationID, const std::string& szTitle,
                                        const std::string& szMsg, const std::string& szSnd, bool bVibrate) {
  return CallNative<int32_t>("vessa_setLocalNotification", nSecond, nNotificationID, szTitle, szMsg, szSnd, bVibrate);
}

bool VessaPush::CancelLocalNotification(int32_t nPushID) {
  return CallNative<bool>("vessa_cancelLocalNotification", nPushID);
}

void VessaPush::SendPushNotification(const std::string& szPlayerID, const std::string& szTitle,
                                     const std::string& szMsg, const std::string& szSound, bool bVibrate,
                                     DelegateResult callback) {
  constexpr int32_t kNotificationID = 1;
  VessaBridge::Ask("vessa_sendPushNotification", "vessa_send_gcm_callback", ResultOnly, callback, szPlayerID,
                   kNotificationID, szTitle, szMsg, szSound, bVibrate);
}

void VessaPush::SetUsePushNotification(PushType eType, bool bUse, DelegateResult callback) {
  VessaBridge::Ask("vessa_setUsePushNotification", "vessa_set_use_push_callback", ResultOnly, callback, eType, bUse);
}

void VessaPush::GetUsePushNotification(PushType eType, std::function<void(VessaResult, PushType, bool)> callback) {
  const auto read = [](VessaParamParser& answer) {
    return std::tuple{answer.GetResultValue(), answer.GetEnumValue<PushType>(), answer.GetBoolValue()};
  };
  VessaBridge::Ask("vessa_getUsePushNotification", "vessa_get_use_push_callback", read, callback, eType);
}

}  // namespace farland
