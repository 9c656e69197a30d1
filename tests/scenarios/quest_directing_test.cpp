#include <string>
#include <utility>
#include <vector>

#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/scene_object.h"
#include "sandbox/messages/quests.h"
#include "solo/directing_pauses.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "world/camera/follow_camera.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// The raiders' alarm after the elder's third quest: the camera shakes and closes in, the elder speaks his lines at
// once, the player answers, and the camera goes back.
constexpr uint32_t kAlarm = 5201;
constexpr int32_t kElder = 30002;

class QuestDirectingScenario : public FieldScenario {
 protected:
  struct Line {
    std::string sender, text;
    std::optional<int32_t> balloon;
  };
  std::vector<Line> heard;
  // Anna, past the opening quest, in the field; what the chat hears is kept.
  void EnterListening() {
    sandbox::Character& anna = Stage(kFighter, "Anna", true);
    sandbox::SkipOpeningQuest(World(), anna);
    EnterWorld(anna);
    WaitUntilFree();
    ChatManager::Instance()->Heard.Subscribe(ChatManager::Instance(), [this](const ChatHeard& line) {
      heard.push_back({line.Sender, line.Text, line.Balloon});
    });
  }
  static Vec3 Zoom() { return FollowCamera::OfMainCamera()->Object().Find("Zoom")->LocalPosition(); }
};

TEST_F(QuestDirectingScenario, AnAlarmShakesZoomsAndLetsTheElderAndThePlayerSpeak) {
  EnterListening();
  const auto elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(elder);
  const int32_t me = EntityManager::MyUnit()->EntityId;

  TinyEventManager::Instance()->RunDireting(kAlarm);
  ui.WaitUntil([this] { return heard.size() >= 2; }, "the elder's lines");
  // Both of his lines come together, in the chat under his name and over his head.
  ASSERT_EQ(heard.size(), 2U);
  EXPECT_EQ(heard[0].sender, "Osric");
  EXPECT_EQ(heard[0].text, "The fields are no longer safe.");
  EXPECT_EQ(heard[1].text, "Keep to the roads after dark, traveller.");
  EXPECT_EQ(heard[0].balloon, elder->EntityId);
  ui.WaitUntil([this] { return heard.size() == 3; }, "the player's line");
  EXPECT_EQ(heard[2].sender, "Anna");
  EXPECT_EQ(heard[2].balloon, me);
  ui.Run(0.3);
  EXPECT_EQ(Zoom(), Vec3(10, -7, 10));
  ui.Screenshot("quest_directing");
  // The player's line holds the sequence for the speaking time before the camera goes back.
  const double speaking = TableManager::Vars()->Npc_Speak_PlayTime;
  ui.Run(speaking - 1);
  EXPECT_TRUE(TinyEventManager::NowProcessing());
  EXPECT_EQ(Zoom(), Vec3(10, -7, 10));
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the sequence's end");
  EXPECT_EQ(Zoom(), Vec3(0));
  EXPECT_EQ(heard.size(), 3U);
}

// A sequence whose next row is missing ends there; the one queued behind it waits, and plays once the next sequence
// started ends.
TEST_F(QuestDirectingScenario, ABrokenSequenceEndsAndTheQueuedOneWaitsForTheNext) {
  EnterListening();
  constexpr uint32_t kVision = 5001, kVisionEnd = 5003;
  auto& start = const_cast<TBL::FLM_Directing::Directing&>(*TableManager::GetDirection(kVision));
  const uint32_t next = std::exchange(start.NextIndex, 999999);
  TinyEventManager& directing = *TinyEventManager::Instance();
  directing.RunDireting(kVision);
  ASSERT_TRUE(TinyEventManager::NowProcessing());
  directing.RunDireting(kAlarm);
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the broken sequence's end");
  start.NextIndex = next;
  ui.Run(2);
  EXPECT_TRUE(heard.empty()) << "the queued alarm waits";
  directing.RunDireting(kVisionEnd);
  ui.WaitUntil([this] { return heard.size() >= 2; }, "the queued alarm");
  EXPECT_EQ(heard[0].sender, "Osric");
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the queue's end");
}

// The end game's switches outlast its sequence: the simulation's NPCs keep their skills to themselves and its kills
// go unreported until the scene starts again.
TEST_F(QuestDirectingScenario, TheEndGamesSwitchesHoldAfterItsSequence) {
  EnterListening();
  constexpr uint32_t kVisionEnd = 5003;
  auto& row = const_cast<TBL::FLM_Directing::Directing&>(*TableManager::GetDirection(kVisionEnd));
  const TBL::DirectingType kind = std::exchange(row.DirectingType, TBL::DirectingType_EndGameStart);
  TinyEventManager::Instance()->RunDireting(kVisionEnd);
  ui.WaitUntil([] { return !TinyEventManager::NowProcessing(); }, "the sequence's end");
  row.DirectingType = kind;
  ui.Run(1);
  EXPECT_TRUE(DirectingPauses::Get().NpcSkillPause);
  EXPECT_TRUE(DirectingPauses::Get().SinglePacketBlock);
}

}  // namespace
}  // namespace farland
