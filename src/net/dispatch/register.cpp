#include "net/dispatch/register.h"

#include "protocol/catalogue.h"
#include "support/log.h"

namespace farland {

Register& Register::GETINSTANCE() {
  static Register table;
  return table;
}

Register::Command Register::Find(PacketID packetID) const {
  const auto entry = _tree.find(packetID);
  return entry == _tree.end() ? nullptr : entry->second;
}

bool AdmitPacket(const Format& packet) {
  if (packet.IsReadable()) return true;
  // A newer server may send messages that this client has no table for. That is no fault.
  if (const PacketKind* kind = FindPacketKind(packet.GetCode(), PacketSender::Server); kind && kind->verify) {
    LogError("Dropped a malformed {} of {} bytes", kind->name, packet.Body().size());
  }
  return false;
}

}  // namespace farland
