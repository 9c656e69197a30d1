/*
 * Keeps the world's windows out of each other's way: an opening window clears the side or the
 * whole screen it needs, and a closing full-screen window brings the bottom row back. Windows and
 * talks register themselves through static Offer methods in Layers, which is reached through
 * EngineLocal and not through the controller, so an offer needs no controller instance. Level-up
 * facts heard here become an effect, a banner and a list of stat changes.
 */
#include "ui/framework/battle_ui_controller.h"

#include <map>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/exp_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/field_scene.h"
#include "foundation/facts.h"
#include "foundation/offered.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using CloseType = MenuOpenCloseManager::CloseType;
using Growth = TBL::FLM_Exp::GrowthLevel;

constexpr float kLevelBannerDelay = 0.4f;

// In the order of the ability types.
constexpr std::pair<TBL::AbilityType, int32_t Growth::*> kGrowthStats[] = {
    {TBL::AbilityType_NearDmg, &Growth::NearDmg},
    {TBL::AbilityType_RangeDmg, &Growth::RangeDmg},
    {TBL::AbilityType_MagicDmg, &Growth::MagicDmg},
    {TBL::AbilityType_Defence, &Growth::Defence},
    {TBL::AbilityType_MagicDefence, &Growth::MagicDefence},
    {TBL::AbilityType_NearHit, &Growth::NearHit},
    {TBL::AbilityType_RangeHit, &Growth::RangeHit},
    {TBL::AbilityType_MagicHit, &Growth::MagicHit},
    {TBL::AbilityType_EvadeNear, &Growth::EvadeNear},
    {TBL::AbilityType_EvadeRange, &Growth::EvadeRange},
    {TBL::AbilityType_HpRecovery, &Growth::HpRecovery},
    {TBL::AbilityType_MpRecovery, &Growth::MpRecovery},
    {TBL::AbilityType_Weight, &Growth::Weight},
    {TBL::AbilityType_Hp, &Growth::Hp},
    {TBL::AbilityType_Mp, &Growth::Mp},
};

// Each character type has its own block of 100 keys: type 2 at level 35 reads row 235. A level
// without a row yields a default Growth instead of failing.
Growth GrowthAt(int level) {
  const auto row = TableManager::GetGrowthLevel(level + UserInfo::Instance()->SelectCharType * 100);
  return row ? *row : Growth{};
}

struct Layers {
  Observable<bool> BottomContentsShown{true};
  Subject<> LeftSideCleared;
  Ref<WindowBase> UnitState;
  std::map<LinkMenuType, Ref<WindowBase>> LinkMenus;
  Offered<std::function<bool()>> Talking;
  Offered<std::function<bool()>> FullSideShown;
};

// False also while nothing is offered.
bool Says(const Offered<std::function<bool()>>& offered) {
  // Two empty cases are ruled out before the call: no offer at all, and an offer that holds an
  // empty std::function, which would throw when called.
  const auto* answer = offered.Get();
  return answer && *answer && (*answer)();
}

void CloseEveryWindow() {
  if (const auto popups = PopupController::Instance()) popups->DoAllGlobalPopup();
}

}  // namespace

FARLAND_COMPONENT(BattleUIController);

void BattleUIController::Configure(LayoutReader& reader) {
  reader.Read("collection", _CollectionTemplate);
  // Designated initialisers must follow the order in which FloatingTemplates declares its members,
  // or this does not compile.
  _Effects = {.Damage = Template::Require("effects/damage"),
              .Coin = Template::Require("effects/gain_coin"),
              .Item = Template::Require("effects/gain_item"),
              .Exp = Template::Require("effects/gain_exp"),
              .QuestItem = Template::Require("effects/gain_quest_item"),
              .LevelUp = Template::Require("effects/level_banner")};
}

// A new map starts with every popup closed and the bottom row shown.
void BattleUIController::OnCreate() {
  // Only the object that became the instance goes on; another copy stops here, before it offers
  // anything or answers level-up facts a second time.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  FloatingTemplates::Offer(this, _Effects);
  FieldScene::OfferDarkness(this, [this] { return IsDarkUI(); });
  Hear<MapStartBegun>(this, [this] { CloseAllOpenMenu(); });
  // The effect and banner need Raised, but the stat list is shown either way, so a level that was
  // not raised can still report its changes.
  Hear<LevelUpCelebrated>(this, [this](const LevelUpCelebrated& level) {
    if (level.Raised) PlayLevelEffect(level.Level, level.PreLevel);
    PlayLevelUpStateEffect(level.Level, level.PreLevel);
  });
}

// FULL does the work of both sides and also closes popups and hides the bottom row. RIGHT closes
// only the right-hand menus and leaves LeftSideCleared silent. The selected target is reset for
// every type, provided a battle exists.
void BattleUIController::OpenUIProcess(UIType type) {
  const bool full = type == UIType::FULL;
  if (full) {
    CloseEveryWindow();
    SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
  }
  if (full || type == UIType::LEFT) MenuOpenCloseManager::CloseByType(CloseType::Left);
  if (full || type == UIType::RIGHT) MenuOpenCloseManager::CloseByType(CloseType::Right);
  if (full) ShowBottomContents(false);
  if (full || type == UIType::LEFT) EngineLocal<Layers>().LeftSideCleared.Emit();
  if (const auto battle = Battle::Instance()) battle->SelectTarget.Set(0);
}

