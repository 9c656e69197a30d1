/*
 * Gathers the game's constants into one object, FLM_Vars, which inherits three plain structs: one
 * for the character, one for dealings between players and one for activities. Nothing here
 * computes or checks a value; a member is a named slot that starts at zero, false or empty text.
 * Since the three bases are merged, a member name has to be unique across them: the same name in
 * two bases would make its use through FLM_Vars ambiguous and stop the build. Many settings are
 * spread over neighbouring fields, such as an item number and its amount, that belong together.
 */
#pragma once

#include <cstdint>
#include <string>

namespace farland::TBL {

// The character, its fights and its belongings.
struct CharacterVars {
  // Characters and movement
  int32_t Character_CreateSlot = 0;  // Open to every account.
  // The ceiling, held apart from Character_CreateSlot, which is what an account has from the
  // start. With 2 there and 6 here, four more slots could be opened.
  int32_t Character_MaxCreateSlot = 0;
  int32_t Character_MaxCreateStat = 0;
  // The bound is inclusive: with 10, a level 10 character may be deleted and a level 9 one may
  // not. At 0 it bars no level.
  int32_t Character_DelLevel = 0;  // The least level at which one may be deleted.
  int32_t Character_DelTime = 0;
  int32_t Character_MaxLevel = 0;
  int32_t Define_CharacterWalkCell = 0;
  int32_t Define_CharacterRunSpeed = 0;
  int32_t Define_UnitRunSpeed = 0;

  // System messages of summons and enchanting
  std::string Gacha_SystemMsg_01;
  std::string Enhant_SystemMsg_01;
  int32_t Enhant_SystemMsg_Grade = 0;
  int32_t Enhant_SystemMsg_Item = 0;

  // Name lengths
  uint8_t Character_NickName_Length = 0;
  // This limit and the one above are uint8_t, so 255 is the largest and 256 would be stored as 0.
  // Widen the value before writing it to a C++ stream, which would print it as a character instead
  // of a number.
  uint8_t Guild_Name_Length = 0;

  // Selling to NPC shops and buy-back
  uint32_t SellItem_RewardZenId = 0;  // The item that money is.
  uint32_t SellItem_BuyTime = 0;
  uint32_t SellItem_MaxListCnt = 0;
  uint32_t SellItem_MaxSellSoltCnt = 0;
  // Comes on top of the price and does not replace it. The type is unsigned, so a discount cannot
  // be written as a negative surcharge.
  uint32_t SellItem_ReBuyZenPer = 0;  // Buy-back surcharge.
  uint32_t Shop_NpcBuyZenTax = 0;

  // Combat rules
  int32_t Dmg_Min = 0;
  int32_t Weapon_Dmg_Min = 0;
  int32_t Weight_Base = 0;
  int32_t HpPotionDelay = 0;
  uint32_t SkillDelay_Global = 0;
  // Battle_WaitTime further down is in seconds, so the two compare only after a conversion: 1500
  // here is one and a half seconds, while 1500 there is 25 minutes.
  uint32_t SkillDelay_Linker = 0;  // Milliseconds.
  uint32_t LinkerSkill_WaitTiem = 0;
  int32_t Default_Hit = 0;
  int32_t Hit_Value = 0;
  int32_t Hit_Min = 0;
  int32_t WeaponHitFactor = 0;
  int32_t MagicDefenceVariable = 0;
  int32_t AtkSpeed_Max = 0;
  // The lower bound has to stay no greater than MoveSpeed_Max below; std::clamp, for one, has
  // undefined behaviour when its bounds are reversed.
  int32_t MoveSpeed_Min = 0;
  int32_t MoveSpeed_Max = 0;
  int32_t TicTime = 0;
  int32_t HarmDelayTime = 0;
  int32_t NearCriticalDmg = 0;
  int32_t RangeCriticalDmg = 0;
  int32_t MagicCriticalDmg = 0;
  // The bound itself belongs to the ranged side: with 5, a weapon of range 5 is ranged and one of
  // range 4 is not. At the default of 0, a weapon of range 0 would already count as ranged.
  int32_t AtkRang_DefenceVariable = 0;  // The range from which a weapon counts as ranged.
  int32_t CriticalDmg_DefenceVariable = 0;
  int32_t DeBuff_Weight_Lv1_AbilityIndex = 0;
  int32_t DeBuff_Weight_Lv2_AbilityIndex = 0;  // Its bearer cannot attack.
  int32_t DeBuff_Weight_Lv1_Per = 0;
  int32_t DeBuff_Weight_Lv2_Per = 0;
  // As a cap, its default of 0 leaves no reduction at all. With 30, a total reduction of 45 counts
  // as 30, and one of 20 stays 20.
  int32_t MaxSkillCoolTime = 0;  // The largest cool-down reduction.
  // Near, ranged and magic attacks have separate caps, in step with NearCriticalDmg,
  // RangeCriticalDmg and MagicCriticalDmg above. A further kind of attack would need a field in
  // both sets.
  int32_t MaxNearCriticalPer = 0;
  int32_t MaxRangeCriticalPer = 0;
  int32_t MaxMagicCriticalPer = 0;
  int32_t Resist_DefenceVariable = 0;
  int32_t MagicHit_DefenceVariable = 0;
  int32_t Sp_DefenceVariable = 0;

