#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "rules/entity_enums.h"

namespace farland {

class Unit2D;

// The map of the tower battle.
inline constexpr int64_t kTowerModeMap = 120101;

// A unit's team as the tower battle counts it: its own, or for a tower the side its kind belongs to.
ETeamType TeamOf(const Unit2D& unit);

// One player of a tower battle's scoreboard: rank, name, kills and deaths (ui/pvp/tower_battle_row).
class TowerBattleStateView : public Component {
 public:
  void SettingView(Unit2D& unit);
  void SetRanking(int32_t ranking);
  void SetKillCount(int32_t count);
  void SetDeathCount(int32_t count);
  int32_t Ranking() const { return _Ranking; }

 private:
  void NameRow();

  Ref<Unit2D> _Unit2D;
  int32_t _Ranking = 1;
  int32_t _KillCount = 0;
  int32_t _DeathCount = 0;
  Control<Text> _Rank{this, "Rank"};
  Control<Text> _Name{this, "Name"};
  Control<Text> _Kill{this, "Kill"};
  Control<Text> _Death{this, "Death"};
};

// One tower and the team that holds it (ui/pvp/tower_row).
class TowerTowerStateView : public Component {
 public:
  void SettingView(Unit2D& unit);

 private:
  Ref<Unit2D> _Unit2D;
  Control<Text> _Name{this, "Name"};
  Control<Text> _State{this, "State"};
};

// The heads-up display of the tower battle (ui/hud/tower_mode.xml): the final towers' HP by team, victory and defeat,
// the way out, and warnings when a tower of the player's team is attacked or a neutral tower changes hands. It shows
// only on the tower map; anywhere else tower mode is off.
class TowerModeUI : public SingletonClassWithoutDontDestroy<TowerModeUI> {
 public:
  enum class TowerModeState { None, Wait, Battle, Victory, Defeat, Max };

  // At every field start.
  void InitTowerModeUI();
  void OnUI(bool value);
  // From the entity manager, for each unit that appears: towers are watched every 0.1 s for as long as their unit
  // lives, and the player's own unit gives the player's team. Gives a tower's sampler.
  Subscription WatchUnit(Unit2D& unit);

  void UpdateBlueTeamTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower);
  void UpdateRedTeamTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower);
  void UpdateNormalTowerHp(int32_t hp, const Unit2D& tower);
  void UpdateNormalTowerTeam(const Unit2D& tower);

  TowerModeState TowerModeNowState() const { return _towerModeState; }
  void SetTowerModeNowState(TowerModeState state) { _towerModeState = state; }
  bool IsGameStart() const { return _IsGameStart; }
  ETeamType MyTeamType() const { return _MyTeamType; }

 private:
  void OnCreate() override;
  void UpdateFinalTowerHp(int32_t hp, int32_t maxHp, const Unit2D& tower, ETeamType side, const Ref<Image>& bar);
  void UnderAttackWarningMsg(const Unit2D& tower);
  void OnClick_OutBtn();
  void OnClick_CloseVictoryBtn() { HidePanels(); }
  void OnClick_CloseDefeatBtn() { HidePanels(); }
  void HidePanels();

  bool _IsGameStart = false;
  std::string _LastMsg;
  ETeamType _MyTeamType = ETeamType::None;
  TowerModeState _towerModeState = TowerModeState::None;
  bool msgLock = false;
  Control<SceneObject> _BaseObj{this, "Base"};
  Control<SceneObject> _TowerHPObj{this, "TowerHPObj"};
  Control<Image> _RedTowerHp{this, "RedTowerHp"};
  Control<Image> _BlueTowerHp{this, "BlueTowerHp"};
  Control<Button> _OutBtn{this, "OutBtn", &TowerModeUI::OnClick_OutBtn};
  Control<SceneObject> _VictoryObj{this, "VictoryObj"};
  Control<SceneObject> _DefeatObj{this, "DefeatObj"};
  Control<Button> _CloseVictoryBtn{this, "CloseVictoryBtn", &TowerModeUI::OnClick_CloseVictoryBtn};
  Control<Button> _CloseDefeatBtn{this, "CloseDefeatBtn", &TowerModeUI::OnClick_CloseDefeatBtn};
};

}  // namespace farland
