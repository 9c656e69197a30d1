#include <algorithm>
#include <set>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "protocol/messages/balance.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/field.h"
#include "sandbox/field/movement.h"
#include "sandbox/game/handlers.h"

// The developers' balance panel: the test switches of a character, and monsters summoned and buffs removed on the
// test grounds. The sandbox keeps the switches and acts on none of them.
namespace farland::sandbox {
namespace {

// Enough to test a crowd, and few enough that a mistyped count cannot flood the map.
constexpr int kMaxSummons = 30;
constexpr int kNearCells = 2;
constexpr int kFarCells = 8;

struct BalanceSwitches {
  STC_BALANCE_LOAD_SETTING_ACKT saved;
  std::set<int32_t> summoned;  // entity ids
};

// The summons and removals work on the test grounds alone.
Actor* TesterOnTestGrounds(const Call& call) {
  Actor& player = PlayerInField(call);
  return player.field && player.field->stage.ModeType == TBL::ModeType_QaTest ? &player : nullptr;
}

glm::vec3 Around(World& world, const Actor& player, int cells) {
  return player.position + glm::vec3(Roll(world, -cells, cells), 0, Roll(world, -cells, cells));
}

}  // namespace

SANDBOX_HANDLER(CTS_BALANCE_LOAD_SETTING_REQ, call, request) { call.Reply(call.Player().Get<BalanceSwitches>().saved); }

SANDBOX_HANDLER(CTS_BALANCE_SAVE_SETTING_REQ, call, request) {
  call.Player().Get<BalanceSwitches>().saved = {.Undead = request.Undead(),
                                                .Movable = request.Movable(),
                                                .Attackable = request.Attackable(),
                                                .Resurrection = request.Resurrection(),
                                                .NoMana = request.NoMana(),
                                                .SkillSuccess = request.SkillSuccess()};
  call.Reply(STC_BALANCE_SAVE_SETTING_ACKT{});
}

// Nothing answers the summons and removals: the field shows what they did.
SANDBOX_HANDLER(CTS_BALANCE_CREATE_NPC_REQ, call, request) {
  Actor* player = TesterOnTestGrounds(call);
  const auto row = call.world.Table<TBL::FLM_Unit::RootObject>().Unit.Find(request.Index());
  if (!player || !row || row->UnitType == TBL::UnitType_Pc) return;
  Field& field = *player->field;
  const int count = std::min<int>(request.Count(), kMaxSummons);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at =
        NearestGround(field, Around(call.world, *player, request.NearPlayer() ? kNearCells : kFarCells));
    call.Player().Get<BalanceSwitches>().summoned.insert(
        field.Spawn({.unitIndex = request.Index(), .position = at}).id);
  }
}

SANDBOX_HANDLER(CTS_BALANCE_DELETE_NPC_REQ, call, request) {
  Actor* player = TesterOnTestGrounds(call);
  if (!player) return;
  std::set<int32_t>& summoned = call.Player().Get<BalanceSwitches>().summoned;
  // Only what the tester summoned goes; the map's own townsfolk stay.
  player->field->npcs.remove_if([&](const Actor& npc) {
    return summoned.contains(npc.id) && (request.ObjID() == -1 || npc.id == request.ObjID());
  });
  if (request.ObjID() == -1) {
    summoned.clear();
  } else {
    summoned.erase(request.ObjID());
  }
}

SANDBOX_HANDLER(CTS_BALANCE_DELETE_BUFF_REQ, call, request) {
  Actor* player = TesterOnTestGrounds(call);
  if (!player) return;
  const int32_t index = request.BuffIndex();
  RemoveBuffs(*player, [&](const Buff& buff) { return index == -1 || static_cast<int32_t>(buff.row->Index) == index; });
}

}  // namespace farland::sandbox
