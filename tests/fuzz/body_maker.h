#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "protocol/packet_id.h"
#include "tests/protocol/message_writer.h"

namespace farland {

// Makes the body of a server's message from the fuzzer's bytes, in one of the forms that the client may be handed:
// written sound for the verifier, a real answer of the sandbox as it was captured, that answer with one of its fields
// (at any depth) made absent, that answer with some of its bytes changed, or bytes of any kind. Only the first three
// are sure to pass the verifier.
class BodyMaker {
 public:
  // Reads the captures of the folder: one body a file, named for its message ("STC_X_ACK-<hash>").
  BodyMaker(const MessageWriter& writer, const std::filesystem::path& captures);

  // The table of the message's body, or empty for an id that has none.
  static std::string_view TableOf(PacketID id);
  std::vector<uint8_t> Make(PacketID id, FuzzedDataProvider& input) const;
  size_t CaptureCount() const;

  // Writes the body into the folder, unless it holds that body already or a few of that message.
  static void Capture(const std::filesystem::path& captures, PacketID id, std::span<const uint8_t> body);

 private:
  enum class Form { Written, Captured, FieldDropped, BytesChanged, Raw };

  const std::vector<uint8_t>* CaptureOf(PacketID id, FuzzedDataProvider& input) const;
  std::vector<uint8_t> DropField(std::string_view table, std::vector<uint8_t> body, FuzzedDataProvider& input) const;

  const MessageWriter& _Writer;
  std::map<PacketID, std::vector<std::vector<uint8_t>>> _Captures;
};

}  // namespace farland
