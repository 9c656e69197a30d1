#pragma once

#include <string_view>

#include "support/json.h"

namespace farland {

// Every host and key of the client. The setting "log.address" is the member "address" of the built-in resource
// settings/log.json, unless the overlay has {"log": {"address": ...}}.
class Settings {
 public:
  // For the start of the process: takes the file after --settings as the overlay, and gives the device its platform
  // kind and application version. Throws when that file is no JSON object, or a setting is not what it must be.
  static void Initialize();
  // Throws one line that names the first setting that is not what it must be, and what that is.
  static void Validate();

  template <class T>
  static T Get(std::string_view path, T fallback = {}) {
    return JsonAs<T>(Value(path), std::move(fallback));
  }
  // Null when unset. An object comes with the overlay's members merged in.
  static Json Value(std::string_view path);

  // Both add to the overlay, which lasts as long as the engine. Objects are merged; anything else is replaced.
  static void Overlay(const Json& sections);
  static void Set(std::string_view path, Json value);
};

}  // namespace farland
