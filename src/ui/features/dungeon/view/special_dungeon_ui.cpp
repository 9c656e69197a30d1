/*
 * Runs the special dungeon window: it sorts the table's dungeon groups by tab, shows one tab's
 * panel at a time and keeps the lock, hours and play time of the dungeon cells current. The first
 * opening builds the normal and day lists, whose cells are refreshed when their tab is shown
 * again. The toggles lead to ShowTab, which closes the other panels and the popups. Cells read
 * their records from SpecialDungeonManager and are driven from two sides, a one-second timer and
 * the store's change events, which can both lead to SetEnterBtn. There an active _LockDungeon
 * overrides whatever the caller asks.
 */
#include "ui/features/dungeon/view/special_dungeon_ui.h"

#include <fmt/format.h>
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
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
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/special_dungeon_challenge_ui.h"
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"
#include "ui/features/dungeon/view/special_dungeon_enter_ui.h"
#include "ui/features/dungeon/view/special_dungeon_party_ui.h"
#include "ui/features/dungeon/view/special_dungeon_views.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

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

void SpecialDungeonSlot::OnStart() {
  Every(this, 1, [this] {
    if (Object().ActiveSelf()) UpdateTime();
  });
}

void SpecialDungeonSlot::SettingView(const TBL::FLM_StageDungeon::DungeonGroup* dungeonGroup) {
  _dungeonGroup = dungeonGroup;
  _TitleText->SetText(ToLocales(dungeonGroup->NameLocale));
  if (FLM_Extentions::IsValidTableString(dungeonGroup->GroupImage) && !dungeonGroup->GroupImage.empty()) {
    VessaAddressableManager::SetImageSprite(_DungeonImage, "atlas_specialdungeon", dungeonGroup->GroupImage);
  }
  ShowPlayTime();
  // Only all-day groups are enabled here, because UpdateTime returns early for them; the others
  // get their button state from the store's answer about the hours.
  if (dungeonGroup->IsAllDayOpen) SetEnterBtn(true);
  ShowPeriod();
  // A ViewItem of 0 means no featured reward; the picture is hidden then, and also when the table
  // has no such item.
  const auto item = dungeonGroup->ViewItem != 0 ? TableManager::GetItem(dungeonGroup->ViewItem) : nullptr;
  _ViewItem->Object().SetActive(static_cast<bool>(item));
  if (item) VessaAddressableManager::SetImageSprite(_ViewItem, "atlas_item", item->IconImgName);
  ShowLevelLock();
  UpdateTime();
}

// Records are only ever updated in place, so the store's is the one that the cell was first shown.
Shared<CUserStageDungeonInfo> SpecialDungeonSlot::Record() const {
  return SpecialDungeonManager::Instance()->StageDungeonDictionary().ValueOr(_dungeonGroup->Index);
}

void SpecialDungeonSlot::ShowPeriod() {
  _PeriodText->SetText(_dungeonGroup->IsAllDayOpen
                           ? ToLocales("StageDungeon_UI_001")
                           : SpecialDungeonHelper::CalculateOpenDay(_dungeonGroup, Helpers::GetNowLocalTime()));
}

void SpecialDungeonSlot::ShowPlayTime() {
  SetUseTimeCountText(_dungeonGroup->PlayTime, SpecialDungeonManager::Instance()->PlayTimeLeft(*_dungeonGroup));
}

// Red once some of the opening's time is used.
void SpecialDungeonSlot::SetUseTimeCountText(uint32_t playSecond, uint32_t useRemainSecond) {
  std::string value = SpecialDungeonHelper::DrawPlayTime(useRemainSecond);
  // With a PlayTime of 3600, 3599 seconds left turn red, while a full 3600 keep the text's own
  // colour.
  if (useRemainSecond < playSecond) value = fmt::format("<color=#DC1E00>{}</color>", value);
  // The label is aligned left and the time right; the line break between them has almost no
  // height, so both appear on the same line.
  _UseTimeCountText->SetText(FormatText("<align=left><color=#9696AA>{0}</color><line-height=0.01>{1}<align=right>{2}",
                                        ToLocales("StageDungeon_UI_003"), "\n", value));
  // Has to follow SetText: for the dungeon the player is in now, it replaces the time just written
  // with another text.
  SpecialDungeonViews::SetRemainText(_dungeonGroup->Index, *_UseTimeCountText);
}

void SpecialDungeonSlot::UpdateStageDungeonInfo(const Shared<CUserStageDungeonInfo>& record) {
  if (!record || !_dungeonGroup) return;
  // Play time is redrawn only for the cell's own record. Level and hours are tested for any
  // record, and UpdateTime must come last: UpdateLv enables the button on level alone, and
  // UpdateTime then corrects it by the hours.
  if (record->DungeonGroupIndex == _dungeonGroup->Index) ShowPlayTime();
  UpdateLv();
  UpdateTime();
}

