// Both dormant stacks cut their streams into frames and read messages from them. A broken stream may throw their own
// errors, and nothing else may go wrong.

#include <fuzzer/FuzzedDataProvider.h>

#include <stdexcept>

#include "net/dormant/quor/protocol.h"
#include "net/dormant/vessa_net/packet.h"

namespace farland {
namespace {

// Every call takes at least one byte while any remain, so the loop ends, though a chunk itself can
// come out empty.
std::vector<std::string> Chunks(FuzzedDataProvider& input) {
  std::vector<std::string> chunks;
  while (input.remaining_bytes() > 0) chunks.push_back(input.ConsumeRandomLengthString(600));
  return chunks;
}

void ReadQuor(const std::vector<std::string>& chunks) {
  Quor::PacketBuffer buffer;
  // A PacketError drops the remaining chunks, while an exception of another type escapes and ends
  // the run as a fault.
  try {
    for (const std::string& chunk : chunks) {
      buffer.addBuffer(chunk);
      // One chunk may complete several packets or none, so the buffer is drained before the next
      // is added.
      for (Quor::Packet packet; buffer.readPacket(packet);) {
        if (const Quor::ProtocolPtr message = Quor::ProtocolBroker::createProtocol(packet)) {
          Quor::Packet echo;
          // Writing back runs the serializer on values taken from the stream; the result is not
          // compared.
          message->WritePacket(echo);
        }
      }
    }
  } catch (const Quor::PacketError&) {
  }
}

void ReadVessa(const std::vector<std::string>& chunks) {
  VessaNet::MessageResolver resolver;
  const auto read = [](VessaNet::Packet packet) {
    // The loop below has no other exit than out_of_range, thrown once the packet has no two bytes
    // left to pop.
    try {
      packet.PopProtocolID();
      while (true) packet.PopInt16();
    } catch (const std::out_of_range&) {
    }
  };
  for (const std::string& chunk : chunks) {
    if (!resolver.OnReceive(nullptr, chunk, read)) return;
  }
}

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The provider takes this from the input's last byte and the chunks from its front; an empty
  // input gives false.
  const bool quor = input.ConsumeBool();
  const std::vector<std::string> chunks = farland::Chunks(input);
  if (quor) {
    farland::ReadQuor(chunks);
  } else {
    farland::ReadVessa(chunks);
  }
  return 0;
}
