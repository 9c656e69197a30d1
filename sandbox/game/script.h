#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "sandbox/game/call.h"

namespace farland::sandbox {

// How a test bends the servers, and what they heard. Each order holds for the next message of that id, once; several
// for one id are used in turn.
class Script {
 public:
  explicit Script(World& world) : _World(world) {}

  // In place of the usual handler.
  void Answer(PacketID id, std::function<void(Call&)> handler) { _Orders[id].push_back(std::move(handler)); }
  void Refuse(PacketID id, ErrorCode code);
  void Ignore(PacketID id);
  // In the sandbox's time.
  void Delay(PacketID id, double seconds);
  // Closes the connection instead of answering.
  void CutOn(PacketID id);
  // Drops the orders that no message has used yet.
  void DropOrders() { _Orders.clear(); }

  // Now, to every client of the server that sends such messages.
  template <MessageValue Value>
  void Push(const Value& message) {
    PushBody(PacketIdOf<typename Value::TableType>, Packed(message).Bytes());
  }
  void PushBody(PacketID id, std::span<const uint8_t> body);
  // Closes every connection to that server.
  void Cut(Server server = Server::Game);
  // Closes that account's game connection alone, as when its phone loses the network. Ends a CutOnNextRequest too.
  void Cut(Account& account);
  // Closes that account's game connection instead of answering its next request, whatever that is.
  void CutOnNextRequest(Account& account) { _CutOnRequestOf = &account; }
  bool IsCutOnRequestDue() const { return _CutOnRequestOf != nullptr; }

  // Every such message that a client has sent, oldest first.
  template <MessageView View>
  std::vector<typename View::NativeTableType> Received() const {
    return UnpackEvery<View>(_Heard);
  }
  int Count(PacketID id) const;
  // Every message that the clients have sent, and those of them from the one at `from` on.
  size_t CountAll() const { return _Heard.size(); }
  std::vector<PacketID> HeardFrom(size_t from) const;
  // For a sandbox that runs for hours.
  void StopRecording() { _Recording = false; }

 private:
  friend class World;

  struct Heard {
    PacketID id;
    std::vector<uint8_t> body;
  };

  // Records the call, and gives the order for it, if there is one.
  std::function<void(Call&)> Hear(const Call& call);

  World& _World;
  std::map<PacketID, std::deque<std::function<void(Call&)>>> _Orders;
  std::vector<Heard> _Heard;
  bool _Recording = true;
  Account* _CutOnRequestOf = nullptr;
};

}  // namespace farland::sandbox
