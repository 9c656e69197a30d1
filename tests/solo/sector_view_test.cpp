/*
 * Checks that world units appear and vanish for the player as the processor's entities enter,
 * leave or are removed from the sectors around it. The two sides share ids: tests move entities in
 * the processor and then ask EntityManager for the unit of the same id. Announcements go out with
 * the running processor, so the ui runs for 0.2 s before a test looks at the world, while sector
 * membership can be read straight after a move.
 */
#include <gmock/gmock.h>

#include "engine/navigation/grid_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "net/client/network_client.h"
#include "solo/battle_nodes.h"
#include "solo/packet_buffer_builder.h"
#include "solo/sector.h"
#include "solo/sector_manager.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "solo/tiny_skill.h"
#include "tests/world/field_fixture.h"
#include "world/entities/entity_manager.h"

namespace farland::solo {
namespace {

// A long hall of four sectors, the player at its west end and its own unit in the world, so that what the sectors
// announce shows there.
class SectorViewTest : public FieldFixture {
 protected:
  // Eighty columns at 20 to a sector give cells 0 to 3. The player's world unit and its entity in
  // the processor are made separately under the same id, kMe, and the entity comes after graph and
  // sector manager because creation places it in a sector.
  SectorViewTest() {
    NetworkClient::MakeInstance();
    std::string rows = "corner 0 0\n";
    for (int z = 0; z < 10; ++z) rows += std::string(80, '.') + "\n";
    Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("hall", rows)));
    processor.SetSectorManager(std::make_unique<SectorManager>(static_cast<int32_t>(TBL::ModeType_Single)));
    SpawnMe();
    me = processor.CreateEntity(kMe, EEntityKind::Pc, kFighter, Cell(1, 5), false, 0, 1, 1, nullptr, 0);
  }
  ~SectorViewTest() override { processor.Object().DestroyNow(); }

  static Vec3 Cell(int x, int z) { return {x + 0.5f, 0, z + 0.5f}; }
  // Monsters stand in the player's row, so x alone decides the sector: 25 is cell 1, 45 is cell 2
  // and 65 is cell 3.
  tiny_net_entity* Monster(int x) {
    return processor.CreateEntity(processor.CreateEntityID(), EEntityKind::Npc, kSlime, Cell(x, 5), true, 0, 1, 1,
                                  nullptr, 0);
  }
  // Asks the world and not the processor, where a monster out of view is still registered.
  static bool Shown(int32_t id) { return static_cast<bool>(EntityManager::FindUnit(id)); }

  tiny_skill_builder skills;
  tiny_buff_builder buffs;
  BattleNodeBuilder nodes;
  PacketBufferBuilder buffers;
  tiny_net_processor& processor = SceneObject::Create("Dungeon").Add<tiny_net_processor>();
  tiny_net_entity* me = nullptr;
};

TEST_F(SectorViewTest, AMonsterIsShownWhileItStandsInThePlayersViewArea) {
  ASSERT_NE(me, nullptr);
  tiny_net_entity* near = Monster(25);  // the next sector
  tiny_net_entity* far = Monster(65);   // three sectors off
  ui.Run(0.2);
  EXPECT_TRUE(Shown(near->EntityId));
  EXPECT_FALSE(Shown(far->EntityId));
  // The near count covers the sector and its neighbours: the monster in cell 1 counts, the one in
  // cell 3 doesn't.
  EXPECT_EQ(me->GetSector()->GetNearMemberCount(MemberType::NPC), 1);
  EXPECT_EQ(me->GetSector()->GetNearMemberCount(MemberType::User), 1);

  // Column 10 is in the player's own sector, so the move takes the monster from three cells away
  // into view.
  processor.MoveField(far, Cell(10, 5), false);
  ui.Run(0.2);
  EXPECT_TRUE(Shown(far->EntityId)) << "it walked into view";

  // Column 70 is cell 3, beyond the neighbours of the player's cell 0.
  processor.MoveField(near, Cell(70, 5), false);
  ui.Run(0.2);
  EXPECT_FALSE(Shown(near->EntityId)) << "it left the view";

  const auto farId = far->EntityId;  // the entity is freed with its removal
  processor.DeleteEntity(farId);
  ui.Run(0.2);
  EXPECT_FALSE(Shown(farId)) << "its removal is told";
}

// A move keeps the sector while the entity stays within the border, and changes it beyond.
TEST_F(SectorViewTest, ThePlayerChangesSectorOnlyPastTheBorder) {
  // In cell 2: out of view from cell 0 and in view from cell 1, so the near count tells which
  // sector the player is in.
  Monster(45);
  Sector* home = me->GetSector();
  EXPECT_EQ(home->GetNearMemberCount(MemberType::NPC), 0);
  processor.MoveField(me, Cell(22, 5), false);  // 22.5: within 20 + 3
  EXPECT_EQ(me->GetSector(), home);
  processor.MoveField(me, Cell(30, 5), false);
  ASSERT_NE(me->GetSector(), home);
  // 30.5 is past the limit of 23, so the cell is worked out afresh: 30.5 / 20 rounds down to 1.
  EXPECT_EQ(me->GetSector()->Key.P, 1);
  EXPECT_EQ(me->GetSector()->GetNearMemberCount(MemberType::NPC), 1);
  // The old sector must drop the player on the change, or it would be counted in two places.
  EXPECT_EQ(home->GetMemberCount(MemberType::User), 0);
}

TEST_F(SectorViewTest, DroppedLootIsShownWhereverItFalls) {
  // Column 75 is in cell 3, where the monster of the first test stayed hidden, so loot doesn't
  // follow the view rule for units.
  processor.CreateItemObject(11010101, 950, Cell(75, 5));
  ui.Run(0.2);
  EXPECT_TRUE(EntityManager::Instance()->GetEntity(950));
  EXPECT_EQ(me->GetSector()->GetNearMemberCount(MemberType::NPC), 0) << "loot is no member";
}

}  // namespace
}  // namespace farland::solo
