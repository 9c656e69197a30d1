// Missions are taken, counted by kills in the field, and claimed, on the quest window's tabs and on the tracker.

#include "protocol/messages/mission.h"
#include "data/state/character_info.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/device/preferences.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/mission/state/mission_commands.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_helper_ui.h"
#include "ui/features/mission/view/mission_item_slot.h"
#include "ui/features/mission/view/mission_ui.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_ui.h"

namespace farland {
namespace {

constexpr int32_t kSlimePatrol = 5001, kDailyPractice = 5801, kPestControl = 5701, kDailyBonus = 5090;

class MissionScenario : public ItemScenario {
 protected:
  static Shared<QuestInfo> Mission(int32_t index) { return QuestManager::Instance()->GetQuestInfo(index); }
  void WaitForState(int32_t index, int32_t state) {
    ui.WaitUntil([=] { return Mission(index) && Mission(index)->CompletedType == state; }, "the mission's state");
  }
  // Takes the mission by its row's button, and answers yes.
  void Take(std::string_view list, int32_t index) {
    ui.Tap(std::string(list) + "/StateBtn");
    ui.TapWhenReady("YesOrNotWindow/Button_OK");
    WaitForState(index, QuestInfo::kRunning);
  }
  void KillSlimes(const sandbox::Staging& staging, int count) {
    for (int i = 0; i < count; ++i) {
      const auto slime = WaitForUnit(staging.Spawn(kSlime, {3, 0, 0}).id);
      TapUnit(*slime);
      ui.Run(0.3);
      TapUnit(*slime);
      WaitForDeath(slime);
      ui.Run(0.5);
    }
  }
  // A level-5 character in the empty meadow, once the mission list has come.
  void EnterWithMissions() {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    StageInEmptyMeadow(anna).SetLevel(5);
    EnterWorld(anna);
    WaitUntilFree();
    ui.WaitUntil([] { return static_cast<bool>(Mission(kSlimePatrol)); }, "the mission list");
  }
  // The quest window, on the mission tab of that toggle.
  void OpenTab(const char* toggle) {
    ui.Tap("QuestBtn");
    ui.Run(0.5);
    ui.Tap(toggle);
    ui.Run(0.5);
  }
  void OpenMissionTab(const char* toggle) {
    EnterWithMissions();
    OpenTab(toggle);
  }
  // With that mission taken.
  void OpenMissionTab(const char* toggle, int32_t taken) {
    EnterWithMissions();
    mission::ReqRun(taken);
    WaitForState(taken, QuestInfo::kRunning);
    OpenTab(toggle);
  }
  static int TrackedRows() {
    const auto list = MissionHelperUI::Instance()->Object().Find("MissionHelperList");
    return static_cast<int>(list->GetAllInChildren<MissionHelperItemSlot>().size());
  }
};

TEST_F(MissionScenario, APeriodAFixedAndARepeatMissionAreTakenCountedAndClaimedWithTheTrackerInStep) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 5);
  ui.WaitUntil([] { return static_cast<bool>(Mission(kSlimePatrol)); }, "the mission list");
  EXPECT_EQ(Mission(kSlimePatrol)->CompletedType, QuestInfo::kOffered);
  EXPECT_EQ(TrackedRows(), 0);

  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap("Toggle_Period");
  ui.Run(0.5);
  ui.Screenshot("mission_window");
  Take("ContentMissionDaily", kSlimePatrol);  // the first row: all three wait, so the lowest index leads
  ui.Tap("Toggle_Fixed");
  ui.Run(0.3);
  Take("ContentMissionDaily", kDailyPractice);
  ui.Tap("Toggle_Repeat");
  ui.Run(0.3);
  ui.WaitUntil([] { return static_cast<bool>(Mission(kPestControl)); }, "the repeat missions on offer");
  Take("ContentRepeat", kPestControl);
  ui.Tap("Quest/CloseBtn");
  ui.Run(0.5);
  ui.WaitUntil([] { return TrackedRows() == 3; }, "three tracked missions");

