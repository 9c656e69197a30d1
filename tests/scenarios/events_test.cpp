#include "sandbox/messages/events.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/render/sprite.h"
#include "protocol/messages/event.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/quest.h"
#include "rules/server_clock.h"
#include "sandbox/messages/quests.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/view/attendance_ui.h"
#include "ui/features/events/view/event_attendance_ui.h"
#include "ui/features/events/view/event_quest_ui.h"
#include "ui/features/events/view/event_time_reward_ui.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/events/view/game_notice.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/reward_displayer.h"
#include "world/map/path_guider_controller.h"

namespace farland {
namespace {

constexpr int32_t kDiamond = 11040102, kSummonTicket = 11110102;
constexpr uint32_t kSpring = 102, kOnline = 103, kHunt = 104, kBoard = 109, kTrials = 110;

class EventScenario : public ItemScenario {
 protected:
  static sandbox::EventBook& BookOf(sandbox::Character& character) { return character.Get<sandbox::EventBook>(); }
  static EventAttendanceUI& Days() { return *EventAttendanceUI::Instance(); }
  static EventTimeRewardUI& Online() { return *EventTimeRewardUI::Instance(); }
  // Every reward icon of the row shows its glow.
  static bool Glows(EventTimeRewardSlot& slot) {
    const auto icons = slot.Object().GetAllInChildren<ViewItemSlot>();
    return !icons.empty() && std::ranges::all_of(icons, [](const Ref<ViewItemSlot>& icon) {
      const auto effect = icon->Object().Find("Effect");
      return effect && effect->ActiveInHierarchy() && effect->ChildCount() > 0;
    });
  }
  // How far the pixel of `drawn` that stands out most lies from what is beneath it, in grey levels.
  int StandsOff(SceneObject& drawn) {
    const Rect area = RectTransform::Of(drawn).ScreenRect();
    const Bitmap shown = ui.Capture();
    drawn.SetActive(false);
    const Bitmap ground = ui.App().Capture();
    drawn.SetActive(true);
    const auto grey = [](const Pixel& pixel) { return (299 * pixel.r + 587 * pixel.g + 114 * pixel.b) / 1000; };
    int most = 0;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(shown.height, static_cast<int>(area.Max().y));
         ++y) {
      for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(shown.width, static_cast<int>(area.Max().x));
           ++x) {
        const int row = shown.height - 1 - y;
        most = std::max(most, std::abs(grey(shown.At(x, row)) - grey(ground.At(x, row))));
      }
    }
    return most;
  }

  void OpenEvents() {
    ui.WaitForHidden("MapBanner");
    ui.Tap("EventBtn");
    ui.Run(0.5);
    ASSERT_TRUE(EventUI::IsOpen());
  }
  void OpenEntry(uint32_t eventIndex) {
    OpenEvents();
    TapEntry(eventIndex);
  }
  void TapEntry(uint32_t eventIndex) {
    for (const auto& view : EventUI::Instance()->EventViews()) {
      if (view->Row()->Index == eventIndex) ui.Tap(*view->Object().Find("ClickBtn"));
    }
    ui.Run(0.6);
  }
  // The hunters' board and the tower trials run, and the player holds their quests.
  sandbox::Character& PlayWithTheBoards() {
    for (auto& event : sandbox::CalendarOf(World()).events) {
      if (event.EventIndex == static_cast<int32_t>(kBoard) || event.EventIndex == static_cast<int32_t>(kTrials))
        event.StartTime = sandbox::World::UnixNow() - 60;
    }
    sandbox::Character& anna = PlayAs(kFighter);
    WaitUntilFree();
    const QuestManager& quests = *QuestManager::Instance();
    ui.WaitUntil([&] { return quests.GetQuestInfo(9011) && quests.GetQuestInfo(9021) && quests.GetQuestInfo(9023); },
                 "the boards' quests");
    return anna;
  }
  // Each claim shows what it brought until a tap.
  void DismissRewards() {
    ui.Run(2);
    if (!RewardDisplayer::Instance()->Opened()) return;
    ui.TapAt({640, 100});
    ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");
  }
};

