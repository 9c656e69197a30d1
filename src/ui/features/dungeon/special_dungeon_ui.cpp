/*
 * Runs the special dungeon window: it sorts the table's usable dungeon groups into four tabs and
 * shows one tab's panel at a time. The Normal and Day panels keep one slot per group, which
 * combines the table entry with the player's own record. A slot is refreshed by the record store,
 * by a repeating timer and by Init whenever its tab opens, and all three end in the slot's
 * SetEnterBtn. The lists must be built before a tab is shown, because that first pass fills the
 * group maps and subscribes the slots.
 */
#include "ui/features/dungeon/special_dungeon_ui.h"

#include <fmt/format.h>
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "platform/services/service_manager.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "ui/features/dungeon/special_dungeon_challenge_ui.h"
#include "ui/features/dungeon/special_dungeon_detail_ui.h"
#include "ui/features/dungeon/special_dungeon_helper.h"
#include "ui/features/dungeon/special_dungeon_manager.h"
#include "ui/features/dungeon/special_dungeon_party_ui.h"
#include "ui/features/mission/content_quest.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr Color kGreyText{102 / 255.f, 102 / 255.f, 102 / 255.f, 1};
constexpr Color kRedText{220 / 255.f, 30 / 255.f, 0, 1};
constexpr Color kWhiteText{1, 1, 1, 1};

int32_t CharacterLevel() { return CharacterInfo::Instance()->CharInfo.CharLv.Get(); }

void TellGuide(TutorialType step) {
  if (const auto guide = ContentQuest::Instance()) guide->CheckContentQuest(step);
}

}  // namespace

FARLAND_COMPONENT(SpecialDungeonSlot);
FARLAND_COMPONENT(SpecialDungeonNormalUI);
FARLAND_COMPONENT(SpecialDungeonDayUI);
FARLAND_COMPONENT(SpecialDungeonUI);

SpecialDungeonSlot::SpecialDungeonSlot()
    : _LockDungeon(this, "LockDungeon"),
      _LockBG(this, "LockBG"),
      _ViewItem(this, "ViewItem"),
      _DungeonImage(this, "DungeonImage"),
      _TitleText(this, "TitleText"),
      _PeriodText(this, "PeriodText"),
      _UseTimeCountText(this, "UseTimeCountText"),
      _LimitLevelText(this, "LimitLevelText"),
      _Detail(this, "Detail", &SpecialDungeonSlot::OnClick_Detail),
      _EnterBtn(this, "EnterBtn", &SpecialDungeonSlot::OnClick_EnterBtn) {}

// Slots the list has hidden skip the update. The repetition lets a slot open or close on time
// while the window stays up.
void SpecialDungeonSlot::OnStart() {
  Every(this, 1, [this] {
    if (Object().ActiveSelf()) UpdateTime();
  });
}

// Each slot hears the records of all groups, new and changed; UpdateStageDungeonInfo picks out its
// own. Run it once per slot, since a second call would subscribe again.
void SpecialDungeonSlot::Register() {
  const SpecialDungeonManager& store = *SpecialDungeonManager::Instance();
  store.StageDungeonDictionary().Added.Subscribe(
      this, [this](const uint32_t&, const Shared<CUserStageDungeonInfo>& record) { UpdateStageDungeonInfo(record); });
  store.StageDungeonSubject().Subscribe(
      this, [this](const Shared<CUserStageDungeonInfo>& record) { UpdateStageDungeonInfo(record); });
}

