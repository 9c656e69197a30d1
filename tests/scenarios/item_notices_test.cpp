/*
 * Sends the client server notices that answer no request and checks that the bag, the worn gear,
 * the abilities and the counters follow. Two items are first granted through the staging, and the
 * client is compared with the sandbox character. Only then are hand-made notices pushed, because
 * these state amounts of their own.
 */
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/poly_pet.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/items/view/equipment_panel.h"

namespace farland {
namespace {

constexpr int kRecruitSword = 10010101, kBelt = 10030101, kDiamond = 11040102;

TEST_F(ItemScenario, UnaskedNoticesChangeTheBag) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging(World(), anna);
  staging.SetLevel(16);
  EnterWorld(anna);
  const auto play = [&](const auto& notice) {
    Script().Push(notice);
    ui.Run(0.2);
  };

  // From level 16 on, new equipment goes into a free place by itself, and never replaces what is worn.
  staging.GrantItem(kBelt);
  staging.GrantItem(10010301);
  // The belt shows that grants have taken effect. The extra run gives the other item time to act
  // too, so the weapon check does not pass too early.
  ui.WaitUntil([] { return EquipmentPanel::Instance()->GetEquipmentCount(kBelt) == 1; }, "the belt");
  ui.Run(0.3);
  EXPECT_EQ(EquipmentPanel::Instance()->WeaponIndex.Get(), kRecruitSword);
  ExpectSameItems(anna);

  // The sword's sequence stands second, so the check holds only if the client works through the
  // whole list.
  play(STC_UN_EQUIP_ITEM_NTFT{.UnEquipType = 2, .UnEquipItemSeqList = {987654, SlotOf(kRecruitSword).ItemSeq}});
  EXPECT_TRUE(ui.Shows("This form cannot wear Recruit's Sword."));
  EXPECT_EQ(EquipmentPanel::Instance()->WeaponIndex.Get(), 0);

  // Amounts are totals, and a failed pick-up changes nothing.
  const ServerItemInfoT stack{.ItemSeq = SlotOf(kPotion).ItemSeq, .ItemIndex = kPotion, .ItemCount = 7};
  // The failure goes first: after the success the amount would already be 7, and a wrongly applied
  // failure would not show.
  play(STC_EAT_ITEM_NTFT{.Code = ErrorCode::eFailure_Inven_Full, .AddCount = 1, .AddItem = stack});
  EXPECT_EQ(SlotOf(kPotion).Amount(), 50);
  play(STC_EAT_ITEM_NTFT{.AddCount = 1, .AddItem = stack});
  // 7 replaces the 50; adding AddCount would give 51.
  EXPECT_EQ(SlotOf(kPotion).Amount(), 7);

  const int32_t strength = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Str);
  play(STC_CHARACTER_STAT_UP_ACKT{.UpStatInfoList = {UpStatInfoT{.UpStatAbilityType = 39, .UpStatTotCount = 3},
                                                     UpStatInfoT{.UpStatAbilityType = 92, .UpStatTotCount = 2}}});
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Str), strength + 3);
  EXPECT_EQ(CharacterInfo::Instance()->CharExStatsData->StatCha, 2);

  // A ceiling of 0 leaves the counter as it is.
  const UpdateItemInfoT paid{.ItemSeq = Items().GetItemByIndex(kDiamond)->ItemSeq, .ItemTotCount = 100};
  play(STC_RUN_GACHA_RESULT_PET_NTFT{.UpdateItem = paid, .CeilingTotCount = 12});
  // This notice leaves the ceiling out, so the 12 from the one before must survive it.
  play(STC_RUN_GACHA_RESULT_PET_NTFT{.UpdateItem = paid});
  EXPECT_EQ(UserInfo::Instance()->CeilingPetCount.Get(), 12);
  EXPECT_EQ(Items().Cash().Get(), 100);
}

}  // namespace
}  // namespace farland
