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

using simdjson::ondemand::json_type;
using simdjson::ondemand::number_type;
using Value = simdjson::ondemand::value;

constexpr size_t kMaxQuotedLength = 60;
constexpr std::string_view kKindNames[] = {"true or false", "a uint8",  "an int16",
                                           "an int32",      "a uint32", "a uint64",
                                           "a number",      "a text",   "a member of its enum"};

static_assert(TableAbstract::kJsonPadding >= simdjson::SIMDJSON_PADDING);

[[noreturn]] void NotJson(simdjson::error_code error) {
  throw NotJsonError(fmt::format("not JSON: {}", simdjson::error_message(error)));
}

// The value of a step of the parse, which is read only as far as the rows need: a fault in the text throws as soon as
// the reading reaches it, and the reading reaches all of it.
template <class T>
T Take(simdjson::simdjson_result<T>&& result) {
  T value{};
  if (const simdjson::error_code error = std::move(result).get(value)) NotJson(error);
  return value;
}

json_type TypeOf(Value& json) { return Take(json.type()); }

// Any number, where an integer that does not fit 64 bits is a fault of the text, as a reading of all of it finds.
double TakeNumber(Value& json) {
  switch (Take(json.get_number_type())) {
    case number_type::signed_integer: return static_cast<double>(Take(json.get_int64()));
    case number_type::unsigned_integer: return static_cast<double>(Take(json.get_uint64()));
    case number_type::floating_point_number: break;
  }
  return Take(json.get_double());
}

// Reads a value that no field takes, so that a fault in it is found all the same. A list or an object nested as deep
// as the parser goes is such a fault, found before its reading takes the whole stack.
void Skip(Value json) {
  const json_type type = TypeOf(json);
  const bool nests = type == json_type::array || type == json_type::object;
  if (nests && json.current_depth() + 1 >= static_cast<int32_t>(simdjson::DEFAULT_MAX_DEPTH)) {
    NotJson(simdjson::DEPTH_ERROR);
  }
  switch (type) {
    case json_type::array:
      for (auto entry : Take(json.get_array())) Skip(Take(std::move(entry)));
      return;
    case json_type::object:
      for (auto member : Take(json.get_object())) {
        simdjson::ondemand::field field = Take(std::move(member));
        Take(field.unescaped_key());
        Skip(field.value());
      }
      return;
    case json_type::number: return static_cast<void>(TakeNumber(json));
    case json_type::string: return static_cast<void>(Take(json.get_string()));
    case json_type::boolean: return static_cast<void>(Take(json.get_bool()));
    case json_type::null:
      if (!Take(json.is_null())) NotJson(simdjson::N_ATOM_ERROR);
      return;
  }
}

// The text of the value that starts at `start`, up to where it ends in the whole text.
std::string_view ValueText(const char* start, const char* end) {
  const auto ends = [](char c) {
    return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  };
  const char* at = start;
  if (at < end && (*at == '[' || *at == '{')) {
    int depth = 0;
    bool quoted = false;
    for (; at < end; ++at) {
      if (quoted) {
        if (*at == '\\')
          ++at;
        else if (*at == '"')
          quoted = false;
      } else if (*at == '"') {
        quoted = true;
      } else if (*at == '[' || *at == '{') {
        ++depth;
      } else if ((*at == ']' || *at == '}') && --depth == 0) {
        return {start, static_cast<size_t>(at + 1 - start)};
      }
    }
    return {start, static_cast<size_t>(end - start)};
  }
  if (at < end && *at == '"') {
    for (++at; at < end && *at != '"'; ++at) {
      if (*at == '\\') ++at;
    }
    return {start, static_cast<size_t>(std::min(at + 1, end) - start)};
  }
  while (at < end && !ends(*at)) ++at;
  return {start, static_cast<size_t>(at - start)};
}

// Where a member's value starts, from the first character of its key, in a text that the parser has found sound: only
// a value that cannot be read is looked for, so the rows need not mark where each begins.
const char* ValueAfter(const char* key, const char* end) {
  const char* at = key;
  for (; at < end && *at != '"'; ++at) {
    if (*at == '\\') ++at;
  }
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  if (at < end) ++at;
  while (at < end && (space(*at) || *at == ':')) ++at;
  return at;
}