bool SpecialDungeonSlot::ShowLevelLock() {
  // Locking turns the button off at once, but unlocking does not turn it on; that is left to
  // UpdateLv, which passes the result on to SetEnterBtn.
  const bool locked = SpecialDungeonHelper::IsBelowLevel(_dungeonGroup->OpenLevel);
  _LockDungeon->SetActive(locked);
  if (locked) {
    _LimitLevelText->SetText(SpecialDungeonHelper::LevelText(_dungeonGroup->OpenLevel));
    _EnterBtn->SetInteractable(false);
    SpecialDungeonViews::SetPeriodColor(*_PeriodText, false, true);
  }
  return locked;
}

void SpecialDungeonSlot::UpdateLv() {
  // ShowLevelLock runs first, as part of the argument, so SetEnterBtn already sees the lock's new
  // state.
  if (_dungeonGroup && Record()) SetEnterBtn(!ShowLevelLock());
}

void SpecialDungeonSlot::SetEnterBtn(bool value) {
  _EnterBtn->SetInteractable(value && !_LockDungeon->ActiveSelf());
  SpecialDungeonViews::SetPeriodColor(*_PeriodText, value, _LockDungeon->ActiveSelf());
  _LockBG->SetActive(!_EnterBtn->Interactable());
  ShowPeriod();
}

void SpecialDungeonSlot::UpdateTime() {
  if (!_dungeonGroup || !Record() || _dungeonGroup->IsAllDayOpen) return;
  SetEnterBtn(SpecialDungeonManager::Instance()->TickOpening(*_dungeonGroup, Helpers::GetNowLocalTime()));
}

bool SpecialDungeonSlot::CanEnter() const { return _EnterBtn->Interactable(); }

void SpecialDungeonSlot::OnClick_Detail() {
  // The detail opens even for a closed or locked dungeon, and is told by the button's state
  // whether entry is possible.
  if (const auto detail = SpecialDungeonDetailUI::Instance(); detail && _dungeonGroup) {
    detail->Open(*_dungeonGroup, Record(), _EnterBtn->Interactable(),
                 SpecialDungeonManager::Instance()->PlayTimeLeft(*_dungeonGroup));
  }
}

void SpecialDungeonSlot::OnClick_EnterBtn() {
  // Pressing enter starts no dungeon yet: it opens the same detail as the other button, then
  // reports the guide step.
  OnClick_Detail();
  TellGuide(TutorialType::ENTERDUNGEON);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
}

void SpecialDungeonListUI::Open(const DungeonGroupMap& dungeonDic) {
  Init(dungeonDic);
  SetActive(true);
}

void SpecialDungeonListUI::Init(const DungeonGroupMap& dungeonDic) {
  // Cells that exist are only refreshed. Returning here also keeps the subscriptions below from
  // being made a second time, which would update every cell twice for one record.
  if (!_specialDungeonSlotDic.Empty()) return _specialDungeonSlotDic.Refresh();
  std::vector<const TBL::FLM_StageDungeon::DungeonGroup*> ordered;
  for (const auto& [index, group] : dungeonDic) ordered.push_back(group);
  // Groups listed as 10, 11, 12 with orders 2, 1, 1 are shown as 11, 12, 10: the stable sort keeps
  // equal orders as the map lists them.
  std::ranges::stable_sort(ordered, {}, &TBL::FLM_StageDungeon::DungeonGroup::DungeonOrder);
  _specialDungeonSlotDic.Show(ordered);
  // Every cell hears each record that the store adds or changes.
  const auto follow = [this](const Shared<CUserStageDungeonInfo>& record) {
    for (const Ref<SpecialDungeonSlot>& cell : _specialDungeonSlotDic.Rows()) cell->UpdateStageDungeonInfo(record);
  };
  const SpecialDungeonManager& store = *SpecialDungeonManager::Instance();
  // New and changed records arrive through separate streams, so both are followed; the key that
  // Added also passes is not needed, since the record names its group.
  store.StageDungeonDictionary().Added.Subscribe(
      this, [follow](const uint32_t&, const Shared<CUserStageDungeonInfo>& record) { follow(record); });
  store.StageDungeonSubject().Subscribe(this, follow);
}

void SpecialDungeonListUI::Close() { SetActive(false); }

void SpecialDungeonListUI::SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t /*chargeTime*/) {
  if (const Ref<SpecialDungeonSlot> cell = CellOf(dungeonIndex)) cell->SetEnterBtn(value);
}

Ref<SpecialDungeonSlot> SpecialDungeonListUI::CellOf(uint32_t groupIndex) const {
  return _specialDungeonSlotDic.RowWhere([groupIndex](const auto* group) { return group->Index == groupIndex; });
}

