/*
 * Plays the server against the entity manager, creating, ticking, striking and deleting units,
 * loot and pets, and checks what is left afterwards. A spawn is either queued, to appear as frames
 * run, or made at once by the fixture's helpers. Frames pass through `ui`, and the fixture's hook
 * runs UpdateEntities in them; the cases that count updates call it themselves and run no frames.
 * Scene objects are pooled, so some cases remove one unit, spawn another and check that the same
 * object carries nothing over. Two compile-time checks at the end pin how a server state is
 * packed.
 */
#include <gmock/gmock.h>

#include "assets/bundle_asset_loader.h"
#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "protocol/messages/field_records.h"
#include "tests/harness/expected_errors.h"
#include "tests/world/field_fixture.h"
#include "world/entities/item_entity.h"
#include "world/entities/pet_2d.h"
#include "world/entities/pet_states.h"
#include "world/units/looks_ahead.h"
#include "world/units/unit_shader_controller.h"
#include "world/units/unit_traversal_provider.h"

namespace farland {
namespace {

class EntityManagerTest : public FieldFixture {
 protected:
  // Nothing exists when this returns: a later frame takes the request up. The record places the
  // unit at (1, 1), so one found elsewhere got its position from another source.
  static void Queue(int32_t id, int32_t unitIndex = kSlime) {
    const Packed record(FieldNpcInfoT{.EntityId = id, .UnitIndex = unitIndex, .Pos = At(1, 1), .Hp = 10});
    Entities().RegisterCreateEntity(*record, true);
  }
};

TEST_F(EntityManagerTest, QueuedSpawnsComeOneAFrameWhereTheLastTickPutThem) {
  // Four requests name three ids. The second 11 must not make a second entity and 12 is deleted
  // while it waits, so the list ends at two: 10 and 11.
  for (const int32_t id : {10, 11, 12, 11}) Queue(id);
  Entities().SaveTickPos(11, At(5, -3));
  Entities().DeleteEntity(12);

  ui.Step();
  EXPECT_EQ(Entities().EntityList().size(), 1);
  // Five frames are more than the requests still waiting need, so a size of 2 is the final count
  // and not a stage on the way.
  ui.Step(5);
  EXPECT_EQ(Entities().EntityList().size(), 2);
  EXPECT_EQ(Entities().GetUnit(11)->Position(), Vec3(5, 0, -3));
  EXPECT_FALSE(Entities().GetEntity(12)) << "it left before it appeared";
}

TEST_F(EntityManagerTest, AnUnknownUnitIsLoggedAndHoldsUpNobody) {
  ExpectLoggedError("EntityType[777]");
  // The unknown unit goes in first, so 11 can appear only if the failed request is dropped from
  // the queue and not tried for ever.
  Queue(10, 777);
  Queue(11);
  ui.Step(3);
  EXPECT_TRUE(Entities().GetUnit(11));
}

TEST_F(EntityManagerTest, NothingOfOneLifeReachesThePooledObjectsNext) {
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> goblin = SpawnNpc(2, kGoblin, At(1.5f, 0.5f));
  const Ref<SceneObject> object = goblin->Object();
  // Both blows are still under way when the goblin is deleted two frames later. Landed, they would
  // leave the goblin at 0 and the player at 1; the player's 100 and the slime's 40 further down
  // show that neither did.
  Attack(*me, *goblin, 0);
  Attack(*goblin, *me, 1);
  goblin->SetDieDelay(0.2f);
  goblin->OnTargeted(true);
  goblin->TeamType = 2;
  ui.Step(2);

  Entities().DeleteEntity(2);
  const Ref<Unit2D> slime = SpawnNpc(3, kSlime, At(4, 4));
  // The rest depends on this: were the slime given another object, its clean state would prove
  // nothing about reuse.
  ASSERT_EQ(object, &slime->Object());
  // The object lives on with a new unit, yet a Ref to the old unit must read as empty and not lead
  // to the slime.
  EXPECT_FALSE(goblin);
  EXPECT_FALSE(me->ServerTargetUnit);

  // Long enough for a blow left over from the goblin's life, or its death delay of 0.2 s, to show
  // itself on the slime.
  ui.Run(1.5);
  EXPECT_EQ(me->Stat.CurHP, 100);
  EXPECT_EQ(slime->Stat.CurHP, 40);
  EXPECT_EQ(slime->TeamType, 0);
  EXPECT_TRUE(slime->CheckEnableTarget());
  EXPECT_EQ(slime->CharacterSprite()->Outline(), kClear);
  EXPECT_EQ(slime->CharacterSprite()->Alpha(), 1);
  EXPECT_EQ(slime->GetAnimator()->StateName(), "idle");
  // A move from (4, 4) to (5, 4) shows that the reused unit is still driven by frames, which the
  // resting values checked above could not tell.
  Tick(*slime, {5, 0, 4});
  ui.Run(0.2);
  EXPECT_EQ(slime->Position(), Vec3(5, 0, 4)) << "the engine still steps it";
}

TEST_F(EntityManagerTest, OnlyThePlayersOwnUnitCarriesTheTriggerProbe) {
  const Ref<Unit2D> me = SpawnMe();
  const Ref<SceneObject> object = me->Object();
  me->SetDieDelay(0);
  me->SetRevive(50, 0, Vec3(0));
  // Dying and reviving must not add a second probe to the one that the player's unit got when it
  // was spawned.
  EXPECT_EQ(object->GetAllInChildren<CapsuleCollider>().size(), 1);
  // The player's own collider is off while the probe is there. Both must be undone for the next
  // unit on this object, which the checks after Init look at.
  EXPECT_FALSE(me->GetCollider()->Enabled());

  Entities().Init();
  const Ref<Unit2D> slime = SpawnNpc(2, kSlime, 0);
  ui.Step();
  ASSERT_EQ(object, &slime->Object());
  EXPECT_FALSE(object->GetInChildren<CapsuleCollider>());
  EXPECT_TRUE(slime->GetCollider()->Enabled());
}

TEST_F(EntityManagerTest, EntitiesMayComeAndGoWhileTheyAreTicked) {
  // Changes the list from inside the walk in three ways: it removes the entity next in line, adds
  // twenty, and then leaves by an exception.
  struct Meddler : Entity {
    void EntityUpdate() override {
      Entities().DeleteEntity(2);
      for (int32_t id = 10; id < 30; ++id) SpawnNpc(id, kSlime, 0);
      throw std::runtime_error("meddling");
    }
  };
  struct Counter : Entity {
    void EntityUpdate() override { ++updates; }
    int updates = 0;
  };
  Entities().AddEntity(SceneObject::Create("First").Add<Meddler>());
  SpawnNpc(2, kSlime, 0);
  auto& last = SceneObject::Create("Last").Add<Counter>();
  Entities().AddEntity(last);

  ExpectLoggedError("meddling");
  // Called directly so that exactly one walk takes place; a frame would add the fixture's own and
  // raise the count in `last`.
  Entities().UpdateEntities();
  // The exception is logged and ends the Meddler's update alone: the entity at the end still gets
  // its turn, once, although the list shrank and grew before it.
  EXPECT_EQ(last.updates, 1);
  // First and Last, plus the twenty slimes with ids 10 to 29; slime 2 is gone.
  EXPECT_EQ(Entities().EntityList().size(), 22);
}

TEST_F(EntityManagerTest, UnitsAreFoundByAnyIdUntilTheyLeave) {
  // A small id and a large one, 3 << 20 = 3145728, so that lookup is checked at both ends of a
  // wide range.
  for (const int32_t id : {2, 3 << 20}) {
    const Ref<Unit2D> slime = SpawnNpc(id, kSlime, 0);
    EXPECT_EQ(Entities().GetUnit(id), slime) << id;
    EXPECT_EQ(Entities().GetEntity(id), Ref<Entity>(slime)) << id;
    Entities().DeleteEntity(id);
    EXPECT_FALSE(Entities().GetUnit(id)) << id;
    // The same id returns as another kind of unit: the lookup must give the new goblin, not a
    // remembered slime.
    const Ref<Unit2D> again = SpawnNpc(id, kGoblin, 0);
    EXPECT_EQ(Entities().GetUnit(id), again) << id;
    EXPECT_EQ(again->EntityType, kGoblin);
    // Init has to empty the lookup as DeleteEntity does, here with the unit still present.
    Entities().Init();
    EXPECT_FALSE(Entities().GetUnit(id)) << id;
  }
  Entities().CreateEntity(GenerateNPCInfo{.EntityId = 5, .UnitIndex = kPotion, .Hp = 99, .Maxhp = 1});
  EXPECT_TRUE(Entities().GetEntity(5));
  EXPECT_FALSE(Entities().GetUnit(5)) << "loot is no unit";
  EXPECT_FALSE(Entities().GetUnit(-1));
}

// The walk passes a resting entity by, and one that wakes during it is updated if the walk has not passed its place.
TEST_F(EntityManagerTest, OnlyTheAwakeAreUpdatedEachFrame) {
  // Rests at the end of its own update, so `updates` rises by one for each time it was awake when
  // the walk reached it.
  struct Sleeper : Entity {
    void EntityUpdate() override {
      ++updates;
      RestUpdates();
    }
    void Wake() { WakeUpdates(); }
    int updates = 0;
  };
  struct Waker : Entity {
    void EntityUpdate() override {
      for (Sleeper* sleeper : wakes) sleeper->Wake();
      // Wakes its sleepers once for each filling of the list; otherwise they would be woken again
      // in the walks that follow.
      wakes.clear();
    }
    std::vector<Sleeper*> wakes;
  };
  auto& before = SceneObject::Create("Before").Add<Sleeper>();
  auto& waker = SceneObject::Create("Waker").Add<Waker>();
  auto& after = SceneObject::Create("After").Add<Sleeper>();
  // The order of adding is the order of the walk, and the counts below rest on it: one sleeper
  // before the waker, one after.
  for (Entity* entity : std::initializer_list<Entity*>{&before, &waker, &after}) Entities().AddEntity(*entity);
  const auto updates = [&] { return std::pair(before.updates, after.updates); };

  Entities().UpdateEntities();
  Entities().UpdateEntities();
  EXPECT_EQ(updates(), std::pair(1, 1)) << "both rest after their first update";
  waker.wakes = {&before, &after};
  Entities().UpdateEntities();
  EXPECT_EQ(updates(), std::pair(1, 2)) << "the walk had passed the first one";
  // The first sleeper, woken behind the last walk, gets its update now. The second used its waking
  // in that walk and rests, so it stays at 2.
  Entities().UpdateEntities();
  EXPECT_EQ(updates(), std::pair(2, 2));
  // Woken between walks, and then an entity ahead of it leaves the list: the waking must stay with
  // this sleeper even as its place shifts.
  after.Wake();
  Entities().RemoveEnitiy(before);
  Entities().UpdateEntities();
  EXPECT_EQ(updates(), std::pair(2, 3));
}

// A unit rests while nothing is attached to it: an attached effect must wake it, or it would never be forgotten.
TEST_F(EntityManagerTest, AttachedEffectsAreForgottenOnceTheyHaveExpired) {
  const Ref<Unit2D> slime = SpawnNpc(2, kSlime, 0);
  for (int round = 0; round < 2; ++round) {
    // Gives the unit time to come to rest. In the second round it also lets the effect attached by
    // the last check of the first round expire, so that four places are free again.
    ui.Run(1.5);
    // The call does more than ask: each success takes one of the places, which is why the fifth is
    // refused.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(slime->CheckEffectAttachable("effect_hit"));
    EXPECT_FALSE(slime->CheckEffectAttachable("effect_hit")) << "four of a kind at most";
    ui.Run(1.3);
    EXPECT_TRUE(slime->CheckEffectAttachable("effect_hit")) << round;
  }
}

TEST_F(EntityManagerTest, AnothersLootIsDimmedUntilTheServerFreesIt) {
  UserInfo::MakeInstance().SelectCharSeq = 7;
  const auto loot = Entities()
                        .CreateEntity(GenerateNPCInfo{.EntityId = 5, .UnitIndex = kPotion, .Hp = 99, .Maxhp = 3})
                        .As<ItemEntity>();
  // For loot, the record's Maxhp arrives as the number of items.
  EXPECT_EQ(loot->ItemCount, 3);
  EXPECT_FALSE(loot->IsPickupPossible(7));
  EXPECT_EQ(loot->Label()->Alpha(), 0.5f);

  loot->SetOwnerID(0);
  EXPECT_TRUE(loot->IsPickupPossible(7));
  EXPECT_EQ(loot->Label()->Alpha(), 1);
  Entities().DeleteEntity(5);
  // The label must go with its loot; left behind, its text would still be on the screen.
  EXPECT_EQ(ui.ScreenText(), "");
}

TEST_F(EntityManagerTest, NamesOfLootInAHeapAreLiftedApartAndStayPut) {
  const auto drop = [&](int32_t id) {
    return Entities()
        .CreateEntity(GenerateNPCInfo{.EntityId = id, .UnitIndex = kPotion, .Pos = At(2, 2), .Hp = 99, .Maxhp = 1})
        .As<ItemEntity>();
  };
  const auto rects = [](const std::vector<Ref<ItemEntity>>& loot) {
    std::vector<Rect> result;
    for (const Ref<ItemEntity>& item : loot) result.push_back(RectTransform::Of(*item->Label()).ScreenRect());
    return result;
  };
  std::vector<Ref<ItemEntity>> heap{drop(5)};
  ui.Step();
  const Rect alone = rects(heap).front();

  heap.push_back(drop(6));
  heap.push_back(drop(7));
  ui.Step();
  const std::vector<Rect> spread = rects(heap);
  // Counts matches instead of naming one, since which of the three items keeps the lowest place is
  // left open.
  EXPECT_EQ(std::ranges::count(spread, alone), 1) << "the lowest name keeps its place";
  for (size_t i = 0; i < spread.size(); ++i) {
    for (size_t j = i + 1; j < spread.size(); ++j) EXPECT_FALSE(spread[i].Overlaps(spread[j])) << i << " and " << j;
  }
  ui.Step(5);
  EXPECT_EQ(rects(heap), spread) << "the names do not drift from frame to frame";
}

TEST_F(EntityManagerTest, SearchesTakeTheNearestLivingMatch) {
  const Ref<Unit2D> me = Spawn(PlayerRecord(kMe, 0));
  SpawnNpc(2, kSlime, At(1, 0));
  // Nearer than the goblin expected below, but already dying, so the search must pass it over.
  SpawnNpc(3, kGoblin, At(2, 0))->SetDieDelay(5);
  const Ref<Unit2D> first = SpawnNpc(4, kGoblin, At(5, 0));
  // As far away as `first`, 5 units: on a tie the one that was created earlier is returned.
  SpawnNpc(5, kGoblin, At(0, 5));

  // A range of 0 sets no limit. The next two calls show that a limit includes its edge: 5 finds
  // the goblin 5 away, 4.9 finds nothing.
  EXPECT_EQ(Entities().FindFirstAttackMinDistance(*me, true, false, 0), first);
  EXPECT_EQ(Entities().FindFirstAttackMinDistance(*me, true, false, 5), first);
  EXPECT_FALSE(Entities().FindFirstAttackMinDistance(*me, true, false, 4.9f));
}

TEST_F(EntityManagerTest, ThePickUpFilterFollowsTheOptions) {
  constexpr int32_t kReturnScroll = 11020101;
  // A reference into the shared options, so the assignments below change what the static
  // CheckItemOption reads.
  ItemOption& option = OptionManager::Instance()->itemOption;
  for (const int32_t item : {kPotion, kReturnScroll, kGun}) EXPECT_TRUE(EntityManager::CheckItemOption(item)) << item;
  option.potionItem = 0;
  option.itemGrade = 1;
  EXPECT_FALSE(EntityManager::CheckItemOption(kPotion));
  EXPECT_FALSE(EntityManager::CheckItemOption(kGun));
  EXPECT_TRUE(EntityManager::CheckItemOption(kReturnScroll));
}

TEST_F(EntityManagerTest, PathsGoAroundTheLivingButNotTheTarget) {
  // One row of five cells with centres at x = 0.5 to 4.5. With no way round, a unit standing at
  // 2.5 closes the corridor.
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("corridor", "corner 0 0\n.....\n")));
  const Ref<Unit2D> me = SpawnMe();
  const Ref<Unit2D> slime = SpawnNpc(2, kSlime, At(2.5f, 0.5f));
  const auto reaches = [&](Ref<Entity> target, float x) {
    const auto rule = std::make_shared<UnitTraversalProvider>();
    rule->SetData(me, target, {x, 0, 0.5f});
    const Path path = Navigation::FindPathNow({.Start = me->Position(), .End = {x, 0, 0.5f}, .Rule = rule});
    // A path that stops short need not count as failed, so its last point is compared with the
    // goal as well.
    return !path.Failed() && path.Points.back().x == x;
  };
  EXPECT_FALSE(reaches(nullptr, 4.5f));
  // The cell asked for is the slime's own: a unit blocks the way through its cell, but not a path
  // that ends there.
  EXPECT_TRUE(reaches(nullptr, 2.5f));
  EXPECT_TRUE(reaches(slime, 4.5f));
  slime->SetDieDelay(0);
  EXPECT_TRUE(reaches(nullptr, 4.5f));
}