// Runs again each time the tab opens, with isFirst true only on the building pass. The slot keeps
// the address of dungeonGroup, so the table entry must outlive it.
void SpecialDungeonSlot::Init(const TBL::FLM_StageDungeon::DungeonGroup& dungeonGroup, bool isFirst) {
  if (isFirst) Register();
  _dungeonGroup = &dungeonGroup;
  _TitleText->SetText(ToLocales(dungeonGroup.NameLocale));
  if (FLM_Extentions::IsValidTableString(dungeonGroup.GroupImage) && !dungeonGroup.GroupImage.empty()) {
    VessaAddressableManager::SetImageSprite(_DungeonImage, "atlas_specialdungeon", dungeonGroup.GroupImage);
  }
  _openLevel = dungeonGroup.OpenLevel;
  _allDayOpen = dungeonGroup.IsAllDayOpen;
  // The store is asked only until a record is found; later records arrive through the
  // subscriptions.
  if (!_CUserStageDungeonInfo) {
    _CUserStageDungeonInfo = SpecialDungeonManager::Instance()->StageDungeonDictionary().ValueOr(dungeonGroup.Index);
  }
  // A group without a record has its whole PlayTime left. With one, the cast drops the fraction,
  // so 59.8 seconds count as 59.
  _remainTime =
      _CUserStageDungeonInfo ? static_cast<uint32_t>(_CUserStageDungeonInfo->UseRemainSec) : dungeonGroup.PlayTime;
  SetUseTimeCountText(dungeonGroup.PlayTime, _remainTime);
  // UpdateTime skips all-day dungeons, so their button is enabled here. The level check below can
  // still disable it.
  if (_allDayOpen) SetEnterBtn(true, 0);
  ShowPeriod();
  // A ViewItem of 0 means the group has no item to show, so the table is not asked.
  const auto item = dungeonGroup.ViewItem != 0 ? TableManager::GetItem(dungeonGroup.ViewItem) : nullptr;
  _ViewItem->Object().SetActive(static_cast<bool>(item));
  if (item) VessaAddressableManager::SetImageSprite(_ViewItem, "atlas_item", item->IconImgName);
  // The lock has to be settled before UpdateTime at the end, because SetEnterBtn reads it to
  // decide the button and the colour.
  if (CharacterLevel() < static_cast<int32_t>(_openLevel)) {
    _LockDungeon->SetActive(true);
    _LimitLevelText->SetText(SpecialDungeonHelper::LevelText(_openLevel));
    _EnterBtn->SetInteractable(false);
    _PeriodText->SetColor(kGreyText);
  } else {
    _LockDungeon->SetActive(false);
  }
  // The list reads this after its slots are initialised, to put them in order.
  sortOrder = dungeonGroup.DungeonOrder;
  UpdateTime();
}

void SpecialDungeonSlot::ShowPeriod() {
  _PeriodText->SetText(_allDayOpen ? ToLocales("StageDungeon_UI_001")
                                   : SpecialDungeonHelper::CalculateOpenDay(_dungeonGroup, Helpers::GetNowLocalTime()));
}

// Also stores the remaining time that the detail window is given. Time already used turns the
// value red: with 3600 seconds of play, 1800 left is red and 3600 left is plain.
void SpecialDungeonSlot::SetUseTimeCountText(uint32_t playSecond, uint32_t useRemainSecond) {
  _remainTime = useRemainSecond;
  std::string value = SpecialDungeonHelper::DrawPlayTime(useRemainSecond);
  if (useRemainSecond < playSecond) value = fmt::format("<color=#DC1E00>{}</color>", value);
  // The near-zero line height draws the second line over the first, so the label on the left and
  // the value on the right share one row.
  _UseTimeCountText->SetText(FormatText("<align=left><color=#9696AA>{0}</color><line-height=0.01>{1}<align=right>{2}",
                                        ToLocales("StageDungeon_UI_003"), "\n", value));
  if (_dungeonGroup) SpecialDungeonHelper::SetRemainText(_dungeonGroup->Index, *_UseTimeCountText);
}

// Only a record of this slot's group is stored, but any record refreshes the level lock and the
// opening state. UpdateTime comes last because UpdateLv enables the button by level alone, and a
// dungeon outside its opening must be closed again.
void SpecialDungeonSlot::UpdateStageDungeonInfo(const Shared<CUserStageDungeonInfo>& record) {
  if (!record || !_dungeonGroup) return;
  if (record->DungeonGroupIndex == _dungeonGroup->Index) {
    _CUserStageDungeonInfo = record;
    SetUseTimeCountText(_dungeonGroup->PlayTime, static_cast<uint32_t>(record->UseRemainSec));
  }
  UpdateLv();
  UpdateTime();
}

