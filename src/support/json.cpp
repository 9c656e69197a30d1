/*
 * Parses and writes JSON, and reads its values leniently. Integers and bools both lean on the
 * reading as a real, and strings go through the text parsers. What cannot be converted gives
 * nullopt.
 */
#include "support/json.h"

#include "support/numeric.h"
#include "support/strings.h"

namespace farland {

std::optional<Json> ParseJson(std::string_view text) {
  // Copying and writing a document recurse, so its depth must not be up to the sender.
  constexpr int kMaxDepth = 128;
  bool tooDeep = false;
  const auto limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    // Once set, the flag stays set, so later events are refused too and the rest of the text
    // builds nothing.
    tooDeep |= depth > kMaxDepth;
    return !tooDeep;
  };
  Json value = Json::parse(text, limitDepth, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // A refused value only drops out of its parent, which can still be a valid document, so the flag
  // needs its own check.
  if (tooDeep || value.is_discarded()) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(value));
}

std::string WriteJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The result points into `object` or to a static null, so `object` must outlive it. An exact match
// wins over an earlier one in another case: in {"ID":1,"id":2}, "id" gives 2 and "Id" gives 1.
const Json& JsonMember(const Json& object, std::string_view name) {
  static const Json kNull;
  if (!object.is_object()) return kNull;
  const auto& members = object.get_ref<const Json::object_t&>();
  for (const auto& [key, value] : members) {
    if (key == name) return value;
  }
  for (const auto& [key, value] : members) {
    if (key.size() == name.size() && EqualsIgnoreCase(key, name)) return value;
  }
  return kNull;
}

std::optional<int64_t> JsonAsInteger(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Integers are tried before the real, since a double loses digits beyond 2^53.
    if (const auto number = ParseNumber<int64_t>(text)) return number;
    // Text above the signed range keeps its 64 bits: "18446744073709551615" gives -1.
    if (const auto number = ParseNumber<uint64_t>(text)) return static_cast<int64_t>(*number);
  }
  const std::optional<double> real = JsonAsReal(value);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  return real ? std::optional(RoundToInt<int64_t>(*real)) : std::nullopt;
}

std::optional<double> JsonAsReal(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return ParseNumber<double>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<bool> JsonAsBool(const Json& value) {
  if (const auto number = JsonAsReal(value)) return *number != 0;
  if (value.is_string()) return ParseBool(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> JsonAsText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

}  // namespace farland
