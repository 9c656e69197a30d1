/*
 * Brings together the table rows that describe menu buttons and the windows that answer them.
 * Offers, badges and quest news arrive through static calls and are kept outside the menu, so a
 * feature may register before or after the menu exists; OnStart takes what is already there and
 * then follows the changes. Rows become buttons as the character's level allows, and
 * UpdateTopMenuList refreshes and sorts them. A choice reaches Open, which folds the menu and runs
 * the offered function.
 */
#include "ui/framework/top_menu_controller.h"

#include <map>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "foundation/offered.h"
#include "net/client/network_client.h"
#include "platform/back_button_manager.h"
#include "rules/object_chores.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/close_all.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_btn_view.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

constexpr UIType kLayer = UIType::RIGHT;

struct Offers {
  using Entry = Offered<std::function<void()>>;

  std::map<TBL::MenuBtnType, Entry> ByKind;
  Entry SpecialShop;
  Entry ShopLink;
  Subject<> Changed;
};

// The badges that features offered, in the order they were offered.
struct Badges {
  // Flag points into the store that offered it, so Store has to be tested before Flag is followed.
  struct Entry {
    Owner Store;
    TBL::MenuBtnType Kind;
    const Observable<bool>* Flag;
  };

  std::vector<Entry> All;
  Subject<TBL::MenuBtnType, const Observable<bool>*> Added;
};

struct OfferedQuests {
  Offered<TopMenuController::QuestNews> News;
  Subject<> Changed;
};

// EngineLocal is looked up by type; a type of its own keeps this signal apart from other plain
// subjects.
struct ExtendMenuOpening : Subject<> {};

// Right after a fight, only a safe zone lets the player leave.
void LeaveForCharacterSelect() {
  const auto battle = Battle::Instance();
  const bool fighting = battle && battle->CheckExistLastBattle(true);
  // Outside a safety zone the request is dropped without a message. Without a battle instance the
  // player counts as not fighting.
  if (fighting && EntityManager::Instance()->MyZoneType.Get() != static_cast<int32_t>(TBL::ZoneType_Safety)) return;
  NetworkClient::Instance()->GotoCharacterSelect();
}

}  // namespace

FARLAND_COMPONENT(TopMenuController);

TopMenuController::TopMenuController()
    : _ExtendBtn(this, "ExtendBtn", &TopMenuController::OnClick_ExtendBtn),
      _CloseBtn(this, "FoldMenuBtn", &TopMenuController::OnClick_CloseBtn),
      _ShopBtn(this, "ShopBtn", &TopMenuController::OnClick_ShopBtn),
      _SpecialShopBtn(this, "SpecialShopBtn", &TopMenuController::OnClick_SpecialShopBtn),
      _InventoryBtn(this, "InventoryBtn", &TopMenuController::OnClick_InventoryBtn),
      _SkillBtn(this, "SkillBtn", &TopMenuController::OnClick_SkillBtn),
      _QuestBtn(this, "QuestBtn", &TopMenuController::OnClick_QuestBtn),
      _EventBtn(this, "EventBtn", &TopMenuController::OnClick_EventBtn),
      _MatchBtn(this, "MatchBtn", &TopMenuController::OnClick_MatchBtn),
      _StrongHelpBtn(this, "StrongHelpBtn", &TopMenuController::OnClick_StrongHelpBtn),
      _BoosterBtn(this, "BoosterBtn", &TopMenuController::OnClick_BoosterBtn),
      _RestorationBtn(this, "RestorationBtn", &TopMenuController::OnClick_RestorationBtn),
      _ColosseumBtn(this, "ColosseumBtn", &TopMenuController::OnClick_ColosseumBtn),
      _QuestSkipBtn(this, "QuestSkipBtn", &TopMenuController::DoQuestSkip),
      _WeightRatio(this, "WeightRatio"),
      _WeightPenaltyText(this, "WeightPenaltyText"),
      _InventoryFill(this, "WeightFill") {}

