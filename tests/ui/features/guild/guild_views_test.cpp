// What the guild windows compute before they show it: logout and wait texts, history lines, the members' order and
// the experience bar.

#include "data/tables/groups/guild_table.h"
#include "rules/server_clock.h"
#include "tests/data/state/store_test.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_history.h"
#include "ui/features/guild/view/guild_info.h"
#include "ui/features/guild/view/guild_members.h"
#include "ui/features/guild/view/guild_war.h"

namespace farland {
namespace {

using namespace std::chrono_literals;
using FarlandProtocol::GuildMemberGradeType;

// The tests call static and free functions with made-up values, so no guild is loaded. The short
// locale texts make it visible in each result which key was chosen.
class GuildViewsTest : public StoreTest {
 protected:
  // With a fixed clock, the time the test counts back from and the time the helper reads are the
  // same. A running clock could turn 59 seconds into a minute.
  GuildViewsTest() : StoreTest({.wallClock = Clock::WallTime(1'700'000'000s)}) {
    Table("FLM_Locale", R"({"Locale": [
      {"KeyId": "Common_65", "Value": "{0}s ago"}, {"KeyId": "Common_66", "Value": "{0}m ago"},
      {"KeyId": "Common_67", "Value": "{0}h ago"}, {"KeyId": "Common_68", "Value": "{0}d ago"},
      {"KeyId": "Common_85", "Value": "{0}d"}, {"KeyId": "Common_86", "Value": "{0}h"},
      {"KeyId": "Common_87", "Value": "{0}m"}, {"KeyId": "Common_88", "Value": "{0}s"},
      {"KeyId": "Guild_UI_text_15", "Value": "Master"}, {"KeyId": "Guild_UI_text_16", "Value": "Elder"},
      {"KeyId": "Guild_UI_text_17", "Value": "Member"}, {"KeyId": "Plain", "Value": "<{0}>"},
      {"KeyId": "Two", "Value": "{0}+{1}"}, {"KeyId": "Sword_Name", "Value": "Sword"},
      {"KeyId": "Guild_History_AuthorityChange", "Value": "{0} is now {1}"},
      {"KeyId": "Guild_History_Enchant", "Value": "{0} made {1}"}]})");
    Table("FLM_Item", R"({"Item": [{"Index": 12345, "NameLocale": "Sword_Name"}]})");
  }
};

TEST_F(GuildViewsTest, LogoutsAreToldInTheirLargestUnitEitherWay) {
  // The pairs sit on both sides of each change of unit, and the rest is cut off, not rounded: 3599
  // seconds are 59 minutes. The last one lies 25 hours in the future and is told as if it were
  // past, so the sign is dropped.
  for (const auto& [ago, text] : {std::pair{59, "59s ago"},
                                  {60, "1m ago"},
                                  {3599, "59m ago"},
                                  {3600, "1h ago"},
                                  {86399, "23h ago"},
                                  {86400, "1d ago"},
                                  {-90000, "1d ago"}}) {
    EXPECT_EQ(GuildHelper::GetLogOutTimeText(Helpers::GetNowLocalTime().AddSeconds(-ago)), text) << ago;
  }
}

TEST_F(GuildViewsTest, OnlyTheThreeGradesHaveTexts) {
  // Grades arrive as numbers, so values outside 1 to 3 can occur; they give an empty text and not
  // an error.
  for (const auto& [grade, text] : {std::pair{0, ""}, {1, "Member"}, {2, "Elder"}, {3, "Master"}, {4, ""}}) {
    EXPECT_EQ(GuildHelper::GetGradeString(static_cast<GuildMemberGradeType>(grade)), text) << grade;
  }
}

// A wait of a day or more keeps its days.
TEST_F(GuildViewsTest, WarWaitsKeepTheirDays) {
  // 25 hours are one day and one hour, and only the day is shown. Hours and minutes likewise drop
  // what is left over, and the fraction in 90.7 does no harm.
  EXPECT_EQ(GuildWarItemSlot::WaitText(25 * 3600), "1d");
  EXPECT_EQ(GuildWarItemSlot::WaitText(5 * 3600 + 10), "5h");
  EXPECT_EQ(GuildWarItemSlot::WaitText(90.7), "1m");
}

TEST_F(GuildViewsTest, HistoryLinesFollowTheirArguments) {
  // The message holds the arguments separated by commas, and the key picks the locale text that
  // they fill in.
  const auto line = [](std::string key, std::string message) {
    return GuildHistorySlot::LineOf({.MessageKey = std::move(key), .Message = std::move(message)});
  };
  EXPECT_EQ(line("Plain", "Anna"), "<Anna>");
  // An empty message still counts as one empty argument, so the line is shown with nothing in its
  // place.
  EXPECT_EQ(line("Plain", ""), "<>");
  EXPECT_EQ(line("Two", "Anna,Bob"), "Anna+Bob");
  // For this key the second argument is a grade number and is turned into its text, 2 into
  // "Elder". The unknown 9 leaves the place empty but keeps the line.
  EXPECT_EQ(line("Guild_History_AuthorityChange", "Bob,2"), "Bob is now Elder");
  EXPECT_EQ(line("Guild_History_AuthorityChange", "Bob,9"), "Bob is now ");
  // Here the second argument is an item index, resolved through the item table to a locale key and
  // then to "Sword". The third is put before the name as "+7", so three arguments fill two places.
  EXPECT_EQ(line("Guild_History_Enchant", "Anna,12345,7"), "Anna made +7 Sword");
  // Three arguments under a key without a rule of its own give no line at all.
  EXPECT_EQ(line("Two", "a,b,c"), std::nullopt);
}

// The player first even as a plain member; then grade, contribution and level; ties keep their order.
TEST_F(GuildViewsTest, MembersAreOrderedByFourStableSorts) {
  const auto member = [](std::string nick, int grade, int point, int level) {
    return Share(CGuildMemberInfo{.CharNick = std::move(nick),
                                  .CharacterLevel = level,
                                  .GuildPoint = point,
                                  .GradeType = static_cast<GuildMemberGradeType>(grade)});
  };
  // "Me" has the lowest values and still leads. Master and Elder have no points but go before
  // members with 50, so grade outweighs contribution; HighLv passes the tied pair by level 20
  // against 9. With stable sorts, the key that counts most has to be sorted last.
  std::vector<Shared<CGuildMemberInfo>> members{
      member("Low", 1, 10, 5),   member("TiedA", 1, 50, 9), member("Me", 1, 0, 1),      member("Elder", 2, 0, 1),
      member("TiedB", 1, 50, 9), member("Master", 3, 0, 1), member("HighLv", 1, 50, 20)};
  std::vector<std::string> order;
  for (const auto& each : GuildUI_MemberManage::OrderMembers(members, "Me")) order.push_back(each->CharNick);
  EXPECT_EQ(order, (std::vector<std::string>{"Me", "Master", "Elder", "HighLv", "TiedA", "TiedB", "Low"}));
}

TEST_F(GuildViewsTest, TheExperienceBarShowsOnlyProgressWithinTheLevel) {
  // NextExp is the total at which the level begins and NeedExp the amount it takes to fill. 450
  // points are thus 450 - 200 = 250 of 500, half a bar.
  const TBL::FLM_Guild::GuildLevel level{.Level = 2, .NextExp = 200, .NeedExp = 500};
  const TBL::FLM_Guild::GuildLevel top{.Level = 10, .NextExp = 9000, .NeedExp = 0};
  EXPECT_EQ(GuildExpOf(450, &level).text, "250/500");
  EXPECT_FLOAT_EQ(GuildExpOf(450, &level).bar, 0.5f);
  // Exactly at the level's start there is no progress yet, and the text is "0%" instead of
  // "0/500".
  EXPECT_EQ(GuildExpOf(200, &level).text, "0%");
  // The top level needs nothing more. Its NeedExp of 0 must never become a divisor, however many
  // points there are.
  EXPECT_EQ(GuildExpOf(99999, &top).text, "0%");
  EXPECT_EQ(GuildExpOf(700, &level).text, "500/500");
  // Points below the level's start are none, not four billion.
  EXPECT_EQ(GuildExpOf(150, &level).text, "0/500");
  // Only the text is held at zero. The bar keeps the negative share, (150 - 200) / 500 = -0.1, so
  // whoever draws it must expect values below 0.
  EXPECT_LT(GuildExpOf(150, &level).bar, 0);
  // A level without a table row comes as a null pointer and is shown as no progress.
  EXPECT_EQ(GuildExpOf(10, nullptr).text, "0%");
}

}  // namespace
}  // namespace farland
