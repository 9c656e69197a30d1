/*
 * Carries a tower floor from SetFloor through Init to the server's consent, after which StartGame
 * arms OnFrame by setting _isPlaying. Outside a wave, OnFrame ticks LoadStep once a second through
 * the section rows; inside one, it waits for unitCreateCount, which ProgressSpawn raises and
 * DieNpc lowers, to run out. A win goes through CO_EndGame, and every decided end passes through
 * SetEndGame, whose callback leads to ReqSnakeTowerEnd. EndPlay then closes the run. The time left
 * is kept in SpecialDungeonManager and read back from there.
 */
#include "ui/features/dungeon/state/snake_tower_manager.h"

#include <algorithm>
#include <chrono>

#include "data/tables/groups/dungeon_section_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "protocol/messages/snake_tower.h"
#include "rules/item_texts.h"
#include "rules/server_clock.h"
#include "solo/battle_calculator.h"
#include "solo/snake_tower_facts.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "support/strings.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/effects/effect_manager.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

constexpr const char* kKillMonster = "SnakeTowerMission_KillMonster";

// Out of the floor, with the reason of a refused or failed start.
void LeaveRefusedFloor() {
  if (const auto battle = Battle::Instance()) battle->ReviveMoveServer(0);
  PopupController::Instance()->OnYesWindow(true, ToLocales("SnakeTowerSystemMsg_006"));
}

void SetTimeScale(float scale) { Clock::SetScale(scale); }

}  // namespace

FARLAND_COMPONENT(SnakeTowerManager);

void SnakeTowerManager::OnCreate() {
  if (Singleton::OnCreate(); !IsInstance()) return;
  Hear<FieldEntryAsked>(this, [this] { EndPlay(); });
}

void SnakeTowerManager::OnStart() {
  Hear<solo::SnakeTowerFloorMade>(this, [this](const solo::SnakeTowerFloorMade& made) { Init(made.processor); });
  Hear<solo::SnakeTowerMonsterDied>(this, [this] { DieNpc(); });
  // A fall after the floor's end is decided, by a blow already on its way, changes nothing of that end.
  Hear<solo::SnakeTowerPlayerDied>(this, [this] {
    if (!_endDecided) SetEndGame(false, 0, 3.0f, ResultFail::DIE);
  });
}

// Init and StartGame look up the floor's rows by _curFloor, so this has to come before the
// simulation makes the floor.
void SnakeTowerManager::SetFloor(uint32_t floor, uint32_t lastClearFloor) {
  _curFloor = floor;
  _lastClearFloor = lastClearFloor;
}

void SnakeTowerManager::Init(solo::tiny_net_processor& Instance) {
  // ProgressSpawn compares this with the processor then alive, so that a spawn begun on this floor
  // puts nothing into a later one.
  _tiny_net_processor = &Instance;
  _endDecided = false;
  _snakeTowerTable = TableManager::GetSnakeTower(_curFloor);
  StartRoutine(StartOnceShown());
  Publish(SnakeTowerFloorEntered{});
}

// The floor's second counts from when the floor is seen. Its first pictures may keep the loading screen up for a
// while on slow frames, and the lead-in must not play behind it and take the place of the map's name unseen.
Routine SnakeTowerManager::StartOnceShown() {
  co_await Until([] { return !MapStartPending().Get(); });
  co_await Seconds(1);
  ReqSnakeTowerStart();
}

void SnakeTowerManager::ReqSnakeTowerStart() {
  if (!_snakeTowerTable) return;
  SpecialDungeonHelper::ShowServerProgress(true);
  Request(this, CTS_SNAKE_TOWER_START_REQT{.SnakeTowerIndex = static_cast<int32_t>(_snakeTowerTable->Index)})
      .OnAck([this](const STC_SNAKE_TOWER_START_ACK&) {
        SpecialDungeonHelper::ShowServerProgress(false);
        StartRoutine(StartGame());
      })
      .OnNak([](ErrorCode code) {
        SpecialDungeonHelper::ShowServerProgress(false);
        LeaveRefusedFloor();
        ShowRefusal(code);
      })
      .OnError([] {
        SpecialDungeonHelper::ShowServerProgress(false);
        LeaveRefusedFloor();
      });
}

