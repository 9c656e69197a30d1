/*
 * Checks the rules behind the event screens: when an event is open, attendance cycles, rewards
 * that wait, event quests and their boards, and the keep time of mails. The pure rules take the
 * time or record as arguments, while the store tests load small JSON tables, feed records to the
 * managers as they would arrive, and read back lists, marks and counted notices. Quest changes
 * enter through the quest store and spread from there to the event-quest lists, the boards and the
 * marks, so several tests hold quests before or after registering an event. Order matters in these
 * tests, as each step builds on the state the last one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "tests/data/state/store_test.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_quest_board.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {

// Monday 10 May 2021, 12:00 UTC.
constexpr int64_t kMonday = 1620648000;

DateTime At(int64_t unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds); }

TEST(EventTime, AnEventRunsFromItsStartToJustBeforeItsEnd) {
  // The end is exclusive: with a length of 3600 seconds, second 3599 is open and second 3600 is
  // not.
  const EventInfo event{.EventIndex = 1, .StartTime = kMonday, .EndTime = kMonday + 3600};
  EXPECT_FALSE(event_time::IsOpen(event, At(kMonday - 1)));
  EXPECT_TRUE(event_time::IsOpen(event, At(kMonday)));
  EXPECT_TRUE(event_time::IsOpen(event, At(kMonday + 3599)));
  EXPECT_FALSE(event_time::IsOpen(event, At(kMonday + 3600)));
}

TEST(EventTime, TheHoursOfTheDayIncludeTheEndHourAndAStartOf24NeverOpens) {
  struct Case {
    int8_t start, end;
    int hour, minute;
    bool inside;
  };
  // Unlike the event's end time, the end hour is included: 0 to 22 is open at 22:59 and closed at
  // 23:00. A start of 24 is above any hour of the day, which is how a day is marked as closed.
  const Case cases[] = {
      {0, 23, 0, 0, true},    {0, 23, 23, 59, true},   {0, 22, 22, 59, true},  {0, 22, 23, 0, false},
      {10, 12, 9, 59, false}, {10, 12, 10, 0, true},   {10, 12, 12, 59, true}, {10, 12, 13, 0, false},
      {24, 23, 0, 0, false},  {24, 23, 23, 30, false},
  };
  for (const Case& each : cases) {
    // Monday's two fields are the ones changed; the others keep their defaults, which mean open
    // all day. Tuesday is asked below to show that one day's hours do not leak into the next.
    EventInfo event;
    event.MonDayStartHour = each.start;
    event.MonDayEndHour = each.end;
    const DateTime monday = DateTime(2021, 5, 10, each.hour, each.minute);
    // The hours are int8_t, which a stream would print as characters, so they are widened to int
    // for the message.
    EXPECT_EQ(event_time::IsInsideHours(event, monday), each.inside)
        << int{each.start} << "-" << int{each.end} << " at " << each.hour << ":" << each.minute;
    // The other days keep their own hours: all day.
    EXPECT_TRUE(event_time::IsInsideHours(event, monday.AddDays(1)));
  }
}

class AttendanceTest : public StoreTest {
 protected:
  EventRewardManager& rewards = Make<EventRewardManager>();
};

TEST_F(AttendanceTest, TheLoginTellsWhetherTodayIsClaimedByTheHourOfTheLastClaim) {
  // 10 May 2023, 09:00.
  const int32_t last = 23051009;
  // The arguments are the group, the days claimed, the last claim and the present time. The claim
  // is packed as two digits each of year, month, day and hour, so 23051009 is 10 May 2023, 09:00.
  // It holds for 24 hours: at 08:59 the next day it still counts as today's, at 09:00 it no longer
  // does.
  rewards.TakeAttendanceInfo(0, 5, last, DateTime(2023, 5, 11, 8, 59));
  EXPECT_TRUE(rewards.IsAttendance.Get());
  rewards.TakeAttendanceInfo(0, 5, last, DateTime(2023, 5, 11, 9, 0));
  EXPECT_FALSE(rewards.IsAttendance.Get());
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 5);
}

TEST_F(AttendanceTest, NeverAndNonsenseCountAsNotClaimed) {
  rewards.TakeAttendanceInfo(0, 3, 0, DateTime(2023, 5, 10, 10, 0));
  // A last claim of 0 is replaced by a fixed early hour in the same packed form, so the later
  // arithmetic has a real date to work on and finds it long past.
  EXPECT_EQ(rewards.AttendanceLastAttendanceTime, 20070115);
  EXPECT_FALSE(rewards.IsAttendance.Get()) << "0 stands for 1 July 2020, 15:00";
  // Month 13, hour 24, a negative number and month 48 name no real hour. Such values must lead to
  // "not claimed" rather than to a failure or to a claim that blocks the day.
  for (const int32_t invalid : {23130109, 23051024, -5, 2147483647}) {
    rewards.TakeAttendanceInfo(0, 3, invalid, DateTime(2023, 5, 10, 10, 0));
    EXPECT_FALSE(rewards.IsAttendance.Get()) << invalid;
  }
}

TEST_F(AttendanceTest, AFinishedCycleStartsAgainOnlyOnceItsLastDayIsOver) {
  const DateTime soon = DateTime(2023, 5, 10, 12, 0), later = DateTime(2023, 5, 12, 12, 0);
  // A count of 31 is cut to the 28 days of a cycle. Three hours after the last claim the full
  // cycle is still kept, with its group, so the board can show it finished.
  rewards.TakeAttendanceInfo(4, 31, 23051009, soon);
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 28);
  EXPECT_EQ(rewards.AttendanceGroup.Get(), 4);
  // Two days later the claim has run out, so the finished cycle goes back to day 0 and group 0.
  // The next call shows that 27 days do not count as finished, however old the claim is.
  rewards.TakeAttendanceInfo(4, 28, 23051009, later);
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 0);
  EXPECT_EQ(rewards.AttendanceGroup.Get(), 0);
  rewards.TakeAttendanceInfo(4, 27, 23051009, later);
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 27);

  // A new day clears the claim in any case but resets the count and group only from a full 28, so
  // 27 stays and 28 becomes 0.
  rewards.IsAttendance.Set(true);
  rewards.StartNewDay();
  EXPECT_FALSE(rewards.IsAttendance.Get());
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 27);
  rewards.AttendanceCurCount.Set(28);
  rewards.StartNewDay();
  EXPECT_EQ(rewards.AttendanceCurCount.Get(), 0);
  EXPECT_EQ(rewards.AttendanceGroup.Get(), 0);
}

TEST_F(AttendanceTest, ANewCharactersTutorialEndsOnceTheBoardCloses) {
  UserInfo& user = Make<UserInfo>();
  // Init puts the user into the state of a new character, with the tutorial not ended; the
  // assertion guards that starting point, as otherwise the last check would prove nothing.
  user.Init();
  ASSERT_FALSE(user.IsEndTutorial);
  rewards.AttendanceClosed();
  EXPECT_TRUE(user.IsEndTutorial);
}

// The board shows the cycle's group's row for each day, the last where several name one; a negative group shows none.
TEST_F(AttendanceTest, TheBoardHoldsTheCyclesRowsAndTodayFollowsTheClaim) {
  // Group 4 names day 1, day 3 twice and day 29; group 5 names day 2. Day 29 lies beyond the
  // cycle's 28 slots and must be dropped without touching memory past them.
  Table("FLM_Event", R"({"Attendance": [
    {"id": 1, "AttendanceGroup": 4, "AttendanceCount": 1, "RewardItem": ["1001:0:1"]},
    {"id": 2, "AttendanceGroup": 5, "AttendanceCount": 2, "RewardItem": ["1002:0:1"]},
    {"id": 3, "AttendanceGroup": 4, "AttendanceCount": 3, "RewardItem": ["1003:0:1"]},
    {"id": 4, "AttendanceGroup": 4, "AttendanceCount": 3, "RewardItem": ["1004:0:1"]},
    {"id": 5, "AttendanceGroup": 4, "AttendanceCount": 29, "RewardItem": ["1005:0:1"]}]})");
  rewards.AttendanceGroup.Set(4);
  const auto days = rewards.CycleDays();
  // The list has 28 slots whatever the table holds, and day N sits at index N - 1. A day without a
  // row is an empty slot, so callers must test a slot before reading it.
  ASSERT_EQ(days.size(), 28u);
  ASSERT_TRUE(days[0]);
  EXPECT_EQ(days[0]->RewardItem.front(), "1001:0:1");
  EXPECT_FALSE(days[1]) << "another group's day";
  ASSERT_TRUE(days[2]);
  EXPECT_EQ(days[2]->RewardItem.front(), "1004:0:1");
  EXPECT_EQ(std::ranges::count_if(days, [](const auto& day) { return static_cast<bool>(day); }), 2);
  rewards.AttendanceGroup.Set(-1);
  EXPECT_TRUE(std::ranges::none_of(rewards.CycleDays(), [](const auto& day) { return static_cast<bool>(day); }));

  // Before today's claim today is the next day; after it, the day just claimed.
  rewards.AttendanceCurCount.Set(2);
  // Days are counted from 0 here. With two days claimed and today open, today is index 2; with
  // three claimed and today among them, it is 3 - 1, again index 2. The mark and the count must
  // therefore change together, or today moves by one day.
  rewards.IsAttendance.Set(false);
  EXPECT_EQ(rewards.TodayOfCycle(), 2);
  EXPECT_TRUE(rewards.IsDayClaimed(1));
  EXPECT_FALSE(rewards.IsDayClaimed(2));
  rewards.AttendanceCurCount.Set(3);
  rewards.IsAttendance.Set(true);
  EXPECT_EQ(rewards.TodayOfCycle(), 2);
  EXPECT_TRUE(rewards.IsDayClaimed(2));
}

class EventDaysTest : public StoreTest {
 protected:
  EventDaysTest() {
    // The texts expected below are built from these rows: day names, the hour format and the
    // all-day text.
    Table("FLM_Locale", R"({"Locale": [
      {"KeyId": "Mon", "Value": "Mon"}, {"KeyId": "Tue", "Value": "Tue"}, {"KeyId": "Wed", "Value": "Wed"},
      {"KeyId": "Thu", "Value": "Thu"}, {"KeyId": "Fri", "Value": "Fri"}, {"KeyId": "Sat", "Value": "Sat"},
      {"KeyId": "Sun", "Value": "Sun"}, {"KeyId": "Common_105", "Value": "{0}:00"},
      {"KeyId": "Common_106", "Value": "All day"}]})");
  }
};

// Days count from Monday 0; an entry looks up to the Sunday of the week after for the next day its event opens.
TEST_F(EventDaysTest, AnEntryNamesTheNextDayItsEventOpensWithItsHours) {
  // Closed from Monday to Wednesday, open on Thursday from 9 to 17, and all day from Friday to
  // Sunday. As the end hour is included, 17 is shown as 18:00, the moment at which the event
  // closes.
  EventInfo closedMidweek;
  closedMidweek.MonDayStartHour = 24;
  closedMidweek.TuesDayStartHour = 24;
  closedMidweek.WednesDayStartHour = 24;
  closedMidweek.ThursDayStartHour = 9;
  closedMidweek.ThursDayEndHour = 17;
  EventInfo sundaysOnly;
  // Pointers to the fields let one loop close six days; Sunday keeps its default of all day.
  for (int8_t* start : {&sundaysOnly.MonDayStartHour, &sundaysOnly.TuesDayStartHour, &sundaysOnly.WednesDayStartHour,
                        &sundaysOnly.ThursDayStartHour, &sundaysOnly.FriDayStartHour, &sundaysOnly.SaturDayStartHour}) {
    *start = 24;
  }
  EventInfo never = sundaysOnly;
  never.SunDayStartHour = 24;
  // Day 4 is Friday, open by itself. Day 7 is the Monday after, from which the search runs on to
  // that week's Thursday. Day 13 is the last day in range. An event closed on all seven days gives
  // an empty text.
  const std::tuple<const EventInfo*, int, const char*> cases[] = {
      {&closedMidweek, 0, "Thu 9:00~18:00"}, {&closedMidweek, 3, "Thu 9:00~18:00"},
      {&closedMidweek, 4, "Fri All day"},    {&closedMidweek, 7, "Thu 9:00~18:00"},
      {&closedMidweek, 11, "Fri All day"},   {&sundaysOnly, 0, "Sun All day"},
      {&sundaysOnly, 13, "Sun All day"},     {&never, 0, ""},
  };
  for (const auto& [info, day, expected] : cases) EXPECT_EQ(event_time::GetNextOpenTime(*info, day), expected) << day;
  // Monday is 0 and Sunday 6, not the usual numbering that starts with Sunday. The name lookup
  // takes 0 to 13, two weeks, and answers an empty text outside that range.
  EXPECT_EQ(event_time::MondayFirst(DateTime(2021, 5, 10)), 0);
  EXPECT_EQ(event_time::MondayFirst(DateTime(2021, 5, 16)), 6);
  EXPECT_EQ(event_time::GetDayOfWeekString(14), "");
  EXPECT_EQ(event_time::GetDayOfWeekString(-1), "");
}

class EventStoreTest : public StoreTest {
 protected:
  EventStoreTest() {
    Table("FLM_Event", R"({"EventControl": [
        {"Index": 1, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_TimeReward"},
        {"Index": 2, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_TimeReward"},
        {"Index": 3, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventAttendance"}]})");
  }
  // The span runs from 1970 to the start of 2100, so the event counts as running at the present
  // time, and the default hours leave it open on each day.
  static EventInfo Running(int32_t index) { return {.EventIndex = index, .StartTime = 0, .EndTime = 4102444800}; }

  EventManager& events = Make<EventManager>();
  EventRewardManager& rewards = Make<EventRewardManager>();
};

TEST_F(EventStoreTest, ARecordSentAgainIsUpdatedInPlaceAndTheFirstOpenOfAKindIsFound) {
  int added = 0, updated = 0;
  events.EventDictionary().Added.Subscribe(&engine, [&](auto...) { ++added; });
  events.EventSubject().Subscribe(&engine, [&](const auto&) { ++updated; });
  // Event 2 comes first and is closed on Mondays, so the test can show both that the later record
  // overwrites the hours and that the order of arrival, not the index, decides which event is
  // found.
  EventInfo hours = Running(2);
  hours.MonDayStartHour = 24;
  events.AddEventInfo(hours);
  events.AddEventInfo(Running(1));
  const Shared<EventInfo> held = events.GetEventInfo(2);
  events.AddEventInfo(Running(2));
  // Two new events and one repeat give two additions and one update. The repeat must keep the same
  // object, since others may hold the pointer.
  EXPECT_EQ(added, 2);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(events.GetEventInfo(2), held);
  EXPECT_EQ(held->MonDayStartHour, 0) << "a record without hours opens all day again";
  // The first added, whatever its hours.
  EXPECT_EQ(events.GetActiveEventByEventSubType(TBL::EventSubType_TimeReward)->Index, 2u);
  // Event 3 has a table row but no record has arrived for it, so it is not active.
  EXPECT_FALSE(events.GetActiveEventByEventSubType(TBL::EventSubType_EventAttendance));
}

TEST_F(EventStoreTest, AttendanceDaysStayInOrderAndANewDayNoticeKeepsARecordedDay) {
  // The days arrive as 30, 10, 20 and must end up sorted by time, because a day is later found by
  // its position.
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 30});
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 10, .NormalRewardGet = true});
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 20, .NormalRewardGet = true, .PremiumRewardGet = true});
  // The second argument marks a new-day notice, whose record has no reward taken. If it overwrote
  // the day at 20, both rewards would look unclaimed again. Without the mark, as in the next call,
  // an existing day does take the new values.
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 20}, true);
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 30, .NormalRewardGet = true});
  const auto& days = rewards.EventAttendanceInfoList();
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].AttendanceTime, 10);
  EXPECT_TRUE(days[1].NormalRewardGet && days[1].PremiumRewardGet);
  EXPECT_TRUE(days[2].NormalRewardGet);
  EXPECT_FALSE(days[2].PremiumRewardGet);
  EXPECT_EQ(rewards.EventAttendanceDay(2)->AttendanceTime, 30);
  EXPECT_FALSE(rewards.EventAttendanceDay(3)) << "a day view past the records has none";
}

// The waiting reward follows the records of the asked event's days and the premium, whether or not a window shows them.
TEST_F(EventStoreTest, AnEventAttendanceRewardWaitsWhileADayOfTheAskedEventOffersAClaim) {
  // Event 3 owns the rows with Index 1 and 3, event 4 the one between them, so a list that ignored
  // the event would have three days.
  Table("FLM_Event", R"({"EventControl": [
      {"Index": 3, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventAttendance"},
      {"Index": 4, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventAttendance"}],
      "EventAttendance": [{"Index": 1, "EventControlIndex": 3}, {"Index": 2, "EventControlIndex": 4},
                          {"Index": 3, "EventControlIndex": 3}]})");
  std::vector<bool> told;
  rewards.EventAttendanceRewardWaits().Subscribe(&engine, [&](bool waits) { told.push_back(waits); });
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 10});
  EXPECT_FALSE(rewards.EventAttendanceRewardWaits().Get()) << "no event asked: no days";
  // Asking for an event's list fixes which days count. Records and days are matched by position,
  // so the record at 10, already stored, belongs to the first day and makes the mark go up at
  // once.
  rewards.ReqEventAttendanceList(TableManager::GetEventControl(int64_t{3}), {});
  ASSERT_EQ(rewards.EventAttendanceDays().size(), 2u);
  EXPECT_EQ(rewards.EventAttendanceDays()[1]->Index, 3u);
  EXPECT_TRUE(rewards.EventAttendanceRewardWaits().Get()) << "the asked event's first day is open";
  // The first two days now have no normal reward left, and a premium reward does not count until
  // it is bought. The record at 30 is the third, while the event has two days, so it raises
  // nothing.
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 10, .NormalRewardGet = true});
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 20, .NormalRewardGet = true, .PremiumRewardGet = true});
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 30});
  EXPECT_FALSE(rewards.EventAttendanceRewardWaits().Get())
      << "both days' normal rewards taken without the premium; the third record has no day of the event";
  // The second day has both rewards taken, so once the premium is bought the first day's premium
  // reward is the one that raises the mark.
  rewards.IsEventAttendancePremium.Set(true);
  rewards.AddEventAttendanceInfoList({.AttendanceTime = 10, .NormalRewardGet = true});
  EXPECT_TRUE(rewards.EventAttendanceRewardWaits().Get()) << "the first day's premium reward is open";
  rewards.Init();
  EXPECT_FALSE(rewards.EventAttendanceRewardWaits().Get());
  // Nine steps touched the state, yet five values were told: a result equal to the last one is not
  // told again.
  EXPECT_EQ(told, (std::vector<bool>{false, true, false, true, false}));
}

// A reward waits once its time is reached until it is taken; only the rows of the event that ran when a time was first
// told count, until that event ends.
TEST_F(EventStoreTest, AnOnlineTimeRewardWaitsFromItsTimeUntilItIsTakenWhileItsEventRuns) {
  // Event 2's reward is due after 10 seconds. It must not raise the mark at 59 seconds below,
  // where event 1 has nothing due yet.
  Table("FLM_Event", R"({"EventControl": [
      {"Index": 1, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_TimeReward"},
      {"Index": 2, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_TimeReward"}],
      "EventTimeReward": [{"Index": 1, "EventControlIndex": 1, "Order": 1, "Time": 60},
                          {"Index": 2, "EventControlIndex": 1, "Order": 2, "Time": 300},
                          {"Index": 3, "EventControlIndex": 2, "Order": 1, "Time": 10}]})");
  // The arguments are the seconds online and the number of rewards already taken. Time without a
  // running event finds no rows and raises nothing, even at 500 seconds.
  rewards.TakeOnlineTime(500, 0);
  EXPECT_FALSE(rewards.TimeRewardWaits().Get()) << "no event runs";
  events.AddEventInfo(Running(1));
  rewards.TakeOnlineTime(59, 0);
  EXPECT_FALSE(rewards.TimeRewardWaits().Get());
  rewards.TakeOnlineTime(60, 0);
  EXPECT_TRUE(rewards.TimeRewardWaits().Get());
  // One reward is taken, so the row with Order 1 is done, and the row with Order 2 needs 300
  // seconds: 299 is not enough, 300 is.
  rewards.TakeOnlineTime(299, 1);
  EXPECT_FALSE(rewards.TimeRewardWaits().Get()) << "the first is taken, the second not yet due";
  rewards.TakeOnlineTime(300, 1);
  EXPECT_TRUE(rewards.TimeRewardWaits().Get());
  rewards.EndTimeRewardEvent(2);
  EXPECT_TRUE(rewards.TimeRewardWaits().Get()) << "another event's end changes nothing";
  rewards.EndTimeRewardEvent(1);
  EXPECT_FALSE(rewards.TimeRewardWaits().Get());
  rewards.TakeOnlineTime(300, 2);
  EXPECT_FALSE(rewards.TimeRewardWaits().Get()) << "both taken";

  using online_time::RewardState;
  // The count taken is compared with Order and the time with Time. A reward of Order 2 is Taken
  // once two are taken, Ready from second 300 on, and Waiting before that.
  const TBL::FLM_Event::EventTimeReward second{.Index = 2, .EventControlIndex = 1, .Order = 2, .Time = 300};
  EXPECT_EQ(online_time::StateOf(second, 299, 0), RewardState::Waiting);
  EXPECT_EQ(online_time::StateOf(second, 300, 1), RewardState::Ready);
  EXPECT_EQ(online_time::StateOf(second, 1000, 2), RewardState::Taken);
}

TEST(EventAttendanceOffer, ADayOffersWhatIsNotTakenAndThePremiumOnlyOnceBought) {
  using Offer = attendance::EventAttendanceDayOffer;
  struct Case {
    std::optional<EventAttendanceInfo> record;
    bool premium;
    Offer offer;
  };
  const auto day = [](bool normal, bool premium) {
    return EventAttendanceInfo{.AttendanceTime = 1, .NormalRewardGet = normal, .PremiumRewardGet = premium};
  };
  // A day without a record offers nothing, even with the premium bought. Without the premium, a
  // premium reward shows neither as open nor as taken, so a day with both taken reports the normal
  // one alone. Claimable is set when at least one reward is open.
  const Case cases[] = {
      {std::nullopt, true, {}},
      {std::nullopt, false, {}},
      {day(false, false), false, {.Claimable = true, .NormalOpen = true}},
      {day(true, false), false, {.NormalTaken = true}},
      {day(true, true), false, {.NormalTaken = true}},
      {day(false, false), true, {.Claimable = true, .NormalOpen = true, .PremiumOpen = true}},
      {day(true, false), true, {.Claimable = true, .NormalTaken = true, .PremiumOpen = true}},
      {day(false, true), true, {.Claimable = true, .NormalOpen = true, .PremiumTaken = true}},
      {day(true, true), true, {.NormalTaken = true, .PremiumTaken = true}},
  };
  for (const Case& each : cases) {
    const Offer offer = attendance::OfferOf(each.record, each.premium);
    // The message reads the record's fields only behind a check that there is one, because the
    // first two cases have none.
    EXPECT_EQ(offer, each.offer) << "recorded " << each.record.has_value() << ", normal "
                                 << (each.record && each.record->NormalRewardGet) << ", premium reward "
                                 << (each.record && each.record->PremiumRewardGet) << ", bought " << each.premium;
  }
}

class EventQuestRulesTest : public StoreTest {
 protected:
  EventQuestRulesTest() {
    // An event's EventQuest number names a group, and the rows of that group name the quests.
    // Event 3 shares its kind with event 1, and event 4 shares group 1 but is of another kind; the
    // claim test below needs both.
    Table("FLM_Event", R"({"EventControl": [
        {"Index": 1, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventQuest", "EventQuest": 1},
        {"Index": 2, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventQuest_2", "EventQuest": 2},
        {"Index": 3, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventQuest", "EventQuest": 3},
        {"Index": 4, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_TimeReward", "EventQuest": 1}],
      "EventQuest": [
        {"Index": 10, "EventQuestGroup": 1, "QuestIndex": 100},
        {"Index": 11, "EventQuestGroup": 2, "QuestIndex": 200},
        {"Index": 12, "EventQuestGroup": 3, "QuestIndex": 300}]})");
    Table("FLM_Quest", R"({"Quest": [
        {"Index": 100, "QuestType": "QuestType_Event", "ChallengeValue": 4},
        {"Index": 101, "QuestType": "QuestType_Event", "ChallengeType": "ChallengeType_Level", "ChallengeValue": 30},
        {"Index": 102, "QuestType": "QuestType_Event"}]})");
    // Members are built before this body runs, so the character declared below already exists.
    // Level 20 is what the level quest 101, which asks for 30, counts as its progress.
    character.CharInfo.CharLv.Set(20);
  }
  // The result is dereferenced without a check, so a test may ask only for quests that the table
  // above holds.
  static const TBL::FLM_Quest::Quest& Quest(uint32_t index) { return *TableManager::GetQuest(index); }

  CharacterInfo& character = Make<CharacterInfo>();
  EventQuestManager& store = Make<EventQuestManager>();
};

// An event quest's board is registered while its event runs, kept outside its hours, and let go once it has ended.
TEST_F(EventQuestRulesTest, AnEventsStandingRegistersItsQuestsWhileItRunsAndDropsThemOnceItHasEnded) {
  using Standing = EventManager::Standing;
  const EventInfo allDay{.EventIndex = 2, .StartTime = kMonday - 3600, .EndTime = kMonday + 3600};
  // A copy that differs in Monday's start alone, so the change in standing below comes from the
  // hours and not from the dates.
  EventInfo closedOnMondays = allDay;
  closedOnMondays.MonDayStartHour = 24;
  EXPECT_EQ(EventManager::StandingOf(allDay, At(kMonday), At(kMonday)), Standing::Running);
  EXPECT_EQ(EventManager::StandingOf(closedOnMondays, At(kMonday), At(kMonday)), Standing::OutsideHours);
  EXPECT_EQ(EventManager::StandingOf(allDay, At(kMonday + 3600), At(kMonday)), Standing::Ended);
  // An hour before its start the event counts as Ended, not OutsideHours: the dates are judged
  // before the hours. Registered quests are therefore dropped and not kept for an event outside
  // its dates.
  EXPECT_EQ(EventManager::StandingOf(closedOnMondays, At(kMonday - 7200), At(kMonday)), Standing::Ended);

  const auto row = TableManager::GetEventControl(int64_t{2});
  EventManager::SettleEventTime(row, allDay, Standing::Running);
  EXPECT_TRUE(store.GetEventQuestControl(2));
  EventManager::SettleEventTime(row, allDay, Standing::OutsideHours);
  EXPECT_TRUE(store.GetEventQuestControl(2));
  EventManager::SettleEventTime(row, allDay, Standing::Ended);
  EXPECT_FALSE(store.GetEventQuestControl(2));
}

TEST_F(EventQuestRulesTest, AFullBarMarksTheHeldQuestCompleteAndALevelQuestCountsTheLevelUntilDone) {
  using Stage = EventQuestProgress::Stage;
  struct Case {
    uint32_t quest;
    std::optional<QuestInfo> held;
    Stage stage;
    int64_t value;
    float share;
  };
  // Quest 100 asks for 4: a value of 9 stays 9, but its share stops at 1. A record marked complete
  // at 1 of 4 goes back to Running. Level quest 101 ignores the stored 3 and counts level 20 of
  // 30, until it is complete and keeps its stored 30. Quest 102 asks for 0 and is full at once,
  // with no division by zero.
  const Case cases[] = {
      {100, std::nullopt, Stage::NotHeld, 0, 0},
      {100, QuestInfo{.ProgresValue = 2}, Stage::Running, 2, 0.5f},
      {100, QuestInfo{.ProgresValue = 9}, Stage::Claimable, 9, 1},
      {100, QuestInfo{.ProgresValue = 4, .CompletedState = true, .Reward = true}, Stage::Claimed, 4, 1},
      {100, QuestInfo{.ProgresValue = 1, .CompletedState = true}, Stage::Running, 1, 0.25f},
      {101, QuestInfo{.ProgresValue = 3}, Stage::Running, 20, 20.0f / 30},
      {101, QuestInfo{.ProgresValue = 30, .CompletedState = true}, Stage::Claimable, 30, 1},
      {102, QuestInfo{}, Stage::Claimable, 0, 1},
  };
  for (const Case& each : cases) {
    // Each case gets its own shared copy, because CheckProgress writes to the held record and
    // would otherwise change the table of cases.
    const Shared<QuestInfo> held = each.held ? Share(*each.held) : nullptr;
    const EventQuestProgress progress = EventQuestManager::CheckProgress(Quest(each.quest), held);
    const std::string name =
        std::to_string(each.quest) + " at " + std::to_string(each.held ? each.held->ProgresValue : -1);
    EXPECT_EQ(progress.stage, each.stage) << name;
    EXPECT_EQ(progress.value, each.value) << name;
    EXPECT_FLOAT_EQ(progress.share, each.share) << name;
    // The flag is read after the call: a full bar has set it, and a bar that is not full has
    // cleared it.
    if (held) EXPECT_EQ(held->CompletedState, each.stage == Stage::Claimable || each.stage == Stage::Claimed) << name;
  }
}

TEST_F(EventQuestRulesTest, ARowClaimsForItsOwnEventOrForTheFirstEventOfAnEventQuestKind) {
  EXPECT_TRUE(store.IsQuestOfEventQuestKind(100, 1));
  EXPECT_FALSE(store.IsQuestOfEventQuestKind(100, 2)) << "another event's quest";
  // Event 4 names the same quest group as event 1, so the quest alone would match; the kind of the
  // event refuses it.
  EXPECT_FALSE(store.IsQuestOfEventQuestKind(100, 4)) << "an event of another kind";
  EXPECT_FALSE(store.IsQuestOfEventQuestKind(100, 9)) << "no such event";
  EXPECT_TRUE(store.IsQuestOfEventQuestKind(300, 3));
  // Event 0 asks for no event in particular and looks at the first event of each event-quest kind.
  // Quest 100 belongs to event 1 and quest 200 to event 2, each the first of its kind. Quest 300
  // belongs to event 3, which comes after event 1, so it is found by its own event number alone.
  EXPECT_TRUE(store.IsQuestOfEventQuestKind(100, 0));
  EXPECT_TRUE(store.IsQuestOfEventQuestKind(200, 0));
  EXPECT_FALSE(store.IsQuestOfEventQuestKind(300, 0)) << "only the first event of its kind counts";
}

// An event's boards over the quest store: the first hunters' board's event and an event of the tower's kind.
class EventBoardTest : public StoreTest {
 protected:
  EventBoardTest() {
    // Event 1's rows name the quests as 102, 100, 101, while the quest table runs 100, 101, 102.
    // The difference lets the tests tell the board's own order from that of the quest numbers.
    Table("FLM_Event", R"({"EventControl": [
        {"Index": 1, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventQuest", "EventQuest": 1},
        {"Index": 2, "EventMainType": "EventMainType_Limited", "EventSubType": "EventSubType_EventQuest_2", "EventQuest": 2}],
      "EventQuest": [{"Index": 10, "EventQuestGroup": 1, "QuestIndex": 102},
                     {"Index": 11, "EventQuestGroup": 1, "QuestIndex": 100},
                     {"Index": 12, "EventQuestGroup": 1, "QuestIndex": 101},
                     {"Index": 13, "EventQuestGroup": 2, "QuestIndex": 200}]})");
    Table("FLM_Quest", R"({"Quest": [{"Index": 100, "QuestType": "QuestType_Event", "ChallengeValue": 4},
                                     {"Index": 101, "QuestType": "QuestType_Event", "ChallengeValue": 4},
                                     {"Index": 102, "QuestType": "QuestType_Event", "ChallengeValue": 4},
                                     {"Index": 200, "QuestType": "QuestType_Event", "ChallengeValue": 4}]})");
    // Runs after the tables are loaded and the stores made, so that each test starts from stores
    // as they are when a character is chosen.
    SessionStore::InitAll();
  }
  // The quest is at its target of 4 and complete, so claimed alone decides whether its reward
  // still waits. Calling this again for a quest already held hands the store a new record for it.
  void Hold(int32_t quest, bool claimed) {
    quests.AddQuestInfo(
        Share(QuestInfo{.QuestIndex = quest, .ProgresValue = 4, .CompletedState = true, .Reward = claimed}));
  }

  CharacterInfo& character = Make<CharacterInfo>();
  EventRewardManager& rewards = Make<EventRewardManager>();
  QuestManager& quests = Make<QuestManager>();
  EventManager& events = Make<EventManager>();
  EventQuestManager& eventQuests = Make<EventQuestManager>();
};

std::vector<uint32_t> QuestsOf(const std::vector<EventQuestEntry>& entries) {
  std::vector<uint32_t> shown;
  for (const EventQuestEntry& entry : entries) shown.push_back(entry.Quest->Index);
  return shown;
}

// The events button's mark follows every reward that waits: here a quest of the first hunters' board, whose event the
// event-quest store has not registered, and a quest of an event that it has.
TEST_F(EventBoardTest, TheEventsMarkStaysWhileAnyEventQuestWaitsAndGoesWithTheLastClaim) {
  EXPECT_FALSE(events.IsNewReward().Get());
  // Event 1 is left unregistered here. Its quest reaches the first board's mark but not the
  // event-quest store's, and the events button must show it all the same.
  Hold(100, false);
  EXPECT_FALSE(eventQuests.IsEventQuestAlram.Get()) << "the board's event is not registered";
  EXPECT_TRUE(eventQuests.IsGetRewardOk().Get());
  EXPECT_TRUE(events.IsNewReward().Get());

  // The quest is held before its event is registered, so registration has to look at quests
  // already in the store and not just at later changes.
  Hold(200, false);
  eventQuests.AddEventQuestControl(TableManager::GetEventControl(2));
  EXPECT_TRUE(eventQuests.IsEventQuestAlram.Get());
  EXPECT_TRUE(EventQuestManager::RewardWaitsOnFirstOf(TBL::EventSubType_EventQuest_2));
  // Claiming quest 100 clears the first board's mark, while the button's mark stays up for quest
  // 200 and goes down once that is claimed too.
  Hold(100, true);
  EXPECT_FALSE(eventQuests.IsGetRewardOk().Get());
  EXPECT_TRUE(events.IsNewReward().Get()) << "the registered event's quest still waits";
  Hold(200, true);
  EXPECT_FALSE(events.IsNewReward().Get());

  // Raises the mark again, so that the reset below has something to clear.
  Hold(200, false);
  EXPECT_TRUE(events.IsNewReward().Get());
  SessionStore::InitAll();
  EXPECT_FALSE(events.IsNewReward().Get()) << "nothing carries over to the next character";
}

// A burst of the quest store's changes files each record as it comes and pushes the marks once, at its end: the lists
// and marks are those that the same changes leave one by one.
TEST_F(EventBoardTest, ABurstOfQuestChangesFilesEachAndPushesTheMarksOnceAtItsEnd) {
  // What a run leaves behind: the quest numbers filed under each event in their order, the last
  // mark told for each event, and the two combined marks. The defaulted comparison covers all
  // four, so a difference in order alone also fails.
  struct Outcome {
    std::map<uint32_t, std::vector<int32_t>> filed;
    std::map<uint32_t, bool> marks;
    bool any = false, firstBoard = false;
    bool operator==(const Outcome&) const = default;
  };
  // The map and the counter live outside the run because the subscription is made once and serves
  // both runs.
  std::map<uint32_t, bool> marks;
  int told = 0;
  eventQuests.EventQuestAlarm().Subscribe(&engine, [&](uint32_t event, bool waits) {
    marks[event] = waits;
    ++told;
  });
  const auto play = [&](bool burst) {
    SessionStore::InitAll();
    // Cleared after the reset, so that marks told during it do not count as results of this run.
    marks.clear();
    eventQuests.AddEventQuestControl(TableManager::GetEventControl(1));
    eventQuests.AddEventQuestControl(TableManager::GetEventControl(2));
    // Registering the two events may push marks of its own; counting starts after it.
    told = 0;
    {
      // The burst lasts as long as this object. The inner block ends it before the count is
      // checked, since the marks are pushed when it is destroyed.
      std::optional<QuestManager::Burst> held;
      if (burst) held.emplace(quests);
      // In the end 102 waits, while 100, 101 and 200 are claimed. Quest 102 is filed first, then
      // deleted and held again, so it moves behind 100 and 101; claiming 100 and 101 does not move
      // them.
      Hold(102, false);
      Hold(100, false);
      Hold(200, false);
      Hold(101, false);
      Hold(200, true);
      Hold(101, true);
      quests.DeleteQuestInfo(102);
      Hold(102, false);
      Hold(100, true);
      if (burst) EXPECT_EQ(told, 0) << "a mark was pushed within the burst";
    }
    if (burst) EXPECT_EQ(told, 2) << "once for each event at the burst's end";
    Outcome outcome{
        .marks = marks, .any = eventQuests.IsEventQuestAlram.Get(), .firstBoard = eventQuests.IsGetRewardOk().Get()};
    for (const auto& [event, list] : eventQuests.eventQuestListDictionary().Entries()) {
      for (const Shared<QuestInfo>& quest : list) {
        // The filed list must share the store's present record. After a claim or a return, a
        // pointer to the earlier object would show outdated progress.
        EXPECT_EQ(quests.GetQuestInfo(quest->QuestIndex), quest) << "a filed record is not the store's own";
        outcome.filed[event].push_back(quest->QuestIndex);
      }
    }
    return outcome;
  };
  const Outcome oneByOne = play(false);
  // Shows that the changes really do push more often one by one; otherwise the count of 2 in the
  // burst would prove nothing.
  EXPECT_GT(told, 2);
  EXPECT_EQ(oneByOne.filed.at(1), (std::vector<int32_t>{100, 101, 102}));
  EXPECT_TRUE(oneByOne.marks.at(1));
  EXPECT_FALSE(oneByOne.marks.at(2));
  EXPECT_TRUE(oneByOne.any);
  EXPECT_TRUE(oneByOne.firstBoard) << "the first board's quest 102 waits";
  EXPECT_TRUE(play(true) == oneByOne) << "a burst left other lists or marks";

  // An event registered over a store that holds its quests files them all, in the store's order, and marks once.
  SessionStore::InitAll();
  // Quest 101 is held first and already claimed. The expected list 101, 100, 102 therefore follows
  // the order of arrival, not the quest numbers, and includes claimed quests.
  for (const int32_t quest : {101, 100, 102}) Hold(quest, quest == 101);
  told = 0;
  eventQuests.AddEventQuestControl(TableManager::GetEventControl(1));
  EXPECT_EQ(told, 1) << "the marks were pushed for each quest held";
  EXPECT_TRUE(marks[1]);
  std::vector<int32_t> filed;
  for (const Shared<QuestInfo>& quest : eventQuests.eventQuestListDictionary().ValueOr(1))
    filed.push_back(quest->QuestIndex);
  EXPECT_EQ(filed, (std::vector<int32_t>{101, 100, 102}));
}

// A board's rows stand in the order they were made: the table's order at its first filling, then a quest that the store
// gains while it is shown at the end; a quest that the store loses leaves, and comes back at the end of the next
// filling.
TEST_F(EventBoardTest, ABoardKeepsItsRowsInTheOrderMadeAndFollowsTheQuestStoreWhileShown) {
  EventQuestBoardEntries board;
  // The board asks this function for its event's row, so it follows event 1 although that event is
  // registered nowhere in this test.
  board.Follow(&engine, [] { return TableManager::GetEventControl(1); });
  int changes = 0, updates = 0;
  board.Changed.Subscribe(&engine, [&] { ++changes; });
  board.Updated.Subscribe(&engine, [&] { ++updates; });
  Hold(200, false);
  EXPECT_EQ(changes + updates, 0) << "another event's quest";

  // The number given to Fill is stamped on the entries as their EventIndex, independent of the
  // event followed. Filling again with 0 below replaces it on rows that already exist.
  ASSERT_TRUE(board.Fill(7));
  EXPECT_EQ(QuestsOf(board.Entries(false)), (std::vector<uint32_t>{102, 100, 101}));
  // Asked with true, the same rows come back by quest number; the order in which they were made is
  // not disturbed, as later calls with false show.
  EXPECT_EQ(QuestsOf(board.Entries(true)), (std::vector<uint32_t>{100, 101, 102}));
  EXPECT_EQ(board.Entries(false).front().EventIndex, 7u);
  EXPECT_EQ(board.FirstUnclaimed(), -1) << "no quest is held";
  Hold(100, true);
  Hold(101, false);
  EXPECT_EQ(updates, 2);
  // The result is a position among the rows as made: 102 at 0 is not held, 100 at 1 is claimed,
  // 101 at 2 waits. Once 102 is held as well, the answer is 0. With no match it is -1, so callers
  // must check before using it as an index.
  EXPECT_EQ(board.FirstUnclaimed(), 2) << "the first made whose quest is held and not claimed";
  Hold(102, false);
  EXPECT_EQ(board.FirstUnclaimed(), 0);

  quests.DeleteQuestInfo(102);
  EXPECT_EQ(QuestsOf(board.Entries(false)), (std::vector<uint32_t>{100, 101}));
  // While hidden, the board does not take up the returning quest 102. The next filling adds the
  // missing row at the end and keeps 100 and 101 where they are.
  board.Hide();
  Hold(102, false);
  EXPECT_EQ(QuestsOf(board.Entries(false)), (std::vector<uint32_t>{100, 101})) << "no row joins a hidden board";
  ASSERT_TRUE(board.Fill(0));
  EXPECT_EQ(QuestsOf(board.Entries(false)), (std::vector<uint32_t>{100, 101, 102}));
  EXPECT_EQ(board.Entries(false).front().EventIndex, 0u);
  quests.DeleteQuestInfo(102);
  Hold(102, false);
  EXPECT_EQ(QuestsOf(board.Entries(false)), (std::vector<uint32_t>{100, 101, 102})) << "shown, it joins at once";

  board.Clear();
  EXPECT_TRUE(board.Entries(false).empty());
  EventQuestBoardEntries none;
  // A function that returns an empty row stands for an event that does not exist; filling then
  // fails and reports it.
  none.Follow(&engine, [] { return EventQuestBoardEntries::EventRow{}; });
  EXPECT_FALSE(none.Fill(0));
}

class MailRulesTest : public StoreTest {
 protected:
  MailRulesTest() {
    // The first placeholder is filled with nothing in the texts expected below; the second takes
    // the joined time parts.
    Table("FLM_Locale", R"({"Locale": [
      {"KeyId": "Mail_Time", "Value": "{0}Expires in {1}"},
      {"KeyId": "Common_85", "Value": "{0}d"}, {"KeyId": "Common_86", "Value": "{0}h"},
      {"KeyId": "Common_87", "Value": "{0}m"}, {"KeyId": "Common_88", "Value": "{0}s"}]})");
  }
};

// The parts stand apart, one space between, as the remaining-time texts write them everywhere; a part of 0 is left out.
TEST_F(MailRulesTest, TheKeepTimeNamesTheDaysHoursMinutesAndSecondsLeftUntilTheMailExpires) {
  // 604575.9 seconds are 6 days (518400), 23 hours (82800), 56 minutes (3360) and 15.9 seconds,
  // cut to 15. Half a second leaves no part to name but still gives the sentence, while a negative
  // time gives an empty text: that mail has expired.
  const std::pair<double, const char*> cases[] = {
      {604575.9, "Expires in 6d 23h 56m 15s"},
      {604800, "Expires in 7d"},
      {90061, "Expires in 1d 1h 1m 1s"},
      {3600, "Expires in 1h"},
      {59.5, "Expires in 59s"},
      {0.5, "Expires in "},
      {0, "Expires in "},
      {-0.5, ""},
  };
  const std::string format = ToLocales("Mail_Time");
  for (const auto& [remain, expected] : cases) EXPECT_EQ(mail::KeepTimeText(format, remain), expected) << remain;
}

// A mail leaves once less than nothing is left of its keep time, and the mailbox's mark goes with the last mail; a
// mail at its very last moment stays.
TEST_F(MailRulesTest, AMailWhoseKeepTimeHasRunOutLeavesTheStore) {
  MailManager& mails = Make<MailManager>();
  // The type is narrowed because the record stores it as int8_t.
  const auto mail = [](int64_t seq, TBL::MailType type) {
    auto info = Share(MailDataInfo{});
    info->MailSeq = seq;
    info->MailType = static_cast<int8_t>(type);
    return info;
  };
  mails.AddMailDataInfo(mail(1, TBL::MailType_Normal));
  mails.AddMailDataInfo(mail(2, TBL::MailType_System));
  // The limit is strict: exactly 0 seconds left keeps the mail, and only a time below 0 drops it.
  mails.DropIfExpired(1, 0);
  mails.DropIfExpired(2, 0.5);
  EXPECT_EQ(mails.GetMailCount(), 2);

  // Mail 2 is still there after this, so the new-mail mark stays up; it goes down when the second
  // drop leaves the mailbox empty.
  mails.DropIfExpired(1, -0.5);
  EXPECT_FALSE(mails.GetMailDataInfo(1));
  EXPECT_TRUE(mails.NewMail.Get());
  mails.DropIfExpired(2, -1);
  EXPECT_EQ(mails.GetMailCount(), 0);
  EXPECT_FALSE(mails.NewMail.Get());
}

}  // namespace
}  // namespace farland
