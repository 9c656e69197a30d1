#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rx/subject.h"

namespace farland {

// Turns the text keys of layouts into the player's language. The game installs the translator.
class TextKeys {
 public:
  // Gives no value for a key that it does not know.
  using Translator = std::function<std::optional<std::string>(const std::string& key)>;

  static void Install(Translator translator);
  // Call when the language or the loaded texts have changed: every keyed text reads its key again.
  static void Refresh();

  static std::optional<std::string> Find(const std::string& key);
  // An unknown key stands for itself.
  static std::string Translate(const std::string& key) { return Find(key).value_or(key); }
  static const Subject<>& Changed();
};

}  // namespace farland
