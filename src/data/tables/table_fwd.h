#pragma once

// Every row type by name, for headers that only pass rows along. To read a row's fields, include its group's header
// from data/tables/groups/.

namespace farland::TBL {

struct FLM_Vars;
class TableReader;

namespace FLM_ApplyAbility {
struct Ability;
}  // namespace FLM_ApplyAbility

namespace FLM_BanWord {
struct BanWordChatting;
struct BanWordCreate;
}  // namespace FLM_BanWord

namespace FLM_BattleSystem {
struct BattlePoint;
struct BattlePointSkill;
}  // namespace FLM_BattleSystem

namespace FLM_Bullet {
struct Bullet;
}  // namespace FLM_Bullet

namespace FLM_Ceiling {
struct PolyCeiling;
struct PetCeiling;
}  // namespace FLM_Ceiling

namespace FLM_Collection {
struct CollectionItem;
}  // namespace FLM_Collection

namespace FLM_Directing {
struct Directing;
}  // namespace FLM_Directing

namespace FLM_DungeonSection {
struct Colosseum;
struct BossCompetition;
struct SnakeTower;
}  // namespace FLM_DungeonSection

namespace FLM_Enchant {
struct AttributeEnchant;
struct Destruction;
struct EnchantPercent;
struct Enchant;
}  // namespace FLM_Enchant

namespace FLM_Event {
struct EventControl;
struct Attendance;
struct EventAttendance;
struct Bingo;
struct MaxLine;
struct Dice;
struct EventTimeReward;
struct EventQuest;
struct NormalEvent;
struct Push;
}  // namespace FLM_Event

namespace FLM_Exp {
struct GrowthbyStr;
struct GrowthbyDex;
struct GrowthbyCon;
struct GrowthbyInt;
struct GrowthbyWis;
struct GrowthbyWealth;
struct GrowthLevel;
struct Exp;
}  // namespace FLM_Exp

namespace FLM_Gacha {
struct GachaEnchant;
struct Gacha;
struct DropItem;
}  // namespace FLM_Gacha

namespace FLM_Guide {
struct Guide;
}  // namespace FLM_Guide

namespace FLM_Guild {
struct GuildLevel;
struct GuildAttendance;
struct GuildSkill;
struct GuildMark;
struct GuildDonate;
}  // namespace FLM_Guild

namespace FLM_Item {
struct AutoUseBox;
struct DefaultUnitItem;
struct ItemEquip;
struct ItemData;
struct Item;
struct ItemDismantle;
}  // namespace FLM_Item

namespace FLM_ItemAddOption {
struct ItemAddOptionSlot;
struct ItemAddOptionGroup;
}  // namespace FLM_ItemAddOption

namespace FLM_Locale {
struct Loading;
struct Locale;
}  // namespace FLM_Locale

namespace FLM_Mail {
struct Mail;
}  // namespace FLM_Mail

namespace FLM_Pet {
struct PetData;
struct PetSkillEnchant;
struct PetAdventureUnit;
struct PetSkillOption;
struct PetExp;
struct PetCombine;
struct PetAdventure;
struct Pet;
struct PetCombinePointReward;
}  // namespace FLM_Pet

namespace FLM_Poly {
struct Completion;
struct CompletionBuff;
struct PolyCombine;
struct Poly;
struct PolyCombinePointReward;
}  // namespace FLM_Poly

namespace FLM_Production {
struct NormalProduction;
struct SpecialProduction;
struct RandomProductionReward;
}  // namespace FLM_Production

namespace FLM_Quest {
struct QuestMainDes;
struct Quest;
struct Talk;
struct QuestGroup;
struct Mission;
}  // namespace FLM_Quest

namespace FLM_Rank {
struct RankResetInfo;
struct RankInfo;
struct RankReward;
}  // namespace FLM_Rank

namespace FLM_Resource {
struct Sound;
struct Ani;
struct IconImgNpc;
}  // namespace FLM_Resource

namespace FLM_Shop {
struct Shop;
}  // namespace FLM_Shop

namespace FLM_Skill {
struct Skill;
}  // namespace FLM_Skill

namespace FLM_Stage {
struct Tower;
struct Colosseum;
struct BossCompetition;
struct OpenBoss;
struct Stage;
struct SnakeTower;
struct WorldMapGroup;
struct WorldMap;
struct RecommendStage;
}  // namespace FLM_Stage

namespace FLM_StageDungeon {
struct DungeonGroup;
struct DungeonDifficulty;
}  // namespace FLM_StageDungeon

namespace FLM_StarAbility {
struct StarAbility;
struct StarAbilityGroup;
}  // namespace FLM_StarAbility

namespace FLM_System {
struct Radioactivity;
struct LogExclude;
struct Boost;
struct DetailStatsView;
struct ItemToolTipView;
struct AtkBtnIcon;
struct SystemMsg;
struct Zone;
struct Tend;
struct BtnControl;
struct ShopSetting;
struct MoneyToolTip;
struct EmoticonSkin;
struct Chatting;
struct ChattingTip;
struct AutoSet;
struct ExpansionCost;
struct GameNotice;
struct DeathPopupTip;
struct SupportLanguage;
struct ItemNotice;
}  // namespace FLM_System

namespace FLM_Teleport {
struct Teleport;
}  // namespace FLM_Teleport

namespace FLM_TendAbility {
struct TendAbilityInfo;
struct TendAbility;
}  // namespace FLM_TendAbility

namespace FLM_TradeShop {
struct ShopViewItemType;
}  // namespace FLM_TradeShop

namespace FLM_Unit {
struct NpcTalk;
struct Speak;
struct CharacterCreate;
struct DefaultClassStat;
struct UnitContributionReward;
struct UnitData;
struct Unit;
struct SingleDungeonUnit;
}  // namespace FLM_Unit

}  // namespace farland::TBL
