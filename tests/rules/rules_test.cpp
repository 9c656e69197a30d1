/*
 * Pins down the results of the rule helpers: directions and cells, damage types, clock
 * corrections, texts for times, amounts, items and tooltips, name lengths, weak devices and the
 * auto-play record. The fixture starts the clock at a known time and loads the few locale rows
 * that the texts need. Tests that depend on game tables put in small ones of their own first, then
 * compare exact texts or values. Some tests change the clock, the locale or the device facts
 * midway, so the order of their steps matters.
 */
#include "data/state/ability_data.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"
#include "rules/ability_rules.h"
#include "rules/char_log_records.h"
#include "rules/flm_extentions.h"
#include "rules/helpers.h"
#include "tests/data/state/store_test.h"

namespace farland {
namespace {

using namespace FLM_Extentions;
using namespace Helpers;
using namespace std::chrono_literals;

class RulesTest : public StoreTest {
 protected:
  // Times in the tests are given relative to this, so expected texts do not depend on when they
  // run.
  static constexpr auto kStart = 1'700'000'000s;

  // The phone's zone is two hours ahead, unlike the 9 that a test later sets for the server, so a
  // mix-up of the two would show.
  RulesTest() : StoreTest({.seed = 1, .wallClock = Clock::WallTime(kStart), .utcOffset = 2h}) {
    Table("FLM_Locale", R"({"Locale": [
      {"KeyId": "Common_85", "Value": "{0}D"}, {"KeyId": "Common_86", "Value": "{0}H"},
      {"KeyId": "Common_87", "Value": "{0}M"}, {"KeyId": "Common_88", "Value": "{0}S"},
      {"KeyId": "Common_66", "Value": "{0}M ago"}, {"KeyId": "Sword_Name", "Value": "Sword"},
      {"KeyId": "ClassType_Fighter", "Value": "Fighter"}, {"KeyId": "ClassType_Gunner", "Value": "Gunner"},
      {"KeyId": "ClassType_Dancer", "Value": "Dancer"}, {"KeyId": "ClassType_Doctor", "Value": "Doctor"},
      {"KeyId": "ClassType_Police", "Value": "Police"}, {"KeyId": "ClassType_Engineer", "Value": "Engineer"},
      {"KeyId": "TabType_SkillCommon", "Value": "All classes"}]})");
  }
};

TEST_F(RulesTest, TheDirectionTablesAgreeWithEachOther) {
  for (int number = 1; number <= 8; ++number) {
    // The numbers run from 1 to 8, one above the enumeration's values.
    const auto dir = static_cast<Direction>(number - 1);
    EXPECT_EQ(ToDirInt(dir), number);
    EXPECT_EQ(ToDirVector(ToReverseDirInt(dir)), -ToDirVector(dir));
    EXPECT_EQ(ToReverseDirInt(number), ToReverseDirInt(dir));
    // MakeDirection names the direction one step to the left of the one whose vector it gets, so
    // it does not undo ToDirVector.
    EXPECT_EQ(MakeDirection(Vec3(0), ToDirVector(dir)), RotateLeft(dir));
    EXPECT_EQ(RotateRight(RotateLeft(dir)), dir);
  }
  EXPECT_EQ(ToDirVector(Direction::DownRight), Vec3(1, 0, -1));
  // Reverse turns None into a real direction while GetReverseDir keeps it, so one cannot stand in
  // for the other.
  EXPECT_EQ(Reverse(Direction::None), Direction::DownRight);
  EXPECT_EQ(GetReverseDir(Direction::None), Direction::None);
  EXPECT_EQ(ToDirInt(Direction::None), 8);
  EXPECT_EQ(ToReverseDirInt(0), 4);
  EXPECT_EQ(ToDirVector(0), Vec3(0));
  // Only the height differs between the two points, and height gives no direction.
  EXPECT_EQ(MakeDirection(Vec3(0), {0, 5, 0}), Direction::None);
}

