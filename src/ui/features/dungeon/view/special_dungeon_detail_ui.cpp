/*
 * Fills and drives the popup for one dungeon, along with the difficulty toggles and monster buff
 * slots it is built from. Open stores the dungeon, the player's record and the remaining time,
 * then lists the difficulties and shows the first. Choosing another toggle runs ShowInfo, which
 * sets the chosen row and then refreshes power, costs, enter button, drops and buffs from it. The
 * chosen cost is shared state: MakeDropDownList resets it, the dropdown changes it, and
 * CheckEnterBtn and the join request read it. Bought time comes back through the server's answer,
 * which refreshes the charge count, the time and the button.
 */
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"

#include <fmt/format.h>
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/buff_tooltips.h"
#include "net/client/request.h"
#include "protocol/messages/guide.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "support/strings.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/special_dungeon_enter_ui.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"
#include "ui/features/dungeon/view/special_dungeon_views.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/buff_slots.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tooltip_manager.h"
#include "world/sound/sound_manager.h"

namespace farland {
FARLAND_COMPONENT(SpecialDungeonToggle);
FARLAND_COMPONENT(SpecialDungeonSkillSlot);
FARLAND_COMPONENT(SpecialDungeonDetailUI);

SpecialDungeonToggle::SpecialDungeonToggle()
    : _Toggle_Normal(this, "Toggle_Normal", &SpecialDungeonToggle::OnValueChanged_Toggle_Normal),
      _OnLabel(this, "OnLabel"),
      _OffLabel(this, "OffLabel"),
      _OnEnterLevel(this, "OnEnterLevel"),
      _OffEnterLevel(this, "OffEnterLevel") {}

// The index is the row's position in the list, counted from 0, so position 0 is captioned with 1
// and position 2 with 3. The level is kept because ShowCaption needs it again at each later
// switch, when the difficulty row is no longer at hand.
void SpecialDungeonToggle::SettingView(const Checked<const TBL::FLM_StageDungeon::DungeonDifficulty>& difficulty,
                                       int index) {
  _openLevel = difficulty->OpenLevel;
  _OnLabel->SetText(ToLocales("StageDungeon_UI_005", index + 1));
  _OffLabel->SetText(ToLocales("StageDungeon_UI_005", index + 1));
  _OnEnterLevel->SetText(fmt::format("LV.{}", _openLevel));
  _OffEnterLevel->SetText(fmt::format("LV.{}", _openLevel));
  // The toggle is set without its change handler, so no click event goes out while the list is
  // being filled; that is why the caption is refreshed by hand on the next line.
  _Toggle_Normal->SetOnSilently(index == 0);
  ShowCaption(index == 0);
}

// The level caption appears only while the character is below the level, and then on just one face
// of the toggle: the lit one when on, the unlit one when off. With the level reached, both stay
// hidden and only the difficulty's number is left.
void SpecialDungeonToggle::ShowCaption(bool on) {
  const bool low = SpecialDungeonHelper::IsBelowLevel(_openLevel);
  _OnEnterLevel->SetActive(on && low);
  _OffEnterLevel->SetActive(!on && low);
  // On the lit chip the caption is dark, and a level too low is a red deep enough to read on its gold.
  constexpr Color kTooLowOnLit = Color::Bytes(142, 24, 16);
  _OnLabel->SetColor(low ? kTooLowOnLit : ThemeColor("black"));
  _OnEnterLevel->SetColor(low ? kTooLowOnLit : ThemeColor("black"));
}

// Both directions redraw the caption, but only turning on is told. Moving from one difficulty to
// another turns one toggle off and one on, and listeners hear of it once.
void SpecialDungeonToggle::OnValueChanged_Toggle_Normal(bool on) {
  ShowCaption(on);
  if (on) OnClickEvent.Emit();
}

SpecialDungeonSkillSlot::SpecialDungeonSkillSlot()
    : _Image(this, "BuffIcon"), _LockBG(this, "LockBG"), _BuffSlot(this, "BuffSlot") {}

// Each buff carries its difficulty's index, because the slot later asks for the active buffs by
// that index. A list of just 0 gives no buffs, as does an empty list; a 0 beside other entries is
// passed on like any ability.
std::vector<MonsterBuff> MonsterBuffs(const TBL::FLM_StageDungeon::DungeonDifficulty& difficulty) {
  const std::vector<uint32_t>& abilities = difficulty.MonsterApplyAbility;
  if (abilities.size() == 1 && abilities[0] == 0) return {};
  std::vector<MonsterBuff> buffs;
  for (const uint32_t ability : abilities) {
    buffs.push_back({.Ability = ability, .Difficulty = static_cast<int32_t>(difficulty.Index)});
  }
  return buffs;
}

// The slot starts covered and is uncovered only when the ability has a table row and its index is
// in the active list for this difficulty. With no list at all, the pointer is null and the cover
// stays. For example, with 7 and 9 active, ability 7 is shown open and ability 8 covered.
void SpecialDungeonSkillSlot::SettingView(const MonsterBuff& buff) {
  const uint32_t index = buff.Ability;
  const std::vector<int32_t>* active = SpecialDungeonManager::Instance()->GetStageBuffInfo(buff.Difficulty);
  _ability = TableManager::GetApplyAbility(index);
  _LockBG->SetActive(true);
  if (_ability) {
    VessaAddressableManager::SetImageSprite(_Image, "atlas_skill", _ability->BuffIcon);
    if (active && std::ranges::find(*active, static_cast<int32_t>(index)) != active->end()) _LockBG->SetActive(false);
  }
  // The buff is handed over at each call, before the early return below, so a reused slot shows
  // its new buff while keeping the handlers it already has.
  _BuffSlot->SettingBuff(static_cast<int32_t>(index));
  // A row shown again listens once.
  if (_listening) return;
  _listening = true;
  _BuffSlot->OnClickEvent.Subscribe(this, [this](const Ref<BaseBuffSlot>& slot) { OnSimpleBuffToolTip(slot); });
  _BuffSlot->OnLongTouchEvent.Subscribe(this, [this](const Ref<BaseBuffSlot>& slot) { OnBuffToolTip(slot); });
}

// Anchors a short text with the buff's name to the tapped slot. A slot without an ability shows
// nothing, and neither does a scene without a tooltip manager.
void SpecialDungeonSkillSlot::OnSimpleBuffToolTip(const Ref<BaseBuffSlot>& slot) {
  if (!slot->ApplyAbility) return;
  if (const auto tooltips = TooltipManager::Instance())
    tooltips->ShowTooltip_ShortText(slot->Object(), ToLocales(slot->ApplyAbility->Name));
}

void SpecialDungeonSkillSlot::OnBuffToolTip(const Ref<BaseBuffSlot>& slot) {
  if (!slot->ApplyAbility) return;
  if (const auto tooltips = BuffTooltipController::Instance()) tooltips->OpenBuffTooltip(slot->ApplyAbility->Index);
}

// Unlike the overload for a difficulty's buff, this one asks for no active list and subscribes no
// tap or long press, so it gives the slot no tooltips of its own.
void SpecialDungeonSkillSlot::SettingView(const BossMonsterBuff& buff) {
  // The icon covers the whole slot.
  if (const auto ability = TableManager::GetApplyAbility(buff.Ability)) {
    VessaAddressableManager::SetImageSprite(Object().GetInChildren<Image>(), "atlas_skill", ability->BuffIcon);
  }
  _LockBG->SetActive(false);
}

// Reads the cover's own switch, so the answer does not depend on whether the popup around the slot
// is shown.
bool SpecialDungeonSkillSlot::Covered() const { return _LockBG->ActiveSelf(); }

SpecialDungeonDetailUI::SpecialDungeonDetailUI()
    : _SpecialDungeonDetailObj(this, "SpecialDungeonDetailObj"),
      _Title(this, "Title"),
      _UsedTimeText(this, "UsedTimeText"),
      _ChargeText(this, "ChargeText"),
      _EnterLevelText(this, "EnterLevelText"),
      _RecommendCombatPowerText(this, "RecommendCombatPowerText"),
      _CurrentCombatPowerText(this, "CurrentCombatPowerText"),
      _Enter_1_Resource_Count(this, "Enter_1_Resource_Count"),
      _OpenLevelText(this, "OpenLevelText"),
      _CloseBtn(this, "DetailCloseBtn", &SpecialDungeonDetailUI::OnClick_CloseBtn),
      _EnterInfoBtn(this, "DetailBackBtn", &SpecialDungeonDetailUI::OnClick_CloseBtn),
      _EnterBtn(this, "JoinBtn", &SpecialDungeonDetailUI::OnClick_EnterBtn),
      _ChargeBtn(this, "ChargeBtn", &SpecialDungeonDetailUI::OnClick_ChargeBtn),
      _CloseEnterBtn(this, "JoinBlock", &SpecialDungeonDetailUI::OnClick_CloseEnterBtn),
      _AllDifficultiesBtn(this, "AllDifficultiesBtn", &SpecialDungeonDetailUI::OnClick_AllDifficultiesBtn),
      _Dropdown(this, "Dropdown", &SpecialDungeonDetailUI::DropdownValueChanged) {}

// A difficulty turned on shows its details.
void SpecialDungeonDetailUI::OnCreate() {
  // The base class decides first whether this object is the singleton. An object that is not
  // leaves here and never listens to the toggles.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  specialDungeonToggleList.Selected.Subscribe(this,
                                              [this](auto) { ShowInfo(specialDungeonToggleList.SelectedIndex()); });
}

