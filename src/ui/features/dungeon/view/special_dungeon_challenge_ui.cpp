/*
 * Drives the snake tower screens: a slot that opens the tower, a scrolling list of floors, and a
 * detail panel for entering, buying entries and sweeping. A click on the slot asks the server for
 * progress; the answer stores the last cleared floor and the day's counts, then opens the panel
 * and builds the list. Choosing a floor sets _curFloor and calls Refresh, which looks up the
 * floor's table row and fills the panel from it. The number and the row have to stay in step,
 * because entering uses both. Replies to a purchase or a sweep go through SetTowerInfo, which sets
 * the counts and the sweep and charge buttons. The last cleared floor decides what is locked,
 * which floor is next and which floor a sweep takes.
 */
#include "ui/features/dungeon/view/special_dungeon_challenge_ui.h"

#include <fmt/format.h>
#include <algorithm>
#include <ranges>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/clip_mask.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/messages/snake_tower.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "ui/features/dungeon/state/snake_tower_manager.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/special_dungeon_views.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/recycling_list.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/tutorial_event.h"
#include "world/map/battle_scene_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

const TBL::FLM_Vars& Vars() { return *TableManager::Vars(); }
// The number of rows doubles as the number of the top floor, so the table has to run from floor 1
// upwards without gaps.
int32_t FloorCount() { return static_cast<int32_t>(TBL::FLM_Stage::RootObject::root().SnakeTower.size()); }

}  // namespace

FARLAND_COMPONENT(SpecialDungeonChallengeSlot);
FARLAND_COMPONENT(SpecialDungeonChallengeUI);
FARLAND_COMPONENT(SnakeTowerFloorSlot);
FARLAND_COMPONENT(SpecialDungeonChallengeDetailUI);

// Detail and EnterBtn share one handler, so a click on either opens the tower.
SpecialDungeonChallengeSlot::SpecialDungeonChallengeSlot()
    : _LockDungeon(this, "LockDungeon"),
      _LockBG(this, "LockBG"),
      _PeriodText(this, "PeriodText"),
      _LimitLevelText(this, "LimitLevelText"),
      _Detail(this, "Detail", &SpecialDungeonChallengeSlot::OnClick_EnterBtn),
      _EnterBtn(this, "EnterBtn", &SpecialDungeonChallengeSlot::OnClick_EnterBtn) {}

// The lock object has to be set before SetEnterBtn runs, because SetEnterBtn reads the lock from
// that object's active state rather than from an argument.
void SpecialDungeonChallengeSlot::SettingView(const TBL::FLM_StageDungeon::DungeonGroup* group) {
  const TBL::FLM_StageDungeon::DungeonGroup& dungeonGroup = *group;
  const bool locked = SpecialDungeonHelper::IsBelowLevel(dungeonGroup.OpenLevel);
  _LockDungeon->SetActive(locked);
  if (locked) {
    _LimitLevelText->SetText(SpecialDungeonHelper::LevelText(dungeonGroup.OpenLevel));
  }
  SetEnterBtn(!locked);
}

// The lock wins over the argument: passing true on a locked slot still leaves the button off.
// _LockBG is the reverse of the button's resulting state, so it also shows on an unlocked slot
// when value is false.
void SpecialDungeonChallengeSlot::SetEnterBtn(bool value) {
  _EnterBtn->SetInteractable(value && !_LockDungeon->ActiveSelf());
  SpecialDungeonViews::SetPeriodColor(*_PeriodText, value, _LockDungeon->ActiveSelf());
  _LockBG->SetActive(!_EnterBtn->Interactable());
}

void SpecialDungeonChallengeSlot::OnClick_EnterBtn() {
  // The lock is tested here as well because SetEnterBtn switches off EnterBtn but not Detail,
  // which leads to this same handler.
  if (_LockDungeon->ActiveSelf()) return;
  SpecialDungeonChallengeDetailUI::Instance()->ReqSnakeTowerInfo();
}

