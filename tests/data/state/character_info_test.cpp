/*
 * Checks how a character's totals are summed from its sources: the unit and its class stats, worn
 * items, buffs, forms, tend nodes, collections and the guild. The fixture loads small tables and
 * makes the user and character stores. A test fills these, calls a summing method and reads the
 * result through GetAbility, or through GetAbilityTest for the trial totals. Where nothing follows
 * a source, the test must sum again before it reads. Other tests cover what rests on the totals,
 * such as cooldowns, battle power and the caps on HP and MP.
 */
#include "data/state/character_info.h"

#include <vector>

#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "field/buff_manager.h"
#include "field/character_arrival.h"
#include "foundation/facts.h"
#include "tests/data/state/store_test.h"
#include "ui/features/guild/state/guild_manager.h"

namespace farland {
namespace {

using enum TBL::AbilityType;

constexpr int32_t kFighter = 10001;

class CharacterInfoTest : public StoreTest {
 protected:
  // The tests work out their numbers from these rows. A growth row has the key unit * 100 + level,
  // so 1000102 is unit 10001 at level 2 and adds 20 HP. A class stat picks its row by its value:
  // Str 1 gives 300 near damage and Str 2 gives 400.
  CharacterInfoTest() {
    Table("FLM_Vars", R"({"Weight_Base": 500, "MaxSkillCoolTime": 50, "SkillDelay_Global": 1000})");
    Table("FLM_Unit", R"({
        "UnitData": [{"Index": 10001, "Hp": 100, "MoveSpeed": 1, "BattleMoveSpeed": 350, "ParalysisTolerance": 9}],
        "DefaultClassStat": [{"UnitIndex": 10001, "Str": 1}]})");
    Table("FLM_Exp", R"({
        "GrowthLevel": [{"key": 1000102, "Hp": 20}],
        "GrowthbyStr": [{"Level": 0}, {"Level": 1, "NearDmg": 300}, {"Level": 2, "NearDmg": 400}],
        "GrowthbyWealth": [{"Level": 0}, {"Level": 1, "AddDmg": 7}]})");
    // A CharFactorPer of 10000 is a tenth of the factor. Rows 5 and 6 invoke each other, so
    // whatever follows the chain has to stop by itself.
    Table("FLM_ApplyAbility", R"({"Ability": [
        {"Index": 1, "AbilityType": "AbilityType_NearDmg", "CharFactorType": "CharFactorType_NearFinalDmg",
         "CharFactorPer": 10000},
        {"Index": 2, "AbilityType": "AbilityType_Hit", "AbilityValue": 10, "AddValue": 5, "AddValueAbilityIndex": [1, 9]},
        {"Index": 3, "AbilityType": "AbilityType_Sp", "AddValue": 5, "AddValueAbilityIndex": [1]},
        {"Index": 4, "AbilityType": "AbilityType_Max", "AbilityValue": 1},
        {"Index": 5, "AbilityType": "AbilityType_Mp", "AbilityValue": 1, "InvokeAbilityIndex": 6, "RootAbilityIndex": 5},
        {"Index": 6, "AbilityType": "AbilityType_Mp", "AbilityValue": 2, "InvokeAbilityIndex": 5, "RootAbilityIndex": 5},
        {"Index": 7, "AbilityType": "AbilityType_Hp", "CharFactorType": "CharFactorType_CharLevel",
         "CharFactorPer": 10000}]})");
  }

  // The dictionary's key is the ability index, so a stack of one buff is a single entry with an
  // OverlapCount, not several entries.
  void Hold(BuffInfo buff) { held.Add(buff.ApplyAbilityIndex, Share(buff)); }

  // Member initializers run before the constructor's body, so both stores are made before the
  // fixture's tables are loaded.
  UserInfo& user = Make<UserInfo>();
  CharacterInfo& character = Make<CharacterInfo>();
  BuffDictionary held;
};