// The value as the tables' tools print it: compact, and with its numbers in their shortest form.
std::string Minified(std::string_view text) {
  simdjson::dom::parser parser;
  simdjson::dom::element element;
  if (parser.parse(text.data(), text.size()).get(element)) return std::string(text);
  return simdjson::minify(element);
}

// A value of a kind that the field does not take, read past.
bool Refuse(Value& json) {
  Skip(json);
  return false;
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
bool ReadInteger(Value& json, json_type type, bool strict, T& value) {
  if (type == json_type::string) return !strict && ParseNumber(Take(json.get_string()), value);
  if (type != json_type::number) return Refuse(json);
  // Most cells are integers that fit 64 bits, read at once; a failed read leaves the value as it was, to be told apart.
  if (int64_t integer = 0; json.get_int64().get(integer) == simdjson::SUCCESS) return Narrow(integer, value);
  switch (Take(json.get_number_type())) {
    case number_type::signed_integer: return Narrow(Take(json.get_int64()), value);
    case number_type::unsigned_integer: return Narrow(Take(json.get_uint64()), value);
    case number_type::floating_point_number: {
      const double number = Take(json.get_double());
      return !strict && number == std::trunc(number) && std::abs(number) < 0x1p63 &&
             Narrow(static_cast<int64_t>(number), value);
    }
  }
  return false;
}

bool ReadFloat(Value& json, json_type type, bool strict, float& value) {
  double number = 0;
  if (type == json_type::string) {
    if (strict || !ParseNumber(Take(json.get_string()), number)) return false;
  } else if (type == json_type::number) {
    number = TakeNumber(json);
  } else {
    return Refuse(json);
  }
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(number);
  return true;
}

std::string PlainText(Value& json, json_type type) {
  switch (type) {
    case json_type::boolean: return Take(json.get_bool()) ? "true" : "false";
    case json_type::null: return Take(json.is_null()) ? "" : "null";
    default: break;
  }
  switch (Take(json.get_number_type())) {
    case number_type::signed_integer: return fmt::to_string(Take(json.get_int64()));
    case number_type::unsigned_integer: return fmt::to_string(Take(json.get_uint64()));
    case number_type::floating_point_number: break;
  }
  const std::string_view token = json.raw_json_token();
  Take(json.get_double());
  return Minified(ValueText(token.data(), token.data() + token.size()));
}

// Most texts hold no escape, and are copied straight from the JSON rather than through the parser's buffer. The
// parser has checked the whole text's characters before any value is read.
void TakeString(Value& json, std::string& value) {
  std::string_view token = json.raw_json_token();  // with its quotes, up to whatever follows
  token = token.substr(0, token.rfind('"') + 1);
  if (token.size() < 2 || token.find('\\') != std::string_view::npos) {
    value = Take(json.get_string());
    return;
  }
  Take(json.get_raw_json_string());
  value.assign(token.substr(1, token.size() - 2));
}

bool ReadText(Value& json, json_type type, bool strict, std::string& value) {
  if (type == json_type::string) {
    TakeString(json, value);
    return true;
  }
  if (strict || type == json_type::array || type == json_type::object) return Refuse(json);
  value = PlainText(json, type);
  return true;
}

// With `convert`, 1, "1" and "true" in any case are true, and every other plain value but null is false.
bool ReadBoolean(Value& json, json_type type, bool convert, bool& value) {
  if (type == json_type::boolean) {
    value = Take(json.get_bool());
    return true;
  }
  if (!convert || type == json_type::null || type == json_type::array || type == json_type::object) {
    return Refuse(json);
  }
  if (type == json_type::string) {
    const std::string_view text = Take(json.get_string());
    value = text == "1" || EqualsIgnoreCase(text, "true");
  } else {
    value = TakeNumber(json) == 1;
  }
  return true;
}

// A number that names no member is kept, since the server's tables may be ahead of this client.
bool ReadEnum(Value& json, json_type type, bool strict, const EnumTable& members, void* target) {
  int32_t value = 0;
  if (type == json_type::string) {
    const std::optional<int64_t> member = members.Parse(Take(json.get_string()), false);
    if (!member || !Narrow(*member, value)) return false;
  } else if (!ReadInteger(json, type, strict, value)) {
    return false;
  }
  std::memcpy(target, &value, sizeof value);
  return !strict || members.Contains(value);
}

// Most cells are integers or true or false, read at once, before the value is asked what it is. Nothing where it is
// of another kind, or the field takes a list, which is then read as any value is.
std::optional<bool> ReadAtOnce(const FieldSchema& field, Value& json, bool strict, void* target) {
  if (field.append || field.kind == ValueKind::Float || field.kind == ValueKind::Text) return std::nullopt;
  if (field.kind == ValueKind::Bool) {
    bool value = false;
    if (json.get_bool().get(value) != simdjson::SUCCESS) return std::nullopt;
    *static_cast<bool*>(target) = value;
    return true;
  }
  int64_t integer = 0;
  if (json.get_int64().get(integer) != simdjson::SUCCESS) return std::nullopt;
  switch (field.kind) {
    case ValueKind::UInt8: return Narrow(integer, *static_cast<uint8_t*>(target));
    case ValueKind::Int16: return Narrow(integer, *static_cast<int16_t*>(target));
    case ValueKind::Int32: return Narrow(integer, *static_cast<int32_t*>(target));
    case ValueKind::UInt32: return Narrow(integer, *static_cast<uint32_t*>(target));
    case ValueKind::UInt64: return Narrow(integer, *static_cast<uint64_t*>(target));
    default: break;
  }
  int32_t value = 0;
  if (!Narrow(integer, value)) return false;
  std::memcpy(target, &value, sizeof value);
  return !strict || field.members->Contains(value);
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

// Holds the parse of one text.
struct ParserMemory::Parse {
  simdjson::ondemand::parser parser;
  simdjson::padded_string copy;  // of a text without room past its end
  simdjson::ondemand::document document;
  const char* end = nullptr;
};

// Wrap the parser's value and object, which the header cannot name.
struct TableReader::Json {
  explicit Json(Value json) : value(json), type(TypeOf(value)) {}

  Value value;
  json_type type;  // looked at once
};
struct TableReader::Members {
  simdjson::ondemand::object object;
};

ParserMemory::ParserMemory() : _Parse(std::make_unique<Parse>()) {}

ParserMemory::~ParserMemory() = default;

TableReader::Parse& TableReader::TakeParse(std::optional<Parse>& own) {
  return _Memory ? *_Memory->_Parse : own.emplace();
}

TableReader::Members TableReader::Open(Parse& parse, std::string_view json, bool padded) {
  parse.end = json.data() + json.size();
  simdjson::padded_string_view text(json.data(), json.size(), json.size() + TableAbstract::kJsonPadding);
  if (!padded) {
    parse.copy = simdjson::padded_string(json);
    text = parse.copy;
    parse.end = parse.copy.data() + parse.copy.size();
  }
  parse.document = Take(parse.parser.iterate(text));
  if (Take(parse.document.type()) != json_type::object) {
    // Rare enough to be read twice: a whole parse tells a fault of the JSON from a JSON that is no object.
    simdjson::dom::parser whole;
    if (const simdjson::error_code error = whole.parse(json.data(), json.size()).error()) NotJson(error);
    throw TableError("not a JSON object");
  }
  _End = parse.end;
  return {Take(parse.document.get_object())};
}

void TableReader::Close(Parse& parse) {
  const char* at = nullptr;
  if (parse.document.current_location().get(at) == simdjson::SUCCESS) NotJson(simdjson::TRAILING_CONTENT);
}

std::unique_ptr<TableAbstract> TableReader::ReadGroup(const GroupSchema& group, std::string_view json, bool padded) {
  std::optional<Parse> own;
  Parse& parse = TakeParse(own);
  const Reading reading(*this);
  std::unique_ptr<TableAbstract> root = group.createRoot();
  for (auto member : Open(parse, json, padded).object) {
    simdjson::ondemand::field field = Take(std::move(member));
    const std::string_view name = Take(field.unescaped_key());
    _List = name;
    _Row.reset();
    Json rows{field.value()};
    const auto list = std::ranges::find(group.lists, name, &ListSchema::name);
    if (list != group.lists.end()) {
      ReadList(*list, rows, StoreOf(*root, *list));
      continue;
    }
    Skip(rows.value);
    if (IsStrict()) Report("unknown list");
  }
  Close(parse);
  ThrowFirstProblem();
  return root;
}

// The text of a stream as it is inflated, held a piece at a time: what has been read is let go as more comes. One byte
// is kept in front of what is held, so that a run of rows can be made an array where it lies.
class TableReader::Pieces {
 public:
  Pieces(InflateStream& stream, HeapBytes& block, size_t size) : _Stream(stream), _Block(block) {
    _Block.Reserve(size + 1 + TableAbstract::kJsonPadding);
  }

  char* data() const { return _Block.data(); }
  // Past the end of what is held, TableAbstract::kJsonPadding bytes may be read and written.
  size_t Room() const { return _Block.capacity(); }
  size_t at = 1;   // what is read up to
  size_t end = 1;  // of what is held
  bool Failed() const { return _Failed; }

  // Reads more of the text behind what is held from `at` on, which moves to the front; false at its end.
  bool More() {
    while (!_Failed && !_Stream.Ended()) {
      const size_t held = end - at;
      std::memmove(data() + 1, data() + at, held);
      at = 1;
      end = 1 + held;
      // A row longer than half a piece makes the pieces longer.
      if (Room() - TableAbstract::kJsonPadding - end < held) _Block.Reserve(2 * Room());
      const std::optional<size_t> read = _Stream.Read(data() + end, Room() - TableAbstract::kJsonPadding - end);
      _Failed = !read;
      if (read && *read > 0) {
        end += *read;
        return true;
      }
    }
    return false;
  }

  // The next character but white space, read up to; nothing at the end of the text.
  std::optional<char> Next() {
    do {
      while (at < end && IsSpace(data()[at])) ++at;
      if (at < end) return data()[at];
    } while (More());
    return std::nullopt;
  }

  // The place of the last closing brace before `before` that is followed, past white space, by a comma or a closing
  // bracket within what is held: where a row may end. Nothing when there is none from `at` on.
  std::optional<size_t> RowEndBefore(size_t before) const {
    while (before > at) {
      const size_t brace = std::string_view(data() + at, before - at).rfind('}');
      if (brace == std::string_view::npos) return std::nullopt;
      const size_t place = at + brace;
      size_t next = place + 1;
      while (next < end && IsSpace(data()[next])) ++next;
      if (next < end && (data()[next] == ',' || data()[next] == ']')) return place;
      before = place;
    }
    return std::nullopt;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  InflateStream& _Stream;
  HeapBytes& _Block;
  bool _Failed = false;
};

std::unique_ptr<TableAbstract> TableReader::ReadGroupInPieces(const GroupSchema& group, InflateStream& stream,
                                                              HeapBytes& block, size_t pieceSize) {
  if (IsStrict()) return nullptr;
  std::optional<Parse> own;
  Parse& parse = TakeParse(own);
  const Reading reading(*this);
  std::unique_ptr<TableAbstract> root = group.createRoot();
  Pieces pieces(stream, block, pieceSize);
  if (pieces.Next() != '{') return nullptr;
  ++pieces.at;
  std::optional<char> next = pieces.Next();
  while (next == '"') {
    // A list's name, which the game's files never escape. The parser never sees it, so a name that the JSON would
    // refuse, with a control character or bytes that are no UTF-8, is left to the whole text's reading to tell.
    ++pieces.at;
    const char* quote = nullptr;
    for (size_t searched = 0; !(quote = static_cast<const char*>(std::memchr(pieces.data() + pieces.at + searched, '"',
                                                                             pieces.end - pieces.at - searched)));) {
      searched = pieces.end - pieces.at;
      if (!pieces.More()) return nullptr;
    }
    const std::string_view name(pieces.data() + pieces.at, quote - (pieces.data() + pieces.at));
    const auto unread = [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; };
    if (std::ranges::any_of(name, unread) || !simdjson::validate_utf8(name.data(), name.size())) return nullptr;
    const auto list = std::ranges::find(group.lists, name, &ListSchema::name);
    pieces.at = quote - pieces.data() + 1;
    if (pieces.Next() != ':') return nullptr;
    ++pieces.at;
    if (pieces.Next() != '[') return nullptr;
    ++pieces.at;
    const bool known = list != group.lists.end();
    _List = known ? list->name : std::string_view();
    _Row.reset();
    if (!ReadListInPieces(known ? &*list : nullptr, known ? &StoreOf(*root, *list) : nullptr, pieces, parse)) {
      return nullptr;
    }
    next = pieces.Next();
    if (next != ',') break;
    ++pieces.at;
    if ((next = pieces.Next()) != '"') return nullptr;
  }
  if (next != '}') return nullptr;
  ++pieces.at;
  if (pieces.Next() || pieces.Failed()) return nullptr;
  ThrowFirstProblem();
  return root;
}

bool TableReader::ReadListInPieces(const ListSchema* list, RowStore* store, Pieces& pieces, Parse& parse) {
  std::optional<char> next = pieces.Next();
  while (next == '{') {
    // The longest run of whole rows held, or a shorter one where a closing brace is in a text.
    std::optional<size_t> last = pieces.RowEndBefore(pieces.end);
    Run run = Run::Unclosed;
    bool ended = false;
    while (last && (run = ReadRun(list, store, pieces, parse, *last, ended)) == Run::Unclosed) {
      last = pieces.RowEndBefore(*last);
    }
    if (run == Run::Fault) return false;
    if (run == Run::Unclosed) {
      if (!pieces.More()) return false;
      continue;
    }
    if (ended) return true;
    next = pieces.Next();
    if (next != ',') break;
    ++pieces.at;
    if ((next = pieces.Next()) != '{') return false;
  }
  if (next != ']') return false;
  ++pieces.at;
  return true;
}

TableReader::Run TableReader::ReadRun(const ListSchema* list, RowStore* store, Pieces& pieces, Parse& parse,
                                      size_t last, bool& ended) {
  char* const data = pieces.data();
  const size_t start = pieces.at - 1;
  const size_t size = last + 2 - start;
  // The characters around the run, which is read as an array, and past its end as the whole text is, which ends in
  // zeros. They are put back as it ends.
  class Bracket {
   public:
    Bracket(char* at, char mark) : _At(at), _Was(std::exchange(*at, mark)) {}
    ~Bracket() { *_At = _Was; }
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;

   private:
    char* _At;
    char _Was;
  };
  const Bracket opening(data + start, '['), closing(data + last + 1, ']'), beyond(data + last + 2, '\0');
  const simdjson::padded_string_view text(data + start, size, pieces.Room() - start);
  if (const simdjson::error_code error = parse.parser.iterate(text).get(parse.document)) {
    return error == simdjson::UNCLOSED_STRING ? Run::Unclosed : Run::Fault;
  }
  _End = data + start + size;
  try {
    Json rows{Take(parse.document.get_value())};
    if (list) {
      ReadList(*list, rows, *store);
    } else {
      Skip(rows.value);
    }
  } catch (const NotJsonError&) {
    return Run::Fault;
  }
  // The run may go past the end of the list, whose array then ends before it does.
  const char* listEnd = nullptr;
  ended = parse.document.current_location().get(listEnd) == simdjson::SUCCESS;
  pieces.at = ended ? listEnd - data : last + 1;
  return Run::Read;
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
  std::optional<Parse> own;
  Parse& parse = TakeParse(own);
  _ConvertsBooleans = false;
  const Reading reading(*this);
  Members members = Open(parse, json, padded);
  ReadMembers(VarsSchema(), -1, members, &vars);
  Close(parse);
  ThrowFirstProblem();
}

void TableReader::Report(std::string message) {
  TableProblem problem{std::string(_List), _Row, std::move(message)};
  if (IsStrict()) return _Problems->push_back(std::move(problem));
  // While the text is read, its first problem waits for the end of it, since a fault of the JSON itself comes first.
  if (!_Reading) throw TableError(problem.ToString());
  if (!_FirstProblem) _FirstProblem = std::move(problem);
}

void TableReader::ThrowFirstProblem() {
  if (_FirstProblem) throw TableError(std::exchange(_FirstProblem, std::nullopt)->ToString());
}

void TableReader::ReadList(const ListSchema& list, Json& json, RowStore& store) {
  if (json.type != json_type::array) {
    Skip(json.value);
    return Report("must be an array of rows");
  }
  for (auto entry : Take(json.value.get_array())) {
    _Row = store.size();
    store._Rows.push_back(list.createRow(store.RowRoom(list.rowSize)));
    Json row{Take(std::move(entry))};
    ReadRecord(list.row, list.keyField, row, store._Rows.back().get());
  }
}

void TableReader::ReadRecord(const RecordSchema& schema, int keyField, Json& json, void* record) {
  if (json.type != json_type::object) {
    Skip(json.value);
    return Report("must be an object");
  }
  Members members{Take(json.value.get_object())};
  ReadMembers(schema, keyField, members, record);
}

void TableReader::ReadMembers(const RecordSchema& schema, int keyField, Members& members, void* record) {
  bool lacksKey = keyField >= 0 && schema.fields[keyField].kind == ValueKind::Text;
  size_t position = 0;
  for (auto member : members.object) {
    simdjson::ondemand::field entry = Take(std::move(member));
    const simdjson::ondemand::raw_json_string key = entry.key();  // before its text is read, which consumes it
    // Exported rows list their fields in order, so the next field is nearly always the one, and its name is compared
    // as it stands in the text.
    if (position >= schema.fields.size() || !schema.quoted.Matches(position, key.raw())) {
      const std::string_view name = Take(entry.unescaped_key());
      const auto found = schema.positions.find(name);
      if (found == schema.positions.end()) {
        Skip(entry.value());
        if (IsStrict()) Report(fmt::format("unknown field \"{}\"", name));
        continue;
      }
      position = found->second;
    }
    const FieldSchema& field = schema.fields[position];
    void* const target = Advance(record, field.offset);
    Value raw = entry.value();
    bool isNull = false;
    std::optional<bool> read = ReadAtOnce(field, raw, IsStrict(), target);
    if (!read) {
      Json value{raw};
      isNull = value.type == json_type::null;
      read = ReadField(field, value, target);
    }
    if (!*read) {
      Report(fmt::format("{} must be {}{}, not {}", field.name, field.append ? "an array, each entry " : "",
                         kKindNames[static_cast<int>(field.kind)],
                         Minified(ValueText(ValueAfter(key.raw(), _End), _End)).substr(0, kMaxQuotedLength)));
    }
    if (lacksKey && std::cmp_equal(position, keyField)) lacksKey = isNull;
    ++position;
  }
  if (lacksKey) Report(fmt::format("{} is missing", schema.fields[keyField].name));
}

bool TableReader::ReadField(const FieldSchema& field, Json& json, void* target) const {
  if (!field.append) return ReadValue(field, json, target);
  const json_type type = json.type;
  if (type != json_type::array) {
    if (type == json_type::null) return !IsStrict() && Take(json.value.is_null());
    Skip(json.value);
    return false;
  }
  bool sound = true;
  for (auto entry : Take(json.value.get_array())) {
    Json value{Take(std::move(entry))};
    if (!sound) {
      Skip(value.value);
    } else if (!ReadValue(field, value, field.append(target))) {
      sound = false;
    }
  }
  return sound;
}

bool TableReader::ReadValue(const FieldSchema& field, Json& json, void* target) const {
  const bool strict = IsStrict();
  Value& value = json.value;
  const json_type type = json.type;
  bool read = false;
  switch (field.kind) {
    case ValueKind::Bool:
      read = ReadBoolean(value, type, _ConvertsBooleans && !strict, *static_cast<bool*>(target));
      break;
    case ValueKind::UInt8: read = ReadInteger(value, type, strict, *static_cast<uint8_t*>(target)); break;
    case ValueKind::Int16: read = ReadInteger(value, type, strict, *static_cast<int16_t*>(target)); break;
    case ValueKind::Int32: read = ReadInteger(value, type, strict, *static_cast<int32_t*>(target)); break;
    case ValueKind::UInt32: read = ReadInteger(value, type, strict, *static_cast<uint32_t*>(target)); break;
    case ValueKind::UInt64: read = ReadInteger(value, type, strict, *static_cast<uint64_t*>(target)); break;
    case ValueKind::Float: read = ReadFloat(value, type, strict, *static_cast<float*>(target)); break;
    case ValueKind::Text: read = ReadText(value, type, strict, *static_cast<std::string*>(target)); break;
    case ValueKind::Enum: read = ReadEnum(value, type, strict, *field.members, target); break;
  }
  return read;
}

}  // namespace farland::TBL
