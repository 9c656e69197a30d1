/*
 * Defines the enumerations that table columns and server messages use, each stored as a 32-bit
 * integer. A local macro declares most of them and then lifts their members into the namespace, so
 * two enums may not share a member name; it is undefined again at the end. Members count up from 0
 * unless a value is written out, so inserting, removing or moving one renumbers those after it.
 * Where a closing Max or MAX exists, it is one above the last real value and works as a bound, not
 * as data.
 */
#pragma once

#include <cstdint>

#include "support/enum_names.h"

// Table files name these members and the server sends their values, so neither spelling nor order may change.
// The members carry their own prefix and can be written short: TBL::ItemType_Zen.
#define FARLAND_TABLE_ENUM(Name, ...)       \
  FARLAND_ENUM(Name, int32_t, __VA_ARGS__); \
  using enum Name

namespace farland::TBL {

// Several runs keep a parallel order, so distances between them are fixed. The five elements have
// damage at 49 to 53 and resistance at 54 to 58, five apart. The PVP run, 67 to 75, repeats as PvE
// at 76 to 84, nine apart. Stun to Silence have tolerance at 59 to 66 and hit at 94 to 101, 35
// apart. Paralysis stands outside that pattern, with tolerance at 104 and hit at 105, so a loop
// over either run misses it. Max is 110.
FARLAND_TABLE_ENUM(
    AbilityType, AbilityType_None, AbilityType_AtkSpeed, AbilityType_MoveSpeed, AbilityType_CastSpeed,
    AbilityType_NearDmg, AbilityType_RangeDmg, AbilityType_MagicDmg, AbilityType_AddDmg, AbilityType_WeaponDmg,
    AbilityType_RandomDmg, AbilityType_Sp, AbilityType_MagicBonus, AbilityType_AtkRange, AbilityType_Defence,
    AbilityType_MagicDefence, AbilityType_Hit, AbilityType_WeaponHit, AbilityType_NearHit, AbilityType_RangeHit,
    AbilityType_MagicHit, AbilityType_Critical, AbilityType_NearCritical, AbilityType_RangeCritical,
    AbilityType_MagicCritical, AbilityType_CriticalDmg, AbilityType_CriticalDmgReduce, AbilityType_CriticalResist,
    AbilityType_EvadeNear, AbilityType_EvadeRange, AbilityType_HpRecovery, AbilityType_MpRecovery,
    AbilityType_PotionHpRecoveryPer, AbilityType_PotionHpRecovery, AbilityType_PotionMpRecovery,
    AbilityType_PotionMpRecoveryT, AbilityType_Weight, AbilityType_ReduceDmg, AbilityType_ReduceMp, AbilityType_Tend,
    AbilityType_Str, AbilityType_Dex, AbilityType_Int, AbilityType_Con, AbilityType_Wis, AbilityType_Exp,
    AbilityType_Hp, AbilityType_Mp, AbilityType_SkillCoolTime, AbilityType_HarmDelay, AbilityType_FireDmg,
    AbilityType_WaterDmg, AbilityType_WindDmg, AbilityType_EarthDmg, AbilityType_PoisonDmg, AbilityType_FireResist,
    AbilityType_WaterResist, AbilityType_WindResist, AbilityType_EarthResist, AbilityType_PoisonResist,
    AbilityType_StunTolerance, AbilityType_PoisonTolerance, AbilityType_SleepTolerance, AbilityType_FrozenTolerance,
    AbilityType_HoldTolerance, AbilityType_StoneTolerance, AbilityType_DarkTolerance, AbilityType_SilenceTolerance,
    AbilityType_PVPNearDmg, AbilityType_PVPRangeDmg, AbilityType_PVPMagicDmg, AbilityType_PVPNearHit,
    AbilityType_PVPRangeHit, AbilityType_PVPMagicHit, AbilityType_PVPEvadeNear, AbilityType_PVPEvadeRange,
    AbilityType_PVPReduceDmg, AbilityType_PvENearDmg, AbilityType_PvERangeDmg, AbilityType_PvEMagicDmg,
    AbilityType_PvENearHit, AbilityType_PvERangeHit, AbilityType_PvEMagicHit, AbilityType_PvEEvadeNear,
    AbilityType_PvEEvadeRange, AbilityType_PvEReduceDmg, AbilityType_HumanDmg, AbilityType_UndeadDmg,
    AbilityType_AnimalDmg, AbilityType_MachineDmg, AbilityType_MutantDmg, AbilityType_CyborgDmg,
    AbilityType_GuildMember, AbilityType_Wealth, AbilityType_FinalReduceDmgPer, AbilityType_StunHit,
    AbilityType_PoisonHit, AbilityType_SleepHit, AbilityType_FrozenHit, AbilityType_HoldHit, AbilityType_StoneHit,
    AbilityType_DarkHit, AbilityType_SilenceHit, AbilityType_AddExp, AbilityType_AddExpBoostMaxRefillCnt,
    AbilityType_ParalysisTolerance, AbilityType_ParalysisHit, AbilityType_AddZen, AbilityType_FinalNearDmgPer,
    AbilityType_FinalRangeDmgPer, AbilityType_FinalMagicDmgPer, AbilityType_Max);

// The four Invok members at 29 to 32 have _Target partners at 42 to 45 in the same order, 13
// higher. Stun to Silence fill 11 to 19, but Paralysis is at 40, so a range test for these states
// needs it as an extra case. Panic, 14, sits between Sleep and Frozen and has no tolerance or hit
// member in AbilityType, so the two lists cannot be matched by one offset.
FARLAND_TABLE_ENUM(ApplyAbilityType, ApplyAbilityType_None, ApplyAbilityType_RandomTeleport,
                   ApplyAbilityType_TargetTeleport, ApplyAbilityType_NearAttack, ApplyAbilityType_RangeAttack,
                   ApplyAbilityType_MagicAttack, ApplyAbilityType_StealHP, ApplyAbilityType_StealMP,
                   ApplyAbilityType_HealHP, ApplyAbilityType_HealMP, ApplyAbilityType_Ability, ApplyAbilityType_Stun,
                   ApplyAbilityType_Poison, ApplyAbilityType_Sleep, ApplyAbilityType_Panic, ApplyAbilityType_Frozen,
                   ApplyAbilityType_Hold, ApplyAbilityType_Stone, ApplyAbilityType_Dark, ApplyAbilityType_Silence,
                   ApplyAbilityType_DisableRecovery, ApplyAbilityType_DisableAtk, ApplyAbilityType_Hide,
                   ApplyAbilityType_HealUpOne, ApplyAbilityType_MpShield, ApplyAbilityType_CounterMagic,
                   ApplyAbilityType_Invincible, ApplyAbilityType_ImmuneCancel, ApplyAbilityType_AllCancel,
                   ApplyAbilityType_InvokAttack, ApplyAbilityType_InvokSkill, ApplyAbilityType_InvokDamaged,
                   ApplyAbilityType_InvokEvade, ApplyAbilityType_BuffInvincible, ApplyAbilityType_DeBuffInvincible,
                   ApplyAbilityType_UndeadKill, ApplyAbilityType_DisableUseItem, ApplyAbilityType_TargetChangeTeleport,
                   ApplyAbilityType_PlayerItem, ApplyAbilityType_GuardCognition, ApplyAbilityType_Paralysis,
                   ApplyAbilityType_CriticalAttack, ApplyAbilityType_InvokAttack_Target,
                   ApplyAbilityType_InvokSkill_Target, ApplyAbilityType_InvokDamaged_Target,
                   ApplyAbilityType_InvokEvade_Target, ApplyAbilityType_Dmg, ApplyAbilityType_TripleAttack,
                   ApplyAbilityType_Police, ApplyAbilityType_EndGameAllKill, ApplyAbilityType_Rush,
                   ApplyAbilityType_Dash, ApplyAbilityType_Berserker, ApplyAbilityType_Max);

// There is no Max here, so a loop or bound has to name Bottom, which is 3.
FARLAND_TABLE_ENUM(AttachmentType, AttachmentType_None, AttachmentType_Head, AttachmentType_Body,
                   AttachmentType_Bottom);

// The four real choices run from 1 to 4, and Max is 5.
FARLAND_TABLE_ENUM(AutoSetType, AutoSetType_None, AutoSetType_Buy_UseShop, AutoSetType_Sell, AutoSetType_Storage,
                   AutoSetType_Dismantle, AutoSetType_Max);

// Red and Blue alternate by round: Red of round n is 2n + 1 and Blue is 2n + 2, so round 3 gives 7
// and 8. Boss follows at 9. EnemyGroupType holds the same nine in the same order, 19 higher.
FARLAND_TABLE_ENUM(BossCompetitionType, BossCompetitionType_None, BossCompetitionType_Red_round0,
                   BossCompetitionType_Blue_round0, BossCompetitionType_Red_round1, BossCompetitionType_Blue_round1,
                   BossCompetitionType_Red_round2, BossCompetitionType_Blue_round2, BossCompetitionType_Red_round3,
                   BossCompetitionType_Blue_round3, BossCompetitionType_Boss, BossCompetitionType_Max);

// The values from Normal to PlayerKill are 1 to 3, so 0 stays free to mean that no kind was given.
FARLAND_TABLE_ENUM(BuffDelType, BuffDelType_None, BuffDelType_Normal, BuffDelType_Guard, BuffDelType_PlayerKill,
                   BuffDelType_Max);

// Similar names are separate groups: Defence_v1 is 16 and All_Defence_v1 is 42, and MpShield, 11,
// is not C4_MpShield. The general groups come first, the A_ block fills 45 to 52, and the C1 to C4
// blocks start at 53, with their C1P to C4P members mixed in among them. DeSlow_1 stands inside
// the C4 block without its prefix, so neither the prefix nor a range of values picks out a block
// exactly. Numbers at the end of a name are part of the spelling and do not give the value.
FARLAND_TABLE_ENUM(
    BuffGroup, BuffGroup_None, BuffGroup_SpeedUp_Lv1, BuffGroup_SpeedUp_Lv2, BuffGroup_SpeedUp_Lv3,
    BuffGroup_ExpUp_GuildSkill, BuffGroup_ExpUp_GhostSkill, BuffGroup_ExpUp_ItemSkill, BuffGroup_ExpUp_CashSkill,
    BuffGroup_Poly, BuffGroup_ImmuneCancel, BuffGroup_Invincible, BuffGroup_MpShield, BuffGroup_ZenUp_GuildSkill,
    BuffGroup_ZenUp_GhostSkill, BuffGroup_ZenUp_ItemSkill, BuffGroup_AllStat_v1, BuffGroup_Defence_v1,
    BuffGroup_AllAbility_v1, BuffGroup_AllAbility_v2, BuffGroup_Pet, BuffGroup_DeBuff_Weight_Lv1,
    BuffGroup_DeBuff_Weight_Lv2, BuffGroup_Stun, BuffGroup_Poison, BuffGroup_Sleep, BuffGroup_Frozen, BuffGroup_Hold,
    BuffGroup_Stone, BuffGroup_Dark, BuffGroup_Silence, BuffGroup_Hide, BuffGroup_Paralysis, BuffGroup_InvokAttack,
    BuffGroup_InvokDamaged, BuffGroup_InvokEvade, BuffGroup_DisableUseItem, BuffGroup_BuffInvincible,
    BuffGroup_DeBuffInvincible, BuffGroup_DisableRecovery, BuffGroup_DisableAtk, BuffGroup_PlayerItem,
    BuffGroup_GuardCognition, BuffGroup_All_Defence_v1, BuffGroup_All_MagicDefence_v1, BuffGroup_All_Hit_v1,
    BuffGroup_A_Resist_1, BuffGroup_A_ReduceDmg_1, BuffGroup_A_AddDmg_1, BuffGroup_A_Recovery_1, BuffGroup_A_Defence_1,
    BuffGroup_A_MagicDefence_1, BuffGroup_A_Hit_1, BuffGroup_A_Weight_1, BuffGroup_C1_CriticalResist_1,
    BuffGroup_C1_ReduceDmg_1, BuffGroup_C1_MagicDefence_1, BuffGroup_C1_Defence_2, BuffGroup_C1P_InvokDamaged_1,
    BuffGroup_C1_Defence_11, BuffGroup_C1_PotionHpRecovery_1, BuffGroup_C1_EvadeRange_1, BuffGroup_C1_StunHoldResist_1,
    BuffGroup_C1P_ReduceDmg_1, BuffGroup_C1P_Stun_1, BuffGroup_C1P_Stun_2, BuffGroup_C1P_InvokDamaged_2,
    BuffGroup_C1_MagicDefence_11, BuffGroup_C1P_NearDmg_1, BuffGroup_C1P_EvadeRange_1, BuffGroup_C1_DmgLightning,
    BuffGroup_C2_AttackSpeed_1, BuffGroup_C2_MagicDefence_1, BuffGroup_C2_InvokAttack_1, BuffGroup_C2_Recovery_1,
    BuffGroup_C2_NearDmg_1, BuffGroup_C2_RangeDmg_1, BuffGroup_C2_InvokAttack_2, BuffGroup_C2_Hit_11,
    BuffGroup_C2_Defence_1, BuffGroup_C2_DeMagicDefence_1, BuffGroup_C2P_Hit_1, BuffGroup_C2P_InvokAttack_1,
    BuffGroup_C2_Hit_12, BuffGroup_C2P_RangeDmg_1, BuffGroup_C2_DeMagicDmg_1, BuffGroup_C2_AllResist_1,
    BuffGroup_C3_InvokAttack_1, BuffGroup_C3_Poison_1, BuffGroup_C3_Paralysis_1, BuffGroup_C3_CriticalDmg_1,
    BuffGroup_C3_Critical_1, BuffGroup_C3_AllResist_1, BuffGroup_C3_InvokEvade_1, BuffGroup_C3_NearDmg_11,
    BuffGroup_C3_Evade_1, BuffGroup_C3_Upgrade_1, BuffGroup_C3_InvokAttack_2, BuffGroup_C3_Critical_11,
    BuffGroup_C3_InvokAttack_3, BuffGroup_C3_CriticalDmg_11, BuffGroup_C3_Dark_1, BuffGroup_C3_DeBuffInvincible,
    BuffGroup_C3_CriticalAttack_1, BuffGroup_C3P_CriticalAttack_1, BuffGroup_C4_Invincible_1,
    BuffGroup_C4_FinalReduceDmgPer_1, BuffGroup_C4_AddHpMp_1, BuffGroup_C4_SkillShield_1, BuffGroup_C4_MpShield,
    BuffGroup_C4_Recovery_1, BuffGroup_C4_AddDmg_1, BuffGroup_C4_Defence_1, BuffGroup_C4_StealMP_1, BuffGroup_DeSlow_1,
    BuffGroup_C4_Upgrade_1, BuffGroup_C4P_FinalReduceDmgPer_1, BuffGroup_C4P_AddHpMp_1, BuffGroup_C4_DmgUp_1,
    BuffGroup_C4_Sp_1, BuffGroup_C4_NearDmg_1, BuffGroup_C4_Hit_1, BuffGroup_C4_MagicDmg_1,
    BuffGroup_C4P_Skill04Upgrade_1, BuffGroup_C4P_Skill05Upgrade_1, BuffGroup_C4P_Skill06Upgrade_1, BuffGroup_C4_Heal_1,
    BuffGroup_C4_SpeedUp_1, BuffGroup_C4_CastUp, BuffGroup_C4_ElementleBless_1, BuffGroup_C4_AttackBless_1,
    BuffGroup_T_Destroyer, BuffGroup_T_Guardian, BuffGroup_T_Destroyer_11, BuffGroup_T_Guardian_11, BuffGroup_Party,
    BuffGroup_BuffItem_01, BuffGroup_BuffItem_02, BuffGroup_BuffItem_03, BuffGroup_BuffItem_04, BuffGroup_BuffItem_05,
    BuffGroup_ItemWeapon, BuffGroup_ItemHead, BuffGroup_ItemT, BuffGroup_ItemShirts, BuffGroup_ItemGlove,
    BuffGroup_ItemShoes, BuffGroup_ItemCloak, BuffGroup_ItemAddExp, BuffGroup_BossDeBuff_01, BuffGroup_BossDeBuff_02,
    BuffGroup_BossDeBuff_03, BuffGroup_BossDeBuff_04, BuffGroup_BossDeBuff_05, BuffGroup_BossDeBuff_06,
    BuffGroup_BossDeBuff_07, BuffGroup_PoliceBuffScroll, BuffGroup_ItemAddExp1, BuffGroup_ItemAddExp2,
    BuffGroup_ItemAddExp3, BuffGroup_ItemAddExp4, BuffGroup_Tend, BuffGroup_ItemCollection, BuffGroup_Max);

// Buff and debuff kinds are not split by range or by parity: Buff is 1, DeBuff 2, Buff_Passive 3,
// DeBuff_Passive 4 and DeBuff_Penalty 5. Code that asks for all debuffs must name 2, 4 and 5.
FARLAND_TABLE_ENUM(BuffType, BuffType_None, BuffType_Buff, BuffType_DeBuff, BuffType_Buff_Passive,
                   BuffType_DeBuff_Passive, BuffType_DeBuff_Penalty, BuffType_Poly, BuffType_Pet, BuffType_Protection,
                   BuffType_Passive_Contents, BuffType_Active, BuffType_Max);

// The periods run from long to short, Month 3, Week 4 and Day 5, the reverse of ResetType, where
// Daily is 1 and Month is 3. Month has the same number in both, so a cast between them can look
// right in one test and fail for days and weeks. Account, 2, and ServerAccount, 6, are different
// limits.
FARLAND_TABLE_ENUM(BuyLimitedType, BuyLimitedType_None, BuyLimitedType_Character, BuyLimitedType_Account,
                   BuyLimitedType_Month, BuyLimitedType_Week, BuyLimitedType_Day, BuyLimitedType_ServerAccount,
                   BuyLimitedType_Max);

// Cash is 2 here as in ItemType, but Item and Reward have no such match, so the two enums are not
// interchangeable.
FARLAND_TABLE_ENUM(BuyType, BuyType_None, BuyType_Item, BuyType_Cash, BuyType_Reward, BuyType_Max);

// Enchant, 7, and SuccessEnchant, 6, are separate challenges, as are Assist, 15, and AssistParty,
// 24, and Attendance, 26, and GuildAttendance, 28. ChallengeType_QuestType is a member with the
// value 11 and not the enum QuestType; its prefix keeps the two names apart. Max is 30.
FARLAND_TABLE_ENUM(ChallengeType, ChallengeType_None, ChallengeType_Kill, ChallengeType_Buy, ChallengeType_Use,
                   ChallengeType_Sell, ChallengeType_DropGetItem, ChallengeType_SuccessEnchant, ChallengeType_Enchant,
                   ChallengeType_Talk, ChallengeType_CombinePet, ChallengeType_CombinePoly, ChallengeType_QuestType,
                   ChallengeType_Level, ChallengeType_In, ChallengeType_InMode, ChallengeType_Assist,
                   ChallengeType_Production, ChallengeType_PolyLevelUp, ChallengeType_Equip,
                   ChallengeType_AtkCntTutorial, ChallengeType_Trigger, ChallengeType_QuickSlotEquip,
                   ChallengeType_GetPet, ChallengeType_GetPoly, ChallengeType_AssistParty, ChallengeType_UseGoods,
                   ChallengeType_Attendance, ChallengeType_JoinGuild, ChallengeType_GuildAttendance,
                   ChallengeType_SingleEndureTime, ChallengeType_Max);

// The first 12 factors reappear with a Target prefix in the same order, 13 higher: Defence is 7
// and TargetDefence is 20. CharSp, 13, has no target partner, and adding 13 to it gives 26, which
// is MAX. Range comes before Near here, the reverse of AbilityType, so damage kinds cannot be
// carried over by an offset.
FARLAND_TABLE_ENUM(CharFactorType, CharFactorType_None, CharFactorType_RangeFinalDmg, CharFactorType_NearFinalDmg,
                   CharFactorType_MagicFinalDmg, CharFactorType_CharLevel, CharFactorType_MaxHp, CharFactorType_MaxMp,
                   CharFactorType_Defence, CharFactorType_NowHp, CharFactorType_NowMp, CharFactorType_WeaponDmg,
                   CharFactorType_Atkrange, CharFactorType_MagicDefence, CharFactorType_CharSp,
                   CharFactorType_TargetRangeFinalDmg, CharFactorType_TargetNearFinalDmg,
                   CharFactorType_TargetMagicFinalDmg, CharFactorType_TargetCharLevel, CharFactorType_TargetMaxHp,
                   CharFactorType_TargetMaxMp, CharFactorType_TargetDefence, CharFactorType_TargetNowHp,
                   CharFactorType_TargetNowMp, CharFactorType_TargetWeaponDmg, CharFactorType_TargetAtkrange,
                   CharFactorType_TargetMagicDefence, CharFactorType_MAX);

// World to GuildAlly are 1 to 6, one below the same names in ChattingType, which has All at 1.
// Team breaks that step, being 8 here and 19 there, so a tab and a message type need a mapping and
// not a subtraction.
FARLAND_TABLE_ENUM(ChattingTabType, ChattingTabType_None, ChattingTabType_World, ChattingTabType_Normal,
                   ChattingTabType_Whisper, ChattingTabType_Party, ChattingTabType_Guild, ChattingTabType_GuildAlly,
                   ChattingTabType_System, ChattingTabType_Team, ChattingTabType_Max);

// The system messages do not form one range: they fill 8 to 18 and 20 to 22, with Team at 19
// between them. A test such as "at least SystemGetItem" would therefore take in team chat.
// SystemWorld, 16, is a kind of its own beside the five SystemWorld_ members at 10 to 14.
FARLAND_TABLE_ENUM(ChattingType, ChattingType_None, ChattingType_All, ChattingType_World, ChattingType_Normal,
                   ChattingType_Whisper, ChattingType_Party, ChattingType_Guild, ChattingType_GuildAlly,
                   ChattingType_SystemGetItem, ChattingType_SystemExp, ChattingType_SystemWorld_Item,
                   ChattingType_SystemWorld_Pet, ChattingType_SystemWorld_Poly, ChattingType_SystemWorld_Production,
                   ChattingType_SystemWorld_Enchant, ChattingType_SystemNotice, ChattingType_SystemWorld,
                   ChattingType_SystemFriendLogin, ChattingType_SystemAlertLogin, ChattingType_Team,
                   ChattingType_SystemTip, ChattingType_SystemLevelUp, ChattingType_SystemColosseum, ChattingType_Max);

// All is fixed at 10, which leaves 7 to 9 without a name. The six classes are 1 to 6, so a loop
// over classes must stop at Engineer; running up to All would pass through the unnamed values. A
// new class placed after Engineer would take 7 without moving All.
FARLAND_TABLE_ENUM(ClassType, ClassType_None, ClassType_Fighter, ClassType_Dancer, ClassType_Doctor, ClassType_Gunner,
                   ClassType_Police, ClassType_Engineer, ClassType_All = 10);

// Spawn to Leave are 1 to 5 in the order listed, and End, 4, is a real member rather than the
// bound; that is Max, 6.
FARLAND_TABLE_ENUM(ColosseumType, ColosseumType_None, ColosseumType_Spawn, ColosseumType_ItemDrop, ColosseumType_Reward,
                   ColosseumType_End, ColosseumType_Leave, ColosseumType_Max);

// Uses the plain macro without the lifting step, because short names such as Sun and Max would
// otherwise land in the namespace. Members must be written as DayType::Sun. There is no None: Sun
// is 0 and Sat is 6, the numbering that the C library uses for tm_wday, so a zeroed value means
// Sunday and not "unset". Max is 7, the number of days.
FARLAND_ENUM(DayType, int32_t, Sun, Mon, Tue, Wed, Thu, Fri, Sat, Max);

// There is no Max; Shop, 13, is the last value. A new tip added after it leaves the others alone
// but moves the end that a loop must name.
FARLAND_TABLE_ENUM(DeathPopupTipType, DeathPopupTipType_None, DeathPopupTipType_Enchant, DeathPopupTipType_Poly,
                   DeathPopupTipType_Pet, DeathPopupTipType_CashShop, DeathPopupTipType_Wealth, DeathPopupTipType_Quest,
                   DeathPopupTipType_Dungeon, DeathPopupTipType_Make, DeathPopupTipType_Skill, DeathPopupTipType_Guild,
                   DeathPopupTipType_Pattern, DeathPopupTipType_Trade, DeathPopupTipType_Shop);

// Actions on one unit and on a group are separate members with no fixed distance: Spawn is 10 and
// 17, Del 15 and 20, Death 19 and 21. Off, 8, comes before On, 9, for scene objects, so the pair
// does not follow the usual false and true order. Start and End, 1 and 2, are also distinct from
// EndGameStart and EndGameEnd, 23 and 24.
FARLAND_TABLE_ENUM(DirectingType, DirectingType_None, DirectingType_Start, DirectingType_End, DirectingType_Movie,
                   DirectingType_Cut, DirectingType_InGameCameraMove, DirectingType_InGamePcMove,
                   DirectingType_InGameUnitMove, DirectingType_ScenesObjectOff, DirectingType_ScenesObjectOn,
                   DirectingType_InGameUnitSpawn, DirectingType_InGameUnitSpeak, DirectingType_InGameCameraZoomIn,
                   DirectingType_InGameCameraZoomOut, DirectingType_InGameCameraZoomBasic, DirectingType_InGameUnitDel,
                   DirectingType_InGameQuestTalk, DirectingType_InGameGroupUnitSpawn, DirectingType_InGameCharSpeak,
                   DirectingType_InGameUnitDeath, DirectingType_InGameGroupUnitDel, DirectingType_InGameGroupUnitDeath,
                   DirectingType_Teleport, DirectingType_EndGameStart, DirectingType_EndGameEnd,
                   DirectingType_InGameCameraShake, DirectingType_InGameCameraBasic, DirectingType_InGameSkill,
                   DirectingType_ObjectAniPlay, DirectingType_InGameAllCharHide, DirectingType_Max);

// Sprite to Trail are 1 to 4, and Max is 5.
FARLAND_TABLE_ENUM(EffectType, EffectType_None, EffectType_Sprite, EffectType_Particle, EffectType_Mesh,
                   EffectType_Trail, EffectType_Max);

// The order is that of the element runs in AbilityType. Adding 48 gives the damage member and
// adding 53 the resistance: Wind is 3, so 51 is WindDmg and 56 is WindResist. None must be ruled
// out first, since 48 is HarmDelay and 53 is PoisonDmg.
FARLAND_TABLE_ENUM(ElementalType, ElementalType_None, ElementalType_Fire, ElementalType_Water, ElementalType_Wind,
                   ElementalType_Earth, ElementalType_Poison);

// Chatting to KillTaunt are 1 to 4. An array sized by Max, 5, has room for None as well.
FARLAND_TABLE_ENUM(EmoticonType, EmoticonType_None, EmoticonType_Chatting, EmoticonType_Pvp, EmoticonType_GraveStone,
                   EmoticonType_KillTaunt, EmoticonType_Max);

// Members start with Enemy_ and not with the enum's name. The number in a name does not fix its
// place or make it unique: Undead_10502 is 4 while Charon_10501 is 5, and 20401 occurs both in
// Group_20401, 19, and in Dungeon_20401, 37. Red_round0 to Boss, 20 to 28, follow
// BossCompetitionType with 19 added, so its Blue_round1, 4, becomes 23 here.
FARLAND_TABLE_ENUM(EnemyGroupType, Enemy_None, Enemy_Charon_10201, Enemy_Charon_10301, Enemy_Undead_10401,
                   Enemy_Undead_10502, Enemy_Charon_10501, Enemy_Undead_10601, Enemy_Group_10602, Enemy_Group_10603,
                   Enemy_Charon_10701, Enemy_Group_10702, Enemy_byX_10801, Enemy_byX_10802, Enemy_Group_10901,
                   Enemy_Group_10902, Enemy_Undead_11001, Enemy_Undead_11002, Enemy_byX_20303, Enemy_byX_20304,
                   Enemy_Group_20401, Enemy_Red_round0, Enemy_Blue_round0, Enemy_Red_round1, Enemy_Blue_round1,
                   Enemy_Red_round2, Enemy_Blue_round2, Enemy_Red_round3, Enemy_Blue_round3, Enemy_Boss,
                   Enemy_Mechanic_10011, Enemy_Undead_10011, Enemy_Undead_10012, Enemy_Group_10013, Enemy_Undead_10015,
                   Enemy_Dungeon_20101, Enemy_Dungeon_20201, Enemy_Dungeon_20301, Enemy_Dungeon_20401, Enemy_DD_1000101,
                   Enemy_DD_1000201, Enemy_DD_1004501, Enemy_DD_1004502, Enemy_DD_1009001, Enemy_DD_1009002,
                   Enemy_DD_1009003, Enemy_Undead_10611, Enemy_Max);

// These are slots and not item kinds, so earrings take two values, 10 and 11, and rings four, 12
// to 15, where ItemType has one general member for each. Finding the slot for a ring thus means
// trying several values. An array sized by EquipType_Max, 21, can be indexed by slot, with element
// 0 left for None. Note that the bound lacks the Slots_ part of the other names.
FARLAND_TABLE_ENUM(EquipType, EquipType_Slots_None, EquipType_Slots_Weapon, EquipType_Slots_Head, EquipType_Slots_T,
                   EquipType_Slots_Shirts, EquipType_Slots_Pants, EquipType_Slots_Glove, EquipType_Slots_Shoes,
                   EquipType_Slots_Shield, EquipType_Slots_Belt, EquipType_Slots_Earring1, EquipType_Slots_Earring2,
                   EquipType_Slots_Ring1, EquipType_Slots_Ring2, EquipType_Slots_Ring3, EquipType_Slots_Ring4,
                   EquipType_Slots_Necklace, EquipType_Slots_Cloak, EquipType_Slots_Face, EquipType_Slots_Special,
                   EquipType_Slots_Pattern, EquipType_Max);

// CharCreate, 2, and CharLogin, 3, are separate occasions, so a value set for one does not match
// the other.
FARLAND_TABLE_ENUM(EventIssueType, EventIssueType_None, EventIssueType_Flag, EventIssueType_CharCreate,
                   EventIssueType_CharLogin, EventIssueType_Issue, EventIssueType_Max);

// The periods run from long to short, Monthly 3 to Daily 5, the opposite of ResetTimeType, where
// Day is 1. There is no Max.
FARLAND_TABLE_ENUM(EventMainType, EventMainType_None, EventMainType_Normal, EventMainType_Limited,
                   EventMainType_Monthly, EventMainType_Weekly, EventMainType_Daily);

// MaxLine is an ordinary member with the value 4, not a bound, and the enum has no Max at all. The
// numbered quests are not next to EventQuest: that is 7, while EventQuest_1 to EventQuest_3 are 14
// to 16. A test for event quests has to cover both places.
FARLAND_TABLE_ENUM(EventSubType, EventSubType_None, EventSubType_Attendance, EventSubType_EventAttendance,
                   EventSubType_Bingo, EventSubType_MaxLine, EventSubType_Dice, EventSubType_TimeReward,
                   EventSubType_EventQuest, EventSubType_AddBuff, EvenSubtType_AddDropItem, EventSubType_AddExp,
                   EventSubType_AddZen, EventSubType_OnlyImage, EventSubType_WebViewLink, EventSubType_EventQuest_1,
                   EventSubType_EventQuest_2, EventSubType_EventQuest_3);

// Bingo is 3 here and in EventSubType, but the other values differ: 1 is AttendanceCheck here and
// Attendance there, and 2 is Relay here and EventAttendance there. A main event type must not be
// cast to a subtype.
FARLAND_TABLE_ENUM(EventType, EventType_None, EventType_AttendanceCheck, EventType_Relay, EventType_Bingo,
                   EventType_Max);

// All2 comes before All, so All is 2 and not 1; in FilterRewardType it is 1. The numbered
// locations begin at 5 and mostly rise, but 10902, 17, precedes 10901, 18, so sorting by value
// does not sort by the number in the name. There is no Max, and the last value is 24.
FARLAND_TABLE_ENUM(FilterLocationType, FilterLocationType_None, FilterLocationType_All2, FilterLocationType_All,
                   FilterLocationType_NormalFild, FilterLocationType_NormalDungeon, FilterLocationType_10201,
                   FilterLocationType_10301, FilterLocationType_10401, FilterLocationType_10501,
                   FilterLocationType_10502, FilterLocationType_10601, FilterLocationType_10602,
                   FilterLocationType_10603, FilterLocationType_10701, FilterLocationType_10702,
                   FilterLocationType_10801, FilterLocationType_10802, FilterLocationType_10902,
                   FilterLocationType_10901, FilterLocationType_11001, FilterLocationType_11002,
                   FilterLocationType_20101, FilterLocationType_20201, FilterLocationType_20301,
                   FilterLocationType_20401);

// All is 1, so a filter that admits everything is a set value and differs from None, 0. The
// specific filters are 2 to 6, and there is no Max.
FARLAND_TABLE_ENUM(FilterRewardType, FilterRewardType_None, FilterRewardType_All, FilterRewardType_Exp,
                   FilterRewardType_Material, FilterRewardType_PolyMeterial, FilterRewardType_Box,
                   FilterRewardType_Goods);

// The three ItemDorp_ members, 5 to 7, differ in what their name says they match: a unit index, a
// unit type or a species. The Per members, 1 to 3, and AddItemCnt, 4, are named for different
// measures, so their amounts should not be mixed without checking the type.
FARLAND_TABLE_ENUM(FlagType, FlagType_None, FlagType_AddExpPer, FlagType_AddGoodPer, FlagType_AddItemPer,
                   FlagType_AddItemCnt, FlagType_ItemDorp_UnitIndex, FlagType_ItemDorp_UnitTypeKill,
                   FlagType_ItemDorp_SpeciesKill, FlagType_PolyIndex, FlagType_GachaAddGrade, FlagType_Max);

// The members start with Gacha_ and not with the enum's name. EachRandom takes 1, which puts One
// at 2, Two at 3 and Three at 4, so the value is not the number in the name but one more.
FARLAND_TABLE_ENUM(GachaType, Gacha_None, Gacha_EachRandom, Gacha_One, Gacha_Two, Gacha_Three, Gacha_MAX);

// ShopNpc is 1 and its numbered variants, ShopNpc1 to ShopNpc3, are 15 to 17, so a check for shop
// sources must cover both. The boxes, 12 and 13, have numbered members but no plain one. Max is
// 19.
FARLAND_TABLE_ENUM(GainType, GainType_None, GainType_ShopNpc, GainType_MonsterDrop, GainType_Wander, GainType_Secret,
                   GainType_Honor, GainType_Battlefield, GainType_Guild, GainType_Make, GainType_Prison, GainType_Boss,
                   GainType_Cash, GainType_Box_1, GainType_Box_2, GainType_Radioactivity, GainType_ShopNpc1,
                   GainType_ShopNpc2, GainType_ShopNpc3, GainType_Quest, GainType_Max);

// The 50 in WeightOver50 belongs to the name; its value is 9. System, 1, and SystemGuide, 10, are
// separate, and so are the two MainQuestLevel_ notices, 11 and 12, and Quest, 13.
FARLAND_TABLE_ENUM(GameNoticeType, GameNoticeType_None, GameNoticeType_System, GameNoticeType_Contents,
                   GameNoticeType_Equip, GameNoticeType_Colosseum, GameNoticeType_BossCompetition,
                   GameNoticeType_GuideEquip, GameNoticeType_GuideGuild, GameNoticeType_QuickSlotCheckItem,
                   GameNoticeType_WeightOver50, GameNoticeType_SystemGuide, GameNoticeType_MainQuestLevel_Dungeon,
                   GameNoticeType_MainQuestLevel_SubQuest, GameNoticeType_Quest, GameNoticeType_GetPetFirst,
                   GameNoticeType_ContentsDungeonTime, GameNoticeType_ContentsDungeonDay, GameNoticeType_Max);

// The number in the name equals the value here, 001 being 1 and 004 being 4, which holds while new
// groups are added just before Max.
FARLAND_TABLE_ENUM(GuildSkillGroup, GuildSkillGroup_None, GuildSkillGroup_001, GuildSkillGroup_002, GuildSkillGroup_003,
                   GuildSkillGroup_004, GuildSkillGroup_Max);

// Proceed is 1 and Clear is 2; None, 0, is the choice that names no quest state.
FARLAND_TABLE_ENUM(HideQuestType, HideQuestType_None, HideQuestType_Proceed, HideQuestType_Clear, HideQuestType_Max);

// Follows the order of ApplyAbilityType in two runs. The three attacks are 2 lower than there, and
// Stun to Silence are 7 lower: Frozen is 15 there and 8 here. Paralysis does not fit, being 40
// there and 13 here, so a conversion by subtraction must treat it alone.
FARLAND_TABLE_ENUM(HitCheckType, HitCheckType_None, HitCheckType_NearAttack, HitCheckType_RangeAttack,
                   HitCheckType_MagicAttack, HitCheckType_Stun, HitCheckType_Poison, HitCheckType_Sleep,
                   HitCheckType_Panic, HitCheckType_Frozen, HitCheckType_Hold, HitCheckType_Stone, HitCheckType_Dark,
                   HitCheckType_Silence, HitCheckType_Paralysis, HitCheckType_MAX);

// Comparing grades by value gives the order listed, in which Mythic, 2, is below Rare, 3, and
// Unique, 7, is above God, 6. There is no Max, so an array indexed by grade needs Unique + 1, or
// 8, elements.
FARLAND_TABLE_ENUM(ItemGradeType, ItemGradeType_None, ItemGradeType_Normal, ItemGradeType_Mythic, ItemGradeType_Rare,
                   ItemGradeType_Hero, ItemGradeType_Legendary, ItemGradeType_God, ItemGradeType_Unique);

// Main families sit in ranges led by their plain member: weapons 13 to 23, armor 24 to 34,
// accessories 35 to 42. Members outside them share the prefix: Accessory_MasterRing is 12,
// Weapon_1 to Accessory_7 fill 90 to 110, and Weapon_Near is 121, so a range test misses these.
// Armor2, 115, is not Armor_2, 98. The stat potions go Str, Dex, Con, Wis, Int, while AbilityType
// has Int before Con, so they need a mapping. Max is 128.
FARLAND_TABLE_ENUM(
    ItemType, ItemType_None, ItemType_Zen, ItemType_Cash, ItemType_Mileage, ItemType_Gold, ItemType_Pvp, ItemType_Honor,
    ItemType_Dungeon, ItemType_Ordeal, ItemType_Nuclear, ItemType_Guild, ItemType_BattlefieldCoin,
    ItemType_Accessory_MasterRing, ItemType_Weapon, ItemType_Weapon_TutorialDagger, ItemType_Weapon_Dagger,
    ItemType_Weapon_Sword, ItemType_Weapon_Gauntlet, ItemType_Weapon_Highheel, ItemType_Weapon_Gun,
    ItemType_Weapon_Staff, ItemType_Weapon_Tonfa, ItemType_Weapon_TohandSword, ItemType_Weapon_Axe, ItemType_Armor,
    ItemType_Armor_Head, ItemType_Armor_T, ItemType_Armor_Shirts, ItemType_Armor_Pants, ItemType_Armor_Glove,
    ItemType_Armor_Shoes, ItemType_Armor_Guarder, ItemType_Armor_Shield, ItemType_Armor_Cloak, ItemType_Armor_Face,
    ItemType_Accessory, ItemType_Accessory_Belt, ItemType_Accessory_Earring, ItemType_Accessory_Ring,
    ItemType_Accessory_RingSpecial, ItemType_Accessory_Necklace, ItemType_Accessory_Special, ItemType_Accessory_Pattern,
    ItemType_Booster, ItemType_Potion, ItemType_BuffPotion, ItemType_Scroll, ItemType_ReturnScroll, ItemType_BuffScroll,
    ItemType_PoliceBuffScroll, ItemType_TeleportScroll, ItemType_StageTeleportScroll, ItemType_StageReturnScroll,
    ItemType_EnchantScroll, ItemType_BlesstScroll, ItemType_PolyScroll, ItemType_BuffPolyScroll, ItemType_BuffPetScroll,
    ItemType_PetScroll, ItemType_Box, ItemType_BoxTen, ItemType_SkillBook, ItemType_StatPoint, ItemType_Pet,
    ItemType_Package, ItemType_Collection, ItemType_CollectionPoly, ItemType_CollectionPet, ItemType_Emoticon,
    ItemType_StatPointReset, ItemType_StrStatPotion, ItemType_DexStatPotion, ItemType_ConStatPotion,
    ItemType_WisStatPotion, ItemType_IntStatPotion, ItemType_ChaStatPotion, ItemType_Etc, ItemType_Pkcoin,
    ItemType_SkillUse, ItemType_PolyMaterial_Weapon, ItemType_PolyMaterial_Face, ItemType_PolyMaterial_Head,
    ItemType_PolyMaterial_Glove, ItemType_PolyMaterial_Shoes, ItemType_PolyMaterial_Pants, ItemType_PolyMaterial_Shirts,
    ItemType_MakeMaterial, ItemType_Event, ItemType_Limited, ItemType_Quest, ItemType_Weapon_1, ItemType_Weapon_2,
    ItemType_Weapon_3, ItemType_Weapon_4, ItemType_Weapon_5, ItemType_Weapon_6, ItemType_Weapon_7, ItemType_Armor_1,
    ItemType_Armor_2, ItemType_Armor_3, ItemType_Armor_4, ItemType_Armor_5, ItemType_Armor_6, ItemType_Armor_7,
    ItemType_Accessory_1, ItemType_Accessory_2, ItemType_Accessory_3, ItemType_Accessory_4, ItemType_Accessory_5,
    ItemType_Accessory_6, ItemType_Accessory_7, ItemType_AddCharSlot, ItemType_Ticket, ItemType_SpecialDungeon_1,
    ItemType_SpecialDungeon_2, ItemType_Armor2, ItemType_Accessory_Event_01, ItemType_SkillBookPice,
    ItemType_EventCoin_1, ItemType_PolyCombinePoint, ItemType_PetCombinePoint, ItemType_Weapon_Near,
    ItemType_PolyMaterial_Coin1, ItemType_PolyMaterial_Coin2, ItemType_PolyMaterial_Coin3, ItemType_PolyMaterial_Coin4,
    ItemType_PolyMaterial_Coin5, ItemType_PolyMaterial_Coin6, ItemType_Max);

// Use, 2, is one way of using an item among twelve, not a general yes. PetImmediately, 9, comes
// before PolyImmediately, 10, whereas RewardGiveType lists Poly first, so the two pairs must be
// matched by name.
FARLAND_TABLE_ENUM(ItemUseType, ItemUseType_None, ItemUseType_Equip, ItemUseType_Use, ItemUseType_Etc,
                   ItemUseType_Collection, ItemUseType_Goods, ItemUseType_Booster, ItemUseType_Emoticon,
                   ItemUseType_Material, ItemUseType_PetImmediately, ItemUseType_PolyImmediately, ItemUseType_Ticket,
                   ItemUseType_EnchantPrevent, ItemUseType_MAX);

// The Harm members and the plain damage members list their kinds in different orders: HarmMagic,
// HarmNearDmg, HarmRange are 2, 3, 4, but MagicDmg, RangeDmg, NearDmg are 5, 6, 7. Near therefore
// moves by 4 and Range by 2, and no single offset joins them.
FARLAND_TABLE_ENUM(LifeCntType, LifeCntType_None, LifeCntType_Harm, LifeCntType_HarmMagic, LifeCntType_HarmNearDmg,
                   LifeCntType_HarmRange, LifeCntType_MagicDmg, LifeCntType_RangeDmg, LifeCntType_NearDmg,
                   LifeCntType_Attack, LifeCntType_HarmApplyAbility, LifeCntType_Max);

// The last value is Minigame, 3, and there is no Max to bound a loop.
FARLAND_TABLE_ENUM(LoadingType, LoadingType_None, LoadingType_Random, LoadingType_Page, LoadingType_Minigame);

// System, 1, and Normal, 2, are apart from PvPCalculate, 3, so a test for system mail alone does
// not find that kind.
FARLAND_TABLE_ENUM(MailType, MailType_None, MailType_System, MailType_Normal, MailType_PvPCalculate, MailType_Max);

// C++ names are case-sensitive, and the member for tips, 24, is written MenubtnType_Tips with a
// small b, unlike its neighbours. The dungeon buttons are split too: Dungeon is 13, while
// DungeonTime and DungeonDay are 25 and 26. Max is 27.
FARLAND_TABLE_ENUM(MenuBtnType, MenuBtnType_None, MenuBtnType_Shop, MenuBtnType_Inventory, MenuBtnType_Skill,
                   MenuBtnType_Menu, MenuBtnType_Quest, MenuBtnType_Make, MenuBtnType_Rank, MenuBtnType_Pattern,
                   MenuBtnType_Trade, MenuBtnType_Poly, MenuBtnType_Pet, MenuBtnType_Collection, MenuBtnType_Dungeon,
                   MenuBtnType_Friend, MenuBtnType_Community, MenuBtnType_Event, MenuBtnType_Guild, MenuBtnType_PVP,
                   MenuBtnType_Mail, MenuBtnType_Option, MenuBtnType_Character, MenuBtnType_Tower,
                   MenuBtnType_TeamMatch, MenubtnType_Tips, MenuBtnType_DungeonTime, MenuBtnType_DungeonDay,
                   MenuBtnType_Max);

// Unknown, 2, is a real setting for a map and not the same as None, 0. Lock, 4, and LockInfo, 5,
// are separate states, so a test for locked maps has to decide about both.
FARLAND_TABLE_ENUM(MiniMapType, MiniMapType_None, MiniMapType_Normal, MiniMapType_Unknown, MiniMapType_OnlyView,
                   MiniMapType_Lock, MiniMapType_LockInfo, MiniMapType_Max);

// Repeat is 3 and its numbered tabs, Repeat_1 to Repeat_4, are 7 to 10, with Daily, Weekly and
// Monthly between them at 4 to 6. The number of a repeat tab is its value less 6.
FARLAND_TABLE_ENUM(MissionTabType, MissionTabType_None, MissionTabType_Random_Period, MissionTabType_Random_Guild,
                   MissionTabType_Repeat, MissionTabType_Daily, MissionTabType_Weekly, MissionTabType_Monthly,
                   MissionTabType_Repeat_1, MissionTabType_Repeat_2, MissionTabType_Repeat_3, MissionTabType_Repeat_4,
                   MissionTabType_Fixed, MissionTabType_Max);

// The modes with Dungeon in their name do not form a range: they are 3, 7, 8, 10 and 11, with
// Prison at 9 among them. GuildBuilding, 6, and GuildBuildingDungeon, 7, are different modes. A
// check for dungeons or towers has to name its members; Tower is 12 and SnakeTower is 18.
FARLAND_TABLE_ENUM(ModeType, ModeType_None, ModeType_Town, ModeType_Filed, ModeType_Dungeon, ModeType_PVP,
                   ModeType_GuildTown, ModeType_GuildBuilding, ModeType_GuildBuildingDungeon, ModeType_GuildDungeon,
                   ModeType_Prison, ModeType_DailyDungeon, ModeType_TimeDungeon, ModeType_Tower, ModeType_QaTest,
                   ModeType_Tutorial, ModeType_Colosseum, ModeType_Single, ModeType_BossCompetition,
                   ModeType_SnakeTower, ModeType_BattleRoyal, ModeType_MAX);

// The sources of a passive run from 1 to 5, and there is no Max.
FARLAND_TABLE_ENUM(PassiveGroup, PassiveGroup_None, PassiveGroup_Character, PassiveGroup_Poly, PassiveGroup_Ghost,
                   PassiveGroup_Item, PassiveGroup_Guild);

// Has no named members but can still hold any 32-bit integer, so values come from a cast or from
// braces, as in PassiveType{3}. The type keeps them from mixing with plain integers or other enums
// without a cast. Value-initialising it gives 0. It does not go through the macro, so there is no
// member to lift into the namespace.
enum class PassiveType : int32_t {};

// UseITem, 4, and ItemEqui, 5, are separate groups, and code must write both names with exactly
// these letters. Max is 6.
FARLAND_TABLE_ENUM(PolyGroupType, PolyGroupType_None, PolyGroupType_Normal, PolyGroupType_Character,
                   PolyGroupType_Tower, PolyGroupType_UseITem, PolyGroupType_ItemEqui, PolyGroupType_Max);

// Event is fixed at 12, which leaves 11 without a name after Mission_Month, 10; without the
// number, Event, Story, Sub and Max would each drop by one. Random missions by day, week and month
// are 3 to 5, and the plain ones are 8 to 10, five higher. Random_Guild and Repeat, 6 and 7, stand
// between them. Max is 15, though 11 is not a valid type, so a loop must allow for the hole.
FARLAND_TABLE_ENUM(QuestType, QuestType_None, QuestType_Main, QuestType_Achievement, QuestType_Mission_Random_Day,
                   QuestType_Mission_Random_Week, QuestType_Mission_Random_Month, QuestType_Mission_Random_Guild,
                   QuestType_Mission_Repeat, QuestType_Mission_Day, QuestType_Mission_Week, QuestType_Mission_Month,
                   QuestType_Event = 12, QuestType_Story, QuestType_Sub, QuestType_Max);

// The class rankings, 1 to 6, have the numbers of the classes in ClassType, but the one for all
// classes is 11 here against 10 there. CharacterExp_Police, 5, ranks a class, while
// RankCondtionType_Police, 13, is another ranking, so the full name matters.
FARLAND_TABLE_ENUM(RankCondtionType, RankCondtionType_None, RankCondtionType_CharacterExp_Fighter,
                   RankCondtionType_CharacterExp_Dancer, RankCondtionType_CharacterExp_Docter,
                   RankCondtionType_CharacterExp_Gunner, RankCondtionType_CharacterExp_Police,
                   RankCondtionType_CharacterExp_Engineer, RankCondtionType_PvPKill,
                   RankCondtionType_CharacterWealthStatus, RankCondtionType_GuildExp,
                   RankCondtionType_Contents_Colosseum, RankCondtionType_CharacterExp_All, RankCondtionType_Wanted,
                   RankCondtionType_Police, RankCondtionType_SnakeTower, RankCondtionType_Max);

// Groups the finer tabs of RankSubTabType under shared names, without sharing their numbers:
// PvPKill is 2 here and 7 there. The tab for a subtab has to come from a mapping.
FARLAND_TABLE_ENUM(RankMainTabType, RankMainTabType_None, RankMainTabType_ChaLevel, RankMainTabType_PvPKill,
                   RankMainTabType_WealthStatus, RankMainTabType_Guild, RankMainTabType_Colosseum,
                   RankMainTabType_Wanted, RankMainTabType_Police, RankMainTabType_SnakeTower, RankMainTabType_Max);

// Class tabs 1 to 6 match ClassType, with the tab for all classes far off at 31. The bands of 100
// ranks are in rising order, so a position gives its tab by integer division: Colosseum is 11 +
// (rank - 1) / 100, and rank 250 gives 13, the 201_300 band. SnakeTower starts at 21 and works
// alike, ending at 30. Rank 100 stays in the first band because 1 is subtracted first. Guild has
// just two bands, 9 and 10, so ranks above 200 have no tab there.
FARLAND_TABLE_ENUM(RankSubTabType, RankSubTabType_None, RankSubTabType_ChaLevel_Fighter, RankSubTabType_ChaLevel_Dancer,
                   RankSubTabType_ChaLevel_Doctor, RankSubTabType_ChaLevel_Gunner, RankSubTabType_ChaLevel_Police,
                   RankSubTabType_ChaLevel_Engineer, RankSubTabType_PvPKill, RankSubTabType_WealthStatus,
                   RankSubTabType_Guild_1_100, RankSubTabType_Guild_101_200, RankSubTabType_Colosseum_1_100,
                   RankSubTabType_Colosseum_101_200, RankSubTabType_Colosseum_201_300, RankSubTabType_Colosseum_301_400,
                   RankSubTabType_Colosseum_401_500, RankSubTabType_Colosseum_501_600, RankSubTabType_Colosseum_601_700,
                   RankSubTabType_Colosseum_701_800, RankSubTabType_Colosseum_801_900,
                   RankSubTabType_Colosseum_901_1000, RankSubTabType_SnakeTower_1_100,
                   RankSubTabType_SnakeTower_101_200, RankSubTabType_SnakeTower_201_300,
                   RankSubTabType_SnakeTower_301_400, RankSubTabType_SnakeTower_401_500,
                   RankSubTabType_SnakeTower_501_600, RankSubTabType_SnakeTower_601_700,
                   RankSubTabType_SnakeTower_701_800, RankSubTabType_SnakeTower_801_900,
                   RankSubTabType_SnakeTower_901_1000, RankSubTabType_ChaLevel_All, RankSubTabType_Wanted_All,
                   RankSubTabType_Police_All, RankSubTabType_Max);

// Day, Week and Month are 1 to 3, as in ResetType, but 4 is Immediately here and Character there.
// A cast between the two is thus right for the periods and wrong beyond them. There is no Max.
FARLAND_TABLE_ENUM(ResetTimeType, ResetTimeType_None, ResetTimeType_Day, ResetTimeType_Week, ResetTimeType_Month,
                   ResetTimeType_Immediately);

// The first three members are periods, and the next two, Character, 4, and Server, 5, are not, so
// a schedule cannot be worked out from every value.
FARLAND_TABLE_ENUM(ResetType, ResetType_None, ResetType_Daily, ResetType_Week, ResetType_Month, ResetType_Character,
                   ResetType_Server, ResetType_MAX);

// PolyImmediately, 3, comes before PetImmediately, 4, the other way round from ItemUseType.
// Inventory, 1, and Mail, 2, name places, while the Immediately members stand apart from both.
FARLAND_TABLE_ENUM(RewardGiveType, RewardGiveType_None, RewardGiveType_Inventory, RewardGiveType_Mail,
                   RewardGiveType_PolyImmediately, RewardGiveType_PetImmediately, RewardGiveType_Max);

// Variants of one kind of shop are scattered: Use is 1 with Use2 and Use3 at 16 and 17, and Sell
// is 8 with Sell2 and Sell3 at 25 and 26. The numbering of the names also differs, since Cash and
// Honor are followed by Cash1 and Honor1, but Use, Equipment, SkillBook and Sell by a 2. Code that
// treats a family as one has to list its members.
FARLAND_TABLE_ENUM(ShopType, ShopType_None, ShopType_Use, ShopType_Equipment, ShopType_Test, ShopType_SkillBook,
                   ShopType_Cash, ShopType_Mileage, ShopType_Secret, ShopType_Sell, ShopType_Tower, ShopType_Cash1,
                   ShopType_Cash2, ShopType_Cash3, ShopType_Honor, ShopType_Honor1, ShopType_Storage, ShopType_Use2,
                   ShopType_Use3, ShopType_Battlefield, ShopType_Guild, ShopType_Radioactivity, ShopType_Equipment2,
                   ShopType_Equipment3, ShopType_SkillBook2, ShopType_SkillBook3, ShopType_Sell2, ShopType_Sell3,
                   ShopType_Event, ShopType_Summon, ShopType_Max);

// Start, 1, HitTime, 2, and End, 3, are in time order. End is a real choice, and the bound is Max,
// 4.
FARLAND_TABLE_ENUM(SkillHitType, SkillHitType_None, SkillHitType_Start, SkillHitType_HitTime, SkillHitType_End,
                   SkillHitType_Max);

// Max is 6, so an array of that size can be indexed directly by the value, with element 0 left for
// None.
FARLAND_TABLE_ENUM(SkillType, SkillType_None, SkillType_N, SkillType_SQ, SkillType_SW, SkillType_SE, SkillType_SR,
                   SkillType_Max);

// The 5 belongs to the name: Stack5 has the value 1, so the amount cannot be read from the number
// that is stored or sent.
FARLAND_TABLE_ENUM(SkillUseRequireType, SkillUseRequireType_None, SkillUseRequireType_Stack5);

// The members start with SnakeTowerMission_, without the word Type. KillMonster, 1, is the one
// real mission, and there is no Max.
FARLAND_TABLE_ENUM(SnakeTowerMissionType, SnakeTowerMission_None, SnakeTowerMission_KillMonster);

// End, 2, is a real member, one below Max, 3.
FARLAND_TABLE_ENUM(SnakeTowerType, SnakeTowerType_None, SnakeTowerType_Wave, SnakeTowerType_End, SnakeTowerType_Max);

// Death is 1 and Fixed is 2, with no Max after them.
FARLAND_TABLE_ENUM(SpawnType, SpawnType_None, SpawnType_Death, SpawnType_Fixed);

// Quest, 2, and Directing, 3, are kept apart from Auto, 1, so speech that belongs to a quest or a
// scene can be told from the automatic kind.
FARLAND_TABLE_ENUM(SpeakType, SpeakType_None, SpeakType_Auto, SpeakType_Quest, SpeakType_Directing, SpeakType_Max);

// Human to Cyborg, 3 to 8, are in the order of the species damage members of AbilityType, so
// adding 82 gives the match: Undead is 4, and 86 is UndeadDmg. No other species has such a member;
// Artefact, 9, would land on GuildMember, 91, so the range must be checked first. Elemental here
// is a species and unrelated to ElementalType.
FARLAND_TABLE_ENUM(SpeciesType, SpeciesType_None, SpeciesType_Player, SpeciesType_Monster, SpeciesType_Human,
                   SpeciesType_Undead, SpeciesType_Animal, SpeciesType_Machine, SpeciesType_Mutant, SpeciesType_Cyborg,
                   SpeciesType_Artefact, SpeciesType_Pet, SpeciesType_TownNpc, SpeciesType_Tower, SpeciesType_TowerNpc,
                   SpeciesType_Elemental, SpeciesType_Golem, SpeciesType_Block, SpeciesType_MAX);

// The prefix is the enum's own name, which has no Type at its end. Day is 1 and Normal 2, and Max,
// 5, bounds the tabs.
FARLAND_TABLE_ENUM(StageDungeonTab, StageDungeonTab_None, StageDungeonTab_Day, StageDungeonTab_Normal,
                   StageDungeonTab_TeamMatch, StageDungeonTab_Challenge, StageDungeonTab_Max);

// PlayerNotice, 1, and Notice, 2, are separate, and these numbers do not match the system members
// of ChattingType, where SystemNotice is 15.
FARLAND_TABLE_ENUM(SystemMsgType, SystemMsgType_None, SystemMsgType_PlayerNotice, SystemMsgType_Notice,
                   SystemMsgType_Tower, SystemMsgType_World, SystemMsgType_Max);

// One enum serves many screens, so its tabs come in blocks. Weapon_Dagger to Accessory_Pattern, 48
// to 72, are in the order of TradeTabTypeSub, 47 higher. The class skill tabs put Gunner, 12,
// before Doctor, 13, the reverse of ClassType, so adding 9 to a class works for Fighter and Dancer
// but swaps the other two. PolyGrade1 starts at 16 and PetGrade1 at 22. The Etc tabs are spread
// out, with Etc8 at 91 ahead of Etc6 at 97. Max is 102.
FARLAND_TABLE_ENUM(
    TabType, TabType_None, TabType_Weapon, TabType_Armor, TabType_Accessory, TabType_Use, TabType_UseBuff,
    TabType_TeleportScroll, TabType_EnchantScroll, TabType_Box, TabType_SkillCommon, TabType_SkillFighter,
    TabType_SkillDancer, TabType_SkillGunner, TabType_SkillDoctor, TabType_StatPoint, TabType_Emoticon,
    TabType_PolyGrade1, TabType_PolyGrade2, TabType_PolyGrade3, TabType_PolyGrade4, TabType_PolyGrade5,
    TabType_PolyGrade6, TabType_PetGrade1, TabType_PetGrade2, TabType_PetGrade3, TabType_PetGrade4, TabType_PetGrade5,
    TabType_PetGrade6, TabType_Goods, TabType_Booster, TabType_PolyMaterial, TabType_MakeMaterial, TabType_Etc,
    TabType_Event, TabType_Limited, TabType_TimeDungeon, TabType_TimeDungeon1, TabType_TimeDungeon2,
    TabType_TimeDungeon3, TabType_DailyDungeon, TabType_DailyDungeon1, TabType_DailyDungeon2, TabType_DailyDungeon3,
    TabType_DailyDungeon4, TabType_DailyDungeon5, TabType_DailyDungeon6, TabType_EventDungeon, TabType_EventDungeon1,
    TabType_Weapon_Dagger, TabType_Weapon_Sword, TabType_Weapon_Axe, TabType_Weapon_Gauntlet, TabType_Weapon_Highheel,
    TabType_Weapon_Gun, TabType_Weapon_Staff, TabType_Weapon_Tonfa, TabType_Weapon_TohandSword, TabType_Armor_Head,
    TabType_Armor_T, TabType_Armor_Shirts, TabType_Armor_Cloak, TabType_Armor_Glove, TabType_Armor_Shoes,
    TabType_Armor_Shield, TabType_Armor_Guarder, TabType_Armor_Pants, TabType_Armor_Face, TabType_Accessory_Belt,
    TabType_Accessory_Earring, TabType_Accessory_Ring, TabType_Accessory_Necklace, TabType_Accessory_Special,
    TabType_Accessory_Pattern, TabType_Etc1, TabType_Etc2, TabType_Etc3, TabType_Event1, TabType_Limited1, TabType_Make,
    TabType_SkillBook, TabType_CashMain, TabType_CashGacha, TabType_CashUpgarde, TabType_CashTime, TabType_CashEquip,
    TabType_CashMileage, TabType_CashEvent, TabType_CashGoods, TabType_CashPackage, TabType_Etc4, TabType_Etc5,
    TabType_Etc8, TabType_RecommendStage, TabType_RecommendContents, TabType_Day, TabType_VDay, TabType_hero,
    TabType_Etc6, TabType_Etc7, TabType_Transform, TabType_Fairy, TabType_Item, TabType_Max);

// Pc is 1 as in UnitType, but Npc is 2 here and 6 there, so a unit type must not be cast to a
// speaker.
FARLAND_TABLE_ENUM(TalkType, TalkType_None, TalkType_Pc, TalkType_Npc, TalkType_Max);

// Tells by what means a teleport happened, with the two tower sides as separate values, TowerRed 8
// and TowerBlue 9. Walk, 7, and Move, 1, are different means as well.
FARLAND_TABLE_ENUM(TeleportType, TeleportType_None, TeleportType_Move, TeleportType_Item, TeleportType_Npc,
                   TeleportType_Skill, TeleportType_Ui, TeleportType_Quest, TeleportType_Walk, TeleportType_TowerRed,
                   TeleportType_TowerBlue, TeleportType_Colosseum, TeleportType_Max);

// Normal takes 1, so Awaken n has the value n + 1: Awaken1 is 2 and Awaken8 is 9. Using the value
// as the awakening level would be one too high.
FARLAND_TABLE_ENUM(TendGroupType, TendGroupType_None, TendGroupType_Normal, TendGroupType_Awaken1,
                   TendGroupType_Awaken2, TendGroupType_Awaken3, TendGroupType_Awaken4, TendGroupType_Awaken5,
                   TendGroupType_Awaken6, TendGroupType_Awaken7, TendGroupType_Awaken8, TendGroupType_Max);

// All is 1 and covers the three tendencies after it by name, so comparing a tendency for equality
// is not enough where All is allowed. Kindness and Wicked, 3 and 4, are two higher than in
// UseConditionType.
FARLAND_TABLE_ENUM(TendType, TendType_None, TendType_All, TendType_Normal, TendType_Kindness, TendType_Wicked,
                   TendType_Max);

// The members share the start TradeTabType_ with the other trade enum, and the Main_ part keeps
// their names apart in the namespace. Weapon, Armor and Accessory are 1 to 3 as in TabType, but
// Make and Etc, 4 and 5, are not the same there.
FARLAND_TABLE_ENUM(TradeTabTypeMain, TradeTabType_Main_None, TradeTabType_Main_Weapon, TradeTabType_Main_Armor,
                   TradeTabType_Main_Accessory, TradeTabType_Main_Make, TradeTabType_Main_Etc, TradeTabType_Main_Max);

// Subtabs follow their main tabs in blocks: weapons 1 to 9, armor 10 to 19, accessories 20 to 25,
// then materials and the rest from 26 to 30. Adding 47 gives the TabType of the first 25, so
// Armor_Head, 10, becomes 57. From PolyMaterial on that fails, as it is 26 here and 30 there. A
// new weapon would move each later block.
FARLAND_TABLE_ENUM(TradeTabTypeSub, TradeTabType_Sub_None, TradeTabType_Sub_Weapon_Dagger,
                   TradeTabType_Sub_Weapon_Sword, TradeTabType_Sub_Weapon_Axe, TradeTabType_Sub_Weapon_Gauntlet,
                   TradeTabType_Sub_Weapon_Highheel, TradeTabType_Sub_Weapon_Gun, TradeTabType_Sub_Weapon_Staff,
                   TradeTabType_Sub_Weapon_Tonfa, TradeTabType_Sub_Weapon_TohandSword, TradeTabType_Sub_Armor_Head,
                   TradeTabType_Sub_Armor_T, TradeTabType_Sub_Armor_Shirts, TradeTabType_Sub_Armor_Cloak,
                   TradeTabType_Sub_Armor_Glove, TradeTabType_Sub_Armor_Shoes, TradeTabType_Sub_Armor_Shield,
                   TradeTabType_Sub_Armor_Guarder, TradeTabType_Sub_Armor_Pants, TradeTabType_Sub_Armor_Face,
                   TradeTabType_Sub_Accessory_Belt, TradeTabType_Sub_Accessory_Earring, TradeTabType_Sub_Accessory_Ring,
                   TradeTabType_Sub_Accessory_Necklace, TradeTabType_Sub_Accessory_Special,
                   TradeTabType_Sub_Accessory_Pattern, TradeTabType_Sub_PolyMaterial, TradeTabType_Sub_MakeMaterial,
                   TradeTabType_Sub_SkillBook, TradeTabType_Sub_EnchantScroll, TradeTabType_Sub_Etc,
                   TradeTabType_Sub_Max);

// The three teleport triggers are 1 to 3 and differ in how they appear, so code for teleports has
// to allow for TeleportIcon and TeleportPopUp beside Teleport. Max is 6.
FARLAND_TABLE_ENUM(TriggerType, TriggerType_None, TriggerType_TeleportIcon, TriggerType_Teleport,
                   TriggerType_TeleportPopUp, TriggerType_QuestComplete, TriggerType_Event, TriggerType_Max);

// Related units are not in ranges. Bosses are 3, 4 and 28, and guards are 7, 8, 9, 18 and 35,
// without the tower guardians at 22 and 26. NormalTower, 23, splits the red tower units, 21, 22
// and 24, while the blue ones are together at 25 to 27, so red and blue have no common offset.
// Monster, 2, is a plain kind, and a test for it does not find bosses. MAX is 36.
FARLAND_TABLE_ENUM(UnitType, UnitType_None, UnitType_Pc, UnitType_Monster, UnitType_Boss, UnitType_WorldBoss,
                   UnitType_Poly, UnitType_Npc, UnitType_Guard, UnitType_GoodGuard, UnitType_BadGuard,
                   UnitType_Teleport, UnitType_ShopNpc, UnitType_StorageNpc, UnitType_Pet, UnitType_DungeonNpc,
                   UnitType_MakeNpc, UnitType_RestorationNpc, UnitType_ResidentsNpc, UnitType_WickedGuard,
                   UnitType_WanderShop, UnitType_SecretShop, UnitType_RedTower, UnitType_RedTowerGuardian,
                   UnitType_NormalTower, UnitType_RedFinalTower, UnitType_BlueTower, UnitType_BlueTowerGuardian,
                   UnitType_BlueFinalTower, UnitType_TimeBoss, UnitType_QuestNpc, UnitType_Object,
                   UnitType_ColosseumNpc, UnitType_Block, UnitType_MonsterHunter, UnitType_WantedBoard,
                   UnitType_WantedGuard, UnitType_MAX);

// Has no member for all tendencies, unlike TendType. Kindness is 1 and Wicked 2, so adding 2 gives
// the matching TendType; None needs its own case, since 0 would turn into Normal.
FARLAND_TABLE_ENUM(UseConditionType, UseConditionType_None, UseConditionType_Kindness, UseConditionType_Wicked,
                   UseConditionType_Max);

// Normal, 1, is a zone of its own and not the absence of one. Safety, 2, and Battle, 3, are
// separate values, so code that tests for one should not take everything else to be the other.
FARLAND_TABLE_ENUM(ZoneType, ZoneType_None, ZoneType_Normal, ZoneType_Safety, ZoneType_Battle, ZoneType_Max);

}  // namespace farland::TBL

#undef FARLAND_TABLE_ENUM
