/*
 * Maps positions to sectors, creates each sector the first time a position falls in it, and sends
 * the per-tick messages. The sector list owns the sectors; the key map and the neighbour links
 * hold plain pointers to them. Each event broadcast runs in two passes, sending for all sectors
 * and then clearing all of them.
 */
#include "solo/sector_manager.h"

#include <cmath>

#include "protocol/messages/battle_play.h"
#include "protocol/messages/unit_state.h"
#include "solo/sector.h"
#include "support/numeric.h"

namespace farland::solo {
namespace {

constexpr int32_t kTowerMode = 12;

// Rounds down rather than toward zero, so -0.5 falls in cell -1; truncation would put both sides
// of the origin in cell 0.
int32_t Cell(float value, int32_t size) { return FloorToInt(value / static_cast<float>(size)); }

}  // namespace

SectorManager::SectorManager(int32_t modeType)
    : SyncBoundary(modeType == kTowerMode ? -1 : kSyncBoundary),
      BoderBoundary(modeType == kTowerMode ? -1 : kBoderBoundary) {}

SectorManager::~SectorManager() = default;

SectorKey SectorManager::PosToKey(Vec3 pos) const {
  // Every position gives the same key here, so such a map only ever has one sector.
  if (SyncBoundary == -1) return {-1, BoderBoundary, 0, 0, 0};
  return {SyncBoundary, BoderBoundary, Cell(pos.x, SyncBoundary), Cell(pos.y, SyncBoundary), Cell(pos.z, SyncBoundary)};
}

Sector* SectorManager::Find(const SectorKey& key) const {
  const auto found = _byKey.find({key.P, key.Q, key.R});
  return found == _byKey.end() ? nullptr : found->second;
}

Sector* SectorManager::GetSector(Vec3 pos) {
  const SectorKey key = PosToKey(pos);
  if (Sector* sector = Find(key)) return sector;
  return CreateSector(key);
}

// The key must not be in the map yet: emplace would keep the old entry and leave the new sector
// unreachable by position.
Sector* SectorManager::CreateSector(const SectorKey& key) {
  Sector* sector = _sectorList.emplace_back(std::make_unique<Sector>(key)).get();
  _byKey.emplace(std::tuple{key.P, key.Q, key.R}, sector);
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        // The new sector is already in the map, so without this skip it would become its own
        // neighbour and its members would count twice.
        if (dx == 0 && dy == 0 && dz == 0) continue;
        Sector* found = Find({SyncBoundary, BoderBoundary, key.P + dx, key.Q + dy, key.R + dz});
        if (!found) continue;
        // Linked both ways, so that sectors made earlier also see the new one. Of the 26 cells
        // around it, those not yet created link themselves when they are.
        sector->AddNeighbor(found);
        found->AddNeighbor(sector);
      }
    }
  }
  return sector;
}

void SectorManager::BroadcastGameTick(float tickTime) {
  for (const auto& sector : _sectorList) {
    if (sector->GetMemberCount(MemberType::User) > 0) sector->SendSectorTickInfo(tickTime);
  }
}

// One message for each sector with players and events in its view area, then the family is gone everywhere: an
// event that no player could see is dropped unsent.
template <class Message, auto List, auto Count, auto Make, auto Clear>
void SectorManager::BroadcastFamily() {
  for (const auto& sector : _sectorList) {
    // The user count is this sector's own, but the event count covers the view area, so a blow in
    // a neighbouring sector is still sent here.
    if (sector->GetMemberCount(MemberType::User) < 1 || (sector.get()->*Count)() < 1) continue;
    Message message;
    (sector.get()->*Make)(message.*List);
    sector->Broadcast(message, false);
  }
  // Clearing waits for a second pass because sectors later in the list still read the events of
  // those already handled.
  for (const auto& sector : _sectorList) (sector.get()->*Clear)();
}

void SectorManager::BroadcastSkillDataList() {
  BroadcastFamily<STC_NEW_SKILL_BRCT, &STC_NEW_SKILL_BRCT::SkillInfoList, &Sector::GetSkillDataListCount,
                  &Sector::MakeSkillData, &Sector::ClearSkillDataList>();
}

void SectorManager::BroadcastSkillHitDataList() {
  BroadcastFamily<STC_NEW_SKILL_HIT_BRCT, &STC_NEW_SKILL_HIT_BRCT::HitInfoList, &Sector::GetSkillHitDataListCount,
                  &Sector::MakeSkillHitData, &Sector::ClearSkillHitDataList>();
}

void SectorManager::BroadcastAttackDataList() {
  BroadcastFamily<STC_NEW_ATTACK_BRCT, &STC_NEW_ATTACK_BRCT::AttackList, &Sector::GetAttackDataListCount,
                  &Sector::MakeAttackData, &Sector::ClearAttackDataList>();
}

void SectorManager::BroadcastDeathDataList() {
  BroadcastFamily<STC_DIE_BRCT, &STC_DIE_BRCT::DeathUserInfoList, &Sector::GetDeathDataCount, &Sector::MakeDeathData,
                  &Sector::ClearDeathDataList>();
}

// The Clear methods drop the waiting events of one kind in every sector without sending them.
void SectorManager::ClearSkillDataList() {
  for (const auto& sector : _sectorList) sector->ClearSkillDataList();
}
void SectorManager::ClearSkillHitDataList() {
  for (const auto& sector : _sectorList) sector->ClearSkillHitDataList();
}
void SectorManager::ClearAttackDataList() {
  for (const auto& sector : _sectorList) sector->ClearAttackDataList();
}
void SectorManager::ClearDeathDataList() {
  for (const auto& sector : _sectorList) sector->ClearDeathDataList();
}

}  // namespace farland::solo
