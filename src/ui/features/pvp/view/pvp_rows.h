#pragma once

#include <cstdint>
#include <string>

#include "data/state/content_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/pvp/state/pvp_manager.h"

namespace farland {

// One kill or death of the history (ui/pvp/history_row): the other side and when it happened. A tap on it selects it.
class PvpHistoryItemListView : public Component {
 public:
  void SettingView(Shared<PvpHistoryInfo> info);
  void ShowSelected(bool value) { _SelectObj->SetActive(value); }
  const Shared<PvpHistoryInfo>& PvpHistory() const { return _PvpHistory; }

 private:
  Shared<PvpHistoryInfo> _PvpHistory;
  Control<SceneObject> _SelectObj{this, "SelectObj"};
  Control<Image> _ResultIcon{this, "ResultIcon"};
  Control<Image> _ClassIcon{this, "ClassIcon"};
  Control<Image> _GuildIcon{this, "GuildIcon"};
  Control<Text> _Time{this, "Time"};
  Control<Text> _Result{this, "Result"};
  Control<Text> _CharName{this, "CharName"};
  Control<Text> _GuildName{this, "GuildName"};
};

// One PvP reward mail (ui/pvp/reward_row): who it is for, the reward and the time it is still kept. A row that has not
// been shown yet counts 0 seconds left.
class PvpRewardItemListView : public Component {
 public:
  void SettingView(Shared<MailDataInfo> info);
  float RemainTime() const { return _RemainTime; }
  const Shared<MailDataInfo>& MailInfo() const { return _MailInfo; }

 private:
  void OnStart() override;
  void CheckUpdate();

  Shared<MailDataInfo> _MailInfo;
  double _endTime = 0;
  float _RemainTime = 0;
  std::string _strEndMail;
  Control<Text> _CharName{this, "CharName"};
  Control<Text> _GuildName{this, "GuildName"};
  Control<Text> _Reward{this, "Reward"};
  Control<Text> _RemainTimeText{this, "RemainTime"};
};

// An emoticon to choose as a taunt (ui/pvp/taunt_emotion): its picture and a check mark. A tap on it picks it.
class PvpEmotionView : public Component {
 public:
  void SettingView(int32_t emotionIndex);
  void OnSelect(bool value);
  int32_t EmotionIndex() const { return _EmotionIndex; }
  bool IsSelected() const { return _IsSelected; }

 private:
  int32_t _EmotionIndex = 0;
  bool _IsSelected = false;
  Control<Image> _EmotionImg{this, "EmotionImg"};
  Control<SceneObject> _CheckMarkImg{this, "CheckMarkImg"};
};

// A performance to choose, a kill taunt or a grave stone (ui/pvp/taunt_performance): its name and a check mark. A
// tap on it picks it.
class PvpPerformanceView : public Component {
 public:
  void SettingView(int32_t perIndex);
  void OnSelect(bool value) { _CheckMark->SetActive(value); }
  int32_t PerformanceIndex() const { return _PerformanceIndex; }

 private:
  int32_t _PerformanceIndex = 0;
  Control<Image> _Iconimg{this, "Iconimg"};
  Control<SceneObject> _CheckMark{this, "CheckMark"};
  Control<Text> _ItemName{this, "ItemName"};
};

}  // namespace farland