SpecialDungeonUI::SpecialDungeonUI()
    : _ResourceText_1(this, "ResourceText_1"),
      _Toggle_Normal(this, "Toggle_Normal"),
      _Toggle_Day(this, "Toggle_Day"),
      _Toggle_Challenge(this, "Toggle_Challenge"),
      _Toggle_Party(this, "Toggle_Party"),
      _NormalPanel(this, "NormalPanel"),
      _DayPanel(this, "DayPanel"),
      _ChallengePanel(this, "ChallengePanel"),
      _PartyPanel(this, "PartyPanel"),
      _DetailPanel(this, "DetailPanel"),
      _TowerDetail(this, "TowerDetail"),
      _EnterPopup(this, "EnterPopup") {}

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

void SpecialDungeonUI::OnOpened() {
  LoadDefaultResource();
  UpdateResource();
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("click_dungeon");
  // The lists must exist before ShowTab reads them, so they are made first, and only once in the
  // window's life.
  if (isFirst) {
    MakeDungeonList();
    isFirst = false;
    // Every panel is shown until the window first opens, so that each has come to life.
    ShowTab(TBL::StageDungeonTab_Normal);
  }
  _Toggle_Normal->SetOn(true);
  _Toggle_Day->SetOn(false);
  _Toggle_Challenge->SetOn(false);
  SpecialDungeonHelper::ReqDungeonList();
  // The entry popup goes with the detail it was opened from, also when the window closed under it for a dungeon.
  _DetailPanel->Close();
  _EnterPopup->Close();
  TellGuide(TutorialType::OPENDUNGEON);
}

void SpecialDungeonUI::LoadDefaultResource() {
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_blue_00", *_BgEffectParent);
}

void SpecialDungeonUI::UpdateResource() {
  const auto currency = ItemManager::Instance()->GetItem(TBL::ItemType_SpecialDungeon_1);
  _ResourceText_1->SetText(currency ? Helpers::DrawNumber(currency->ItemAmount) : "0");
}

void SpecialDungeonUI::MakeDungeonList() {
  _dungeonDics = SpecialDungeonHelper::GroupsByTab(TBL::FLM_StageDungeon::RootObject::root().DungeonGroup.All());
  // Both lists are built now, not when their tab is chosen, so SetEnterBtn can reach a day cell
  // before that tab was ever shown. The other panels get their groups from ShowTab.
  _NormalPanel->Init(_dungeonDics[TBL::StageDungeonTab_Normal]);
  _DayPanel->Init(_dungeonDics[TBL::StageDungeonTab_Day]);
}

void SpecialDungeonUI::ShowTab(TBL::StageDungeonTab tab) {
  // A tab without groups gets an empty map here, so its panel still has something valid to open
  // with.
  const DungeonGroupMap& groups = _dungeonDics[tab];
  if (tab != TBL::StageDungeonTab_Normal) _NormalPanel->Close();
  if (tab != TBL::StageDungeonTab_Day) _DayPanel->Close();
  if (tab != TBL::StageDungeonTab_Challenge) _ChallengePanel->Close();
  if (tab != TBL::StageDungeonTab_TeamMatch) _PartyPanel->Close();
  if (tab == TBL::StageDungeonTab_Normal) _NormalPanel->Open(groups);
  if (tab == TBL::StageDungeonTab_Day) _DayPanel->Open(groups);
  if (tab == TBL::StageDungeonTab_Challenge) _ChallengePanel->Open(groups);
  if (tab == TBL::StageDungeonTab_TeamMatch) _PartyPanel->Open(groups);
  // The popups belong to the tab being left, so each switch closes them.
  _DetailPanel->Close();
  _EnterPopup->Close();
  _TowerDetail->Close();
  if (tab == TBL::StageDungeonTab_Challenge) TellGuide(TutorialType::SELECTDUNGEONCHALLENGETAP);
}

void SpecialDungeonUI::ShortcutSnakeTowerUI() {
  Open();
  // The toggles are set silently and ShowTab is called directly, so the tab is shown once.
  _Toggle_Challenge->SetOnSilently(true);
  _Toggle_Day->SetOnSilently(false);
  _Toggle_Normal->SetOnSilently(false);
  ShowTab(TBL::StageDungeonTab_Challenge);
  // Comes after ShowTab, which closes _TowerDetail.
  _TowerDetail->ReqSnakeTowerInfo();
}

void SpecialDungeonUI::SelectDayTab() {
  if (!_Toggle_Day->IsOn()) _Toggle_Day->SetOn(true);
}

void SpecialDungeonUI::SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t chargeTime) {
  const auto group = TableManager::GetDungeonGroup(dungeonIndex);
  if (!group) return;
  // Only day and normal groups have such cells; for a group of another tab, or an index that the
  // table lacks, nothing happens.
  if (group->DungeonTab == TBL::StageDungeonTab_Day) _DayPanel->SetEnterBtn(dungeonIndex, value, chargeTime);
  if (group->DungeonTab == TBL::StageDungeonTab_Normal) _NormalPanel->SetEnterBtn(dungeonIndex, value, chargeTime);
}

}  // namespace farland