TEST_F(CharacterInfoTest, StartsFromTheSelectedCharacter) {
  auto& items = Make<ItemManager>();
  user.CharInfoList = {Share(CharInfo{.m_DBSeq = 1, .m_CharLv = 9}), Share(CharInfo{.m_DBSeq = 2, .m_CharLv = 30})};
  user.SelectCharSeq = 2;
  user.CharExStats = Share(CharExStats{.StatCha = 1});
  user.ItemList = {Share(ItemInfo{.ItemSeq = 5, .ItemAmount = 3})};
  user.SkillTempList = {SkillTempInfo{.SkillIndex = 7, .RemainSec = 4}};
  auto& skills = Make<SkillManager>();
  Make<CharacterArrival>();
  // Both subscriptions must stand before Pass, in which the stores are filled. A level of 1 means
  // that the selected character, who has level 30, was not taken yet.
  std::vector<int32_t> levelsSeen;  // The character's level when the bag, then the cooldowns, came back.
  items.ItemInfoDictionary().Added.Subscribe(&engine, [&] { levelsSeen.push_back(character.CharInfo.CharLv.Get()); });
  skills.SkillItemInfoDictionary().Added.Subscribe(&engine,
                                                   [&] { levelsSeen.push_back(character.CharInfo.CharLv.Get()); });
  Pass(1);

  EXPECT_EQ(character.CharInfo.CharLv.Get(), 30);
  EXPECT_EQ(items.GetItem(5)->ItemAmount, 3);
  EXPECT_EQ(levelsSeen, (std::vector<int32_t>{1, 30})) << "the bag fills before the character is taken";
  EXPECT_FALSE(character.CheckUseStatPoint());
  // The character shares this record with the user store, so the change reaches it without a copy.
  // The trial stats are a copy and stay at 0, and that difference makes the check true.
  user.CharExStats->StatWis = 1;
  EXPECT_TRUE(character.CheckUseStatPoint());
  EXPECT_EQ(character.CharExStatsDataTest.StatWis, 0);
}

TEST_F(CharacterInfoTest, ClassStatsOfEverySourceRaiseTheCombatValues) {
  character.CharExStatsData->StatCha = 1;
  // Level 2 gives 100 + 20 HP. The unit's BattleMoveSpeed becomes the speed, not its MoveSpeed,
  // and its ParalysisTolerance of 9 is left out. The row of GrowthbyWealth is picked by StatCha,
  // which is 1 here and gives AddDmg 7.
  character.SetAblilityData(kFighter, 2, held);
  EXPECT_EQ(character.GetAbility(AbilityType_Hp), 120);
  EXPECT_EQ(character.GetAbility(AbilityType_Weight), 500);
  EXPECT_EQ(character.GetAbility(AbilityType_MoveSpeed), 350);
  EXPECT_EQ(character.GetAbility(AbilityType_ParalysisTolerance), 0);
  EXPECT_EQ(character.GetAbility(AbilityType_AddDmg), 7);

  // A point on the trial stats raises Str from 1 to 2 in the trial totals alone, so 400 stands
  // there beside the real 300.
  character.CharExStatsDataTest.StatStr = 1;
  character.SetUnitAblilityDataTest(kFighter, 2);
  EXPECT_EQ(character.GetAbilityTest(AbilityType_NearDmg), 400);
  EXPECT_EQ(character.GetAbility(AbilityType_NearDmg), 300);

  // The guild's 50 makes Str 51, which is beyond the growth table, so its last row counts: 400.
  // Init must take the share back by itself, as the test does not sum the character again.
  Table("FLM_Guild", R"({"GuildSkill": [{"Index": 1, "AbilityType": "AbilityType_Str", "AbilityValue": 50}]})");
  auto& guild = Make<GuildManager>();
  guild.AddGuildSkill(1);
  guild.SetGuildAblility();
  EXPECT_EQ(character.GetAbility(AbilityType_NearDmg), 400);
  guild.Init();
  EXPECT_EQ(character.GetAbility(AbilityType_NearDmg), 300);
}

TEST_F(CharacterInfoTest, BuffsStackAndAFactorShareDoesNotFeedOnItself) {
  character.SetUnitAblilityData(kFighter, 1);
  Hold({.ApplyAbilityIndex = 1});
  // Three overlaps give Hit 3 * 10 = 30, and the extra 5 comes once, for buff 1, which is held,
  // and not for 9, which is not. Child 5 leads on to 6, and together they give Mp 1 + 2. Child 7
  // is a tenth of level 1, which rounds down to no HP.
  Hold({.ApplyAbilityIndex = 2, .OverlapCount = 3, .ChildBuffList = {3, 4, 5, 7}});
  // The share is a tenth of 300, so each round must end at 330. Taken from a total that already
  // holds the last round's share, it would climb.
  for (int round = 0; round < 3; ++round) character.SetBuffAblilityData(held);

  EXPECT_EQ(character.GetAbility(AbilityType_NearDmg), 330);
  EXPECT_EQ(character.GetAbility(AbilityType_Hit), 35);
  // Child 3 has an AddValue of 5 but no value of its own, and gives nothing even though buff 1 is
  // held.
  EXPECT_EQ(character.GetAbility(AbilityType_Sp), 0);
  EXPECT_EQ(character.GetAbility(AbilityType_Mp), 3);
  EXPECT_EQ(character.GetAbility(AbilityType_Hp), 100);
}

