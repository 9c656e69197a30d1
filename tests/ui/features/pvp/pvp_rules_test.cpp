#include <gtest/gtest.h>

#include "data/state/item_manager.h"
#include "data/tables/groups/stage_table.h"
#include "tests/data/state/store_test.h"
#include "ui/features/pvp/state/colosseum_schedule.h"
#include "ui/features/pvp/state/pvp_manager.h"

namespace farland {
namespace {

using namespace std::chrono_literals;

// The parole price: a block of items for each whole block of the term left, never less than one block.
TEST(ParolePriceTest, ChargesTheWholeBlocksLeftAndAtLeastOne) {
  struct Case {
    double left;
    uint32_t blockSeconds, itemsPerBlock;
    int64_t price;
  };
  for (const Case& c : {Case{3599, 600, 2, 10}, Case{3599.9, 600, 2, 10}, Case{500, 600, 2, 2}, Case{0, 600, 2, 2},
                        Case{-5, 600, 2, 2}, Case{600, 600, 2, 2}, Case{3599, 0, 2, 2}, Case{3599, 600, 0, 0}}) {
    EXPECT_EQ(ParolePrice(c.left, c.blockSeconds, c.itemsPerBlock), c.price) << c.left << " s, " << c.blockSeconds;
  }
}

TBL::FLM_Stage::Colosseum ColosseumOpenAt(std::vector<uint32_t> hours, std::vector<uint32_t> notices = {}) {
  TBL::FLM_Stage::Colosseum row;
  row.OpenTime = std::move(hours);
  row.EnterNoti = std::move(notices);
  return row;
}

DateTime At(int day, int hour, int minute, int second = 0) {
  return DateTime::FromUnixSeconds(0).AddDays(day).AddHours(hour).AddMinutes(minute).AddSeconds(second);
}

// A colosseum is entered only in the hour before one of its opening hours; midnight follows 23 o'clock.
TEST(ColosseumOpeningTest, OnlyTheHourBeforeAnOpeningCounts) {
  const auto nine = ColosseumOpenAt({21});
  EXPECT_EQ(NextColosseumOpening(nine, At(3, 20, 49, 30)), At(3, 21, 0));
  EXPECT_EQ(NextColosseumOpening(nine, At(3, 21, 10)), std::nullopt);
  EXPECT_EQ(NextColosseumOpening(nine, At(3, 19, 59)), std::nullopt);
  EXPECT_EQ(NextColosseumOpening(ColosseumOpenAt({12, 0}), At(3, 23, 30)), At(4, 0, 0));
}

// A notice of c minutes comes in the minute 59 - c of the hour before the opening.
TEST(ColosseumOpeningTest, NoticesComeInTheirMinute) {
  const auto row = ColosseumOpenAt({21}, {5, 1});
  EXPECT_EQ(ColosseumNoticesDue(row, At(3, 20, 54, 10)), std::vector<uint32_t>{5});
  EXPECT_EQ(ColosseumNoticesDue(row, At(3, 20, 58)), std::vector<uint32_t>{1});
  EXPECT_TRUE(ColosseumNoticesDue(row, At(3, 20, 55)).empty());
  EXPECT_TRUE(ColosseumNoticesDue(row, At(3, 19, 54)).empty());
}

// The notices go to the colosseum's levels; entering asks for the lowest level and the fare of its teleport row.
using ColosseumEntryTest = StoreTest;
TEST_F(ColosseumEntryTest, TheLowestLevelAndTheFareAreCheckedBeforeTheJoinIsSent) {
  Table("FLM_Teleport", R"({"Teleport": [{"Index": 7, "ItemCost": 300}]})");
  TBL::FLM_Stage::Colosseum row;
  row.Level = 20;
  row.MaxLevel = 30;
  row.TeleportIndex = 7;
  EXPECT_EQ(ColosseumEnterPrice(row), 300);
  EXPECT_FALSE(IsColosseumLevel(row, 19));
  EXPECT_TRUE(IsColosseumLevel(row, 20) && IsColosseumLevel(row, 30));
  EXPECT_FALSE(IsColosseumLevel(row, 31));
  EXPECT_STREQ(ColosseumJoinRefusal(row, 19, 1000), "Colosseum_ErrorPopup_01");
  EXPECT_STREQ(ColosseumJoinRefusal(row, 20, 299), "Colosseum_ErrorPopup_03");
  EXPECT_EQ(ColosseumJoinRefusal(row, 45, 300), nullptr) << "the highest level is the server's to check";
  row.TeleportIndex = 8;
  EXPECT_EQ(ColosseumJoinRefusal(row, 20, 0), nullptr) << "without a teleport row entering is free";
}

// Revenge and a bounty are for deaths that came with revenge time, each while its own count lasts.
TEST(PvpRevengeTest, OnlyADeathWithTimeAndCountsLeftIsGoneAfter) {
  using Kind = FarlandProtocol::PVP_HISTORY_TYPE;
  struct Case {
    Kind kind;
    int32_t revengeTime;
    int16_t revenges, bounties;
    bool revenge, bounty;
  } cases[] = {{Kind::DEATH, 60, 2, 1, true, true},  {Kind::KILL, 60, 2, 1, false, false},
               {Kind::NONE, 60, 2, 1, false, false}, {Kind::DEATH, 0, 2, 1, false, false},
               {Kind::DEATH, 60, 0, 1, false, true}, {Kind::DEATH, 60, 2, 0, true, false}};
  for (const Case& c : cases) {
    PvpHistoryInfo info;
    info.HistoryType = c.kind;
    info.RevengeEndTime = c.revengeTime;
    info.RemainRevenge = c.revenges;
    info.RemainWanted = c.bounties;
    EXPECT_EQ(PvpManager::CanRevenge(info), c.revenge) << static_cast<int>(c.kind) << " " << c.revengeTime;
    EXPECT_EQ(PvpManager::CanPutBounty(info), c.bounty) << static_cast<int>(c.kind) << " " << c.revengeTime;
  }
}

// A bounty is paid in its currency: the least prize needs that much of it, and the most is what the bag holds.
class BountyTest : public StoreTest {
 protected:
  BountyTest() {
    Table("FLM_Vars", R"({"PVP_WantedCash_ItemIndex": 5, "PVP_WantedCash_Min": 100, "PVP_WantedCash_Max": 1000})");
    Table("FLM_Item", R"({"Item": [{"Index": 5, "ItemUseType": "ItemUseType_Etc"}]})");
  }
  void Hold(int64_t amount) { items.Refresh({Share(ItemInfo{.ItemSeq = 1, .ItemIndex = 5, .ItemAmount = amount})}); }