  KillSlimes(staging, 3);
  WaitForState(kSlimePatrol, QuestInfo::kSucceeded);
  WaitForState(kDailyPractice, QuestInfo::kSucceeded);
  WaitForState(kPestControl, QuestInfo::kSucceeded);
  EXPECT_EQ(Mission(kSlimePatrol)->ProgresValue, 3);
  ui.Tap("MissionToggle");  // the left panel's mission tab
  ui.Run(0.5);
  EXPECT_TRUE(ui.IsShown("MissionHelperList"));
  ui.Screenshot("mission_tracker");

  // The tracker claims a finished mission itself; the others from their rows.
  const uint64_t exp = CharacterInfo::Instance()->CharInfo.CharExp.Get();
  const int32_t repeatsLeft = QuestManager::Instance()->RepeatMissionCount.Get();
  mission::ReqRewardMission(kSlimePatrol);
  WaitForState(kSlimePatrol, QuestInfo::kRewarded);
  EXPECT_GT(CharacterInfo::Instance()->CharInfo.CharExp.Get(), exp);
  mission::ReqRewardMission(kDailyPractice);
  WaitForState(kDailyPractice, QuestInfo::kRewarded);
  mission::ReqRepeatRewardMission(kPestControl);
  WaitForState(kPestControl, QuestInfo::kOffered);  // offered again, from the start
  EXPECT_EQ(Mission(kPestControl)->ProgresValue, 0);
  EXPECT_EQ(QuestManager::Instance()->RepeatMissionCount.Get(), repeatsLeft - 1);
  ui.WaitUntil([] { return TrackedRows() == 0; }, "the tracker emptied");
  ExpectSameItems(anna);
  EXPECT_EQ(Mission(kDailyBonus)->ProgresValue, 1);  // one of the daily bonus's two
}

// The left panel's tab says what it holds and leads to the mission window; the quest window's missions stand under
// their heading.
TEST_F(MissionScenario, TheWayToTheMissionsIsNamed) {
  EnterWithMissions();
  EXPECT_EQ(ui.TextOf("MissionToggle"), "Missions");
  for (const char* tab : {"PartyToggle", "QuestToggle", "MissionToggle"}) ExpectLabelFits(tab);
  ui.Tap("MissionToggle");
  ui.Screenshot("mission_tab_named");
  ui.Tap("OpenMissions");
  ui.WaitForShown("MissionTabs");
  // Daily missions are on offer: the period's tab and its daily toggle are marked until the window closes.
  const Ref<SceneObject> daily = &ui.Find("Missions/NoticeMarkImage_Daily");
  const auto dailyMark = [&] { return daily->ActiveSelf(); };
  ui.WaitUntil(dailyMark, "the daily toggle's mark of missions on offer");
  EXPECT_TRUE(ui.Find("Missions/PeriodNoticeImage").ActiveSelf());
  ui.Tap("Missions/CloseBtn");
  ui.WaitForHidden("MissionTabs");
  EXPECT_FALSE(dailyMark()) << "the daily toggle's mark outlived the window";

  ui.Tap("QuestBtn");
  ui.WaitForShown("QuestTabs");
  ui.Run(0.5);
  const float heading = RectTransform::Of(ui.Find("MissionsHeading")).ScreenRect().y;
  EXPECT_GT(heading, RectTransform::Of(ui.Find("Toggle_Period")).ScreenRect().y);
  EXPECT_LT(heading, RectTransform::Of(ui.Find("Toggle_Story")).ScreenRect().y);
  EXPECT_EQ(ui.TextOf("MissionsHeading"), "Missions");
  ui.Screenshot("mission_heading");
}