  // Items and inventory
  int32_t Item_AutoDelay = 0;
  int32_t Inventory_Max_Slot = 0;
  int32_t Inventory_DefaultSlotsCnt = 0;
  int32_t Inventory_SlotsAddCnt = 0;
  // Goes with GroupIndex of the ExpansionCost rows in the system table, as
  // Storage_SlotsExpansionGroupIndex does for the warehouse. Such a row's ExpansionCnt is the
  // resulting total and not a step: for growing from 40 to 45 slots it is 45.
  int32_t Inventory_SlotsExpansionGroupIndex = 0;
  int32_t Inventory_SlotsAddItemIndex = 0;
  int32_t Inventory_SlotsAddItemCnt = 0;
  int32_t LevelUpBonusPointItemId = 0;

  // Enchant destruction, polymorph and pet lists, pet adventures
  uint32_t EnchantDestruction_ItemIndex = 0;
  int32_t PolyQuickList_CardSlotsCnt = 0;
  int32_t PolyList_CardSlotsCnt = 0;
  int32_t Pet_MinFollowRange = 0;
  int32_t Pet_MaxFollowRange = 0;
  int32_t Pet_SpecialMotion = 0;
  int32_t PetQuickList_CardSlotsCnt = 0;
  int32_t PetList_CardSlotsCnt = 0;
  int32_t PetEnchant_MinGrade = 0;
  int32_t PetAdventure_MaxSolt = 0;
  int32_t PetAdventure_FailCostHp = 0;
  int32_t PetAdventure_ResurrectionTime = 0;
  int32_t PetAdventure_ResurrectionHp = 0;
  // An item number, with the amount in the field below. This pairing recurs throughout the
  // structs, and neither half describes a price without the other.
  int32_t PetAdventure_ResurrectionCostItemIndex = 0;
  int32_t PetAdventure_ResurrectionCostItemCnt = 0;
  int32_t PetAdventure_ResurrectionCnt = 0;
  int32_t PetAdventure_ResurrectionResetTime = 0;
  int32_t PetAdventure_BreakTime = 0;
  int32_t PetAdventure_BreakTime_CostItemIndex = 0;
  int32_t PetAdventure_BreakTime_CostItemCnt = 0;

  // Experience boost
  int32_t ExpBoost_ItemIndex = 0;
  int32_t ExpBoost_MaxCnt = 0;
  int32_t ExpBoost_MaxRefillCnt = 0;
  int32_t ExpBoost_CostExp = 0;
  int32_t ExpBoost_ExpUp = 0;
  int32_t ExpBoost_RefillTime = 0;
  int32_t ExpBoost_RefillItemIndex = 0;
  int32_t ExpBoost_RefillItemCostCnt = 0;
  int32_t ExpBoost_ItemRefillCnt = 0;
  int32_t ExpBoost_ItemDropCheckCnt = 0;

  // Stat and bonus point items
  uint32_t LevelBonusPoint_ItemIndex = 0;
  // One item number per stat. Cha has a field here too, while CharacterCreate and DefaultClassStat
  // in the unit table list five stats: Str, Dex, Int, Con and Wis.
  uint32_t StatPoint_Str_ItemIndex = 0;
  uint32_t StatPoint_Dex_ItemIndex = 0;
  uint32_t StatPoint_Con_ItemIndex = 0;
  uint32_t StatPoint_Wis_ItemIndex = 0;
  uint32_t StatPoint_Int_ItemIndex = 0;
  uint32_t StatPoint_Cha_ItemIndex = 0;
  uint32_t LevelBonusPoint_Reset_ItemIndex = 0;

