#pragma once

#include <cstdint>
#include <vector>

#include "data/state/content_records.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

class BaseBuffSlot;

// The toggle of one difficulty, captioned with its number and level, red while the character is below it. It tells
// when it is turned on.
class SpecialDungeonToggle : public Component {
 public:
  SpecialDungeonToggle();
  // The first difficulty is on as the detail opens.
  void SettingView(const Checked<const TBL::FLM_StageDungeon::DungeonDifficulty>& difficulty, int index);

  Subject<> OnClickEvent;

 private:
  void OnValueChanged_Toggle_Normal(bool on);
  void ShowCaption(bool on);

  uint32_t _openLevel = 0;
  Control<Toggle> _Toggle_Normal;
  Control<Text> _OnLabel, _OffLabel, _OnEnterLevel, _OffEnterLevel;
};

// A monster buff of a difficulty.
struct MonsterBuff {
  uint32_t Ability = 0;
  int32_t Difficulty = 0;
};
// A buff that the boss match's monsters carry: only its icon, over the whole slot, never covered.
struct BossMonsterBuff {
  uint32_t Ability = 0;
};
// The monsters' buffs of a difficulty; a lone 0 names none.
std::vector<MonsterBuff> MonsterBuffs(const TBL::FLM_StageDungeon::DungeonDifficulty& difficulty);

// A monster buff of a difficulty, covered while the server does not name it active.
// A tap names the buff beside it; a long press opens its description.
class SpecialDungeonSkillSlot : public Component {
 public:
  SpecialDungeonSkillSlot();
  void SettingView(const MonsterBuff& buff);
  void SettingView(const BossMonsterBuff& buff);
  bool Covered() const;

 private:
  void OnSimpleBuffToolTip(const Ref<BaseBuffSlot>& slot);
  void OnBuffToolTip(const Ref<BaseBuffSlot>& slot);

  Checked<const TBL::FLM_ApplyAbility::Ability> _ability;
  Control<Image> _Image;
  Control<SceneObject> _LockBG;
  Control<BaseBuffSlot> _BuffSlot;
  bool _listening = false;
};

// A dungeon's difficulties with their level, power, drops, monster buffs and entry costs; entry and bought time.
class SpecialDungeonDetailUI : public SingletonClassWithoutDontDestroy<SpecialDungeonDetailUI> {
 public:
  SpecialDungeonDetailUI();

  void Open(const TBL::FLM_StageDungeon::DungeonGroup& dungeonGroup, Shared<CUserStageDungeonInfo> UserStageDungeonInfo,
            bool isOpen, uint32_t remainTime);
  void Close();
  bool IsShown() const { return _SpecialDungeonDetailObj->ActiveSelf(); }
  int32_t ToggleCount() const { return specialDungeonToggleList.Count(); }

 private:
  void OnCreate() override;
  void ShowInfo(int index);
  void SetCombatInfo(int32_t index);
  void MakeDropDownList();
  void CheckNeedResourceColor();
  void CheckEnterBtn();
  void DropdownValueChanged(int32_t value);
  void ShowCharge();
  void OnClick_CloseBtn() { Close(); }
  void OnClick_EnterBtn();
  void OnClick_ChargeBtn();
  void OnClick_CloseEnterBtn();
  void OnClick_AllDifficultiesBtn();
  void ReqAddTime();

  std::vector<Checked<const TBL::FLM_StageDungeon::DungeonDifficulty>> _dungeonDifficultyList;
  const TBL::FLM_StageDungeon::DungeonGroup* _dungeonGroup = nullptr;
  Checked<const TBL::FLM_StageDungeon::DungeonDifficulty> selectDungeonDifficulty;
  Shared<CUserStageDungeonInfo> _UserStageDungeonInfo;
  int32_t _selectIndex = 0;
  bool _isOpen = false;
  uint32_t _needItemIndex = 0;
  int64_t _needItemCount = 0;
  int32_t _needItemSelectIndex = 0;
  uint32_t _remainTime = 0;

  Control<SceneObject> _SpecialDungeonDetailObj;
  BoundList<SpecialDungeonToggle> specialDungeonToggleList{this, "AreaTab", "ui/dungeon/difficulty_toggle"};
  BoundList<ViewItemSlot> dropItemSlotList{this, "ItemContent", "ui/dungeon/drop_slot"};
  BoundList<SpecialDungeonSkillSlot, MonsterBuff> specialDungeonSkillSlotList{this, "SkillContent",
                                                                              "ui/dungeon/skill_slot"};
  Control<Text> _Title, _UsedTimeText, _ChargeText, _EnterLevelText, _RecommendCombatPowerText, _CurrentCombatPowerText,
      _Enter_1_Resource_Count, _OpenLevelText;
  Control<Button> _CloseBtn, _EnterInfoBtn, _EnterBtn, _ChargeBtn, _CloseEnterBtn, _AllDifficultiesBtn;
  Control<Dropdown> _Dropdown;
};

}  // namespace farland