// The sound is played only when the popup was open, so closing it twice is silent the second time.
// Only the panel object is hidden; the dungeon, the chosen difficulty and the times stay as they
// were until the next Open.
void SpecialDungeonDetailUI::Close() {
  if (_SpecialDungeonDetailObj->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _SpecialDungeonDetailObj->SetActive(false);
}

// A dungeon whose charge cost cannot be read sells no time, record or not.
void SpecialDungeonDetailUI::ShowCharge() {
  if (_dungeonGroup && !SpecialDungeonHelper::HasChargeCost(*_dungeonGroup)) _ChargeBtn->SetInteractable(false);
  if (!_UserStageDungeonInfo || !_dungeonGroup) return;
  // The count reads as used over allowed, and the button goes off once they are equal. With a
  // limit of 3, two purchases give (2/3) and a live button, three give (3/3) and a dead one.
  _ChargeText->SetText(fmt::format("({}/{})", _UserStageDungeonInfo->UseCount, _dungeonGroup->LimiteAddTimeCount));
  _ChargeBtn->SetInteractable(SpecialDungeonHelper::HasChargeCost(*_dungeonGroup) &&
                              _UserStageDungeonInfo->UseCount <
                                  static_cast<int32_t>(_dungeonGroup->LimiteAddTimeCount));
}

// The group is kept by address, so the caller must pass a row that outlives the popup's use of it,
// not a temporary. The open flag and the remaining time must be stored before CheckEnterBtn runs
// below, since both decide whether the button is live.
void SpecialDungeonDetailUI::Open(const TBL::FLM_StageDungeon::DungeonGroup& dungeonGroup,
                                  Shared<CUserStageDungeonInfo> UserStageDungeonInfo, bool isOpen,
                                  uint32_t remainTime) {
  _isOpen = isOpen;
  _dungeonGroup = &dungeonGroup;
  _UserStageDungeonInfo = std::move(UserStageDungeonInfo);
  _selectIndex = 0;
  _SpecialDungeonDetailObj->SetActive(true);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
  _Title->SetText(ToLocales(dungeonGroup.NameLocale));
  _dungeonDifficultyList = TableManager::GetDungeonDifficultyGroup(dungeonGroup.Index);
  _remainTime = remainTime;
  _UsedTimeText->SetText(Helpers::DrawAbstractRemainTime(remainTime));
  SpecialDungeonViews::SetRemainText(dungeonGroup.Index, *_UsedTimeText);
  ShowCharge();

  // A dungeon without difficulties has nothing to enter.
  selectDungeonDifficulty = {};
  specialDungeonToggleList.Show(_dungeonDifficultyList);
  // The first toggle was lit without an event, so its details are asked for here directly. With an
  // empty list ShowInfo returns before it reaches the costs and the button; the two calls that
  // follow then hide the dropdown and turn the button off.
  ShowInfo(0);
  MakeDropDownList();
  CheckEnterBtn();
}

// Each difficulty's drops and buffs are shown from their first.
void SpecialDungeonDetailUI::ShowInfo(int index) {
  dropItemSlotList.View().Get<ScrollView>()->ScrollToStart();
  specialDungeonSkillSlotList.View().Get<ScrollView>()->ScrollToStart();
  if (index < 0 || index >= static_cast<int>(_dungeonDifficultyList.size())) return;
  _selectIndex = index;
  SetCombatInfo(_selectIndex);
  selectDungeonDifficulty = _dungeonDifficultyList[_selectIndex];
  MakeDropDownList();
  CheckEnterBtn();

  const auto& difficulty = *selectDungeonDifficulty;
  // The table names only the items, so each is shown with a count of 1; it is not an amount the
  // player will get.
  std::vector<ReceiveItemInfo> drops;
  for (const uint32_t item : difficulty.ViewDropItem)
    drops.push_back({.ItemIndex = static_cast<int32_t>(item), .ItemCount = 1});
  dropItemSlotList.Show(drops);
  specialDungeonSkillSlotList.Show(MonsterBuffs(difficulty));
}

// Indexes the list without a check, so the caller must pass a valid position; ShowInfo tests it
// first. The current power is written before the recommended one is looked up, so it is shown even
// when there is no recommendation.
void SpecialDungeonDetailUI::SetCombatInfo(int32_t index) {
  const auto& difficulty = *_dungeonDifficultyList[index];
  _EnterLevelText->SetText(SpecialDungeonHelper::InfoLine(ToLocales("Common_119"),
                                                          fmt::format("LV.{}", difficulty.OpenLevel),
                                                          SpecialDungeonHelper::IsBelowLevel(difficulty.OpenLevel)));
  const int32_t power = CharacterInfo::Instance()->CharInfo.CharPower.Get();
  _CurrentCombatPowerText->SetText(SpecialDungeonHelper::InfoLine(ToLocales("Common_121"), Helpers::DrawNumber(power)));
  const auto classStat = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  // The recommendation depends on both the stage and the character's class. When either lookup
  // finds nothing, the recommended line is hidden and the current power stays unmarked.
  const auto recommend =
      classStat ? TableManager::GetRecommendStage(difficulty.StageIndex, classStat->ClassType) : nullptr;
  _RecommendCombatPowerText->SetActive(static_cast<bool>(recommend));
  if (!recommend) return;
  _RecommendCombatPowerText->SetText(
      SpecialDungeonHelper::InfoLine(ToLocales("Common_120"), Helpers::DrawNumber(recommend->RecommendCombatPower)));
  // The table's value is widened to 64 bits so that the signed power is compared as a signed
  // number. Equal power is enough: against a recommended 5000, 5000 stays plain and 4999 is
  // written again with the flag that also marks a level too low.
  if (power < static_cast<int64_t>(recommend->RecommendCombatPower)) {
    _CurrentCombatPowerText->SetText(
        SpecialDungeonHelper::InfoLine(ToLocales("Common_121"), Helpers::DrawNumber(power), true));
  }
}

// Starts from no item and a count of 0, so a cost from the difficulty shown before cannot linger.
// A difficulty without item costs keeps these zeros and hides the dropdown; otherwise the first
// cost is taken over and option 0 is set to match, without running DropdownValueChanged.
void SpecialDungeonDetailUI::MakeDropDownList() {
  _needItemSelectIndex = 0;
  _needItemIndex = 0;
  _needItemCount = 0;
  _Dropdown->ClearOptions();
  if (!selectDungeonDifficulty || SpecialDungeonHelper::HasNoCost(selectDungeonDifficulty->NeedCostList) ||
      selectDungeonDifficulty->NeedCostList.empty()) {
    _Dropdown->SetActive(false);
    return;
  }
  _Dropdown->SetActive(true);
  if (const auto first = SpecialDungeonViews::FillCostDropdown(*_Dropdown, selectDungeonDifficulty->NeedCostList)) {
    _needItemIndex = first->ItemIndex;
    _needItemCount = first->Amount;
  }
  _Dropdown->SetValueSilently(0);
}

// Colours the zen cost and the dropdown's label, each by its own shortage; the button is left to
// CheckEnterBtn. Owning exactly the cost is enough. Where no item is needed the count is 0, and
// owning 0 is not less than 0, so the label stays white.
void SpecialDungeonDetailUI::CheckNeedResourceColor() {
  if (!selectDungeonDifficulty) return;
  const ItemManager& items = *ItemManager::Instance();
  _Enter_1_Resource_Count->SetText(Helpers::DrawNumber(selectDungeonDifficulty->EnterZenCost));
  _Enter_1_Resource_Count->SetColor(items.Zen().Get() < selectDungeonDifficulty->EnterZenCost ? "bad" : "white");
  const bool short_ = items.GetItemCountByIndex(static_cast<int32_t>(_needItemIndex)) < _needItemCount;
  _Dropdown->Label().SetColor(short_ ? "bad" : "white");
}

// Works out the enter button anew from the chosen row, the open flag, the picked cost and the
// remaining time, so it has to run after a change to any of them. The level notice is hidden first
// and comes back only in the branches that find the character below the level.
void SpecialDungeonDetailUI::CheckEnterBtn() {
  _OpenLevelText->SetActive(false);
  _CloseEnterBtn->SetActive(false);
  // A dungeon without a difficulty row cannot be entered.
  if (!selectDungeonDifficulty) {
    _EnterBtn->SetInteractable(false);
    return;
  }
  const auto& difficulty = *selectDungeonDifficulty;
  const auto showLevel = [&] {
    _CloseEnterBtn->SetActive(true);
    _OpenLevelText->SetActive(true);
    _OpenLevelText->SetText(fmt::format("LV.{}", difficulty.OpenLevel));
  };
  // A closed dungeon turns off both buttons and skips the cost check. The level notice may still
  // appear, so that a low character sees the level it lacks.
  if (!_isOpen) {
    _EnterBtn->SetInteractable(false);
    _EnterInfoBtn->SetInteractable(false);
    if (SpecialDungeonHelper::IsBelowLevel(difficulty.OpenLevel)) showLevel();
    return;
  }
  _EnterInfoBtn->SetInteractable(true);
  std::optional<DungeonCost> cost;
  // The dropdown's option number serves directly as the position in the cost list. Where there is
  // no cost, or it cannot be parsed, CheckEnter is given item 0 and amount 0.
  if (!difficulty.NeedCostList.empty() && _needItemSelectIndex < static_cast<int32_t>(difficulty.NeedCostList.size())) {
    cost = SpecialDungeonHelper::ParseCost(difficulty.NeedCostList[_needItemSelectIndex]);
  }
  CheckNeedResourceColor();
  const bool enter = SpecialDungeonHelper::CheckEnter(difficulty, cost ? cost->ItemIndex : 0,
                                                      cost ? static_cast<int64_t>(cost->Amount) : 0);
  _EnterBtn->SetInteractable(enter);
  if (!enter && SpecialDungeonHelper::IsBelowLevel(difficulty.OpenLevel)) showLevel();
  // This comes last because it overrules CheckEnter: with no time left the button is off even when
  // level and costs are met.
  if (_remainTime == 0) _EnterBtn->SetInteractable(false);
}

// Does nothing for a difficulty without item costs. Otherwise it ends in CheckEnterBtn, because
// another item may be owned in a different amount and so change both the label's colour and the
// button.
void SpecialDungeonDetailUI::DropdownValueChanged(int32_t value) {
  if (!selectDungeonDifficulty || selectDungeonDifficulty->NeedCostList.empty() ||
      SpecialDungeonHelper::HasNoCost(selectDungeonDifficulty->NeedCostList)) {
    return;
  }
  _needItemSelectIndex = value;
  if (value >= 0 && value < static_cast<int32_t>(selectDungeonDifficulty->NeedCostList.size())) {
    if (const auto cost = SpecialDungeonHelper::ParseCost(selectDungeonDifficulty->NeedCostList[value]);
        cost && cost->ItemIndex != 0) {
      _needItemIndex = cost->ItemIndex;
      _needItemCount = cost->Amount;
    }
  }
  CheckEnterBtn();
}

// Item 0 is sent when the difficulty has no cost entry to pick. On a tower floor or inside a
// special dungeon a message is shown instead and no request goes out.
void SpecialDungeonDetailUI::OnClick_EnterBtn() {
  if (!selectDungeonDifficulty) return;
  uint32_t itemIndex = 0;
  if (_needItemSelectIndex < static_cast<int32_t>(selectDungeonDifficulty->NeedCostList.size())) {
    if (const auto cost =
            SpecialDungeonHelper::ParseCost(selectDungeonDifficulty->NeedCostList[_needItemSelectIndex])) {
      itemIndex = cost->ItemIndex;
    }
  }
  if (SpecialDungeonHelper::IsOnSnakeTowerFloor() || SpecialDungeonHelper::IsInsideSpecialDungeon()) {
    ShowMessage("StageDungeon_Error");
    return;
  }
  SpecialDungeonHelper::ReqJoinStageDungeon(selectDungeonDifficulty->Index, itemIndex);
}

// Answers a tap on the block that showLevel puts up, and names the level needed.
void SpecialDungeonDetailUI::OnClick_CloseEnterBtn() {
  if (selectDungeonDifficulty) ShowMessage("MenuBtnType_Dungeon", selectDungeonDifficulty->OpenLevel);
}

// The difficulties side by side, in the entry popup.
void SpecialDungeonDetailUI::OnClick_AllDifficultiesBtn() {
  if (!_dungeonGroup) return;
  if (const auto popup = SpecialDungeonEnterUI::Instance()) popup->Open(*_dungeonGroup, "", _selectIndex);
}

// The charge cost is tested first, because the lines below index the cost entry and its parts
// directly. From an entry such as 101:0:5, the item is 101 and the amount 5; the middle part is
// not used here. A number that cannot be read counts as 0.
void SpecialDungeonDetailUI::OnClick_ChargeBtn() {
  if (!_dungeonGroup || !SpecialDungeonHelper::HasChargeCost(*_dungeonGroup)) return;
  const std::vector<std::string> parts = Split(_dungeonGroup->ConsumeItem[0], ':');
  const int32_t itemIndex = ParseNumber<int32_t>(parts[0]).value_or(0);
  const int64_t amount = ParseNumber<int64_t>(parts[2]).value_or(0);
  const int64_t owned = ItemManager::Instance()->GetItemCountByIndex(itemIndex);
  if (!_isOpen) return ShowMessage("StageDungeon_AddTime_Error");
  if (SpecialDungeonHelper::IsInDungeon(_dungeonGroup->Index)) return ShowMessage("StageDungeon_Error");
  const auto item = TableManager::GetItem(itemIndex);
  // The popup receives the price and the owned amount to show, and only a yes goes on to the
  // request. An item without a table row leaves the icon name empty.
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("StageDungeon_AddTime"), item ? item->IconImgName : "",
                                                    amount, owned, [this](bool yes) {
                                                      if (yes) ReqAddTime();
                                                    });
}

void SpecialDungeonDetailUI::ReqAddTime() {
  if (!selectDungeonDifficulty || !_dungeonGroup) return;
  const uint32_t group = _dungeonGroup->Index;
  SpecialDungeonManager::Instance()->ReqAddPlayTime(
      static_cast<int32_t>(selectDungeonDifficulty->Index), group, this,
      [this](const STC_DUNGEON_ADD_PLAYTIME_ACK& ack) {
        ShowCharge();
        // The clamp has to come before the cast: a -1 turned straight into an unsigned value would
        // read as 4294967295 seconds, while clamped it becomes 0 and CheckEnterBtn keeps the
        // button off. The new time is stored before that call, which reads it.
        _remainTime = static_cast<uint32_t>(std::max(0, ack.RemainSec()));
        _UsedTimeText->SetText(Helpers::DrawAbstractRemainTime(_remainTime));
        CheckEnterBtn();
      });
}

}  // namespace farland