SpecialDungeonChallengeUI::SpecialDungeonChallengeUI() = default;

void SpecialDungeonChallengeUI::Open(const DungeonGroupMap& obj) {
  SetActive(true);
  specialDungeonChallengeSlotDic.Show(obj | std::views::values);
}

SnakeTowerFloorSlot::SnakeTowerFloorSlot()
    : _Image(this, "Image"),
      _effect_ui_snaketower_01(this, "effect_ui_snaketower_01"),
      _BottomImage(this, "BottomImage"),
      _TopImage(this, "TopImage"),
      _FloorText(this, "FloorText"),
      _Select(this, "Select", &SnakeTowerFloorSlot::OnClick_Select) {}

// Sets every part of the look anew, since a list cell can be handed a different floor later. The
// next floor to play is one above the last cleared, capped at the top. With 50 floors and 12
// cleared, 13 is next and lit, 14 and up are locked, and 12 and down use the off sprite. With all
// 50 cleared the cap makes next 50, so the top floor stays lit.
void SnakeTowerFloorSlot::Init(uint32_t floor, uint32_t lastClearFloor, uint32_t maxFloor) {
  _floor = floor;
  _FloorText->SetText(ToLocales("SnakeTowerMainUI_001", floor));
  if (const auto detail = SpecialDungeonChallengeDetailUI::Instance()) detail->MaskEffect(*_effect_ui_snaketower_01);
  _BottomImage->SetActive(floor == 1);
  _TopImage->SetActive(floor == maxFloor);
  const uint32_t next = std::min(maxFloor, lastClearFloor + 1);
  _effect_ui_snaketower_01->SetActive(floor == next);
  _FloorText->SetColor(floor == next ? "gold" : "muted");
  // The glow is made the first time this cell shows the next floor and then kept. When the cell
  // moves to another floor, the parent object switched just above hides it, so no second glow is
  // created.
  if (floor == next && !_Glow.Instance()) _Glow.Show("effect_ui_snaketower_01", *_effect_ui_snaketower_01);
  const char* sprite = floor == next  ? "common_icon_snaketower_on"
                       : floor > next ? "common_icon_snaketower_lock"
                                      : "common_icon_snaketower_off";
  VessaAddressableManager::SetImageSprite(_Image, "atlas_common", sprite);
}

void SnakeTowerFloorSlot::OnClick_Select() {
  if (const auto detail = SpecialDungeonChallengeDetailUI::Instance()) detail->SetFloor(_floor);
}

// The strings name the child objects each control binds to. TowerEnterBtn and SweepBtn are each
// bound twice, once to write the caption with its count and once for the click and the
// interactable state.
SpecialDungeonChallengeDetailUI::SpecialDungeonChallengeDetailUI()
    : _ChallengeDetailBase(this, "ChallengeDetailBase"),
      _BossImage(this, "BossImage"),
      _SnakeTowerInfoObj(this, "SnakeTowerInfoObj"),
      _SpriteMask(this, "SpriteMask"),
      _RecyclingList(this, "SnakeTowerFloorContent"),
      _ModeTypeImage(this, "ModeTypeImage"),
      _ModeTypeText(this, "ModeTypeText"),
      _LimitTimeText(this, "LimitTimeText"),
      _RecommendCombatPowerText(this, "TowerRecommendPower"),
      _CurrentCombatPowerText(this, "TowerCurrentPower"),
      _Title(this, "TowerTitle"),
      _Floor(this, "Floor"),
      _ChargeText(this, "TowerChargeText"),
      _EnterBtnText(this, "TowerEnterBtn"),
      _SweepBtnText(this, "SweepBtn"),
      _Tips(this, "Tips"),
      _SweepTitle(this, "SweepTitle"),
      _NoSweep(this, "NoSweep"),
      _ChargeBtn(this, "TowerChargeBtn", &SpecialDungeonChallengeDetailUI::OnClick_ChargeBtn),
      _CloseBtn(this, "TowerCloseBtn", &SpecialDungeonChallengeDetailUI::OnClick_CloseBtn),
      _EnterBtn(this, "TowerEnterBtn", &SpecialDungeonChallengeDetailUI::OnClick_EnterBtn),
      _SweepBtn(this, "SweepBtn", &SpecialDungeonChallengeDetailUI::OnClick_SweepBtn),
      _CloseEnterBtn(this, "TowerEnterBlock", &SpecialDungeonChallengeDetailUI::OnClick_CloseEnterBtn),
      _CloseSweepBtn(this, "CloseSweepBtn", &SpecialDungeonChallengeDetailUI::OnClick_CloseSweepBtn),
      _NextFloorBtn(this, "NextFloorBtn", &SpecialDungeonChallengeDetailUI::OnClick_NextFloorBtn),
      _PreviousFloorBtn(this, "PreviousFloorBtn", &SpecialDungeonChallengeDetailUI::OnClick_PreviousFloorBtn),
      _CurrentFloorBtn(this, "CurrentFloorBtn", &SpecialDungeonChallengeDetailUI::OnClick_CurrentFloorBtn) {}