// Only a full-screen window hid the bottom row on opening, so the other types have nothing to
// restore.
void BattleUIController::CloseUIProcess(UIType type) {
  if (type != UIType::FULL) return;
  SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  ShowBottomContents(true);
}

void BattleUIController::CloseAllOpenMenu() {
  CloseEveryWindow();
  MenuOpenCloseManager::CloseByType(CloseType::Anyway);
  ShowBottomContents(true);
}

void BattleUIController::ShowBottomContents(bool show) { EngineLocal<Layers>().BottomContentsShown.SetAndNotify(show); }

const Observable<bool>& BattleUIController::BottomContentsShown() { return EngineLocal<Layers>().BottomContentsShown; }

const Subject<>& BattleUIController::LeftSideCleared() { return EngineLocal<Layers>().LeftSideCleared; }

// A single slot: a later offer replaces the earlier one.
void BattleUIController::OfferUnitState(WindowBase& window) { EngineLocal<Layers>().UnitState = &window; }

// The character window does not come up over a full-screen window.
bool BattleUIController::CheckOpenAnotherMenu() const {
  // Two sources count as full screen: windows of type FULL, and a side window that currently
  // reports itself as covering the screen.
  const Layers& layers = EngineLocal<Layers>();
  return WindowBase::AnyOpen(UIType::FULL) || Says(layers.FullSideShown);
}

void BattleUIController::OfferFullScreenSide(Owner window, std::function<bool()> full) {
  EngineLocal<Layers>().FullSideShown.Set(std::move(window), std::move(full));
}

void BattleUIController::OfferTalkShown(Owner talk, std::function<bool()> talking) {
  EngineLocal<Layers>().Talking.Set(std::move(talk), std::move(talking));
}

// The checks guard the toggle in both directions, so while one of them holds this call does not
// close the window either. CloseUnitState has no such checks.
void BattleUIController::OpenUnitState() {
  if (CheckOpenAnotherMenu() || RewardDisplayer::IsOpen()) return;
  if (Says(EngineLocal<Layers>().Talking)) return;
  if (const Ref<WindowBase> window = EngineLocal<Layers>().UnitState) window->ToggleOpen();
}

void BattleUIController::CloseUnitState() {
  if (const Ref<WindowBase> window = EngineLocal<Layers>().UnitState) window->Close();
}

void BattleUIController::PlayLevelUpStateEffect(int nowLevel, int preLevel) {
  const Growth before = GrowthAt(preLevel);
  const Growth after = GrowthAt(nowLevel);
  std::vector<std::string> lines;
  bool anyLoss = false;
  // Lines come out in table order. A stat going from 12 to 15 adds a line ending in +3; one going
  // from 10 to 8 ends in -2 and sets anyLoss for the whole list.
  for (const auto& [ability, stat] : kGrowthStats) {
    const int32_t change = after.*stat - before.*stat;
    if (change == 0) continue;
    lines.push_back(fmt::format("{} {:+}", ToLocales(EnumName(ability)), change));
    anyLoss |= change < 0;
  }
  // Called even when no stat changed, so the receiver has to accept an empty list.
  if (const auto popups = PopupController::Instance()) popups->OnLevelupStateChange(lines, anyLoss);
}

void BattleUIController::PlayLevelEffect(int nowLevel, int /*preLevel*/) {
  // Without a player unit there is neither effect nor banner, since the effect is placed on that
  // unit.
  const Ref<Unit2D> me = EntityManager::MyUnit();
  if (!me) return;
  EffectManager::CreateEffectAsync("effect_levelup", me->position(), me->Object(), me->UnitHeight);
  // The banner comes up later than the effect on the character. The level is captured by value
  // because the lambda runs after this method has returned.
  After(this, kLevelBannerDelay, [this, nowLevel] {
    const Ref<SceneObject> banner =
        EffectManager::CreateEffectLevelUp(_Effects.LevelUp, Vec3(0), Object().Find("Overlays"), nowLevel);
    // Published only for a banner that was really created, as listeners receive the object itself.
    if (banner) Publish(HeadUpNoticeShown{banner});
  });
}

bool BattleUIController::CheckLinkMenu() {
  // The saved link is cleared before the window opens, so it works once: with PET saved, the first
  // call opens that window and a second call finds NONE. A type nobody offered is dropped in the
  // same way.
  const LinkMenuType linked = std::exchange(_linkMenuType, LinkMenuType::NONE);
  const auto& offered = EngineLocal<Layers>().LinkMenus;
  if (const auto found = offered.find(linked); found != offered.end() && found->second) found->second->Open();
  return false;
}

void BattleUIController::OfferLinkMenu(LinkMenuType type, WindowBase& window) {
  // Offering a type again replaces the window held for it.
  EngineLocal<Layers>().LinkMenus[type] = &window;
}

void BattleUIController::CreateUI(UIMenuType uIMenuType) {
  // Only Collection creates anything; the other values, All included, do nothing, and neither does
  // Collection when the layout gave no template name.
  if (uIMenuType == UIMenuType::Collection && !_CollectionTemplate.empty()) {
    Instantiate(_CollectionTemplate, Object().Find("Windows").Get());
  }
}

}  // namespace farland