TEST_F(CharacterInfoTest, FormsTendNodesAndCollectionsCountOnlyWhenEarned) {
  // The values within an ability are powers of two, so a total tells exactly which rows were
  // counted.
  Table("FLM_Poly", R"({"Poly": [{"Index": 1, "CompletionBuffGroup": 1000}], "CompletionBuff": [
      {"Index": 1000, "CompletionCnt": 1, "AbilityType": "AbilityType_Hit", "AbilityValue": 1},
      {"Index": 1001, "CompletionCnt": 5, "AbilityType": "AbilityType_Hit", "AbilityValue": 2},
      {"Index": 1002, "CompletionCnt": 7, "AbilityType": "AbilityType_Hit", "AbilityValue": 4},
      {"Index": 2000, "CompletionCnt": 1, "AbilityType": "AbilityType_Hit", "AbilityValue": 8}]})");
  Table("FLM_TendAbility", R"({"TendAbility": [
      {"Index": 1, "TendGroupType": 1, "TendType": "TendType_Kindness", "AbilityType": "AbilityType_Sp", "Value": 1},
      {"Index": 2, "TendGroupType": 1, "TendType": "TendType_Wicked", "AbilityType": "AbilityType_Sp", "Value": 2},
      {"Index": 3, "TendGroupType": 9, "TendType": "TendType_All", "AbilityType": "AbilityType_Sp", "Value": 4}]})");
  Table("FLM_Collection", R"({"CollectionItem": [{"Index": 1, "ApplyAbilityIndex": 6},
                                                 {"Index": 2, "ApplyAbilityIndex": 6}]})");
  // The first form's 5 reaches the rows for 1 and 5, so Hit is 1 + 2 = 3. The second entry ends in
  // 0 and adds nothing, though its 7 would reach row 1002 as well. Row 2000 lies outside the
  // form's group.
  user.PolyList = {Share(PolyInfo{1, 5, 1}), Share(PolyInfo{1, 7, 0})};
  user.TendTreeList = {{1}, {2}, {3}};
  // The finished collection counts through ability 6, which leads on to 5, so Mp is 2 + 1 = 3. The
  // unfinished one names the same ability and would make it 6.
  user.ItemCollectionComInfoList = {{1, true}, {2, false}};
  character.SetAblilityData(kFighter, 1, held);
  EXPECT_EQ(character.GetAbility(AbilityType_Hit), 3);
  EXPECT_EQ(character.GetAbility(AbilityType_Sp), 5);
  EXPECT_EQ(character.GetAbility(AbilityType_Mp), 3);

  // Below zero the Wicked node takes the place of the Kindness one, and the node for all still
  // counts: 2 + 4 = 6. The tree is summed by an explicit call here, while TakeTend does both
  // steps.
  character.CharInfo.CharTend.Set(-1);
  character.SetTendTreeAblilityData();
  EXPECT_EQ(character.GetAbility(AbilityType_Sp), 6);

  // Init empties the user's lists, and the next full sum must keep no share from the earlier one.
  user.Init();
  character.SetAblilityData(kFighter, 1, held);
  EXPECT_EQ(character.GetAbility(AbilityType_Mp), 0) << "the previous character's collections";
}