// Without a record the lock set by Init stands. The opening level itself is enough: with
// _openLevel 30, level 30 unlocks and 29 does not.
void SpecialDungeonSlot::UpdateLv() {
  if (!_dungeonGroup || !_CUserStageDungeonInfo) return;
  if (CharacterLevel() >= static_cast<int32_t>(_openLevel)) {
    // The lock is lifted before SetEnterBtn, which would otherwise see it and disable the button
    // again.
    _LockDungeon->SetActive(false);
    _EnterBtn->SetInteractable(true);
    SetEnterBtn(true, 0);
    return;
  }
  _LockDungeon->SetActive(true);
  _LimitLevelText->SetText(SpecialDungeonHelper::LevelText(_openLevel));
  _EnterBtn->SetInteractable(false);
  _PeriodText->SetColor(kGreyText);
  SetEnterBtn(false, 0);
}

// The level lock outranks value. Unlocked, the period text is white when open and red when closed;
// locked, it is grey and the button stays disabled even for true.
void SpecialDungeonSlot::SetEnterBtn(bool value, int32_t /*chargeTime*/) {
  _EnterBtn->SetInteractable(value);
  _PeriodText->SetColor(value ? kWhiteText : kRedText);
  if (_LockDungeon->ActiveSelf()) {
    _PeriodText->SetColor(kGreyText);
    _EnterBtn->SetInteractable(false);
  }
  // Read back from the button, so the cover matches the final state after the lock has had its
  // say.
  _LockBG->SetActive(!_EnterBtn->Interactable());
  ShowPeriod();
}

// Leaves slots without a record and all-day dungeons untouched. Outside an opening it writes the
// full time into the shared record itself, so whoever holds the same record sees the change.
void SpecialDungeonSlot::UpdateTime() {
  if (!_dungeonGroup || !_CUserStageDungeonInfo || _allDayOpen) return;
  if (SpecialDungeonHelper::IsOpenNow(*_dungeonGroup, Helpers::GetNowLocalTime())) {
    SetEnterBtn(true, 0);
    return;
  }
  SetEnterBtn(false, 0);
  // Outside its openings a dungeon has its whole time for the next one.
  _CUserStageDungeonInfo->UseRemainSec = static_cast<float>(_dungeonGroup->PlayTime);
  // Kept equal to the record, since OnClick_Detail passes both to the detail window.
  _remainTime = _dungeonGroup->PlayTime;
}

bool SpecialDungeonSlot::CanEnter() const { return _EnterBtn->Interactable(); }

// The button's current state is passed along, so the detail window gets the same verdict on
// entering as the slot shows.
void SpecialDungeonSlot::OnClick_Detail() {
  if (const auto detail = SpecialDungeonDetailUI::Instance(); detail && _dungeonGroup) {
    detail->Open(*_dungeonGroup, _CUserStageDungeonInfo, _EnterBtn->Interactable(), _remainTime);
  }
}

// Opens the detail window rather than joining the dungeon directly.
void SpecialDungeonSlot::OnClick_EnterBtn() {
  OnClick_Detail();
  TellGuide(TutorialType::ENTERDUNGEON);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
}

SpecialDungeonListUI::SpecialDungeonListUI() : _Content(this, "Content") {}

void SpecialDungeonListUI::Open(const DungeonGroupMap& _DungeonDic, bool isFirst) {
  Init(_DungeonDic, isFirst);
  SetActive(true);
}

// Slots are kept by group index and reused. All are hidden first, so a group absent from the given
// map stays hidden without losing its slot.
void SpecialDungeonListUI::Init(const DungeonGroupMap& _DungeonDic, bool isFirst) {
  for (const auto& [index, slot] : _specialDungeonSlotDic) {
    if (slot) slot->SetActive(false);
  }
  for (const auto& [index, group] : _DungeonDic) {
    Ref<SpecialDungeonSlot>& slot = _specialDungeonSlotDic[index];
    if (!slot) {
      slot = Instantiate("ui/dungeon/dungeon_slot", &_Content->Content()).Get<SpecialDungeonSlot>();
      _builtOrder.push_back(index);
    }
    if (!slot) continue;
    slot->Init(*group, isFirst);
    slot->SetActive(true);
  }
  // By DungeonOrder; equal orders keep the order in which the cells were first built.
  std::vector<uint32_t> order = _builtOrder;
  // Sorting a copy keeps _builtOrder as the tie-breaker for the next call. If groups 10, 11 and 12
  // were built in that order with DungeonOrder 2, 1 and 2, they end as 11, 10, 12. Hidden slots
  // take part with their last order, and a missing one counts as 0.
  std::ranges::stable_sort(order, {}, [this](uint32_t index) {
    const auto& slot = _specialDungeonSlotDic.at(index);
    return slot ? slot->sortOrder : 0u;
  });
  for (size_t place = 0; place < order.size(); ++place) {
    if (const auto& slot = _specialDungeonSlotDic.at(order[place])) {
      slot->Object().SetSiblingIndex(static_cast<int>(place));
    }
  }
}