  ItemManager& items = Make<ItemManager>();
};

TEST_F(BountyTest, TheFundsBoundThePrize) {
  EXPECT_EQ(PvpManager::BountyFunds(), std::nullopt);
  EXPECT_STREQ(PvpManager::BountyRefusal(), "Chatting_UI_021") << "nothing held, and the least prize is not 0";
  EXPECT_EQ(PvpManager::MostBounty(), 1000);
  Hold(99);
  EXPECT_EQ(PvpManager::BountyFunds(), 99);
  EXPECT_STREQ(PvpManager::BountyRefusal(), "Chatting_UI_021");
  Hold(400);
  EXPECT_EQ(PvpManager::BountyRefusal(), nullptr);
  EXPECT_EQ(PvpManager::MostBounty(), 400);
  Hold(5000);
  EXPECT_EQ(PvpManager::MostBounty(), 1000);
  EXPECT_EQ(PvpManager::BountyPrize(0), 100);
  EXPECT_EQ(PvpManager::BountyPrize(250), 250);
  EXPECT_EQ(PvpManager::BountyPrize(2000), 1000);

  items.Refresh({});
  Table("FLM_Vars", R"({"PVP_WantedCash_ItemIndex": 5, "PVP_WantedCash_Min": 0, "PVP_WantedCash_Max": 1000})");
  EXPECT_EQ(PvpManager::BountyRefusal(), nullptr) << "a least prize of 0 needs no currency";
}

// A control changes one part of a kind's taunt; the rest goes out as stored, from that kind's own fields.
TEST(TauntChangeTest, TheRestOfTheKindIsSentAsStored) {
  const KillDeathPerformanceInfo stored{.SetKillEmoticonIndex = 1,
                                        .SetKillGraveStoneTauntEmoticonIndex = 2,
                                        .SetKillMessage = "gg",
                                        .SetKillMessageNotiFlag = true,
                                        .SetDeathEmoticonIndex = 3,
                                        .SetDeathMessage = "next time",
                                        .SetDeathMessageNotiFlag = false,
                                        .GraveStoneEmoticonIndex = 4};
  const TauntSetting kill = TauntChange{.performance = 9}.Over(stored, kTauntKill);
  EXPECT_EQ(kill.emotion, 1);
  EXPECT_EQ(kill.performance, 9);
  EXPECT_EQ(kill.message, "gg");
  EXPECT_TRUE(kill.flag);
  const TauntSetting death = TauntChange{.emotion = 8}.Over(stored, kTauntDeath);
  EXPECT_EQ(death.emotion, 8);
  EXPECT_EQ(death.performance, 4);
  EXPECT_EQ(death.message, "next time");
  EXPECT_FALSE(death.flag);
}

class PvpManagerTest : public StoreTest {
 protected:
  static Shared<PvpHistoryInfo> Record(int32_t seq, std::string nick, int16_t revenge = 3) {
    auto info = Share(PvpHistoryInfo{});
    info->PVPHistorySeq = seq;
    info->TargetCharNick = std::move(nick);
    info->RemainRevenge = revenge;
    return info;
  }

