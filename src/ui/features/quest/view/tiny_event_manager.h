#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/quest/state/directing_facts.h"

namespace farland {

// Plays the story sequences of the directing table, one at a time and each at most once in the world: camera, units,
// talks, teleports. The pauses it holds are those of DirectingPauses.
class TinyEventManager : public SingletonClassWithoutDontDestroy<TinyEventManager> {
 public:
  using DirectingRow = TBL::FLM_Directing::Directing;

  // Starts the sequence of that first row, or queues it behind the one that plays. 0, a missing row and a number
  // played before are ignored.
  void RunDireting(uint32_t eventNumber);

  static bool NowProcessing() { return InstanceExists() && Instance()->_NowProcessing; }
  static bool LogicPause();
  static void SetLogicPause(bool value);
  static bool InputPause();

  // Only while DirectingStepStarted is heard: the step goes on to its delay once `showing` has run to its end (after
  // the one handed over before it, if another screen showed the step too).
  void WaitFor(Routine showing);

  uint32_t LastViewTinyEvent = 0;
  bool UsePreIndex = true;  // One quest pre-directing may play; its player clears it.
  TBL::DirectingType currentDirType = TBL::DirectingType_Max;

 private:
  void OnCreate() override;
  Routine Play(uint32_t eventNumber);
  Routine PlayStep(const DirectingRow& row);
  Routine WalkPlayer(uint32_t teleportIndex);
  Routine Zoom(Vec3 offset);
  void UnitSpeak(uint32_t unitIndex);
  Routine CharSpeak();
  static void Say(const std::string& speaker, const std::string& text, int32_t entityId);
  void Finish();

  bool _NowProcessing = false;
  bool _HearingStep = false;
  std::vector<Routine> _StepShows;
  std::deque<uint32_t> ProgressQueue;
  std::set<uint32_t> ProgressDic;
};

}  // namespace farland
