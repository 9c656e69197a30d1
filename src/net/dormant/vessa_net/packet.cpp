#include "net/dormant/vessa_net/packet.h"

#include "net/dormant/little_endian.h"

namespace farland::VessaNet {

Packet::Packet(std::shared_ptr<UserToken> owner, std::string frame)
    : ProtocolID(FromLittleEndian<int16_t>(frame, HEADERSIZE)),
      PacketSize(static_cast<int16_t>(frame.size())),
      Position(HEADERSIZE),
      Buffer(std::move(frame)),
      Owner(std::move(owner)) {}

void Packet::SetProtocolID(int16_t id) {
  ProtocolID = id;
  Position = HEADERSIZE;
  Push(id);
}

void Packet::Push(int16_t value) { Push(ToLittleEndian(value)); }

void Packet::Push(std::string_view bytes) {
  const size_t end = Position + bytes.size();
  if (end > GlobalDefines::PACKET_BUFFER_SIZE) throw std::out_of_range("the frame would be too long");
  if (Buffer.size() < end) Buffer.resize(end);
  Buffer.replace(Position, bytes.size(), bytes);
  Position = static_cast<int>(end);
}

void Packet::PrepareToSend() {
  if (!std::exchange(isPrepare, true)) Buffer.replace(0, HEADERSIZE, ToLittleEndian<int32_t>(Position));
}

int16_t Packet::PopInt16() {
  const auto value = FromLittleEndian<int16_t>(Buffer, Position);
  Position += sizeof value;
  return value;
}

uint8_t Packet::PopByte() {
  const auto value = FromLittleEndian<uint8_t>(Buffer, Position);
  Position += sizeof value;
  return value;
}

bool MessageResolver::OnReceive(const std::shared_ptr<UserToken>& owner, std::span<const char> bytes,
                                const DelegateMessageCallback& callback) {
  while (ReadUntil(bytes, Packet::HEADERSIZE)) {
    const auto size = FromLittleEndian<int32_t>(message_buffer);
    if (size < Packet::HEADERSIZE + 2 || size > GlobalDefines::PACKET_BUFFER_SIZE) return false;
    if (!ReadUntil(bytes, size)) break;
    callback(Packet(owner, std::exchange(message_buffer, {})));
  }
  return true;
}

bool MessageResolver::ReadUntil(std::span<const char>& bytes, size_t size) {
  const size_t count = std::min(bytes.size(), size - std::min(size, message_buffer.size()));
  message_buffer.append(bytes.data(), count);
  bytes = bytes.subspan(count);
  return message_buffer.size() >= size;
}

}  // namespace farland::VessaNet
