/*
 * Moves characters from map to map and within one. Travel takes the character out of its field,
 * has Relocate rewrite its map and place, and then tells the client to load the map; Jump stays on
 * the map and announces the new place itself. A position belongs to the map in positionMap, so it
 * counts only while that matches the character's mapIndex.
 */
#include "sandbox/field/travel.h"

#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/death.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/view.h"

namespace farland::sandbox {
namespace {

const auto& Teleports(const World& world) { return world.Table<TBL::FLM_Teleport::RootObject>().Teleport; }

void Place(Actor& player, const Teleport& destination) {
  player.position = PositionOf(destination);
  player.positionMap = destination.StageIndex;
}

}  // namespace

const Teleport& StartOf(const World& world, uint32_t stageIndex) {
  return *Teleports(world).First([&](const Teleport& row) { return row.StageIndex == stageIndex; });
}

glm::vec3 PositionOf(const Teleport& destination) {
  // The factor drops the height: a point of (12, 5, 30) becomes (12, 0, 30).
  return ParseTablePosition(destination.Point.at(0)).value() * glm::vec3(1, 0, 1);
}

const Teleport& ReturnPoint(const World& world, const Character& character) {
  // Indices without a teleport row are passed over; the first that has one wins, and the start map
  // serves when none does.
  for (const uint32_t index :
       world.Table<TBL::FLM_Stage::RootObject>().Stage.Find(character.mapIndex)->ReturnTeleportIndex) {
    if (const auto row = Teleports(world).Find(index)) return *row;
  }
  return StartOf(world, world.Vars().Start_Map);
}

void EnsurePlaced(World& world, Character& character) {
  Actor& player = ActorOf(world, character);
  if (player.positionMap != character.mapIndex) Place(player, StartOf(world, character.mapIndex));
}

void Relocate(World& world, Character& character, const Teleport& destination) {
  Actor& player = ActorOf(world, character);
  // Both map fields end up with the same stage, so a later EnsurePlaced leaves this place alone.
  character.mapIndex = destination.StageIndex;
  Place(player, destination);
  if (!player.IsAlive()) Revive(world, player);
}

void Jump(Actor& player, glm::vec3 position) {
  Halt(player);
  player.position = position;
  if (!player.field) return;
  if (player.field->IsSolo()) return player.Tell(STC_SINGLE_MOVE_POS_NTFT{.Pos = VectorXZ::ToInt(player.position)});
  BroadcastPositions(*player.field);
}

void Travel(World& world, Character& character, const Teleport& destination, std::vector<UpdateItemInfoT> spent,
            int64_t prisonEndsAt) {
  // Must come first: Relocate wants the character in no field.
  LeaveField(world, character);
  Relocate(world, character, destination);
  character.Send(STC_MOVE_SERVER_NTFT{.UpdateItemInfoList = {spent.begin(), spent.end()},
                                      .MapIndex = character.mapIndex,
                                      .PrisonEscapeRemainSec = prisonEndsAt});
}

}  // namespace farland::sandbox