TEST_F(CharacterInfoTest, ATendThatCrossesZeroSumsTheTreeAfterItsFollowersHaveHeardIt) {
  Table("FLM_TendAbility", R"({"TendAbility": [
      {"Index": 1, "TendGroupType": 1, "TendType": "TendType_Kindness", "AbilityType": "AbilityType_Sp", "Value": 1},
      {"Index": 2, "TendGroupType": 1, "TendType": "TendType_Wicked", "AbilityType": "AbilityType_Sp", "Value": 2}]})");
  user.TendTreeList = {{1}, {2}};
  character.SetAblilityData(kFighter, 1, held);
  ASSERT_EQ(character.GetAbility(AbilityType_Sp), 1);
  std::vector<int32_t> seenByFollower;
  character.CharInfo.CharTend.Subscribe(&engine,
                                        [&] { seenByFollower.push_back(character.GetAbility(AbilityType_Sp)); });
  int sums = 0;
  // Listening starts after the full sum above, so that one is not in the count.
  const Subscription counted = Hear<AbilitiesSummed>(&engine, [&] { ++sums; });

  // Going from 0 to -5 changes sides and sums; going on to -300 does not. Zero belongs to the kind
  // side, so the return to it sums again. The follower is called once on subscribing, with 1, and
  // then at each move before any sum: it sees 1 at -5, then 2 at -300 and 2 at 0.
  character.TakeTend(-5);
  EXPECT_EQ(character.GetAbility(AbilityType_Sp), 2);
  character.TakeTend(-300);
  character.TakeTend(0);
  EXPECT_EQ(character.GetAbility(AbilityType_Sp), 1);
  EXPECT_EQ(sums, 2) << "a move within a side sums nothing";
  EXPECT_EQ(seenByFollower, (std::vector<int32_t>{1, 1, 2, 2})) << "each follower hears the tend before the sum";
}

TEST_F(CharacterInfoTest, AStandingBuffLeavesWithItsLastSource) {
  Table("FLM_Vars", R"({"Wicked_ApplyAbilityIndex": 70, "PolyUpGarde_ApplyAbilityIndex": 71,
      "Item_Collection_ApplyAbilityIndex": 72})");
  Table("FLM_Poly", R"({"Poly": [{"Index": 1, "CompletionBuffGroup": 1000}], "CompletionBuff": [
      {"Index": 1000, "CompletionCnt": 1, "AbilityType": "AbilityType_Hit", "AbilityValue": 1}]})");
  Table("FLM_TendAbility", R"({"TendAbility": [
      {"Index": 1, "TendGroupType": 1, "TendType": "TendType_Kindness", "AbilityType": "AbilityType_Sp", "Value": 1}]})");
  Table("FLM_Collection", R"({"CollectionItem": [{"Index": 1, "ApplyAbilityIndex": 6}]})");
  // This store must exist before the sum, since the character puts its standing buffs there. The
  // test adds none itself.
  const BuffManager& buffs = Make<BuffManager>();
  user.PolyList = {Share(PolyInfo{1, 5, 1})};
  user.TendTreeList = {{1}};
  user.ItemCollectionComInfoList = {{1, true}};
  character.SetAblilityData(kFighter, 1, buffs.BuffInfoDictionary());
  for (const int32_t standing : {70, 71, 72}) EXPECT_TRUE(buffs.IsHavaBuffIndex(standing)) << standing;

  // A reset of the tend tree, forms that are no longer held, and the next character's empty collections.
  user.TendTreeList.clear();
  user.PolyList.clear();
  user.ItemCollectionComInfoList.clear();
  // The same sum that finds the three lists empty must also take their standing buffs away.
  character.SetAblilityData(kFighter, 1, buffs.BuffInfoDictionary());
  for (const int32_t standing : {70, 71, 72}) EXPECT_FALSE(buffs.IsHavaBuffIndex(standing)) << standing;
}

TEST_F(CharacterInfoTest, CooldownDependsOnWhatWasUsed) {
  TBL::FLM_Skill::Skill skill;
  skill.Index = 1;
  skill.CoolTimeGroup = 1;
  skill.GroupCoolTime = 4;
  skill.CoolTime = 10;
  struct Case {
    int32_t reduction, usedSkill, usedGroup;
    float seconds;
  };
  // Another skill in another group costs the global delay of 1000 ms, one of the same group 4
  // seconds, and the skill itself its full 10. A negative reduction does not lengthen the wait,
  // and 150 percent is held to MaxSkillCoolTime, 50, which leaves 5 seconds.
  for (const Case& c : {Case{0, 2, 2, 1}, {0, 2, 1, 4}, {0, 1, 1, 10}, {-10, 1, 1, 10}, {150, 1, 1, 5}}) {
    character.TotalAbility.SetAblilityTy(AbilityType_SkillCoolTime, c.reduction);
    EXPECT_FLOAT_EQ(character.CalculateCooltime(c.usedSkill, c.usedGroup, skill), c.seconds);
  }
}