Checked<const TBL::FLM_DungeonSection::SnakeTower> SnakeTowerManager::SectionAt(int32_t position) const {
  if (position < 0 || position >= static_cast<int32_t>(_snakeTowerDungeonSectionList.size())) return {};
  return _snakeTowerDungeonSectionList[position];
}

Routine SnakeTowerManager::StartGame() {
  _dungeonSectionIndex = 1;
  _timeStep = 1;
  _snakeTowerDungeonSectionList = TableManager::GetSnakeTowerDungeonSectionList(_curFloor);
  // Kept now because its message is shown only at the end of the lead-in, when
  // _dungeonSectionIndex has moved past it.
  const auto startRow = SectionAt(1);
  _stateType = SnakeTowerProcessType::None;
  _totalWaveCount = static_cast<uint32_t>(std::ranges::count_if(
      _snakeTowerDungeonSectionList, [](const auto& row) { return row->SnakeTowerType == TBL::SnakeTowerType_Wave; }));
  _isPlaying = true;
  _curDateTime = Helpers::GetNowLocalTime();
  Publish(SnakeTowerLeadInBegun{.TotalWaveCount = static_cast<int32_t>(_totalWaveCount)});

  co_await Seconds(1);
  Publish(SnakeTowerStartShown{});
  co_await Seconds(3);

  // OnFrame has been ticking through the lead-in and raising _timeStep, so it goes back to 1 for
  // the row at position 2. With a RunTime of 3, LoadStep sees 1, 2 and 3 on the next three ticks
  // and loads the row on the third.
  _waveCount = 1;
  _dungeonSectionIndex += 1;
  _timeStep = 1;
  const int64_t playTime = _snakeTowerTable ? _snakeTowerTable->PlayTime : 0;
  // OnFrame reads the time left back from this store, so it is set before the waves that follow
  // the lead-in; a stale 0 would end the floor as timed out.
  if (const auto store = SpecialDungeonManager::Instance()) store->SetDungeonRemainSec(playTime);
  Publish(SnakeTowerClockStarted{.Seconds = playTime});
  _startDateTime = Helpers::GetNowLocalTime();

  co_await Seconds(1);
  if (startRow && FLM_Extentions::IsValidTableString(startRow->SystemMessage) && !startRow->SystemMessage.empty()) {
    PopupController::Instance()->AddTweenPopupMsg(ToLocales(startRow->SystemMessage));
  }
}

void SnakeTowerManager::OnFrame() {
  if (!_isPlaying) return;
  const auto store = SpecialDungeonManager::Instance();
  if (store && store->GetRemainSecond() <= 0 && _stateType == SnakeTowerProcessType::Wave) {
    SetEndGame(false, 0, 0.2f, ResultFail::TIMEOVER);
  }

  if (_stateType == SnakeTowerProcessType::Wave) {
    if (!_snakeTowerTable || _snakeTowerTable->MissionType != kKillMonster) return;
    // A wave is over once all of it has come in and died.
    if (unitCreateCount > 0 || _spawning) return;
    unitCreateCount = 0;
    // With two Wave rows the total is 2. The first wave runs as count 1, and when it is cleared, 1
    // < 2 brings in the next row at once, without waiting for its RunTime. When that one is
    // cleared, 2 < 2 fails and the floor is won.
    if (_waveCount < static_cast<int32_t>(_totalWaveCount)) {
      _waveCount += 1;
      const auto row = SectionAt(_dungeonSectionIndex);
      Publish(SnakeTowerWaveBegun{
          .Row = row, .WaveCount = _waveCount, .TotalWaveCount = static_cast<int32_t>(_totalWaveCount)});
      StartRoutine(ProgressSpawn(row.Get()));
      _timeStep = 0;
      _dungeonSectionIndex += 1;
    } else if (_isPlaying) {
      // The time-out above clears _isPlaying in this same frame, and then a last wave that is also
      // used up must not turn the loss into a win.
      _stateType = SnakeTowerProcessType::End;
      const auto clearTime =
          std::chrono::duration_cast<std::chrono::milliseconds>(Helpers::GetNowLocalTime() - _startDateTime);
      CO_EndGame(true, static_cast<int32_t>(clearTime.count()), 0.2f);
    }
    return;
  }

  const DateTime now = Helpers::GetNowLocalTime();
  if (_curDateTime.AddSeconds(1) <= now) {
    LoadStep();
    _curDateTime = now;
    _timeStep += 1;
  }
}