  // Mileage, quick slots, wealth and cash tree points
  uint32_t Mileage_ItemIndex = 0;
  uint8_t MaxQuickSlot = 0;
  uint32_t Wealth_GetStat_Cost_ItemIndex = 0;
  uint32_t Wealth_GetStat_Cost_Cnt = 0;
  uint32_t Wealth_GetStat_Cnt = 0;
  uint32_t CashTree_GetPoint_Cost_ItemIndex = 0;
  uint32_t CashTree_GetPoint_Cost_Cnt = 0;
  uint32_t CashTree_GetPoint_Cnt = 0;

  // Drop contribution and equipment add-option slots
  std::string DropItemNormal_HasContributionPer;
  // A number, whereas DropItemNormal_HasContributionPer above is text and has to be parsed before
  // the two can be compared.
  uint8_t DropItemBoost_MinContributionPer = 0;
  // Slots are numbered from 1, so code that counts them from 0 has to map its first slot to Slot1.
  // A fourth slot would need a new field.
  uint32_t Equipment_AddOption_Slot1_Enchant_Cnt = 0;
  uint32_t Equipment_AddOption_Slot2_Enchant_Cnt = 0;
  uint32_t Equipment_AddOption_Slot3_Enchant_Cnt = 0;

  // Hit bonuses against disabled targets
  uint32_t Stun_AddHitValue = 0;
  // These bonuses are unsigned while Default_Hit and Hit_Min are signed. In a mixed sum the
  // int32_t side is converted, so -5 plus 3 gives 4294967294 and not -2 unless the bonus is cast
  // first.
  uint32_t Sleep_AddHitValue = 0;
  uint32_t Panic_AddHitValue = 0;
  uint32_t Frozen_AddHitValue = 0;
  uint32_t Hold_AddHitValue = 0;
  uint32_t Stone_AddHitValue = 0;
  uint32_t Dark_AddHitValue = 0;
  uint32_t Silence_AddHitValue = 0;
  uint32_t Paralysis_AddHitValue = 0;

  // Battle state and aggro
  uint32_t Battle_WaitTime = 0;  // Seconds.
  uint32_t Aggro_NearAttackDamage = 0;
  uint32_t Aggro_RangeAttackDamage = 0;
  uint32_t Aggro_MagicAttackDamage = 0;
  uint32_t Aggro_FirstAttackDamage = 0;  // Percent.
  // With 110 and a target whose aggro is 200, a rival needs more than 220 to take over; exactly
  // 220 does not pass. Multiplying in 32 bits before dividing by 100 would wrap once the aggro
  // exceeds about 39 million.
  uint32_t Aggro_ChangeRank = 0;         // Percent of the target's aggro that a rival must pass.
  uint32_t Contrubution_FirstAttack = 0;

  // Warehouse
  int32_t Storage_MaxSlotsCnt = 0;
  int32_t Storage_DefaultSlotsCnt = 0;
  int32_t Storage_SlotsAddCnt = 0;
  int32_t Storage_SlotsExpansionGroupIndex = 0;
  int32_t Storage_FindCostItemIndex = 0;
  int32_t Storage_FindCostItemCnt = 0;

  // Tendency tree
  uint32_t Wicked_ApplyAbilityIndex = 0;
  uint32_t Kindness_ApplyAbilityIndex = 0;
  uint32_t Tend_ResetItemIndex = 0;
  uint32_t Tend_ResetItemCost = 0;
  // This switch and the next start as false, so they stay off unless a value is loaded over them.
  bool Tend_AwakenBtnUse = false;
  bool Tend_KeepTendBtnUse = false;

  // Power-saving mode
  uint32_t SleepMode_ReturnScroll = 0;
  uint32_t SleepMode_SleepModeTime_1 = 0;
  uint32_t SleepMode_SleepModeTime_2 = 0;
  uint32_t SleepMode_SleepModeTime_3 = 0;

