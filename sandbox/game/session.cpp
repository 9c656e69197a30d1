/*
 * Frames outgoing messages and queues their bytes in the outbox, applying the cipher to the body
 * alone so that the header can be read without it.
 */
#include "sandbox/game/session.h"

#include <algorithm>

namespace farland::sandbox {

void Session::SendBody(PacketID id, int64_t tag, std::span<const uint8_t> body) {
  std::vector<uint8_t> frame(FrameHeader::kSize);
  FrameHeader{static_cast<int32_t>(id), tag, static_cast<int32_t>(body.size())}.Write(frame);
  frame.insert(frame.end(), body.begin(), body.end());
  _Cipher.Apply(std::span(frame).subspan(FrameHeader::kSize));
  SendBytes(frame);
}

void Session::SendBytes(std::span<const uint8_t> bytes) {
  // Bytes offered after Close are dropped and not counted.
  if (_Closing) return;
  _Outbox.insert(_Outbox.end(), bytes.begin(), bytes.end());
  _BytesSent += bytes.size();
}

}  // namespace farland::sandbox
