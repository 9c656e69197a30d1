/*
 * Caches what the map needs from stage files, placements by stage index and portals by trigger
 * file name, and keeps a separate store of NPC records by NPC index.
 */
#include "ui/features/map/state/npc_info_manager.h"

#include "data/tables/groups/stage_table.h"
#include "data/tables/table_text.h"
#include "ui/features/map/state/stage_arrange.h"
#include "world/map/trigger_management.h"

namespace farland {

const std::vector<NPCData>& NPCInfoManager::UpdateWorldNPCDataDictionary(StageRow stage) {
  static const std::vector<NPCData> kNone;
  if (!stage) return kNone;
  // The entry is made before loading, so a stage whose file yields nothing keeps its empty list
  // and is not read again. Map nodes do not move, so the returned reference stays valid when other
  // stages are added.
  const auto [entry, isNew] = _WorldNPCDataDictionary.try_emplace(stage->Index);
  if (isNew) entry->second = MiniMapHelper::LoadArrangeData(stage);
  return entry->second;
}

void NPCInfoManager::UpdateNearScaleIconTriggerDictionary(StageRow stage, PortalCallback callback) {
  const std::string file = stage->TriggerFileName;
  if (IsNoneText(file)) return;
  if (const auto known = _NearScaleIconTriggerDictionary.find(file); known != _NearScaleIconTriggerDictionary.end()) {
    if (callback) callback(known->second);
    return;
  }

  using Triggers = std::vector<Ref<NearScaleIconTrigger>>;
  // A load without a result counts as no portals, and that empty list is remembered too. The
  // manager is checked before storing, but the callback gets its portals even if the manager is
  // gone.
  const auto remember = [self = Ref(this), file, callback](std::optional<Triggers> triggers) {
    std::vector<PortalInfo> portals;
    for (const auto& trigger : triggers.value_or(Triggers())) {
      portals.push_back({trigger->icontype, trigger->teleportIndex, trigger->Object().Position()});
    }
    if (self) self->_NearScaleIconTriggerDictionary.try_emplace(file, portals);
    if (callback) callback(portals);
  };
  TriggerManagement::GetTriggerListFromPrefab<NearScaleIconTrigger>(file, remember);
}

void NPCInfoManager::AddNPCInfo(Shared<NPCData> NPCInfo) {
  // Read beforehand, because the pointer is moved in the call below and the order in which
  // arguments are evaluated is not fixed.
  const auto index = static_cast<uint32_t>(NPCInfo->npcIndex);
  _npcInfoDictionary.Upsert(index, std::move(NPCInfo), [](NPCData&, const NPCData&) {});
}

}  // namespace farland