  // Automatic selling by grade
  uint32_t AutoSet_TradeItem_Grade_1 = 0;
  // Grades run from 1 to 6 in both the TradeItem and the NoneTradeItem set. There is no field for
  // a grade 0 or 7, so a new grade needs one in each set.
  uint32_t AutoSet_TradeItem_Grade_2 = 0;
  uint32_t AutoSet_TradeItem_Grade_3 = 0;
  uint32_t AutoSet_TradeItem_Grade_4 = 0;
  uint32_t AutoSet_TradeItem_Grade_5 = 0;
  uint32_t AutoSet_TradeItem_Grade_6 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_1 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_2 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_3 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_4 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_5 = 0;
  uint32_t AutoSet_NoneTradeItem_Grade_6 = 0;

  // Dismantling and combine points
  uint32_t ItemDismantle_MaxCnt = 0;
  uint32_t ItemDismantle_CheckGrade = 0;
  uint32_t ItemDismantle_CheckEnchant = 0;
  uint32_t CombinePointItem_Poly = 0;
  uint32_t CombinePointItem_Pet = 0;
};

// What happens between players.
struct SocialVars {
  // PvP history, death-loss restoration, prison and bounties
  int32_t PVPHistory_Teleport_CostItemIndex = 0;
  int32_t PVPHistory_Teleport_CostItemCnt = 0;
  int32_t PVPHistory_Teleport_MaxCnt = 0;
  int32_t PVPHistory_MaxStorage = 0;
  int32_t PVPHistory_Death_NextRecordWaitTime = 0;
  int32_t PVPHistory_RevengeTime = 0;
  std::string PVPHistory_Msg_WinIcon;
  std::string PVPHistory_Msg_LoseIcon;
  // Locale references are numbers here but text in Chatting_BlockLocale below, so the two cannot
  // be handed to the same lookup without a conversion.
  uint32_t PVPHistory_Msg_WinLocale = 0;
  uint32_t PVPHistory_Msg_LoseLocale = 0;
  std::string PVPHistory_Msg_WinEffect_1;
  std::string PVPHistory_Msg_WinEffect_2;
  std::string PVPHistory_Msg_WinEffect_3;
  uint32_t PVPRestoration_ItemLoss_ItemIndex = 0;
  uint32_t PVPRestoration_ExpLoss_ItemIndex = 0;
  uint32_t PVPRestoration_Item_DailyCnt = 0;
  uint32_t PVPRestoration_Exp_DailyCnt = 0;
  int32_t System_ResetTime = 0;
  int32_t Shop_ResetTime = 0;
  // A point on the clock from 0 to 23, not a length of time. With 5, the moment 04:59 still
  // belongs to the period that began the day before.
  int32_t Guild_FreeResetTime = 0;  // Hour of the day.
  uint32_t PVPRestoration_Item_MaxStorage = 0;
  uint32_t PVPRestoration_Exp_MaxStorage = 0;
  uint32_t PVPRestoration_StorageTime = 0;
  uint32_t Restoration_Level = 0;
  uint32_t PVP_PlayerKill_ItemIndex = 0;
  uint32_t PVP_PlayerKill_ItemCnt = 0;
  uint32_t PVP_Prison_CheckItemCnt = 0;
  // Unsigned, so elapsed time must not be subtracted past zero: 5 minus 8 gives 4294967293, which
  // reads as a huge remaining time.
  uint32_t PVP_Prison_Time = 0;
  uint32_t PVP_Prison_TimeCountLimit = 0;
  uint32_t PVP_Prison_ParoleItemIndex = 0;
  uint32_t PVP_Prison_ParoleItemCnt = 0;
  uint32_t PVP_Prison_ParoleTime = 0;
  uint32_t PVP_Prison_TeleportIndex = 0;
  uint32_t PVP_Prison_StageIndex = 0;
  uint32_t PVPRestoration_CalculateItem_RewardItemIndex = 0;
  uint32_t PVPRestoration_CalculateItem_RewardCostPer = 0;
  uint32_t PVPRestoration_MaxCalculateList = 0;
  uint32_t PVPRestoration_CalculateStorageTime = 0;
  // An item number, not an amount. The bounty amounts below are counted in this item, so changing
  // it alone keeps the figures but alters what they are worth.
  uint32_t PVP_WantedCash_ItemIndex = 0;  // The currency of bounties.
  uint32_t PVP_WantedCash_Min = 0;
  uint32_t PVP_WantedCash_Max = 0;
  uint32_t PVP_WantedCash_Give = 0;
  uint32_t PVP_WantedCash_GiveTax_Per = 0;
  uint32_t PVPHistory_WantedCash_RegisterCnt = 0;
  uint32_t PVP_WantedCash_MailIndex = 0;
  uint32_t HonorPoint_PlayerKillBuff = 0;
  uint32_t HonorPoint_WantedCash = 0;
  uint32_t PlayerKill_GuardCognition_BuffIndex = 0;