TEST_F(EventScenario, TheBoardClaimsByItselfAndTheNextDayAfterMidnight) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  BookOf(anna) = {};
  Script().Delay(PacketID::CTS_EVENT_NORMAL_ATTENDANCE_ITEM_GET_REQ, 1);
  EnterWorld(anna);
  ui.WaitUntil([] { return AttendanceUI::IsOpen(); }, "the board");
  // A tap while the claim is on its way sends no second one.
  ui.Tap("GetRewardBtn");
  ui.WaitUntil([] { return EventRewardManager::Instance()->IsAttendance.Get(); }, "the claim");
  ui.Run(1.5);
  ui.Screenshot("attendance");
  const AttendanceUI& board = *AttendanceUI::Instance();
  EXPECT_TRUE(board.Days().RowAt(0)->IsComplete());
  EXPECT_TRUE(board.Days().RowAt(0)->IsToday());
  EXPECT_FALSE(board.Days().RowAt(1)->IsComplete());
  ExpectSameItems(anna);

  // A tap closes the board; a second claim is never sent.
  ui.Tap("GetRewardBtn");
  ui.Run(0.5);
  EXPECT_FALSE(AttendanceUI::IsOpen());
  EXPECT_EQ(Script().Count(PacketID::CTS_EVENT_NORMAL_ATTENDANCE_ITEM_GET_REQ), 1);

  sandbox::CrossMidnight(World());
  ui.WaitUntil([] { return EventRewardManager::Instance()->AttendanceCurCount.Get() == 2; }, "the next day's claim");
  ui.Run(1.5);
  EXPECT_TRUE(AttendanceUI::IsOpen());
  EXPECT_TRUE(board.Days().RowAt(1)->IsComplete());
  EXPECT_TRUE(board.Days().RowAt(1)->IsToday());
  EXPECT_FALSE(board.Days().RowAt(0)->IsToday());
  EXPECT_EQ(BookOf(anna).attendanceCount, 2);
  ExpectSameItems(anna);

  // The closing animation shrank the board; the next opening shows it whole.
  ui.Tap("GetRewardBtn");
  ui.Run(0.5);
  AttendanceUI::Instance()->Open();
  ui.Run(0.3);
  EXPECT_EQ(ui.Find("MenuBg").LocalScale().x, 1.0f);

  // Asked for from the events window, the board comes over it, where a tap reaches it.
  ui.Tap("GetRewardBtn");
  ui.Run(0.5);
  OpenEvents();
  ui.Tap("AttendanceBtn");
  ui.Run(0.5);
  ASSERT_TRUE(AttendanceUI::IsOpen());
  ui.Tap("GetRewardBtn");
  ui.Run(0.5);
  EXPECT_FALSE(AttendanceUI::IsOpen());
  EXPECT_TRUE(EventUI::IsOpen());
}

// The boss scramble's free ticket of the day is a stack of one, also where one is held already.
TEST_F(EventScenario, ADayResetHandsOutTheBossTicket) {
  PlayAs(kFighter);
  const int32_t ticket = static_cast<int32_t>(TableManager::Vars()->BossCompetition_FreeTicket);
  for (int round = 0; round < 2; ++round) {
    Script().Push(STC_DAY_RESET_NTFT{.BossScrambleEnterItemSeq = 9001});
    ui.WaitUntil([] { return bool(ItemManager::Instance()->GetItemBySeq(9001)); }, "the ticket");
    ui.Run(0.2);
    const auto held = ItemManager::Instance()->GetItemBySeq(9001);
    EXPECT_EQ(held->ItemIndex, ticket);
    EXPECT_EQ(held->ItemAmount, 1);
  }
}