TEST_F(EntityManagerTest, APetKeepsUpWithItsOwnerAndGoesWithIt) {
  GenerateUserInfo record = PlayerRecord(kMe, 0);
  record.PetIndex = kFox;
  const Ref<Unit2D> me = Spawn(record);
  const Ref<Pet2D> pet = me->MyPet;
  const auto gap = [&] { return glm::distance(pet->Position(), me->Position()); };

  Tick(*me, {7, 0, 0});
  // Waiting for the seek first matters: a pet that has not set off yet may still be idle, and the
  // next wait would then end at once.
  ui.WaitUntil([&] { return pet->IsCurrentState<PetSeek>(); });
  ui.WaitUntil([&] { return pet->IsCurrentState<PetIdle>(); });
  EXPECT_LE(gap(), 1);

  Tick(*me, {60, 0, 0});
  ui.Run(1.2);
  EXPECT_LE(gap(), 2) << "too far to run, so it jumps";
  ui.WaitUntil([&] { return pet->IsCurrentState<PetFreeMove>(); }, "a stroll", 300);

  me->SetDieDelay(0);
  EXPECT_FALSE(pet);
}

TEST_F(EntityManagerTest, AUnitIsCopiedWholeFromOneBuiltForItsKind) {
  const auto layout = Template::Require("world/entities/unit");
  SceneObject& built = layout->Instantiate();
  SceneObject& original = layout->InstantiateInactive();
  // Returns null if some part cannot be copied, hence the assertion before the copy is used.
  SceneObject* copy = original.CopyBuilt(nullptr);
  ASSERT_TRUE(copy) << "every part of a unit can be copied";
  EXPECT_EQ(copy->Layer(), built.Layer());

  const Unit2D& made = *built.Get<Unit2D>();
  const Unit2D& copied = *copy->Get<Unit2D>();
  const SpriteRenderer& body = *copied.CharacterSprite();
  // References between parts must lead to the copy's own children; one still pointing into the
  // original would draw or move the wrong unit.
  EXPECT_TRUE(body.Object().IsWithin(*copy));
  EXPECT_EQ(body.Plane(), made.CharacterSprite()->Plane());
  EXPECT_EQ(body.GetMaterial(), made.CharacterSprite()->GetMaterial());
  EXPECT_EQ(body.SortOrder(), made.CharacterSprite()->SortOrder());
  EXPECT_EQ(copied.GetAnimator()->Speed(), made.GetAnimator()->Speed());
  EXPECT_TRUE(copied.GetCollider()->Object().IsWithin(*copy));
  EXPECT_EQ(copied.GetCollider()->Size(), made.GetCollider()->Size());
  const auto& shades = *copy->Get<UnitShaderController>();
  EXPECT_EQ(shades.defaultShader().material_death_me,
            built.Get<UnitShaderController>()->defaultShader().material_death_me);
  // Without this, the comparison above would also hold for two materials that were never set.
  EXPECT_NE(shades.defaultShader().material_death_me, Material{});
  for (SceneObject* object : {&built, &original, copy}) object->Destroy();
}