TEST_F(RulesTest, CellsAndDistances) {
  // -0.2 lies in the cell from -1 to 0, whose centre is -0.5; cutting towards zero would land in
  // the wrong cell. The height is dropped.
  EXPECT_EQ(ToGridPosition({-0.2f, 5, 3.7f}), Vec3(-0.5f, 0, 3.5f));
  // The cell's x counts thousands and its z is added: 12 * 1000 + 34.
  EXPECT_EQ(ToPathNodeIndex({12.7f, 0, 34.2f}), 12034);
  // The longer axis alone decides, in whole cells: 2.5 by 1 gives 2, and 1 by -3.5 gives 4.
  EXPECT_EQ(GetNodeDistance(Vec3(0), {2.5f, 0, 1}), 2);
  EXPECT_EQ(GetNodeDistance(Vec3(0), {1, 0, -3.5f}), 4);
  EXPECT_EQ(ToLeftUp({5, 1, 5}, 2), Vec3(3, 1, 3));

  int inInnerHalf = 0;
  for (int i = 0; i < 1000; ++i) {
    const float distance = GetDistanceXZ(ToRandomPos({5, 0, 5}, 2), {5, 0, 5});
    ASSERT_LE(distance, 2.001f);
    inInnerHalf += distance < 1;
  }
  // The points should be spread evenly over the disc. Half the radius covers a quarter of the
  // area, so about 250 of 1000 fall inside, where an evenly drawn radius would give about 500. The
  // margin of 50 is over three standard deviations.
  EXPECT_NEAR(inInnerHalf, 250, 50);
}

TEST_F(RulesTest, OnlyNormalHitsAreUpgradedAndTheFlinchCanBeTakenOff) {
  using enum DamageType;
  // With every flag set, Missed outranks the rest.
  EXPECT_EQ(ToDamageType(true, true, true), Missed);
  EXPECT_EQ(ConvertToGoodOrExcellent(Critical, true, true), Critical);
  EXPECT_EQ(ConvertToGoodOrExcellent(NormalWithHarmDelay, true, true), GoodWithHarmDelay);
  for (const DamageType type : EnumValues<DamageType>()) {
    // Relies on the names: a type with the flinch is called as the one without it, plus
    // "WithHarmDelay". Types without it must come back unchanged.
    EXPECT_EQ(EnumName(RemoveHarmDelay(type)) + (IsHarmDelay(type) ? "WithHarmDelay" : ""), EnumName(type));
  }
}

TEST_F(RulesTest, TheServerClockCorrectsThePhonesTimeAndZone) {
  const DateTime phone = DateTime::FromUnixSeconds(kStart.count());
  EXPECT_EQ(GetNowTime(), phone);
  // Puts the server 90 seconds ahead of the phone, in zone 9.
  SetServerTime(kStart.count() + 90, 9);
  EXPECT_EQ(GetNowTime(), phone + 90s);
  // Only the zone is applied here; the 90 seconds are not part of the local time.
  EXPECT_EQ(GetNowLocalTime(), phone + 9h);
  // The seconds are counted from the start of 1970, not from the present, so 0 gives that day at
  // nine in the server's zone.
  EXPECT_EQ(GetNowLocaleTimeByAddSecond(0), DateTime(1970, 1, 1, 9));
  Pass(10);
  EXPECT_DOUBLE_EQ(GetRemainSecondByServerEndTime(phone + 120s), 30);
}

