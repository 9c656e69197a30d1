#include "ui/features/character/view/skill_ui_controller.h"

#include <fmt/format.h>

#include "data/state/skill_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/view/skill_slot.h"
#include "ui/features/character/view/skill_tooltips.h"
#include "ui/features/items/view/quick_slot_controller.h"

namespace farland {
namespace {

constexpr int kFirstAid = 1001, kSecondWind = 1002, kPowerStrike = 1101, kWhirlwind = 1103;

SkillUIController& Window() { return *SkillUIController::Instance(); }
SkillSlot& SkillOf(int32_t skill) { return *Window().GetSkillSlot(skill); }
QuickSlotView& Bar(int number) { return *QuickSlotController::Instance()->quickSlotViewList[number]; }
// How opaque an object is drawn: its own picture, through the groups that hold it.
float DrawnAlpha(const SceneObject& object) {
  float alpha = object.Peek<Graphic>() ? object.Peek<Graphic>()->Alpha() : 1.f;
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    if (const auto group = at->Peek<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}
double EndOf(int32_t skill) {
  return SkillManager::Instance()->SkillItemInfoDictionary().ValueOr(skill)->CoolTimeEndTime;
}

TEST_F(ItemScenario, ASkillGoesOnTheBarAndIsUsedFromTheWindow) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  ui.Tap("SkillBtn");
  ui.Run(0.4);
  ASSERT_TRUE(Window().IsSkillUIOpen());
  EXPECT_TRUE(SkillOf(kPowerStrike).EnableUse());
  EXPECT_FALSE(Window().GetSkillSlot(1201)) << "another class's skill";

  // The tabs show and hide slots; reopening on another tab still lists every skill.
  ui.Tap("TogglePassive");
  EXPECT_FALSE(SkillOf(kFirstAid).Object().ActiveInHierarchy());
  ui.Tap("CloseSkills");
  ui.Run(0.4);
  ui.Tap("SkillBtn");
  ui.Run(0.4);
  EXPECT_TRUE(SkillOf(kFirstAid).Object().ActiveInHierarchy());

  ui.Tap(SkillOf(kSecondWind).Object());
  EXPECT_TRUE(ui.IsShown("SkillBrief"));
  EXPECT_TRUE(ui.Shows("30s")) << "its cool-down";
  EXPECT_TRUE(ui.IsShown("BtnDetail"));
  ui.Screenshot("skills");
  ASSERT_TRUE(Bar(4).IsEmpty());
  ui.Tap(Bar(4).Object());
  EXPECT_EQ(Bar(4).SlotObjIndex, kSecondWind);
  EXPECT_FALSE(Window().SelectSkillSlot());

  // A second tap uses it; the short delay that follows a use never cuts another skill's own cool-down.
  ui.Tap(SkillOf(kFirstAid).Object());
  ui.Tap(SkillOf(kFirstAid).Object());
  ui.WaitUntil([] { return SkillOf(kFirstAid).CurrentCoolTime() > 0; }, "the first aid");
  const SceneObject& flash = *SkillOf(kFirstAid).Object().Find("ClickEffect");
  EXPECT_TRUE(flash.ActiveInHierarchy());
  EXPECT_GT(DrawnAlpha(flash), 0.2f) << "the used slot flashes";
  const double firstAidReady = EndOf(kFirstAid);
  EXPECT_GT(firstAidReady, Clock::UnscaledNow() + 15);
  ui.Run(1.5);
  ui.Tap(Bar(4).Object());
  ui.WaitUntil([] { return SkillOf(kSecondWind).CurrentCoolTime() > 5; }, "the second wind");
  EXPECT_DOUBLE_EQ(EndOf(kFirstAid), firstAidReady);
  EXPECT_GT(SkillOf(kFirstAid).CurrentCoolTime(), 10);

  // A long press describes it.
  ui.LongPress("Skill_1101");
  EXPECT_TRUE(ui.IsShown("SkillDescription"));
  EXPECT_TRUE(ui.Shows("Element"));
  ui.Screenshot("skill_description");
  ui.Tap("CloseDescription");
  EXPECT_FALSE(ui.IsShown("SkillDescription"));

  // The fact sheet marks whom a skill reaches; a skill without a row leaves it as it was.
  SkillUIToolTip& facts = Window().FactSheet();
  facts.ShowTooltip(kSecondWind);
  ui.Run(0.2);
  EXPECT_TRUE(ui.Get<Toggle>("FactsPlayer").IsOn());
  EXPECT_FALSE(ui.Get<Toggle>("FactsBoss").IsOn());
  EXPECT_EQ(ui.TextOf("FactsBuffGroup"), "-");
  ui.Screenshot("skill_facts");
  facts.ShowTooltip(kWhirlwind);
  facts.ShowTooltip(-1);
  ui.Run(0.2);
  EXPECT_TRUE(ui.Shows("Whirlwind"));
  EXPECT_FALSE(ui.Get<Toggle>("FactsPlayer").IsOn());
  EXPECT_TRUE(ui.Get<Toggle>("FactsBoss").IsOn());
  ui.Tap("CloseFacts");
  EXPECT_FALSE(ui.IsShown("SkillFacts"));

  // An attack leaves no lasting effect, and its brief names that kind in words.
  ui.Tap(SkillOf(kPowerStrike).Object());
  EXPECT_TRUE(ui.IsShown("SkillBrief"));
  EXPECT_TRUE(ui.Shows("Instant"));
  ui.Screenshot("skill_attack");
}

// Held, a skill slot fills the ring over its icon, frame by frame, until its description opens; let go before that, the
// ring goes with the finger and nothing opens.
TEST_F(ItemScenario, AHeldSkillFillsTheRingOverItsIconUntilItsDescriptionOpens) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("SkillBtn");
  ui.Run(0.4);
  SceneObject& icon = *SkillOf(kPowerStrike).Object().Find("SkillImg");
  SceneObject& ring = *ui.Find("Tooltips").Find("Progress");
  const auto filled = [&] { return ring.Find("Ring")->Get<Image>()->FillAmount(); };
  const Vec2 finger = RectTransform::Of(icon).ScreenRect().Center();

