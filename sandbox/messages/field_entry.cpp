// Entering, leaving and changing maps.

#include "data/tables/groups/teleport_table.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/use_item.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/death.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/travel.h"
#include "sandbox/field/view.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/dungeons.h"
#include "support/log.h"

namespace farland::sandbox {

// Takes the player out of its field first, then sends a first view of the field it is about to
// enter. From here until CTS_ENTER_FIELD_REQ the player stands in no field, which is the state
// that request insists on.
SANDBOX_HANDLER(CTS_FIELD_INFO_REQ, call, request) {
  Character& character = call.Player();
  LeaveField(call.world, character);
  call.Send(FirstView(FieldOf(call.world, character), ActorOf(call.world, character)));
}

// The place is settled and the stats are refreshed before the field takes the player in, and the
// answer reads its maximum MP from those fresh stats.
SANDBOX_HANDLER(CTS_ENTER_FIELD_REQ, call, request) {
  Character& character = call.Player();
  Actor& player = ActorOf(call.world, character);
  Require(!player.field, ErrorCode::State_Error);
  EnsurePlaced(call.world, character);
  RefreshStats(call.world, player);
  FieldOf(call.world, character).Add(player);
  call.Reply(STC_ENTER_FIELD_ACKT{
      .UserData =
          FieldMyUserInfoT{.CommonInfo = DescribePlayer(player), .Mp = player.mp, .Maxmp = player.stats.MaxMp()},
      .DungeonRemainSec = DungeonRemainSecOf(call.world, character)});
  RetellBuffs(player);
  LogInfo("{} entered the map {}", character.nick, character.mapIndex);
}

SANDBOX_HANDLER(CTS_LEAVE_FIELD_REQ, call, request) {
  LeaveField(call.world, call.Player());
  call.Reply(STC_LEAVE_FIELD_ACKT{});
}

// Teleport 0 is the way back to town, which is how the dead revive.
SANDBOX_HANDLER(CTS_MOVE_SERVER_REQ, call, request) {
  Character& character = call.Player();
  // Each of the three accepted ways, to town, to another map and within the same map, answers with
  // this before or after its own work.
  const STC_MOVE_SERVER_ACKT accepted{.TeleportIndex = request.TeleportIndex()};
  if (request.TeleportIndex() == 0) {
    call.Reply(accepted);
    return Travel(call.world, character, ReturnPoint(call.world, character));
  }

  const auto row = call.world.Table<TBL::FLM_Teleport::RootObject>().Teleport.Find(request.TeleportIndex());
  // Both ends of the level range are allowed: with Level 10 and MaxLevel 20, level 20 passes and
  // 21 does not. An unknown index fails with the same error.
  Require(row && character.level >= row->Level && character.level <= row->MaxLevel, ErrorCode::eFailure_Move_server);
  std::vector<UpdateItemInfoT> spent;
  // Paid before the ways part, so a jump within the map costs as much as a change of map. Travel
  // is handed the spent items; the short way sends them itself.
  if (row->ItemCost > 0) spent.push_back(character.inventory.Pay(row->ItemIndex, row->ItemCost));
  if (static_cast<int32_t>(row->StageIndex) != character.mapIndex) {
    call.Reply(accepted);
    return Travel(call.world, character, *row, spent);
  }

  // The client takes its new place when the answer comes, so it must know the place by then.
  Actor& player = ActorOf(call.world, character);
  Jump(player, PositionOf(*row));
  if (!player.IsAlive()) Revive(call.world, player);
  for (const UpdateItemInfoT& item : spent) call.Send(STC_USE_ITEM_NTFT{.UseItem = item});
  call.Reply(accepted);
}

// The client has missed whatever happened meanwhile, so it is shown the field afresh.
SANDBOX_HOOK(Resumed, world, character) {
  Actor& player = ActorOf(world, character);
  if (!player.field || player.field->IsSolo()) return;
  Halt(player);
  // Emptied to match the client, which is told to drop its units, so that UpdateView has to
  // introduce everything in sight again.
  player.inView.clear();
  character.Send(STC_ALL_LEAVE_FIELD_BRCT{});
  UpdateView(player);
}

// Nobody comes back dead, or to a solo map.
SANDBOX_HOOK(Logout, world, character) {
  const Actor& player = ActorOf(world, character);
  // Decided before LeaveField, because afterwards player.field can no longer tell that the map was
  // a solo one.
  const bool goesHome = !player.IsAlive() || (player.field && player.field->IsSolo());
  LeaveField(world, character);
  if (goesHome) Relocate(world, character, ReturnPoint(world, character));
}

}  // namespace farland::sandbox