TEST_F(EventScenario, EventAttendanceClaimsADayThenThePremiumRowOfIt) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kDiamond, 150);
  const int64_t diamonds = anna.inventory.CountOf(kDiamond);
  EnterWorld(anna);
  WaitUntilFree();
  OpenEvents();
  ui.Screenshot("events");
  EXPECT_TRUE(EventManager::Instance()->IsNewReward().Get());
  for (const auto& view : EventUI::Instance()->EventViews()) {
    if (view->Row()->Index == kSpring) ui.Tap(*view->Object().Find("ClickBtn"));
  }
  ui.Run(0.6);
  ASSERT_TRUE(EventAttendanceUI::IsOpen());
  ASSERT_EQ(Days().Views().Count(), 7);
  ui.Screenshot("event_attendance");
  // A reward that may be claimed glows within its own slot, at every size its ring takes.
  {
    SceneObject& day = Days().Views().RowAt(3)->Object();
    SceneObject& slot = *day.Find("NormalRewardGrid")->Children().front();
    const Ref<SceneObject> glow = slot.Find("Effect");
    ASSERT_TRUE(glow && glow->ActiveInHierarchy());
    const Rect inside = RectTransform::Of(slot).ScreenRect(), around = RectTransform::Of(day).ScreenRect();
    for (int moment = 0; moment < 4; ++moment, ui.Run(0.3)) EXPECT_EQ(DrawnOutside(*glow, inside, around), 0) << moment;
  }
  // Three recorded days: today is the third, and without premium its premium rewards stay grey and locked.
  EXPECT_TRUE(Days().Views().RowAt(2)->IsToday());
  EXPECT_TRUE(Days().Views().RowAt(0)->IsGetReward());
  EXPECT_FALSE(Days().Views().RowAt(3)->IsGetReward());
  EXPECT_FALSE(Days().Views().RowAt(0)->IsPremiumEffectShown()) << "no glow behind a premium not bought";

  ui.Tap(*ui.FindAll("GetBtn")[0]);
  ui.WaitUntil([] { return Days().Views().RowAt(0)->IsGetNormalReward(); }, "the first day");
  DismissRewards();
  EXPECT_FALSE(Days().Views().RowAt(0)->IsGetReward());
  ExpectSameItems(anna);

  ui.Tap("PremiumBtn");
  ui.Run(0.4);
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return EventRewardManager::Instance()->IsEventAttendancePremium.Get(); }, "the premium");
  ui.Run(0.3);
  ui.Screenshot("event_attendance_premium");
  EXPECT_TRUE(Days().Views().RowAt(0)->IsGetReward()) << "the premium row of a claimed day opens";
  EXPECT_TRUE(Days().Views().RowAt(0)->IsPremiumEffectShown());
  // The glow pulses inside its day, clear of the next one, at every size it takes.
  const Ref<SceneObject> pulse = Days().Views().RowAt(0)->PremiumEffect()->Find("Pulse");
  ASSERT_TRUE(pulse);
  for (int step = 0; step < 12; ++step) {
    const Rect day = RectTransform::Of(Days().Views().RowAt(0)->Object()).ScreenRect();
    const Rect glow = RectTransform::Of(*pulse).ScreenRect();
    EXPECT_EQ(day.Union(glow), day) << "at step " << step;
    ui.Run(0.1);
  }
  ui.Tap(*ui.FindAll("GetPremiumRewardBtn")[0]);
  ui.WaitUntil([] { return Days().Views().RowAt(0)->IsGetPremiumReward(); }, "the premium row");
  DismissRewards();
  EXPECT_FALSE(Days().Views().RowAt(0)->IsPremiumEffectShown()) << "a claimed premium row stops glowing";
  EXPECT_EQ(anna.inventory.CountOf(kDiamond), diamonds - 100);
  ExpectSameItems(anna);

  // The rest in one run.
  ui.Tap("AllGetBtn");
  ui.WaitUntil([] { return !Days().IsAllReceiveMode(); }, "the run");
  ui.Run(0.5);
  for (int day = 0; day < 3; ++day) EXPECT_FALSE(Days().Views().RowAt(day)->IsGetReward()) << day;
  EXPECT_FALSE(EventRewardManager::Instance()->EventAttendanceRewardWaits().Get());
  ExpectSameItems(anna);
}