TEST_F(MissionScenario, ATappedMissionRowIsTheOneSelectedOverAllTheTabs) {
  OpenMissionTab("Toggle_Period");
  const auto selected = [] { return QuestUI::Instance()->SelectedMission(); };
  EXPECT_EQ(selected(), nullptr);
  ui.Tap("ContentMissionDaily/BG");
  ASSERT_NE(selected(), nullptr);
  EXPECT_EQ(selected()->Record()->QuestIndex, kSlimePatrol);
  EXPECT_TRUE(selected()->Object().Find("SelectObj")->ActiveSelf());
  MissionItemSlot* const first = selected();

  ui.Tap("Toggle_Fixed");
  ui.Run(0.3);
  ui.Tap("ContentMissionDaily/BG");
  ASSERT_NE(selected(), nullptr);
  EXPECT_EQ(selected()->Record()->QuestIndex, kDailyPractice);
  EXPECT_TRUE(selected()->Object().Find("SelectObj")->ActiveSelf());
  EXPECT_FALSE(first->Object().Find("SelectObj")->ActiveSelf());
}

TEST_F(MissionScenario, AMissionGivenUpLeavesTheTrackerAndARepeatMissionKeepsToItsLimit) {
  EnterWithMissions();
  mission::ReqRun(kSlimePatrol);
  WaitForState(kSlimePatrol, QuestInfo::kRunning);
  ui.WaitUntil([] { return TrackedRows() == 1; }, "the tracked mission");
  mission::ReqCancel(kSlimePatrol);
  WaitForState(kSlimePatrol, QuestInfo::kOffered);
  ui.WaitUntil([] { return TrackedRows() == 0; }, "the tracker emptied");

  // Two at once is the board's limit.
  MissionHelper::RefreshRepeatMission();
  for (const int32_t index : {5701, 5702}) {
    mission::ReqRun(index);
    WaitForState(index, QuestInfo::kRunning);
  }
  EXPECT_FALSE(mission::EnableProgressRepeatMission());
}

// The mission window's tab marks walk the whole store: a burst of its changes marks them once, at its end, as the same
// changes do one by one. A daily mission goes on offer, off and on again, and another waits for its reward.
TEST_F(MissionScenario, ABurstOfQuestChangesMarksTheMissionTabsOnceAtItsEnd) {
  EnterWithMissions();
  ASSERT_TRUE(MissionUI::InstanceExists());
  QuestManager& quests = *QuestManager::Instance();
  SceneObject& window = MissionUI::Instance()->Object();
  const auto marks = [&] {
    std::vector<bool> shown;
    for (const char* mark : {"PeriodNewImage", "GuildNewImage", "RepeatNewImage", "FixedNewImage", "PeriodNoticeImage",
                             "GuildNoticeImage", "RepeatNoticeImage"}) {
      shown.push_back(window.Find(mark)->ActiveSelf());
    }
    return shown;
  };
  const auto set = [&](int32_t index, int32_t state) {
    quests.AddQuestInfo(Share(QuestInfo{.QuestIndex = index, .CompletedType = state}));
  };
  // Nothing on offer and no reward waiting, with the notice marks put out as a close of the window puts them.
  const auto start = [&] {
    for (const Shared<QuestInfo>& held : quests.QuestDictionary().Values()) {
      const auto row = TableManager::GetQuest(held->QuestIndex);
      if (row && MissionHelper::IsMissionType(row->QuestType)) set(held->QuestIndex, QuestInfo::kRewarded);
    }
    quests.ClearAlramMissionList();
    for (const char* mark : {"PeriodNoticeImage", "GuildNoticeImage", "RepeatNoticeImage"}) {
      window.Find(mark)->SetActive(false);
    }
  };
  int told = 0;
  quests.IsAlramMission.Changed().Subscribe(MissionUI::Instance(), [&](bool) { ++told; });
  const auto play = [&] {
    set(kSlimePatrol, QuestInfo::kOffered);
    set(kSlimePatrol, QuestInfo::kRunning);
    set(kSlimePatrol, QuestInfo::kOffered);
    set(kDailyPractice, QuestInfo::kSucceeded);
  };

  start();
  const std::vector<bool> before = marks();
  told = 0;
  play();
  const std::vector<bool> oneByOne = marks();
  EXPECT_EQ(told, 3) << "one by one, each change of the offer is told";
  EXPECT_NE(oneByOne, before);

  start();
  ASSERT_EQ(marks(), before);
  told = 0;
  {
    const QuestManager::Burst burst(quests);
    play();
    EXPECT_EQ(marks(), before) << "the tabs were marked within the burst";
    EXPECT_EQ(told, 0);
  }
  EXPECT_EQ(told, 1) << "the offer was not told once at the burst's end";
  EXPECT_EQ(marks(), oneByOne) << "the burst left other marks than the same changes one by one";
  MissionUI::Instance()->Open();
  ui.Run(1);
  ui.Screenshot("mission_marks");
}

