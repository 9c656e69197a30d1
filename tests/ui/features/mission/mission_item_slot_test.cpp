// A mission row dims while a reset deals it a new mission, and a tab that leaves the list takes the dimming back.

#include "ui/features/mission/view/mission_item_slot.h"

#include <gtest/gtest.h>

#include "data/state/quest_progress.h"
#include "data/tables/table_set.h"
#include "engine/canvas/canvas.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

class MissionRowTest : public ::testing::Test {
 protected:
  MissionRowTest() {
    // The row starts with 5001 and is dealt 5002, so the table needs both before the row is shown.
    TableSet::Current().Load("FLM_Quest", R"({"Quest": [
        {"Index": 5001, "QuestType": "QuestType_Mission_Random_Day", "ChallengeValue": 3},
        {"Index": 5002, "QuestType": "QuestType_Mission_Random_Day", "ChallengeValue": 5}]})");
    row = &*ui.Show("ui/mission/mission_row").Get<MissionItemSlot>();
    row->SettingView(Share(QuestInfo{.QuestIndex = 5001, .CompletedType = QuestInfo::kOffered}));
    ui.Run(0.1);
  }
  float Opacity() const { return row->Object().Get<CanvasGroup>()->Alpha(); }

  UiDriver ui;
  // Points into the UI that the driver shows, so it is valid only while that row exists.
  MissionItemSlot* row = nullptr;
};

TEST_F(MissionRowTest, TheRowDimsWhileANewMissionIsDealtAndComesBackWhole) {
  row->ShowRefreshEffect(0, Share(QuestInfo{.QuestIndex = 5002, .CompletedType = QuestInfo::kOffered}));
  ui.Run(0.35);
  EXPECT_NEAR(Opacity(), 0.3F, 0.01F) << "dimmed once the fade is over";
  // At 0.35 seconds the row is at 0.3, and by 0.75 in all it must be back at 1.
  ui.Run(0.4);
  EXPECT_FLOAT_EQ(Opacity(), 1) << "whole again when its own mission shows";
}

TEST_F(MissionRowTest, TurningTheEffectOffMidFadeLeavesTheRowWhole) {
  row->ShowRefreshEffect(0, Share(QuestInfo{.QuestIndex = 5002, .CompletedType = QuestInfo::kOffered}));
  ui.Run(0.1);
  // Without this check the test could pass on a row that had never begun to fade.
  ASSERT_LT(Opacity(), 1) << "the fade has begun";
  row->TrunOffRefreshEffect();
  // Six passes of 0.05 seconds reach 0.4 after the start, beyond the 0.35 at which an undisturbed
  // row is fully dimmed, so a fade that went on would be seen.
  for (int frame = 0; frame < 6; ++frame) {
    ui.Run(0.05);
    EXPECT_FLOAT_EQ(Opacity(), 1) << "frame " << frame << " after the tab turned the effect off";
  }
}

}  // namespace
}  // namespace farland
