/*
 * Builds FlatBuffers messages from binary schemas instead of generated code, and checks bodies
 * against the fixed values. The constructor loads the schemas and indexes their tables by bare
 * name. A write then walks one table's fields recursively and puts each decision to a
 * MessageChoices, which either draws on a fuzzer's bytes or comes from the caller. Each message
 * has its own builder, while the loaded schemas and the public lists of values are shared and only
 * read during a write.
 */
#include "tests/protocol/message_writer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "tests/protocol/message_choices.h"

namespace farland {
namespace {

// The root table is depth 0, so tables are written down to depth 4. Without this limit a table
// that can hold its own type would recurse without end when every field is given.
constexpr int kDeepest = 4;
constexpr size_t kLongestList = 4;
constexpr size_t kLongestText = 40;

using reflection::BaseType;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The fuzzer's bytes, taken in the order that the writer asks.
class FuzzedChoices : public MessageChoices {
 public:
  // Both are held by reference and must outlive this object, and the input is used up as the
  // questions come.
  FuzzedChoices(const MessageWriter& writer, FuzzedDataProvider& input) : _Writer(writer), _Input(input) {}

  // Once the input has run out this answers false, so the fields still to be asked about stay
  // absent and the message comes to an end.
  bool Gives(const FieldPlace&) override { return _Input.ConsumeBool(); }
  size_t Length(const FieldPlace&) override { return _Input.ConsumeIntegralInRange<size_t>(0, kLongestList); }

  // A field that the writer holds to fixed values, though not an entry of a list, takes one of them.
  std::string Text(const FieldPlace& place) override {
    if (const auto texts = Fixed(_Writer.FixedTexts, place)) return OneOf(*texts);
    return _Input.ConsumeRandomLengthString(kLongestText);
  }

  // The first case that applies wins, and a chance is drawn only if the earlier ones failed. With
  // evenly spread input an enumeration takes a declared value three times in four. A plain
  // integer, when both lists are filled, takes a favourite in 1/4 of the cases, a table id in
  // 3/16, a small number in 9/32 and raw bytes in 9/32. An empty list draws nothing, so filling
  // one changes what the same input produces.
  int64_t Number(const FieldPlace& place, BaseType type, const reflection::Enum* enumeration) override {
    if (const auto numbers = Fixed(_Writer.FixedNumbers, place)) return OneOf(*numbers);
    int64_t value = 0;
    if (type == BaseType::Bool) {
      value = _Input.ConsumeBool();
    } else if (enumeration && _Input.ConsumeIntegralInRange(0, 3) != 0) {
      const auto& values = *enumeration->values();
      value = values.Get(_Input.ConsumeIntegralInRange<flatbuffers::uoffset_t>(0, values.size() - 1))->value();
    } else if (flatbuffers::IsInteger(type) && !_Writer.Favourites.empty() &&
               _Input.ConsumeIntegralInRange(0, 3) == 0) {
      value = _Writer.Favourites[_Input.ConsumeIntegralInRange<size_t>(0, _Writer.Favourites.size() - 1)];
    } else if (flatbuffers::IsInteger(type) && !_Writer.TableIds.empty() && _Input.ConsumeIntegralInRange(0, 3) == 0) {
      value = _Writer.TableIds[_Input.ConsumeIntegralInRange<size_t>(0, _Writer.TableIds.size() - 1)];
    } else if (flatbuffers::IsInteger(type) && _Input.ConsumeBool()) {
      value = _Input.ConsumeIntegralInRange<int64_t>(-2, 100);
    } else {
      // Near the end of the input fewer bytes may come back than were asked for; the rest of the
      // value then stays zero. Floating-point fields get their bits here too.
      const std::vector<uint8_t> raw = _Input.ConsumeBytes<uint8_t>(flatbuffers::GetTypeSize(type));
      if (!raw.empty()) std::memcpy(&value, raw.data(), raw.size());
    }
    return value;
  }

