#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "support/text_format.h"

namespace farland {

// The text of a key in the current language, or the key itself when it has none.
std::string ToLocales(std::string_view key, bool useNewLineReplace = true);

// The same with its placeholders filled: ToLocales("Level_Required", 12).
template <class First, class... Rest>
  requires(!std::same_as<First, bool>)
std::string ToLocales(std::string_view key, const First& first, const Rest&... rest) {
  return FormatText(ToLocales(key), first, rest...);
}

template <class First, class... Rest>
std::string ToLocales(std::string_view key, std::same_as<bool> auto useNewLineReplace, const First& first,
                      const Rest&... rest) {
  return FormatText(ToLocales(key, useNewLineReplace), first, rest...);
}

}  // namespace farland
