/*
 * Reads members out of JSON and throws MalformedJson where the text or a member is not as
 * required. RequireText sits under the readers of flags and numbers, which is why true and "true"
 * give the same flag.
 */
#include "platform/desktop/strict_json.h"

namespace farland::VessaDesktop {

bool JsonDataHasKey(const Json& value, const std::string& key) { return value.is_object() && value.contains(key); }

Json RequireJson(std::string_view text) {
  if (std::optional<Json> json = ParseJson(text)) return std::move(*json);
  throw MalformedJson("the text is no JSON");
}

const Json& RequireMember(const Json& object, const std::string& key) {
  // Checked first, because operator[] on a constant object must not be given a missing key. The
  // reference returned lives only as long as object does.
  if (!JsonDataHasKey(object, key)) throw MalformedJson(key + " is missing");
  return object[key];
}

std::string RequireText(const Json& object, const std::string& key) {
  const Json& member = RequireMember(object, key);
  if (member.is_null()) return {};
  // A member that is not text is written back as JSON, so 5 becomes "5".
  return member.is_string() ? member.get<std::string>() : WriteJson(member);
}

bool RequireBool(const Json& object, const std::string& key) {
  if (const auto flag = ParseBool(RequireText(object, key))) return *flag;
  throw MalformedJson(key + " is neither true nor false");
}

std::vector<Json> RequireRecords(const Json& object, const std::string& key, const std::string& marker) {
  const Json& list = RequireMember(object, key);
  if (!list.is_array() && !list.is_null()) throw MalformedJson(key + " is no list");
  std::vector<Json> records;
  for (const Json& element : list) {
    // An element without the marker is skipped, not a fault: with the marker "KEY", [{"KEY":1},{}]
    // gives one record.
    if (JsonDataHasKey(element, marker)) records.push_back(element);
  }
  return records;
}

}  // namespace farland::VessaDesktop
