#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

class ClipMask;
class RecyclingList;
class ViewItemSlot;

// A reward of a snake tower floor, as its table text names it ("index,amount"), checked once the floor is cleared.
struct FloorReward {
  std::string Text;
  bool Cleared = false;
};

// One reward of a floor: ui/dungeon/reward_slot.
class FloorRewardSlot : public Component {
 public:
  void SettingView(const FloorReward& reward);

 private:
  Control<ViewItemSlot> _Slot{this, "Slot"};
};

// The snake tower in the challenge tab, locked below its level.
class SpecialDungeonChallengeSlot : public Component {
 public:
  SpecialDungeonChallengeSlot();
  void SettingView(const TBL::FLM_StageDungeon::DungeonGroup* dungeonGroup);
  void SetEnterBtn(bool value);

 private:
  void OnClick_EnterBtn();
  Control<SceneObject> _LockDungeon, _LockBG;
  Control<Text> _PeriodText, _LimitLevelText;
  Control<Button> _Detail, _EnterBtn;
};

class SpecialDungeonChallengeUI : public SingletonClassWithoutDontDestroy<SpecialDungeonChallengeUI> {
 public:
  SpecialDungeonChallengeUI();
  void Open(const DungeonGroupMap& obj);
  void Close() { SetActive(false); }

 private:
  BoundList<SpecialDungeonChallengeSlot> specialDungeonChallengeSlotDic{this, "Content", "ui/dungeon/challenge_slot"};
};

// One floor of the tower list: next to play, cleared, or locked.
class SnakeTowerFloorSlot : public Component {
 public:
  SnakeTowerFloorSlot();
  void Init(uint32_t floor, uint32_t lastClearFloor, uint32_t maxFloor);
  uint32_t GetFloor() const { return _floor; }

 private:
  void OnClick_Select();
  uint32_t _floor = 0;
  Control<Image> _Image;
  Control<SceneObject> _effect_ui_snaketower_01, _BottomImage, _TopImage;
  Control<Text> _FloorText;
  Control<Button> _Select;
  SlotEffect _Glow;
};

// The tower's floors, the chosen floor's facts and rewards, and today's entries, bought entries and sweeps.
class SpecialDungeonChallengeDetailUI : public SingletonClassWithoutDontDestroy<SpecialDungeonChallengeDetailUI> {
 public:
  SpecialDungeonChallengeDetailUI();

  void ReqSnakeTowerInfo();
  void SetTowerInfo(int16_t snakeTowerEnableEnterCount, int16_t snakeTowerEnableChageCount,
                    int8_t snakeTowerEnableSweepCount);
  void Open();
  void Close();
  void Refresh(int32_t curFloor);
  void SetFloor(uint32_t floor);
  bool IsShown() const { return _ChallengeDetailBase->ActiveSelf(); }
  int32_t CurFloor() const { return _curFloor; }
  int16_t LastClearFloor() const { return _lastClearFloor; }
  int16_t EnterCount() const { return _enableEnterCount; }
  // The floors' particles show only within the tower list.
  void MaskEffect(SceneObject& effect);

 private:
  void OnCreate() override;
  void Active() { _ChallengeDetailBase->SetActive(true); }
  // Popups over the detail would otherwise have the floors' particles over them.
  void CollapseMask();
  void RestoreMask();
  void MakeSnakeTowerFloorList();
  void SetCell(SceneObject& cell, int index);
  static std::vector<FloorReward> Rewards(const std::vector<std::string>& itemList, bool cleared);
  // The row of the floor a sweep takes, the highest cleared one; none before any floor is cleared.
  Checked<const TBL::FLM_Stage::SnakeTower> SweptFloor() const;
  void ShowSweepRewards();
  void ShowCounts();
  bool IsLocked() const;
  void OnClick_EnterBtn();
  void OnClick_ChargeBtn();
  void OnClick_SweepBtn();
  void OnClick_CloseBtn() { Close(); }
  void OnClick_CloseEnterBtn();
  void OnClick_CloseSweepBtn();
  void OnClick_NextFloorBtn();
  void OnClick_PreviousFloorBtn();
  void OnClick_CurrentFloorBtn();
  void ReqCharge();
  void ReqSweep();

  int32_t _curFloor = 1;
  int16_t _enableEnterCount = 0;
  int16_t _enableChargeCount = 0;
  int8_t _enableSweepCount = 0;
  int16_t _lastClearFloor = 0;
  Checked<const TBL::FLM_Stage::SnakeTower> _curSnakeTowerTable;
  std::vector<Ref<SnakeTowerFloorSlot>> _snakeTowerFloorSlotList;

  Control<SceneObject> _ChallengeDetailBase, _BossImage, _SnakeTowerInfoObj;
  Control<ClipMask> _SpriteMask;
  BoundList<FloorRewardSlot> _ClearContent{this, "ClearContent", "ui/dungeon/reward_slot"};
  BoundList<FloorRewardSlot> _RetryContent{this, "RetryContent", "ui/dungeon/reward_slot"};
  BoundList<FloorRewardSlot> _SweepContent{this, "SweepContent", "ui/dungeon/reward_slot"};
  Control<RecyclingList> _RecyclingList;
  Control<Image> _ModeTypeImage;
  Control<Text> _ModeTypeText, _LimitTimeText, _RecommendCombatPowerText, _CurrentCombatPowerText, _Title, _Floor,
      _ChargeText;
  Control<Button> _EnterBtnText, _SweepBtnText;
  Control<Text> _Tips, _SweepTitle;
  Control<SceneObject> _NoSweep;
  Control<Button> _ChargeBtn, _CloseBtn, _EnterBtn, _SweepBtn, _CloseEnterBtn, _CloseSweepBtn, _NextFloorBtn,
      _PreviousFloorBtn, _CurrentFloorBtn;
};

}  // namespace farland
