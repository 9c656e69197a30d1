#include "platform/native/vessa_log.h"

#include "foundation/vessa_config_setting.h"
#include "platform/native/vessa_bridge.h"

namespace farland {

VessaLog* VessaLog::GetInstance() {
  const Ref<VessaBridgeController> controller = VessaBridgeController::Instance();
  return controller ? &controller->mLogInstance : nullptr;
}

void VessaLog::SetPauseSend(bool bPause) {
  mPause = bPause;
  if (!bPause) mLogWriteTime = LOG_SEND_INTERVAL;
}

void VessaLog::AddLog(VessaLogData kData, bool bImmediate) {
  if (!VessaConfigSetting::Instance().useLog) return;
  if (bImmediate) return SendGameLog(kData, {});
  mLogList.push_back(std::move(kData));
}

void VessaLog::Update() {
  if (mPause || mLogList.empty() || mProcessingLog || !VessaConfigSetting::Instance().useLog) return;
  mLogWriteTime -= Clock::Delta();
  if (mLogWriteTime > 0) return;
  mProcessingLog = true;
  SendGameLog(mLogList.front(), [self = Ref(this)](VessaResult result) {
    if (self) self->OnSendResult(result);
  });
}

void VessaLog::SendGameLog(const VessaLogData& kData, std::function<void(VessaResult)> callback) {
  // The contents serve as the record's key too.
  VessaBridge::Ask("vessa_send_game_log", "vessa_send_game_log_callback", ResultOnly, callback, kData.Contents,
                   kData.DB, kData.Table, kData.Contents);
}

void VessaLog::OnSendResult(VessaResult eResult) {
  if (!std::exchange(mProcessingLog, false)) return;
  const bool sent = eResult == VessaResult::SUCCESS;
  if (sent) mLogList.pop_front();
  mLogWriteTime = sent ? LOG_SEND_INTERVAL : LOG_SEND_INTERVAL_AFTER_FAILED;
}

}  // namespace farland
