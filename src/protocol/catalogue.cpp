/*
 * Builds a constant table of the message kinds from the packet list and answers look-ups by id,
 * sender or neighbourhood in that list. Ids are found by binary search, then the sender picks
 * among entries of equal id. VerifyBody uses the entry's own check on a received body, and this
 * has to succeed before readCode may be used on it.
 */
#include "protocol/catalogue.h"

#include <algorithm>

#include "protocol/messages/all.h"

namespace farland {
namespace {

template <class Table>
bool Verify(std::span<const uint8_t> body) {
  // Tested first because the FlatBuffers verifier asserts that the size is below this limit.
  if (body.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) return false;
  return flatbuffers::Verifier(body.data(), body.size()).VerifyBuffer<Table>(nullptr);
}

template <class Table>
constexpr PacketKind Describe(PacketID id, std::string_view name, PacketDirection direction) {
  PacketKind kind{id, name, direction, &Verify<Table>};
  // Only tables whose builder accepts an ErrorCode as Code get these two functions; for the others
  // both stay null.
  if constexpr (requires(typename Table::Builder table) { table.add_Code(ErrorCode{}); }) {
    kind.readCode = [](std::span<const uint8_t> body) { return flatbuffers::GetRoot<Table>(body.data())->Code(); };
    kind.writeCode = [](flatbuffers::FlatBufferBuilder& builder, ErrorCode code) {
      typename Table::Builder table(builder);
      // Only the code is written, so the other fields read as absent or as their defaults.
      table.add_Code(code);
      builder.Finish(table.Finish());
    };
  }
  return kind;
}

// The list must be in ascending order of id, or the binary search in FirstFrom misses entries.
constexpr PacketKind kKinds[] = {
#define PACKET_WITH_TABLE(value, name, direction, table) \
  Describe<table>(PacketID::name, #name, PacketDirection::direction),
#define PACKET_WITHOUT_TABLE(value, name, direction) {PacketID::name, #name, PacketDirection::direction},
#include "protocol/packets.inc"
};

const PacketKind* FirstFrom(PacketID id) { return std::ranges::lower_bound(kKinds, id, {}, &PacketKind::id); }

}  // namespace

std::span<const PacketKind> PacketKinds() { return kKinds; }

const PacketKind* FindPacketKind(PacketID id, PacketSender sender) {
  for (const PacketKind* kind = FirstFrom(id); kind != std::end(kKinds) && kind->id == id; ++kind) {
    // Any direction that is not from a client counts as the server's, InsideGame included.
    if (kind->FromClient() == (sender == PacketSender::Client)) return kind;
  }
  return nullptr;
}

bool VerifyBody(PacketID id, PacketSender sender, std::span<const uint8_t> body) {
  // A stream brings runs of one id, so each thread keeps the last that it looked up.
  thread_local struct {
    PacketID id{};
    PacketSender sender{};
    const PacketKind* kind = nullptr;
    bool found = false;
  } last;
  // The found flag tells a fresh cache from a stored result, so an unknown id, whose kind is null,
  // is remembered too.
  if (!last.found || last.id != id || last.sender != sender) last = {id, sender, FindPacketKind(id, sender), true};
  const PacketKind* kind = last.kind;
  return kind && kind->verify && kind->verify(body);
}

std::string PacketName(PacketID id) {
  // When a request and its acceptance share the id, the name is that of whichever is listed first.
  const PacketKind* kind = FirstFrom(id);
  if (kind != std::end(kKinds) && kind->id == id) return std::string(kind->name);
  return std::to_string(static_cast<int32_t>(id));
}

// By place in the list rather than by value, because the values have gaps.
namespace {

// Of the server's messages listed right after the request, the first that `is` such an answer.
const PacketKind* AnswerOf(PacketID request, bool (PacketKind::*is)() const) {
  const PacketKind* kind = FindPacketKind(request, PacketSender::Client);
  if (!kind || kind->name.ends_with("_NTF")) return nullptr;
  for (const PacketKind& next :
       std::span(kind + 1, std::end(kKinds)).first(std::min<size_t>(2, std::end(kKinds) - kind - 1))) {
    if (next.FromClient()) break;
    if ((next.*is)()) return &next;
  }
  return nullptr;
}

}  // namespace

const PacketKind* AcceptanceOf(PacketID request) { return AnswerOf(request, &PacketKind::IsAcceptance); }

const PacketKind* RefusalOf(PacketID request) { return AnswerOf(request, &PacketKind::IsRefusal); }

}  // namespace farland