TEST_F(EventScenario, OnlineTimeBringsItsRewardsWhichAreAllClaimedAtOnce) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  BookOf(anna).onlineBefore = 250;
  EnterWorld(anna);
  WaitUntilFree();
  OpenEntry(kOnline);
  ASSERT_TRUE(EventTimeRewardUI::IsOpen());
  ASSERT_EQ(Online().Slots().size(), 4u);
  EXPECT_EQ(Online().Slots()[0]->CurrentState(), EventTimeRewardSlot::State::REWARD);
  EXPECT_EQ(Online().Slots()[1]->CurrentState(), EventTimeRewardSlot::State::OPEN);
  // The slots were built while the window was shut; the claimable one glows all the same, and again however the
  // player leaves the window and comes back to it.
  const auto expectGlows = [](bool first, std::string_view way) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(EventTimeRewardUI::IsOpen());
    EXPECT_EQ(Glows(*Online().Slots()[0]), first);
    EXPECT_FALSE(Glows(*Online().Slots()[1]));
  };
  expectGlows(true, "opened");
  ui.Tap("BackBtn");
  ui.Run(0.5);
  ASSERT_FALSE(EventTimeRewardUI::IsOpen());
  ui.Tap("AllTimeEventToggle");
  ui.Tap("EventToggle");
  TapEntry(kOnline);
  expectGlows(true, "back from the other tab of the events");
  ui.Tap("CloseBtn");
  ui.Run(0.5);
  OpenEntry(kOnline);
  expectGlows(true, "opened again");

  // Staying on makes the second one due as well.
  ui.Run(60);
  ui.Screenshot("time_reward");
  ui.Tap("AllGetBtn");
  ui.WaitUntil([] { return !Online().IsAllReceiveMode(); }, "the run");
  ui.Run(0.5);
  EXPECT_EQ(Script().Count(PacketID::CTS_EVENT_TIME_REWARD_ITEM_GET_REQ), 2);
  EXPECT_EQ(Online().Slots()[0]->CurrentState(), EventTimeRewardSlot::State::CLOSE);
  EXPECT_EQ(Online().Slots()[1]->CurrentState(), EventTimeRewardSlot::State::CLOSE);
  // A claimed row is greyed, and its time still reads.
  DismissRewards();
  EXPECT_GE(StandsOff(*Online().Slots()[0]->Object().Find("TimeText")), 80);
  ui.Screenshot("time_reward_claimed");
  EXPECT_FALSE(EventRewardManager::Instance()->TimeRewardWaits().Get());
  EXPECT_EQ(BookOf(anna).onlineRewardCount, 2);
  ExpectSameItems(anna);
  // A claimed row glows no more, nor once the window is back.
  ui.Tap("CloseBtn");
  ui.Run(0.5);
  OpenEntry(kOnline);
  expectGlows(false, "claimed");
}

TEST_F(EventScenario, AnEventQuestIsTakenFinishedAndLeadsOnToItsNext) {
  for (auto& event : sandbox::CalendarOf(World()).events) {
    if (event.EventIndex == static_cast<int32_t>(kHunt)) event.StartTime = sandbox::World::UnixNow() - 60;
  }
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(9001) != nullptr; }, "the event's quest");
  EXPECT_FALSE(QuestManager::Instance()->GetQuestInfo(9002)) << "a chain starts one link at a time";
  EXPECT_FALSE(QuestManager::Instance()->GetQuestInfo(9003)) << "rows behind an unfinished chain wait";

  const auto huntMarked = [] {
    for (const auto& view : EventUI::Instance()->EventViews()) {
      if (view->Row()->Index == kHunt) return view->Object().Find("RewardOkObj")->ActiveSelf();
    }
    return false;
  };
  EXPECT_FALSE(huntMarked());
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 3);
  ui.Run(0.3);
  EXPECT_TRUE(huntMarked()) << "a finished event quest marks its event's entry";
  OpenEntry(kHunt);
  ASSERT_TRUE(EventNewQuestUI::IsOpen());
  const auto& rows = EventNewQuestUI::Instance()->Rows();
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_TRUE(rows.RowAt(0)->IsClaimShown());
  // A held quest's gauge is gold when full and blue while under way.
  const auto gauge = [&](int row) -> std::string {
    const auto& sprite = rows.RowAt(row)->Object().Find("ProgressBar")->Get<ProgressBar>()->Bar().GetSprite();
    return sprite ? sprite->Name() : "";
  };
  EXPECT_EQ(gauge(0), "common_line_achievegauge_01");
  ui.Screenshot("event_quest");
  ui.Tap(*ui.FindAll("BGBtn")[0]);
  ui.WaitUntil([] { return QuestManager::Instance()->GetQuestInfo(9002) != nullptr; }, "the next quest");
  ui.WaitForShown("Rewards");
  ui.Run(1);
  ui.Screenshot("event_quest_reward");
  ui.Run(0.5);
  EXPECT_TRUE(QuestManager::Instance()->GetQuestInfo(9001)->Reward);
  EXPECT_FALSE(rows.RowAt(0)->IsClaimShown());
  EXPECT_EQ(gauge(1), "common_line_achievegauge_02") << "the next quest, just taken";
  EXPECT_FALSE(huntMarked()) << "nothing of the event is left to claim";
  ExpectSameItems(anna);
}