  // Guild creation, membership and relations
  std::string GuildCreate_ClassType;
  uint32_t GuildCreate_ItemIndex = 0;
  int32_t GuildCreate_ItemCnt = 0;
  int32_t Guild_MinJoinLimit = 0;
  int32_t GuildDonate_DailyCnt = 0;
  int32_t GuildJoin_TimeLimit = 0;
  int32_t GuildEnemy_MaxCnt = 0;
  int32_t GuildAlliance_MaxCnt = 0;
  int32_t GuildAlliance_SendCnt = 0;
  int32_t GuildAlliance_ReceiveCnt = 0;

  // Ranking rewards
  int32_t Rank_ClassTop10 = 0;
  // Each ranking field is followed by its buff. A rank of 2 lies within both a top 3 and a top 10,
  // so the order in which code tests the pairs decides which buff it finds first.
  int32_t Rank_ClassTop10_BuffIndex = 0;
  int32_t Rank_Total = 0;
  int32_t Rank_Total_BuffIndex = 0;
  int32_t Rank_ClassTop3 = 0;
  int32_t Rank_ClassTop3_BuffIndex = 0;
  int32_t Rank_TotalTop3 = 0;
  int32_t Rank_TotalTop3_BuffIndex = 0;
  int32_t Rank_RenewalTime = 0;

  // Mail
  uint32_t Inventory_Slot_Full_Mail_Index = 0;
  uint32_t Mail_MaxItemCnt = 0;
  uint32_t Mail_MaxViewList = 0;

  // Chat and emoticons
  uint32_t Chatting_All_LevelLimited = 0;
  uint32_t Chatting_NormalPlayTime = 0;  // Seconds that a speech balloon stays.
  uint32_t Chatting_MaxRowLimited = 0;
  uint8_t Chatting_BlackListCnt = 0;
  uint32_t Chatting_BlockLimitedCnt = 0;
  uint32_t Chatting_BlockCheckTime = 0;
  uint32_t Chatting_BlockTime = 0;
  std::string Chatting_BlockLocale;
  uint32_t Chatting_ConnectNoticeTime = 0;  // Seconds.
  uint32_t Chatting_TipRotationTime = 0;    // Seconds.
  uint32_t Emoticon_PlayTime = 0;
  uint32_t Emoticon_Add_Cnt = 0;
  // Ties in with EmoticonSkin in the system table: a skin's Group is the EmoticonIndex of the item
  // that grants it, so the default skins are those whose Group matches this item's.
  uint32_t Emoticon_BaseItemInedx = 0;  // The item that holds the default emoticons.

  // Death, goods, party and cash storage
  uint32_t PvP_Keep_Grave_Time = 0;
  uint32_t PvP_Death_AutoReStart_Time = 0;  // Seconds.
  uint32_t ItemGoods_MaxTypeCnt = 0;
  uint32_t Party_MaxCnt = 0;
  uint32_t Party_InviteCollTime = 0;  // Seconds that an invitation stays open.
  std::string Party_CharLogout_Msg;
  std::string Party_JoinFail_Msg;
  uint32_t CashStorage_MaxViewList = 0;

  // Dropped items, tendency, notices, start map and party contribution
  uint32_t DropItemDelTime = 0;
  uint32_t DropItemHaveTime = 0;
  // Both tend limits are int16_t, the same width as MinTend and MaxTend of the Tend rows, so
  // values stay within -32768 to 32767. Widening only one side would let a limit lie beyond what
  // the bands can express.
  int16_t MaxTend_Kindness = 0;
  int16_t MaxTend_Wicked = 0;
  uint32_t SystemMsgType_PlayerNotice_Time = 0;
  uint32_t SystemMsgType_Notice_Time = 0;
  uint32_t Start_Map = 0;
  uint32_t PartyContribution_ResetTime = 0;
  uint32_t PartyContribution_ResetRange = 0;

