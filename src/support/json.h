#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/enum_names.h"

namespace farland {

// Objects keep their members in the order written.
using Json = nlohmann::ordered_json;

// Nothing when the text is malformed or nested absurdly deep. Comments and a byte order mark are allowed.
std::optional<Json> ParseJson(std::string_view text);

// Compact unless `indent` is given. Never throws: malformed UTF-8 is replaced.
std::string WriteJson(const Json& value, int indent = -1);

// The member of that name, or else of that name in another case; a null value when there is none.
const Json& JsonMember(const Json& object, std::string_view name);

// Servers and hand-edited files are loose about types: "12" reads as a number, 12 as a text, 1 as true.
std::optional<int64_t> JsonAsInteger(const Json& value);
std::optional<double> JsonAsReal(const Json& value);
std::optional<bool> JsonAsBool(const Json& value);
std::optional<std::string> JsonAsText(const Json& value);

// T is a number, bool, std::string, an enumeration (by number or name) or a std::vector of those.
template <class T>
T JsonAs(const Json& value, T fallback = {}) {
  if constexpr (std::is_same_v<T, bool>) {
    return JsonAsBool(value).value_or(fallback);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return JsonAsText(value).value_or(std::move(fallback));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(JsonAsReal(value).value_or(fallback));
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (value.is_string()) return ParseEnum<T>(value.get_ref<const std::string&>(), true).value_or(fallback);
    }
    const std::optional<int64_t> number = JsonAsInteger(value);
    return number ? static_cast<T>(*number) : fallback;
  } else {
    if (!value.is_array()) return fallback;
    T elements;
    for (const Json& element : value) elements.push_back(JsonAs<typename T::value_type>(element));
    return elements;
  }
}

template <class T>
T JsonGet(const Json& object, std::string_view name, T fallback = {}) {
  return JsonAs<T>(JsonMember(object, name), std::move(fallback));
}

// Leaves `field` as it is when the member is missing or unreadable.
template <class T>
void JsonRead(const Json& object, std::string_view name, T& field) {
  field = JsonGet<T>(object, name, field);
}

}  // namespace farland