TEST_F(RulesTest, TimeTexts) {
  // 90001.9 is one day, one hour and 1.9 seconds: the fraction is dropped and the zero minutes are
  // skipped. With a limit of 2, 90061 stops after the hour, while 86401 has no hours or minutes
  // and so still reaches its second. A time 150 seconds ago is two whole minutes, and one still to
  // come counts as 0.
  const std::pair<std::string, const char*> cases[] = {
      {DrawRemainTime(90001.9), "1D 1H 1S"},
      {DrawRemainTime(0), ""},
      {DrawAbstractRemainTime(3600), "1h "},
      {DrawAbstractRemainTime(-5), "0s"},
      {ConvertRemainTime(90061, 2), "1d 1h"},
      {ConvertRemainTime(86401, 2), "1d 1s"},
      {ConvertRemainTime(90061, 0), "1d"},
      {ConvertRemainTime(59, 0), ""},
      {ToRemainTimeString(61, 4), "1M 1S"},
      {ToRemainTimeString(0, 1), "0S"},
      {ToRemainTimeString(0, 0), ""},
      {GetDrawTime(0, 59s), "59S"},
      {GetPassTimeString(kStart.count() - 150), "2M ago"},
      {GetPassTimeString(kStart.count() + 7200), "0M ago"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST_F(RulesTest, NumberTexts) {
  EXPECT_EQ(DrawNumber(-5), "0");
  EXPECT_EQ(DrawFloatNumber(1234.567, 2), "1,234.57");
  EXPECT_EQ(DrawFloatNumber(2, 2), "2");
  // The unit is chosen before rounding, so 999,999 stays in thousands and rounds up to 1000K.
  // Thousands keep one decimal, as -1250 shows with -1.3K, and millions keep two.
  const std::pair<int64_t, const char*> amounts[] = {{-999, "-999"},     {1000, "1K"},         {-1250, "-1.3K"},
                                                     {999'999, "1000K"}, {1'255'000, "1.26M"}, {1'000'000'000, "1B"}};
  for (const auto& [amount, text] : amounts) EXPECT_EQ(ChangeMoney(amount), text);

  Localization::RegisterLocale("koKR", false);
  Localization::SetCurrentLocale("koKR", [] {});
  // The digits are grouped in fours, as the Korean units are. With false, two groups that are not
  // zero are shown: the 9012 is dropped here, but the 5 below stays because the groups between are
  // empty.
  EXPECT_EQ(ToMoneyString(1234'5678'9012, false), "1234억 5678만");
  EXPECT_EQ(ToMoneyString(1234'5678'9012, true), "1234억 5678만 9012");
  EXPECT_EQ(ToMoneyString(1'0000'0000'0005, false), "1조 5");
  // Negative amounts give an empty text, whereas zero is written out.
  EXPECT_EQ(ToMoneyString(-1, false), "");
  EXPECT_EQ(ToMoneyString(-1'0000'0000'0005, true), "");
  EXPECT_EQ(ToMoneyString(0, false), "0");
}

TEST_F(RulesTest, NamesTakeTheColourOfTheirGrade) {
  Table("FLM_Item", R"({"Item": [{"Index": 1, "Grade": 3, "NameLocale": "Sword_Name"},
                                 {"Index": 2, "Grade": 0, "NameLocale": "Sword_Name"}]})");
  // The first number becomes the "+7" prefix and the second the count in brackets. A prefix of 0
  // is left out, as the next line shows, where the grey also replaces the grade's colour.
  EXPECT_EQ(GetItemNameCount(TableManager::GetItem(1), 7, 12), "<color=#009BFF>+7 Sword(12)</color>");
  EXPECT_EQ(GetItemDisableName(TableManager::GetItem(1), 0), "<color=#7588a9>Sword</color>");
  EXPECT_EQ(GetItemName(TableManager::GetItem(2), 0), "Sword</color>");
  EXPECT_EQ(GetItemName(nullptr, 1), "");
}

// Only the first four classes are named; the other two show by their class icons alone.
TEST_F(RulesTest, AnItemsClassesAreNamedInTheirOrder) {
  Table("FLM_Item", R"({"Item": [
    {"Index": 1, "IsEquipFighter": true, "IsEquipGunner": true, "IsEquipDancer": true, "IsEquipDoctor": true,
     "IsEquipPolice": true, "IsEquipEngineer": true},
    {"Index": 2, "IsEquipDoctor": true, "IsEquipFighter": true},
    {"Index": 3, "IsEquipFighter": true, "IsEquipGunner": true, "IsEquipDancer": true, "IsEquipDoctor": true,
     "IsEquipPolice": true},
    {"Index": 4, "IsEquipGunner": true, "IsEquipEngineer": true},
    {"Index": 5, "IsEquipPolice": true}, {"Index": 6}]})");
  // Item 1 has all six classes and gets the one common text, while item 3 lacks only the engineer
  // and is listed by name. Item 2 sets Doctor before Fighter in its row, yet Fighter comes first.
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "All classes"}, {2, "Fighter,Doctor"}, {3, "Fighter,Gunner,Dancer,Doctor"}, {4, "Gunner"}, {5, ""}, {6, ""}};
  for (const auto& [index, text] : cases) {
    EXPECT_EQ(ItemClassText(*TableManager::GetItem(index)), text) << "item " << index;
  }
}

TEST_F(RulesTest, AnItemsSourcesAreListedOnceEach) {
  // Item 7 is sold twice under ShopType_Use, which must be named once. Item 8 is sold only under
  // ShopType_Test, which does not count as a source.
  Table("FLM_Shop", R"({"Shop": [{"Index": 1, "BuyItemId": 7, "ShopType": "ShopType_Use"},
    {"Index": 2, "BuyItemId": 7, "ShopType": "ShopType_Guild"}, {"Index": 3, "BuyItemId": 7, "ShopType": "ShopType_Use"},
    {"Index": 4, "BuyItemId": 8, "ShopType": "ShopType_Test"}]})");
  // The item is reached through the reward group: the production names group 5, and the group
  // holds item 7.
  Table("FLM_Production", R"({"NormalProduction": [{"Index": 1, "ReseultBonusIndex": 5}],
    "RandomProductionReward": [{"GroupIndex": 5, "RewardItemIndex": 7, "IsMainViewItem": true}]})");
  Table("FLM_Gacha", R"({"Gacha": [{"Index": 30, "ItemIndex": 7}, {"Index": 31, "ItemIndex": 7}]})");
  // The unit's drop group is gacha 31, which holds item 7, and this is what makes it a monster
  // drop.
  Table("FLM_Unit", R"({"Unit": [{"Index": 2}], "UnitData": [{"Index": 2, "BoosterDropGroup": 31}]})");
  EXPECT_EQ(MakeItemGainInfo(7),
            "GainType_ShopNpc (ShopType_Use, ShopType_Guild)/GainType_Make/GainType_Box_1/GainType_MonsterDrop");
  EXPECT_EQ(MakeItemGainInfo(8), "GainType_None");
}