// A later offer for the same kind takes the place of the earlier one. The signal makes a running
// menu refresh, which is how the button of a late window appears.
void TopMenuController::Offer(Owner window, Kind kind, std::function<void()> open) {
  Offers& offers = EngineLocal<Offers>();
  offers.ByKind[kind].Set(std::move(window), std::move(open));
  offers.Changed.Emit();
}

void TopMenuController::OfferBadge(Owner store, Kind kind, const Observable<bool>& flag) {
  Badges& badges = EngineLocal<Badges>();
  // Entries whose store has gone are dropped here, so the list does not grow with stores that come
  // and go, nor keep their flag pointers.
  std::erase_if(badges.All, [](const Badges::Entry& entry) { return !entry.Store; });
  badges.All.push_back({std::move(store), kind, &flag});
  badges.Added.Emit(kind, &flag);
}

void TopMenuController::FollowBadge(Kind kind, const Observable<bool>& flag) {
  flag.Subscribe(this, [this, kind](bool on) { CheckNewEvent(kind, on); });
}

void TopMenuController::OfferSpecialShop(Owner window, std::function<void()> open) {
  Offers& offers = EngineLocal<Offers>();
  offers.SpecialShop.Set(std::move(window), std::move(open));
  offers.Changed.Emit();
}

void TopMenuController::OfferShopLink(Owner window, std::function<void()> open) {
  // Nothing is signalled, unlike for the other offers: no button's look depends on the link, which
  // is read only when it is tapped.
  EngineLocal<Offers>().ShopLink.Set(std::move(window), std::move(open));
}

void TopMenuController::OfferQuests(Owner store, QuestNews news) {
  OfferedQuests& quests = EngineLocal<OfferedQuests>();
  quests.News.Set(std::move(store), std::move(news));
  quests.Changed.Emit();
}

bool TopMenuController::IsQuestCleared(int32_t quest) {
  // A missing store and a store that left out the function both read as not cleared, so buttons
  // that wait for a quest stay locked.
  const auto* news = EngineLocal<OfferedQuests>().News.Get();
  return news && news->IsCleared && news->IsCleared(quest);
}

void TopMenuController::SkipQuest(int32_t quest) {
  const auto* news = EngineLocal<OfferedQuests>().News.Get();
  if (news && news->Skip) news->Skip(quest);
}

void TopMenuController::WatchQuests() {
  const OfferedQuests& quests = EngineLocal<OfferedQuests>();
  if (const auto* news = quests.News.Get()) FollowQuests(*news);
  quests.Changed.Subscribe(this, [this] {
    if (const auto* news = EngineLocal<OfferedQuests>().News.Get()) FollowQuests(*news);
  });
}

void TopMenuController::FollowQuests(const QuestNews& news) {
  // The callback keeps its own reference to the badge, since it runs long after this method has
  // returned. A flag that the store left null is passed over.
  const auto showWhile = [this](const Observable<bool>* flag, const Ref<SceneObject>& badge) {
    if (flag) flag->Subscribe(this, [badge](bool on) { badge->SetActive(on); });
  };
  showWhile(news.RewardWaits, _QuestSuccessNew);
  showWhile(news.StoryWaits, _QuestSuccessNew);
  showWhile(news.MissionOffered, _QuestAlram);
}

std::function<bool(TopMenuController::Kind)>& TopMenuController::ButtonFilter() {
  struct Rule {
    std::function<bool(Kind)> allowed;
  };
  // SetButtonFilter writes through this reference and AddBtn reads through it. While no rule has
  // been set the function is empty, and AddBtn lets every kind pass. A rule set later does not
  // remove buttons that are already listed.
  return EngineLocal<Rule>().allowed;
}

// Looking up a kind that is not in the map adds an empty entry for it, which reads as not offered.
bool TopMenuController::IsOffered(Kind kind) { return static_cast<bool>(EngineLocal<Offers>().ByKind[kind]); }

