#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

inline constexpr std::string_view kWhitespace = " \t\r\n\v\f";

// The result points into `text`.
std::string_view TrimView(std::string_view text, std::string_view characters = kWhitespace);
std::string Trim(std::string_view text, std::string_view characters = kWhitespace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhitespace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhitespace);
bool IsBlank(std::string_view text);

enum class EmptyParts { Keep, Drop };

// With empty parts kept, an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
// Calls `use` on the parts that Split would give with empty parts dropped, without copying them, until it gives
// false; gives whether it went through.
template <class Use>
bool ForEachPart(std::string_view text, char separator, Use use) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    if (end > start && !use(text.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}
std::string Join(std::span<const std::string> parts, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);

// By Unicode's simple case mapping, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
// A letter of any script, a decimal digit, or a connector such as '_'.
bool IsWordCharacter(char32_t point);
// Draws nothing and takes no room: a control other than the tab, or a format character such as a zero-width space.
bool IsZeroWidthCharacter(char32_t point);
// Draws nothing: a space of any width, a tab, or what takes no room.
bool IsBlankCharacter(char32_t point);
// Without the blank lines at its ends, and with each run of them inside it as one.
std::string WithoutBlankLines(std::string_view text);

// The whole text as a decimal number, whatever the locale. Surrounding blanks and a leading '+' are allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = TrimView(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// Escapes every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
// The same, but a '/' stays: for a path of several names.
std::string PercentEncodePath(std::string_view path);
std::string PercentDecode(std::string_view text);

}  // namespace farland