// The sandbox that a player plays against runs every sample event, so that each of their windows can be met.
TEST_F(EventScenario, ThePlayedSandboxRunsEveryEvent) {
  sandbox::StartEveryEvent(World());
  PlayAs(kFighter);
  WaitUntilFree();
  OpenEvents();
  const auto& views = EventUI::Instance()->EventViews();
  EXPECT_EQ(views.size(), TBL::FLM_Event::RootObject::root().EventControl.size());
  for (const auto& view : views) {
    EXPECT_FALSE(view->IsHided() || view->IsDisabled()) << "event " << view->Row()->Index << " runs";
  }
  EXPECT_TRUE(ui.IsShown("QuestBoardBtn"));
  EXPECT_TRUE(ui.IsShown("TowerQuestBtn"));
  ui.Screenshot("events_all");
}

// The boards of the first hunters' event and of the tower trials: their rows follow the quest store, the tower's in
// quest order, and a finished quest is claimed from its row.
TEST_F(EventScenario, TheQuestBoardsOfTheirEventsClaimFromARow) {
  sandbox::Character& anna = PlayWithTheBoards();
  const QuestManager& quests = *QuestManager::Instance();
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 2);
  ui.Run(0.3);

  OpenEvents();
  ui.Tap("QuestBoardBtn");
  ui.Run(0.5);
  ASSERT_TRUE(EventQuestUI::IsOpen());
  const EventQuestUI& board = *EventQuestUI::Instance();
  ASSERT_EQ(board.Rows().Count(), 2);
  EXPECT_TRUE(board.Rows().RowAt(0)->IsClaimShown());
  EXPECT_FALSE(board.Rows().RowAt(1)->IsClaimShown());
  EXPECT_TRUE(EventQuestManager::Instance()->IsGetRewardOk().Get());
  EXPECT_EQ(ui.TextOf("EventTitle"), "Hunters' board");
  ui.Screenshot("event_quest_board");
  ui.Tap(*ui.FindAll("BGBtn")[0]);
  ui.WaitUntil([&] { return quests.GetQuestInfo(9011)->Reward; }, "the claim");
  DismissRewards();
  EXPECT_FALSE(board.Rows().RowAt(0)->IsClaimShown()) << "the row follows the claim";
  EXPECT_FALSE(EventQuestManager::Instance()->IsGetRewardOk().Get());
  ExpectSameItems(anna);

  ui.Tap("BackBtn");
  ui.Run(0.5);
  ui.Tap("TowerQuestBtn");
  ui.Run(0.5);
  ASSERT_TRUE(EventSnakeTowerQuestUI::IsOpen());
  std::vector<uint32_t> shown;
  for (const SceneObject* row : ui.Get<ScrollView>("EventQuestListContent").Content().Children())
    shown.push_back(row->Get<EventQuestSlot>()->Quest()->Index);
  EXPECT_EQ(shown, (std::vector<uint32_t>{9021, 9022, 9023})) << "the tower's quests stand in quest order";
  EXPECT_TRUE(EventQuestManager::RewardWaitsOnFirstOf(TBL::EventSubType_EventQuest_2)) << "the first step is done";
  ui.Screenshot("tower_quests");
  ExpectSameItems(anna);

  // The trials end: their board closes, and their quests leave the quest store.
  const int64_t now = sandbox::World::UnixNow();
  Script().Push(STC_EVENT_INFO_CHANGE_NTFT{
      .EventInfoList1 = {
          EventInfo1T{.EventIndex = static_cast<int32_t>(kTrials), .StartTime = now - 100, .EndTime = now}}});
  ui.WaitUntil([] { return !EventSnakeTowerQuestUI::IsOpen(); }, "the trials' board to close");
  ui.WaitUntil([&] { return !quests.GetQuestInfo(9021); }, "the trials' quests to go");
}