TEST_F(MissionScenario, TheDailyResetPutsTheDaysMissionsBackOnOfferAndDealsNewRandomOnes) {
  OpenMissionTab("Toggle_Fixed", kDailyPractice);
  EXPECT_TRUE(ui.Shows("Running 1"));

  // The fixed missions of the day go back on offer; the random ones end, and the server deals others.
  Script().Push(STC_MISSION_RESET_NTFT{.ResetType = static_cast<int8_t>(TBL::ResetTimeType_Day)});
  Script().Push(STC_MISSION_RANDOM_RESET_NTFT{.ResetType = static_cast<int8_t>(TBL::ResetTimeType_Day)});
  Script().Push(STC_MISSION_ADD_NTFT{.MissionInfoList = {MissionInfoT{.MissionIndex = 5004}}});
  WaitForState(kDailyPractice, QuestInfo::kOffered);
  ui.WaitUntil([] { return !Mission(kSlimePatrol) && Mission(5004); }, "the new daily missions");
  ui.Run(0.3);
  EXPECT_FALSE(ui.Shows("Running 1"));
  EXPECT_EQ(TrackedRows(), 0);
  ui.Tap("Toggle_Period");
  ui.Run(0.3);
  EXPECT_TRUE(ui.Shows("Meadow sweep"));
  EXPECT_FALSE(ui.Shows("Slime patrol"));
}

// A paid reset deals new missions in place of those on offer; the taken one keeps its row, which takes no taps while
// the new ones are dealt.
TEST_F(MissionScenario, NewMissionsDealtForAPriceLeaveTheTakenRowLockedForASecond) {
  OpenMissionTab("Toggle_Period", kSlimePatrol);
  const auto rowOf = [](int32_t index) -> Ref<MissionItemSlot> {
    for (const auto& row : QuestUI::Instance()->Object().GetAllInChildren<MissionItemSlot>()) {
      if (row->Record() && row->Record()->QuestIndex == index) return row;
    }
    return nullptr;
  };
  const auto takesTaps = [&] { return rowOf(kSlimePatrol)->Object().Find("CancelBtn")->Get<Button>()->Interactable(); };
  ASSERT_NE(rowOf(kSlimePatrol), nullptr);
  ASSERT_TRUE(takesTaps());

  ui.Tap("BtnReset");
  ui.TapWhenReady("NeedResourceWindow/Button_Accept");
  ui.WaitUntil([] { return static_cast<bool>(Mission(5004)); }, "the new missions");
  ui.Run(0.2);
  EXPECT_FALSE(takesTaps()) << "the taken mission's row took taps while new missions were dealt";
  ui.Run(1.0);
  EXPECT_TRUE(takesTaps()) << "the taken mission's row stayed locked after the dealing";
  EXPECT_EQ(Mission(kSlimePatrol)->CompletedType, QuestInfo::kRunning);
}