TEST_F(RulesTest, TooltipsFollowAnAbilityChainEvenWhenItLoopsOrBreaks) {
  // Abilities 1 and 2 invoke each other, and 3 invokes a row that does not exist; following either
  // chain has to end.
  Table("FLM_ApplyAbility", R"({"Ability": [
    {"Index": 1, "InvokeAbilityIndex": 2, "MaxOverLap": 2, "AbilityType": "AbilityType_Hp", "AbilityValue": -4},
    {"Index": 2, "InvokeAbilityIndex": 1, "MaxOverLap": 5, "AbilityType": "AbilityType_AtkSpeed", "AbilityValue": 9},
    {"Index": 3, "InvokeAbilityIndex": 99, "MaxOverLap": 3}]})");
  Table("FLM_System", R"({"ItemToolTipView": [{"AbilityType": "AbilityType_AtkSpeed", "IsPer": true}]})");
  // The greatest limit along the chain counts: 2 and 5 give 5.
  EXPECT_EQ(GetAbilityOverlapCountForTooltip(1, 0), 5);
  EXPECT_EQ(GetAbilityOverlapCountForTooltip(3, 0), 3);
  // The invoked ability is written before the one that invokes it. The per cent sign comes from
  // the view table, which lists only AtkSpeed.
  EXPECT_EQ(MakeAbilityData(1),
            "<color=green>AbilityType_AtkSpeed +9%</color>\n<color=red>AbilityType_Hp -4</color>\n");

  AblilityData base, enchanted;
  base.SetAblilityTy(TBL::AbilityType_Hp, -3);
  enchanted.SetAblilityTy(TBL::AbilityType_Hp, 2);
  // The bracket holds the difference from the base, 2 - (-3) = 5, not the enchanted value itself.
  EXPECT_EQ(MakeAblityItemDataString("AbilityType_Hp", base, enchanted, TBL::AbilityType_Hp),
            "Hp : <color=#FF0000>-3</color><color=#00FF00> (5)</color>");
}

