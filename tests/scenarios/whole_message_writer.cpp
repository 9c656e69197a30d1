/*
 * Builds FlatBuffers messages from binary schemas alone, with no generated code. The constructor
 * keeps the schema files in memory and maps each table's short name to its description; Records
 * and Write look a table up there and walk it with a fresh Writing. The walk goes depth first
 * through the fields, noting the path of each record held by a field as it meets it. Both calls
 * walk in the same order, so a place in the list from Records names the same record in Write.
 */
#include "tests/scenarios/whole_message_writer.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace farland {
namespace {

// The message's own table is depth 0 and records are refused once depth reaches 4, so tables stand
// at depths 0 to 4. The limit also ends the walk where a table contains itself.
constexpr int kDeepest = 4;

using reflection::BaseType;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The base type is tested first because the index points into the schema's objects only for Obj.
// It is passed separately since a list keeps its entries' type in element().
bool IsRecord(const reflection::Schema& schema, const reflection::Type& type, BaseType base) {
  return base == BaseType::Obj && !schema.objects()->Get(type.index())->is_struct();
}

}  // namespace

// The state of one walk: the builder and the paths met so far. Places count from the first record
// of the walk, so each message needs its own.
class WholeMessageWriter::Writing {
 public:
  Writing(const reflection::Schema& schema, int64_t number, int without)
      : _Schema(schema), _Number(number), _Without(without) {}

  flatbuffers::FlatBufferBuilder& Builder() { return _Builder; }
  const std::vector<std::string>& Records() const { return _Records; }

  // Works in two passes, because FlatBuffers allows no text, list or other table to be created
  // while a table is open. The first pass writes the children and keeps their offsets; the second
  // opens the table and adds the fields.
  flatbuffers::uoffset_t WriteTable(const reflection::Object& object, int depth, const std::string& path) {
    struct Present {
      const reflection::Field* field;
      flatbuffers::uoffset_t offset;  // 0 for a number
    };
    std::vector<Present> present;
    for (const reflection::Field* field : *object.fields()) {
      if (field->deprecated()) continue;
      const reflection::Type& type = *field->type();
      const std::string name = path + field->name()->str();
      if (flatbuffers::IsScalar(type.base_type())) {
        present.push_back({field, 0});
      } else if (const std::optional<flatbuffers::uoffset_t> offset = WriteOffset(type, depth, name)) {
        present.push_back({field, *offset});
      }
    }
    const flatbuffers::uoffset_t start = _Builder.StartTable();
    for (const auto& [field, offset] : present) {
      // No written child has offset 0, as the builder counts offsets from the buffer's end, so 0
      // can mark the numbers.
      if (offset != 0) {
        _Builder.AddOffset(field->offset(), flatbuffers::Offset<void>(offset));
      } else {
        AddNumber(field->offset(), field->type()->base_type());
      }
    }
    return _Builder.EndTable(start);
  }

 private:
  // AddElement drops a value equal to its last argument. That is 0 here, not the schema's default,
  // so a 1 is stored even where the default is 1. Bytes and floating-point fields get 1 whatever
  // the number; narrower integers keep its low bits, so 70000 becomes 4464 in a 16-bit field.
  void AddNumber(flatbuffers::voffset_t at, BaseType type) {
    switch (type) {
      case BaseType::Bool:
      case BaseType::UType:
      case BaseType::UByte:
      case BaseType::Byte: _Builder.AddElement<uint8_t>(at, 1, 0); break;
      case BaseType::Short:
      case BaseType::UShort: _Builder.AddElement<int16_t>(at, static_cast<int16_t>(_Number), 0); break;
      case BaseType::Int:
      case BaseType::UInt: _Builder.AddElement<int32_t>(at, static_cast<int32_t>(_Number), 0); break;
      case BaseType::Float: _Builder.AddElement<float>(at, 1, 0); break;
      case BaseType::Double: _Builder.AddElement<double>(at, 1, 0); break;
      default: _Builder.AddElement<int64_t>(at, _Number, 0); break;
    }
  }

