#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "net/client/network_client.h"
#include "protocol/messages/battle_play.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "tests/scenarios/field_scenario.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kCrypt = 1003, kSecondWind = 1002;

class SoloDungeon : public FieldScenario {
 protected:
  void WaitForMap(int stage) {
    ui.WaitUntil([&] { return NetworkClient::Instance()->MapIndex == stage; }, "another map", 20);
    ui.WaitForField();
    WaitUntilFree();
  }

  // At level 30, down the stair from the town.
  void EnterCrypt(sandbox::Character& character) {
    const sandbox::Staging stage(World(), character);
    stage.SetLevel(30);
    EnterWorld(character);
    WaitUntilFree();
    stage.Place({0.5f, 0, 12.5f});
    ui.Run(1);
    ui.TapAt(OnScreen({0.5f, 0, 16.5f}));
    WaitForMap(kCrypt);
  }

  static solo::tiny_net_processor& Dungeon() { return *solo::tiny_net_processor::Instance(); }

  // The simulated monsters near a point, alive.
  static std::vector<int32_t> LivingNear(Vec3 point, float radius) {
    std::vector<int32_t> ids;
    for (const auto& entity : Dungeon().Entities()) {
      if (entity->Npc && !entity->IsDeath() && glm::distance(entity->position(), point) < radius) {
        ids.push_back(entity->EntityId);
      }
    }
    return ids;
  }
};

// Down the stair from the town, through the first hall of the crypt with the auto-hunt, the loot into the bag, and
// back up: the dungeon's monsters stay behind and nothing of them acts in the town.
TEST_F(SoloDungeon, ThePlayerClearsAHallLootsItAndLeaves) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging stage(World(), anna);
  EnterCrypt(anna);

  ASSERT_TRUE(solo::tiny_net_processor::IsOn());
  const size_t moves = Script().Received<CTS_NEW_MOVE_POS_REQ>().size();
  ASSERT_NE(Dungeon().myEntity, nullptr);
  const Vec3 hall{2.5f, 0, -12.5f};
  const std::vector<int32_t> guards = LivingNear(hall, 7);
  ASSERT_GE(guards.size(), 3u);
  for (const int32_t id : guards) WaitForUnit(id);

  const int64_t exp = anna.exp;
  ui.Tap("Auto");
  EXPECT_EQ(FramesLeavingHerOut(5), 0) << "in the auto-hunt's first runs and blows";
  ui.WaitUntil([&] { return LivingNear(hall, 7).size() < guards.size(); }, "a first kill", 60);
  ui.Run(0.5);
  ui.Screenshot("solo_dungeon");
  ui.WaitUntil([&] { return LivingNear(hall, 7).empty(); }, "the hall cleared", 90);
  EXPECT_GT(anna.exp, exp);
  ui.WaitUntil([&] { return stage.Here().drops.empty(); }, "the loot taken", 30);
  ui.Tap("Auto");

  // The simulation answers the player's own moves and skills; the server only hears the skill's report.
  ui.WaitUntil([] { return Me().RequestUseSkill(TableManager::GetSkill(kSecondWind), false); }, "a skill");
  ui.WaitUntil([&] { return !Script().Received<CTS_SINGLE_USE_SKILL_NTF>().empty(); }, "the skill's report");
  EXPECT_EQ(Script().Received<CTS_SINGLE_USE_SKILL_NTF>().front().SkillIndex, kSecondWind);
  EXPECT_TRUE(Script().Received<CTS_NEW_USE_SKILL_REQ>().empty());
  EXPECT_EQ(Script().Received<CTS_NEW_MOVE_POS_REQ>().size(), moves);
  // What the simulation took leaves no handler behind: its moves are never answered, and a skill that first walks
  // into range is answered without the request's tag.
  ui.WaitUntil([] { return NetworkClient::Instance()->PendingCount() == 0; }, "no request left waiting", 5);

  stage.Place({-14.5f, 0, -12.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({-16.5f, 0, -12.5f}));
  WaitForMap(kTown);
  EXPECT_FALSE(solo::tiny_net_processor::IsOn());
  // Nothing of the crypt reaches the town: none of its units appears, and no late blow lands.
  const int32_t hp = Me().Stat.CurHP;
  ui.Run(5);
  for (const int32_t id : guards) EXPECT_FALSE(EntityManager::FindUnit(id)) << id;
  EXPECT_GE(Me().Stat.CurHP, hp);
}