TEST(BaseStats, EachGrowsIntoItsOwnAbilities) {
  const auto has = [](TBL::AbilityType stat, TBL::AbilityType ability) {
    // Compares iterators from two calls, so both calls must refer to the same stored list.
    return std::ranges::find(AbilitiesFedBy(stat), ability) != AbilitiesFedBy(stat).end();
  };
  EXPECT_TRUE(has(TBL::AbilityType_Str, TBL::AbilityType_NearDmg));
  EXPECT_FALSE(has(TBL::AbilityType_Str, TBL::AbilityType_MagicDmg));
  EXPECT_TRUE(has(TBL::AbilityType_Wealth, TBL::AbilityType_ReduceDmg));
  // Weight is fed by two stats, so the lists may overlap.
  EXPECT_TRUE(has(TBL::AbilityType_Con, TBL::AbilityType_Weight) && has(TBL::AbilityType_Str, TBL::AbilityType_Weight));
  EXPECT_TRUE(AbilitiesFedBy(TBL::AbilityType_Hp).empty()) << "not a base stat";
}

TEST_F(RulesTest, NamesAreWeighed) {
  // A Hangul syllable weighs 2: two make 4 and fit into 5, a third would make 6.
  EXPECT_EQ(TrimStringWithLengthOfByte("가나다", 5), "가나");
  // The emoji weighs 4 and is never cut in half, so with 3 only the letter remains.
  EXPECT_EQ(TrimStringWithLengthOfByte("a😀", 3), "a");
  EXPECT_TRUE(CheckLengthOfByte("a😀", 5, 5));
  // The accepted weight runs from 4 to 12: six syllables make 12 and pass, "abc" has 3 and the
  // added "a" makes 13. The space and the accented letter are refused whatever the weight.
  for (const char* good : {"abcd", "가나다라마바", "กขคง"}) EXPECT_TRUE(IsEnableThaiString(good)) << good;
  for (const char* bad : {"abc", "ab cd", "가나다라마바a", "abcé"}) EXPECT_FALSE(IsEnableThaiString(bad)) << bad;
}

TEST_F(RulesTest, WeakPhonesAreKnownByTheirGraphics) {
  // Names are compared with their case, so "Mali-g76" is not taken for "Mali-G76".
  const std::pair<const char*, bool> devices[] = {
      {"Adreno (TM) 405", true}, {"Adreno (TM) 506", false}, {"Mali-g76", false},       {"Mali-G76", true},
      {"Mali-T628", false},      {"Mali-T720", true},        {"PowerVR SGX 544", true}, {"Generic", false}};
  for (const auto& [name, weak] : devices) {
    Device::Facts().GraphicsDevice = name;
    EXPECT_EQ(IsLowDevice(), weak) << name;
  }
  // The loop has left "Generic" in place, which is not weak by name, so the graphics interface
  // alone decides here.
  Device::Facts().GraphicsApi = "OpenGL ES 2.0";
  EXPECT_TRUE(IsLowDevice());
  // On Linux the answer is no, even with the same old graphics interface still set.
  Device::Facts().Platform = PlatformKind::Linux;
  EXPECT_FALSE(IsLowDevice());
}

TEST_F(RulesTest, TheAutoPlayRecordSumsItemsAndCountsTheWholeTime) {
  char_auto_play_record::StartRecord();
  // Item 7 is used twice, 2 at a time, and must appear as one entry with 4.
  for (const int item : {7, 8, 7}) char_auto_play_record::UseItemRecord(item, 2);
  Pass(75);
  EXPECT_THAT(char_auto_play_record::EndRecord()->ToJson(),
              testing::AllOf(testing::StartsWith(R"({"used_item_list":[{"item_index":7,"item_count":4},)"
                                                 R"({"item_index":8,"item_count":2}],"remain_time":75,"zen":0,)"),
                             testing::HasSubstr(R"("guild_name":null,"server_name":"")"),
                             testing::EndsWith(R"("retryCount":0,"type":0})")));
  // Ending a record also removes it, so a second call has nothing to return.
  EXPECT_FALSE(char_auto_play_record::EndRecord());
}

}  // namespace
}  // namespace farland
