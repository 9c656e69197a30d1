/*
 * Declares the entry popup and the slot it repeats for each difficulty. A slot holds its table row
 * and the picked entry item and offers them through getters; the popup points at the chosen slot
 * and reads them from there, so the item is stored in one place only.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One difficulty in the entry popup: its zen, its choice of entry item, the monsters' buffs and its level lock.
class SpecialDungeonEnterSlot : public Component {
 public:
  SpecialDungeonEnterSlot();
  void SettingView(Checked<const TBL::FLM_StageDungeon::DungeonDifficulty> difficulty);
  void SetSelect(bool value) { _Select->SetActive(value); }
  void DropdownValueChanged(int32_t option);
  // Null until SettingView has run, so callers test it before use.
  const TBL::FLM_StageDungeon::DungeonDifficulty* Difficulty() const { return _dungeonDifficulty; }
  uint32_t NeedItemIndex() const { return _needItemIndex; }
  int64_t NeedItemCount() const { return _needItemCount; }

 private:
  void OnClick_BG();
  void OnClick_MoveBtn();
  void SetColors();

  const TBL::FLM_StageDungeon::DungeonDifficulty* _dungeonDifficulty = nullptr;
  // Index 0 with count 0 stands for no entry item.
  uint32_t _needItemIndex = 0;
  int64_t _needItemCount = 0;
  Control<Button> _BG, _MoveBtn;
  Control<Text> _Title, _Enter_1_Resource_Count, _DisableLV;
  BoundList<SpecialDungeonSkillSlot, MonsterBuff> skillSlotList{this, "ContentReward", "ui/dungeon/skill_slot"};
  Control<SceneObject> _Select, _DisableBG;
  Control<Dropdown> _Dropdown;
};

// The difficulties of one dungeon side by side, to choose one and enter it.
class SpecialDungeonEnterUI : public SingletonClassWithoutDontDestroy<SpecialDungeonEnterUI> {
 public:
  SpecialDungeonEnterUI();
  // Can be called again while the popup is shown: the slots are filled anew and the choice starts
  // over at selectIndex.
  void Open(const TBL::FLM_StageDungeon::DungeonGroup& group, const std::string& title, int32_t selectIndex);
  void Close();
  void SetSelectEnterSlot(SpecialDungeonEnterSlot& cell);
  // The dungeon opened last. It is 0 before the first Open and stays set after Close, so IsShown
  // is what tells whether the popup is up.
  uint32_t GetDungeonIndex() const { return _dungeonIndex; }
  SceneObject& GetEnterBtnObj() const;
  bool IsShown() const { return _SpecialDungeonEnterObj->ActiveSelf(); }

 private:
  void OnClick_EnterBtn();

  uint32_t _dungeonIndex = 0;
  const TBL::FLM_StageDungeon::DungeonGroup* _dungeonGroup = nullptr;
  // Points at a row owned by the list below, so it has to be cleared before the rows are made
  // again.
  SpecialDungeonEnterSlot* _selectEnterSlot = nullptr;
  Control<SceneObject> _SpecialDungeonEnterObj;
  BoundList<SpecialDungeonEnterSlot> specialDungeonEnterSlotList{this, "EnterSlots", "ui/dungeon/enter_slot"};
  Control<Text> _Title;
  Control<Button> _CloseBtn, _DungeonInfoBtn, _EnterBtn;
};

}  // namespace farland
