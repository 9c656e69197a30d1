/*
 * Drives the balance tool's panel the way a player would, by taps and typed text, then checks the
 * requests the server received and the units that stand in the world. The first test only feeds
 * texts to the parsing functions and needs no world. The others share a fixture that stages a
 * character, moves it to the test grounds and opens the panel. Saving and summoning both close the
 * panel, so each later step has to open it again.
 */
#include "tools/balance_tool_ui.h"

#include <gtest/gtest.h>

#include "engine/canvas/widgets.h"
#include "protocol/messages/balance.h"
#include "tests/scenarios/field_scenario.h"
#include "tools/camera_test_controller.h"
#include "ui/framework/bottom_menu_ui.h"
#include "world/camera/follow_camera.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr int kTestGrounds = 2102;

TEST(BalanceToolUI, ReadsWhatToSummon) {
  const std::vector<BalanceToolUI::DataInfo> units = {{20001, "Slime(20001)"}, {0, "Nothing(0)"}};
  EXPECT_EQ(BalanceToolUI::SummonUnit("20002", "Slime(20001)", units), 20002u) << "a typed index wins";
  // A typed 0, or text that is no number, hands the choice to the dropdown's label. A label that
  // matches no entry, or an entry whose index is 0, gives no unit at all.
  EXPECT_EQ(BalanceToolUI::SummonUnit("0", "Slime(20001)", units), 20001u);
  EXPECT_EQ(BalanceToolUI::SummonUnit("abc", "Slime(20001)", units), 20001u);
  EXPECT_EQ(BalanceToolUI::SummonUnit("0", "소환할 몬스터 선택", units), std::nullopt);
  EXPECT_EQ(BalanceToolUI::SummonUnit("0", "Nothing(0)", units), std::nullopt);
  // The count is kept in 16 signed bits, so larger numbers wrap: 70000 - 65536 = 4464, and 40000 -
  // 65536 = -25536.
  for (const auto& [text, count] : {std::pair{"3", 3}, {"70000", 4464}, {"40000", -25536}}) {
    EXPECT_EQ(BalanceToolUI::SummonCount(text), count) << text;
  }
  EXPECT_EQ(BalanceToolUI::SummonCount("many"), std::nullopt);
}

class BalancePanel : public FieldScenario {
 protected:
  // Anna on the test grounds, with the bottom menu's developer buttons shown and the panel open.
  void EnterTestGroundsAndOpenPanel() {
    anna = &Stage(kFighter, "Anna");
    // The move comes before EnterWorld, so the client enters straight onto the test grounds and no
    // map change has to be waited for.
    sandbox::Staging(World(), *anna).MoveToMap(kTestGrounds);
    EnterWorld(*anna);
    WaitUntilFree();
    BottomMenuUI::Instance()->OnTempMenu(true);
    OpenPanel();
  }
  // Works for the first opening and for every reopening. IsOpen turning true ends the wait, and
  // another 0.4 s run before a test touches the controls.
  void OpenPanel() {
    ui.Tap("BalanceToolBtn");
    ui.WaitUntil([] { return BalanceToolUI::IsOpen(); }, "the panel");
    ui.Run(0.4);
  }
  // Counts in the staged map's own list of units, not in what the client draws, so it shows what
  // the server side did. It dereferences anna, so the character must be staged first.
  int Slimes() {
    return static_cast<int>(
        std::ranges::count(sandbox::Staging(World(), *anna).Here().npcs, kSlime, &sandbox::Actor::unitIndex));
  }

  sandbox::Character* anna = nullptr;
};

