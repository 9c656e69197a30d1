/*
 * Holds the maps and drives all that happens on them. FieldOf gives a character the field that all
 * share for its stage, or one of its own in solo modes; each world tick then runs Field::Tick,
 * which lets every actor that is not away Act. A field owns its monsters but only points to its
 * players, whose actors are kept with their characters. Entity ids come from one counter for the
 * whole world.
 */
#include "sandbox/field/field.h"

#include <algorithm>

#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/combat.h"
#include "sandbox/field/death.h"
#include "sandbox/field/loot.h"
#include "sandbox/field/monsters.h"
#include "sandbox/field/movement.h"
#include "sandbox/field/skills.h"
#include "sandbox/field/view.h"
#include "sandbox/game/handlers.h"
#include "sandbox/game/stage_map.h"

namespace farland::sandbox {
namespace {

// The client's solo simulation keeps entity ids in 16 bits and numbers its own monsters from 1, so the world's ids
// start well above those and stay below 65536, wrapping round past any that is still in use.
constexpr int32_t kFirstEntityId = 30'000, kLastEntityId = 65'535;

struct EntityIds {
  int32_t next = kFirstEntityId;
};

// Actors point to their field, and a map's elements stay where they are when others are added.
struct SharedFields {
  std::map<int32_t, Field> byStage;
};

struct SoloField {
  std::optional<Field> field;
};

// In these modes each character has a field to itself, where no posts are filled and Act stops
// before orders and fighting.
bool IsSoloMode(TBL::ModeType mode) {
  return mode == TBL::ModeType_Single || mode == TBL::ModeType_Tutorial || mode == TBL::ModeType_SnakeTower;
}

const TBL::FLM_Stage::Stage& StageRow(const World& world, int32_t index) {
  return *world.Table<TBL::FLM_Stage::RootObject>().Stage.Find(index);
}

}  // namespace

Field::Field(World& world, int32_t stageIndex) : world(world), stage(StageRow(world, stageIndex)) {
  const StageMap map = StageMap::Load(world.installed, stage);
  graph = map.graph;
  for (const auto& placement : map.placements) {
    posts.push_back({placement.unitIndex, placement.position, placement.yaw, true});
  }
  // The client numbers monsters of its own in solo modes, so none are made here; the posts are
  // still kept.
  if (IsSolo()) return;
  for (const Post& post : posts) Spawn(post);
}

bool Field::IsSolo() const { return IsSoloMode(stage.ModeType); }

const TBL::FLM_System::Zone& Field::ZoneAt(glm::vec3 position) const {
  // The nearest node of the graph decides the zone, and a node without a type counts as normal.
  auto type = static_cast<TBL::ZoneType>(graph->Nearest(position).FarlandAreaType);
  if (type == TBL::ZoneType_None) type = TBL::ZoneType_Normal;
  return *world.Table<TBL::FLM_System::RootObject>().Zone.First([&](const auto& row) { return row.ZoneType == type; });
}

// Actors remember one another by id and look it up here each time, because the other may be gone
// by the next tick.
Actor* Field::Find(int32_t id) {
  if (const auto player = std::ranges::find(players, id, &Actor::id); player != players.end()) return *player;
  const auto npc = std::ranges::find(npcs, id, &Actor::id);
  return npc == npcs.end() ? nullptr : &*npc;
}

Drop* Field::FindDrop(int32_t id) {
  const auto drop = std::ranges::find(drops, id, &Drop::id);
  return drop == drops.end() ? nullptr : &*drop;
}

// The list is a copy, so a change to `players` does not upset a loop over it.
std::vector<Actor*> Field::Actors() {
  std::vector<Actor*> actors = players;
  for (Actor& npc : npcs) actors.push_back(&npc);
  return actors;
}

Actor& Field::Spawn(const Post& post) {
  Actor npc{.id = NewEntityId(world), .unitIndex = post.unitIndex, .position = post.position, .post = post};
  for (const uint32_t skill : world.Table<TBL::FLM_Unit::RootObject>().Unit.Find(post.unitIndex)->SkillGroup) {
    // Zeros are empty places in the group.
    if (skill != 0) npc.skills.push_back(skill);
  }
  RefreshStats(world, npc);
  // With a table health of 0 the actor would count as dead from the start.
  npc.npcHp = std::max(npc.stats.MaxHp(), 1);
  npc.mp = npc.stats.MaxMp();
  npc.field = this;
  return npcs.emplace_back(std::move(npc));
}

void Field::Add(Actor& player) {
  // Adding twice does no harm, but a player must be removed from its old field first, or it is not
  // listed in the new one.
  if (!player.field) players.push_back(&player);
  player.field = this;
}

void Field::Remove(Actor& player) {
  std::erase(players, &player);
  player.field = nullptr;
}

void Field::Tick() {
  ReplaceDeadMonsters(*this);
  AgeDrops(*this);
  for (Actor* player : players) UpdateView(*player);
  for (Actor* actor : Actors()) {
    actor->moved = false;
    // For a player who is away, buffs do not age and a death is not announced.
    if (!actor->IsAway()) Act(*actor);
  }
  if (!IsSolo()) BroadcastPositions(*this);
}

void Field::Act(Actor& actor) {
  if (!actor.IsAlive()) return AnnounceDeathWhenDue(actor);
  // Buffs age before the stats are refreshed, so that one which ends now no longer counts in this
  // tick.
  AgeBuffs(actor);
  RefreshStats(world, actor);
  if (actor.character) Recover(actor);
  // Asked again, because a periodic buff may just have felled the actor. In solo modes only buffs,
  // stats, recovery and death are run here.
  if (IsSolo() || !actor.IsAlive()) return;

  // Breaks the cast but leaves the path, target and reserved skill for afterwards.
  if (IsStunned(actor)) return actor.casting.reset();
  // Runs before the busy check, so that a cast goes on while the actor is busy.
  ContinueCast(actor);
  if (world.Now() < actor.busyUntil) return;
  if (!actor.character) Think(actor);
  // Think may have begun a cast just now. After that a reserved skill goes before a target, and a
  // target before walking.
  if (actor.casting) return;
  if (actor.reserved) return PursueSkill(actor);
  if (actor.targetId != 0) return PursueTarget(actor);
  Walk(actor);
}

Actor& ActorOf(World& world, Character& character) {
  Actor& actor = character.Get<Actor>();
  // A fresh Actor has no character, which marks the first use; later calls give the same actor and
  // id.
  if (!actor.character) {
    actor = {.id = NewEntityId(world), .unitIndex = character.unitIndex, .character = &character};
  }
  return actor;
}

Field& FieldOf(World& world, Character& character) {
  const int32_t stage = character.mapIndex;
  if (!IsSoloMode(StageRow(world, stage).ModeType)) {
    // Builds the field, monsters included, only when the stage has none yet.
    return world.Get<SharedFields>().byStage.try_emplace(stage, world, stage).first->second;
  }
  std::optional<Field>& solo = character.Get<SoloField>().field;
  // A solo field is given back whatever its stage, so LeaveField must run before the character
  // enters another.
  return solo ? *solo : solo.emplace(world, stage);
}

Actor& PlayerInField(const Call& call) {
  Actor& player = ActorOf(call.world, call.Player());
  Require(player.field, ErrorCode::State_Error);
  return player;
}

void LeaveField(World& world, Character& character) {
  Actor& actor = ActorOf(world, character);
  // Must come before the solo field is reset, as the actor may point to it.
  if (actor.field) actor.field->Remove(actor);
  Halt(actor);
  actor.casting.reset();
  actor.inView.clear();
  character.Get<SoloField>().field.reset();
}

int32_t NewEntityId(World& world) {
  int32_t& next = world.Get<EntityIds>().next;
  const auto inUse = [&](int32_t id) {
    for (auto& [stage, field] : world.Get<SharedFields>().byStage) {
      if (field.Find(id) || field.FindDrop(id)) return true;
    }
    return false;
  };
  // One full round of the 35,536 ids. The counter moves on even past ids in use, so that a freed
  // id is not handed out again at once.
  for (int32_t tries = kFirstEntityId; tries <= kLastEntityId; ++tries) {
    const int32_t id = next;
    next = next == kLastEntityId ? kFirstEntityId : next + 1;
    if (!inUse(id)) return id;
  }
  return next;
}

// Not a standard distribution, whose draws differ between libraries.
int32_t Roll(World& world, int32_t low, int32_t high) {
  // An empty range gives `low` without a draw, which also keeps the divisor above 0. For 1 to 100
  // the remainder is 0 to 99.
  return high <= low ? low : low + static_cast<int32_t>(world.random() % (high - low + 1));
}

SANDBOX_TICK(world) {
  for (auto& [stage, field] : world.Get<SharedFields>().byStage) {
    // A shared map without players stands still: nothing moves, comes back or ages until somebody
    // enters.
    if (!field.players.empty()) field.Tick();
  }
  for (Character* character : world.OnlineCharacters()) {
    if (std::optional<Field>& solo = character->Get<SoloField>().field) solo->Tick();
  }
}

}  // namespace farland::sandbox
