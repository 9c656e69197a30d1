/*
 * Turns tower mode on or off at each map start and, while it is on, watches every tower that
 * appears. A timer per tower samples its health and team and passes on only what differs from the
 * last sample. Those changes move the two final towers' bars, show victory or defeat, and raise
 * messages about towers under attack or changing sides. The handlers depend on the player's own
 * team, which is taken from the player's unit when it appears.
 */
#include "ui/features/pvp/view/tower_mode_ui.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_facts.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// All three are seconds on the unscaled clock, so a slowed or paused time scale does not stretch
// them.
constexpr double kSamplePeriod = 0.1;
constexpr double kStartDelay = 1;
constexpr double kWarningCoolTime = 3;

bool IsTower(TBL::UnitType type) {
  return type == TBL::UnitType_NormalTower || type == TBL::UnitType_RedFinalTower ||
         type == TBL::UnitType_BlueFinalTower;
}

// Gives an empty name for a unit without a table row; the callers check for the row first, so that
// no message or label is made from an empty name.
std::string UnitName(const Unit2D& unit) {
  const auto row = TableManager::GetUnit(unit.EntityType);
  return row ? ToLocales(row->Name) : std::string();
}

void SetTowerMode(bool on) {
  if (const auto scene = BattleSceneController::Instance()) scene->IsTowerMode.Set(on);
}

}  // namespace

FARLAND_COMPONENT(TowerBattleStateView);
FARLAND_COMPONENT(TowerTowerStateView);
FARLAND_COMPONENT(TowerModeUI);

// A team set on the unit wins. Only a TeamType of 0 falls back to the team that belongs to the
// unit type.
ETeamType TeamOf(const Unit2D& unit) {
  if (unit.TeamType != 0) return static_cast<ETeamType>(unit.TeamType);
  return FLM_Extentions::ToTeamType(unit.UnitType);
}

// -- The rows

void TowerBattleStateView::SettingView(Unit2D& unit) {
  // The counts and the rank the row already holds are written again along with the name. The name
  // goes first, because SetRanking ends by naming the object after both texts.
  _Unit2D = &unit;
  _Name->SetText(unit.NickName);
  SetKillCount(_KillCount);
  SetDeathCount(_DeathCount);
  SetRanking(_Ranking);
}

void TowerBattleStateView::SetRanking(int32_t ranking) {
  _Ranking = ranking;
  // Padded to two digits: rank 3 shows as "03", and NameRow then names the object "03_" followed
  // by the player's name.
  _Rank->SetText(fmt::format("{:02}", ranking));
  NameRow();
}

void TowerBattleStateView::SetKillCount(int32_t count) {
  _KillCount = count;
  _Kill->SetText(fmt::format("Kill\n{}", count));
}

void TowerBattleStateView::SetDeathCount(int32_t count) {
  _DeathCount = count;
  _Death->SetText(fmt::format("Death\n{}", count));
}

void TowerBattleStateView::NameRow() { Object().SetName(_Rank->GetText() + "_" + _Name->GetText()); }

void TowerTowerStateView::SettingView(Unit2D& unit) {
  _Unit2D = &unit;
  if (TableManager::GetUnit(unit.EntityType)) _Name->SetText(UnitName(unit));
  // Reads TeamType directly and not TeamOf, so a tower with no team set is shown as neutral
  // whatever its unit type.
  switch (unit.TeamType) {
    case 1: _State->SetText("<color=#FF0000>Red Team</color>"); break;
    case 2: _State->SetText("<color=#0000FF>Blue Team</color>"); break;
    default: _State->SetText("<color=#FFFFFF>Neutrality</color>"); break;
  }
  Object().SetName(_Name->GetText());
}

// -- The display

void TowerModeUI::OnCreate() {
  // An object that did not become the instance stops here, before it listens to anything, so a
  // duplicate does not react to maps or units.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<MapStartBegun>(this, [this] { InitTowerModeUI(); });
  Hear<UnitAppeared>(this, [this](const UnitAppeared& appeared) {
    if (const auto scene = BattleSceneController::Instance(); scene && scene->IsTowerMode.Get())
      WatchUnit(appeared.Unit);
  });
}

// The scene outlives the map, so everything of tower mode is undone on any other map.
void TowerModeUI::InitTowerModeUI() {
  if (NetworkClient::Instance()->MapIndex != kTowerModeMap) {
    _IsGameStart = false;
    SetTowerMode(false);
    _BaseObj->SetActive(false);
    return;
  }
  SetTowerMode(true);
  _BaseObj->SetActive(true);
  HidePanels();
  _TowerHPObj->SetActive(true);
  After(
      this, kStartDelay,
      [this] {
        // The map is checked again because the player may have left during the delay; otherwise
        // the game would count as started on another map.
        if (NetworkClient::Instance()->MapIndex == kTowerModeMap) _IsGameStart = true;
      },
      TimeKind::Unscaled);
}

void TowerModeUI::OnUI(bool value) { _BaseObj->SetActive(value); }

void TowerModeUI::HidePanels() {
  _VictoryObj->SetActive(false);
  _DefeatObj->SetActive(false);
}