 private:
  // Matches the bare field name in whatever table it stands. Entries of a list are passed over, so
  // they take free values even if the list's name is in the map.
  template <class T>
  static const std::vector<T>* Fixed(const std::map<std::string, std::vector<T>, std::less<>>& fixed,
                                     const FieldPlace& place) {
    if (place.entry >= 0) return nullptr;
    const auto found = fixed.find(place.field->name()->string_view());
    return found == fixed.end() ? nullptr : &found->second;
  }

  // `values` must hold at least one value, since the range ends at size() - 1.
  template <class T>
  const T& OneOf(const std::vector<T>& values) {
    return values[_Input.ConsumeIntegralInRange<size_t>(0, values.size() - 1)];
  }

  const MessageWriter& _Writer;
  FuzzedDataProvider& _Input;
};

}  // namespace

// The state of one message in the making: the builder grows with each call, so an object serves
// for a single root table.
class MessageWriter::Writing {
 public:
  Writing(const reflection::Schema& schema, MessageChoices& choices) : _Schema(schema), _Choices(choices) {}

  flatbuffers::FlatBufferBuilder& Builder() { return _Builder; }

  // Works in two passes, because FlatBuffers cannot start a text, list or table while another
  // table is open. The first pass writes all children and keeps their offsets; the second opens
  // this table and adds the fields. So the choices are asked for a table's own numbers only after
  // all its texts, lists and records are done.
  flatbuffers::uoffset_t WriteTable(const reflection::Object& object, int depth, const FieldPlace* parent) {
    struct Present {
      const reflection::Field* field;
      flatbuffers::uoffset_t offset;  // for a field that is not a number
    };
    std::vector<Present> present;
    for (const reflection::Field* field : *object.fields()) {
      if (field->deprecated()) continue;
      const reflection::Type& type = *field->type();
      // False at the depth limit, so that a record which could not be written is not reported to
      // the choices as one. Such a field may still be given, but WriteOffset returns nothing and
      // it stays absent.
      const bool record = type.base_type() == BaseType::Obj && depth < kDeepest && !Object(type.index()).is_struct();
      const FieldPlace place{parent, field, record, -1};
      if (!_Choices.Gives(place)) continue;
      if (flatbuffers::IsScalar(type.base_type())) {
        present.push_back({field, 0});
      } else if (const std::optional<flatbuffers::uoffset_t> offset = WriteOffset(type, depth, place)) {
        present.push_back({field, *offset});
      }
    }
    const flatbuffers::uoffset_t start = _Builder.StartTable();
    for (const auto& [field, offset] : present) {
      // Zero marks a number from the first pass. A finished child never has offset 0, because the
      // builder counts offsets from the end of the buffer and the child itself takes up space
      // there.
      if (offset != 0) {
        _Builder.AddOffset(field->offset(), flatbuffers::Offset<void>(offset));
        continue;
      }
      const BaseType type = field->type()->base_type();
      const std::vector<uint8_t> bytes = Scalar({parent, field, false, -1}, type, field->type()->index());
      // The builder adds a field of any width through its integer of that width.
      switch (bytes.size()) {
        // Without a default to compare with, AddElement stores the value even if it equals the
        // schema's default, so a given field is really present.
        case 1: _Builder.AddElement<uint8_t>(field->offset(), Load<uint8_t>(bytes)); break;
        case 2: _Builder.AddElement<uint16_t>(field->offset(), Load<uint16_t>(bytes)); break;
        case 4: _Builder.AddElement<uint32_t>(field->offset(), Load<uint32_t>(bytes)); break;
        default: _Builder.AddElement<uint64_t>(field->offset(), Load<uint64_t>(bytes)); break;
      }
    }
    return _Builder.EndTable(start);
  }

 private:
  // `T` must be as wide as `bytes`. The copy avoids reading through a pointer that may not be
  // aligned for `T`.
  template <class T>
  static T Load(const std::vector<uint8_t>& bytes) {
    T value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }

