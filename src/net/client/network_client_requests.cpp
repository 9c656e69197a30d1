/*
 * Sends packets to the game server and brings each answer back to the request that asked for it.
 * SendPacketWithHandler stamps a packet with a new tag and files its handler under that tag;
 * OnReceivedPacket takes the handler out again by the answer's tag. Timeouts, failed sends and
 * lost connections empty the same table, so a handler that has been taken cannot be called from it
 * a second time.
 */
#include <algorithm>
#include <limits>

#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/service_client.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr double kBusySeconds = 1;

}  // namespace

SystemCode NetworkClient::GetPacketCode(PacketID packetID) {
  // Clearing the low 16 bits leaves the system: 0x30012 becomes 0x30000.
  const auto system = static_cast<SystemCode>(static_cast<int32_t>(packetID) & ~0xffff);
  return system >= SystemCode::Login && system <= SystemCode::Shop ? system : SystemCode::Max;
}

void NetworkClient::SetBusyUntil(PacketID id, double time) {
  const SystemCode system = GetPacketCode(id);
  if (system == SystemCode::Login) SendLoginTime = time;
  if (system == SystemCode::Hangar) SendHangerTime = time;
  if (system == SystemCode::Shop) SendShopTime = time;
}

// Never 0, which marks a message that answers nothing.
int64_t NetworkClient::IncrementTag() {
  // The highest tag given out is one below the limit; after it the count restarts at 1, so the
  // increment never overflows.
  if (_tag == std::numeric_limits<int64_t>::max() - 1) _tag = 0;
  return ++_tag;
}

void NetworkClient::SendPacket(Packet packet) {
  if (!IsConnected()) return;
  SetBusyUntil(packet->GetCode(), Clock::Now() + kBusySeconds);
  if (StandInTakes(*packet)) return;
  _netClient->SendPacket(std::move(packet));
}

void NetworkClient::SendPacketWithHandler(Packet packet, PacketHandler handler) {
  if (!IsConnected()) {
    if (packet->GetCode() == PacketID::CTS_USER_SIMPLE_LOGIN_REQ) {
      return ConnectAndSend({std::move(packet), std::move(handler)});
    }
    return handler.OnErrorOccured(RequestError::Of(SocketError::NotConnected));
  }
  if (IsConnecting()) return handler.OnErrorOccured(RequestError::Of(SocketError::IOPending));

  SetBusyUntil(packet->GetCode(), Clock::Now() + kBusySeconds);
  const int64_t tag = IncrementTag();
  // Possible only after the tags have wrapped: the new request fails, and the older one keeps its
  // entry.
  if (handlers.contains(tag)) return handler.OnErrorOccured(RequestError::Of(SocketError::InvalidArgument));
  packet->SetTag(tag);
  handler.MarkSent();
  handlers.emplace(tag, std::move(handler));

  // The solo simulation answers inside the offer, or never with this tag: an accepted move is answered by the ticks,
  // and a skill that first walks into range by an acceptance without a tag.
  if (StandInTakes(*packet)) {
    // Does nothing when an answer has already taken the handler.
    handlers.erase(tag);
    return;
  }
  if (!Guarded("Sending a request", [&] { _netClient->SendPacket(std::move(packet)); })) {
    TakeHandler(tag)->OnErrorOccured(RequestError::Of(SocketError::MessageSize));
  }
}

void NetworkClient::ConnectAndSend(WaitingRequest request) {
  Connect([this](bool connected) {
    // The link may have dropped again while its open event waited. Sending would then connect once more, for ever.
    if (!connected || !IsConnected()) return FailWaitingRequest();
    if (auto waiting = std::exchange(_Waiting, std::nullopt)) {
      SendPacketWithHandler(std::move(waiting->packet), std::move(waiting->handler));
    }
  });
  // Stored only after Connect, which begins by failing whatever request is waiting and would fail
  // this one too. The callback must therefore not run inside Connect, or it would find nothing to
  // send.
  _Waiting = std::move(request);
}

void NetworkClient::FailWaitingRequest() {
  // The slot is emptied before the handler is called, so its callback may store a new request
  // there.
  if (const auto waiting = std::exchange(_Waiting, std::nullopt)) {
    waiting->handler.OnErrorOccured(RequestError::Of(SocketError::NotConnected));
  }
}

// A handler leaves the table before it is called, so that its callbacks may send, receive and disconnect freely.
std::optional<PacketHandler> NetworkClient::TakeHandler(int64_t tag) {
  auto entry = handlers.extract(tag);
  if (!entry) return std::nullopt;
  return std::move(entry.mapped());
}

void NetworkClient::OnReceivedPacket(const Format& packet) {
  const PacketID id = packet.GetCode();
  // Taken before the packet is checked, so that even a malformed answer ends the wait and the
  // request cannot time out later.
  const std::optional<PacketHandler> handler = TakeHandler(packet.Tag());
  const bool admitted = AdmitPacket(packet);
  if (EndsLoginWait(packet, admitted) && !admitted) return;
  if (!admitted) {
    if (handler) handler->OnErrorOccured({SocketError::InvalidArgument, "[NetworkClient] Answer is malformed"});
    return;
  }

  // The request's own handler comes before a registered command, which does not see an answer
  // delivered here.
  if (handler && handler->Awaits(id)) {
    SetBusyUntil(id, 0);
    handler->Deliver(packet);
  } else if (const Register::Command command = Register::GETINSTANCE().Find(id)) {
    SetBusyUntil(id, 0);
    Guarded(FindPacketKind(id, PacketSender::Server)->name, [&] { command(packet); });
  } else if (handler) {
    const PacketKind* kind = FindPacketKind(id, PacketSender::Server);
    // Of the answers that nobody awaits, only a refusal with a readable code is shown; the rest
    // are dropped.
    if (!kind || !kind->IsRefusal() || !kind->readCode) return;
    SetBusyUntil(id, 0);
    ShowRefusal(kind->readCode(packet.Body()));
  }
}

void NetworkClient::ProcessHandlerError() {
  // The table is swapped for an empty one first, so a request sent from a callback is neither
  // failed by this loop nor able to disturb it.
  for (const auto& [tag, handler] : std::exchange(handlers, {})) {
    handler.OnErrorOccured(RequestError::Of(SocketError::ConnectionAborted));
  }
}

Routine NetworkClient::OnUpdateHandler() {
  while (true) {
    co_await Seconds(0.5);
    if (!IsConnected()) continue;
    // Finds the lowest overdue tag and fails that one alone: three requests overdue together end
    // over three passes, about a second from first to last.
    const auto overdue = std::ranges::find_if(handlers, [](const auto& entry) { return entry.second.CheckTimeout(); });
    if (overdue != handlers.end()) TakeHandler(overdue->first)->OnErrorOccured(RequestError::Of(SocketError::TimedOut));
  }
}

}  // namespace farland
