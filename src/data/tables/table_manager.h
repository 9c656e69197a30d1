#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/animation_event_times.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"
#include "support/text_format.h"

namespace farland {

template <class Key, class Value>
class OrderedMap;

template <class Row>
using Rows = std::vector<Checked<const Row>>;

// The game's read-only data. See docs/tables.md.
//
// A lookup that finds nothing gives an empty pointer, 0, false or an empty list, and so does every lookup before the
// tables are loaded. Searches go in file order and stop at the first match. Numbers are taken as int64_t so that they
// compare by value: a negative one matches no unsigned field. Rows stay valid for as long as the engine lives.
class TableManager {
 public:
  TableManager() = delete;

  // Loading. A missing file throws TableError unless the check is weak; a damaged one is logged and changes nothing.
  // A downloaded table that fails to load is removed, so that the next patch fetches it again, and the built-in
  // one serves meanwhile.

  // Loads everything unless that has succeeded before. Logs its failures instead of throwing.
  static bool LoadTable(bool forceReload = false, bool forceReloadLocale = false);
  // For the start of the process under -tableDataPath: throws a TableError that names the first table of that folder
  // which is missing or cannot be read, and what is wrong with it, so that the game never plays on without it.
  static void CheckDeveloperTables();
  // Stops at a missing file and goes on past a damaged group; either gives false. Skips the groups already loaded.
  static bool LoadAllTable(bool forceReloadLocale = false);
  static bool isLoaded();
  static bool isLoadedLocale();

  // One group by its file name. `fromResource` passes over a downloaded file.
  static bool LoadTableFromExtern(std::string_view fileName, bool weakFileExistCheck = false, bool forceReload = false);
  static bool LoadLocaleTable(bool weakFileExistCheck = false, bool forceReload = false, bool fromResource = false);
  // Throws on a damaged file too.
  static void LoadVariableDefineTable(bool weakFileExistCheck);
  // Keeps the old texts when the new language has no file.
  static void ReloadTableForLocaleChanged();
  // For the patcher, with the name of a file it has just saved. Ignores texts and unknown names, and never throws.
  static bool ReloadTable(std::string_view fileName);
  // Makes the next load read every file again.
  static void ClearLoadedTable();

  // A story file, which is plain text.
  static std::string LoadMainQuestDesTable(std::string_view fileName, bool weakFileExistCheck);

  static void LoadAnimationData();
  // Throws on damaged data.
  static void ProcessLoadAniData(std::string_view origin);
  // The defaults, for no row or an animation without recorded times.
  static AnimationEventTimes GetUnitAniTimes(Checked<const TBL::FLM_Resource::Ani> resource);

  // The downloaded file, else the built-in one.
  static std::optional<std::string> GetTextAsset(std::string_view fileName, bool weakFileExistCheck, bool fromResource,
                                                 std::string_view extension = ".bytes");
  // The developer's folder from "-tableDataPath". When there is one, tables come from nowhere else.
  static std::optional<std::filesystem::path> FindEnvArgument();
  // Adds the current language to the name of the text file.
  static std::string CheckMakeLocaleTable(std::string_view fileName);
  // Where the authoring tools keep their files.
  static std::filesystem::path GetTableDirectory();
  static std::filesystem::path GetAniEventDirectory();

  // The constants, loaded on first use.
  static Checked<const TBL::FLM_Vars> Vars();

  // Texts of the current language. Most code calls ToLocales instead.
  // A key without a row stands for itself. `useNewLineReplace` turns a backslash and "n" into a line break.
  static std::string GetLocaleMessage(std::string_view key, bool useNewLineReplace = true);
  // Unlike ToLocales, leaves a key without a row unformatted.
  template <class... Args>
  static std::string GetLocaleMessageWithParam(std::string_view key, const Args&... values) {
    return GetLocale(key) ? FormatText(GetLocaleMessage(key), values...) : std::string(key);
  }
  static Checked<const TBL::FLM_Locale::Locale> GetLocale(std::string_view key);
  // The pages of one loading screen, in order.
  static Rows<TBL::FLM_Locale::Loading> GetLoading(std::string_view groupKey);

  // Items, boxes and recipes

