/*
 * Keeps the unit's buffs and what follows from them: their effects, the shader and whether the
 * unit may move or turn. News comes in through UpdateBuffData, which either deletes an entry or
 * hands it to UpdateBuff. The list holds one entry per index, and the movement flags are derived
 * from the whole list after a change. Effects may arrive late, so an entry's effect has to be
 * ended before the entry is renewed or dropped.
 */
#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "world/effects/effect_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_effects.h"

namespace farland {
namespace {

template <class Buffs>
auto FindBuff(Buffs& buffs, int32_t buffIndex) {
  // The list holds shared pointers; the projection still works because std::invoke dereferences
  // them.
  return std::ranges::find(buffs, buffIndex, &BuffData::ApplyAbilityIndex);
}

void EndEffect(BuffData& buff) {
  // Resetting the load first disowns an effect that is still on its way, so its callback destroys
  // it on arrival instead of filling the slot.
  buff.EffectLoad.Reset();
  DestroyEffect(buff.Object_Effect);
}

}  // namespace

void Unit2D::UpdateBuffData(const BattleBuffInfo& info, bool dontShowEffectIfNoLoop) {
  UpdateBuffData(GenerateBuffInfo::Create(info), dontShowEffectIfNoLoop);
}

void Unit2D::UpdateBuffData(const GenerateBuffInfo& info, bool dontShowEffectIfNoLoop) {
  // Only a time of exactly 0 removes the buff. A negative time goes on to UpdateBuff, which notes
  // the buff without an effect.
  if (info.BuffTime == 0) return DeleteBuff(info.BuffIndex);
  UpdateBuff(info.BuffIndex, info.BuffTime, info.OverlapCount, info.LifeCount, dontShowEffectIfNoLoop);
}

void Unit2D::UpdateBuff(int32_t buffIndex, int32_t buffTime, uint8_t overlapCount, uint8_t lifeCount,
                        bool dontShowEffectIfNoLoop) {
  const auto known = FindBuff(m_buffList, buffIndex);
  BuffData& buff = known != m_buffList.end() ? **known : *m_buffList.emplace_back(std::make_shared<BuffData>());
  buff.ApplyAbilityIndex = buffIndex;
  buff.SetRemainTick(buffTime);
  // This is the clock time at which the buff ends, not the time left: 30 seconds given at clock
  // 100 are stored as 130.
  buff.RemainTime = static_cast<float>(Clock::Now() + buffTime);
  buff.OverlapCount = overlapCount;
  buff.LifeCount = lifeCount;
  EndEffect(buff);

  // A buff without an end, or without a row, is only noted.
  const auto ability = TableManager::GetApplyAbility(buffIndex);
  if (buffTime < 1 || !ability) return;
  buff.Data = ability;
  buff.ApplyAbilityType = ability->ApplyAbilityType;
  ShowBuff(buff, dontShowEffectIfNoLoop);
  ChangeShader(IsMyEntity(true), IsDeath());
  CheckBuffMovable();
}

void Unit2D::ShowBuff(BuffData& buff, bool dontShowEffectIfNoLoop) {
  if (!IsAssetName(buff.Data->Effect)) return;
  const auto onArrival = [this, wanted = Owner(buff.EffectLoad), unit = Owner(this), sound = buff.Data->EffectSoundFile,
                          keep = IntoSlot(buff.EffectLoad, buff.Object_Effect)](Ref<Effect> effect) {
    // The effect is settled first, then the sound plays only if both the unit and this particular
    // load are still wanted. A buff renewed or deleted in the meantime stays silent.
    keep(effect);
    if (effect && wanted && unit && IsAssetName(sound)) SoundManager::PlaySound(&Object(), sound, sound, 1, false);
  };
  EffectManager::CreateBuffEffectAsync(buff.Data->Effect, position(), Object(), UnitHeight, dontShowEffectIfNoLoop,
                                       onArrival);
}

void Unit2D::DeleteBuff(int32_t buffIndex) {
  const auto buff = FindBuff(m_buffList, buffIndex);
  if (buff == m_buffList.end()) return;
  EndEffect(**buff);
  m_buffList.erase(buff);
  ChangeShader(IsMyEntity(true), IsDeath());
  CheckBuffMovable();
}

void Unit2D::ClearBuff(bool changeShader) {
  for (const auto& buff : std::exchange(m_buffList, {})) EndEffect(*buff);
  // BecomeCorpse and SetRevive pass false because they set the shader themselves afterwards.
  if (changeShader) ChangeShader(IsMyEntity(true), IsDeath());
  CheckBuffMovable();
}

void Unit2D::CheckBuffMovable() {
  // Both flags are worked out anew from the list rather than toggled. When one of two immobilising
  // buffs ends, the other still holds the unit.
  IsBuffMovable = !HasApplyAbilityType(FLM_Extentions::immovableAbilities);
  isEnableToRotation = !HasApplyAbilityType(FLM_Extentions::banRotationAbilities);
}

bool Unit2D::HasBuff(uint32_t buffIndex) const {
  return std::ranges::any_of(m_buffList,
                             [&](const auto& buff) { return buff->Data && buff->Data->Index == buffIndex; });
}

bool Unit2D::HasBuff(std::span<const uint32_t> buffIndexes) const {
  return std::ranges::any_of(buffIndexes, [this](uint32_t index) { return HasBuff(index); });
}

bool Unit2D::HasApplyAbilityType(std::span<const TBL::ApplyAbilityType> types) const {
  return std::ranges::any_of(m_buffList, [&](const auto& buff) {
    return buff->Data && std::ranges::count(types, buff->ApplyAbilityType) > 0;
  });
}

}  // namespace farland
