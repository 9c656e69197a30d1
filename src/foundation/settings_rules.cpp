/*
 * Checks the merged settings against a fixed table of paths and the kind of value each must hold.
 * Validate walks the table from the top, reads each value through Settings::Value and throws at
 * the first one that fails the test of its kind. Holds decides and WhatItMustBe words the error;
 * both switch over the same Kind, so a new kind needs a case in each.
 */
#include <algorithm>
#include <stdexcept>

#include "foundation/settings.h"
#include "support/strings.h"

namespace farland {
namespace {

enum class Kind { Text, Flag, Key, OptionalKey, Address, Addresses, Port };

struct Rule {
  std::string_view path;
  Kind kind;
};

// A value of the wrong kind would not fail where it is read: it would become a host "42", or an empty key that only
// fails in the middle of a scene.
constexpr Rule kRules[] = {
    {"preferences.key", Kind::Key},
    {"preferences.previousKey", Kind::OptionalKey},
    {"desktop_sdk.preferencesKey", Kind::Key},
    {"assets.PASSWORD", Kind::OptionalKey},
    {"network.cipherKey", Kind::Text},
    {"network.developerToken", Kind::Text},
    {"network.allowPlainHttp", Kind::Flag},
    {"SDKConfiguration.sdk_url", Kind::Address},
    {"log.address", Kind::Address},
    {"options.contentHost", Kind::Address},
    {"events.surveyUrl", Kind::Address},
    {"platform.web_api_url", Kind::Address},
    {"platform.web_api_key", Kind::Text},
    {"platform.social_graph_url", Kind::Address},
    {"platform.social_graph_plain_url", Kind::Address},
    {"desktop_sdk.devUrl", Kind::Address},
    {"desktop_sdk.testUrl", Kind::Address},
    {"desktop_sdk.liveUrl", Kind::Address},
    {"lookups.probeHost", Kind::Text},
    {"lookups.geolocation", Kind::Address},
    {"lookups.translation", Kind::Address},
    {"lookups.addressEchoes", Kind::Addresses},
    {"legacy_socket.host", Kind::Text},
    {"legacy_socket.port", Kind::Port},
};

// The size counts bytes, so in UTF-8 a key of 15 ASCII letters and one "é" has 17 and fails.
bool IsKey(const Json& value) {
  if (!value.is_string()) return false;
  const size_t size = value.get_ref<const std::string&>().size();
  return size == 16 || size == 24 || size == 32;
}

// Empty turns the service off.
bool IsAddress(const Json& value) {
  // The type test has to come first, because get_ref throws for a value that is no string.
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return text.empty() || ((text.starts_with("http://") || text.starts_with("https://")) && text.find(' ') == text.npos);
}

bool Holds(Kind kind, const Json& value) {
  switch (kind) {
    case Kind::Text: return value.is_string();
    case Kind::Flag: return value.is_boolean();
    case Kind::Key: return IsKey(value);
    case Kind::OptionalKey: return IsKey(value) || value == "";
    case Kind::Address: return IsAddress(value);
    // An empty list passes, and so does an empty entry, since IsAddress accepts empty text.
    case Kind::Addresses: return value.is_array() && std::ranges::all_of(value, IsAddress);
    // A number written as 80.0 is no integer and fails. Reading 64 bits keeps 65536 out of range,
    // where a 16-bit read would wrap it to 0.
    case Kind::Port: return value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 65535;
  }
  return false;
}

std::string_view WhatItMustBe(Kind kind) {
  switch (kind) {
    case Kind::Text: return "a text";
    case Kind::Flag: return "true or false";
    case Kind::Key: return "a text of 16, 24 or 32 characters";
    case Kind::OptionalKey: return "empty, or a text of 16, 24 or 32 characters";
    case Kind::Address: return "empty, or an address that starts with http:// or https://";
    case Kind::Addresses: return "a list of addresses that start with http:// or https://";
    case Kind::Port: return "a whole number from 0 to 65535";
  }
  return {};
}

}  // namespace

void Settings::Validate() {
  for (const auto& [path, kind] : kRules) {
    const Json value = Value(path);
    // An unset setting passes whatever its kind, even Key, so Holds never sees null from here.
    if (value.is_null() || Holds(kind, value)) continue;
    throw std::runtime_error(fmt::format("The setting {} must be {}", path, WhatItMustBe(kind)));
  }
}

}  // namespace farland