// A monster's area blow that lands on loot lying in the crypt fells the loot, not the player: the server never hears
// it as her life, so it neither takes her for dead nor sends her a death she did not die. Before, it did, the death
// window came up over a living player, and the real death that followed, which the server took for the same one, came
// with no notice and left her down with no way back.
TEST_F(SoloDungeon, LootFelledByABlowIsNotThePlayersDeath) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging stage(World(), anna);
  EnterCrypt(anna);

  constexpr int32_t kLoot = 900;
  solo::tiny_net_processor::CreateItem(kPotion, kLoot, Me().Position() + Vec3(1, 0, 0));
  solo::tiny_net_entity& loot = *Dungeon().GetEntity(kLoot);
  const int32_t life = Dungeon().myEntity->CurHP;
  loot.TakeSkillDamage(life + 100, 0, Dungeon().myEntity->EntityId + 1, 0, {}, EAttackType::Magic);
  ui.Run(4);

  for (const auto& report : Script().Received<CTS_SINGLE_HP_MP_NTF>()) EXPECT_GT(report.HP, 0);
  EXPECT_GT(stage.Self().Hp(), 0) << "the server took the loot's fall for hers";
  EXPECT_FALSE(ui.IsShown("DeathBlocker"));
  EXPECT_FALSE(ui.IsShown("DeathResult/Restart"));
  EXPECT_FALSE(Me().IsDeath());
}

// The crypt's boss stamps the ground around the player with a quake that hits players: loot lying beside her is no
// player, so the quake passes over it and leaves it there to be picked up. Before, it felled the loot with her.
TEST_F(SoloDungeon, AnAreaBlowPassesOverLoot) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterCrypt(anna);

  constexpr int32_t kLoot = 900, kQuake = 1902;
  solo::tiny_net_processor::CreateItem(kPotion, kLoot, Me().Position() + Vec3(1, 0, 0));
  solo::tiny_net_entity& loot = *Dungeon().GetEntity(kLoot);
  solo::tiny_net_entity& her = *Dungeon().myEntity;
  const auto monster = std::ranges::find_if(Dungeon().Entities(), [](const auto& entity) { return entity->Npc; });
  ASSERT_NE(monster, Dungeon().Entities().end());
  const auto quake = TableManager::GetApplyAbility(kQuake);
  ASSERT_TRUE(quake && quake->IsPlayer && quake->ExplodeWidth >= 1);

  const std::vector<solo::tiny_net_entity*> hit = (*monster)->FindApplyAbilityUserList(&her, quake);
  EXPECT_EQ(std::ranges::count(hit, &her), 1);
  EXPECT_EQ(std::ranges::count(hit, &loot), 0) << "the quake took the loot for a player";
  for (int blow = 0; blow < 3; ++blow) {
    (*monster)->ExecuteAbility((*monster)->EntityId, monster->get(), quake, &her, solo::ExecuteType::Skill);
  }
  ui.Run(1);
  EXPECT_FALSE(loot.IsDieReservedOrDeath());
  EXPECT_EQ(Dungeon().GetEntity(kLoot), &loot);
}

// A search marks the crypt's boss with its place in the list, in a ring beside its name, where a bare gold number
// before the name read as its level.
TEST_F(SoloDungeon, TheSearchNumberOfTheBossStandsInARing) {
  constexpr int32_t kMalgor = 20010;
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging stage(World(), anna);
  EnterCrypt(anna);
  stage.Place({7.5f, 0, 12.5f});
  ui.Run(1);
  const auto boss =
      std::ranges::find(Dungeon().Entities(), kMalgor, [](const auto& entity) { return entity->EntityType; });
  ASSERT_NE(boss, Dungeon().Entities().end());
  const Ref<Unit2D> unit = WaitForUnit((*boss)->EntityId);
  ui.Tap("Search");
  ui.Run(1);
  ui.Screenshot("solo_dungeon_search");

  const Ref<SceneObject> number = unit->TitleUI()->Object().Find("TargetNumber");
  ASSERT_TRUE(number && number->ActiveInHierarchy()) << "the boss is not marked with its search number";
  EXPECT_EQ(number->Get<Text>()->PlainText(), "1");
  const Ref<SceneObject> ring = number->Find("Ring");
  ASSERT_TRUE(ring && ring->ActiveInHierarchy()) << "a bare number beside the name";
  const Rect around = RectTransform::Of(*ring).ScreenRect();
  EXPECT_GE(around.width, 18);
  EXPECT_GE(around.height, 18);
  EXPECT_LE(around.Max().x, RectTransform::Of(*unit->TitleUI()->Object().Find("Name")).ScreenRect().x);
}

}  // namespace
}  // namespace farland
