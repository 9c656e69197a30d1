#pragma once

#include <memory>
#include <vector>

#include "sandbox/game/account.h"
#include "sandbox/game/refusal.h"

namespace farland::sandbox {

class World;

// One verified message from a client, and the way to answer it.
struct Call {
  template <MessageView View>
  const View& Read() const {
    return *flatbuffers::GetRoot<View>(body.data());
  }

  // With the request's tag: for the acceptance or the refusal, once.
  template <MessageValue Value>
  void Reply(const Value& answer) const {
    session->Send(answer, tag);
  }
  // Without it: for everything else.
  template <MessageValue Value>
  void Send(const Value& message) const {
    session->Send(message);
  }
  // The request's own _NAK. Handlers throw a Refusal instead.
  void Refuse(ErrorCode code) const;

  // These refuse the request when the client has not logged in, or has no character in the world.
  Account& Caller() const;
  Character& Player() const;

  World& world;
  std::shared_ptr<Session> session;
  PacketID id;
  int64_t tag;
  std::vector<uint8_t> body;
};

// The messages of that kind among those heard, oldest first: the records hold an `id` and a `body`.
template <MessageView View, typename Heard>
std::vector<typename View::NativeTableType> UnpackEvery(const std::vector<Heard>& heard) {
  std::vector<typename View::NativeTableType> messages;
  for (const Heard& record : heard) {
    if (record.id == PacketIdOf<View>) messages.push_back(Unpack(*flatbuffers::GetRoot<View>(record.body.data())));
  }
  return messages;
}

}  // namespace farland::sandbox
