#pragma once

#include <memory>

#include "data/tables/table_enums.h"
#include "engine/rx/observable_map.h"
#include "engine/rx/subject.h"
#include "foundation/singleton.h"

namespace farland {

// One mission's state as a record of its own.
struct MissionInfo {
  int32_t MissionIndex = 0;
  int64_t ProgresValue = 0;
  bool CompletedState = false;
  int32_t CompletedType = 0;
  bool Reward = false;
};

// A store of mission records by mission index, kept across scenes. The live mission state is the quest store's; this
// one is filled only by whoever calls it.
class MissionManager : public SingletonClass<MissionManager> {
 public:
  using Dictionary = ObservableMap<int32_t, std::shared_ptr<MissionInfo>>;

  const Dictionary& MissionDictionary() const { return _Missions; }
  // Each update of a record that was stored already.
  const Subject<std::shared_ptr<MissionInfo>>& QuestSubject() const { return _Updated; }

  void Init() { _Missions.Clear(); }
  // Copies onto the stored record of that index and tells of it; otherwise stores the given one.
  void AddQuestInfo(std::shared_ptr<MissionInfo> missionInfo);
  void DeleteMissionInfo(int32_t missionIndex) { _Missions.Remove(missionIndex); }
  std::shared_ptr<MissionInfo> GetQuestInfo(int32_t missionIndex) const;
  // Clears the daily random missions that reset at that time.
  void MissionReset(TBL::ResetTimeType type);

 private:
  void OnCreate() override;

  Dictionary _Missions;
  Subject<std::shared_ptr<MissionInfo>> _Updated;
};

}  // namespace farland