// A sampler ends with its unit's life: when the unit is destroyed, or parked in its pool for another entity.
Subscription TowerModeUI::WatchUnit(Unit2D& unit) {
  // Only the player's own unit sets the team. It is no tower, so the function then returns an
  // empty subscription.
  if (unit.UnitType == TBL::UnitType_Pc && EntityManager::MyUnit().Get() == &unit) {
    _MyTeamType = static_cast<ETeamType>(unit.TeamType);
  }
  if (!IsTower(unit.UnitType)) return {};
  struct Sample {
    int32_t hp;
    ETeamType team;
  };
  // Shared between runs of the timer. It starts empty, which tells the first sample apart from one
  // that changed.
  auto last = std::make_shared<std::optional<Sample>>();
  // The timer's function needs its own subscription to cancel it, so the holder is created first
  // and filled by the assignment below.
  auto sampler = std::make_shared<Subscription>();
  const Ref<Unit2D> watched = &unit;
  const int32_t entityId = unit.EntityId;
  *sampler = Every(
      watched, kSamplePeriod,
      [this, watched, entityId, last, sampler] {
        if (!watched || watched->EntityId != entityId || !watched->Object().ActiveInHierarchy()) {
          return sampler->Cancel();
        }
        const Unit2D& tower = *watched;
        const Sample now{tower.Stat.CurHP, TeamOf(tower)};
        // The first sample counts as a change of both health and team, so a new tower is reported
        // once without waiting for a hit.
        const bool first = !last->has_value();
        const bool hpChanged = first || (*last)->hp != now.hp;
        const bool teamChanged = first || (*last)->team != now.team;
        *last = now;
        // Team changes are passed on for normal towers only; a final tower reports nothing but its
        // health.
        if (tower.UnitType == TBL::UnitType_NormalTower) {
          if (hpChanged) UpdateNormalTowerHp(now.hp, tower);
          if (teamChanged) UpdateNormalTowerTeam(tower);
        } else if (hpChanged) {
          tower.UnitType == TBL::UnitType_BlueFinalTower ? UpdateBlueTeamTowerHp(now.hp, tower.Stat.MaxHP, tower)
                                                         : UpdateRedTeamTowerHp(now.hp, tower.Stat.MaxHP, tower);
        }
      },
      TimeKind::Unscaled);
  return *sampler;
}

void TowerModeUI::UpdateBlueTeamTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower) {
  UpdateFinalTowerHp(hp, maxHp, tower, ETeamType::Blue, _BlueTowerHp);
}

void TowerModeUI::UpdateRedTeamTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower) {
  UpdateFinalTowerHp(hp, maxHp, tower, ETeamType::Red, _RedTowerHp);
}

void TowerModeUI::UpdateFinalTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower, ETeamType side,
                                     const Ref<Image>& bar) {
  // Also guards the division below against a maximum of 0. Nothing is shown until the start delay
  // has passed.
  if (maxHp <= 0 || !_IsGameStart) return;
  bar->SetFillAmount(static_cast<float>(hp) / static_cast<float>(maxHp));
  // The side named here is the bar's side, so its fall means defeat for that team and victory for
  // the other. The bar itself takes a share: 250 of 1000 fills a quarter.
  if (hp < 1) (_MyTeamType == side ? _DefeatObj : _VictoryObj)->SetActive(true);
  if (TeamOf(tower) == _MyTeamType) UnderAttackWarningMsg(tower);
}

// Warns only when the other side is attacking. The tower must be neutral or the player's own and
// below full health, and its attacker must still be found as a unit of another team; an attacker
// that has already gone gives no warning.
void TowerModeUI::UpdateNormalTowerHp(int32_t hp, const Unit2D& tower) {
  if (!_IsGameStart || hp == tower.Stat.MaxHP) return;
  const ETeamType team = TeamOf(tower);
  if (team != ETeamType::None && team != _MyTeamType) return;
  if (tower.AttackerId == -1) return;
  const auto entities = EntityManager::Instance();
  const auto attacker = entities ? entities->GetEntity(tower.AttackerId) : nullptr;
  const Unit2D* unit = attacker ? attacker->AsUnit() : nullptr;
  if (!unit || TeamOf(*unit) == _MyTeamType) return;
  UnderAttackWarningMsg(tower);
}

// At most one warning in any three seconds, whichever tower it names.
void TowerModeUI::UnderAttackWarningMsg(const Unit2D& tower) {
  // The lock is taken only once a message is really added, so a tower without a table row does not
  // use up the three seconds.
  if (msgLock || !TableManager::GetUnit(tower.EntityType)) return;
  std::string text = ToLocales("TowerMSg_5", UnitName(tower));
  if (text == _LastMsg) return;
  _LastMsg = text;
  PopupController::Instance()->AddMsg("TowerMSg_5", std::move(text));
  msgLock = true;
  After(
      this, kWarningCoolTime,
      [this] {
        // Text and lock are released together, so the same tower may be named again: after a
        // warning at 10 s, the next can come from 13 s on.
        _LastMsg.clear();
        msgLock = false;
      },
      TimeKind::Unscaled);
}

void TowerModeUI::UpdateNormalTowerTeam(const Unit2D& tower) {
  // Silent when the tower is now on the player's own team; any other team, or none, is announced.
  if (TeamOf(tower) == _MyTeamType || !TableManager::GetUnit(tower.EntityType)) return;
  PopupController::Instance()->AddMsg("TowerMSg_3", ToLocales("TowerMSg_3", UnitName(tower)));
}

void TowerModeUI::OnClick_OutBtn() {
  if (const auto battle = Battle::Instance()) battle->ReqMoveServer(0, false);
}

}  // namespace farland
