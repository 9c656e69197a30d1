/*
 * Weighs text one code point at a time, to cut it or to test its total against a range, and tests
 * names with a narrower alphabet and a second scale. The scales differ: a Thai letter weighs 2 in
 * the first and 1 in the second.
 */
#include "rules/name_checks.h"

#include <algorithm>

#include "support/utf16.h"

namespace farland::Helpers {
namespace {

constexpr int kLightestName = 4;
constexpr int kHeaviestName = 12;

int Weight(char32_t point) { return point < 0x80 ? 1 : point < 0x10000 ? 2 : 4; }

// 0 for a character that no name may hold.
int NameWeight(char32_t point) {
  const auto within = [point](char32_t first, char32_t last) { return point >= first && point <= last; };
  if (within('a', 'z') || within('A', 'Z') || within('0', '9') || within(0x0E00, 0x0E7F)) return 1;
  return within(0xAC00, 0xD7A3) ? 2 : 0;
}

}  // namespace

std::string TrimStringWithLengthOfByte(std::string_view sVal, int iByteLength) {
  std::u32string kept;
  for (const char32_t point : ToCodePoints(sVal)) {
    iByteLength -= Weight(point);
    // The first character that does not fit ends the text, even if a lighter one follows: "a가b"
    // cut to 2 gives "a".
    if (iByteLength < 0) break;
    kept += point;
  }
  return FromCodePoints(kept);
}

bool CheckLengthOfByte(std::string_view sVal, int iMinLengh, int iMaxLengh) {
  int weight = 0;
  for (const char32_t point : ToCodePoints(sVal)) weight += Weight(point);
  return weight >= iMinLengh && weight <= iMaxLengh;
}

bool HasOnlyNameLetters(std::string_view str) { return std::ranges::all_of(ToCodePoints(str), NameWeight); }

bool IsEnableThaiString(std::string_view str) {
  int weight = 0;
  for (const char32_t point : ToCodePoints(str)) {
    // A forbidden letter fails the name at once. Empty text passes HasOnlyNameLetters but fails
    // here, with a weight of 0.
    if (NameWeight(point) == 0) return false;
    weight += NameWeight(point);
  }
  return weight >= kLightestName && weight <= kHeaviestName;
}

}  // namespace farland::Helpers