// A reset day gives back the day's entries, bought entries and sweeps.
void SpecialDungeonChallengeDetailUI::OnCreate() {
  // A component that did not become the singleton's instance stops here, before it subscribes to
  // the day reset.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  EventRewardManager::Instance()->ServerDayReset().Subscribe(this, [this] {
    // The counts come from the table's daily amounts, without a request. _lastClearFloor is left
    // alone, since a new day does not undo cleared floors.
    SetTowerInfo(static_cast<int16_t>(Vars().SnakeTower_FreeEnterCnt),
                 static_cast<int16_t>(Vars().SnakeTower_DiaChargeEnterCnt),
                 static_cast<int8_t>(Vars().SnakeTower_FreeSweepCnt));
  });
}

// The progress display goes up before the request, and each of the three outcomes takes it down
// itself; an added outcome has to do the same or the display would stay up. The panel opens only
// on an acknowledgement.
void SpecialDungeonChallengeDetailUI::ReqSnakeTowerInfo() {
  SpecialDungeonHelper::ShowServerProgress(true);
  Request(this, CTS_SNAKE_TOWER_INFO_REQT{})
      .OnAck([this](const STC_SNAKE_TOWER_INFO_ACK& ack) {
        SpecialDungeonHelper::ShowServerProgress(false);
        // This has to be stored first: SetTowerInfo reads it to decide whether a sweep is
        // possible, and Open reads it to pick the starting floor.
        _lastClearFloor = ack.SnakeTowerLastClearFloor();
        SetTowerInfo(ack.SnakeTowerEnableEnterCount(), ack.SnakeTowerEnableChageCount(),
                     ack.SnakeTowerEnableSweepCount());
        Open();
      })
      .OnNak([](ErrorCode code) {
        SpecialDungeonHelper::ShowServerProgress(false);
        ShowRefusal(code);
        if (const auto guide = ContentQuest::Instance()) guide->ClearContentQuest(true);
      })
      .OnError([] {
        SpecialDungeonHelper::ShowServerProgress(false);
        if (const auto guide = ContentQuest::Instance()) guide->ClearContentQuest();
      });
}

void SpecialDungeonChallengeDetailUI::ShowCounts() {
  _ChargeText->SetText(ToLocales("SnakeTowerMainUI_013", _enableChargeCount, Vars().SnakeTower_DiaChargeEnterCnt));
  _EnterBtnText->SetText(ToLocales("SnakeTowerMainUI_011", _enableEnterCount, Vars().SnakeTower_FreeEnterCnt));
  _SweepBtnText->SetText(ToLocales("SnakeTowerMainUI_012", _enableSweepCount, Vars().SnakeTower_FreeSweepCnt));
}