TEST_F(CharacterInfoTest, AnItemAddsItsEnchantLevel) {
  Table("FLM_Item", R"({"Item": [{"Index": 1, "AtkRange": 2, "MainEnchantIndex": 100}],
                        "ItemData": [{"Index": 1, "WeaponeHit": 4, "PVENearDmg": 6}]})");
  Table("FLM_Enchant", R"({"Enchant": [{"Index": 100, "WeaponHit": 50}, {"Index": 103, "WeaponHit": 3}]})");
  AblilityData item;
  // The enchant row is MainEnchantIndex plus the level, 100 + 3 = 103, so the hit is 4 + 3 = 7.
  item.SetDataFromItemTable(1, 3);
  EXPECT_EQ(item.Get(AbilityType_WeaponHit), 7);
  // Level 0 adds no enchant at all, not even row 100 with its 50. The call also starts afresh, or
  // the earlier 7 would still be in the result.
  item.SetDataFromItemTable(1, 0);
  EXPECT_EQ(item.Get(AbilityType_WeaponHit), 4);
  EXPECT_EQ(item.Get(AbilityType_PvENearDmg), 6);
  EXPECT_EQ(item.Get(AbilityType_AtkRange), 2);
}

TEST_F(CharacterInfoTest, WornEquipmentCountsFromTheItemStoreAtItsLevel) {
  Table("FLM_Item", R"({"Item": [{"Index": 1, "ItemUseType": "ItemUseType_Equip", "MainEnchantIndex": 100},
                                 {"Index": 2, "ItemUseType": "ItemUseType_Use"}],
                        "ItemData": [{"Index": 1, "WeaponeHit": 4}, {"Index": 2, "WeaponeHit": 1000}]})");
  Table("FLM_Enchant", R"({"Enchant": [{"Index": 102, "WeaponHit": 3}]})");
  auto& items = Make<ItemManager>();
  using enum TBL::EquipType;
  // The weapon at level 2 finds enchant row 102 and gives 4 + 3 = 7, and the ring at level 0 gives
  // 4. The third piece has no slot, so it counts as lying in the bag. The last one has a slot but
  // is no equipment by its ItemUseType, and its 1000 would show at once if it counted.
  items.Refresh(
      {Share(ItemInfo{
           .ItemSeq = 1, .ItemIndex = 1, .ItemAmount = 1, .ItemLevel = 2, .ItemEquipType = EquipType_Slots_Weapon}),
       Share(ItemInfo{.ItemSeq = 2, .ItemIndex = 1, .ItemAmount = 1, .ItemEquipType = EquipType_Slots_Ring4}),
       Share(ItemInfo{.ItemSeq = 3, .ItemIndex = 1, .ItemAmount = 1}),
       Share(ItemInfo{.ItemSeq = 4, .ItemIndex = 2, .ItemAmount = 1, .ItemEquipType = EquipType_Slots_Head})});
  character.SetItemAblilityData();
  EXPECT_EQ(character.GetAbility(AbilityType_WeaponHit), 7 + 4) << "a worn piece at its level, the bag's not at all";

  items.EquipItem(1, EquipType_Slots_None);
  character.SetItemAblilityData();
  EXPECT_EQ(character.GetAbility(AbilityType_WeaponHit), 4);
}

TEST_F(CharacterInfoTest, FollowedWornItemsAreSummedAgainAsAPieceChangesOrLeaves) {
  Table("FLM_Item", R"({"Item": [{"Index": 1, "ItemUseType": "ItemUseType_Equip", "IsViewInventory": true}],
                        "ItemData": [{"Index": 1, "WeaponeHit": 4}]})");
  auto& items = Make<ItemManager>();
  using enum TBL::EquipType;
  items.Refresh({Share(ItemInfo{.ItemSeq = 1, .ItemIndex = 1, .ItemAmount = 1})});
  // From here on the character listens to the item store, so the test calls no summing method
  // after this.
  character.FollowWornItems();

  items.EquipItem(1, EquipType_Slots_Weapon);
  EXPECT_EQ(character.GetAbility(AbilityType_WeaponHit), 4);
  EXPECT_EQ(character.GetAbilityTest(AbilityType_WeaponHit), 4) << "the trial totals follow too";

  // The piece is not taken off first: its leaving the store must be enough to bring both totals
  // down.
  items.Refresh({});
  EXPECT_EQ(character.GetAbility(AbilityType_WeaponHit), 0) << "the worn piece left the store";
  EXPECT_EQ(character.GetAbilityTest(AbilityType_WeaponHit), 0);
}