  // Guild details
  uint32_t Guild_Recommend_List_Cnt = 0;
  uint32_t Guild_Recommend_Reset_Cooltime = 0;  // Seconds.
  // The number at the end picks the text and is not a level: 1 limits the introduction and 2 the
  // notice.
  uint32_t Guild_Info_text_length_1 = 0;        // The introduction.
  uint32_t Guild_Info_text_length_2 = 0;        // The notice.
  uint32_t Guild_Auto_Next_Master = 0;
  uint32_t Guild_Create_Goods_Id = 0;
  uint32_t Guild_Create_Price = 0;
  uint32_t Guild_Official_Cnt = 0;
  uint32_t Guild_History_Limit_Cnt = 0;
  uint32_t Guild_History_Enchant_Weapon_Cnt = 0;
  uint32_t Guild_History_Enchant_Armor_Cnt = 0;
  uint32_t Guild_History_Enchant_Accessory_Cnt = 0;
  uint32_t Guild_Production_SlotBaseCnt = 0;
  uint32_t Guild_Production_SlotLimitCnt = 0;
  uint32_t Guild_Production_SlotOpen_Goods_id = 0;
  uint32_t Guild_Production_SlotOpen_Price = 0;
  int32_t GuildCreate_Level = 0;
  int32_t GuildJoin_MinLevel = 0;
  uint32_t Guild_Rejoin_CoolTime = 0;
  uint32_t Guild_Exp_Attendance = 0;
  uint32_t Guild_Skill_Reset_Goods_ID = 0;
  uint32_t Guild_Skill_Reset_Price = 0;
  uint32_t Guild_ContributePoint_ID = 0;
  uint32_t Guild_EnemyListAdd_CoolTime = 0;
  uint32_t Guild_EnemyListCancel_CoolTime = 0;

  // Trade shop
  uint32_t TradeShop_ListDelayTime = 0;  // Seconds.
  uint32_t TradeShop_KeepSellTime = 0;   // Seconds.
  uint32_t TradeShop_ListMax_Cnt = 0;
  uint32_t TradeShop_SellMax_Cnt = 0;
  uint32_t TradeShop_Sell_Goods_Id = 0;
  // Prices fit in 32 bits, but sums of them may not: three sales at 2000000000 make 6000000000,
  // which wraps to 1705032704 in a uint32_t. Add them up in a 64-bit type.
  uint32_t TradeShop_SellMax_Price = 0;
  uint32_t TradeShop_ListSlotMin_Cnt = 0;
  uint32_t TradeShop_ListSlotMax_Cnt = 0;
  uint32_t TradeShop_ListAddSlot_Goods_Id = 0;
  uint32_t TradeShop_ListAddSlot_Cost = 0;
  uint32_t TradeShop_RecentryList_Cnt = 0;
  uint32_t TradeShop_Tax_Goods_Id = 0;
  uint32_t TradeShop_Tax_Per = 0;
  uint32_t TradeShop_ListAdd_Tax_Goods_Id = 0;
  uint32_t TradeShop_ListAdd_Tax_Per = 0;
  uint32_t TradeShop_History_ListCnt = 0;
  uint32_t TradeShop_Tax_Min = 0;
  uint8_t TradeShop_Search_TextMinCnt = 0;

  // Party buffs, assailants and instant boost
  uint32_t Party_BuffBonus_Cnt_2 = 0;  // The buff of a party of two.
  // The number at the end is the party size, running from 2 to 5. A lone player has no field, and
  // raising Party_MaxCnt above 5 would give sizes without a buff of their own.
  uint32_t Party_BuffBonus_Cnt_3 = 0;
  uint32_t Party_BuffBonus_Cnt_4 = 0;
  uint32_t Party_BuffBonus_Cnt_5 = 0;
  uint32_t Party_ChairMove = 0;
  uint32_t Player_AssailantTime = 0;
  uint32_t ImmediatelyBoost_ItemIndex = 0;

