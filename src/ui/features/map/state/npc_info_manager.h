#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/state/record_store.h"
#include "data/tables/table_fwd.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "world/map/arrange_data.h"
#include "world/map/teleport_triggers.h"

namespace farland {

// A portal as its stage's trigger file describes it.
struct PortalInfo {
  NearScaleIconTrigger::Type icontype{};
  int32_t teleportIndex = 0;
  Vec3 position{0};
};

// Remembers the placements and the portals of each stage that a map has shown, so that its files are read once.
class NPCInfoManager : public SingletonClass<NPCInfoManager> {
 public:
  using StageRow = Checked<const TBL::FLM_Stage::Stage>;
  using PortalCallback = std::function<void(const std::vector<PortalInfo>&)>;

  const std::vector<NPCData>& UpdateWorldNPCDataDictionary(StageRow stage);
  // At once for a file that is known. Never for a stage without a trigger file.
  void UpdateNearScaleIconTriggerDictionary(StageRow stage, PortalCallback callback);
  void ClearNearScaleIconTrigger() { _NearScaleIconTriggerDictionary.clear(); }

  // Records by NPC index. Adding a known one keeps the stored record and announces that again.
  const RecordDictionary<uint32_t, NPCData>& NPCInfoDictionary() const { return _npcInfoDictionary; }
  const Subject<Shared<NPCData>>& NPCInfoSubject() const { return _npcInfoDictionary.Updated; }
  void AddNPCInfo(Shared<NPCData> NPCInfo);
  void DeleteNPCInfo(uint32_t Index) { _npcInfoDictionary.Remove(Index); }
  Shared<NPCData> GetNPCInfo(uint32_t Index) const { return _npcInfoDictionary.ValueOr(Index); }
  int GetCount() const { return _npcInfoDictionary.Count(); }
  void Init() { Clear(); }
  void Clear() { _npcInfoDictionary.Clear(); }

 private:
  RecordStore<uint32_t, NPCData> _npcInfoDictionary;
  std::map<uint32_t, std::vector<NPCData>> _WorldNPCDataDictionary;
  std::map<std::string, std::vector<PortalInfo>> _NearScaleIconTriggerDictionary;
};

}  // namespace farland