TEST_F(CharacterInfoTest, HpAndMpComeDownToALowerTotalAndNeverGoUp) {
  Table("FLM_Unit", R"({"UnitData": [{"Index": 10001, "Hp": 100, "Mp": 40}]})");
  character.SetUnitAblilityData(kFighter, 1);
  ASSERT_EQ(character.GetAbility(AbilityType_Hp), 100);
  ASSERT_EQ(character.GetAbility(AbilityType_Mp), 40);
  struct Case {
    int32_t hp, mp, cappedHp, cappedMp;
  };
  // The first case lies above both totals and comes down to them, the second stands exactly on
  // them, and the third lies below and must not be healed, even from 0 MP.
  for (const Case c : {Case{150, 90, 100, 40}, Case{100, 40, 100, 40}, Case{3, 0, 3, 0}}) {
    character.CharInfo.CharHp.Set(c.hp);
    character.CharInfo.CharMp.Set(c.mp);
    character.CapHpToTotal();
    character.CapMpToTotal();
    EXPECT_EQ(character.CharInfo.CharHp.Get(), c.cappedHp) << c.hp;
    EXPECT_EQ(character.CharInfo.CharMp.Get(), c.cappedMp) << c.mp;
  }
}

TEST_F(CharacterInfoTest, BattlePowerWeighsEachAbilityAndLearnedSkillAndRoundsDown) {
  Table("FLM_BattleSystem", R"({
      "BattlePoint": [{"AbilityType": "AbilityType_Hp", "ChangeBattlePoint": 150},
                      {"AbilityType": "AbilityType_NearDmg", "ChangeBattlePoint": 3}],
      "BattlePointSkill": [{"Index": 7, "ChangeBattlePoint": 230}, {"Index": 8, "ChangeBattlePoint": 5000}]})");
  character.SetUnitAblilityData(kFighter, 1);
  ASSERT_EQ(character.GetAbility(AbilityType_NearDmg), 300);
  auto& skills = Make<SkillManager>();
  // Skill 7 is learned and has a row. Skill 9 is learned without a row and adds nothing, while
  // skill 8 has a row but is not learned, or it would add 50.
  skills.Create(7, 0);
  skills.Create(9, 0);

  character.UpdateBattlePower();
  // 100 HP at 1.5, 300 near damage at 0.03 and the one learned skill with a row, 2.3: 161.3.
  EXPECT_EQ(character.CharInfo.CharPower.Get(), 161);
}

TEST_F(CharacterInfoTest, AChainThatLoopsEndsAndItsLastLinkWins) {
  AblilityData chain;
  // Here each link replaces the value of the one before, unlike the buff totals, where the same
  // two rows add up to 3. The walk from 5 to 6 and back ends with countBuffAdd at 50, and the 2 of
  // row 6 is what remains.
  chain.SetDataFromApplyAbility(5);
  EXPECT_EQ(chain.countBuffAdd, 50);
  EXPECT_EQ(chain.Get(AbilityType_Mp), 2);
}

TEST_F(CharacterInfoTest, TheGuildsSourceCountsAgainInTheNextWorld) {
  Table("FLM_Guild", R"({"GuildSkill": [{"Index": 1, "AbilityType": "AbilityType_Str", "AbilityValue": 50}]})");
  auto& guild = Make<GuildManager>();
  guild.AddGuildSkill(1);
  guild.SetGuildAblility();
  character.Object().Destroy();
  // The check below comes after this pass, so that the old character is gone before the next one
  // is made.
  Pass(1);
  ASSERT_FALSE(CharacterInfo::InstanceExists());

  auto& next = Make<CharacterInfo>();
  // The guild store outlived the first character, and the new one's own full sum must find its 50
  // Str there, with no second call of SetGuildAblility.
  next.SetAblilityData(kFighter, 2, held);
  EXPECT_EQ(next.GetAbility(AbilityType_NearDmg), 400);
}

TEST_F(CharacterInfoTest, OnlyReturningToLoginForgetsTheSession) {
  user.UserId = "player";
  user.SelectCharTempToken = "token";
  // Init must leave the session's token in place, while Clear empties the token and the user id
  // alike.
  user.Init();
  EXPECT_EQ(user.SelectCharTempToken, "token");
  user.Clear();
  EXPECT_EQ(user.UserId + user.SelectCharTempToken, "");
}

}  // namespace
}  // namespace farland