// Replaces the three counts together, so a caller whose reply carries only some of them passes the
// current values for the rest. The enter button is not decided here but in Refresh, which depends
// on the chosen floor.
void SpecialDungeonChallengeDetailUI::SetTowerInfo(int16_t snakeTowerEnableEnterCount,
                                                   int16_t snakeTowerEnableChageCount,
                                                   int8_t snakeTowerEnableSweepCount) {
  _enableEnterCount = snakeTowerEnableEnterCount;
  _enableChargeCount = snakeTowerEnableChageCount;
  _enableSweepCount = snakeTowerEnableSweepCount;
  ShowCounts();
  // A sweep needs both a sweep left and a floor to sweep. With 1 sweep left and no floor cleared,
  // the button is off and the cover goes over it; a click on the cover then explains why.
  const bool sweep = _enableSweepCount != 0 && _lastClearFloor != 0;
  _SweepBtn->SetInteractable(sweep);
  _CloseSweepBtn->SetActive(!sweep);
  // Entries can be bought while purchases remain and the entry count differs from the free daily
  // amount. If that amount were 3, a player with 3 entries left could not buy, while one with 2
  // could.
  _ChargeBtn->SetInteractable(_enableChargeCount != 0 &&
                              _enableEnterCount != static_cast<int32_t>(Vars().SnakeTower_FreeEnterCnt));
}

void SpecialDungeonChallengeDetailUI::MaskEffect(SceneObject& effect) { _SpriteMask->Mask(effect); }
// A height of zero leaves the mask no area to show particles in. Whoever collapses it has to
// restore it when the popup is answered, whatever the answer, or the floors' effects stay hidden
// until the next Open.
void SpecialDungeonChallengeDetailUI::CollapseMask() { _SpriteMask->Object().SetLocalScale({1, 0, 1}); }
void SpecialDungeonChallengeDetailUI::RestoreMask() { _SpriteMask->Object().SetLocalScale({1, 1, 1}); }

// The detail shows a moment later; the guide hears of it then, so that it finds the detail's parts shown.
void SpecialDungeonChallengeDetailUI::Open() {
  RestoreMask();
  After(this, 0.05f, [this] {
    Active();
    if (const auto guide = ContentQuest::Instance()) guide->CheckContentQuest(TutorialType::ENTERDUNGEON);
  });
  SetActive(true);
  // Starts on the first floor not yet cleared, or on the top floor when none is left: with 50
  // floors, 12 cleared gives 13 and 50 cleared gives 50 instead of 51. It is set before the list
  // is built because the list takes it as its starting position.
  _curFloor = std::min(FloorCount(), _lastClearFloor + 1);
  MakeSnakeTowerFloorList();
  Refresh(_curFloor);
}

