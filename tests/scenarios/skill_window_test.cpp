#include "ui/features/character/view/skill_ui_controller.h"

#include "data/state/skill_manager.h"
#include "engine/canvas/toggle.h"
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

}  // namespace
}  // namespace farland