TEST_F(EntityManagerTest, AFieldsFiguresAreReadAheadAndHeldUntilTheNextFieldsAre) {
  using testing::Contains;
  using testing::Not;
  constexpr int32_t kTown = 1001, kHuntingField = 1002;
  // Gives the number of holders of a loaded bundle, 0 if it is loaded but held by nobody, and
  // nullopt if it is not loaded. The last two are told apart at the end of this case.
  const auto held = [](const std::string& bundle) {
    return VessaAddressableManager::Instance()->Object().Get<VessaAssetLoader_AssetBundle>()->Bundles().Count(bundle);
  };
  const std::vector<std::string> field = LooksAhead::KeysOf(TableManager::GetStage(kHuntingField));
  const std::vector<std::string> town = LooksAhead::KeysOf(TableManager::GetStage(kTown));
  for (const char* everywhere : {"pc_fighter", "pc_dancer", "pc_doctor", "pc_gunner", "pc_police", "pc_engineer"}) {
    EXPECT_THAT(field, Contains(everywhere));
    EXPECT_THAT(town, Contains(everywhere));
  }
  EXPECT_THAT(field, testing::IsSupersetOf({"mob_slime", "mob_goblin", "mob_skeleton", "mob_demon"}));
  EXPECT_THAT(field, Not(Contains("npc_merchant")));
  EXPECT_THAT(town, Contains("npc_merchant"));
  EXPECT_THAT(town, Not(Contains("mob_goblin")));

  Entities().ReadLooksAhead(TableManager::GetStage(kHuntingField));
  EXPECT_EQ(held("mob_goblin"), 1);

  // A player shares what was read for his class, and takes nothing with him that the next one must read again.
  Spawn(PlayerRecord(5, 0));
  // Still 1 with the player present: he shares the hold that the reading took and adds none of his
  // own.
  EXPECT_EQ(held("pc_fighter"), 1);
  Entities().DeleteEntity(5);
  ui.Step();
  EXPECT_EQ(held("pc_fighter"), 1);

  // A goblin still about as the town's figures are read keeps its own until it goes, and then, as a monster's, it stays
  // loaded until the map changes.
  const Ref<Unit2D> goblin = SpawnNpc(6, kGoblin, 0);
  ASSERT_TRUE(goblin);
  EXPECT_EQ(held("mob_goblin"), 1);
  // The reading for the town gives up its hold on the goblin, so the count of 1 that follows is
  // the living goblin's.
  Entities().ReadLooksAhead(TableManager::GetStage(kTown));
  EXPECT_EQ(held("mob_goblin"), 1) << "still shown";
  EXPECT_EQ(held("npc_merchant"), 1);
  EXPECT_EQ(held("pc_fighter"), 1) << "carried over";
  Entities().DeleteEntity(6);
  ui.Step();
  EXPECT_EQ(held("mob_goblin"), 0) << "the town shows none";

  // What the reading lets go of itself goes at once, though a goblin that shared it went before.
  Entities().ReadLooksAhead(TableManager::GetStage(kHuntingField));
  ASSERT_TRUE(SpawnNpc(7, kGoblin, 0));
  Entities().DeleteEntity(7);
  ui.Step();
  EXPECT_EQ(held("mob_goblin"), 1);
  Entities().ReadLooksAhead(TableManager::GetStage(kTown));
  EXPECT_EQ(held("mob_goblin"), std::nullopt);
}

// The speed sits above the state's byte: 300 is 0x12C, shifted up by eight bits, with 05 for Move
// below it.
static_assert(NetworkServerState::ToNetServerState(NetServerState::Move, 300) == 0x12C05);
// The top byte, 0x7F here, is no part of the speed: only the 0x012C between it and the state's
// byte is read, which gives 300.
static_assert(NetworkServerState::FromData(0x7F012C05).moveSpeed() == 300);

}  // namespace
}  // namespace farland