void SpecialDungeonListUI::Close() { SetActive(false); }

// The group must already have a slot here, because at() throws for an unknown index.
void SpecialDungeonListUI::SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t /*chargeTime*/) {
  _specialDungeonSlotDic.at(dungeonIndex)->SetEnterBtn(value, 0);
}

// Uses find, so asking for a group that was never shown gives an empty Ref and adds no entry.
Ref<SpecialDungeonSlot> SpecialDungeonListUI::CellOf(uint32_t groupIndex) const {
  const auto found = _specialDungeonSlotDic.find(groupIndex);
  return found == _specialDungeonSlotDic.end() ? Ref<SpecialDungeonSlot>() : found->second;
}

// _Toggle_Party and _PartyTap name the same object: the first follows its switching, the second
// hides the whole tab.
SpecialDungeonUI::SpecialDungeonUI()
    : _ResourceText_1(this, "ResourceText_1"),
      _Toggle_Normal(this, "Toggle_Normal"),
      _Toggle_Day(this, "Toggle_Day"),
      _Toggle_Challenge(this, "Toggle_Challenge"),
      _Toggle_Party(this, "Toggle_Party"),
      _PartyTap(this, "Toggle_Party"),
      _NormalPanel(this, "NormalPanel"),
      _DayPanel(this, "DayPanel"),
      _ChallengePanel(this, "ChallengePanel"),
      _PartyPanel(this, "PartyPanel"),
      _DetailPanel(this, "DetailPanel"),
      _TowerDetail(this, "TowerDetail") {}

// Joining a stage dungeon closes this window and then the top menu. Each toggle reacts only to
// being turned on, so a switch between two tabs calls ShowTab once, for the new one.
void SpecialDungeonUI::ConfigureExtraObservers() {
  Hear<StageDungeonJoined>(this, [this] {
    Close();
    if (const auto menu = TopMenuController::Instance()) menu->OnClick_CloseBtn();
  });
  const auto follow = [this](Control<Toggle>& toggle, TBL::StageDungeonTab tab) {
    toggle->Changed.Subscribe(this, [this, tab](bool on) {
      if (on) ShowTab(tab);
    });
  };
  follow(_Toggle_Normal, TBL::StageDungeonTab_Normal);
  follow(_Toggle_Day, TBL::StageDungeonTab_Day);
  follow(_Toggle_Challenge, TBL::StageDungeonTab_Challenge);
  follow(_Toggle_Party, TBL::StageDungeonTab_TeamMatch);
}

void SpecialDungeonUI::OnMessageStart() { _PartyTap->SetActive(false); }

// The first opening builds the lists and calls ShowTab itself instead of relying on a toggle
// change. Later openings go back to the Normal tab through the toggles.
void SpecialDungeonUI::OnOpened() {
  UpdateResource();
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("click_dungeon");
  if (isFirst) {
    MakeDungeonList();
    isFirst = false;
    // Every panel is shown until the window first opens, so that each has come to life.
    ShowTab(TBL::StageDungeonTab_Normal);
  }
  _Toggle_Normal->SetOn(true);
  _Toggle_Day->SetOn(false);
  _Toggle_Challenge->SetOn(false);
  // Sent after the slots have subscribed, so the records it brings reach them.
  SpecialDungeonHelper::ReqDungeonList();
  _DetailPanel->Close();
  TellGuide(TutorialType::OPENDUNGEON);
}

// A player without this currency item sees "0".
void SpecialDungeonUI::UpdateResource() {
  const auto currency = ItemManager::Instance()->GetItem(TBL::ItemType_SpecialDungeon_1);
  _ResourceText_1->SetText(currency ? Helpers::DrawNumber(currency->ItemAmount) : "0");
}

