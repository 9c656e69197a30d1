#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "platform/native/vessa_result.h"

namespace farland {

struct VessaLogData {
  std::string DB;
  std::string Table;
  std::string Contents;
};

// Hands log records to the native SDK one at a time, each until it has gone through. It keeps nothing on disk.
class VessaLog : public Lifetime {
 public:
  // The bridge controller's; null while there is none.
  static VessaLog* GetInstance();

  // It begins paused.
  void Create(bool bPauseSendLog) { mPause = bPauseSendLog; }
  void SetPauseSend(bool bPause);
  // An immediate record passes the queue and is not sent again if it fails.
  void AddLog(VessaLogData kData, bool bImmediate);
  // Once a frame.
  void Update();

 private:
  static constexpr float LOG_SEND_INTERVAL = 0.1f;
  static constexpr float LOG_SEND_INTERVAL_AFTER_FAILED = 1;

  static void SendGameLog(const VessaLogData& kData, std::function<void(VessaResult)> callback);
  void OnSendResult(VessaResult eResult);

  std::deque<VessaLogData> mLogList;
  bool mPause = true;
  float mLogWriteTime = 0;
  bool mProcessingLog = false;  // the head of the list waits for its answer
};

}  // namespace farland
