/*
 * Puts the dungeon processor through two fixtures: one wires a processor by hand onto a small open
 * grid and drives its entity registry, scripted static operations and enemy search, the other goes
 * through the static create and destroy calls with map indexes from the tables. The processor owns
 * its entities, so a raw pointer held by a test is good only until the removal of that entity
 * takes effect. Search answers arrive on later frame steps, as does the release of a deleted
 * entity, so tests step the ui between asking and checking. The static operations act on the
 * current instance, which leaves room for one processor at a time.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "assets/vessa_bundle_util.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/grid_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "net/client/network_client.h"
#include "net/transport/format.h"
#include "protocol/messages/battle_play.h"
#include "solo/ai_occupied.h"
#include "solo/battle_nodes.h"
#include "solo/packet_buffer_builder.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "solo/tiny_skill.h"
#include "tests/harness/expected_errors.h"
#include "tests/world/field_fixture.h"
#include "world/units/unit_2d.h"

namespace farland::solo {
namespace {

using ::testing::ElementsAre;

// The processor's registry and its scripted operations on an open room, without arrange data.
class ProcessorRegistryTest : public FieldFixture {
 protected:
  // Twelve rows of twelve dots make a 12 by 12 grid with its low corner at the origin, so the node
  // of cell (x, z) has index z * 12 + x. Graph and sector manager are in place before any test
  // creates an entity, since a spawn is put into a sector at once.
  ProcessorRegistryTest() {
    std::string rows = "corner 0 0\n";
    for (int z = 0; z < 12; ++z) rows += "............\n";
    Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("room", rows)));
    processor.SetSectorManager(std::make_unique<SectorManager>(static_cast<int32_t>(TBL::ModeType_Single)));
    processor.InitPathUtility();
  }
  // The processor belongs to its scene object and the fixture holds only a reference, so it has to
  // be destroyed by hand. A destructor body runs before the members go, so the builders below
  // still exist while the processor lets go of its entities.
  ~ProcessorRegistryTest() override { processor.Object().DestroyNow(); }

  // The centre of a cell one unit wide: Cell(4, 4) is (4.5, 0, 4.5).
  static Vec3 Cell(int x, int z) { return {x + 0.5f, 0, z + 0.5f}; }
  // Takes the next free id. The group is set after creation, so nothing that happens during the
  // spawn can see it, and the result may be null when the processor refuses the entity.
  tiny_net_entity* Make(int32_t unit, Vec3 at, int32_t group = 0) {
    tiny_net_entity* made =
        processor.CreateEntity(processor.CreateEntityID(), EEntityKind::Npc, unit, at, true, 0, 1, 1, nullptr, 0);
    if (made) made->GroupIndex = group;
    return made;
  }
  // Ids in registry order, which the tests compare as the order of creation.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& entity : processor.Entities()) ids.push_back(entity->EntityId);
    return ids;
  }

  // Members are initialised in the order of declaration, so these four builders exist before the
  // processor is added to its scene object. Keep them ahead of it.
  tiny_skill_builder skills;
  tiny_buff_builder buffs;
  BattleNodeBuilder nodes;
  PacketBufferBuilder buffers;
  tiny_net_processor& processor = SceneObject::Create("Dungeon").Add<tiny_net_processor>();
};

TEST_F(ProcessorRegistryTest, IdsSkipThePlayersAndAreNeverHandedOutTwice) {
  // The player's world entity is 1.
  Make(kSlime, Cell(1, 1));
  Make(kSlime, Cell(2, 1));
  EXPECT_THAT(Ids(), ElementsAre(2, 3));

  // Three refusals with three causes: an id in use, an id outside the accepted range and a unit
  // without a table row. Each returns null, and the unchanged id list afterwards shows that none
  // left a half-made entity in the registry.
  ExpectLoggedError("Entity id 3 is taken");
  EXPECT_EQ(processor.CreateEntity(3, EEntityKind::Item, 11010101, Cell(3, 3), false, 0, 1, 1, nullptr, 0), nullptr);
  ExpectLoggedError("Entity id 70000 is taken or out of range");
  EXPECT_EQ(processor.CreateEntity(70000, EEntityKind::Npc, kSlime, Cell(3, 3), true, 0, 1, 1, nullptr, 0), nullptr);
  ExpectLoggedError("Unit 424242 has no row");
  EXPECT_EQ(processor.CreateEntity(9, EEntityKind::Npc, 424242, Cell(3, 3), true, 0, 1, 1, nullptr, 0), nullptr);
  EXPECT_THAT(Ids(), ElementsAre(2, 3));
  EXPECT_EQ(processor.GetEntity(-1), nullptr);
}

TEST_F(ProcessorRegistryTest, ASpawnStandsOnTheGroundAndInItsSector) {
  // Dropped from a height of 5, the slime must start at height 0 with x and z kept.
  tiny_net_entity* slime = Make(kSlime, {4.5f, 5, 4.5f});
  EXPECT_EQ(slime->StartPosition, Vec3(4.5f, 0, 4.5f));
  EXPECT_EQ(slime->parent, &processor);
  ASSERT_NE(slime->GetSector(), nullptr);
  EXPECT_EQ(slime->GetSector()->GetMemberCount(MemberType::NPC), 1);
  EXPECT_EQ(processor.FindEntityOnPosition(nullptr, Cell(4, 4)), slime);
}

// A removed entity holds no node and draws nobody; a picked-up item goes the same way.
TEST_F(ProcessorRegistryTest, ARemovedEntityLetsGoOfItsNodeAndOfEveryAim) {
  tiny_net_entity* slime = Make(kSlime, Cell(4, 4));
  tiny_net_entity* goblin = Make(kGoblin, Cell(6, 4));
  // The aim is set by hand so that the deletion below has something to clear; a goblin left aiming
  // at a freed slime would hold a dangling pointer.
  goblin->SetTargetEntity(slime, false);
  ASSERT_EQ(goblin->Target(), slime);
  // Fetched while the slime still exists, because its Pathfinder can't be asked after the step
  // that frees it. The node itself belongs to the graph and stays comparable.
  const GridNode* node = slime->Pathfinder->nowNode();
  ASSERT_NE(node, nullptr);
  ASSERT_NE(processor.occupiedManager()->FindOccupied(*node), nullptr);

  processor.DeleteEntity(slime->EntityId);
  ui.Step();  // the removed entity lasts to the end of the frame step
  EXPECT_EQ(goblin->Target(), nullptr);
  EXPECT_EQ(processor.occupiedManager()->FindOccupied(*node), nullptr);
  EXPECT_EQ(processor.FindEntityOnPosition(nullptr, Cell(4, 4)), nullptr);
  // Columns 4 and 6 share one sector, so its count falls from two to one: the slime is gone and
  // the goblin remains.
  EXPECT_EQ(goblin->GetSector()->GetMemberCount(MemberType::NPC), 1);

  processor.CreateItemObject(11010101, 900, Cell(8, 8));
  ASSERT_NE(processor.GetEntity(900), nullptr);
  tiny_net_processor::RemoveItem(goblin->EntityId);  // not an item: stays
  tiny_net_processor::RemoveItem(900);
  EXPECT_EQ(processor.GetEntity(900), nullptr);
  EXPECT_THAT(Ids(), ElementsAre(goblin->EntityId));
}

TEST_F(ProcessorRegistryTest, ScriptedOperationsTakeTheLastCreatedMatch) {
  tiny_net_entity* first = Make(kSlime, Cell(1, 1), 5);
  tiny_net_entity* second = Make(kSlime, Cell(2, 1), 5);
  tiny_net_entity* last = Make(kSlime, Cell(3, 1), -1);
  // Names a unit, not an entity. All three slimes match, and only the one created last may be
  // marked to die; the marked one stays in the registry, as the count of three below shows.
  tiny_net_processor::DieObjects(kSlime);
  EXPECT_TRUE(last->IsDieReserved(false));
  EXPECT_FALSE(second->IsDieReserved(false));
  EXPECT_FALSE(first->IsDieReserved(false));

  // The cast turns -1 into 4294967295, and the group index -1 of the last slime would turn into
  // the same number in a plain unsigned comparison. The call must still leave that slime alone,
  // since -1 means it has no group.
  tiny_net_processor::DeleteGroupObjects(static_cast<uint32_t>(-1));
  EXPECT_EQ(Ids().size(), 3u) << "a negative group matches nothing";
  // Unlike DieObjects, this takes every member of the group, and the ids are gone at once, without
  // a frame step.
  tiny_net_processor::DeleteGroupObjects(5);
  EXPECT_THAT(Ids(), ElementsAre(last->EntityId));

  // A null entity and an unknown id are both accepted quietly; the registry must come out
  // unchanged.
  processor.MoveField(nullptr, {}, true);
  processor.MoveField(777, true);  // not registered: nothing
  EXPECT_EQ(Ids().size(), 1u);
}

// The teleport ability's random place may be any node within the map's width of the origin, not only every tenth.
TEST_F(ProcessorRegistryTest, ARandomTeleportCanLandOnAnyNodeOfTheMap) {
  std::string rows = "corner 0 0\n";
  for (int z = 0; z < 40; ++z) rows += std::string(40, '.') + "\n";
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("field", rows)));
  // Set in the middle of the 40 by 40 field, so that the map's width in either direction covers
  // all of its columns.
  tiny_net_entity* slime = Make(kSlime, Cell(20, 20));
  std::set<int> columns;
  for (int i = 0; i < 80; ++i) {
    processor.MoveField(slime->EntityId, true);
    // Coordinates here are positive, so the cast cuts to the column: 20.5 becomes 20. The set
    // drops repeated landings.
    columns.insert(static_cast<int>(slime->netPosition().x));
  }
  // Tenths of the width (4 nodes) would only ever reach columns next to a multiple of 4.
  EXPECT_TRUE(std::ranges::any_of(columns, [](int x) { return x % 4 == 1 || x % 4 == 2; }))
      << ::testing::PrintToString(columns);
  // Only ten multiples of 4 lie below 40, so thirteen distinct columns can't all be such
  // multiples. The bound stays far below 40 because 80 random draws will repeat some columns.
  EXPECT_GT(columns.size(), 12u) << ::testing::PrintToString(columns);
}

TEST_F(ProcessorRegistryTest, TheRandomKillNeverTakesTheLastWhileThereAreTwo) {
  for (int i = 0; i < 3; ++i) Make(kSlime, Cell(i + 1, 1));
  tiny_net_entity* last = processor.Entities().back().get();
  // One draw could miss the last slime by luck; twenty give a wrong choice many chances to show.
  for (int i = 0; i < 20; ++i) tiny_net_processor::RandomDieObject();
  EXPECT_FALSE(last->IsDieReserved(false));
}

TEST_F(ProcessorRegistryTest, EnemiesAreThoseThatTheRulesLetAttack) {
  tiny_net_entity* me = processor.CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(1, 1), false, 0, 1, 1, nullptr, 0);
  tiny_net_entity* goblin = Make(kGoblin, Cell(4, 1));  // attacks first
  tiny_net_entity* skeleton = Make(kSkeleton, Cell(1, 4));
  tiny_net_entity* slime = Make(kSlime, Cell(9, 9));
  // Both are out parameters of ValidEnemy. The start value of -1 is no possible distance, so the 3
  // checked below, from column 4 to column 1, must have been written by the call.
  bool wall = false;
  int distance = -1;
  EXPECT_TRUE(tiny_net_processor::ValidEnemy(goblin, me, 5, wall, distance));
  EXPECT_EQ(distance, 3);
  EXPECT_FALSE(tiny_net_processor::ValidEnemy(goblin, me, 2, wall, distance)) << "beyond the limit";
  // The skeleton is also 3 cells from the player and the limit is 5, so range can't be the cause
  // of this refusal.
  EXPECT_FALSE(tiny_net_processor::ValidEnemy(skeleton, me, 5, wall, distance)) << "it waits to be attacked";
  EXPECT_FALSE(tiny_net_processor::ValidEnemy(goblin, slime, 0, wall, distance)) << "monsters spare each other";
  EXPECT_FALSE(tiny_net_processor::ValidEnemy(goblin, nullptr, 0, wall, distance));
  // A unit already marked to die is no longer an enemy, even though it is still registered.
  slime->SetDieReserved(0);
  EXPECT_FALSE(tiny_net_processor::ValidEnemy(me, slime, 0, wall, distance));
}

TEST_F(ProcessorRegistryTest, AGoblinFindsThePlayerButNotItsLoot) {
  tiny_net_entity* me = processor.CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(1, 1), false, 0, 1, 1, nullptr, 0);
  // The loot lies one column from the goblin and the player three, so a search that took the
  // nearest entity of whatever kind would answer 901.
  processor.CreateItemObject(11010101, 901, Cell(3, 2));
  tiny_net_entity* goblin = Make(kGoblin, Cell(4, 2));
  std::vector<int> found;
  // A search that finds nobody calls back with null, recorded as 0, an id that no entity in this
  // test has.
  processor.RegisterFindEnemy(goblin, 5, true,
                              [&](tiny_net_entity* enemy) { found.push_back(enemy ? enemy->EntityId : 0); });
  // Within a limit of 1 there is only the loot, so this request must be answered with none.
  processor.RegisterFindEnemy(goblin, 1, true,
                              [&](tiny_net_entity* enemy) { found.push_back(enemy ? enemy->EntityId : 0); });
  ui.Run(1);
  EXPECT_THAT(found, ElementsAre(me->EntityId, 0));

  // Cancelling answers the waiting requests with none, newest first.
  found.clear();
  for (int limit : {5, 6, 7}) {
    // The limit is captured by value because it serves as the label of the request and the loop
    // variable is gone by the time the callback runs.
    processor.RegisterFindEnemy(goblin, limit, false, [&, limit](tiny_net_entity*) { found.push_back(limit); });
  }
  // The callbacks run inside this call, with no frame step, so a caller must be ready for them
  // before it returns.
  processor.UnregisterFindEnemy(goblin);
  EXPECT_THAT(found, ElementsAre(7, 6, 5));
  EXPECT_EQ(processor.WaitingFindEnemyCount(), 0);
}

// A candidate removed while the search waits on a path to an earlier one is passed over, not read after it is gone.
TEST_F(ProcessorRegistryTest, ASearchPassesOverACandidateThatLeftDuringItsPathQuery) {
  std::string rows = "corner 0 0\n";
  // Rows 5 and 6 are wall except for column 11, the only way through. From (1, 1) to (1, 9) that
  // means ten columns over and ten back, at least 21 steps even with diagonals, against 8 cells in
  // a straight line.
  for (int z = 0; z < 12; ++z) rows += z == 5 || z == 6 ? "###########.\n" : "............\n";
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("walled", rows)));
  tiny_net_entity* goblin = Make(kGoblin, Cell(1, 1));
  // Behind the wall, nearer: the way round is too long. In the open, farther: reached by a path.
  processor.CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(1, 9), false, 0, 1, 1, nullptr, 0);
  // Nine columns from the goblin against the player's eight rows, so the player is tried first and
  // this one is still waiting its turn when it is deleted.
  tiny_net_entity* open =
      processor.CreateEntity(50, EEntityKind::Pc, kFighter, Cell(10, 1), false, 0, 1, 1, nullptr, 0);
  std::vector<int> found;
  processor.RegisterFindEnemy(goblin, 12, false,
                              [&](tiny_net_entity* enemy) { found.push_back(enemy ? enemy->EntityId : 0); });
  // A count of zero with no answer yet marks the moment between leaving the queue and calling
  // back. The deletion has to fall there; earlier or later it would test something else.
  ui.WaitUntil([&] { return processor.WaitingFindEnemyCount() == 0; }, "the search under way");
  ASSERT_TRUE(found.empty()) << "the first candidate needs a path";
  processor.DeleteEntity(open->EntityId);
  ui.Run(1);
  // Both candidates fail for different reasons: the player's path is longer than 12 and the other
  // has left.
  EXPECT_THAT(found, ElementsAre(0));
}

// The one whose path is being measured counts for nothing once it has left: the search answers none, not the gone.
TEST_F(ProcessorRegistryTest, ASearchAnswersNoneWhenItsCandidateLeavesDuringItsOwnPathQuery) {
  tiny_net_entity* goblin = Make(kGoblin, Cell(1, 1));
  // The sole candidate, 7 columns and 5 rows away with no wall between, so its path is the one
  // under way when it is deleted.
  tiny_net_entity* prey =
      processor.CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(8, 6), false, 0, 1, 1, nullptr, 0);
  std::vector<int> found;
  processor.RegisterFindEnemy(goblin, 12, false,
                              [&](tiny_net_entity* enemy) { found.push_back(enemy ? enemy->EntityId : 0); });
  ui.WaitUntil([&] { return processor.WaitingFindEnemyCount() == 0; }, "the search under way");
  ASSERT_TRUE(found.empty()) << "the candidate needs a path";
  processor.DeleteEntity(prey->EntityId);
  ui.Run(1);
  EXPECT_THAT(found, ElementsAre(0));
}

TEST_F(ProcessorRegistryTest, TheGridNodeOfAPositionIsClampedToTheGraph) {
  EXPECT_EQ(tiny_net_processor::FindNode(nullptr, {}), nullptr);
  const GridGraph* graph = Navigation::Graph();
  // Row times width plus column: cell (3, 2) is node 2 * 12 + 3 = 27.
  EXPECT_EQ(tiny_net_processor::FindNode(graph, Cell(3, 2))->Index(), 2 * 12 + 3);
  // Each axis is clamped by itself: x -40 goes to column 0 and z 500 to row 11, which gives node
  // 132.
  EXPECT_EQ(tiny_net_processor::FindNode(graph, {-40, 0, 500})->Index(), 11 * 12);
}

}  // namespace
}  // namespace farland::solo

namespace farland::solo {
namespace {

// Runs dungeons through the static calls, with the player's world unit spawned beforehand so that
// a dungeon has someone to take in.
class DungeonLifeTest : public FieldFixture {
 protected:
  DungeonLifeTest() {
    NetworkClient::MakeInstance();
    NetworkClient::Instance()->MapIndex = kCrypt;
    SpawnMe();
  }
  // Also runs after tests that have already ended their dungeon by moving to the town, so the call
  // has to cope with none running.
  ~DungeonLifeTest() override { tiny_net_processor::DestroyDungeon(); }

  // The crypt's stage row names an arrange file to fill the dungeon from; the town is a map whose
  // mode starts no dungeon.
  static constexpr int32_t kCrypt = 1003, kTown = 1001;
};

TEST_F(DungeonLifeTest, AMapOfAnotherModeEndsTheDungeonAndStartsNone) {
  tiny_net_processor::CreateDungeon(kCrypt);
  ASSERT_TRUE(tiny_net_processor::IsOn());
  tiny_net_processor* first = tiny_net_processor::Instance();
  EXPECT_NE(first->myEntity, nullptr);
  EXPECT_GE(first->Entities().size(), 2u) << "the arrange data's monsters, then the player";
  EXPECT_EQ(first->Entities().back().get(), first->myEntity);

  tiny_net_processor::CreateDungeon(kCrypt);
  ASSERT_TRUE(tiny_net_processor::IsOn());
  // The old processor has been replaced, so its pointer may only be compared here, not read.
  EXPECT_NE(tiny_net_processor::Instance(), first);
  EXPECT_EQ(tiny_net_processor::Instance()->Entities().front()->EntityId, 2) << "ids start again, past the player's";

  tiny_net_processor::CreateDungeon(kTown);
  EXPECT_FALSE(tiny_net_processor::IsOn());
}

// The dungeon places each unit with its facing, which a unit keeps as it comes; on the server's maps it faces a random
// way.
TEST_F(DungeonLifeTest, AUnitKeepsTheFacingOfItsPlacementOnlyWhileADungeonRuns) {
  // Spawns four units with consecutive ids on one spot and collects their yaw. Callers pass 900
  // and then 910, so the second batch doesn't meet ids of the first.
  const auto facings = [](int32_t firstId) {
    std::vector<float> yaws;
    for (int32_t id = firstId; id < firstId + 4; ++id)
      yaws.push_back(SpawnNpc(id, kSlime, At(2.5f, 2.5f))->Rotation().y);
    return yaws;
  };
  tiny_net_processor::CreateDungeon(kCrypt);
  ASSERT_TRUE(tiny_net_processor::IsOn());
  EXPECT_THAT(facings(900), testing::Each(225.0f));

  tiny_net_processor::CreateDungeon(kTown);
  ASSERT_FALSE(tiny_net_processor::IsOn());
  // One differing yaw is enough, since a random one may happen to be 225; four such hits in a row
  // are very unlikely.
  EXPECT_THAT(facings(910), testing::Contains(testing::Ne(225.0f)));
}

// Without its arrange file the dungeon runs empty: the player's requests are kept from the server and refused.
TEST_F(DungeonLifeTest, AMissingArrangeFileLeavesAnEmptyDungeonThatRefusesSkills) {
  const auto stage = TableManager::GetStage(kCrypt);
  // Has to be gone before CreateDungeon, which is where the missing file is noticed and logged.
  std::filesystem::remove(VessaBundleUtil::GetLocalBundleFilePath(stage->ArrangedFileName + ".json", ""));
  ExpectLoggedError("Cannot found Arrange Data[");
  tiny_net_processor::CreateDungeon(kCrypt);
  tiny_net_processor* dungeon = tiny_net_processor::Instance();
  ASSERT_NE(dungeon, nullptr);
  EXPECT_TRUE(dungeon->Entities().empty());
  EXPECT_EQ(dungeon->myEntity, nullptr);

  AllowLoggedError("eFaulure_Entity_NotExist");
  const Packet skill = Helper::BUILD(CTS_NEW_USE_SKILL_REQT{.TargetID = 3, .SkillIndex = 1001}, 7);
  // True means the dungeon has taken the packet, so it isn't passed on to the server, even when
  // the answer is a refusal.
  EXPECT_TRUE(tiny_net_processor::DoDispatch(*skill));
  const Packet move = Helper::BUILD(CTS_NEW_MOVE_POS_REQT{.Pos = 0, .TargetID = 0, .Angle = 3});
  EXPECT_TRUE(tiny_net_processor::DoDispatch(*move));
  // These two arrive while myEntity is null and must get by without it.
  tiny_net_processor::OnHPMPChanged(5, 5);
  tiny_net_processor::On_STC_LEVEL_UP_BRC();
  ui.Run(1);
  EXPECT_TRUE(tiny_net_processor::IsOn());
}

}  // namespace
}  // namespace farland::solo
