/*
 * Plays two fights against the same boss in an emptied meadow, with the sandbox's own records as
 * the measure of what the client shows. The first goes from skills and their late effects through
 * the loot to a skill learned from it, then compares the client's totals with the server's. The
 * second fells the boss beside the player and measures the screen rectangles of the loot's labels
 * and the units' names.
 */
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "field/buff_manager.h"
#include "tests/scenarios/field_scenario.h"
#include "world/entities/item_entity.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kDemon = 20010, kTome = 11100301;
constexpr int kWindWalk = 1003, kAimedShot = 1401, kGrenade = 1402, kConcussionShot = 1403;
constexpr int kBurning = 1054, kFocus = 1451;

// Bullets, stuns and burns all deliver their numbers late, and must still end on the server's.
TEST_F(FieldScenario, AGunnerFellsTheBossAndLearnsFromItsTome) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  anna.inventory.Pay(kTome, 1);  // The one from the starting kit.
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 25);
  // The request is itself the polled condition: it is repeated while refused, and the wait ends
  // with the first one accepted, so each call makes one cast. The run after it gives late effects
  // time to land before the caller checks them.
  const auto cast = [&](int32_t skill) {
    ui.WaitUntil([&] { return Me().RequestUseSkill(TableManager::GetSkill(skill), false); }, "a skill");
    ui.Run(1);
  };

  const auto demon = WaitForUnit(staging.Spawn(kDemon, {7, 0, 0}).id);
  TapUnit(*demon);
  ui.Run(0.5);
  cast(kConcussionShot);
  EXPECT_FALSE(demon->IsBuffMovable);
  cast(kAimedShot);
  EXPECT_TRUE(BuffManager::Instance()->IsHavaBuffIndex(kFocus));
  cast(kGrenade);
  ui.WaitUntil([] { return BuffManager::Instance()->IsHavaBuffIndex(kBurning); }, "the burn");
  ui.Run(0.3);
  ui.Screenshot("boss");
  WaitForDeath(demon);

  // Counted before Auto is switched on, so the tome picked up shows as a rise. The wait also wants
  // the ground empty, which means that all the loot has been taken.
  const int64_t tomes = anna.inventory.CountOf(kTome);
  ui.Tap("Auto");
  ui.WaitUntil([&] { return anna.inventory.CountOf(kTome) > tomes && staging.Here().drops.empty(); }, "the loot", 30);
  ui.Run(1.5);
  // The sequence number comes from the sandbox's bag, and the client must already hold the item
  // under it; the run above leaves time for that.
  EXPECT_TRUE(Controller().DoUseItem(anna.inventory.FindByIndex(kTome)->ItemSeq, false));
  ui.WaitUntil([] { return SkillManager::Instance()->SkillItemInfoDictionary().Contains(kWindWalk); }, "the new skill");
  cast(kWindWalk);

  const auto character = CharacterInfo::Instance();
  // Compared only after the last cast, so that damage, costs and rewards from the whole fight are
  // included.
  EXPECT_EQ(character->CharInfo.CharHp.Get(), anna.hp);
  EXPECT_EQ(character->CharInfo.CharMp.Get(), staging.Self().mp);
  EXPECT_EQ(character->CharInfo.CharExp.Get(), anna.exp);
  EXPECT_EQ(character->GetAbility(TBL::AbilityType_Hp), staging.Self().stats.MaxHp());
  EXPECT_EQ(Me().Stat.MoveSpeed, 130);
}

// A boss's loot falls in a heap round the player who felled it: the names of the loot stand clear of each other and of
// the names over the units' heads, her own first, for as long as they lie there.
TEST_F(FieldScenario, TheNamesOfABosssLootKeepOffEachOtherAndThePlayersName) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 25);
  sandbox::Actor& boss = staging.Spawn(kDemon, {1, 0, 1});
  const int32_t id = boss.id;
  // With one hit point left, the first blow that lands fells the boss, close enough for its loot
  // to drop around the player.
  boss.Hp() = 1;
  const auto demon = WaitForUnit(id);
  TapUnit(*demon);
  ui.Run(0.5);
  TapUnit(*demon);
  WaitForDeath(demon);
  ui.WaitUntil([&] { return staging.Here().drops.size() >= 3; }, "the loot");
  ui.Run(1.5);
  ui.Screenshot("boss_loot");

  const auto shown = [](SceneObject& object) { return RectTransform::Of(object).IsShown(); };
  // The labels are measured afresh in five successive frames, so an arrangement that holds in one
  // and slips in the next still fails.
  for (int frame = 0; frame < 5; ++frame) {
    std::vector<Rect> names;
    for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
      // Units without a title or a "Name" child are passed over, as are hidden names.
      const auto name = unit->TitleUI() ? unit->TitleUI()->Object().Find("Name") : nullptr;
      if (name && shown(*name)) names.push_back(RectTransform::Of(*name).ScreenRect());
    }
    // Without a name on screen, the comparison of loot with names below would pass without
    // checking anything.
    ASSERT_FALSE(names.empty()) << "no name is shown";
    std::vector<Rect> loot;
    for (const sandbox::Drop& drop : staging.Here().drops) {
      const auto item = EntityManager::Instance()->GetEntity(drop.id).As<ItemEntity>();
      // A drop that lacks its entity or label fails here instead of quietly shortening the list.
      ASSERT_TRUE(item && item->Label()) << drop.id;
      if (shown(item->Label()->Object())) loot.push_back(RectTransform::Of(item->Label()->Object()).ScreenRect());
    }
    ASSERT_GE(loot.size(), 3u);
    for (size_t i = 0; i < loot.size(); ++i) {
      // Starting at i + 1 compares each pair once and no label with itself: three labels give 0-1,
      // 0-2 and 1-2.
      for (size_t j = i + 1; j < loot.size(); ++j) EXPECT_FALSE(loot[i].Overlaps(loot[j])) << i << " and " << j;
      for (const Rect& name : names) EXPECT_FALSE(loot[i].Overlaps(name)) << i << " stands on a name";
    }
    ui.Step();
  }
}

}  // namespace
}  // namespace farland
