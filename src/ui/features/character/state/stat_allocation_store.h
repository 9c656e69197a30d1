#pragma once

#include <cstdint>
#include <vector>

#include "data/state/session_store.h"
#include "data/tables/table_enums.h"
#include "field/battle.h"

namespace farland {

// The stat points that the player places on a trial copy of the base stats before sending them; the ability list
// previews the copy.
class StatAllocationStore : public SessionSingleton<StatAllocationStore> {
 public:
  void Init() override { Clear(0); }

  // What stops a point from going on a stat.
  enum class Refusal { None, NoPoint, NotAStat, Capped };

  // Starts over from what the server confirmed: the trial copy is the character's stats again.
  void Restart(int64_t remaining);
  // Forgets what is pending, and leaves the trial copy as it is.
  void Clear(int64_t remaining);
  Refusal Raise(TBL::AbilityType type);
  // Whether a point placed on the stat came back.
  bool Lower(TBL::AbilityType type);
  bool CanRaise(TBL::AbilityType type) const;
  bool CanLower(TBL::AbilityType type) const;
  bool IsEditing() const { return !_pending.empty(); }
  const std::vector<AddStatInfo>& Pending() const { return _pending; }
  int64_t Remaining() const { return _remaining; }
  // Sends the pending points; the answer gives the new stats and points.
  void Confirm() const { Battle::ReqStatUp(_pending); }
  // Sums the abilities of the trial copy again.
  static void RecomputeTrial();

 private:
  // A level without a row caps nothing.
  static int32_t MaxStatPoint();

  std::vector<AddStatInfo> _pending;
  int64_t _remaining = 0;
};

}  // namespace farland
