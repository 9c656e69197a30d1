// A character's skills and buffs.

#include <cmath>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/death.h"
#include "sandbox/field/skills.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/pets.h"

namespace farland::sandbox {

// It knows every skill of its class that needs no book.
SANDBOX_HOOK(Created, world, character) {
  Actor& player = ActorOf(world, character);
  const auto own = world.Table<TBL::FLM_Unit::RootObject>().DefaultClassStat.Find(character.unitIndex);
  // A unit index with no class row gets no skills, and the Revive below is skipped too.
  if (!own) return;
  for (const Skill& skill : world.Table<TBL::FLM_Skill::RootObject>().Skill) {
    // The class must match or the skill must be open to all classes; a skill with a LearnItemIndex
    // is left for its book.
    const bool suits = skill.LearnClass == own->ClassType || skill.LearnClass == TBL::ClassType_All;
    if (suits && skill.LearnItemIndex == 0) LearnSkill(world, player, skill.Index);
  }
  Revive(world, player);
}

// Tells the client which skills and buffs the character still has, with the time left on each, so
// that cooldowns and buffs carry over a login.
SANDBOX_HOOK(Login, world, character) {
  Actor& player = ActorOf(world, character);
  STC_SKILL_LIST_NTFT skills;
  for (const int32_t skill : player.skills) {
    // Rounded up, so the client never counts a skill as ready too early: ready at 12.3 with the
    // clock at 10.0 gives 3 seconds. A time already past gives 0.
    const auto wait = static_cast<int32_t>(std::ceil(std::max(0.0, player.skillReadyAt[skill] - world.Now())));
    skills.SkillList.push_back(DBLoadSkillInfoT{.SkillSeq = skill, .SkillIndex = skill, .RemainSec = wait});
  }
  character.Send(skills);

  STC_BUFF_LIST_NTFT buffs;
  for (const Buff& buff : player.buffs) {
    const BattleBuffInfoT info = Describe(buff);
    buffs.BuffList.push_back(UserBuffInfoT{.BuffIndex = info.BuffIndex,
                                           .RemainSec = info.BuffTime,
                                           .ChildBuffInfo = info.ChildBuffInfo,
                                           .OverlapCount = info.OverlapCount});
  }
  character.Send(buffs);
}

// A target in range starts the cast at once. Otherwise the prepared use is reserved first and the
// request is then refused for distance, so the refusal does not cancel the skill.
SANDBOX_HANDLER(CTS_NEW_USE_SKILL_REQ, call, request) {
  Actor& player = PlayerInField(call);
  const SkillUse use = PrepareSkill(player, request.SkillIndex(), request.TargetID());
  if (IsInRange(player, use)) return call.Reply(StartCast(player, use));
  // The client keeps quiet about this refusal. The acceptance follows, untagged, once the player has walked into range.
  ReserveSkill(player, use);
  call.Refuse(ErrorCode::eFailure_Skill_ConditionCheckFail_Distance);
}

SANDBOX_HANDLER(CTS_DELETE_BUFF_REQ, call, request) {
  // Only buffs of the types Buff and Poly can be dropped on request. A non-zero BuffIndex picks by
  // index and the group is then ignored; with 0 the BuffGroup decides.
  const auto named = [&](const Buff& buff) {
    if (buff.row->BuffType != TBL::BuffType_Buff && buff.row->BuffType != TBL::BuffType_Poly) return false;
    if (request.BuffIndex() != 0) return static_cast<int32_t>(buff.row->Index) == request.BuffIndex();
    return static_cast<int32_t>(buff.row->BuffGroup) == request.BuffGroup();
  };
  bool form = false;
  Require(RemoveBuffs(PlayerInField(call),
                      [&](const Buff& buff) {
                        if (!named(buff)) return false;
                        // Noted while the buff is still at hand, since its row cannot be asked
                        // once it is removed. One Poly buff among several is enough.
                        form = form || buff.row->BuffGroup == TBL::BuffGroup_Poly;
                        return true;
                      }),
          ErrorCode::eFailure_NofFindBuff);
  // Comes after the buffs are gone, and only if one of them was a form.
  if (form) EndForm(call.world, call.Player());
  call.Reply(STC_DELETE_BUFF_ACKT{});
}

}  // namespace farland::sandbox
