#pragma once

#include "sandbox/field/field.h"

// Walking. Walls stop a unit; other units do not.

namespace farland::sandbox {

// Whether the client, which counts whole cells, takes the point to be within that many of the actor.
bool IsWithin(const Actor& actor, glm::vec3 point, int32_t cells);
// The centre of the nearest walkable cell.
glm::vec3 NearestGround(const Field& field, glm::vec3 point);

// Drops every order, and tells a player's client so.
void Halt(Actor& actor);
// Each of these replaces the actor's orders. A place that cannot be reached is approached as far as possible.
void OrderWalk(Actor& actor, glm::vec3 destination);
void OrderHeading(Actor& actor, int32_t direction);
void OrderTarget(Actor& actor, int32_t targetId);

// One tick's walk: along the heading or to the destination, or toward a point that may itself be moving.
void Walk(Actor& actor);
void Approach(Actor& actor, glm::vec3 point);

}  // namespace farland::sandbox
