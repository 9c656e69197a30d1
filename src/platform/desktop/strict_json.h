#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"
#include "support/strings.h"

// How the SDK reads JSON: a missing member is a fault, a null one is accepted, and a number may come as text.
namespace farland::VessaDesktop {

class MalformedJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool JsonDataHasKey(const Json& value, const std::string& key);

// All of these throw MalformedJson.
Json RequireJson(std::string_view text);
const Json& RequireMember(const Json& object, const std::string& key);
// Null reads as the empty text.
std::string RequireText(const Json& object, const std::string& key);
bool RequireBool(const Json& object, const std::string& key);
// Those elements of the array `key` that have the member `marker`; none if it is null.
std::vector<Json> RequireRecords(const Json& object, const std::string& key, const std::string& marker);

template <class T = int32_t>
T RequireNumber(const Json& object, const std::string& key) {
  if (const auto number = ParseNumber<T>(RequireText(object, key))) return *number;
  throw MalformedJson(key + " is no integer");
}

}  // namespace farland::VessaDesktop
