/*
 * Reads and writes the 16-byte frame header and cuts received chunks into whole frames. Feed first
 * completes a frame held over from earlier chunks, then hands out frames straight from the chunk,
 * and holds what is left for the next call.
 */
#include "net/transport/frame.h"

#include <algorithm>

namespace farland {
namespace {

template <class T>
T Load(std::span<const uint8_t> bytes, size_t offset) {
  // Put together byte by byte, so neither the host's byte order nor the alignment of the bytes
  // matters: FE 00 00 00 gives 254.
  uint64_t value = 0;
  for (size_t index = 0; index < sizeof(T); ++index) value |= uint64_t{bytes[offset + index]} << 8 * index;
  return static_cast<T>(value);
}

template <class T>
void Store(std::span<uint8_t> bytes, size_t offset, T value) {
  for (size_t index = 0; index < sizeof(T); ++index) bytes[offset + index] = static_cast<uint8_t>(value >> 8 * index);
}

}  // namespace

FrameHeader FrameHeader::Read(std::span<const uint8_t> bytes) {
  return {.Code = Load<int32_t>(bytes, 0), .Tag = Load<int64_t>(bytes, 4), .BodySize = Load<int32_t>(bytes, 12)};
}

void FrameHeader::Write(std::span<uint8_t> bytes) const {
  Store(bytes, 0, Code);
  Store(bytes, 4, Tag);
  Store(bytes, 12, BodySize);
}

bool FrameCutter::Feed(std::span<const uint8_t> chunk, const OnFrame& onFrame) {
  // Only a frame that runs over the end of a chunk is copied; the rest is cut where it lies.
  if (!_Held.empty()) {
    // Only up to the header at first, since the frame's length is not known before it is whole.
    Hold(chunk, FrameHeader::kSize);
    if (_Held.size() < FrameHeader::kSize) return true;
    const FrameHeader header = FrameHeader::Read(_Held);
    if (!Possible(header)) return false;
    Hold(chunk, FrameHeader::kSize + header.BodySize);
    if (_Held.size() < FrameHeader::kSize + header.BodySize) return true;
    onFrame(header, std::span(_Held).subspan(FrameHeader::kSize));
    _Held.clear();
  }
  while (chunk.size() >= FrameHeader::kSize) {
    const FrameHeader header = FrameHeader::Read(chunk);
    if (!Possible(header)) return false;
    const size_t frameSize = FrameHeader::kSize + header.BodySize;
    if (chunk.size() < frameSize) break;
    onFrame(header, chunk.subspan(FrameHeader::kSize, header.BodySize));
    chunk = chunk.subspan(frameSize);
  }
  _Held.assign(chunk.begin(), chunk.end());
  return true;
}

bool FrameCutter::Possible(const FrameHeader& header) {
  // The sign is tested first: added to a size_t, a BodySize of -1 would wrap to a total of 15 and
  // pass. The largest body is 102384 bytes.
  return header.BodySize >= 0 && FrameHeader::kSize + header.BodySize <= kMaxFrameSize;
}

void FrameCutter::Hold(std::span<const uint8_t>& chunk, size_t upTo) {
  // The inner min gives 0 when more than `upTo` is held already, where a plain subtraction would
  // wrap.
  const size_t taken = std::min(chunk.size(), upTo - std::min(upTo, _Held.size()));
  _Held.insert(_Held.end(), chunk.begin(), chunk.begin() + taken);
  chunk = chunk.subspan(taken);
}

}  // namespace farland
