/*
 * Answers yes-or-no questions about table enumerations, almost all of them at compile time and
 * without state. Most predicates hand a fixed list of members to IsOneOf, so changing a rule means
 * changing its list. Some are built on others, as IsRoaming is on IsSingleDungeon, and pass a
 * change on. The arrays serve callers that need to walk a set instead of testing one value.
 */
#pragma once

#include <array>

#include "data/tables/table_enums.h"
#include "rules/entity_enums.h"

// What the tables' enumerations mean for the rules, so that the field, the solo mode and the windows all agree.
namespace farland::FLM_Extentions {

// E comes from the first argument, and each further one must have exactly that type, so mixing two
// enumerations fails to compile. With no members the fold yields false.
template <class E, std::same_as<E>... Members>
constexpr bool IsOneOf(E value, Members... members) {
  return ((value == members) || ...);
}

// While a unit has an ability of one of these sets, it cannot move, attack, turn and so on.
inline constexpr std::array immovableAbilities{TBL::ApplyAbilityType_Stun,   TBL::ApplyAbilityType_Sleep,
                                               TBL::ApplyAbilityType_Frozen, TBL::ApplyAbilityType_Hold,
                                               TBL::ApplyAbilityType_Stone,  TBL::ApplyAbilityType_Paralysis};
// Hold is absent, so a held unit cannot move but may still attack; DisableAtk is the reverse.
inline constexpr std::array banAttackableAbilities{TBL::ApplyAbilityType_Stun,       TBL::ApplyAbilityType_Sleep,
                                                   TBL::ApplyAbilityType_Frozen,     TBL::ApplyAbilityType_Stone,
                                                   TBL::ApplyAbilityType_DisableAtk, TBL::ApplyAbilityType_Paralysis};
// The immovable set without Hold: a held unit can still turn.
inline constexpr std::array banRotationAbilities{TBL::ApplyAbilityType_Stun, TBL::ApplyAbilityType_Sleep,
                                                 TBL::ApplyAbilityType_Frozen, TBL::ApplyAbilityType_Stone,
                                                 TBL::ApplyAbilityType_Paralysis};
// DisableUseItem blocks items alone, while Silence leaves them usable.
inline constexpr std::array banUseItemAbilities{TBL::ApplyAbilityType_Stun,           TBL::ApplyAbilityType_Sleep,
                                                TBL::ApplyAbilityType_Frozen,         TBL::ApplyAbilityType_Stone,
                                                TBL::ApplyAbilityType_DisableUseItem, TBL::ApplyAbilityType_Paralysis};
// Silence stops skills here and chat below, but neither attacks nor items.
inline constexpr std::array banUseSkillAbilities{TBL::ApplyAbilityType_Stun,    TBL::ApplyAbilityType_Sleep,
                                                 TBL::ApplyAbilityType_Frozen,  TBL::ApplyAbilityType_Stone,
                                                 TBL::ApplyAbilityType_Silence, TBL::ApplyAbilityType_Paralysis};
// Stun, Sleep and the like do not stop chat.
inline constexpr std::array banChatAbilities{TBL::ApplyAbilityType_Silence};
// Poison is here though it restrains nothing in the sets above; Hold, DisableAtk and
// DisableUseItem are left out.
inline constexpr std::array syncAbilities{TBL::ApplyAbilityType_Stun,     TBL::ApplyAbilityType_Frozen,
                                          TBL::ApplyAbilityType_Stone,    TBL::ApplyAbilityType_Poison,
                                          TBL::ApplyAbilityType_Sleep,    TBL::ApplyAbilityType_Silence,
                                          TBL::ApplyAbilityType_Paralysis};

// Abilities.
constexpr bool IsIgnoreHarmDelay(TBL::ApplyAbilityType type) {
  // An overload for unit types stands further down; the argument's enumeration picks between them.
  return IsOneOf(type, TBL::ApplyAbilityType_Frozen, TBL::ApplyAbilityType_Stone);
}
constexpr bool IsHealAbility(TBL::ApplyAbilityType type) {
  return IsOneOf(type, TBL::ApplyAbilityType_HealHP, TBL::ApplyAbilityType_HealMP, TBL::ApplyAbilityType_HealUpOne);
}
constexpr bool IsIgnoreDamage(TBL::ApplyAbilityType type) {
  // Invincible blocks damage but, unlike Frozen and Stone, does not count as ignoring harm delay.
  return IsOneOf(type, TBL::ApplyAbilityType_Frozen, TBL::ApplyAbilityType_Stone, TBL::ApplyAbilityType_Invincible);
}
constexpr bool IsBuffInvincible(TBL::ApplyAbilityType type) { return type == TBL::ApplyAbilityType_BuffInvincible; }
constexpr bool IsDebuffInvincible(TBL::ApplyAbilityType type) {
  // Stone counts as well, so testing for DeBuffInvincible alone would miss it. IsBuffInvincible
  // has no such second member.
  return IsOneOf(type, TBL::ApplyAbilityType_DeBuffInvincible, TBL::ApplyAbilityType_Stone);
}
// InvokSkill_Target is not among them.
constexpr bool IsConditionalInvoke(TBL::ApplyAbilityType type) {
  return IsOneOf(type, TBL::ApplyAbilityType_InvokAttack, TBL::ApplyAbilityType_InvokSkill,
                 TBL::ApplyAbilityType_InvokDamaged, TBL::ApplyAbilityType_InvokEvade,
                 TBL::ApplyAbilityType_InvokAttack_Target, TBL::ApplyAbilityType_InvokDamaged_Target,
                 TBL::ApplyAbilityType_InvokEvade_Target);
}
constexpr bool IsAttackAbility(TBL::ApplyAbilityType type) {
  return IsOneOf(type, TBL::ApplyAbilityType_NearAttack, TBL::ApplyAbilityType_RangeAttack,
                 TBL::ApplyAbilityType_MagicAttack);
}
constexpr bool IsSelfSkillUsable(TBL::ApplyAbilityType type) {
  // Not the same as IsHealAbility: HealUpOne is missing and AllCancel is added.
  return IsOneOf(type, TBL::ApplyAbilityType_HealHP, TBL::ApplyAbilityType_HealMP, TBL::ApplyAbilityType_AllCancel);
}

// Buffs.
constexpr bool IsDebuff(TBL::BuffType buffType) {
  // The passive form counts too, so IsDebuff and IsPassive can both be true of one type.
  return IsOneOf(buffType, TBL::BuffType_DeBuff, TBL::BuffType_DeBuff_Passive);
}
constexpr bool IsBuff(TBL::BuffType buffType) {
  // Not the opposite of IsDebuff: for Passive_Contents, None and Max both are false.
  return IsOneOf(buffType, TBL::BuffType_Buff, TBL::BuffType_Buff_Passive);
}
constexpr bool IsPassive(TBL::BuffType buffType) {
  // Passive_Contents is passive without being a buff or a debuff.
  return IsOneOf(buffType, TBL::BuffType_Buff_Passive, TBL::BuffType_DeBuff_Passive, TBL::BuffType_Passive_Contents);
}
constexpr bool IsBuffAbility(TBL::BuffType buffType) {
  // Passive_Contents passes here, although IsBuff and IsDebuff both reject it.
  return !IsOneOf(buffType, TBL::BuffType_None, TBL::BuffType_Max);
}

// Units.
constexpr bool IsGuard(TBL::UnitType unitType) {
  return IsOneOf(unitType, TBL::UnitType_Guard, TBL::UnitType_GoodGuard, TBL::UnitType_BadGuard,
                 TBL::UnitType_WickedGuard);
}
constexpr bool IsRecognizeGuard(TBL::UnitType unitType) {
  // The guards of IsGuard except BadGuard.
  return IsOneOf(unitType, TBL::UnitType_Guard, TBL::UnitType_GoodGuard, TBL::UnitType_WickedGuard);
}
constexpr bool IsTargetNPC(TBL::UnitType unitType) {
  // Works by exclusion, so a unit type newly added to the tables is a target until it is listed
  // here.
  return !IsOneOf(unitType, TBL::UnitType_Teleport, TBL::UnitType_ShopNpc, TBL::UnitType_StorageNpc,
                  TBL::UnitType_DungeonNpc, TBL::UnitType_MakeNpc, TBL::UnitType_RestorationNpc,
                  TBL::UnitType_ResidentsNpc, TBL::UnitType_WanderShop, TBL::UnitType_SecretShop,
                  TBL::UnitType_QuestNpc, TBL::UnitType_Block, TBL::UnitType_MonsterHunter);
}
constexpr bool IsRelatedTowerUnit(TBL::UnitType unitType) {
  // Compares positions, so it depends on the order of the table's enumeration: a type inserted
  // between RedTower and BlueFinalTower counts as related to towers at once.
  return unitType >= TBL::UnitType_RedTower && unitType <= TBL::UnitType_BlueFinalTower;
}
constexpr bool IsTower(TBL::UnitType unitType) {
  // RedTower and BlueTower are not towers in this sense; IsBombUnit takes them.
  return IsOneOf(unitType, TBL::UnitType_NormalTower, TBL::UnitType_RedFinalTower, TBL::UnitType_BlueFinalTower);
}
constexpr bool IsBombUnit(TBL::UnitType unitType) {
  return IsOneOf(unitType, TBL::UnitType_RedTower, TBL::UnitType_BlueTower);
}
constexpr bool IsBossUnit(TBL::UnitType unitType) {
  // The two types of IsNormalBoss plus TimeBoss. A new kind of boss has to be added here and,
  // unless it is timed, there too.
  return IsOneOf(unitType, TBL::UnitType_Boss, TBL::UnitType_WorldBoss, TBL::UnitType_TimeBoss);
}
constexpr bool IsTimeBoss(TBL::UnitType unitType) { return unitType == TBL::UnitType_TimeBoss; }
constexpr bool IsNormalBoss(TBL::UnitType unitType) {
  return IsOneOf(unitType, TBL::UnitType_Boss, TBL::UnitType_WorldBoss);
}
constexpr bool IsIgnoreHarmDelay(TBL::UnitType unitType) { return unitType == TBL::UnitType_Object; }
// Bosses, guards and towers are not units by this overload. The one below asks a different
// question, of an entity's kind, and accepts players and NPCs but not items.
constexpr bool IsUnit(TBL::UnitType unitType) { return IsOneOf(unitType, TBL::UnitType_Monster, TBL::UnitType_Object); }
constexpr bool IsUnit(EEntityKind kind) { return IsOneOf(kind, EEntityKind::Pc, EEntityKind::Npc); }
constexpr bool IsTownNPC(TBL::SpeciesType type) {
  return IsOneOf(type, TBL::SpeciesType_TownNpc, TBL::SpeciesType_TowerNpc);
}
// A hunter attacks monsters and bosses; for anyone else it is true of a hunter.
constexpr bool IsMonsterHunterAttackableUnit(TBL::UnitType type, TBL::UnitType target) {
  // Example: a Monster against a MonsterHunter gives true and a Monster against a Monster false.
  // Two hunters give false, since a hunter is neither a Monster nor a boss.
  if (type != TBL::UnitType_MonsterHunter) return target == TBL::UnitType_MonsterHunter;
  return target == TBL::UnitType_Monster || IsBossUnit(target);
}
// Two units without a team are not teammates, so None never matches itself.
constexpr bool IsSameTeam(ETeamType teamA, ETeamType teamB) { return teamA == teamB && teamA != ETeamType::None; }
constexpr ETeamType ToTeamType(TBL::UnitType unitType) {
  // Towers, their guardians and final towers carry a side. NormalTower falls through to None, and
  // IsSameTeam is then false for it.
  if (IsOneOf(unitType, TBL::UnitType_RedTower, TBL::UnitType_RedTowerGuardian, TBL::UnitType_RedFinalTower)) {
    return ETeamType::Red;
  }
  if (IsOneOf(unitType, TBL::UnitType_BlueTower, TBL::UnitType_BlueTowerGuardian, TBL::UnitType_BlueFinalTower)) {
    return ETeamType::Blue;
  }
  return ETeamType::None;
}

// Quests: the story and side quests, and the main line that they hang on.
constexpr bool IsStoryOrSub(TBL::QuestType type) { return IsOneOf(type, TBL::QuestType_Story, TBL::QuestType_Sub); }
// Main belongs to the line but not to IsStoryOrSub.
constexpr bool IsStoryLine(TBL::QuestType type) { return type == TBL::QuestType_Main || IsStoryOrSub(type); }

// Shops: the merchants that buy from the player.
constexpr bool IsSellShop(TBL::ShopType type) {
  return IsOneOf(type, TBL::ShopType_Sell, TBL::ShopType_Sell2, TBL::ShopType_Sell3);
}

// The modes that the client simulates itself.
constexpr bool IsSingleDungeon(TBL::ModeType modeType) {
  // IsRoaming is derived from this list, so a mode added here stops being a roaming one.
  return IsOneOf(modeType, TBL::ModeType_Tutorial, TBL::ModeType_Single, TBL::ModeType_SnakeTower);
}
constexpr bool IsRoaming(TBL::ModeType modeType) {
  // Town is neither roaming nor a single dungeon, so the two predicates are not opposites.
  return modeType != TBL::ModeType_Town && !IsSingleDungeon(modeType);
}

// Items and quests.
constexpr bool IsNeedToShowWeightOnTooltip(TBL::ItemUseType useType) {
  return IsOneOf(useType, TBL::ItemUseType_Equip, TBL::ItemUseType_Use, TBL::ItemUseType_Etc,
                 TBL::ItemUseType_Material);
}
constexpr bool IsEarringOrRing(TBL::ItemType type) {
  // MasterRing and RingSpecial count as rings; other accessories do not.
  return IsOneOf(type, TBL::ItemType_Accessory_MasterRing, TBL::ItemType_Accessory_Earring,
                 TBL::ItemType_Accessory_Ring, TBL::ItemType_Accessory_RingSpecial);
}
// The places of the character window's accessory tab; the others are under its equipment tab.
constexpr bool IsAccessorySlot(TBL::EquipType place) {
  // These are places on the character, not item types: four ring places and two for earrings.
  return IsOneOf(place, TBL::EquipType_Slots_Earring1, TBL::EquipType_Slots_Earring2, TBL::EquipType_Slots_Necklace,
                 TBL::EquipType_Slots_Ring1, TBL::EquipType_Slots_Ring2, TBL::EquipType_Slots_Ring3,
                 TBL::EquipType_Slots_Ring4, TBL::EquipType_Slots_Special, TBL::EquipType_Slots_Pattern);
}
constexpr bool IsQuestNPCAssociate(TBL::ChallengeType type) {
  return IsOneOf(type, TBL::ChallengeType_Talk, TBL::ChallengeType_Buy);
}

// The way of obtaining an item that a shop stands for.
TBL::GainType ToGainType(TBL::ShopType type);

}  // namespace farland::FLM_Extentions