// Each help opens over its own window, which stays, with the event's name in the help's header; the attendance board's
// help button is reached although a tap anywhere else on the board closes it.
TEST_F(EventScenario, EveryHelpOpensOverItsWindowNamedInItsHeader) {
  sandbox::StartEveryEvent(World());
  PlayAs(kFighter);
  WaitUntilFree();
  const auto expectHelp = [this](const char* window, const std::function<bool()>& open) {
    ui.Tap("HelpBtn");
    ui.WaitForShown("HelpObj");
    EXPECT_TRUE(open()) << window;
    ExpectTitledInItsHeader("HelpObj/HelpTitle", "HelpObj/CloseHelpBtn");
    ui.Screenshot(std::string("help_") + window);
    ui.Tap("CloseHelpBtn");
    ui.WaitForHidden("HelpObj");
    EXPECT_TRUE(open()) << window;
  };

  OpenEvents();
  ui.Tap("AttendanceBtn");
  ui.Run(0.6);
  ASSERT_TRUE(AttendanceUI::IsOpen());
  expectHelp("attendance", [] { return AttendanceUI::IsOpen(); });
  ui.Tap("GetRewardBtn");
  ui.Run(0.5);
  EXPECT_FALSE(AttendanceUI::IsOpen()) << "a tap on the board still closes it";

  const struct {
    uint32_t event;
    const char* window;
    std::function<bool()> open;
    const char* leave;
  } entries[] = {
      {kSpring, "event_attendance", [] { return EventAttendanceUI::IsOpen(); }, "CloseBtn"},
      {kOnline, "time_reward", [] { return EventTimeRewardUI::IsOpen(); }, "BackBtn"},
      {kBoard, "event_quests", [] { return EventNewQuestUI::IsOpen(); }, "BackBtn"},
  };
  for (const auto& entry : entries) {
    for (const auto& view : EventUI::Instance()->EventViews()) {
      if (view->Row()->Index == entry.event) ui.Tap(*view->Object().Find("ClickBtn"));
    }
    ui.Run(0.6);
    ASSERT_TRUE(entry.open()) << entry.window;
    expectHelp(entry.window, entry.open);
    ui.Tap(entry.leave);
    ui.Run(0.6);
    if (!EventUI::IsOpen()) OpenEvents();
  }
}

// An entry's claim-all button is lit only while its mark says that something waits: the spring attendance's until its
// day is claimed. The hunters' board's Claim next is lit with nothing done, and its tap then claims nothing.
TEST_F(EventScenario, AClaimAllButtonIsLitOnlyWhileARewardWaits) {
  sandbox::StartEveryEvent(World());
  PlayAs(kFighter);
  WaitUntilFree();
  OpenEvents();
  const auto entry = [](uint32_t eventIndex) -> SceneObject& {
    for (const auto& view : EventUI::Instance()->EventViews()) {
      if (view->Row()->Index == eventIndex) return view->Object();
    }
    throw std::runtime_error("no such entry");
  };
  const auto lit = [&](uint32_t eventIndex) {
    return entry(eventIndex).Find("AllGetBtn")->Get<Button>()->Interactable();
  };
  const auto marked = [&](uint32_t eventIndex) { return entry(eventIndex).Find("RewardOkObj")->ActiveSelf(); };
  ui.Run(0.5);
  for (const uint32_t eventIndex : {kSpring, kOnline}) EXPECT_EQ(lit(eventIndex), marked(eventIndex)) << eventIndex;
  EXPECT_TRUE(lit(kSpring)) << "today's spring reward waits";
  EXPECT_FALSE(marked(kBoard)) << "no quest of the board is done";
  EXPECT_TRUE(lit(kBoard)) << "Claim next is never greyed";
  // The board's button claims one finished quest a tap, and says so.
  EXPECT_EQ(entry(kBoard).Find("AllGetBtn")->Get<Button>()->Label().GetText(), "Claim next");
  EXPECT_EQ(entry(kSpring).Find("AllGetBtn")->Get<Button>()->Label().GetText(), "Claim all");
  ui.Screenshot("events_claim_all");
  const int claims = Script().Count(PacketID::CTS_QUEST_FINISH_REQ);
  ui.Tap(*entry(kBoard).Find("AllGetBtn"));
  ui.Run(0.5);
  EXPECT_EQ(Script().Count(PacketID::CTS_QUEST_FINISH_REQ), claims) << "nothing finished, nothing claimed";

  ui.Tap(*entry(kSpring).Find("AllGetBtn"));
  DismissRewards();
  ui.Run(0.5);
  EXPECT_FALSE(marked(kSpring));
  EXPECT_FALSE(lit(kSpring)) << "nothing of the spring is left to claim";
}