// Hides the panel's base object and leaves the component itself active. The sound depends on the
// base being shown, so closing an already closed panel is silent.
void SpecialDungeonChallengeDetailUI::Close() {
  if (_ChallengeDetailBase->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _ChallengeDetailBase->SetActive(false);
}

// The top floor first, down to floor 1; the list keeps only the cells in sight and starts on the current floor.
void SpecialDungeonChallengeDetailUI::MakeSnakeTowerFloorList() {
  // The old cells and the slot references collected from them are dropped together; SetCell
  // collects the references again as the new list fills.
  _RecyclingList->ClearRecyclable();
  _snakeTowerFloorSlotList.clear();
  // List indices and floors run in opposite directions, and floor = count - index converts between
  // them. With 50 floors, index 0 is floor 50 and index 49 is floor 1. SetCell uses the same
  // formula, so the two have to change together.
  _RecyclingList->Initialize(
      {[] { return FloorCount(); }, [this](SceneObject& cell, int index) { SetCell(cell, index); },
       [this](int index) { SetFloor(static_cast<uint32_t>(FloorCount() - index)); }},
      _curFloor);
}

void SpecialDungeonChallengeDetailUI::SetCell(SceneObject& cell, int index) {
  // The zeros are a fixed prefix and not padding: index 7 gives "007" and index 12 gives "0012".
  cell.SetName(fmt::format("00{0}", index));
  const auto slot = cell.Get<SnakeTowerFloorSlot>();
  if (!slot) return;
  const int32_t count = FloorCount();
  // The last cleared floor is signed, so it is raised to at least 0 before the cast; a value of -1
  // would otherwise become the largest uint32_t and wrap to 0 when Init adds one.
  slot->Init(static_cast<uint32_t>(count - index), static_cast<uint32_t>(std::max<int16_t>(0, _lastClearFloor)),
             static_cast<uint32_t>(count));
  // A reused cell comes back with the slot it already had, so the search keeps each slot in the
  // list once.
  if (std::ranges::find(_snakeTowerFloorSlotList, slot) == _snakeTowerFloorSlotList.end()) {
    _snakeTowerFloorSlotList.push_back(slot);
  }
}

// Reached from a click on a floor and from the list's own callback. Numbers just outside the tower
// are ignored, such as 0 or 51 with 50 floors, and the current choice stays. It does not scroll
// the list, unlike the floor buttons.
void SpecialDungeonChallengeDetailUI::SetFloor(uint32_t floor) {
  if (floor < 1 || static_cast<int32_t>(floor) > FloorCount()) return;
  _curFloor = static_cast<int32_t>(floor);
  Refresh(_curFloor);
}

// A floor is open once the one below it is cleared; the numbers differ in width and sign, so they meet as int64.
bool SpecialDungeonChallengeDetailUI::IsLocked() const {
  // With 12 floors cleared, floor 13 is open (12 < 12 is false) and floor 14 is locked (12 < 13).
  // Floor 1 is open from the start, as 0 < 0 is false. Without a row the answer is false, so
  // callers that need the row have to test for it themselves.
  return _curSnakeTowerTable &&
         static_cast<int64_t>(_lastClearFloor) < static_cast<int64_t>(_curSnakeTowerTable->Floor) - 1;
}

// Fills the panel for the given floor but does not store the number. Callers set _curFloor first
// and pass that, because OnClick_EnterBtn teleports by the row chosen here and reports _curFloor
// to SnakeTowerManager; a different number here would split the two.
void SpecialDungeonChallengeDetailUI::Refresh(int32_t curFloor) {
  _curSnakeTowerTable = TableManager::GetSnakeTower(curFloor);
  _EnterBtn->SetInteractable(true);
  _CloseEnterBtn->SetActive(false);
  _PreviousFloorBtn->SetInteractable(curFloor != 1);
  _NextFloorBtn->SetInteractable(curFloor == 1 || curFloor != FloorCount());
  // Comes before the early return because the sweep depends on the last cleared floor, not on the
  // row of the floor on display.
  ShowSweepRewards();
  if (!_curSnakeTowerTable) return;
  const auto& row = *_curSnakeTowerTable;
  // The button was switched on above, and either reason switches it off again: the floor is
  // locked, or no entries are left. The cover shown in its place receives the click.
  if (IsLocked() || _enableEnterCount <= 0) {
    _EnterBtn->SetInteractable(false);
    _CloseEnterBtn->SetActive(true);
  }
  _Title->SetText(ToLocales(row.SnakeTowerName));
  _Floor->SetText(ToLocales("SnakeTowerMainUI_001", row.Floor));
  ShowCounts();
  // FloorType is a locale key that also serves as the kind of floor: it is compared here and
  // below, and then shown as text.
  _BossImage->SetActive(row.FloorType == "SnakeTowerMainUI_010");
  // Any other kind keeps the frame it had.
  if (row.FloorType == "SnakeTowerMainUI_009") {
    VessaAddressableManager::SetImageSprite(_ModeTypeImage, "atlas_common", "common_line_06");
  } else if (row.FloorType == "SnakeTowerMainUI_010") {
    VessaAddressableManager::SetImageSprite(_ModeTypeImage, "atlas_common", "common_line_10");
  }
  _ModeTypeText->SetText(ToLocales(row.FloorType));
  _LimitTimeText->SetText(
      SpecialDungeonHelper::InfoLine(ToLocales("SnakeTowerMainUI_003"), Helpers::DrawRemainTime(row.PlayTime)));
  _RecommendCombatPowerText->SetText(
      SpecialDungeonHelper::InfoLine(ToLocales("SnakeTowerMainUI_004"), Helpers::DrawNumber(row.RecommendCombatPower)));
  const int32_t power = CharacterInfo::Instance()->CharInfo.CharPower.Get();
  // The last argument is true when the player's power falls short: 900 against a recommended 1000
  // gives true, while an exact 1000 gives false.
  _CurrentCombatPowerText->SetText(
      SpecialDungeonHelper::InfoLine(ToLocales("SnakeTowerMainUI_005"), Helpers::DrawNumber(power),
                                     power < static_cast<int64_t>(row.RecommendCombatPower)));
  _Tips->SetText(ToLocales(row.Tip));
  // Clear rewards are ticked off for floors up to the last cleared one: with 12 cleared, floor 12
  // is ticked and 13 is not. Retry and sweep rewards can be earned again, so they are passed as
  // not cleared.
  _ClearContent.Show(Rewards(row.ClearRewardItem, static_cast<int64_t>(_lastClearFloor) >= row.Floor));
  _RetryContent.Show(Rewards(row.RetryRewardItem, false));
}

// The displayed rewards, the inventory checks and the sweep request all get their floor from here,
// which keeps them on the same one.
Checked<const TBL::FLM_Stage::SnakeTower> SpecialDungeonChallengeDetailUI::SweptFloor() const {
  return _lastClearFloor > 0 ? TableManager::GetSnakeTower(_lastClearFloor) : nullptr;
}

// A sweep takes the highest cleared floor whichever floor is on display, so the sweep's rewards are that floor's,
// under its name: what the detail offers is what the sweep pays.
void SpecialDungeonChallengeDetailUI::ShowSweepRewards() {
  const auto swept = SweptFloor();
  _SweepTitle->SetText(swept ? ToLocales("SnakeTowerMainUI_SweepFloor", swept->Floor)
                             : ToLocales("SnakeTowerMainUI_Sweep"));
  _SweepContent.Show(swept ? Rewards(swept->SweepRewardItem, false) : std::vector<FloorReward>{});
  _NoSweep->SetActive(!swept);
}

std::vector<FloorReward> SpecialDungeonChallengeDetailUI::Rewards(const std::vector<std::string>& itemList,
                                                                  bool cleared) {
  std::vector<FloorReward> rewards;
  for (const std::string& text : itemList) rewards.push_back({.Text = text, .Cleared = cleared});
  return rewards;
}

// The picture and amount are set only if the text parses and its item is in the table; otherwise
// the slot keeps what it showed before. The cleared marks are applied in either case. The slot
// needs a child object named Done.
void FloorRewardSlot::SettingView(const FloorReward& reward) {
  const auto cost = SpecialDungeonHelper::ParseCost(reward.Text);
  const auto item = cost ? TableManager::GetItem(cost->ItemIndex) : nullptr;
  if (item) _Slot->Init(item->IconImgName, 0, cost->Amount, static_cast<int32_t>(cost->ItemIndex), "atlas_item");
  _Slot->OnDisableSlot(reward.Cleared);
  Object().Find("Done")->SetActive(reward.Cleared);
}

FARLAND_COMPONENT(FloorRewardSlot);

void SpecialDungeonChallengeDetailUI::OnClick_EnterBtn() {
  if (!_curSnakeTowerTable) return;
  if (SpecialDungeonHelper::IsInsideSpecialDungeon()) return ShowMessage("StageDungeon_Error");
  // The lock is checked again at the click instead of relying on the button state that Refresh
  // left behind.
  if (IsLocked()) {
    if (const auto popups = PopupController::Instance()) {
      popups->AddMsg("StageDungeon_Error", ToLocales("SnakeTowerSystemMsg_003"));
    }
    return;
  }
  if (SpecialDungeonHelper::IsOnSnakeTowerFloor()) return ShowMessage("StageDungeon_Error");
  if (const auto window = SpecialDungeonUI::Instance()) window->Close();
  Close();
  if (const auto battle = Battle::Instance()) {
    battle->ReqMoveServer(static_cast<int32_t>(_curSnakeTowerTable->TeleportIndex), false);
  }
  if (const auto tower = SnakeTowerManager::Instance()) {
    // The manager is told both the floor being entered and the progress before it. The cleared
    // floor is kept from going below 0 before the unsigned cast, as in SetCell.
    tower->SetFloor(static_cast<uint32_t>(_curFloor), static_cast<uint32_t>(std::max<int16_t>(0, _lastClearFloor)));
  }
}

// The cover also appears when the entries have run out; the lock test keeps this message to floors
// that are really locked.
void SpecialDungeonChallengeDetailUI::OnClick_CloseEnterBtn() {
  if (IsLocked()) PopupController::Instance()->AddMsg("StageDungeon_Error", ToLocales("SnakeTowerSystemMsg_003"));
}

void SpecialDungeonChallengeDetailUI::OnClick_ChargeBtn() {
  if (SpecialDungeonHelper::IsOnSnakeTowerFloor()) return ShowMessage("StageDungeon_Error");
  CollapseMask();
  const auto item = TableManager::GetItem(Vars().SnakeTower_DiaCharge_ItemIndex);
  const auto stack =
      ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(Vars().SnakeTower_DiaCharge_ItemIndex));
  // If the player has no stack of the item, the owned amount is given as 0. The callback restores
  // the mask before it looks at the answer, so declining brings the floor effects back too.
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("SnakeTowerSystemMsg_002"), item ? item->IconImgName : "",
                                                    Vars().SnakeTower_DiaChargeCnt, stack ? stack->ItemAmount : 0,
                                                    [this](bool yes) {
                                                      RestoreMask();
                                                      if (yes) ReqCharge();
                                                    });
}