// Meant to run once, as it makes the slots subscribe. The maps hold pointers into the table, not
// copies, and groups not in use or of another tab are left out. Only the Normal and Day panels are
// filled here; the other two receive their map when their tab opens.
void SpecialDungeonUI::MakeDungeonList() {
  for (const auto& group : TBL::FLM_StageDungeon::RootObject::root().DungeonGroup) {
    if (!group.IsUse) continue;
    switch (group.DungeonTab) {
      case TBL::StageDungeonTab_Day: _dayDungeonDic.emplace(group.Index, &group); break;
      case TBL::StageDungeonTab_Normal: _normalDungeonDic.emplace(group.Index, &group); break;
      case TBL::StageDungeonTab_TeamMatch: _partyDungeonDic.emplace(group.Index, &group); break;
      case TBL::StageDungeonTab_Challenge: _challengeDungeonDic.emplace(group.Index, &group); break;
      default: break;
    }
  }
  _NormalPanel->Init(_normalDungeonDic, true);
  _DayPanel->Init(_dayDungeonDic, true);
}

void SpecialDungeonUI::CloseDetails() {
  _DetailPanel->Close();
  _TowerDetail->Close();
}

// Closes the other panels before opening the wanted one, and skips a panel that does not exist.
// For the Day tab, the other three close, the day panel opens with its map and the guide hears
// nothing. A value outside the three named cases opens the party panel.
void SpecialDungeonUI::ShowTab(TBL::StageDungeonTab tab) {
  const Ref<SpecialDungeonListUI> normal = &*_NormalPanel;
  const Ref<SpecialDungeonListUI> day = &*_DayPanel;
  const Ref<SpecialDungeonChallengeUI> challenge = &*_ChallengePanel;
  const Ref<SpecialDungeonPartyUI> party = &*_PartyPanel;
  if (normal && tab != TBL::StageDungeonTab_Normal) normal->Close();
  if (day && tab != TBL::StageDungeonTab_Day) day->Close();
  if (challenge && tab != TBL::StageDungeonTab_Challenge) challenge->Close();
  if (party && tab != TBL::StageDungeonTab_TeamMatch) party->Close();
  switch (tab) {
    case TBL::StageDungeonTab_Normal:
      // Passing false stops the slots from subscribing a second time.
      if (normal) normal->Open(_normalDungeonDic, false);
      break;
    case TBL::StageDungeonTab_Day:
      if (day) day->Open(_dayDungeonDic, false);
      break;
    case TBL::StageDungeonTab_Challenge:
      if (challenge) challenge->Open(_challengeDungeonDic);
      break;
    default:
      if (party) party->Open(_partyDungeonDic);
      break;
  }
  // An open detail view belongs to the tab being left, so it closes on each switch.
  CloseDetails();
  if (tab == TBL::StageDungeonTab_Challenge) TellGuide(TutorialType::SELECTDUNGEONCHALLENGETAP);
}

// Open comes first, since OnOpened builds the lists and selects the Normal tab. The toggles are
// then set silently so that ShowTab runs only once. The tower request goes last because ShowTab
// closes _TowerDetail.
void SpecialDungeonUI::ShortcutSnakeTowerUI() {
  Open();
  _Toggle_Challenge->SetOnSilently(true);
  _Toggle_Day->SetOnSilently(false);
  _Toggle_Normal->SetOnSilently(false);
  ShowTab(TBL::StageDungeonTab_Challenge);
  _TowerDetail->ReqSnakeTowerInfo();
}

void SpecialDungeonUI::SelectDayTab() {
  if (!_Toggle_Day->IsOn()) _Toggle_Day->SetOn(true);
}

// Only Day and Normal groups have slots of this kind; an unknown index or a group of another tab
// changes nothing.
void SpecialDungeonUI::SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t chargeTime) {
  const auto group = TableManager::GetDungeonGroup(dungeonIndex);
  if (!group) return;
  if (group->DungeonTab == TBL::StageDungeonTab_Day) _DayPanel->SetEnterBtn(dungeonIndex, value, chargeTime);
  if (group->DungeonTab == TBL::StageDungeonTab_Normal) _NormalPanel->SetEnterBtn(dungeonIndex, value, chargeTime);
}

}  // namespace farland