// The hunters' board's Claim next takes the first finished event quest, whatever event it belongs to: with the tower
// trials' first quest done and none of the board's own, it claims that one, and a further tap claims nothing.
TEST_F(EventScenario, TheBoardsClaimNextTakesAFinishedQuestOfAnotherEvent) {
  sandbox::Character& anna = PlayWithTheBoards();
  const QuestManager& quests = *QuestManager::Instance();
  sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 1);
  ui.WaitUntil([&] { return quests.GetQuestInfo(9023)->CompletedState; }, "the trials' first quest done");
  ASSERT_FALSE(quests.GetQuestInfo(9011)->CompletedState) << "the board's own quest is not done yet";

  OpenEvents();
  SceneObject* board = nullptr;
  for (const auto& view : EventUI::Instance()->EventViews()) {
    if (view->Row()->Index == kBoard) board = &view->Object();
  }
  ASSERT_TRUE(board);
  const Button& claimNext = *board->Find("AllGetBtn")->Get<Button>();
  EXPECT_FALSE(board->Find("RewardOkObj")->ActiveSelf()) << "the mark tells of the board's own quests";
  EXPECT_TRUE(claimNext.Interactable());
  ui.Screenshot("events_claim_next_other_event");
  const int claims = Script().Count(PacketID::CTS_QUEST_FINISH_REQ);
  ui.Tap(*board->Find("AllGetBtn"));
  ui.WaitUntil([&] { return quests.GetQuestInfo(9023)->Reward; }, "the claim");
  DismissRewards();
  const auto sent = Script().Received<CTS_QUEST_FINISH_REQ>();
  ASSERT_EQ(sent.size(), static_cast<size_t>(claims + 1));
  EXPECT_EQ(sent.back().QuestIndex, 9023);
  EXPECT_TRUE(claimNext.Interactable()) << "Claim next is never greyed";
  ui.Tap(*board->Find("AllGetBtn"));
  ui.Run(0.5);
  EXPECT_EQ(Script().Received<CTS_QUEST_FINISH_REQ>().size(), sent.size()) << "no event quest is left to claim";
  ExpectSameItems(anna);
}

// Any change of the switch turns the event pop-ups off for today.
TEST_F(EventScenario, TheEventsWindowSwitchesThePopupsOffForToday) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenEvents();
  ui.Tap("EventPopupToggle");
  ui.Tap("EventPopupToggle");
  const EventOption& option = OptionManager::Instance()->eventOption;
  EXPECT_TRUE(option.eventpopup_off) << "switching back on still stores the choice";
  EXPECT_EQ(option.eventtime, Helpers::LocalNow().Date());
}

// The push schedule is filled once however often it opens; a drop rate counts hundred-thousandths of a percent.
TEST_F(EventScenario, ThePanelsTellOfThePushRewardsTheDropsAndTheBuffs) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenEvents();
  for (int opening = 0; opening < 2; ++opening) {
    ui.Tap("PushInfoBtn");
    ui.WaitForShown("PushObj");
    EXPECT_EQ(ui.Find("PushListContent").Children().size(), 2u) << "one row a push, at opening " << opening;
    if (opening == 0) ui.Screenshot("event_push");
    ui.Tap("ClosePushInfoBtn");
    ui.WaitForHidden("PushObj");
  }
  ui.Tap("AllTimeEventToggle");
  ui.Run(0.3);
  const auto tapEntry = [this](uint32_t eventIndex) {
    for (const auto& view : EventUI::Instance()->EventViews()) {
      if (view->Row()->Index == eventIndex) ui.Tap(*view->Object().Find("ClickBtn"));
    }
    ui.WaitForShown("HelpObj");
  };
  tapEntry(107);
  EXPECT_TRUE(ui.IsShown("EventDropBuffHelp"));
  EXPECT_EQ(ui.TextOf("EventDropBuffHelpGrid"), "10% 2.5% 0.5%");
  ui.Screenshot("event_drop_help");
  ui.Tap("CloseHelpBtn");
  ui.WaitForHidden("HelpObj");
  tapEntry(108);
  EXPECT_FALSE(ui.IsShown("EventDropBuffHelp"));
  EXPECT_EQ(ui.TextOf("EventAddBuffHelpGrid"), "EXP Bonus 20") << "a row for each ability that is set";
  ui.Screenshot("event_buff_help");
}

