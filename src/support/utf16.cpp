/*
 * Converts text between UTF-8, code points and UTF-16 units, with utf8proc reading and writing the
 * UTF-8. The conversions meet at code points, and Utf16Substring goes there and back. Malformed
 * parts are replaced on the way, so they do not survive a round trip. The case mappings work on
 * the units directly.
 */
#include "support/utf16.h"

#include <utf8proc.h>

namespace farland {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateBits = 0x3FF;

}  // namespace

std::u32string ToCodePoints(std::string_view text) {
  std::u32string points;
  while (!text.empty()) {
    utf8proc_int32_t point = 0;
    const auto used =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &point);
    points += used > 0 ? static_cast<char32_t>(point) : kReplacement;
    // A bad sequence costs one byte, so the loop moves on and valid text right after it is kept.
    text.remove_prefix(used > 0 ? static_cast<size_t>(used) : 1);
  }
  return points;
}

std::string FromCodePoints(std::u32string_view points) {
  std::string text;
  for (const char32_t point : points) {
    const auto value = static_cast<utf8proc_int32_t>(point);
    utf8proc_uint8_t bytes[4];
    // The encoder does not check its input, so surrogates and values above 0x10FFFF are replaced
    // first.
    const auto used = utf8proc_encode_char(utf8proc_codepoint_valid(value) ? value : int{kReplacement}, bytes);
    text.append(bytes, bytes + used);
  }
  return text;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (const char32_t point : ToCodePoints(text)) {
    if (point < kFirstPaired) {
      units += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits 0xDE00.
      units += static_cast<char16_t>(kHighSurrogate | ((point - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogate | (point & kSurrogateBits));
    }
  }
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::u32string points;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    // A surrogate without its partner passes through alone and becomes U+FFFD in FromCodePoints.
    if ((point & ~kSurrogateBits) == kHighSurrogate && i + 1 < units.size() &&
        (units[i + 1] & ~kSurrogateBits) == kLowSurrogate) {
      point = kFirstPaired + ((point & kSurrogateBits) << 10) + (units[++i] & kSurrogateBits);
    }
    points += point;
  }
  return FromCodePoints(points);
}

int Utf16Length(std::string_view text) { return static_cast<int>(ToUtf16(text).size()); }

std::string Utf16Substring(std::string_view text, size_t start, size_t length) {
  std::u32string kept;
  size_t position = 0;
  for (const char32_t point : ToCodePoints(text)) {
    const size_t end = position + (point < kFirstPaired ? 1 : 2);
    // Subtracting start, rather than adding length to it, keeps the default npos from overflowing.
    // In "a", U+1F600, "b", a range of 0 and 2 keeps only "a".
    if (position >= start && end - start <= length) kept += point;
    position = end;
  }
  return FromCodePoints(kept);
}

namespace {

bool IsSurrogateUnit(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

template <utf8proc_int32_t (*Map)(utf8proc_int32_t)>
std::u16string MapUnits(std::u16string_view units) {
  std::u16string mapped(units);
  for (char16_t& unit : mapped) {
    // Half of a pair is no character, so it has no case of its own.
    if (IsSurrogateUnit(unit)) continue;
    const utf8proc_int32_t to = Map(unit);
    if (to > 0 && to < 0x10000 && !IsSurrogateUnit(static_cast<char16_t>(to))) unit = static_cast<char16_t>(to);
  }
  return mapped;
}

}  // namespace

std::u16string UpperUnits(std::u16string_view units) { return MapUnits<utf8proc_toupper>(units); }
std::u16string LowerUnits(std::u16string_view units) { return MapUnits<utf8proc_tolower>(units); }

}  // namespace farland
