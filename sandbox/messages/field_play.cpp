// Moving, attacking and picking up.

#include "foundation/vector_xz.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/targeting.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/view.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/quests.h"

namespace farland::sandbox {
namespace {

// In place of a direction: go to the position, or to the target.
constexpr int32_t kNoHeading = std::numeric_limits<int32_t>::max();
// The client asks as soon as an item is within its attack range, and its idea of the place lags a little.
constexpr int32_t kPickUpSlack = 2;

void ChooseTarget(Actor& player, int32_t targetId) {
  if (!player.field->FindDrop(targetId)) {
    const Actor* target = player.field->Find(targetId);
    Require(target, ErrorCode::eFailure_NotExist_Target);
    const ErrorCode verdict = CheckAttack(player, *target);
    Require(verdict == ErrorCode::SUCCESS, verdict);
  }
  OrderTarget(player, targetId);
}

}  // namespace

SANDBOX_HANDLER(CTS_NEW_MOVE_POS_REQ, call, request) {
  Actor& player = PlayerInField(call);
  Require(player.IsAlive(), ErrorCode::eFailure_Already_Die);
  if (request.TargetID() > 0) {
    ChooseTarget(player, request.TargetID());
  } else if (request.Angle() == kNoHeading) {
    OrderWalk(player, VectorXZ::ToVector3(request.Pos()));
  } else {
    OrderHeading(player, request.Angle());
  }
  call.Reply(STC_NEW_MOVE_POS_ACKT{});
}

SANDBOX_HANDLER(CTS_EAT_ITEM_REQ, call, request) {
  Actor& player = PlayerInField(call);
  Field& field = *player.field;
  const Drop* drop = field.FindDrop(request.EntityId());
  Require(drop, ErrorCode::eFaulure_ItemEntity_NotExist);
  Require(player.IsAlive(), ErrorCode::eFailure_Already_Die);
  Require(drop->ownerSeq == 0 || drop->ownerSeq == player.character->seq, ErrorCode::eFailure_ItemPick_NotHost);
  // Only the client knows where the player stands on a solo map.
  Require(field.IsSolo() || IsWithin(player, drop->position, player.stats.Range() + kPickUpSlack),
          ErrorCode::eFaulure_RagneOver);
  call.Reply(STC_EAT_ITEM_ACKT{.AddCount = drop->count,
                               .AddItem = player.character->inventory.Add(call.world, drop->itemIndex, drop->count)});
  field.drops.remove_if([&](const Drop& each) { return each.id == request.EntityId(); });
  if (player.targetId == request.EntityId()) Halt(player);
  UpdateView(player);
}

SANDBOX_HANDLER(CTS_ENTITY_INTERACTION_REQ, call, request) {
  Actor& player = PlayerInField(call);
  Require(player.field->Find(request.EntityID()), ErrorCode::eFaulure_Entity_NotExist);
  call.Reply(STC_ENTITY_INTERACTION_ACKT{.EntityID = request.EntityID()});
  AdvanceQuests(call.world, *player.character, TBL::ChallengeType_Talk, request.EntityType());
}

}  // namespace farland::sandbox
