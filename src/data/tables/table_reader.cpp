#include "data/tables/table_reader.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "support/strings.h"

namespace farland::TBL {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr size_t kMaxQuotedLength = 60;
constexpr std::string_view kKindNames[] = {"true or false", "a uint8",  "an int16",
                                           "an int32",      "a uint32", "a uint64",
                                           "a number",      "a text",   "a member of its enum"};

static_assert(TableAbstract::kJsonPadding >= simdjson::SIMDJSON_PADDING);

element ParseObject(simdjson::dom::parser& parser, std::string_view json, bool padded) {
  element root;
  if (const auto error = parser.parse(json.data(), json.size(), !padded).get(root)) {
    throw TableError(fmt::format("not JSON: {}", simdjson::error_message(error)));
  }
  if (!root.is_object()) throw TableError("not a JSON object");
  return root;
}

void* Advance(void* base, size_t offset) { return static_cast<std::byte*>(base) + offset; }

RowStore& StoreOf(TableAbstract& root, const ListSchema& list) {
  return *static_cast<RowStore*>(Advance(&root, list.offset));
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

template <class T, class From>
bool Narrow(From from, T& value) {
  value = static_cast<T>(from);
  return std::in_range<T>(from);
}

// Tables are exported from spreadsheets, where 12, 12.0 and "12" are the same cell.
template <class T>
bool ReadInteger(element json, bool strict, T& value) {
  switch (json.type()) {
    case element_type::INT64: return Narrow(json.get_int64().value_unsafe(), value);
    case element_type::UINT64: return Narrow(json.get_uint64().value_unsafe(), value);
    case element_type::STRING: return !strict && ParseNumber(json.get_string().value_unsafe(), value);
    case element_type::DOUBLE: {
      const double number = json.get_double().value_unsafe();
      return !strict && number == std::trunc(number) && std::abs(number) < 0x1p63 &&
             Narrow(static_cast<int64_t>(number), value);
    }
    default: return false;
  }
}

bool ReadFloat(element json, bool strict, float& value) {
  double number = 0;
  const bool isNumber = json.is_string() ? !strict && ParseNumber(json.get_string().value_unsafe(), number)
                                         : json.get(number) == simdjson::SUCCESS;
  if (!isNumber || !(std::abs(number) <= std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(number);
  return true;
}

bool ReadText(element json, bool strict, std::string& value) {
  if (json.is_string()) {
    value = json.get_string().value_unsafe();
    return true;
  }
  if (strict || json.is_array() || json.is_object()) return false;
  value = json.is_null() ? "" : simdjson::minify(json);
  return true;
}

// With `convert`, 1, "1" and "true" in any case are true, and every other plain value but null is false.
bool ReadBoolean(element json, bool convert, bool& value) {
  if (json.get(value) == simdjson::SUCCESS) return true;
  if (!convert || json.is_null() || json.is_array() || json.is_object()) return false;
  if (json.is_string()) {
    const std::string_view text = json.get_string().value_unsafe();
    value = text == "1" || EqualsIgnoreCase(text, "true");
  } else {
    value = json.get_double().value_unsafe() == 1;
  }
  return true;
}

// A number that names no member is kept, since the server's tables may be ahead of this client.
bool ReadEnum(element json, bool strict, const EnumTable& members, void* target) {
  int32_t value = 0;
  if (json.is_string()) {
    const std::optional<int64_t> member = members.Parse(json.get_string().value_unsafe(), false);
    if (!member || !Narrow(*member, value)) return false;
  } else if (!ReadInteger(json, strict, value)) {
    return false;
  }
  std::memcpy(target, &value, sizeof value);
  return !strict || members.Contains(value);
}

template <class T>
int64_t Widen(const void* field) {
  T value;
  std::memcpy(&value, field, sizeof value);
  return static_cast<int64_t>(value);
}

int64_t NumberKey(const FieldSchema& key, const void* field) {
  switch (key.kind) {
    case ValueKind::UInt32: return Widen<uint32_t>(field);
    case ValueKind::Int32:
    case ValueKind::Enum: return Widen<int32_t>(field);
    default: throw TableError(fmt::format("{} has no type that can key a list", key.name));
  }
}

}  // namespace

std::unique_ptr<TableAbstract> TableReader::ReadGroup(const GroupSchema& group, std::string_view json, bool padded) {
  simdjson::dom::parser parser;
  const simdjson::dom::object lists = ParseObject(parser, json, padded);
  std::unique_ptr<TableAbstract> root = group.createRoot();
  for (const auto [name, rows] : lists) {
    _List = name;
    _Row.reset();
    const auto list = std::ranges::find(group.lists, name, &ListSchema::name);
    if (list != group.lists.end()) {
      ReadList(*list, rows, StoreOf(*root, *list));
    } else if (IsStrict()) {
      Report("unknown list");
    }
  }
  return root;
}

void TableReader::BuildIndexes(const GroupSchema& group, TableAbstract& root) {
  for (const ListSchema& list : group.lists) {
    if (list.keyField < 0) continue;
    const FieldSchema& key = list.row.fields[list.keyField];
    RowStore& store = StoreOf(root, list);
    _List = list.name;
    if (key.kind != ValueKind::Text) store._ByNumber.reserve(store.size());

    for (size_t position = 0; position < store.size(); ++position) {
      _Row = position;
      void* row = store._Rows[position].get();
      const void* field = Advance(row, key.offset);
      if (key.kind == ValueKind::Text) {
        const std::string& text = *static_cast<const std::string*>(field);
        if (!store._ByText.emplace(text, row).second) Report(fmt::format("duplicate {} \"{}\"", key.name, text));
      } else if (const int64_t number = NumberKey(key, field); !store._ByNumber.emplace(number, row).second) {
        Report(
            fmt::format("duplicate {} {}", key.name, key.members ? key.members->Name(number) : fmt::to_string(number)));
      }
    }
  }
}

void TableReader::ReadVars(std::string_view json, FLM_Vars& vars, bool padded) {
  simdjson::dom::parser parser;
  _ConvertsBooleans = false;
  ReadRecord(VarsSchema(), -1, ParseObject(parser, json, padded), &vars);
}

void TableReader::Report(std::string message) {
  TableProblem problem{std::string(_List), _Row, std::move(message)};
  if (!IsStrict()) throw TableError(problem.ToString());
  _Problems->push_back(std::move(problem));
}

void TableReader::ReadList(const ListSchema& list, element json, RowStore& store) {
  simdjson::dom::array rows;
  if (json.get(rows)) return Report("must be an array of rows");
  for (const element row : rows) {
    _Row = store.size();
    if (store._Rows.empty()) store._Rows.reserve(rows.size());
    store._Rows.push_back(list.createRow());
    ReadRecord(list.row, list.keyField, row, store._Rows.back().get());
  }
}

void TableReader::ReadRecord(const RecordSchema& schema, int keyField, element json, void* record) {
  simdjson::dom::object members;
  if (json.get(members)) return Report("must be an object");

  bool lacksKey = keyField >= 0 && schema.fields[keyField].kind == ValueKind::Text;
  size_t position = 0;
  for (const auto [name, value] : members) {
    // Exported rows list their fields in order, so the next field is nearly always the one.
    if (position >= schema.fields.size() || schema.fields[position].name != name) {
      const auto found = schema.positions.find(name);
      if (found == schema.positions.end()) {
        if (IsStrict()) Report(fmt::format("unknown field \"{}\"", name));
        continue;
      }
      position = found->second;
    }
    const FieldSchema& field = schema.fields[position];
    if (!ReadField(field, value, Advance(record, field.offset))) {
      Report(fmt::format("{} must be {}{}, not {}", name, field.append ? "an array, each entry " : "",
                         kKindNames[static_cast<int>(field.kind)],
                         simdjson::minify(value).substr(0, kMaxQuotedLength)));
    }
    if (lacksKey && std::cmp_equal(position, keyField)) lacksKey = value.is_null();
    ++position;
  }
  if (lacksKey) Report(fmt::format("{} is missing", schema.fields[keyField].name));
}

bool TableReader::ReadField(const FieldSchema& field, element json, void* target) const {
  if (!field.append) return ReadValue(field, json, target);
  simdjson::dom::array entries;
  if (json.get(entries)) return !IsStrict() && json.is_null();
  for (const element entry : entries) {
    if (!ReadValue(field, entry, field.append(target))) return false;
  }
  return true;
}

bool TableReader::ReadValue(const FieldSchema& field, element json, void* target) const {
  const bool strict = IsStrict();
  switch (field.kind) {
    case ValueKind::Bool: return ReadBoolean(json, _ConvertsBooleans && !strict, *static_cast<bool*>(target));
    case ValueKind::UInt8: return ReadInteger(json, strict, *static_cast<uint8_t*>(target));
    case ValueKind::Int16: return ReadInteger(json, strict, *static_cast<int16_t*>(target));
    case ValueKind::Int32: return ReadInteger(json, strict, *static_cast<int32_t*>(target));
    case ValueKind::UInt32: return ReadInteger(json, strict, *static_cast<uint32_t*>(target));
    case ValueKind::UInt64: return ReadInteger(json, strict, *static_cast<uint64_t*>(target));
    case ValueKind::Float: return ReadFloat(json, strict, *static_cast<float*>(target));
    case ValueKind::Text: return ReadText(json, strict, *static_cast<std::string*>(target));
    case ValueKind::Enum: return ReadEnum(json, strict, *field.members, target);
  }
  return false;
}

}  // namespace farland::TBL