void TopMenuController::Open(Kind kind) {
  // Tested before the menu is folded, so a kind without a window leaves the menu as it stands.
  if (!IsOffered(kind)) return;
  // A choice folds the menu, also for a side panel that would leave it standing over the map.
  if (_IsExtendOpen) OnClick_CloseBtn();
  // A copy: building a waiting window replaces its offer while the old one runs.
  const std::function<void()> open = *EngineLocal<Offers>().ByKind[kind].Get();
  open();
  // Opening either of these two takes its badge off; for other kinds Open leaves the badge alone.
  if (kind == TBL::MenuBtnType_Poly || kind == TBL::MenuBtnType_Pet) CheckNewEvent(kind, false);
}

int TopMenuController::Level() { return CharacterInfo::CurrentLevel(); }

const Subject<>& TopMenuController::ExtendMenuOpened() { return EngineLocal<ExtendMenuOpening>(); }

void TopMenuController::Configure(LayoutReader& reader) {
  // The turn is claimed while the layout is read and is used later, when OnStart joins the closing
  // of the screen.
  _CloseTurn = CloseAll::Claim(reader.Require("closeAll"), this, reader.Node());
}

// The bag's weight shows once the first entry has settled, from the menu's creation, so before the player panel's
// part of the settling.
void TopMenuController::OnCreate() {
  // The base call settles whether this object is the instance, so the test must follow it; an
  // object that is not stops here and does not listen.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<FirstEntrySettled>(this, [this] { CheckWeight(ItemManager::Instance()->WeightRatio().Get()); });
}

void TopMenuController::OnStart() {
  _menuOpenCloseManager = Object().Get<MenuOpenCloseManager>();
  // The menu answers these two kinds itself. They are offered before the list is built, so the
  // first refresh already finds them, and before this menu listens for changes, so they cause no
  // extra one.
  Offer(this, TBL::MenuBtnType_Character, LeaveForCharacterSelect);
  Offer(this, TBL::MenuBtnType_Tower, Battle::ReqTowerMatching);
  InitBtnList();
  EngineLocal<Offers>().Changed.Subscribe(this, [this] { UpdateTopMenuList(); });
  CloseAll::Join(this, _CloseTurn, [this] { OpenExtendMenu(false); });

  if (const auto me = CharacterInfo::Instance()) {
    me->CharInfo.CharLv.Subscribe(this, [this](int32_t level) { CheckTopMenu(level); });
  }
  Badges& badges = EngineLocal<Badges>();
  for (const Badges::Entry& entry : badges.All) {
    if (entry.Store) FollowBadge(entry.Kind, *entry.Flag);
  }
  badges.Added.Subscribe(this, [this](Kind kind, const Observable<bool>* flag) { FollowBadge(kind, *flag); });
  WatchIndicators();
}

void TopMenuController::InitBtnList() {
  // OpenExtendMenu calls this at each opening. A filled list is left alone, while one that is
  // still empty gets another try with the level known by then.
  if (!_ExtendBtnList.empty()) return;
  for (const auto& row : TBL::FLM_System::RootObject::root().BtnControl) {
    // Despite its name, BtnHideOnLevel is the level from which the row is listed: with 10, it is
    // absent at level 9 and present at level 10. Rows without IsBtnHide are not listed at all.
    if (row.IsBtnHide && Level() >= row.BtnHideOnLevel) AddBtn(&row);
  }
  UpdateTopMenuList();
}

void TopMenuController::CheckTopMenu(int level) {
  // Level() gives 0 until the character is known, and such a value must not add rows.
  if (level <= 0) return;
  for (const auto& row : TBL::FLM_System::RootObject::root().BtnControl) {
    // This runs at each change of level, so a kind that already has a button is skipped. Buttons
    // are only added here: a lower level would not take one away.
    if (row.IsBtnUse && row.IsBtnHide && level >= row.BtnHideOnLevel && !IsHaveBtn(row.MenuBtnType)) AddBtn(&row);
  }
  UpdateTopMenuList();
}