  // Friends, special dungeons and quest limits
  int32_t Friend_FriendListCnt = 0;
  int32_t Friend_AlertListCnt = 0;
  int32_t SpecialDungeon_IsMainIconTime = 0;
  bool SpecialDungeon_ExitButton = false;
  uint8_t Quest_MaxIssueCnt_Main = 0;
  uint8_t Quest_MaxIssueCnt_Sub = 0;
  uint8_t Quest_MaxIssueCnt_Story = 0;
};

// Quests, guides, maps and game modes.
struct ActivityVars {
  // Death protection, quest issue level and battle state
  std::string Death_PlayerItemProtection;
  // The bound is inclusive: with 30, a level 30 character is offered repeat missions and a level
  // 29 one is not.
  uint8_t IssueQuest_Level = 0;         // Repeat missions are offered from here on.
  // Separate from Battle_WaitTime in CharacterVars: this one times the music, so changing it does
  // not alter the other.
  uint32_t Player_Battle_WaitTime = 0;  // Seconds of battle music after a fight.

  // Tower battle
  uint32_t Tower_MaxPlayTime = 0;
  uint32_t Tower_MaxPlayerCnt = 0;
  uint32_t Tower_MaxTeamPlayerCnt = 0;
  uint32_t Tower_Resurrection_WaitTime = 0;
  uint32_t Tower_Resurrection_AddWaitTime = 0;
  uint32_t Tower_Resurrection_GamePlayTime = 0;
  uint32_t Tower_MaxUnitNpcCnt = 0;
  uint32_t Tower_RedTeamTeleport_Start = 0;
  uint32_t Tower_BlueTeamTeleport_Start = 0;
  // The two _Ui values are text, while the _Start fields above are numbers, so one cannot stand in
  // for the other.
  std::string Tower_RedTeamTeleport_Ui;
  std::string Tower_BlueTeamTeleport_Ui;
  uint32_t Tower_WinRewardItemIndex = 0;
  uint32_t Tower_WinRewardItemCnt = 0;
  uint32_t Tower_LoseRewardItemIndex = 0;
  uint32_t Tower_LoseRewardItemCnt = 0;
  uint32_t Tower_Start_WaitTime = 0;
  uint32_t Tower_End_WaitTime = 0;
  uint32_t Tower_MatchingWaitTime = 0;
  // Each of the four numbered drops is spread over three fields. Drop 02, for instance, consists
  // of Tower_DropItemIndex_02, Tower_DropItemItemCnt_02 and, further down,
  // Tower_DropItem_SpawnCnt_02.
  uint32_t Tower_DropItemIndex_01 = 0;
  uint32_t Tower_DropItemItemCnt_01 = 0;
  uint32_t Tower_DropItemIndex_02 = 0;
  uint32_t Tower_DropItemItemCnt_02 = 0;
  uint32_t Tower_DropItemIndex_03 = 0;
  uint32_t Tower_DropItemItemCnt_03 = 0;
  uint32_t Tower_DropItemIndex_04 = 0;
  uint32_t Tower_DropItemItemCnt_04 = 0;
  uint32_t Tower_DropItem_SpawnCnt_01 = 0;
  uint32_t Tower_DropItem_SpawnCnt_02 = 0;
  uint32_t Tower_DropItem_SpawnCnt_03 = 0;
  uint32_t Tower_DropItem_SpawnCnt_04 = 0;

  // Ability buffs, world map and minimap
  uint32_t Guild_ApplyAbilityIndex = 0;
  uint32_t PolyUpGarde_ApplyAbilityIndex = 0;
  uint32_t Item_Collection_ApplyAbilityIndex = 0;
  uint32_t Star_ApplyAbilityIndex = 0;
  bool WorldMap_DropRateView = false;
  // The six minimap sizes are text and start empty, so they need parsing, with the empty case
  // handled, before any arithmetic.
  std::string MiniMap_WorldImgSize;
  std::string MiniMap_WorldIconSize;
  std::string MiniMap_LocationImgSize;
  std::string MiniMap_LocationIconSize;
  std::string MiniMap_MinimapImgSize;
  std::string MiniMap_MinimapIconSize;

  // Police buff scroll and tutorial quests
  uint32_t PoliceBuffScroll_ItemIndex = 0;
  uint32_t PoliceBuffScroll_ItemUse_Cnt = 0;
  // One quest number for each of six classes. The same six appear again in the Focus_Last and
  // Focus_AttackButton fields at the end, so a new class needs a field in all three sets.
  uint32_t Tutorial_Last_Fighter_QuestIndex = 0;
  uint32_t Tutorial_Last_Gunner_QuestIndex = 0;
  uint32_t Tutorial_Last_Dancer_QuestIndex = 0;
  uint32_t Tutorial_Last_Doctor_QuestIndex = 0;
  uint32_t Tutorial_Last_Police_QuestIndex = 0;
  uint32_t Tutorial_Last_Engineer_QuestIndex = 0;

