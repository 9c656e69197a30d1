// A newcomer whose game is killed in the middle of a tutorial step finds that step again when she comes back.

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/device.h"
#include "tests/scenarios/tutorial_scenario.h"
#include "ui/features/quest/view/tiny_event_manager.h"

namespace farland {
namespace {

constexpr int32_t kGunnersGearUp = 831;

// The game is killed after `taps` of the controls that the step of `quest` lifts; it comes back at the step of
// `backAt`: the same quest's, or the next one's where the taps met the goal and the quest is paid on entry.
struct Kill {
  std::string_view name;
  int unit;
  int32_t quest;
  int taps;
  int32_t backAt;
  std::string_view firstLine;
  bool walkMeetsTheGoal;  // not a talk quest's, which its talk meets after the step
};

class TutorialRestart : public TutorialScenario, public testing::WithParamInterface<Kill> {
 protected:
  TutorialRestart() { Device::SetDataFolder(_Phone.Path()); }

  // The game goes as when it is killed, its connection dropped without a word to the server (the preferences are
  // written at every frame's end anyway); then it starts again on the same phone.
  void Restart(const std::string& nick) {
    std::destroy_at(&ui);
    std::construct_at(&ui, sandbox, PhoneSetup{.dataFolder = _Phone.Path()});
    ui.Launch();
    ui.WaitForTitle();
    ui.GoToCharacters();
    ui.EnterAs(nick);
  }

 private:
  TempFolder _Phone;
};

TEST_P(TutorialRestart, AStepKilledHalfwayComesBackWithItsGuideAndCountsWhatItSpends) {
  const Kill kill = GetParam();
  sandbox::Character& anna = PlayAs(kill.unit, "Anna", true);
  WatchTheOpening();
  SkipTo(kill.quest, kill.unit == kFighter ? kGearUp : kGunnersGearUp);
  ASSERT_EQ(WalkStep({}, kill.taps).size(), static_cast<size_t>(kill.taps));
  ui.Run(1);

  Restart("Anna");
  // First the scene that an unpaid first quest shows again, the talks of a quest paid on entry and of the next one.
  TalkUntil([&] { return !TinyEventManager::NowProcessing() && QuestManager::Instance()->GetQuestInfo(kill.backAt); },
            "the quest");
  WaitForStepOf(kill.backAt);
  ui.WaitUntil([&] { return Lifted() && ui.IsShown("FocusEffect"); }, "the step's guide");
  ui.Screenshot("tutorial_restart_" + std::string(kill.name));
  EXPECT_EQ(ShownLine(), kill.firstLine);
  EXPECT_THAT(sandbox::QuestRecords(anna), testing::Contains(sandbox::QuestRecord{kill.backAt, 0, false}))
      << "the server runs the step's quest";

  const int64_t scrolls = Items().GetItemCountByIndex(tutorial::kEnchantStepItem);
  WalkStep();
  if (kill.walkMeetsTheGoal) {
    ui.WaitUntil([&] { return QuestManager::Instance()->GetQuestInfo(kill.backAt)->CompletedState; }, "the count");
  }
  if (TableManager::GetQuest(kill.backAt)->ChallengeType == TBL::ChallengeType_Enchant) {
    EXPECT_EQ(Items().GetItemCountByIndex(tutorial::kEnchantStepItem), scrolls - 1) << "the scroll that counted";
  }
  ExpectNoRefusal();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialRestart,
    testing::Values(Kill{"gear_up_halfway", kGunner, kGunnersGearUp, 2, kGunnersGearUp, "Open your bag.", true},
                    Kill{"gear_up_met", kGunner, kGunnersGearUp, 3, 836, "Open your bag.", true},
                    Kill{"enchant_halfway", kFighter, kBrighterBlade, 2, kBrighterBlade, "Open your bag.", true},
                    Kill{"enchant_met", kFighter, kBrighterBlade, 5, kDrinkAPotion, "Open your bag.", true},
                    Kill{"potion_drunk", kFighter, kDrinkAPotion, 3, kKnowYourself,
                         "Tap your portrait to see your character.", false},
                    Kill{"skill_chosen", kFighter, kSkillsAtHand, 2, kSkillsAtHand, "Open your skill book.", true},
                    Kill{"skill_book_open", kGunner, kSkillsAtHand, 1, kSkillsAtHand, "Open your skill book.", true}),
    [](const testing::TestParamInfo<Kill>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace farland