  PvpManager& pvp = Make<PvpManager>();
};

// A record arriving again is copied into the stored one, which is told as changed; the dictionary adds nothing.
TEST_F(PvpManagerTest, ARecordOfAKnownSequenceIsChangedInPlace) {
  const auto first = Record(7, "Bobby");
  pvp.AddPvpHistoryInfo(first);
  int added = 0;
  Shared<PvpHistoryInfo> changed;
  pvp.PvpHistoryDictionary().Added.Subscribe(&pvp, [&] { ++added; });
  pvp.PvpHistorySubject().Subscribe(&pvp, [&](const Shared<PvpHistoryInfo>& info) { changed = info; });
  pvp.AddPvpHistoryInfo(Record(7, "Robert", 1));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(changed, first);
  EXPECT_EQ(pvp.GetPvpHistoryInfo(7), first);
  EXPECT_EQ(first->TargetCharNick, "Robert");
  EXPECT_EQ(first->RemainRevenge, 1);
}

// Counts of a sequence that is not stored, or negative, change nothing; deleting one that is not stored does nothing.
TEST_F(PvpManagerTest, CountsOfUnknownSequencesAreIgnored) {
  pvp.AddPvpHistoryInfo(Record(3, "Bobby", 4));
  int removed = 0;
  pvp.PvpHistoryDictionary().Removed.Subscribe(&pvp, [&] { ++removed; });
  pvp.UpdatePvpHistoryInfoRevenge(-1, 0);
  pvp.UpdatePvpHistoryInfoRevenge(9, 0);
  pvp.UpdatePvpHistoryInfoWanted(9, 0);
  pvp.DeletePvpHistoryInfo(9);
  EXPECT_EQ(pvp.GetPvpHistoryInfo(3)->RemainRevenge, 4);
  EXPECT_EQ(pvp.GetPvpHistoryInfo(-1), nullptr);
  EXPECT_EQ(removed, 0);
  pvp.UpdatePvpHistoryInfoRevenge(3, 2);
  pvp.UpdatePvpHistoryInfoWanted(3, 1);
  EXPECT_EQ(pvp.GetPvpHistoryInfo(3)->RemainRevenge, 2);
  EXPECT_EQ(pvp.GetPvpHistoryInfo(3)->RemainWanted, 1);
  pvp.DeletePvpHistoryInfo(3);
  EXPECT_EQ(removed, 1);
}

}  // namespace
}  // namespace farland
