/*
 * Fills and recycles the pooled records that describe attacks, skill casts, skill hits and deaths.
 * Capture overwrites a record's fields, Release resets them, and Free does the reset before
 * handing the node back to its pool. A skill hit also owns a list of per-target records, which
 * AddHitUserInfo draws from the shared BattleNodeBuilder.
 */
#include "solo/battle_nodes.h"

#include "foundation/vector_xz.h"
#include "rules/damage_types.h"
#include "solo/tiny_net_entity.h"

namespace farland::solo {

void AttackData::Capture(int32_t userSeq, int32_t targetSeq, int32_t pos, uint16_t atkSpeed, int32_t dmgType,
                         int32_t hp, uint16_t mp, uint16_t damageHP) {
  EntityID = userSeq, TargetID = targetSeq, Pos = pos, AtkSpeed = atkSpeed, DmgType = dmgType;
  RemainHP = hp, RemainMP = mp, DamageHP = damageHP;
}

void AttackData::Release() { Capture(0, 0, 0, 0, kNone, 0, 0, 0); }

void AttackData::Free() {
  Release();
  ReturnToPool();
}

void SkillData::Capture(int32_t entityID, int32_t targetID, uint32_t skillIndex, float posx, float posz,
                        int32_t castSpeed) {
  EntityID = entityID, TargetID = targetID, SkillIndex = skillIndex, CastSpeed = castSpeed;
  // The two floats are packed into one integer position, so Release can clear it with a plain 0.
  Pos = VectorXZ::ToInt(posx, posz);
}

void SkillData::Release() { EntityID = TargetID = Pos = CastSpeed = 0, SkillIndex = 0; }

void SkillData::Free() {
  Release();
  ReturnToPool();
}

void SkillHitUserData::Capture(int32_t entityID, int32_t dmgType, float bulletTime, int32_t changeHP, int32_t changeMP,
                               int32_t hp, int32_t mp) {
  EntityID = entityID, BulletTime = bulletTime, ChangeHP = changeHP, ChangeMP = changeMP, HP = hp, MP = mp;
  // Every damage type passes through RemoveHarmDelay, even the 0 or 1 from the bool overload of
  // AddHitUserInfo.
  DmgType = static_cast<int32_t>(FLM_Extentions::RemoveHarmDelay(static_cast<DamageType>(dmgType)));
}

void SkillHitUserData::Release() { Capture(0, 0, 0, 0, 0, 0, 0); }

void SkillHitUserData::Free() {
  Release();
  ReturnToPool();
}

void SkillHitData::Capture(int32_t entityID, uint32_t abilityIndex, float damageHitTime) {
  EntityID = entityID, AbilityIndex = abilityIndex, DamageHitTime = damageHitTime;
}

void SkillHitData::AddHitUserInfo(const tiny_net_entity& target, bool isSkillHit) {
  AddHitUserInfo(target, isSkillHit ? 1 : 0, 0, 0);
}

void SkillHitData::AddHitUserInfo(const tiny_net_entity& target, int32_t dmgType, int32_t dmgHP, int32_t dmgMP) {
  Pooled<SkillHitUserData> user = BattleNodeBuilder::GETINSTANCE()->Allocate_SkillHitUserData();
  // HP and MP are read at this moment; later changes to the target don't reach the record. Bullet
  // time starts at 0.
  user->Capture(target.EntityId, dmgType, 0, dmgHP, dmgMP, target.CurHP, target.CurMP);
  SkillHitUserDataList.push_back(std::move(user));
}

void SkillHitData::Release() { Capture(0, 0, 0); }

void SkillHitData::Free() {
  // Release resets only the scalar fields, so the list must be emptied here or the node would be
  // pooled with its old targets.
  SkillHitUserDataList.clear();
  Release();
  ReturnToPool();
}

void DeathData::Capture(int32_t entityID, int32_t attackerID, int32_t tend, int32_t graveStoneEmoticonIndex) {
  EntityID = entityID, AttackerID = attackerID, GraveStoneEmoticonIndex = graveStoneEmoticonIndex;
  // Narrowed to 16 bits: 32767 is the largest value kept intact, and 40000 would be stored as
  // -25536.
  Tend = static_cast<int16_t>(tend);
}

void DeathData::Release() { Capture(0, 0, 0, 0); }

void DeathData::Free() {
  Release();
  ReturnToPool();
}

}  // namespace farland::solo