TEST_F(EventScenario, TheBellOffersWhatThePlayerNeeds) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.level = 20;
  anna.inventory.Add(World(), kSummonTicket, 1);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForShown("GameHelper");
  // The list slides in from the right, and out before it hides.
  ui.Tap("HelperBtn");
  SceneObject& list = ui.Find("NoticeObject");
  ui.Run(0.05);
  const float early = list.LocalPosition().x;
  ui.Run(0.4);
  EXPECT_TRUE(GameNotice::Instance()->IsListOpen());
  EXPECT_GT(early, list.LocalPosition().x + 10) << "the list slides in from the right";
  EXPECT_TRUE(ui.Shows("Summon your first pet at the summon shop."));
  ui.Screenshot("notice_bell");
  ui.Tap("CloseBtn");
  ui.Run(0.05);
  EXPECT_TRUE(GameNotice::Instance()->IsListOpen()) << "the list is still sliding out";
  ui.Run(0.3);
  EXPECT_FALSE(GameNotice::Instance()->IsListOpen());

  // A tip turns its pages and, asked to, shows the way to its place in town.
  GameNotice::Instance()->ProgressGameNotice(3);
  ui.WaitUntil([] { return GameNotice::Instance()->IsTipShown(); }, "the tip");
  // An arrow that has no page further that way is dimmed.
  const auto arrows = [this] {
    return std::pair{ui.Get<Button>("PageLeft").Background().GetColor().a,
                     ui.Get<Button>("PageRight").Background().GetColor().a};
  };
  EXPECT_EQ(ui.TextOf("PageText"), "1/3");
  ui.Tap("PageLeft");
  EXPECT_EQ(ui.TextOf("PageText"), "1/3");
  EXPECT_EQ(arrows(), std::pair(0.5F, 1.0F));
  ui.Tap("PageRight");
  EXPECT_EQ(arrows(), std::pair(1.0F, 1.0F));
  ui.Tap("PageRight");
  ui.Tap("PageRight");
  EXPECT_EQ(ui.TextOf("PageText"), "3/3");
  EXPECT_EQ(arrows(), std::pair(1.0F, 0.5F));
  ui.Tap("Move");
  ui.Run(0.3);
  EXPECT_FALSE(GameNotice::Instance()->IsTipShown());
  EXPECT_TRUE(PathGuiderController::Instance()->IsMove());
}

// The first entry asks each list once, and the open event attendance is laid out before anyone opens it.
TEST_F(EventScenario, TheFirstEntryAsksTheListsOnceAndLaysOutTheEventAttendance) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  EXPECT_EQ(Script().Count(PacketID::CTS_EMOTICON_LIST_REQ), 1);
  EXPECT_EQ(Script().Count(PacketID::CTS_EVENT_SPECIAL_ATTENDANCE_RECORD_REQ), 1);
  EXPECT_GE(Script().Count(PacketID::CTS_EVENT_TIME_REWARD_INFO_REQ), 1);
  EXPECT_FALSE(EventRewardManager::Instance()->IsOnlineTimeAsked()) << "the online time was told";
  ASSERT_TRUE(EventRewardManager::Instance()->EventAttendanceEvent());
  EXPECT_EQ(EventRewardManager::Instance()->EventAttendanceEvent()->Index, kSpring);
  EXPECT_FALSE(EventAttendanceUI::IsOpen());
  EXPECT_EQ(Days().Views().Count(), 7);
  EXPECT_GT(UserInfo::Instance()->EmotionList.Count(), 0);
}

TEST_F(EventScenario, TheLoadingScreenEndsWhenTheEventRequestsAreRefused) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  Script().Refuse(PacketID::CTS_GUIDE_COM_LIST_REQ, ErrorCode::State_Error);
  Script().Refuse(PacketID::CTS_EVENT_SPECIAL_ATTENDANCE_RECORD_REQ, ErrorCode::State_Error);
  EnterWorld(anna);
  EXPECT_TRUE(UserInfo::Instance()->IsGetDataFinish);
}

TEST_F(EventScenario, TheLoadingScreenEndsWhenTheConnectionIsCutDuringTheEventRequests) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  Script().CutOn(PacketID::CTS_EVENT_SPECIAL_ATTENDANCE_RECORD_REQ);
  EnterWorld(anna);
  EXPECT_TRUE(UserInfo::Instance()->IsGetDataFinish);
}

}  // namespace
}  // namespace farland