void TopMenuController::AddBtn(Checked<const TBL::FLM_System::BtnControl> row) {
  if (const auto& allowed = ButtonFilter(); allowed && !allowed(row->MenuBtnType)) return;
  auto& button = Instantiate<TopMenuBtnView>("ui/framework/menu_button", _ExtendBtnParant.Get());
  button.SettingTopMenuBtn(row);
  // The news may have come before the button existed; CheckNewEvent remembered the kind, and the
  // badge is caught up here.
  button.OnNew(std::ranges::count(_NewBtnTypeList, row->MenuBtnType) > 0);
  _ExtendBtnList.emplace_back(button);
}

void TopMenuController::UpdateTopMenuList() {
  for (const auto& button : _ExtendBtnList) button->UpdateView();
  // New buttons join in the order of the table rows, so they have to be sorted again by the names
  // that SettingTopMenuBtn gave them.
  Helpers::OrderPanelAlpabetically(_ExtendBtnParant);
  UpdateShortcuts();
}

void TopMenuController::UpdateShortcuts() {
  _ShopBtn->SetActive(IsOffered(TBL::MenuBtnType_Shop));
  _EventBtn->SetActive(IsOffered(TBL::MenuBtnType_Event));
  _InventoryBtn->SetActive(IsOffered(TBL::MenuBtnType_Inventory));
  _SkillBtn->SetActive(IsOffered(TBL::MenuBtnType_Skill));
  _QuestBtn->SetActive(IsOffered(TBL::MenuBtnType_Quest));
  // The shade does not block the tap: at level 15 the shop button is grey and tells what it needs,
  // and at 16 it opens the shop.
  TopMenuBtnView::ShowLock(*_ShopBtn, Level() < kCashShopNeedLevel);
  TopMenuBtnView::ShowLock(*_EventBtn, Level() < kCashShopNeedLevel);
  _SpecialShopBtn->SetActive(static_cast<bool>(EngineLocal<Offers>().SpecialShop));
  TopMenuBtnView::ShowLock(*_SpecialShopBtn, Level() < kCashShopNeedLevel);
}

// The layer is cleared first, or the menu would displace itself.
void TopMenuController::OnClick_ExtendBtn() {
  BattleUIController::Instance()->OpenUIProcess(kLayer);
  OpenExtendMenu(true);
  // The back button now folds the menu. OpenExtendMenu(false) removes the entry again, whichever
  // way the menu gets closed.
  BackButtonManager::Instance()->Add(this, &TopMenuController::OnClick_CloseBtn);
  EngineLocal<ExtendMenuOpening>().Emit();
}

void TopMenuController::OnClick_CloseBtn() {
  OpenExtendMenu(false);
  BattleUIController::Instance()->CloseUIProcess(kLayer);
}

// The flag and the two buttons switch at once, but when closing, the menu object stays active
// until the folded callback switches it off. The callback sets the folded state again, as it is
// also handed to OpenMenu.
void TopMenuController::OpenExtendMenu(bool value) {
  ShowExtended(value);
  const auto folded = [this] {
    ShowExtended(false);
    _ExtendMenuObj->SetActive(false);
  };
  if (!value) {
    // This component stays active, so its entry would spend the next press.
    if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
    // Closing a menu that is not showing starts no folding, so the call can be repeated, as when a
    // full-screen window clears the screen.
    if (_ExtendMenuObj->ActiveInHierarchy()) _menuOpenCloseManager->CloseMenu(folded);
    return;
  }
  _ExtendMenuObj->SetActive(true);
  _menuOpenCloseManager->OpenMenu(folded);
  InitBtnList();
  Publish(TutorialEvent{TutorialType::OPENEXTENDMENU});
}

void TopMenuController::ShowExtended(bool value) {
  _IsExtendOpen = value;
  _ExtendBtn->SetActive(!value);
  _CloseBtn->SetActive(value);
}