void SpecialDungeonChallengeDetailUI::ReqCharge() {
  // The stack is looked up again rather than carried over from the popup, because the inventory
  // may have changed while the question was open. Without a stack, 0 is sent as its sequence.
  const auto stack =
      ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(Vars().SnakeTower_DiaCharge_ItemIndex));
  SpecialDungeonHelper::ShowServerProgress(true);
  SpecialDungeonManager::Instance()->ReqSnakeTowerCharge(
      stack ? stack->ItemSeq : 0, this,
      {.shown =
           [this](const STC_SNAKE_TOWER_ENTER_CHARGE_ACK& ack) {
             SpecialDungeonHelper::ShowServerProgress(false);
             // The reply carries entries and purchases but no sweeps, so the current sweep count
             // is passed back unchanged.
             SetTowerInfo(ack.EnterEnableCount(), ack.DayEnableChageCount(), _enableSweepCount);
             // Needed for the enter button: when the entries go from 0 to 1, Refresh is what
             // switches it on and removes its cover.
             Refresh(_curFloor);
           },
       .refused =
           [](ErrorCode code) {
             SpecialDungeonHelper::ShowServerProgress(false);
             ShowRefusal(code);
           },
       .failed = [] { SpecialDungeonHelper::ShowServerProgress(false); }});
}

