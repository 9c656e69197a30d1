#include "data/state/character_info.h"
#include "engine/canvas/image.h"
#include "engine/canvas/theme.h"
#include "field/buff_manager.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/use_item.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/items/view/quick_slot_controller.h"

namespace farland {
namespace {

constexpr int kSwiftPotion = 11010201, kSwiftness = 2001, kIngot = 11050101, kFirstAid = 1001;

QuickSlotController& Bar() { return *QuickSlotController::Instance(); }
QuickSlotView& Slot(int number) { return *Bar().quickSlotViewList[number]; }

TEST_F(ItemScenario, PotionsAndSkillsOnTheBar) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();
  EXPECT_EQ(Bar().GetSlotItemCount(kPotion), 50);

  OpenBag();
  TapItem(kIngot);
  ui.Tap(Slot(2).Object());
  EXPECT_TRUE(Slot(2).IsEmpty());
  for (const auto& [item, slot] : {std::pair(kPotion, 2), std::pair(kSwiftPotion, 3)}) {
    TapItem(item);
    ui.Tap(Slot(slot).Object());
  }
  ui.Tap("CloseBtn");
  // A slot's ground tells an empty slot, one that may be used by itself, and one that is.
  const auto ground = [](int slot) {
    const Look* look = Slot(slot).Object().Find("ItemBG")->Get<Image>()->GetLook();
    for (const char* name : {"slot", "slot-auto", "slot-on"})
      if (look == Theme::Current().FindLook(name)) return std::string(name);
    return std::string("another look");
  };
  EXPECT_EQ(ground(4), "slot");
  EXPECT_EQ(ground(2), "slot-auto") << "a potion that may be drunk by itself";

  // Both slots of the potion share its count and its cooldown.
  staging.SetHp(10);
  ui.Run(0.3);
  ui.Tap(Slot(2).Object());
  ui.WaitUntil([] { return Me().Stat.CurHP >= 50; }, "the healing");
  EXPECT_EQ(Slot(0).SlotObjCount, 49);
  EXPECT_TRUE(Slot(0).IsCooling());
  EXPECT_FALSE(Slot(3).IsCooling());

  // A swipe down makes it automatic: it drinks up to the threshold, and no further.
  ui.Drag("QuickSlot_0", {0, -30});
  ASSERT_TRUE(Slot(0).SlotIsAuto());
  EXPECT_EQ(ground(0), "slot-on");
  staging.SetHp(1);
  ui.Run(6);
  const int64_t left = Slot(0).SlotObjCount;
  EXPECT_LT(left, 49);
  ui.Run(3);
  EXPECT_EQ(Slot(0).SlotObjCount, left);

  // A buff is not renewed while it lasts.
  Bar().OpenQuickSetting();
  ui.Run(0.3);
  Bar().UpdateBehavior(static_cast<float>(Clock::Now()));
  ui.Tap(Bar().settingSlotViewList[3]->Object());
  ui.WaitUntil([] { return BuffManager::Instance()->IsHavaBuffIndex(kSwiftness); }, "the buff");
  ui.Run(3);
  EXPECT_EQ(Slot(3).SlotObjCount, 4);
  ASSERT_TRUE(Slot(2).AssignSkill(kFirstAid));
  EXPECT_FALSE(Slot(4).AssignSkill(1105)) << "a passive skill";
  ui.Screenshot("quick_slots");
  ui.Tap(*Bar().settingSlotViewList[1]->Object().Find("DeleteBtn"));
  EXPECT_TRUE(Slot(1).IsEmpty());
  ui.Tap("CloseSetting");

  // The skill's slot keeps nothing of the potion, and is not taken for an item whose sequence is the skill's index.
  Bar().UpdateCoolTime(TBL::ItemType_Potion, 1);
  EXPECT_FALSE(Slot(2).IsCooling());
  Items().Create(kFirstAid, kIngot, 1, 0, 0);
  Items().Delete(kFirstAid);
  ui.Tap(Slot(2).Object());
  ui.WaitUntil([] { return Slot(2).IsCooling(); }, "the skill");

  // An emptied slot waits for the next stack, and tells the server its sequence.
  Battle::ReqDeleteItem(Slot(3).SlotObjSeq, 4);
  ui.WaitUntil([] { return Slot(3).SlotObjCount == 0; });
  staging.GrantItem(kSwiftPotion, 2);
  ui.Run(0.3);
  EXPECT_EQ(Slot(3).SlotObjCount, 2);
  EXPECT_EQ(Script().Received<CTS_QUICK_SLOT_REQ>().back().QuickSlotData->QuickIndex, Slot(3).SlotObjSeq);

  ui.Drag("Pager01", {-100, 0});
  ui.Run(0.3);
  EXPECT_EQ(Bar().GetEmptySlot()->SlotNumber, 5);
  EXPECT_TRUE(ui.CanTap("QuickSlot_5"));
  ExpectSameItems(anna);
}

// Mid-way up the levels, on the automatic hunt: one potion from the bar brings half the health back.
TEST_F(ItemScenario, AnAutomaticPotionIsDrunkOnTheHuntAndHealsAGoodShare) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 6);
  ui.Drag("QuickSlot_0", {0, -30});
  ASSERT_TRUE(Slot(0).SlotIsAuto());
  const int64_t potions = Slot(0).SlotObjCount;
  const int32_t full = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp);

  ui.Tap("Auto");
  staging.SetHp(full / 2);
  ui.WaitUntil([&] { return Slot(0).SlotObjCount < potions; }, "a potion", 5);
  ui.WaitUntil([&] { return Me().Stat.CurHP > full / 2; }, "the healing");
  EXPECT_GE(Me().Stat.CurHP, std::min(full, full / 2 + full * 45 / 100));
  EXPECT_EQ(Slot(0).SlotObjCount, potions - 1);
}

}  // namespace
}  // namespace farland
