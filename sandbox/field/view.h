#pragma once

#include "protocol/messages/field.h"
#include "sandbox/field/field.h"

// What the clients are told of a field.

namespace farland::sandbox {

FieldUserInfoT DescribePlayer(const Actor& player);

// All that a player about to enter will see. Its view starts afresh from this.
STC_FIELD_INFO_NTFT FirstView(Field& field, Actor& player);
// Tells the player what has appeared and what has gone.
void UpdateView(Actor& player);
void BroadcastPositions(Field& field);

}  // namespace farland::sandbox
