#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/packet_id.h"

namespace FarlandProtocol {
enum class ErrorCode : int16_t;
}

namespace flatbuffers {
class FlatBufferBuilder;
}

namespace farland {

enum class PacketDirection { ClientToGame, GameToClient, ClientToChat, ChatToClient, SoloToClient, InsideGame };

// What is known of a message id at run time.
struct PacketKind {
  PacketID id;
  std::string_view name;
  PacketDirection direction;
  // Null for the few ids without a table.
  bool (*verify)(std::span<const uint8_t> body);
  // For refusals that carry a code, else null. `readCode` takes a verified body; `writeCode` finishes the builder.
  ErrorCode (*readCode)(std::span<const uint8_t> body);
  void (*writeCode)(flatbuffers::FlatBufferBuilder& builder, ErrorCode code);

  bool IsAcceptance() const { return name.ends_with("_ACK"); }
  bool IsRefusal() const { return name.ends_with("_NAK"); }
  bool FromClient() const {
    return direction == PacketDirection::ClientToGame || direction == PacketDirection::ClientToChat;
  }
};

// In ascending order of id.
std::span<const PacketKind> PacketKinds();

// One value names both a request and its acceptance, so a look-up has to say who sent the message.
enum class PacketSender { Client, Server };

// Null when that side sends no message of this id.
const PacketKind* FindPacketKind(PacketID id, PacketSender sender);

// Whether the body is safe to read as the table of its id. False for an id that has none.
bool VerifyBody(PacketID id, PacketSender sender, std::span<const uint8_t> body);

// The member's name, or the value's digits.
std::string PacketName(PacketID id);

// The acceptance and the refusal listed with a request, or null when it has none there; a request may be answered
// by a pair of its own elsewhere.
const PacketKind* AcceptanceOf(PacketID request);
const PacketKind* RefusalOf(PacketID request);

}  // namespace farland
