#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/tables/table_fwd.h"
#include "sandbox/field/stats.h"
#include "sandbox/game/account.h"

namespace farland::sandbox {

class Field;
using Ability = TBL::FLM_ApplyAbility::Ability;
using Skill = TBL::FLM_Skill::Skill;

struct Buff {
  static constexpr int32_t kEndless = -1;

  const Ability* row = nullptr;
  std::vector<const Ability*> children;
  int32_t giverId = 0;
  int32_t stacks = 1;
  int32_t ticksLeft = kEndless;
  int32_t age = 0;  // In ticks.
};

struct SkillUse {
  const Skill* skill = nullptr;
  const Ability* ability = nullptr;
  int32_t targetId = 0;
  double landsAt = 0;
};

// Where a monster or one of the townsfolk belongs.
struct Post {
  int32_t unitIndex = 0;
  glm::vec3 position{};
  int32_t rotation = 0;
  // A map's own monsters stroll about and come back after death; those that a test spawns do neither.
  bool permanent = false;
};

// A player, a monster or one of the townsfolk. Times are the sandbox's.
struct Actor {
  int32_t& Hp() { return character ? character->hp : npcHp; }
  int32_t Hp() const { return character ? character->hp : npcHp; }
  bool IsAlive() const { return Hp() > 0; }
  // A player whose connection has dropped stands still, and time and blows pass it by until it is back.
  bool IsAway() const { return character && !character->IsOnline(); }
  // To the actor's own client, if it has one.
  template <MessageValue Value>
  void Tell(const Value& message) const {
    if (character) character->Send(message);
  }

  int32_t id = 0;
  int32_t unitIndex = 0;
  Field* field = nullptr;  // Null for a player between two maps.
  glm::vec3 position{};
  Stats stats;
  int32_t mp = 0;
  std::vector<Buff> buffs;
  std::vector<int32_t> skills;
  std::map<int32_t, double> skillReadyAt;

  // Its orders.
  std::deque<glm::vec3> path;
  bool hasDestination = false;
  int32_t heading = 0;  // A joystick direction, 1 to 8.
  int32_t targetId = 0;
  std::optional<SkillUse> reserved;  // Waits until its target is in range.

  // What it is doing.
  std::optional<SkillUse> casting;
  bool moved = false;  // In this tick.
  double busyUntil = 0;
  double nextSwingAt = 0;
  double felledAt = 0;
  int32_t killerId = 0;
  bool deathAnnounced = false;

  // Players only.
  Character* character = nullptr;
  int32_t transformIndex = 0;  // The form whose look it wears; 0 for its own.
  int32_t petIndex = 0;        // The pet at its side; 0 for none.
  int32_t positionMap = 0;     // The map on which `position` lies.
  std::set<int32_t> inView;    // The entities that its client holds.

  // The others only.
  Post post;
  int32_t npcHp = 0;
  double nextStrollAt = 0;
};

}  // namespace farland::sandbox