TEST_F(BalancePanel, LoadsAndSavesTheSwitchesAndSummonsOnTheTestGrounds) {
  EnterTestGroundsAndOpenPanel();
  // Opening the panel asks for the stored settings, and does so exactly once.
  EXPECT_EQ(Script().Received<CTS_BALANCE_LOAD_SETTING_REQ>().size(), 1u);
  EXPECT_FALSE(ui.Get<Toggle>("ToggleUndead").IsOn());
  ui.Tap("ToggleUndead");
  ui.Tap("ToggleNoMana");
  ui.Screenshot("balance_panel");
  ui.Tap("ButtonApply");
  // The panel closes only when the answer arrives, so after this wait the save request is certain
  // to be in the received list and at(0) cannot throw.
  ui.WaitUntil([] { return !BalanceToolUI::IsOpen(); }, "the panel to close on the answer");
  const auto saved = Script().Received<CTS_BALANCE_SAVE_SETTING_REQ>().at(0);
  EXPECT_TRUE(saved.Undead && saved.NoMana);
  EXPECT_FALSE(saved.Movable || saved.Attackable || saved.Resurrection || saved.SkillSuccess);

  OpenPanel();
  EXPECT_TRUE(ui.Get<Toggle>("ToggleUndead").IsOn()) << "the server kept them";
  EXPECT_TRUE(ui.Get<Toggle>("ToggleNoMana").IsOn());
  const auto& options = ui.Get<Dropdown>("DropdownSummonIndex").Options();
  // The entry is found by the index at the end of its label, so the test depends neither on the
  // unit's name nor on its place in the list.
  const auto slime =
      std::ranges::find_if(options, [](const auto& option) { return option.Label.ends_with("(20001)"); });
  ASSERT_NE(slime, options.end());
  // A typed index beats the dropdown, so a leftover 5 would summon the wrong unit. Choosing an
  // entry has to set the field back to 0.
  ui.Type("InputSummonIndex", "5");
  ui.Choose("DropdownSummonIndex", static_cast<int>(slime - options.begin()));
  EXPECT_EQ(ui.Get<TextInput>("InputSummonIndex").GetText(), "0") << "the dropdown's choice counts";
  ui.Type("InputSummonCnt", "3");
  ui.Tap("ButtonSummon");
  ui.WaitUntil([&] { return Slimes() == 3; }, "three slimes");
  EXPECT_FALSE(BalanceToolUI::IsOpen()) << "a summon closes the panel at once";
  ui.Run(1);
  ui.Screenshot("balance_summoned");

  OpenPanel();
  ui.Tap("ButtonKillAll");
  ui.WaitUntil([&] { return Slimes() == 0; }, "the slimes to go");
  // Killing all is one request with -1 in place of a single unit's id.
  EXPECT_EQ(Script().Received<CTS_BALANCE_DELETE_NPC_REQ>().at(0).ObjID, -1);

  // The skill list of a picked monster lists its skills.
  OpenPanel();
  ui.Type("InputSummonIndex", "20010");
  ui.Type("InputSummonCnt", "1");
  ui.Tap("ButtonSummon");
  // The map was emptied above, so the first unit to appear is the one just summoned and front() is
  // the right one to tap.
  ui.WaitUntil([&] { return !sandbox::Staging(World(), *anna).Here().npcs.empty(); }, "the demon");
  const auto demon = WaitForUnit(sandbox::Staging(World(), *anna).Here().npcs.front().id);
  TapUnit(*demon);
  ui.Run(0.3);
  // The summon closed the panel, which leaves the unit free to be tapped. The panel is then
  // reopened with that unit picked.
  OpenPanel();
  ui.Tap("ButtonSkills");
  ui.Run(0.3);
  const int entries = ui.Find("Content").Get<ScrollView>()->Content().ChildCount();
  EXPECT_EQ(entries, static_cast<int>(BalanceToolUI::GetSkillList(*demon).size()));
  // Without this check, two empty lists would also count as equal.
  EXPECT_GT(entries, 0);
  ui.Screenshot("balance_skills");
}

}  // namespace
}  // namespace farland

namespace farland {
namespace {

TEST_F(BalancePanel, OpensTheCameraTestWhichZoomsRaisesAndMutes) {
  EnterTestGroundsAndOpenPanel();
  ui.Tap("ButtonCameraTest");
  ui.WaitUntil([] { return CameraTestController::IsOpen(); }, "the camera test");

  // The size before the slider moves is the baseline: a zoom of 1.5 adds 3 to it.
  const float size = Camera::Main()->OrthographicSize();
  ui.Get<Slider>("ZoomSlider").SetValue(1.5f);
  EXPECT_EQ(ui.TextOf("ZoomText"), "[1.5]");
  EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize(), size + 3);
  ui.Get<Slider>("AngleSlider").SetValue(1);
  ui.Run(0.3);
  EXPECT_EQ(ui.TextOf("AngleText"), "[1.0]");
  SceneObject& zoom = *FollowCamera::OfMainCamera()->Object().Find("Zoom");
  EXPECT_FLOAT_EQ(zoom.LocalPosition().y, 5);
  // Both vectors have length 1, so a dot product above 0.999 means they differ by less than about
  // 2.6 degrees. The aim point lies 1 above the player's position.
  EXPECT_GT(glm::dot(zoom.Forward(), glm::normalize(Me().Position() + Vec3(0, 1, 0) - zoom.Position())), 0.999f)
      << "the rig looks at the player";

  ui.Tap("SoundToggle");
  // Compares with the toggle's present state, so the check holds whether sound was on or off at
  // the start.
  EXPECT_EQ(SoundManager::GetSoundMuted(), !ui.Get<Toggle>("SoundToggle").IsOn());
  ui.Tap("TypeA");
  EXPECT_FALSE(Camera::Main()->IsOrthographic());
  // The length of (-17, 15, -17) is the square root of 803, about 28.34, so the distance expected
  // below is about 88.34.
  ui.Tap("TypeB");
  EXPECT_TRUE(Camera::Main()->IsOrthographic());
  // The follow offset of the far set-up, then 60 further back along the boom.
  EXPECT_NEAR(-Camera::Main()->Object().Parent()->LocalPosition().z, glm::length(Vec3(-17, 15, -17)) + 60, 0.01f);
  ui.Run(0.3);
  ui.Screenshot("camera_test");
}

}  // namespace
}  // namespace farland
