/*
 * Stores combat events as pooled nodes in the sector where they were reported and turns them into
 * wire records on request. The Add methods fill a node and queue it; the Count and Make methods
 * read the queues of the sector and its neighbours through two shared templates. Reading copies
 * and leaves the nodes queued, so one event can go into the messages of several sectors until the
 * lists are cleared.
 */
#include <algorithm>

#include "foundation/vector_xz.h"
#include "protocol/messages/combat_records.h"
#include "solo/sector.h"

namespace farland::solo {
namespace {

// List is a pointer to one of the sector's list getters, so one body serves all four event kinds.
template <auto List>
int32_t NearCount(const Sector& sector, const std::vector<Sector*>& neighbors) {
  size_t count = (sector.*List)().size();
  for (const Sector* neighbor : neighbors) count += (neighbor->*List)().size();
  return static_cast<int32_t>(count);
}

// This sector's events first, then each neighbour's.
template <auto List, class Record, class Write>
void MakeFamily(const Sector& sector, std::vector<Boxed<Record>>& out, Write write) {
  // The output is replaced, not extended.
  out.clear();
  const auto add = [&](const Sector& from) {
    for (const auto& node : (from.*List)()) out.emplace_back(write(*node));
  };
  add(sector);
  for (const Sector* neighbor : sector.Neighbors()) add(*neighbor);
}

// Keeps the low 8 bits: 9 stays 9, but 256 would become 0.
uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(value); }

}  // namespace

// Needs a registered BattleNodeBuilder, as the other Add methods that allocate do. The position is
// packed into one integer by VectorXZ::ToInt.
void Sector::AddAttackData(int32_t _userSeq, int32_t _targetSeq, float _posX, float _posZ, uint16_t atkSpeed,
                           int32_t dmgType, int32_t hp, uint16_t mp, int32_t damageHp) {
  Pooled<AttackData> node = BattleNodeBuilder::GETINSTANCE()->Allocate_AttackData();
  // The clamp must come before the narrowing cast: 70000 is stored as 65535 and -5 as 0, where the
  // bare cast would give 4464 and 65531.
  node->Capture(_userSeq, _targetSeq, VectorXZ::ToInt(_posX, _posZ), atkSpeed, dmgType, hp, mp,
                static_cast<uint16_t>(std::clamp(damageHp, 0, 65535)));
  _attackDataList.push_back(std::move(node));
}

void Sector::AddSkillInfo(int32_t _entityID, int32_t _targetID, uint32_t _skillIndex, float _posx, float _posz,
                          int32_t _skillSpeed) {
  Pooled<SkillData> node = BattleNodeBuilder::GETINSTANCE()->Allocate_SkillData();
  node->Capture(_entityID, _targetID, _skillIndex, _posx, _posz, _skillSpeed);
  _skillDataList.push_back(std::move(node));
}

// Takes ownership of a hit the caller has already filled with its targets; an empty handle is
// ignored.
void Sector::AddSkillHitInfo(Pooled<SkillHitData> kHitData) {
  if (kHitData) _skillHitDataList.push_back(std::move(kHitData));
}

void Sector::AddDeathData(int32_t _entityID, int32_t _attackerID, int32_t _tend, int32_t _grave) {
  Pooled<DeathData> node = BattleNodeBuilder::GETINSTANCE()->Allocate_DeathData();
  node->Capture(_entityID, _attackerID, _tend, _grave);
  _deathList.push_back(std::move(node));
}

// These counts cover the same sectors as the Make methods below, so a count of 0 means that the
// matching list would come out empty.
int32_t Sector::GetAttackDataListCount() const { return NearCount<&Sector::GetAttackDataList>(*this, _neighbor); }
int32_t Sector::GetSkillDataListCount() const { return NearCount<&Sector::GetSkillDataList>(*this, _neighbor); }
int32_t Sector::GetSkillHitDataListCount() const { return NearCount<&Sector::GetSkillHitDataList>(*this, _neighbor); }
int32_t Sector::GetDeathDataCount() const { return NearCount<&Sector::GetDeathDataList>(*this, _neighbor); }

void Sector::MakeAttackData(std::vector<Boxed<NewAttackInfoT>>& list) const {
  MakeFamily<&Sector::GetAttackDataList>(*this, list, [](const AttackData& node) {
    return NewAttackInfoT{.EntityID = node.EntityID,
                          .Pos = node.Pos,
                          .TargetID = node.TargetID,
                          .AtkSpeed = node.AtkSpeed,
                          .DamageType = ToByte(node.DmgType),
                          .RemainHP = node.RemainHP,
                          .RemainMP = node.RemainMP,
                          .DamageHP = node.DamageHP};
  });
}

void Sector::MakeSkillData(std::vector<Boxed<NewSkillInfoT>>& list) const {
  MakeFamily<&Sector::GetSkillDataList>(*this, list, [](const SkillData& node) {
    return NewSkillInfoT{.EntityId = node.EntityID,
                         .Pos = node.Pos,
                         .TargetID = node.TargetID,
                         .SkillIndex = node.SkillIndex,
                         .CastSpeed = node.CastSpeed};
  });
}

// The mana goes out as its low 16 bits. Damage above 65535 saturates as an attack's does, since wrapping would show
// 70000 as 4464; a negative change keeps its low bits, as the wire has always carried it.
void Sector::MakeSkillHitData(std::vector<Boxed<NewSkillHitInfoT>>& list) const {
  MakeFamily<&Sector::GetSkillHitDataList>(*this, list, [](const SkillHitData& node) {
    NewSkillHitInfoT hit{
        .AttackerID = node.EntityID, .AbilityIndex = node.AbilityIndex, .DamageHitTime = node.DamageHitTime};
    // Each hit carries its targets nested inside it, so a hit that reached nobody still goes out,
    // with an empty target list.
    for (const auto& user : node.SkillHitUserDataList) {
      // Only the upper end of the damage is limited: 70000 goes out as 65535, while -5 passes the
      // min and goes out as 65531. A mana value of 65540 goes out as 4.
      hit.HitUserInfos.emplace_back(NewSkillHitUserInfoT{
          .EntityId = user->EntityID,
          .DamageType = ToByte(user->DmgType),
          .Hp = user->HP,
          .Mp = static_cast<uint16_t>(user->MP),
          .DamageHP = static_cast<uint16_t>(std::min(user->ChangeHP, 65535)),
      });
    }
    return hit;
  });
}

void Sector::MakeDeathData(std::vector<Boxed<DeathUserInfoT>>& list) const {
  MakeFamily<&Sector::GetDeathDataList>(*this, list, [](const DeathData& node) {
    return DeathUserInfoT{.EntityId = node.EntityID,
                          .AttackerID = node.AttackerID,
                          .Tend = node.Tend,
                          .Grave = node.GraveStoneEmoticonIndex};
  });
}

}  // namespace farland::solo
