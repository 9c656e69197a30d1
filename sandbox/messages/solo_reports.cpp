// What the client's simulation reports from a solo map. The sandbox believes it.

#include "data/tables/groups/skill_table.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/battle_play.h"
#include "sandbox/field/death.h"
#include "sandbox/field/loot.h"
#include "sandbox/field/skills.h"
#include "sandbox/field/view.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

Actor& SoloPlayer(const Call& call) {
  Actor& player = PlayerInField(call);
  Require(player.field->IsSolo(), ErrorCode::State_Error);
  return player;
}

}  // namespace

SANDBOX_HANDLER(CTS_SINGLE_KILL_MONSTER_REQ, call, request) {
  Actor& player = SoloPlayer(call);
  Require(std::ranges::count(player.field->posts, request.EntityType(), &Post::unitIndex),
          ErrorCode::eFaulure_Entity_NotExist);
  call.Reply(STC_SINGLE_KILL_MONSTER_ACKT{});
  RewardKill(player, request.EntityType(), VectorXZ::ToVector3(request.Pos()));
  UpdateView(player);
}

SANDBOX_HANDLER(CTS_SINGLE_HP_MP_NTF, call, request) {
  Actor& player = SoloPlayer(call);
  if (!player.IsAlive()) return;
  player.Hp() = request.HP();
  player.mp = std::max(request.MP(), 0);
  if (player.IsAlive()) return;

  // The simulation shows the death itself. It names no killer, so the map's first monster takes the blame.
  Fell(player, 0);
  player.deathAnnounced = true;
  const std::vector<Post>& posts = player.field->posts;
  SufferLoss(player, posts.empty() ? player : Actor{.unitIndex = posts.front().unitIndex});
}

SANDBOX_HANDLER(CTS_SINGLE_USE_SKILL_NTF, call, request) {
  Actor& player = SoloPlayer(call);
  const auto skill = call.world.Table<TBL::FLM_Skill::RootObject>().Skill.Find(request.SkillIndex());
  if (skill) PayForSkill(player, *skill);
}

}  // namespace farland::sandbox
