/*
 * Builds bodies of server messages out of fuzzer input, and stores real bodies as files for later
 * runs to start from. The constructor loads those files by message; Make then picks a form, and
 * either has the writer produce a body, takes a capture whole or altered, or falls back on raw
 * bytes. To drop a field, a captured body is verified against its schema and walked for its vtable
 * entries, one of which is set to zero. The choices are drawn from the input in a fixed order, so
 * changing that order changes what a saved input produces.
 */
#include "tests/fuzz/body_maker.h"

#include <flatbuffers/flatbuffers.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "protocol/catalogue.h"

namespace farland {
namespace {

// Files kept for one message; a fifth distinct body is not written.
constexpr size_t kCapturesOfAMessage = 4;
constexpr size_t kLongestRawBody = 512;
constexpr int kMostChanges = 8;
// The root is depth 0, so tables are searched down to six levels below it.
constexpr int kDeepest = 6;

using reflection::BaseType;

// A file that can't be opened gives an empty body rather than an error.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Null for an unknown name and for a message that the client sends, whose files the constructor
// then skips.
const PacketKind* ServerKindNamed(std::string_view name) {
  for (const PacketKind& kind : PacketKinds()) {
    if (kind.name == name && !kind.FromClient()) return &kind;
  }
  return nullptr;
}

// Where each present field of a verified table, and of the tables below it, has its entry in a vtable: a zero there
// makes the field absent, and the body stays sound.
class FieldEntries {
 public:
  // The body must have passed the verifier for this schema, since the walk follows its offsets
  // without checking them. Both arguments are only referred to and must outlive this object.
  FieldEntries(const reflection::Schema& schema, std::span<uint8_t> body) : _Schema(schema), _Body(body) {}

  std::vector<size_t> Of(const reflection::Object& root) {
    // A buffer starts with the offset of its root table.
    Walk(root, flatbuffers::ReadScalar<flatbuffers::uoffset_t>(_Body.data()), 0);
    return {_Entries.begin(), _Entries.end()};
  }

 private:
  void Walk(const reflection::Object& object, size_t table, int depth) {
    if (depth > kDeepest) return;
    // The table's first field is a signed distance back to its vtable. A negative one, for a
    // vtable that lies behind the table, still comes out right, as the unsigned subtraction wraps
    // round.
    const size_t vtable = table - flatbuffers::ReadScalar<flatbuffers::soffset_t>(&_Body[table]);
    const auto vtableSize = flatbuffers::ReadScalar<flatbuffers::voffset_t>(&_Body[vtable]);
    for (const reflection::Field* field : *object.fields()) {
      const size_t entry = vtable + field->offset();
      // A vtable may end before the schema's last fields, which are then absent. With a size of 8
      // it covers the entries at 4 and 6; a field at 8 needs 10 bytes and is skipped, before
      // anything is read there.
      if (field->offset() + sizeof(flatbuffers::voffset_t) > vtableSize) continue;
      const auto at = flatbuffers::ReadScalar<flatbuffers::voffset_t>(&_Body[entry]);
      if (at == 0) continue;
      // Tables may share a vtable, so the set holds such an entry once, and zeroing it drops the
      // field from all tables that share it.
      _Entries.insert(entry);
      const reflection::Type& type = *field->type();
      const size_t place = table + at;
      // An offset counts from the place where it is stored. It is read on demand, because a scalar
      // or a struct has its value there instead.
      const auto target = [&] { return place + flatbuffers::ReadScalar<flatbuffers::uoffset_t>(&_Body[place]); };
      // Structs lie inline and have no vtable, so nothing within them can be made absent. Unions
      // aren't followed either; only their own entries are collected.
      if (type.base_type() == BaseType::Obj && !Object(type.index()).is_struct()) {
        Walk(Object(type.index()), target(), depth + 1);
      } else if (type.base_type() == BaseType::Vector && type.element() == BaseType::Obj &&
                 !Object(type.index()).is_struct()) {
        const size_t vector = target();
        const auto length = flatbuffers::ReadScalar<flatbuffers::uoffset_t>(&_Body[vector]);
        for (flatbuffers::uoffset_t index = 0; index < length; ++index) {
          // The elements follow the 4-byte length, so element 0 is at vector + 4 and element 2 at
          // vector + 12. Each holds an offset from its own position.
          const size_t element = vector + sizeof(flatbuffers::uoffset_t) * (index + 1);
          Walk(Object(type.index()), element + flatbuffers::ReadScalar<flatbuffers::uoffset_t>(&_Body[element]),
               depth + 1);
        }
      }
    }
  }

  const reflection::Object& Object(int index) const { return *_Schema.objects()->Get(index); }

  const reflection::Schema& _Schema;
  std::span<uint8_t> _Body;
  std::set<size_t> _Entries;
};

}  // namespace

BodyMaker::BodyMaker(const MessageWriter& writer, const std::filesystem::path& captures) : _Writer(writer) {
  // A missing folder just means no captures; Make then writes bodies or gives raw ones.
  if (!std::filesystem::is_directory(captures)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(captures)) files.push_back(entry.path());
  // In the same order on every machine, so that an input makes the same body.
  std::ranges::sort(files);
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    if (const PacketKind* kind = ServerKindNamed(name.substr(0, name.find('-')))) {
      // An id gets its list only together with a first body, so no list is empty, which CaptureOf
      // relies on.
      _Captures[kind->id].push_back(ReadAll(file));
    }
  }
}