  // Common timing, NPC speech and attendance tip
  uint32_t Common_WaitingTime = 0;  // Seconds for which idle quick slots go on.
  uint32_t Common_InventoryWeightWarn = 0;
  uint32_t Npc_Speak_PlayTime = 0;  // Seconds.
  uint32_t Npc_Speak_MaxAddTime = 0;
  std::string Event_NormalAttendance_ToolTip_Locale;

  // Boss competition
  uint32_t BossCompetition_FreeTicket = 0;  // An item.
  uint32_t BossCompetition_Ticket = 0;
  uint32_t BossCompetition_StartDelay = 0;
  uint32_t BossCompetition_EndDelay = 0;
  uint32_t BossCompetition_AgreeDelay = 0;
  // Three separate fields numbered from 01, not a list, so code that steps through the penalties
  // has to name each one and decide what follows the third.
  uint32_t BossCompetition_MatchPenalty_01 = 0;
  uint32_t BossCompetition_MatchPenalty_02 = 0;
  uint32_t BossCompetition_MatchPenalty_03 = 0;

  // Mini-game, recommended stage points and zone spawning
  uint32_t Minigame_MaxZen = 0;
  uint32_t Minigame_RewardMail = 0;
  uint32_t StageRecomend_TotalDmgPoint = 0;
  uint32_t StageRecomend_TotalEvadePoint = 0;
  uint32_t StageRecomend_TotalHitPoint = 0;
  uint32_t StageRecomend_TotalDividPoint = 0;
  uint32_t ZonePlayUser_SpawnTimeReduce = 0;
  uint32_t ZonePlayUser_MaxSpawnTime = 0;
  uint32_t ZonePlayUser_UserCnt = 0;

  // Item reuse, mails, tutorial buff and free summons of the guide
  uint32_t UesItem_ItemType_DefaultReUseDelay = 0;
  uint32_t UnitContributionReward_Mail = 0;
  uint32_t Attendance_Mail = 0;
  uint32_t TutorialBuff_Index = 0;
  uint32_t Guide_FrrePoly_Itemindex = 0;
  uint32_t Guide_FrrePoly_GachaIndex = 0;
  uint32_t Guide_FrrePet_ItemIndex = 0;
  uint32_t Guide_FrrePet_GachaIndex = 0;

  // Snake tower
  uint32_t SnakeTower_FreeEnterCnt = 0;
  uint32_t SnakeTower_FreeSweepCnt = 0;
  uint32_t SnakeTower_DiaChargeEnterCnt = 0;
  // A price despite the Cnt in its name, paired with the item in the field below. Do not mistake
  // it for SnakeTower_DiaChargeEnterCnt above.
  uint32_t SnakeTower_DiaChargeCnt = 0;  // The price of a bought entry.
  uint32_t SnakeTower_DiaCharge_ItemIndex = 0;

  // Focus guide quests
  uint32_t Focus_Last_Fighter_QuestIndex = 0;
  uint32_t Focus_Last_Gunner_QuestIndex = 0;
  uint32_t Focus_Last_Dancer_QuestIndex = 0;
  uint32_t Focus_Last_Doctor_QuestIndex = 0;
  uint32_t Focus_Last_Police_QuestIndex = 0;
  uint32_t Focus_Last_Engineer_QuestIndex = 0;
  // This set is independent of the Focus_Last fields above: the two hold their own quest number
  // for each class, and changing one does not move the other.
  uint32_t Focus_AttackButton_Fighter_QuestIndex = 0;
  uint32_t Focus_AttackButton_Gunner_QuestIndex = 0;
  uint32_t Focus_AttackButton_Dancer_QuestIndex = 0;
  uint32_t Focus_AttackButton_Doctor_QuestIndex = 0;
  uint32_t Focus_AttackButton_Police_QuestIndex = 0;
  uint32_t Focus_AttackButton_Engineer_QuestIndex = 0;
};

// The game's constants. The file is shared with the server, which alone reads many of them.
struct FLM_Vars : CharacterVars, SocialVars, ActivityVars {};

}  // namespace farland::TBL
