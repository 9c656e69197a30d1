// The frame cutter must give the same frames however the stream is split, and never read past what it was given.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

#include "net/transport/frame.h"

namespace farland {
namespace {

struct Cut {
  std::vector<std::vector<uint8_t>> frames;  // header and body
  // Turns false when Feed refuses a chunk, which also stops the feeding; frames handed over before
  // that stay in the list.
  bool sound = true;
};

Cut CutInto(std::span<const uint8_t> stream, const std::vector<size_t>& chunkSizes) {
  Cut cut;
  FrameCutter cutter;
  const auto keep = [&](const FrameHeader& header, std::span<const uint8_t> body) {
    // A negative BodySize becomes a huge size_t here, so it aborts as well.
    if (body.size() != static_cast<size_t>(header.BodySize)) std::abort();
    std::vector<uint8_t>& frame = cut.frames.emplace_back(FrameHeader::kSize);
    header.Write(frame);
    frame.insert(frame.end(), body.begin(), body.end());
  };
  size_t chunk = 0;
  while (cut.sound && !stream.empty()) {
    // Once the sizes are used up, the rest goes in as one piece: 10 bytes with sizes 3, 0, 4 are
    // fed as 3, 0, 4, 3. A zero feeds an empty span but uses up its entry, so the loop still ends.
    const size_t size = std::min(stream.size(), chunk < chunkSizes.size() ? chunkSizes[chunk++] : stream.size());
    cut.sound = cutter.Feed(stream.first(size), keep);
    stream = stream.subspan(size);
  }
  return cut;
}

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  FuzzedDataProvider input(data, size);
  std::vector<size_t> chunkSizes(input.ConsumeIntegralInRange<size_t>(0, 16));
  for (size_t& chunk : chunkSizes) chunk = input.ConsumeIntegralInRange<size_t>(0, 64);
  const std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();

  const Cut whole = CutInto(stream, {});
  const Cut pieces = CutInto(stream, chunkSizes);
  // Both cuts must agree on the refusal too, and on every frame that came before it.
  if (whole.sound != pieces.sound || whole.frames != pieces.frames) std::abort();
  return 0;
}