// The packet list is included with macros that turn each message with a table into a map entry and
// the others into nothing. The map is built on the first call, and the views point at literals, so
// they stay valid.
std::string_view BodyMaker::TableOf(PacketID id) {
  static const std::map<PacketID, std::string_view> tables{
#define PACKET_WITH_TABLE(value, name, direction, table) {PacketID::name, #table},
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"
#undef PACKET_WITH_TABLE
#undef PACKET_WITHOUT_TABLE
  };
  const auto table = tables.find(id);
  return table == tables.end() ? std::string_view() : table->second;
}

size_t BodyMaker::CaptureCount() const {
  size_t count = 0;
  for (const auto& [id, bodies] : _Captures) count += bodies.size();
  return count;
}

// Draws from the input only when there is something to choose from. The pointer leads into the
// map, so callers copy the body before changing it.
const std::vector<uint8_t>* BodyMaker::CaptureOf(PacketID id, FuzzedDataProvider& input) const {
  const auto found = _Captures.find(id);
  if (found == _Captures.end()) return nullptr;
  return &found->second[input.ConsumeIntegralInRange<size_t>(0, found->second.size() - 1)];
}

std::vector<uint8_t> BodyMaker::Make(PacketID id, FuzzedDataProvider& input) const {
  const std::string_view table = TableOf(id);
  const bool written = _Writer.Knows(table);
  // Raw has to stay the last enumerator, as it is the upper end of the range.
  auto form = static_cast<Form>(input.ConsumeIntegralInRange<int>(0, static_cast<int>(Form::Raw)));
  const std::vector<uint8_t>* capture = form == Form::Written || form == Form::Raw ? nullptr : CaptureOf(id, input);
  // Without a capture of the message a written body stands in for it.
  if (!capture && form != Form::Raw) form = written ? Form::Written : Form::Raw;

  // From here on the three captured forms have a capture, and the written form a table that the
  // writer knows.
  switch (form) {
    case Form::Written: {
      return _Writer.Write(table, input);
    }
    case Form::Captured: return *capture;
    case Form::FieldDropped: return DropField(table, *capture, input);
    case Form::BytesChanged: {
      std::vector<uint8_t> body = *capture;
      // About half of these bodies are also cut short, down to nothing at the least.
      if (input.ConsumeBool()) body.resize(input.ConsumeIntegralInRange<size_t>(0, body.size()));
      // The test for an empty body keeps size() - 1 below from wrapping round. A change may hit
      // the same byte twice or write the value it already had.
      for (int changes = input.ConsumeIntegralInRange(0, kMostChanges); changes > 0 && !body.empty(); --changes) {
        body[input.ConsumeIntegralInRange<size_t>(0, body.size() - 1)] = input.ConsumeIntegral<uint8_t>();
      }
      return body;
    }
    case Form::Raw: break;
  }
  return input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, kLongestRawBody));
}

// Works on its own copy, so the capture stays whole for later inputs. The body comes back
// unchanged if its table is unknown, it doesn't verify, or it has no present field.
std::vector<uint8_t> BodyMaker::DropField(std::string_view table, std::vector<uint8_t> body,
                                          FuzzedDataProvider& input) const {
  const MessageWriter::Table* found = _Writer.Find(table);
  if (!found || body.size() < sizeof(flatbuffers::uoffset_t) ||
      !flatbuffers::Verify(*found->schema, *found->object, body.data(), body.size())) {
    return body;
  }
  // The entries are positions in the body, so they remain usable for the write below.
  const std::vector<size_t> entries = FieldEntries(*found->schema, body).Of(*found->object);
  if (entries.empty()) return body;
  const size_t entry = entries[input.ConsumeIntegralInRange<size_t>(0, entries.size() - 1)];
  flatbuffers::WriteScalar<flatbuffers::voffset_t>(&body[entry], 0);
  return body;
}

void BodyMaker::Capture(const std::filesystem::path& captures, PacketID id, std::span<const uint8_t> body) {
  const PacketKind* kind = FindPacketKind(id, PacketSender::Server);
  // Only a known server message whose body verifies is stored.
  if (!kind || !VerifyBody(id, PacketSender::Server, body)) return;
  const std::string name(kind->name);
  const std::string content(body.begin(), body.end());
  // Named by a hash of the content, so the same body leads to the same file and is found by the
  // check below.
  const std::filesystem::path file = captures / fmt::format("{}-{:016x}", name, std::hash<std::string>{}(content));
  if (std::filesystem::exists(file)) return;
  size_t kept = 0;
  // Must come before the count, as iterating over a folder that doesn't exist throws.
  std::filesystem::create_directories(captures);
  for (const auto& entry : std::filesystem::directory_iterator(captures)) {
    // The dash keeps a message whose name merely begins with this one from being counted: STC_X
    // would otherwise take in STC_X_ACK.
    if (entry.path().filename().string().starts_with(name + "-")) ++kept;
  }
  if (kept >= kCapturesOfAMessage) return;
  std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace farland
