#pragma once

#include <functional>

#include "engine/scene/ref.h"
#include "foundation/state.h"
#include "solo/damage_info.h"

namespace farland::solo {

class tiny_net_entity;
struct TakenDamage;

// What the nine AI states share: their entity, the die-reservation check that each makes first, stops that end in a
// change of state, and the wall-clock waits of a swing.
class solo_state : public State {
 public:
  // This state is entered and is its entity's current state: a delayed step does its work only then.
  bool IsCurrent() const;

 protected:
  tiny_net_entity& Entity() const;
  static float Now();
  // Takes a due die reservation (to state_death); true when it did.
  bool TakeDueDeath();
  // Waits for exit and stops the path follower; `then` runs once it has stopped, if this state is still current.
  void StopThen(std::function<void()> then);
  // Runs `step` after `seconds` of wall-clock time on the main thread, if this state is still current then. The
  // wait shares the entity and this state, and ends with the dungeon.
  void After(float seconds, std::function<void()> step);
  // The hit of a basic blow whose damage was taken when it started: after `seconds`, the target turns on the
  // attacker, flinches for a harm-delay kind, and the damage goes to the queue unless the target is dying.
  void LandBlow(float seconds, DamageInfo dmgInfo, Ref<tiny_net_entity> unitTarget);
  // Records a basic blow in the sector, with what its start `taken` from the target, and lands it after `seconds`.
  void RecordAndLandBlow(float seconds, DamageInfo dmgInfo, const TakenDamage& taken, int32_t atkSpeed,
                         Ref<tiny_net_entity> unitTarget);
  // Leaves for state_seek, or for state_idle.
  void SeekOrIdle(bool seek);
};

}  // namespace farland::solo
