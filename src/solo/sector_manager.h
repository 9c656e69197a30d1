#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/scene/geometry.h"
#include "solo/sector_key.h"

namespace farland::solo {

class Sector;

// The sectors of one solo dungeon: cells of 20 units with a border of 3, made the first time something stands in
// them and kept until the dungeon ends. A tower map is one sector.
class SectorManager {
 public:
  static constexpr int32_t kSyncBoundary = 20;
  static constexpr int32_t kBoderBoundary = 3;

  explicit SectorManager(int32_t modeType);
  ~SectorManager();
  SectorManager(const SectorManager&) = delete;
  SectorManager& operator=(const SectorManager&) = delete;

  SectorKey PosToKey(Vec3 pos) const;
  // Never null: a cell that has no sector yet gets one, linked with its existing neighbours.
  Sector* GetSector(Vec3 pos);
  // In the order the sectors were made.
  const std::vector<std::unique_ptr<Sector>>& Sectors() const { return _sectorList; }

  // The tick's broadcasts, in the order the processor runs them. Each event family is sent by every sector with
  // players, then cleared everywhere.
  void BroadcastGameTick(float tickTime);
  void BroadcastSkillDataList();
  void BroadcastSkillHitDataList();
  void BroadcastAttackDataList();
  void BroadcastDeathDataList();
  void ClearSkillDataList();
  void ClearSkillHitDataList();
  void ClearAttackDataList();
  void ClearDeathDataList();

  const int32_t SyncBoundary;
  const int32_t BoderBoundary;

 private:
  Sector* CreateSector(const SectorKey& key);
  Sector* Find(const SectorKey& key) const;
  template <class Message, auto List, auto Count, auto Make, auto Clear>
  void BroadcastFamily();

  std::vector<std::unique_ptr<Sector>> _sectorList;
  std::map<std::tuple<int32_t, int32_t, int32_t>, Sector*> _byKey;
};

}  // namespace farland::solo
