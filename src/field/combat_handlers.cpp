// Attacks, casts and hits. The units play them with the server's numbers; one that is out of view is passed over.

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "foundation/vector_xz.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/targeting.h"
#include "rules/classifications.h"
#include "solo/tiny_net_processor.h"
#include "world/camera/follow_camera.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/entities/known_unit.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// An overkill may report hit points below zero; the character's own never go under 0.
void SetOwnHpMp(int32_t hp, int32_t mp) {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  // An hp of -25 is stored as 0, while mp is stored as sent.
  character->CharInfo.CharHp.Set(std::max(0, hp));
  character->CharInfo.CharMp.Set(mp);
}

// Plays up to two effects at the target's place: the ability's own, where a name shorter than two
// characters counts as none, and the rush effect, which does not depend on the first.
void ShowHitEffects(const Unit2D& attacker, const Unit2D& target, const Battle::Ability& ability) {
  const Vec3 place = target.Position();
  const bool mine = attacker.IsMyEntity();
  // A buff's effect comes with the buff.
  if (!FLM_Extentions::IsBuffAbility(ability.BuffType) && ability.Effect.size() >= 2) {
    EffectManager::CreateEffectAsync(ability.Effect, place, &target.Object(), target.UnitHeight, mine);
  }
  // The direction is target minus attacker, so it points along the rush: from (2, 0, 1) to (5, 0,
  // 1) it is (3, 0, 0).
  if (ability.ApplyAbilityType == TBL::ApplyAbilityType_Rush) {
    EffectManager::CreateEffectWithDirVectorAsync("effect_rush_hit", place, nullptr, place - attacker.Position(),
                                                  target.UnitHeight, mine);
  }
}

// Plays one hit of a skill. The attacker is a reference to the caller's Ref, so both this function
// and the caller's loop see it turn empty when the blow removes it.
void LandSkillHit(Battle& battle, const Ref<Unit2D>& attacker, const Battle::Ability& ability,
                  const NewSkillHitUserInfo& hit) {
  const auto target = KnownUnit(hit.EntityId());
  if (!target) return;
  const bool hitsMe = target->IsMyEntity();
  if (hitsMe) SetOwnHpMp(hit.Hp(), hit.Mp());
  // The unit gets the hit points as sent, not the clamped value stored for the character.
  attacker->DoNewDamageAction(target, VectorXZ::ToInt(attacker->Position()), ability.Index,
                              static_cast<DamageType>(hit.DamageType()), hit.Hp(), hit.Mp(), hit.DamageHP(), false);
  // The blow may have taken either out of the field.
  if (!attacker || !target) return;

  ShowHitEffects(*attacker, *target, ability);
  if (hitsMe && battle.GetFollowCamera()) battle.GetFollowCamera()->RefreshCamera();
  if (FLM_Extentions::IsDebuff(ability.BuffType)) battle.CheckPlayBattleSound(attacker->EntityId, target->EntityId);
}

}  // namespace

FARLAND_HANDLER(STC_NEW_ATTACK_BRC, packet) {
  if (!Battle::InPlay()) return;
  for (const auto& attack : packet.AttackList()) {
    const auto attacker = KnownUnit(attack.EntityID());
    const auto target = KnownUnit(attack.TargetID());
    // An entry needs both units; one that lacks either is left out and the rest of the list still
    // plays.
    if (!attacker || !target) continue;
    // The character's stored values change before the attack is played, so code that runs during
    // the attack order already reads the new ones.
    if (target->IsMyEntity()) SetOwnHpMp(attack.RemainHP(), attack.RemainMP());
    attacker->DoNewAttackOrder(target, attack.Pos(), static_cast<DamageType>(attack.DamageType()), attack.AtkSpeed(),
                               attack.RemainHP(), attack.RemainMP(), attack.DamageHP());
  }
}

FARLAND_HANDLER(STC_NEW_SKILL_BRC, packet) {
  if (!Battle::InPlay()) return;
  for (const auto& cast : packet.SkillInfoList()) {
    const auto caster = KnownUnit(cast.EntityId());
    if (!caster) continue;
    // Only the caster is required. The target and the skill row are passed on as looked up,
    // without a check here, together with the position of the cast.
    caster->DoNewSkillOrder(EntityManager::FindUnit(cast.TargetID()),
                            KnownRow(TableManager::GetSkill, "skill", cast.SkillIndex()),
                            VectorXZ::ToVector3(cast.Pos()), static_cast<float>(cast.CastSpeed()));
  }
}

FARLAND_HANDLER(STC_NEW_SKILL_HIT_BRC, packet) {
  const auto battle = Battle::InPlay();
  if (!battle) return;
  for (const auto& hits : packet.HitInfoList()) {
    const auto attacker = KnownUnit(hits.AttackerID());
    const auto ability = KnownRow(TableManager::GetApplyAbility, "ability", hits.AbilityIndex());
    // An ability without a row has no effect data to play, and an EndGameAllKill ability is left
    // out with all its hits.
    if (!ability || ability->ApplyAbilityType == TBL::ApplyAbilityType_EndGameAllKill) continue;
    for (const auto& hit : hits.HitUserInfos()) {
      // Tested for each hit and not once per group, because an earlier hit in the same group may
      // have taken the attacker out.
      if (attacker) LandSkillHit(*battle, attacker, *ability, hit);
    }
  }
}

FARLAND_HANDLER(STC_NEW_USE_SKILL_ACK, packet) {
  if (Battle::InPlay()) Battle::OnSkillAccepted(packet);
}

FARLAND_HANDLER(STC_SKILL_RESERVE_NTF, packet) {
  if (Battle::InPlay()) SkillManager::Instance()->SetReserve(packet.SkillIndex());
}

FARLAND_HANDLER(STC_SINGLE_MOVE_POS_NTF, packet) {
  if (Battle::InPlay()) solo::tiny_net_processor::On_STC_SINGLE_MOVE_POS_NTF(packet.Pos());
}

FARLAND_REFUSAL_HANDLER(STC_NEW_MOVE_POS_NAK);
FARLAND_EMPTY_HANDLER(STC_AUTOATTACK_ACK);
FARLAND_REFUSAL_HANDLER(STC_AUTOATTACK_NAK);

}  // namespace farland