void TopMenuController::OffExtendBtn() { _ExtendBtn->SetActive(false); }

void TopMenuController::CheckNewEvent(Kind kind, bool value) {
  // The kind is kept as well as shown, so that a button listed later still gets its badge.
  if (value) _NewBtnTypeList.push_back(kind);
  ShowNew(kind, value);
}

void TopMenuController::OffNewEvent(Kind kind) {
  if (const auto first = std::ranges::find(_NewBtnTypeList, kind); first != _NewBtnTypeList.end()) {
    _NewBtnTypeList.erase(first);
  }
  ShowNew(kind, false);
}

void TopMenuController::ShowNew(Kind kind, bool value) {
  bool any = false;
  for (const auto& button : _ExtendBtnList) {
    if (button->BtnType() == kind) button->OnNew(value);
    // The mark on the unfolding button is worked out over the whole list, after the change above:
    // if two visible buttons have badges, clearing one leaves the mark on. A badge on a hidden
    // button does not count, as the player could not find it.
    any |= button->ActiveSelf() && button->IsNewOn();
  }
  _ExtendNew->SetActive(any);
}

void TopMenuController::ClearNew() {
  _NewBtnTypeList.clear();
  for (const auto& button : _ExtendBtnList) button->OnNew(false);
}

SceneObject& TopMenuController::GetInventoryBtn() const { return _InventoryBtn->Object(); }

SceneObject& TopMenuController::GetExtendBtn() const { return _ExtendBtn->Object(); }

SceneObject& TopMenuController::GetSkillBtn() const { return _SkillBtn->Object(); }

SceneObject& TopMenuController::GetCashShopBtn() const { return _ShopBtn->Object(); }

// Gives null for a kind that is not listed, whether for its level or the filter. A listed button
// is returned even while it is hidden for want of an offer, so CheckTopMenu does not add it twice.
Ref<SceneObject> TopMenuController::GetTopMenuBtn(Kind kind) const {
  for (const auto& button : _ExtendBtnList) {
    if (button->BtnType() == kind) return button->Object();
  }
  return nullptr;
}

// The map window is a right-hand one: the windows of that side displace it, and the full-screen ones close it.
void TopMenuController::OpenShortcut(Kind kind) { Open(kind); }

// A refusal also shows the player a message, so this belongs in answers to a tap, not in
// refreshes.
bool TopMenuController::CheckCashShopLevel() const {
  if (Level() >= kCashShopNeedLevel) return true;
  ShowMessage("MenuBtnType_Shop", kCashShopNeedLevel);
  return false;
}

void TopMenuController::OnClick_ShopBtn() {
  if (CheckCashShopLevel()) OpenShortcut(TBL::MenuBtnType_Shop);
}

void TopMenuController::OnClick_SpecialShopBtn() {
  const auto* open = EngineLocal<Offers>().SpecialShop.Get();
  // The offer is tested first, so that without one no message about the level appears.
  if (!open || !CheckCashShopLevel()) return;
  // This shop has no kind of its own and so bypasses Open; the folding that Open does is repeated
  // here.
  if (_IsExtendOpen) OnClick_CloseBtn();
  (*open)();
}

// The shop that offers the link opens on its upgrades.
void TopMenuController::OnClick_LinkShop() {
  if (!CheckCashShopLevel()) return;
  if (const auto* open = EngineLocal<Offers>().ShopLink.Get()) {
    (*open)();
  } else {
    Open(TBL::MenuBtnType_Shop);
  }
  // The booster popup closes only once the level check has passed; a character below the level
  // keeps it open.
  CloseBoosterPopup();
}

void TopMenuController::OnClick_EventBtn() {
  const auto row = TableManager::GetSystemBtnControl(TBL::MenuBtnType_Event);
  // The needed level comes from the event's own row, and without a row the tap does nothing.
  if (row && TopMenuBtnView::CheckLevel(*row)) Open(TBL::MenuBtnType_Event);
}

}  // namespace farland
