#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/mem_pool.h"
#include "protocol/fields.h"
#include "protocol/packet_id.h"
#include "solo/battle_nodes.h"
#include "solo/deliver.h"
#include "solo/sector_key.h"

namespace FarlandProtocol {
struct NewAttackInfoT;
struct NewSkillInfoT;
struct NewSkillHitInfoT;
struct DeathUserInfoT;
struct GameTickInfoT;
}  // namespace FarlandProtocol

namespace farland::solo {

class tiny_net_entity;

// The by-kind member lists of a sector.
enum class MemberType : int32_t { All = 0, User = 1, NPC = 2, Item = 3, Max = 4 };

// One cell of the solo dungeon's grid. An entity sees what stands in its sector and the adjacent ones, its view area,
// and the sector works out who gains and loses sight of whom as entities come, go and move. It does not own its
// members: the processor does. Dropped items are never members.
class Sector {
 public:
  using EntityList = std::vector<tiny_net_entity*>;

  explicit Sector(SectorKey key);
  ~Sector();
  Sector(const Sector&) = delete;
  Sector& operator=(const Sector&) = delete;

  const SectorKey Key;

  // Membership and visibility: sector.cpp.
  // False for none; true for the sector itself.
  bool IsNeighbor(const Sector* sector) const;
  void AddNeighbor(Sector* sector) { _neighbor.push_back(sector); }
  const std::vector<Sector*>& Neighbors() const { return _neighbor; }
  const EntityList& Actors() const { return _actors; }
  int32_t GetMemberCount(MemberType type) const;
  // This sector's and every neighbour's.
  int32_t GetNearMemberCount(MemberType type) const;
  void MakeNearMembers(EntityList& list) const;
  EntityList& GetMembers(MemberType type, EntityList& objList) const;
  EntityList& GetNearMembers(MemberType type, EntityList& objList) const;
  EntityList GetNearMembers() const;

  // `actor` has become a member, coming from `prevSector` (null for a new entity).
  void OnEnter(Sector* prevSector, tiny_net_entity* actor, bool first);
  void OnLeave(Sector* nextSector, tiny_net_entity* actor);
  // `actor` leaves the dungeon from this sector.
  void Delete(tiny_net_entity* actor);
  void BroadCastEnter(tiny_net_entity* actor);

  // Delivers once, at the first user member that stands for the local player: of this sector, or with `nearFlag` of
  // the whole view area. Nothing when there is none.
  template <MessageValue Value>
  void Broadcast(const Value& message, bool nearFlag) {
    if (FindReceiver(nearFlag)) Deliver(message);
  }
  // The use-item broadcast: delivers nothing.
  template <MessageValue Value>
  void BroadcastWithout(const tiny_net_entity* /*thisEntity*/, const Value& /*message*/, bool /*nearFlag*/) {}

  // The view messages: sector_view.cpp.
  void NotifyEnter(tiny_net_entity* enterEntity, const EntityList& sendEntityList, bool FirstFlag);
  void NotifyLeave(tiny_net_entity* leaveEntity, const EntityList& sendEntityList, const EntityList& fieldEntityList);
  void SendSectorEntityInfo(tiny_net_entity* enterEntity, const EntityList& sectorUsers, const EntityList& sectorNpcs,
                            bool first);

  // The events since the last tick: sector_events.cpp. `damageHp` is cut to 0..65535.
  void AddAttackData(int32_t _userSeq, int32_t _targetSeq, float _posX, float _posZ, uint16_t atkSpeed, int32_t dmgType,
                     int32_t hp, uint16_t mp, int32_t damageHp);
  void AddSkillInfo(int32_t _entityID, int32_t _targetID, uint32_t _skillIndex, float _posx, float _posz,
                    int32_t _skillSpeed);
  void AddSkillHitInfo(Pooled<SkillHitData> kHitData);
  void AddDeathData(int32_t _entityID, int32_t _attackerID, int32_t _tend, int32_t _grave);
  const std::vector<Pooled<AttackData>>& GetAttackDataList() const { return _attackDataList; }
  const std::vector<Pooled<SkillData>>& GetSkillDataList() const { return _skillDataList; }
  const std::vector<Pooled<SkillHitData>>& GetSkillHitDataList() const { return _skillHitDataList; }
  const std::vector<Pooled<DeathData>>& GetDeathDataList() const { return _deathList; }
  // The events of the whole view area.
  int32_t GetAttackDataListCount() const;
  int32_t GetSkillDataListCount() const;
  int32_t GetSkillHitDataListCount() const;
  int32_t GetDeathDataCount() const;
  void ClearAttackDataList() { _attackDataList.clear(); }
  void ClearSkillDataList() { _skillDataList.clear(); }
  void ClearSkillHitDataList() { _skillHitDataList.clear(); }
  void ClearDeathDataList() { _deathList.clear(); }
  // The view area's events as wire records: this sector's first, then each neighbour's.
  void MakeAttackData(std::vector<Boxed<NewAttackInfoT>>& list) const;
  void MakeSkillData(std::vector<Boxed<NewSkillInfoT>>& list) const;
  void MakeSkillHitData(std::vector<Boxed<NewSkillHitInfoT>>& list) const;
  void MakeDeathData(std::vector<Boxed<DeathUserInfoT>>& list) const;

  // The tick: sector_tick.cpp. Sends this sector's users where everything of the view area stands.
  void SendSectorTickInfo(float tickTime);
  // The view area's entries in one list, each with the speed the simulation last reported for it.
  void MakeSectorTickInfo(std::vector<Boxed<GameTickInfoT>>& list);

 private:
  const tiny_net_entity* FindReceiver(bool nearFlag);
  void Remove(tiny_net_entity* actor);

  std::vector<Pooled<SkillHitData>> _skillHitDataList;
  std::vector<Pooled<SkillData>> _skillDataList;
  std::vector<Pooled<AttackData>> _attackDataList;
  std::vector<Pooled<DeathData>> _deathList;
  EntityList _actors;
  std::vector<Sector*> _neighbor;
  std::array<EntityList, static_cast<size_t>(MemberType::Max)> _actorsbyType;
  // Scratch lists, so that a change of sector allocates nothing.
  EntityList _fieldUserEntityList;
  EntityList _fieldNpcEntityList;
  EntityList _sendEntityList;
  EntityList _broadUserList;
};

}  // namespace farland::solo
