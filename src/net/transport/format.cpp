/*
 * Turns message bodies into wire frames and received bodies into readable messages. To send, BUILD
 * takes a packet from the pool, SetBody packs the message, and EndPacket writes the header and the
 * enciphered body into the buffer that GetBuffer shows. To receive, SetBodyBuffer deciphers into
 * the packet's own block and records whether it verified, which Read demands before it gives a
 * view.
 */
#include "net/transport/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "foundation/server_log.h"
#include "net/transport/cipher.h"
#include "protocol/catalogue.h"

namespace farland {

void Format::SetBodyBuffer(std::span<const uint8_t> body, const Cipher& cipher) {
  // Deciphered as it is copied: one pass over the bytes.
  _Received.resize(body.size());
  // The block is resized first because the cipher writes into it through a span.
  cipher.Apply(body, _Received);
  _Body = _Received;
  // The code picks the table to verify against, so SetCode must come before SetBodyBuffer.
  _Readable = VerifyBody(_packetCode, PacketSender::Server, _Body);
}

void Format::RequireReadable(PacketID expected) const {
  if (_Readable && _packetCode == expected) return;
  throw std::logic_error(fmt::format("{} cannot be read as {}", PacketName(_packetCode), PacketName(expected)));
}

void Format::EndPacket(const Cipher& cipher) {
  const auto code = static_cast<int32_t>(_packetCode);
  const size_t frameSize = FrameHeader::kSize + _Body.size();
  // A frame of exactly MaxSize is logged but still sent: a body of 10224 bytes plus the 16 of the
  // header makes 10240. One byte more throws below.
  if (frameSize >= MaxSize) {
    ServerLog::LogWrite(SERVER_LOG_TYPE::ERROR,
                        fmt::format("Format.EndPacket OverFlow [FomatIndex:{}][_refCount:{} packetcode:{:08X} ]",
                                    MemPoolIndex(), _Body.size(), code));
  }
  if (frameSize > MaxSize) {
    throw std::length_error(fmt::format("{} is too long to send: {} bytes", PacketName(_packetCode), _Body.size()));
  }

  if (_packet.size() < MaxSize) _packet.resize(MaxSize);
  FrameHeader{code, _tagnum, static_cast<int32_t>(_Body.size())}.Write(_packet);
  const auto body = std::span(_packet).subspan(FrameHeader::kSize, _Body.size());
  // Enciphers from _Body into the frame, so Body() stays plain.
  cipher.Apply(_Body, body);
  _FrameSize = frameSize;
}

void Format::EndPing() {
  if (_packet.size() < FrameHeader::kSize) _packet.resize(FrameHeader::kSize);
  FrameHeader{.Code = FrameHeader::kPingCode}.Write(_packet);
  _FrameSize = FrameHeader::kSize;
}

void Format::Free() {
  _fbb.Clear();
  _Body = {};
  _Readable = false;
  _FrameSize = 0;
  _packetCode = {};
  _tagnum = 0;
  // Comes last: once in the pool, the packet may be taken by another thread.
  ReturnToPool();
}

Factory& Factory::FACTORY() {
  // Never destroyed: a socket thread may still take a ping from it while the process's statics are torn down.
  static Factory* const factory = new Factory(100);
  return *factory;
}

Packet Helper::BUILD(PacketID packetCode, int64_t tag) {
  Packet packet = Factory::FACTORY().Allocate();
  packet->SetCode(packetCode);
  packet->SetTag(tag);
  return packet;
}

}  // namespace farland
