/*
 * Sends client messages by two routes. A PendingRequest leaves from its destructor, together with
 * its handler, while Send picks the chat or the game client by the direction in the catalogue.
 * With no game client, a request hears NotConnected through its error callback, but a plain packet
 * is dropped.
 */
#include "net/client/request.h"

#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "support/log.h"

namespace farland {

PendingRequest::~PendingRequest() {
  // Something threw while the callbacks were being added, so they are incomplete.
  if (std::uncaught_exceptions() > _Unwinding) return;
  if (!_Handler.HasAck()) {
    LogError("[PacketHandler] Send must be called after register OnAck");
  } else if (const Ref<NetworkClient> client = NetworkClient::Instance()) {
    // Destructors are noexcept by default, so an exception that escaped from here would end the
    // program.
    Guarded("Sending a request", [&] { client->SendPacketWithHandler(std::move(_Packet), std::move(_Handler)); });
  } else {
    _Handler.OnErrorOccured(RequestError::Of(SocketError::NotConnected));
  }
}

ErrorCode PendingRequest::CodeOf(const Format& refusal) {
  const PacketKind* kind = FindPacketKind(refusal.GetCode(), PacketSender::Server);
  return kind && kind->readCode ? kind->readCode(refusal.Body()) : ErrorCode{};
}

void Send(Packet packet) {
  const PacketKind* kind = FindPacketKind(packet->GetCode(), PacketSender::Client);
  // A packet whose kind is not found goes to the game client.
  if (kind && kind->direction == PacketDirection::ClientToChat) {
    if (const Ref<NetworkChat> chat = NetworkChat::Instance()) chat->SendPacket(std::move(packet));
  } else if (const Ref<NetworkClient> client = NetworkClient::Instance()) {
    client->SendPacket(std::move(packet));
  }
}

}  // namespace farland
