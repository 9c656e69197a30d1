/*
 * Lets a script change how incoming messages are served, and keeps a record of them. Refuse,
 * Ignore, Delay and CutOn each hand Answer a function for one packet id, and Hear gives back at
 * most one function per message, taking a queued one off its queue. Cut and PushBody act at once
 * on the open sessions.
 */
#include "sandbox/game/script.h"

#include <algorithm>

#include "protocol/catalogue.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

void Script::Refuse(PacketID id, ErrorCode code) {
  Answer(id, [code](Call& call) { call.Refuse(code); });
}

void Script::Ignore(PacketID id) {
  Answer(id, [](Call&) {});
}

void Script::Delay(PacketID id, double seconds) {
  // The inner lambda copies the call, so its body and session live on until the wait is over.
  Answer(id, [seconds](Call& call) { call.world.After(seconds, [call]() mutable { call.world.Serve(call); }); });
}

void Script::CutOn(PacketID id) {
  Answer(id, [](Call& call) { call.session->Close(); });
}

void Script::PushBody(PacketID id, std::span<const uint8_t> body) {
  const PacketKind* kind = FindPacketKind(id, PacketSender::Server);
  const Server server = kind && kind->direction == PacketDirection::ChatToClient ? Server::Chat : Server::Game;
  for (const auto& session : _World.Sessions()) {
    if (session->server == server) session->SendBody(id, 0, body);
  }
}

void Script::Cut(Server server) {
  for (const auto& session : _World.Sessions()) {
    if (session->server == server) session->Close();
  }
}

void Script::Cut(Account& account) {
  if (_CutOnRequestOf == &account) _CutOnRequestOf = nullptr;
  if (account.game) account.game->Close();
}

int Script::Count(PacketID id) const { return static_cast<int>(std::ranges::count(_Heard, id, &Heard::id)); }

std::vector<PacketID> Script::HeardFrom(size_t from) const {
  std::vector<PacketID> heard;
  for (size_t at = from; at < _Heard.size(); ++at) heard.push_back(_Heard[at].id);
  return heard;
}

std::function<void(Call&)> Script::Hear(const Call& call) {
  // Recorded before any order is looked at, so a message that gets cut or ignored is heard too.
  if (_Recording) _Heard.push_back({call.id, call.body});
  // Only a request carries a tag.
  if (_CutOnRequestOf && call.tag != 0 && call.session->account == _CutOnRequestOf) {
    // Disarmed as it fires, so it cuts once. Returning here leaves any order queued for this id in
    // place.
    _CutOnRequestOf = nullptr;
    return [](Call& cut) { cut.session->Close(); };
  }
  auto& orders = _Orders[call.id];
  if (orders.empty()) return nullptr;
  auto order = std::move(orders.front());
  orders.pop_front();
  return order;
}

}  // namespace farland::sandbox