  // The schemas hold tables, texts and lists of these and of numbers, and nothing else; anything else stays absent.
  std::optional<flatbuffers::uoffset_t> WriteOffset(const reflection::Type& type, int depth, const FieldPlace& place) {
    switch (type.base_type()) {
      case BaseType::String: return WriteText(place);
      case BaseType::Obj:
        if (depth >= kDeepest || Object(type.index()).is_struct()) return std::nullopt;
        return WriteTable(Object(type.index()), depth + 1, &place);
      case BaseType::Vector: return WriteList(type, depth, place);
      default: return std::nullopt;
    }
  }

  flatbuffers::uoffset_t WriteText(const FieldPlace& place) { return _Builder.CreateString(_Choices.Text(place)).o; }

  std::optional<flatbuffers::uoffset_t> WriteList(const reflection::Type& type, int depth, const FieldPlace& place) {
    const BaseType element = type.element();
    // At the depth limit a list is written empty rather than left out, and the choices are not
    // asked for its length. Its entries would otherwise be tables one level too deep.
    const size_t length = depth >= kDeepest ? 0 : _Choices.Length(place);
    if (flatbuffers::IsScalar(element)) {
      std::vector<uint8_t> bytes;
      for (size_t index = 0; index < length; ++index) {
        const std::vector<uint8_t> value =
            Scalar({place.parent, place.field, false, static_cast<int>(index)}, element, type.index());
        bytes.insert(bytes.end(), value.begin(), value.end());
      }
      const size_t size = flatbuffers::GetTypeSize(element);
      _Builder.StartVector(length, size);
      // The builder fills its buffer from the back, so numbers pushed one by one would come out
      // reversed. Pushed as one block they keep their order.
      if (!bytes.empty()) _Builder.PushBytes(bytes.data(), bytes.size());
      return _Builder.EndVector(length);
    }
    std::vector<flatbuffers::Offset<void>> offsets;
    for (size_t index = 0; index < length; ++index) {
      // Entries are not marked as records and Gives is not asked about them: the length alone
      // decides how many there are. They serve as the parent of the fields below, which is how a
      // path gets its "[0]".
      const FieldPlace entry{place.parent, place.field, false, static_cast<int>(index)};
      const std::optional<flatbuffers::uoffset_t> offset =
          element == BaseType::String ? std::optional(WriteText(entry))
          : element == BaseType::Obj && !Object(type.index()).is_struct()
              ? std::optional(WriteTable(Object(type.index()), depth + 1, &entry))
              : std::nullopt;
      // An entry of a kind that is not written, such as a struct, makes the whole list absent.
      if (!offset) return std::nullopt;
      offsets.emplace_back(*offset);
    }
    return _Builder.CreateVector(offsets).o;
  }

  // Little-endian, as wide as the type.
  std::vector<uint8_t> Scalar(const FieldPlace& place, BaseType type, int enumIndex) {
    const size_t size = flatbuffers::GetTypeSize(type);
    // The index is negative for a plain number, which has no enumeration to look up.
    const int64_t value = _Choices.Number(place, type, enumIndex >= 0 ? _Schema.enums()->Get(enumIndex) : nullptr);
    std::vector<uint8_t> bytes(size);
    // Takes the low bytes of the value, as the lowest comes first in memory: -2 in a two-byte type
    // becomes fe ff.
    std::memcpy(bytes.data(), &value, size);
    return bytes;
  }

  const reflection::Object& Object(int index) const { return *_Schema.objects()->Get(index); }

  const reflection::Schema& _Schema;
  MessageChoices& _Choices;
  flatbuffers::FlatBufferBuilder _Builder;
};

MessageWriter::MessageWriter(const std::filesystem::path& schemaFolder) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(schemaFolder)) {
    if (entry.path().extension() == ".bfbs") _Files.push_back(ReadAll(entry.path()));
  }
  // Pointers into the files are taken only after the last one is loaded, because a growing vector
  // moves its strings. _Files must not change after this.
  for (const std::string& file : _Files) {
    const reflection::Schema& schema = *reflection::GetSchema(file.data());
    for (const reflection::Object* object : *schema.objects()) {
      std::string name = object->name()->str();
      // "a.b.Name" becomes "Name". A name without a dot stays whole, since npos + 1 is 0.
      name = name.substr(name.rfind('.') + 1);
      // If several files declare the same name, the first one read keeps it, and the folder is
      // read in no particular order.
      _Tables.try_emplace(std::move(name), Table{&schema, object});
    }
  }
  if (_Tables.empty()) throw std::runtime_error("no binary schemas in " + schemaFolder.string());
}