void SnakeTowerManager::LoadStep() {
  const auto row = SectionAt(_dungeonSectionIndex);
  if (!row || _stateType == SnakeTowerProcessType::Wave) return;
  // In the End state the RunTime is not awaited: ProgressSpawn sets End for a wave without
  // monsters, and the next tick then takes the following row whatever its time.
  if (_stateType != SnakeTowerProcessType::End && _timeStep != static_cast<int32_t>(row->RunTime)) return;
  if (row->SnakeTowerType == TBL::SnakeTowerType_End) {
    _stateType = SnakeTowerProcessType::End;
  } else if (row->SnakeTowerType == TBL::SnakeTowerType_Wave) {
    StartWave(*row);
  }
}

void SnakeTowerManager::StartWave(const TBL::FLM_DungeonSection::SnakeTower& row) {
  Publish(SnakeTowerWaveBegun{
      .Row = &row, .WaveCount = _waveCount, .TotalWaveCount = static_cast<int32_t>(_totalWaveCount)});
  // Set before the spawn starts, because ProgressSpawn puts End here for a row without monsters,
  // and setting Wave after that could undo it.
  _stateType = SnakeTowerProcessType::Wave;
  StartRoutine(ProgressSpawn(&row));
  _timeStep = 0;
  _dungeonSectionIndex += 1;
}

Routine SnakeTowerManager::ProgressSpawn(const TBL::FLM_DungeonSection::SnakeTower* snakeTower) {
  const bool none = !snakeTower || snakeTower->GroupArranged.empty() ||
                    (snakeTower->GroupArranged.size() == 1 && snakeTower->GroupArranged[0] == "0");
  if (none) {
    _stateType = SnakeTowerProcessType::End;
    co_return;
  }
  unitCreateCount = 0;
  // Raised before the first monster: one that falls during the short pauses between spawns can
  // bring the count to 0 while others are still to come.
  _spawning = true;
  for (const std::string& spawn : snakeTower->GroupArranged) {
    const std::vector<std::string> parts = Split(spawn, ':');
    // An entry reads group:unit:count, so "2:501:3" makes three monsters of unit 501 at random
    // points of group 2, with 0.1 seconds after each. An entry of another shape is passed over.
    if (parts.size() != 3) continue;
    const auto group = ParseNumber<int32_t>(parts[0]);
    const auto unit = ParseNumber<int32_t>(parts[1]);
    const auto count = ParseNumber<int64_t>(parts[2]);
    if (!group || !unit || !count) continue;
    for (int64_t each = 0; each < *count; ++each) {
      // The floor's dungeon goes with the map; a spawn that outlives it makes nothing.
      solo::tiny_net_processor* processor = solo::tiny_net_processor::Instance();
      // Looked up anew after each pause, and compared as well as checked for null, because by then
      // another floor's processor may stand in its place. The break leaves only this entry, but
      // the later ones meet the same check.
      if (!processor || processor != _tiny_net_processor) break;
      const Vec3 point = processor->GetGroupRandomPoints(*group);
      solo::tiny_net_entity* monster = processor->CreateEntity(processor->CreateEntityID(), EEntityKind::Npc, *unit,
                                                               point, true, 100, 1, 1, nullptr, 0);
      // A floor's monster stays down once felled, though its unit rises again in the field: the floor is cleared
      // when every one counted in has fallen, and one that stood up again would stand there uncounted.
      if (monster) monster->RespawnTime = 0;
      EffectManager::CreateEffectAsync("effect_teleport", point);
      unitCreateCount += 1;
      co_await Seconds(0.1);
    }
  }
  _spawning = false;
}

