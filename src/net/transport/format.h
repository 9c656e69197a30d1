#pragma once

#include <flatbuffers/flatbuffers.h>

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/mem_pool.h"
#include "net/transport/frame.h"
#include "protocol/packet_id.h"

namespace farland {

class Cipher;

// One message, written here or received. Packets are pooled: take one with Helper::BUILD and hold it as a Packet.
class Format final : public MemPoolNode {
 public:
  // The longest frame that may be sent. A received one may be longer; see FrameCutter.
  static constexpr size_t MaxSize = 10240;

  PacketID GetCode() const { return _packetCode; }
  void SetCode(PacketID packetCode) { _packetCode = packetCode; }
  int64_t Tag() const { return _tagnum; }
  void SetTag(int64_t tag) { _tagnum = tag; }

  template <MessageValue Value>
  void SetBody(const Value& message) {
    _fbb.Finish(Value::TableType::Pack(_fbb, &message));
    _Body = {_fbb.GetBufferPointer(), _fbb.GetSize()};
    _Readable = true;
  }
  // Copies, deciphers and verifies the body of a server's frame.
  void SetBodyBuffer(std::span<const uint8_t> body, const Cipher& cipher);

  // Never enciphered.
  std::span<const uint8_t> Body() const { return _Body; }
  // False for a received body that is not a sound table of its id.
  bool IsReadable() const { return _Readable; }

  // Valid for as long as the packet is held. Throws unless the body is a readable View.
  template <MessageView View>
  const View& Read() const {
    RequireReadable(PacketIdOf<View>);
    return *flatbuffers::GetRoot<View>(_Body.data());
  }

  // Frames and enciphers the body, ready for GetBuffer. Throws std::length_error when it does not fit MaxSize.
  void EndPacket(const Cipher& cipher);
  // Makes the packet a keep-alive ping, ready for GetBuffer.
  void EndPing();
  std::span<const uint8_t> GetBuffer() const { return std::span(_packet).first(_FrameSize); }
  size_t GetSize() const { return _FrameSize; }

  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "Format"; }

 private:
  void RequireReadable(PacketID expected) const;

  // The frame as sent, grown to MaxSize by the first send: a received packet never needs it.
  std::vector<uint8_t> _packet;
  size_t _FrameSize = 0;
  flatbuffers::FlatBufferBuilder _fbb{MaxSize};
  std::vector<uint8_t> _Received;  // a block of its own, so that the body is aligned for every field type
  std::span<const uint8_t> _Body;  // in the builder or in _Received
  bool _Readable = false;
  PacketID _packetCode{};
  int64_t _tagnum = 0;
};

using Packet = Pooled<Format>;

// The process's pool of packets. Safe from any thread, and it grows rather than run out.
class Factory {
 public:
  static Factory& FACTORY();

  Packet Allocate() { return Packet(_factory.Allocate()); }
  // Adds `count` packets to `into`, under one lock.
  void Allocate(size_t count, std::vector<Packet>& into) { _factory.Allocate(count, into); }
  // The packets that this thread frees while it lives go back many under one lock.
  [[nodiscard]] PoolReturns ReturnInBatches() { return PoolReturns(_factory); }
  int InUse() const { return static_cast<int>(_factory.InitSize() + _factory.ExtraSize()) - _factory.Count(); }

 private:
  explicit Factory(uint32_t size) : _factory(size) {}

  MemPool<Format> _factory;
};

namespace Helper {

// Without a body yet.
Packet BUILD(PacketID packetCode, int64_t tag = 0);

template <MessageValue Value>
Packet BUILD(const Value& message, int64_t tag = 0) {
  Packet packet = BUILD(PacketIdOf<typename Value::TableType>, tag);
  packet->SetBody(message);
  return packet;
}

}  // namespace Helper
}  // namespace farland
