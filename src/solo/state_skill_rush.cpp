/*
 * Lands a jump skill beside its target, which CanCast requires because FindLanding passes it on
 * unchecked.
 */
#include "solo/state_skill_rush.h"

#include "solo/tiny_net_entity.h"

namespace farland::solo {

bool state_skill_rush::CanCast() { return skill_jump_state::CanCast() && m_skillTarget; }

bool state_skill_rush::FindLanding(Vec3& landing) { return Entity().FindPositionForRush(m_skillTarget.Get(), landing); }

}  // namespace farland::solo