void SpecialDungeonChallengeDetailUI::OnClick_SweepBtn() {
  if (_enableSweepCount <= 0) {
    PopupController::Instance()->AddMsg("StageDungeon_Error", ToLocales("SnakeTowerSystemMsg_005"));
    return;
  }
  CollapseMask();
  // The last cleared floor is swept, so its rewards are the ones that must fit.
  const auto swept = SweptFloor();
  // Points into the table row instead of copying the list, and is null when there is no floor to
  // sweep.
  const std::vector<std::string>* rewards = swept ? &swept->SweepRewardItem : nullptr;
  PopupController& popups = *PopupController::Instance();
  const auto restore = [this](bool) { RestoreMask(); };
  // Slots are checked before weight, and the first shortage ends the attempt with its own popup.
  // The mask is already collapsed by now, so each of these popups has to restore it through its
  // callback.
  if (QuestHelper::IsQuestRewardItemSlotFull(rewards))
    return popups.OnYesWindow(true, ToLocales("SystemMsg_InventoryMail"), restore);
  if (QuestHelper::IsQuestRewardItemWeightFull(rewards))
    return popups.OnYesWindow(true, ToLocales("Weight_Full"), restore);
  popups.OnYesOrNotWindow(true, ToLocales("SnakeTowerSystemMsg_001", _lastClearFloor), [this](bool yes) {
    RestoreMask();
    if (yes) ReqSweep();
  });
}

