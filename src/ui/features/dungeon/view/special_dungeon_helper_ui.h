#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/geometry.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"

namespace farland {

class TimerDraw;

// The snake tower's goal, and the wave that it has reached. The texts are keys.
class SpecialDungeonMissionHelperUI : public Component {
 public:
  SpecialDungeonMissionHelperUI();

  void SetInfo(std::string_view title, std::string_view desc, int32_t waveCount, int32_t totalWaveCount);
  void SetWave(std::string_view desc, int32_t waveCount, int32_t totalWaveCount);
  void Hide() { SetActive(false); }

 private:
  // The count stays empty; the three take the quest tracker's colours of a goal not yet reached.
  void ShowCount();

  Control<Text> _Title, _Desc, _CountText;
};

// The clock and the exit of a timed dungeon. While it is open, the player counts as being inside one.
class SpecialDungeonHelperUI : public SingletonClassWithoutDontDestroy<SpecialDungeonHelperUI> {
 public:
  SpecialDungeonHelperUI();

  // Both set the end and halt the clock until Open; the first also lifts a pause.
  void SetStageDungeonRemainSec(int64_t StageDungeonRemainSec);
  void RefreshDungeonRemainSec(int64_t StageDungeonRemainSec);
  // It stays closed unless there is time left, and closes by itself when that is up.
  void Open();
  void Close();
  bool IsOpen() const { return _Base->ActiveSelf(); }
  // Freezes the digits.
  void SetStop(bool value) { _isStop = value; }

  // With `enter` the round or wave was already running when the player came, and is not announced.
  void SetRound(int32_t colosseumIndex, int64_t remainsec, bool enter);
  void SetWave(Checked<const TBL::FLM_DungeonSection::SnakeTower> snakeTower, int32_t waveCount, int32_t totalWaveCount,
               bool enter);
  void SetSnakeTowerMissionInfo(int32_t waveCount, int32_t totalWaveCount);
  void HideSnakeTowerMission() { _SpecialDungeonMissionHelperUI->Hide(); }
  void ShowEffectStart();
  void TurnOffStartEffect() { _StartTweenEffect->SetActive(false); }

 private:
  void OnStart() override;
  void HearSnakeTower();
  void SetEnd(int64_t seconds);
  void UpdateTime();
  void DrawRemainTime(TimeSpan remainTimeSpan);
  void OnClick_ExitBtn();

  Control<SceneObject> _Base{this, "Base"};
  Control<SceneObject> _TweenEffect{this, "RoundBanner"};
  Control<SceneObject> _StartTweenEffect{this, "StartBanner"};
  Control<SpecialDungeonMissionHelperUI> _SpecialDungeonMissionHelperUI{this, "Mission"};
  Control<TimerDraw> _TimerDraw;
  Control<Text> _RoundText;
  Control<Button> _ExitBtn;
  Vec2 _RoundBannerHome{0}, _StartBannerHome{0};  // where the layout puts them
  DateTime _CloseDungeonDateTime;
  bool _isStop = false;
  bool _IsStageLoading = false;  // The clock runs.
};

}  // namespace farland
