/*
 * Shows a dungeon's difficulties as slots and sends the join request for the chosen one. Open
 * fills the slots from the table and marks the one at the given position; a click on a slot's
 * background goes back to the popup, which moves the mark and decides whether its enter button is
 * live. Each slot keeps its own entry item, and the popup reads it from the slot both when it is
 * chosen and when the button is clicked.
 */
#include "ui/features/dungeon/view/special_dungeon_enter_ui.h"

#include <fmt/format.h>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"
#include "ui/features/dungeon/view/special_dungeon_views.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {

FARLAND_COMPONENT(SpecialDungeonEnterSlot);
FARLAND_COMPONENT(SpecialDungeonEnterUI);

SpecialDungeonEnterSlot::SpecialDungeonEnterSlot()
    : _BG(this, "BG", &SpecialDungeonEnterSlot::OnClick_BG),
      _MoveBtn(this, "MoveBtn", &SpecialDungeonEnterSlot::OnClick_MoveBtn),
      _Title(this, "Title"),
      _Enter_1_Resource_Count(this, "Enter_1_Resource_Count"),
      _DisableLV(this, "DisableLV"),
      _Select(this, "Select"),
      _DisableBG(this, "DisableBG"),
      _Dropdown(this, "Dropdown", &SpecialDungeonEnterSlot::DropdownValueChanged) {}

// The slot keeps the address of the table row, not a copy, so the row must outlive it. Item and
// count go back to 0 first, since a slot filled again with a difficulty that has no item cost
// would otherwise still ask for the old one.
void SpecialDungeonEnterSlot::SettingView(Checked<const TBL::FLM_StageDungeon::DungeonDifficulty> row) {
  const TBL::FLM_StageDungeon::DungeonDifficulty& difficulty = *row;
  _needItemIndex = 0;
  _needItemCount = 0;
  _dungeonDifficulty = &difficulty;
  _Title->SetText(ToLocales("StageDungeon_UI_005", difficulty.Difficulty));
  _Enter_1_Resource_Count->SetText(Helpers::DrawNumber(difficulty.EnterZenCost));

  _Dropdown->ClearOptions();
  if (SpecialDungeonHelper::HasNoCost(difficulty.NeedCostList) || difficulty.NeedCostList.empty()) {
    _Dropdown->SetActive(false);
  } else {
    _Dropdown->SetActive(true);
    if (const auto first = SpecialDungeonViews::FillCostDropdown(*_Dropdown, difficulty.NeedCostList)) {
      _needItemIndex = first->ItemIndex;
      _needItemCount = first->Amount;
    }
    _Dropdown->SetValueSilently(0);
  }

  skillSlotList.Show(MonsterBuffs(difficulty));
  // Must follow the dropdown's setup, because it compares the owned amount with the item and count
  // taken from the first cost.
  SetColors();
  _MoveBtn->SetActive(false);

  // Below the level the slot is covered and its dropdown locked. The buffs and costs are filled in
  // all the same.
  const bool low = SpecialDungeonHelper::IsBelowLevel(difficulty.OpenLevel);
  _Dropdown->SetInteractable(!low);
  _DisableBG->SetActive(low);
  if (low) _DisableLV->SetText(SpecialDungeonHelper::LevelText(difficulty.OpenLevel));
}

// The two shortages are coloured apart, but either one is enough to turn the move button off. With
// a cost of 500 zen, owning 500 passes and owning 499 turns the number red.
void SpecialDungeonEnterSlot::SetColors() {
  if (!_dungeonDifficulty) return;
  const ItemManager& items = *ItemManager::Instance();
  const bool poor = items.Zen().Get() < static_cast<int64_t>(_dungeonDifficulty->EnterZenCost);
  const bool short_ = items.GetItemCountByIndex(static_cast<int32_t>(_needItemIndex)) < _needItemCount;
  _Enter_1_Resource_Count->SetColor(poor ? "bad" : "white");
  _Dropdown->Label().SetColor(short_ ? "bad" : "white");
  _MoveBtn->SetInteractable(!poor && !short_);
}

// The option is used as a position in the cost list, so one outside it is ignored. After a change
// the colours are worked out again for the new item.
void SpecialDungeonEnterSlot::DropdownValueChanged(int32_t option) {
  if (!_dungeonDifficulty || option < 0 || option >= static_cast<int32_t>(_dungeonDifficulty->NeedCostList.size()))
    return;
  if (const auto cost = SpecialDungeonHelper::ParseCost(_dungeonDifficulty->NeedCostList[option]);
      cost && cost->ItemIndex != 0) {
    _needItemIndex = cost->ItemIndex;
    _needItemCount = cost->Amount;
  }
  SetColors();
}

