#pragma once

#include <cstdint>

#include "net/client/network_client.h"

namespace farland::solo {

// Hands a message of the simulation to the client as if the game server had sent it: an answer with the tag of its
// request, a notice or broadcast with 0. Its handler has run when this returns.
template <MessageValue Value>
void Deliver(const Value& message, int64_t tag = 0) {
  if (NetworkClient::InstanceExists()) NetworkClient::Instance()->OnReceivePacketForSingleDungeon(message, tag);
}

}  // namespace farland::solo
