#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "support/date_time.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"

namespace farland {

namespace solo {
class tiny_net_processor;
}

enum class SnakeTowerProcessType { None, Ready, Start, Wave, End, Close, Max };

// Directs one snake tower floor in the solo simulation: has its start allowed, plays the lead-in, sends the waves in,
// watches the clock, and ends the floor as cleared, timed out or lost; the end is booked when the player leaves the
// result screen. It names no window: each step is a fact of snake_tower_facts.h that the windows hear.
class SnakeTowerManager : public SingletonClassWithoutDontDestroy<SnakeTowerManager> {
 public:
  // Before the move onto the floor.
  void SetFloor(uint32_t floor, uint32_t lastClearFloor);
  // The simulation has made the floor's dungeon.
  void Init(solo::tiny_net_processor& Instance);
  // A monster of the floor has died; the count may go below 0.
  void DieNpc() { --unitCreateCount; }
  void SetEndGame(bool isClear, int32_t millsec, float delayTime, ResultFail resultFail);
  // Every field entry ends the run.
  void EndPlay();
  bool IsPlaying() const { return _isPlaying; }

  uint32_t CurFloor() const { return _curFloor; }
  int32_t WaveCount() const { return _waveCount; }
  uint32_t TotalWaveCount() const { return _totalWaveCount; }
  SnakeTowerProcessType StateType() const { return _stateType; }
  int32_t UnitCreateCount() const { return unitCreateCount; }

 private:
  // Ends a run that is still going as the field asks to enter a map.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  Routine StartOnceShown();
  void ReqSnakeTowerStart();
  Routine StartGame();
  void LoadStep();
  Checked<const TBL::FLM_DungeonSection::SnakeTower> SectionAt(int32_t position) const;
  void StartWave(const TBL::FLM_DungeonSection::SnakeTower& row);
  Routine ProgressSpawn(const TBL::FLM_DungeonSection::SnakeTower* snakeTower);
  void CO_EndGame(bool isClear, int32_t millsec, float delayTime);
  std::vector<ReceiveItemInfo> ClearRewards() const;
  void ShowResultDisplay();
  void ReqSnakeTowerEnd(int32_t millsec, ResultFail resultFail);

  SnakeTowerProcessType _stateType = SnakeTowerProcessType::None;
  bool _isPlaying = false;
  uint32_t _curFloor = 1;
  uint32_t _lastClearFloor = 1;
  uint32_t _totalWaveCount = 0;
  int32_t _waveCount = 0;
  int32_t _timeStep = 1;
  int32_t _dungeonSectionIndex = 0;
  DateTime _curDateTime;
  DateTime _startDateTime;
  solo::tiny_net_processor* _tiny_net_processor = nullptr;
  int32_t unitCreateCount = 0;
  // Spawning has not finished yet: a wave is not over while it still comes in.
  bool _spawning = false;
  // The floor's end is won, lost or timed out, and the result screen will tell that end.
  bool _endDecided = false;
  Checked<const TBL::FLM_Stage::SnakeTower> _snakeTowerTable;
  std::vector<Checked<const TBL::FLM_DungeonSection::SnakeTower>> _snakeTowerDungeonSectionList;
  std::function<void(bool)> _Callback;
};

}  // namespace farland