// The slot does not mark itself; the popup does it, since it alone knows which other slot must
// lose its mark.
void SpecialDungeonEnterSlot::OnClick_BG() {
  if (const auto popup = SpecialDungeonEnterUI::Instance()) popup->SetSelectEnterSlot(*this);
}

void SpecialDungeonEnterSlot::OnClick_MoveBtn() {
  if (_dungeonDifficulty) SpecialDungeonHelper::ReqJoinStageDungeon(_dungeonDifficulty->Index, _needItemIndex);
}

SpecialDungeonEnterUI::SpecialDungeonEnterUI()
    : _SpecialDungeonEnterObj(this, "SpecialDungeonEnterObj"),
      _Title(this, "EnterTitle"),
      _CloseBtn(this, "EnterCloseBtn", &SpecialDungeonEnterUI::Close),
      _DungeonInfoBtn(this, "DungeonInfoBtn", &SpecialDungeonEnterUI::Close),
      _EnterBtn(this, "EnterPopupBtn", &SpecialDungeonEnterUI::OnClick_EnterBtn) {}

SceneObject& SpecialDungeonEnterUI::GetEnterBtnObj() const { return _EnterBtn->Object(); }

// The title argument is ignored, and the heading is built from the dungeon's own name. The group
// is kept by address and must outlive the popup's use of it.
void SpecialDungeonEnterUI::Open(const TBL::FLM_StageDungeon::DungeonGroup& group, const std::string& /*title*/,
                                 int32_t selectIndex) {
  _dungeonGroup = &group;
  _dungeonIndex = group.Index;
  _SpecialDungeonEnterObj->SetActive(true);
  _Title->SetText(ToLocales("Common_117", ToLocales(group.NameLocale)));
  // The rows are made anew, so the choice is made again among them.
  _selectEnterSlot = nullptr;
  specialDungeonEnterSlotList.Show(TableManager::GetDungeonDifficultyGroup(group.Index));
  // Each slot gets its mark set one way or the other. A position that matches no slot leaves
  // nothing chosen, and the enter button's handler then returns without a request.
  for (int position = 0; position < specialDungeonEnterSlotList.Count(); ++position) {
    SpecialDungeonEnterSlot& cell = *specialDungeonEnterSlotList.RowAt(position);
    if (position == selectIndex) {
      SetSelectEnterSlot(cell);
    } else {
      cell.SetSelect(false);
    }
  }
}

// The sound needs the popup to be really visible, so closing it under a hidden parent is silent.
// The choice is dropped too, so no pointer to a slot is kept while the popup is closed.
void SpecialDungeonEnterUI::Close() {
  if (_SpecialDungeonEnterObj->ActiveInHierarchy())
    SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _SpecialDungeonEnterObj->SetActive(false);
  _selectEnterSlot = nullptr;
}

// The enter button follows the chosen difficulty; a later change of its entry item does not move it.
void SpecialDungeonEnterUI::SetSelectEnterSlot(SpecialDungeonEnterSlot& cell) {
  // A second click on the chosen slot changes nothing. Open clears the choice beforehand;
  // otherwise a slot at the same address would return here and the enter button would not be
  // judged for the new dungeon.
  if (_selectEnterSlot == &cell) return;
  if (_selectEnterSlot) _selectEnterSlot->SetSelect(false);
  cell.SetSelect(true);
  _selectEnterSlot = &cell;
  _EnterBtn->SetInteractable(cell.Difficulty() && SpecialDungeonHelper::CheckEnter(
                                                      *cell.Difficulty(), cell.NeedItemIndex(), cell.NeedItemCount()));
}

// The entry item is read at the moment of the click, so the request carries the dropdown's latest
// choice, even one made after the slot was selected.
void SpecialDungeonEnterUI::OnClick_EnterBtn() {
  if (!_selectEnterSlot || !_selectEnterSlot->Difficulty()) return;
  if (SpecialDungeonHelper::IsInsideSpecialDungeon()) return ShowMessage("StageDungeon_Error");
  SpecialDungeonHelper::ReqJoinStageDungeon(_selectEnterSlot->Difficulty()->Index, _selectEnterSlot->NeedItemIndex());
}

}  // namespace farland
