/*
 * Matches a server message to the callbacks of one request and runs the one that fits, or reports
 * an error when the request ends without an answer. Find chooses the callback and Deliver runs it
 * under Guarded; neither Deliver nor OnErrorOccured calls anything once the owner is gone.
 * MarkSent records the time that CheckTimeout measures from.
 */
#include "net/client/packet_handler.h"

#include "engine/scene/clock.h"
#include "protocol/catalogue.h"
#include "support/log.h"

namespace farland {

RequestError RequestError::Of(SocketError code) {
  switch (code) {
    case SocketError::IOPending: return {code, "[NetworkClient] Socket is connecting.."};
    case SocketError::InvalidArgument: return {code, "[NetworkClient] Tag id already overlapped"};
    case SocketError::MessageSize: return {code, "[NetworkClient] Request is too long"};
    case SocketError::ConnectionAborted: return {code, "[NetworkClient] Network Connection disconnected"};
    case SocketError::NotConnected: return {code, "[NetworkClient] Socket is not connected"};
    case SocketError::TimedOut: return {code, "[NetworkClient] Network timeout"};
  }
  return {code};
}

const PacketHandler::Answer* PacketHandler::Find(PacketID code) const {
  const PacketKind* kind = FindPacketKind(code, PacketSender::Server);
  if (!kind) return nullptr;
  // Acks are searched before naks, each in order of registration, so a MAX entry added first hides
  // a specific one added later.
  for (const Answer& ack : _Acks) {
    if (ack.code == code || (ack.code == PacketID::MAX && kind->IsAcceptance())) return &ack;
  }
  for (const Answer& nak : _Naks) {
    if (nak.code == code || (nak.code == PacketID::MAX && kind->IsRefusal())) return &nak;
  }
  return nullptr;
}

void PacketHandler::Deliver(const Format& answer) const {
  const Answer* match = Find(answer.GetCode());
  if (match && _Owner) Guarded(PacketName(answer.GetCode()), [&] { match->callback(answer); });
}

void PacketHandler::OnErrorOccured(const RequestError& error) const {
  if (onErr && _Owner) Guarded("A request's error callback", [&] { onErr(error); });
}

void PacketHandler::MarkSent() { SentTime = Clock::Now(); }

// SentTime starts at -1, so an unsent request cannot time out. One sent at 100 expires only after
// 110.
bool PacketHandler::CheckTimeout() const { return SentTime > 0 && Clock::Now() - SentTime > PACKET_TIMEOUT; }

}  // namespace farland