  static Checked<const TBL::FLM_Item::Item> GetItem(int64_t key);
  // ItemType_Max for an unknown item.
  static TBL::ItemType GetItemType(int64_t key);
  static Checked<const TBL::FLM_Item::Item> GetItemByItemType(TBL::ItemType type);
  static Checked<const TBL::FLM_Item::ItemData> GetItemData(int64_t key);
  static Checked<const TBL::FLM_Item::ItemEquip> GetItemEquip(TBL::ItemType key);
  static Checked<const TBL::FLM_Item::DefaultUnitItem> GetDefaultUnitItem(int64_t classIndex);
  static Checked<const TBL::FLM_ItemAddOption::ItemAddOptionSlot> GetItemAddOptionSlot(int64_t key);
  static Checked<const TBL::FLM_Collection::CollectionItem> GetCollectionItem(int64_t collectionIndex);
  static Checked<const TBL::FLM_System::ItemNotice> GetBuffItemNotice(int64_t itemIndex);
  static Rows<TBL::FLM_Gacha::Gacha> GetGachaList(int64_t group);
  static Checked<const TBL::FLM_Production::NormalProduction> GetNormalProduction(int64_t key);
  static std::vector<uint32_t> GetNormalRandomProductionRewardAll(int64_t group);
  // The reward that stands for its group in the craft window, and that reward's item.
  static Checked<const TBL::FLM_Production::RandomProductionReward> GetNormalRandomProductionReward(int64_t group);
  static uint32_t GetNormalRandomProductionTopIndex(int64_t group);
  // The units that drop an item (once per drop group), the boxes that hold it, the NPCs that sell it, and the recipes
  // that use it (once per slot).
  static std::vector<int32_t> GetItemDropUnitList(int64_t itemIndex);
  static std::vector<int32_t> GetItemUseList(int64_t itemIndex);
  static std::vector<int32_t> GetItemShopList(int64_t itemIndex);
  static std::vector<int32_t> GetItemCraftList(int64_t itemIndex);

  // Enchanting, shops and costs

  static Checked<const TBL::FLM_Enchant::Enchant> GetEnchant(int64_t key);
  static Checked<const TBL::FLM_Enchant::Destruction> GetDestruction(TBL::ItemType type, int64_t grade, int64_t level);
  static uint32_t GetEnchantDestoyZen(int64_t grade, int64_t level);
  static Checked<const TBL::FLM_Enchant::EnchantPercent> GetEnchantPercent(int64_t scrollIndex, int64_t level);
  static Checked<const TBL::FLM_Enchant::EnchantPercent> GetEnchantPercentTarget(int64_t scrollIndex, int64_t level,
                                                                                 TBL::ItemType target);
  static Rows<TBL::FLM_Enchant::EnchantPercent> GetEnchantPercentAll(int64_t scrollIndex, int64_t level);
  // By the item's own cap, or because the next level has no row.
  static bool IsEnchantMax(int64_t itemIndex, int64_t itemLevel);
  static Checked<const TBL::FLM_Shop::Shop> GetShop(int64_t key);
  // Reorders the shop list itself, for every reader.
  static void SortShopBySlotOrder();
  static Checked<const TBL::FLM_System::ShopSetting> GetUnitShopSetting(int64_t unitIndex);
  static Checked<const TBL::FLM_TradeShop::ShopViewItemType> GetTradeShopBySubType(TBL::TradeTabTypeSub type);
  static Checked<const TBL::FLM_TradeShop::ShopViewItemType> GetTradeShopByItemType(TBL::ItemType type);
  static Rows<TBL::FLM_System::AutoSet> GetSystemAutoSetList(TBL::AutoSetType type);
  static std::vector<int32_t> GetSystemAutoSetIndexList(TBL::AutoSetType type);
  static Checked<const TBL::FLM_System::AutoSet> GetSystemAutoSet(int64_t key);
  static Checked<const TBL::FLM_System::ExpansionCost> GetSlotExpansionCost(int64_t group, int64_t expansionCount);
  static Checked<const TBL::FLM_Ceiling::PolyCeiling> GetUseCeilingPoly();
  static Checked<const TBL::FLM_Ceiling::PetCeiling> GetUseCeilingPet();

  // Experience, growth, units and their resources