  Input::InjectTouchDown(0, finger);
  ui.Step();
  ASSERT_TRUE(ring.ActiveInHierarchy()) << "no ring as the press starts";
  const Rect over = RectTransform::Of(icon).ScreenRect(), shown = RectTransform::Of(ring).ScreenRect();
  EXPECT_LE(std::abs(shown.Center().x - over.Center().x), 1.F) << "the ring stands over the icon";
  EXPECT_GE(shown.y, over.y) << "the ring stands just above the icon";
  std::vector<float> fills;
  for (int frame = 0; frame < 30 && ring.ActiveInHierarchy(); ++frame) {
    fills.push_back(filled());
    if (frame % 6 == 2) ui.Screenshot(fmt::format("skill_ring_{:02}", frame));
    ui.Step();
  }
  ASSERT_GE(fills.size(), 12u);
  EXPECT_TRUE(std::ranges::is_sorted(fills)) << "it fills as the press goes on";
  EXPECT_GT(fills.back(), fills.front() + 0.6F);
  ui.Run(0.2);  // the long press
  Input::InjectTouchUp(0, finger);
  ui.Step();
  EXPECT_FALSE(ring.ActiveInHierarchy());
  EXPECT_TRUE(ui.IsShown("SkillDescription")) << "the long press described it";
  ui.Tap("CloseDescription");

  Input::InjectTouchDown(0, finger);
  ui.Run(0.15);
  ASSERT_TRUE(ring.ActiveInHierarchy());
  Input::InjectTouchUp(0, finger);
  ui.Step();
  EXPECT_FALSE(ring.ActiveInHierarchy()) << "a ring left after the finger let go";
  EXPECT_FALSE(ui.IsShown("SkillDescription"));
}

}  // namespace
}  // namespace farland