  // The schemas hold tables, texts and lists of these and of numbers; anything else stays absent.
  std::optional<flatbuffers::uoffset_t> WriteOffset(const reflection::Type& type, int depth, const std::string& path) {
    switch (type.base_type()) {
      case BaseType::String: return _Builder.CreateString("x").o;
      case BaseType::Obj: {
        if (!IsRecord(_Schema, type, BaseType::Obj) || depth >= kDeepest) return std::nullopt;
        const int place = static_cast<int>(_Records.size());
        // Noted before the check, so a record left out still takes its place. The records inside
        // it are then not met, but they would come later, so no place up to this one shifts.
        _Records.push_back(path);
        if (place == _Without) return std::nullopt;
        return WriteTable(*_Schema.objects()->Get(type.index()), depth + 1, path + ".");
      }
      // For "ReBuyList[0].ReBuyItem", the list gets the path "ReBuyList[0]", its entry's table
      // adds the dot, and the field adds its own name.
      case BaseType::Vector: return WriteList(type, depth, path + "[0]");
      default: return std::nullopt;
    }
  }

  std::optional<flatbuffers::uoffset_t> WriteList(const reflection::Type& type, int depth, const std::string& path) {
    const BaseType element = type.element();
    if (element == BaseType::String) {
      const flatbuffers::Offset<flatbuffers::String> text = _Builder.CreateString("x");
      return _Builder.CreateVector(&text, 1).o;
    }
    if (element == BaseType::Obj) {
      if (!IsRecord(_Schema, type, element) || depth >= kDeepest) return std::nullopt;
      // The entry itself takes no place among the records; only those held by its fields do.
      const flatbuffers::Offset<void> entry(WriteTable(*_Schema.objects()->Get(type.index()), depth + 1, path + "."));
      return _Builder.CreateVector(&entry, 1).o;
    }
    if (!flatbuffers::IsScalar(element)) return std::nullopt;
    const size_t size = flatbuffers::GetTypeSize(element);
    std::vector<uint8_t> bytes(size, 0);
    // Numbers are little-endian, so a first byte of 1 makes any integer 1: 01 00 00 00 for four
    // bytes. In a float the same byte would be a tiny fraction, so those stay 0.
    bytes[0] = element == BaseType::Float || element == BaseType::Double ? 0 : 1;
    uint8_t* place = nullptr;
    const flatbuffers::uoffset_t list = _Builder.CreateUninitializedVector(1, size, &place);
    std::copy(bytes.begin(), bytes.end(), place);
    return list;
  }

  const reflection::Schema& _Schema;
  const int64_t _Number;
  // Places start at 0, so -1 matches none and nothing is left out.
  const int _Without;
  flatbuffers::FlatBufferBuilder _Builder;
  std::vector<std::string> _Records;
};

WholeMessageWriter::WholeMessageWriter(const std::filesystem::path& schemaFolder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(schemaFolder)) {
    if (entry.path().extension() == ".bfbs") paths.push_back(entry.path());
  }
  if (paths.empty()) throw std::runtime_error("no binary schemas in " + schemaFolder.string());
  // The tables point into the bytes of these strings, which growth of the vector could move.
  _Files.reserve(paths.size());
  for (const auto& path : paths) {
    const std::string& file = _Files.emplace_back(ReadAll(path));
    const reflection::Schema& schema = *reflection::GetSchema(file.data());
    for (const reflection::Object* object : *schema.objects()) {
      if (object->is_struct()) continue;
      std::string name = object->name()->str();
      // With no dot, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name. If two
      // tables share a short name, the first one read stays.
      name = name.substr(name.rfind('.') + 1);
      _Tables.try_emplace(std::move(name), Table{&schema, object});
    }
  }
}

// A trial walk whose bytes are thrown away. The table must be one that Knows accepts, since the
// entry found is used unchecked.
std::vector<std::string> WholeMessageWriter::Records(std::string_view table) const {
  const Table& found = _Tables.find(table)->second;
  Writing writing(*found.schema, 1, -1);
  writing.WriteTable(*found.object, 0, "");
  return writing.Records();
}

std::vector<uint8_t> WholeMessageWriter::Write(std::string_view table, int64_t number, int without) const {
  const Table& found = _Tables.find(table)->second;
  Writing writing(*found.schema, number, without);
  flatbuffers::FlatBufferBuilder& builder = writing.Builder();
  builder.Finish(flatbuffers::Offset<void>(writing.WriteTable(*found.object, 0, "")));
  // Copied out because the builder owns the buffer and goes away with the Writing.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace farland