  static Checked<const TBL::FLM_Exp::Exp> GetExp(int64_t level);
  // The level that a total of experience reaches.
  static uint32_t GetLV(uint64_t exp);
  // A stat beyond the table gets the last row.
  static Checked<const TBL::FLM_Exp::GrowthbyStr> GetGrowthbyStr(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthbyDex> GetGrowthbyDex(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthbyInt> GetGrowthbyInt(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthbyCon> GetGrowthbyCon(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthbyWis> GetGrowthbyWis(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthbyWealth> GetGrowthbyWealth(int64_t stat);
  static Checked<const TBL::FLM_Exp::GrowthLevel> GetGrowthLevel(int64_t key);
  static Checked<const TBL::FLM_Unit::Unit> GetUnit(int64_t key);
  static Checked<const TBL::FLM_Unit::UnitData> GetUnitData(int64_t key);
  static Checked<const TBL::FLM_Unit::CharacterCreate> GetUnitCreate(int64_t unitIndex);
  static Checked<const TBL::FLM_Unit::DefaultClassStat> GetDefaultClassStat(int64_t unitIndex);
  static uint32_t GetDefaultClassIndex(TBL::ClassType classType);
  static TBL::ClassType GetClassTypeByUnitIndex(int64_t unitIndex);
  static Checked<const TBL::FLM_Unit::NpcTalk> GetNPCTalk(int64_t talkIndex);
  static Rows<TBL::FLM_Unit::Speak> GetSpeakList(int64_t speakIndex);
  static Checked<const TBL::FLM_Resource::Ani> GetResourceAni(int64_t unitIndex, TBL::ItemType weapon);
  static Checked<const TBL::FLM_Resource::Ani> GetResourcePetAni(int64_t unitIndex);
  // False for a type without an icon; `fileName` is then the type's own name.
  static bool GetUnitIcon(TBL::UnitType unitType, std::string& fileName);
  static Checked<const TBL::FLM_Resource::Sound> GetSound(std::string_view key);
  static Checked<const TBL::FLM_Bullet::Bullet> GetBullet(int64_t bulletIndex);
  static int32_t GetRemoteSpeed(int64_t bulletIndex);

  // Skills, abilities, tend, polymorph forms and pets

  static Checked<const TBL::FLM_Skill::Skill> GetSkill(int64_t key);
  static Checked<const TBL::FLM_Skill::Skill> GetSkillByAbilltyIndex(int64_t key);
  static Checked<const TBL::FLM_ApplyAbility::Ability> GetApplyAbility(int64_t key);
  // A root ability's children are numbered from 1 in table order: these are the bits of a buff's child mask.
  static uint8_t GetChildAbilityOrderNumber(int64_t rootIndex, int64_t childIndex);
  static uint32_t GetApplyAbilityIndexByChildOrderNumber(int64_t rootIndex, uint8_t childOrder);
  static std::vector<int32_t> GetChildBuffList(int64_t rootIndex);
  static Checked<const TBL::FLM_BattleSystem::BattlePoint> GetBattlePoint(TBL::AbilityType abilityType);
  static Checked<const TBL::FLM_BattleSystem::BattlePointSkill> GetBattlePointSkill(int64_t skillIndex);
  static Checked<const TBL::FLM_System::Tend> GetSystemTend(int64_t tendValue);
  static Checked<const TBL::FLM_TendAbility::TendAbility> GetTendAbility(int64_t key);
  static Checked<const TBL::FLM_TendAbility::TendAbility> GetTendAbilityByIndex(int64_t key);
  static Checked<const TBL::FLM_TendAbility::TendAbility> GetTendAbility(TBL::TendType tend, TBL::TendGroupType group,
                                                                         int64_t level, TBL::AbilityType ability);
  static Checked<const TBL::FLM_TendAbility::TendAbilityInfo> GetTendAbilityInfo(TBL::TendType tend,
                                                                                 TBL::TendGroupType group);
  static Checked<const TBL::FLM_TendAbility::TendAbilityInfo> GetTendAbilityInfo(TBL::TendGroupType group);
  static Checked<const TBL::FLM_Poly::Poly> GetPoly(int64_t key);
  static Checked<const TBL::FLM_Poly::PolyCombine> GetPolyCombine(int64_t key);
  // The first recipe whose materials are all selected, repeats counted; then the recipe to fall back on.
  static Checked<const TBL::FLM_Poly::PolyCombine> GetPolyCombineByPolyList(int64_t grade,
                                                                            std::span<const uint32_t> selection);
  static Checked<const TBL::FLM_Poly::PolyCombine> GetPolyCombineRandom(int64_t grade);
  static Checked<const TBL::FLM_Poly::CompletionBuff> GetPolyCompletionBuff(int64_t key);
  static Checked<const TBL::FLM_Poly::Completion> GetPolyCompletion(int64_t key);
  static Checked<const TBL::FLM_Pet::Pet> GetPet(int64_t key);
  static Checked<const TBL::FLM_Pet::PetCombine> GetPetCombine(int64_t key);
  static Checked<const TBL::FLM_Pet::PetCombine> GetPetCombineByPolyList(int64_t grade,
                                                                         std::span<const uint32_t> selection);
  static Checked<const TBL::FLM_Pet::PetCombine> GetPetCombineRandom(int64_t grade);

  // Stages, maps, teleports and dungeons

  static Checked<const TBL::FLM_Stage::Stage> GetStage(int64_t key);
  static Checked<const TBL::FLM_Stage::Tower> GetTower(int64_t key);
  static Checked<const TBL::FLM_Stage::OpenBoss> GetStageOpenBoss(int64_t key);
  static Checked<const TBL::FLM_Stage::OpenBoss> GetStageOpenBoss(int64_t stageIndex, int64_t unitIndex);
  static Checked<const TBL::FLM_Stage::OpenBoss> GetOpenBoss(int64_t unitIndex);
  static Checked<const TBL::FLM_Stage::RecommendStage> GetRecommendStage(int64_t stageIndex, TBL::ClassType classType);
  // A type without a row behaves as a normal zone.
  static Checked<const TBL::FLM_System::Zone> GetZone(TBL::ZoneType type);
  static Checked<const TBL::FLM_System::Zone> GetZone(int32_t type) { return GetZone(TBL::ZoneType{type}); }
  static Checked<const TBL::FLM_Teleport::Teleport> GetTeleport(int64_t key);
  static Checked<const TBL::FLM_Teleport::Teleport> GetTeleportGroup(int64_t group);
  static Checked<const TBL::FLM_Teleport::Teleport> GetTeleportStageIndex(int64_t stageIndex);
  static Checked<const TBL::FLM_Stage::WorldMap> GetWorldMap(int64_t key);
  static Checked<const TBL::FLM_Stage::WorldMap> GetWorldMapFromStageIndex(int64_t stageIndex);
  static Checked<const TBL::FLM_Stage::WorldMapGroup> GetWorldMapGroup(int64_t key);
  static Checked<const TBL::FLM_Stage::WorldMapGroup> GetWorldMapGroupFromStageIndex(int64_t stageIndex);
  static Checked<const TBL::FLM_StageDungeon::DungeonGroup> GetDungeonGroup(int64_t key);
  static Rows<TBL::FLM_StageDungeon::DungeonDifficulty> GetDungeonDifficultyGroup(int64_t group);
  static Checked<const TBL::FLM_Stage::Colosseum> GetStageColosseum(int64_t key);
  // The stage of every colosseum, repeats kept.
  static std::vector<int32_t> GetStageColosseumList();
  static Checked<const TBL::FLM_Stage::BossCompetition> GetStageBossCompetition(int64_t key);
  static Checked<const TBL::FLM_DungeonSection::Colosseum> GetSectionColosseum(int64_t key);
  static Rows<TBL::FLM_DungeonSection::Colosseum> GetColosseumIndexList();
  // Each reward item once.
  static std::vector<int32_t> GetColosseumRewardList(int64_t stageIndex);
  static Checked<const TBL::FLM_Stage::SnakeTower> GetSnakeTower(int64_t floor);
  // Each stage of the tower once.
  static std::vector<uint32_t> GetSnakeTowerStageIndexList();
  // The waves of a floor.
  static Rows<TBL::FLM_DungeonSection::SnakeTower> GetSnakeTowerDungeonSectionList(int64_t floor);

  // Quests, missions, events, guides and notices

  static Checked<const TBL::FLM_Quest::Quest> GetQuest(int64_t questIndex);
  static Rows<TBL::FLM_Quest::Quest> GetQuestList(TBL::QuestType questType);
  static Checked<const TBL::FLM_Quest::Talk> GetQuestTalk(int64_t talkIndex);
  static Checked<const TBL::FLM_Quest::QuestMainDes> GetQuestMainDes(int64_t key);
  static Checked<const TBL::FLM_Quest::Mission> GetMission(int64_t questGroupId);
  static Checked<const TBL::FLM_Quest::Mission> GetMission(TBL::QuestType questType, int64_t level);
  static Checked<const TBL::FLM_Quest::Mission> GetMission(TBL::QuestType questType);
  static Checked<const TBL::FLM_Event::EventControl> GetEventControl(int64_t eventIndex);
  static Checked<const TBL::FLM_Event::EventControl> GetEventControl(TBL::EventSubType subType);
  static Checked<const TBL::FLM_Event::NormalEvent> GetNormalEvent(int64_t eventIndex);
  static Rows<TBL::FLM_Event::EventQuest> GetEventQuest(Checked<const TBL::FLM_Event::EventControl> event);
  // The same rows by quest index; the earlier of two rows wins.
  static OrderedMap<uint32_t, Checked<const TBL::FLM_Event::EventQuest>> GetEventQuestDic(
      Checked<const TBL::FLM_Event::EventControl> event);
  static Checked<const TBL::FLM_Guide::Guide> GetGuideQuestByKey(int64_t key);
  static Checked<const TBL::FLM_Guide::Guide> GetGuideQuest(int64_t guideIndex);
  static Checked<const TBL::FLM_Directing::Directing> GetDirection(int64_t key);
  static Checked<const TBL::FLM_Mail::Mail> GetMail(int64_t key);
  static Rows<TBL::FLM_System::GameNotice> GetGameNoticeList();
  static Checked<const TBL::FLM_System::GameNotice> GetGameNotice(int64_t key);

  // Guilds, rankings and system settings

  static Checked<const TBL::FLM_Guild::GuildLevel> GetGuildLevel(int64_t level);
  static Checked<const TBL::FLM_Guild::GuildSkill> GetGuildSkill(int64_t key);
  static Checked<const TBL::FLM_Guild::GuildMark> GetGuildEmblem(int64_t key);
  static Checked<const TBL::FLM_Guild::GuildAttendance> GetGuildAttendance(int64_t yesterdayJoinCount);
  static Checked<const TBL::FLM_Rank::RankReward> GetRankReward(TBL::RankCondtionType type, int64_t rank);
  static Checked<const TBL::FLM_Rank::RankResetInfo> GetRankResetInfo(TBL::RankCondtionType type);
  static Checked<const TBL::FLM_System::BtnControl> GetSystemBtnControl(TBL::MenuBtnType type);
  // The buttons that unlock at exactly this level, and those that a quest unlocks.
  static Rows<TBL::FLM_System::BtnControl> GetSystemBtnControlList(int64_t level);
  static Rows<TBL::FLM_System::BtnControl> GetSystemBtnControlListForUseQuest();
  static Checked<const TBL::FLM_System::SystemMsg> GetSystemSystemMsg(std::string_view key);
  static Checked<const TBL::FLM_System::ItemToolTipView> GetSystemItemToolTipView(TBL::AbilityType key);
  static Checked<const TBL::FLM_System::Boost> GetSystemBoost(int64_t key);
  // An amount above every band falls back to the first.
  static uint32_t GetSystemBoostLevelIndex(int64_t boost);
  static Checked<const TBL::FLM_System::Chatting> GetSystemChatting(TBL::ChattingType type);
  static Checked<const TBL::FLM_System::ChattingTip> GetSystemChattingTip(int64_t position);
  static Checked<const TBL::FLM_System::EmoticonSkin> GetSystemEmotion(int64_t key);
  static std::vector<int32_t> GetEmotionGroup(int64_t group);
  static Checked<const TBL::FLM_System::EmoticonSkin> GetDefaultEmoticon(TBL::EmoticonType type);
  static Checked<const TBL::FLM_System::AtkBtnIcon> GetAttackIcon(TBL::ItemType weapon);
};

}  // namespace farland