// Sends the swept row's Index rather than its floor number, or 0 when there is no such row.
void SpecialDungeonChallengeDetailUI::ReqSweep() {
  const auto swept = SweptFloor();
  SpecialDungeonHelper::ShowServerProgress(true);
  SpecialDungeonManager::Instance()->ReqSnakeTowerSweep(
      swept ? static_cast<int32_t>(swept->Index) : 0, this,
      {.shown =
           [this](int8_t sweepsLeft, const std::vector<ReceiveItemInfo>& gained) {
             SpecialDungeonHelper::ShowServerProgress(false);
             // Only the sweep count changes, so the other two are passed through. SetTowerInfo
             // switches the sweep button off when the count reaches 0. No Refresh follows, as a
             // sweep alters neither the cleared floor nor the entries.
             SetTowerInfo(_enableEnterCount, _enableChargeCount, sweepsLeft);
             if (const auto rewards = RewardDisplayer::Instance(); rewards && !gained.empty()) {
               rewards->CallRewardDisplayerList(gained);
             }
           },
       .refused =
           [](ErrorCode code) {
             SpecialDungeonHelper::ShowServerProgress(false);
             ShowRefusal(code);
           },
       .failed = [] { SpecialDungeonHelper::ShowServerProgress(false); }});
}

void SpecialDungeonChallengeDetailUI::OnClick_CloseSweepBtn() {
  // Tells the two reasons for the cover apart. Sweeps left but no floor cleared gets this message;
  // with no sweeps left the next one shows, even if no floor is cleared either.
  if (_enableSweepCount > 0 && _lastClearFloor == 0) return ShowMessage("SnakeTowerSystemMsg_004");
  if (_enableSweepCount <= 0) {
    PopupController::Instance()->AddMsg("StageDungeon_Error", ToLocales("SnakeTowerSystemMsg_005"));
  }
}

void SpecialDungeonChallengeDetailUI::OnClick_NextFloorBtn() {
  if (_curFloor >= FloorCount()) return;
  Refresh(++_curFloor);
  // Higher floors sit nearer the start of the list, so going up one floor moves the list by -1 and
  // going down one moves it by +1.
  _RecyclingList->MoveToCellHeight(-1);
}

void SpecialDungeonChallengeDetailUI::OnClick_PreviousFloorBtn() {
  if (_curFloor <= 1) return;
  Refresh(--_curFloor);
  _RecyclingList->MoveToCellHeight(1);
}

void SpecialDungeonChallengeDetailUI::OnClick_CurrentFloorBtn() {
  // The list moves by a distance, so the old floor has to be kept before _curFloor is overwritten.
  // Going from floor 5 to floor 13 gives 5 - 13 = -8, eight cells towards the top, with the same
  // sign as the next floor button. If the floor is already current, the distance is 0.
  const int32_t old = _curFloor;
  _curFloor = std::min(FloorCount(), _lastClearFloor + 1);
  Refresh(_curFloor);
  _RecyclingList->MoveToCellHeight(old - _curFloor);
}

}  // namespace farland