const MessageWriter::Table* MessageWriter::Find(std::string_view table) const {
  const auto found = _Tables.find(table);
  return found == _Tables.end() ? nullptr : &found->second;
}

namespace {

// Walks a body along its schema and stops at the first field whose value is not among the fixed
// ones.
struct FixedCheck {
  const reflection::Schema& schema;
  const std::map<std::string, std::vector<std::string>, std::less<>>& texts;
  const std::map<std::string, std::vector<int64_t>, std::less<>>& numbers;

  bool Keeps(const reflection::Object& object, const flatbuffers::Table& table, int depth) const {
    if (depth > kDeepest) return true;
    for (const reflection::Field* field : *object.fields()) {
      const reflection::Type& type = *field->type();
      // An absent field breaks no rule, and the reads below need the field to be there.
      if (!table.CheckField(field->offset())) continue;
      const std::string_view name = field->name()->string_view();
      // Name and type must both match. A list of texts under a fixed name is not compared, just as
      // the writer leaves its entries free.
      if (const auto fixed = texts.find(name); fixed != texts.end() && type.base_type() == BaseType::String) {
        if (!std::ranges::count(fixed->second, flatbuffers::GetFieldS(table, *field)->str())) return false;
      } else if (const auto fixedNumber = numbers.find(name);
                 fixedNumber != numbers.end() && flatbuffers::IsInteger(type.base_type())) {
        if (!std::ranges::count(fixedNumber->second, flatbuffers::GetAnyFieldI(table, *field))) return false;
      } else if (type.base_type() == BaseType::Obj && !Object(type.index()).is_struct()) {
        if (!Keeps(Object(type.index()), *flatbuffers::GetFieldT(table, *field), depth + 1)) return false;
      } else if (type.base_type() == BaseType::Vector && type.element() == BaseType::Obj &&
                 !Object(type.index()).is_struct()) {
        const auto& list = *flatbuffers::GetFieldV<flatbuffers::Offset<flatbuffers::Table>>(table, *field);
        for (const flatbuffers::Table* element : list) {
          if (!Keeps(Object(type.index()), *element, depth + 1)) return false;
        }
      }
    }
    return true;
  }

  const reflection::Object& Object(int index) const { return *schema.objects()->Get(index); }
};

}  // namespace

bool MessageWriter::KeepsFixed(std::string_view table, std::span<const uint8_t> body) const {
  const Table* found = Find(table);
  // A table that no schema declares has no fields to compare and counts as kept.
  if (!found) return true;
  return FixedCheck{*found->schema, FixedTexts, FixedNumbers}.Keeps(*found->object,
                                                                    *flatbuffers::GetAnyRoot(body.data()), 0);
}

std::vector<uint8_t> MessageWriter::Write(std::string_view table, FuzzedDataProvider& input) const {
  FuzzedChoices choices(*this, input);
  return Write(table, choices);
}

std::vector<uint8_t> MessageWriter::Write(std::string_view table, MessageChoices& choices) const {
  // `table` must be one that Knows accepts, as the lookup goes straight to its entry.
  const Table& found = _Tables.find(table)->second;
  Writing writing(*found.schema, choices);
  // The root has no parent, so paths begin with the names of its own fields. Finish must run
  // before the buffer is read.
  writing.Builder().Finish(flatbuffers::Offset<void>(writing.WriteTable(*found.object, 0, nullptr)));
  const flatbuffers::FlatBufferBuilder& builder = writing.Builder();
  // Copied out because the builder owns the buffer and goes away on return.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace farland
