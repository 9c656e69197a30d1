#pragma once

#include "protocol/messages/enums.h"
#include "sandbox/field/field.h"

// Basic attacks, and health and mana.

namespace farland::sandbox {

// SUCCESS, or why not.
ErrorCode CheckAttack(const Actor& attacker, const Actor& target);
// One tick: walks into reach of the target, and swings at it unless it is an item.
void PursueTarget(Actor& actor);

struct Blow {
  int32_t damage = 0;
  DamageType type = DamageType::Missed;
};

// `kind` is NearDmg, RangeDmg or MagicDmg.
int32_t PowerOf(const Actor& actor, TBL::AbilityType kind);
// Between three quarters of the power and all of it, less a quarter of the defence; sometimes critical.
Blow RollBlow(const Actor& attacker, const Actor& target, int32_t power);
// The caller broadcasts the hit. A monster turns on its attacker.
void Hurt(Actor& target, int32_t damage, const Actor& attacker);

// Keeps both within their maxima, and tells the clients.
void SetVitals(Actor& actor, int32_t hp, int32_t mp);
// One tick of a player's natural recovery.
void Recover(Actor& player);

// Amounts travel in 16 bits.
inline uint16_t Narrow(int32_t amount) { return std::clamp(amount, 0, 0xFFFF); }

}  // namespace farland::sandbox
