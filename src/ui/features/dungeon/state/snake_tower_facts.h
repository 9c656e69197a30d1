#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

// Why a floor was lost.
enum class ResultFail : int32_t { NONE = -1, TIMEOVER = 0, DIE = 1 };

// The steps of a snake tower run, as the tower's director tells them; the dungeon's display, its result screen, the
// left menu, the events window and the loading screen each hear those they show.

// The floor's dungeon has been made: the field's left menu makes room for the tower's own panel.
struct SnakeTowerFloorEntered {};

// The lead-in has begun: the mission stands at the first of the floor's waves.
struct SnakeTowerLeadInBegun {
  int32_t TotalWaveCount = 0;
};

// The start banner plays.
struct SnakeTowerStartShown {};

// The floor's clock starts with that much time.
struct SnakeTowerClockStarted {
  int64_t Seconds = 0;
};

// A wave comes in; its row is null when the section list has none at that place.
struct SnakeTowerWaveBegun {
  Checked<const TBL::FLM_DungeonSection::SnakeTower> Row;
  int32_t WaveCount = 0;
  int32_t TotalWaveCount = 0;
};

// The floor is over, won or lost: its clock halts where it stands.
struct SnakeTowerClockHalted {};

// How the floor ended, for the result screen to fill itself; `Confirm(true)` books the end.
struct SnakeTowerFloorOver {
  uint32_t Floor = 0;
  bool IsClear = false;
  int32_t Millsec = 0;
  ResultFail Fail = ResultFail::NONE;
  std::function<void(bool)> Confirm;
  std::vector<ReceiveItemInfo> Rewards;
  std::string RewardTitle;
};

// The result screen shows, after the floor's closing delay.
struct SnakeTowerResultDue {};

// The end is being booked: the player waits under the loading screen for the move out of the floor.
struct SnakeTowerEndBooking {};

// The booking failed, or there was nothing to book: no move follows, so the loading screen goes.
struct SnakeTowerEndFailed {};

// The run is over, however it ended: the tower's panel goes and the left menu comes back.
struct SnakeTowerRunEnded {};

}  // namespace farland