// A list of missions opens at its first mission, also after it was scrolled down and its tab or toggle left.
TEST_F(MissionScenario, AMissionListOpensAtItsTop) {
  EnterWithMissions();
  Script().Push(
      STC_MISSION_ADD_NTFT{.MissionInfoList = {MissionInfoT{.MissionIndex = 5001}, MissionInfoT{.MissionIndex = 5002},
                                               MissionInfoT{.MissionIndex = 5003}, MissionInfoT{.MissionIndex = 5004},
                                               MissionInfoT{.MissionIndex = 5005}}});
  ui.WaitUntil([] { return static_cast<bool>(Mission(5005)); }, "the day's missions");
  ui.Tap("QuestBtn");
  ui.Run(0.5);
  ui.Tap("Toggle_Period");
  ui.Run(0.5);
  ScrollView& daily = ui.Get<ScrollView>("ContentMissionDaily");
  ASSERT_GT(daily.MaxPosition().y, 0) << "the day's missions fill more than the list shows";
  daily.SetPosition(daily.MaxPosition());
  ui.Tap("Toggle_Weekly");
  ui.Run(0.3);
  ui.Tap("Toggle_Daily");
  ui.Run(0.3);
  EXPECT_EQ(daily.Position().y, 0) << "after the toggles";
  daily.SetPosition(daily.MaxPosition());
  ui.Tap("Toggle_Fixed");
  ui.Run(0.3);
  ui.Tap("Toggle_Period");
  ui.Run(0.3);
  EXPECT_EQ(daily.Position().y, 0) << "after the tabs";
}

// The repeat list too starts from its first mission at each opening of its tab.
TEST_F(MissionScenario, TheRepeatListOpensAtItsTop) {
  OpenMissionTab("Toggle_Repeat");
  ScrollView& repeat = ui.Get<ScrollView>("ContentRepeat");
  // Three missions fill less than the list shows: a shorter list lets them overflow it.
  RectTransform::Of(repeat).SetAnchor(std::nullopt);
  RectTransform::Of(repeat).SetHeight(120);
  ui.Run(0.1);
  ASSERT_GT(repeat.MaxPosition().y, 0) << "the repeat missions fill more than the list shows";
  repeat.SetPosition(repeat.MaxPosition());
  ui.Tap("Toggle_Period");
  ui.Run(0.3);
  ui.Tap("Toggle_Repeat");
  ui.Run(0.3);
  EXPECT_EQ(repeat.Position().y, 0) << "after the tabs";
}

TEST_F(MissionScenario, TheRepeatFilterShowsOnlyTheTickedKindsAndIsKeptOnThePhone) {
  OpenMissionTab("Toggle_Repeat");
  const auto shown = [] {
    int count = 0;
    for (const auto& row : SceneObject::FindAnywhere("ContentRepeat")->GetAllInChildren<MissionItemSlot>()) {
      count += row->ActiveInHierarchy();
    }
    return count;
  };
  ui.WaitUntil([&] { return shown() == 3; }, "every repeat mission, with both all-options ticked");
  ui.Tap("FilterBtn");
  ui.Run(0.3);
  ui.Tap("FilterRewardType_Exp/Btn");  // unticks the rewards' all-option
  ui.Run(0.2);
  EXPECT_EQ(Preferences::GetInt("FilterRewardType_All"), 0);
  EXPECT_EQ(Preferences::GetInt("FilterRewardType_Exp"), 1);
  ui.Tap("FilterBtn");
  ui.Run(0.3);
  EXPECT_EQ(shown(), 1);
  ui.Tap("FilterBtn");
  ui.Run(0.3);
  ui.Tap("FilterRewardType_Exp/Btn");  // the group's only tick: nothing is shown
  ui.Run(0.2);
  EXPECT_TRUE(ui.IsShown("NoFilterText"));
  ui.Tap("FilterCloseBtn");
  ui.Run(0.3);
  EXPECT_TRUE(ui.IsShown("NoFilterLargeText"));
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(ui.TextOf("FilterBtn"), TableManager::GetLocaleMessage("Filter_UI_05"))
      << "the panel closed by its own button leaves the filter button reading as closed";
  ui.Screenshot("mission_repeat_filtered");
}

}  // namespace
}  // namespace farland
