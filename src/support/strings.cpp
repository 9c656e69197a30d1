/*
 * Trims, splits, joins, compares and escapes UTF-8 text independently of the locale. Splitting,
 * trimming and percent escapes work on bytes, while case mapping and the blank and word tests work
 * on code points through utf8proc. Several functions build on others here: Replace is a Split and
 * a Join, and EqualsIgnoreCase compares two lowered copies.
 */
#include "support/strings.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>

#include "support/utf16.h"

namespace farland {
namespace {

std::string MapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  // Asset keys and paths are looked up this way many times a frame, and nearly all are plain ASCII.
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string mapped(text);
    // The other case of an ASCII letter is ASCII too, so each byte can be replaced in place.
    for (char& c : mapped) c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return mapped;
  }
  // Beyond ASCII the other case may take a different number of bytes, so the text is rebuilt from
  // its code points.
  std::u32string points = ToCodePoints(text);
  for (char32_t& point : points) point = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(point)));
  return FromCodePoints(points);
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

std::string_view TrimView(std::string_view text, std::string_view characters) {
  // When every character is to be trimmed the search gives npos, which min turns into the whole
  // length.
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
  // On an empty rest npos + 1 wraps to 0 and gives an empty view. "  ab " has become "ab " here;
  // the last kept index is 1, so two characters stay.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string Trim(std::string_view text, std::string_view characters) { return std::string(TrimView(text, characters)); }

std::string TrimStart(std::string_view text, std::string_view characters) {
  return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) { return TrimView(text).empty(); }

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
  std::vector<std::string> parts;
  while (true) {
    // An empty separator would be found at 0 forever; instead the whole text is one part.
    const size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view part = text.substr(0, at);
    if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
    // Checked after the part is added, so a separator at the end leaves a last empty part: "a,"
    // gives "a" and "".
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
  return fmt::format("{}", fmt::join(parts, separator));
}

// Empty parts are kept, so neighbouring matches each count: "a--b" with "-" to "+" splits into
// "a", "", "b" and joins to "a++b". Inserted text is not searched again, and an empty `from`
// changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

std::string ToUpper(std::string_view text) { return MapCase(text, utf8proc_toupper); }

// Code points are mapped one to one, so "ß" and "ss" stay different.
bool EqualsIgnoreCase(std::string_view left, std::string_view right) { return ToLower(left) == ToLower(right); }

// Combining marks are not among these categories, nor are number signs such as "½".
bool IsWordCharacter(char32_t point) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(point));
  return category == UTF8PROC_CATEGORY_LL || category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT ||
         category == UTF8PROC_CATEGORY_LO || category == UTF8PROC_CATEGORY_ND || category == UTF8PROC_CATEGORY_PC;
}

bool IsZeroWidthCharacter(char32_t point) {
  // Texts are mostly ASCII, and are measured letter by letter.
  if (point < 0x80) return (point < U' ' && point != U'\t') || point == 0x7F;
  const auto code = static_cast<utf8proc_int32_t>(point);
  const utf8proc_category_t category = utf8proc_category(code);
  // The ignorable property adds characters outside the two categories, such as variation
  // selectors.
  return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF || utf8proc_get_property(code)->ignorable;
}

bool IsBlankCharacter(char32_t point) {
  if (point < 0x80) return point <= U' ' || point == 0x7F;
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(point));
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
         IsZeroWidthCharacter(point);
}

// A line of nothing but spaces or zero-width characters counts as blank. "\na\n\n\nb\n" gives
// "a\n\nb".
std::string WithoutBlankLines(std::string_view text) {
  std::string kept;
  bool parted = false;
  for (const std::string& line : Split(text, "\n")) {
    if (std::ranges::all_of(ToCodePoints(line), IsBlankCharacter)) {
      // Only remembered here, and written once another line follows, so blank lines at the start
      // or the end leave nothing.
      parted = !kept.empty();
      continue;
    }
    if (!kept.empty()) kept += parted ? "\n\n" : "\n";
    kept += line;
    parted = false;
  }
  return kept;
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string word = ToLower(TrimView(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    // The cast keeps bytes above 0x7f from being formatted as negative numbers: "é" gives
    // "%C3%A9".
    encoded += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
  }
  return encoded;
}

std::string PercentEncodePath(std::string_view path) {
  std::string encoded;
  // Encoding byte by byte is enough, since no escape depends on its neighbours.
  for (const char c : path) encoded += c == '/' ? std::string(1, c) : PercentEncode(std::string_view(&c, 1));
  return encoded;
}

// Goes through once, so "%2541" gives "%41" and no further. The result may hold any byte, zero
// included, and a '+' stays a '+'.
std::string PercentDecode(std::string_view text) {
  std::string decoded;
  while (!text.empty()) {
    uint8_t byte = 0;
    // Both digits must be read, or the '%' is kept as it stands and decoding goes on after it:
    // "100%" and "%4g" come out unchanged.
    const bool escaped = text[0] == '%' && text.size() >= 3 &&
                         std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
    decoded += escaped ? static_cast<char>(byte) : text[0];
    text.remove_prefix(escaped ? 3 : 1);
  }
  return decoded;
}

}  // namespace farland
