#pragma once

#include "protocol/messages/battle_play.h"
#include "sandbox/field/field.h"

namespace farland::sandbox {

// A passive skill gives its buff at once. The caller tells the client.
void LearnSkill(World& world, Actor& actor, int32_t skillIndex);

// Throws a Refusal when the skill cannot be used, its range apart.
SkillUse PrepareSkill(Actor& user, int32_t skillIndex, int32_t targetId);
bool IsInRange(Actor& user, const SkillUse& use);
// Takes the cost, starts the cool-down, and gives the answer for the user's client.
STC_NEW_USE_SKILL_ACKT PayForSkill(Actor& user, const Skill& skill);
// Pays and begins the cast. A hostile skill also opens the fight.
STC_NEW_USE_SKILL_ACKT StartCast(Actor& user, SkillUse use);
// Makes the user walk into range and cast then.
void ReserveSkill(Actor& user, const SkillUse& use);

// One tick of a reserved skill, and of a running cast.
void PursueSkill(Actor& user);
void ContinueCast(Actor& user);

}  // namespace farland::sandbox