// The last blow in slow motion: the world slows to a halt and comes back, on the unscaled clock.
void SnakeTowerManager::CO_EndGame(bool isClear, int32_t millsec, float delayTime) {
  Publish(SnakeTowerClockHalted{});
  _isPlaying = false;
  // Goes up before the 3.4 seconds of slow motion, not after them, so that a fall in that time
  // does not overwrite the win.
  _endDecided = true;
  SetTimeScale(0.4f);
  // Both tweens run unscaled because they drive the scale themselves: on scaled time the first
  // would slow down with the world as it nears 0 and stall.
  TweenValue(this, 0.4f, 0.0f, 1.7f, SetTimeScale)
      .SetEase(Ease::InCubic)
      .SetUnscaled()
      .OnComplete(this, [this, isClear, millsec, delayTime] {
        TweenValue(this, 0.4f, 1.0f, 1.7f, SetTimeScale)
            .SetEase(Ease::OutCubic)
            .SetUnscaled()
            .OnComplete(this, [this, isClear, millsec, delayTime] {
              SetEndGame(isClear, millsec, delayTime, ResultFail::NONE);
            });
      });
}

void SnakeTowerManager::SetEndGame(bool isClear, int32_t millsec, float delayTime, ResultFail resultFail) {
  Publish(SnakeTowerClockHalted{});
  _isPlaying = false;
  _endDecided = true;
  // The screen is due only after the delay, while SnakeTowerFloorOver goes out below at once, so
  // its contents are told before it shows.
  After(this, delayTime, [this] { ShowResultDisplay(); });
  _Callback = [this, millsec, resultFail](bool confirmed) {
    if (confirmed) ReqSnakeTowerEnd(millsec, resultFail);
  };
  SnakeTowerFloorOver over{
      .Floor = _curFloor, .IsClear = isClear, .Millsec = millsec, .Fail = resultFail, .Confirm = _Callback};
  if (isClear) {
    over.Rewards = ClearRewards();
    over.RewardTitle = ToLocales("Colosseum_EndPopup_04");
  }
  Publish(over);
}

void SnakeTowerManager::ShowResultDisplay() { Publish(SnakeTowerResultDue{}); }

// A first clear pays the floor's clear rewards, a repeat its retry rewards.
std::vector<ReceiveItemInfo> SnakeTowerManager::ClearRewards() const {
  std::vector<ReceiveItemInfo> items;
  if (_snakeTowerTable) {
    // With 5 as the last cleared floor, floor 6 is a first clear, and floor 5 or a lower one is a
    // repeat.
    const bool firstClear = _curFloor > _lastClearFloor;
    for (const std::string& reward :
         firstClear ? _snakeTowerTable->ClearRewardItem : _snakeTowerTable->RetryRewardItem) {
      if (const auto cost = SpecialDungeonHelper::ParseCost(reward)) {
        items.push_back(ReceiveItemInfo{.ItemIndex = static_cast<int32_t>(cost->ItemIndex), .ItemCount = cost->Amount});
      }
    }
  }
  return items;
}

void SnakeTowerManager::ReqSnakeTowerEnd(int32_t millsec, ResultFail /*resultFail*/) {
  Publish(SnakeTowerEndBooking{});
  _isPlaying = false;
  // Nothing is booked, and no map change follows to take the loading screen down.
  if (!_snakeTowerTable) return Publish(SnakeTowerEndFailed{});
  SpecialDungeonHelper::ShowServerProgress(true);
  Request(this, CTS_SNAKE_TOWER_END_REQT{.PlayTimeMilliSec = millsec,
                                         .TotalDamage = solo::BattleCalculator::GetToalMyEntityDamage()})
      .OnAck([this](const STC_SNAKE_TOWER_END_ACK&) {
        SpecialDungeonHelper::ShowServerProgress(false);
        EndPlay();
      })
      .OnNak([this](ErrorCode code) {
        SpecialDungeonHelper::ShowServerProgress(false);
        // This one refusal ends the run just as a success does; after any other code the run is
        // not closed here, and the player is told why.
        if (code == ErrorCode::eFailure_SnakeTowerEndFail) return EndPlay();
        Publish(SnakeTowerEndFailed{});
        ShowRefusal(code);
      })
      .OnError([] {
        SpecialDungeonHelper::ShowServerProgress(false);
        Publish(SnakeTowerEndFailed{});
      });
}

// Field entries without a run come through here too. The floor numbers are left alone, since
// SetFloor is called before the move onto the floor.
void SnakeTowerManager::EndPlay() {
  _isPlaying = false;
  // A spawn stopped below never reaches its own last line, so the flag is lowered here.
  _spawning = false;
  if (const auto store = SpecialDungeonManager::Instance()) store->LeaveDungeon();
  Publish(SnakeTowerRunEnded{});
  StopAllRoutines();
}

}  // namespace farland
