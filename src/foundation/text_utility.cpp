/*
 * Filters text one code point at a time, formats colours and amounts, and looks up command-line
 * switches and file extensions. The filters hand a test to KeepOnly, which decodes the text, drops
 * what fails and encodes the rest. Both switch functions start from ArgumentsFrom and judge by the
 * length of what it returns. Nothing here is stored between calls.
 */
#include "foundation/text_utility.h"

#include <algorithm>
#include <filesystem>

#include "engine/device/device.h"
#include "support/numeric.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "support/utf16.h"

namespace farland::Utility {
namespace {

struct CharactorValidateRangeData {
  char32_t min, max;
};

// Both ends of a row are inclusive. The ASCII row covers control characters too, so tabs and line
// breaks survive the filter, while U+00E9 lies in no row and is dropped.
constexpr CharactorValidateRangeData kValidRanges[] = {
    {0x0000, 0x007F},  // ASCII
    {0x1100, 0x11FF},  // Hangul jamo
    {0x1F90, 0x1F9F},  // a row of Greek Extended
    {0x2F00, 0x2FDF},  // Kangxi radicals
    {0x3040, 0x3090},  // hiragana
    {0x30A0, 0x30FF},  // katakana
    {0x3100, 0x312F},  // bopomofo
    {0x3130, 0x318F},  // Hangul compatibility jamo
    {0x4E00, 0x9FD5},  // unified ideographs
    {0xAC00, 0xD7AF},  // Hangul syllables
    {0xF900, 0xF921},  // compatibility ideographs
};

constexpr std::string_view CONVERT_APPEND = "{0:#,###}";
constexpr std::string_view CONVERT_APPEND_PLUS = "+{0:#,###}";
constexpr std::string_view CONVERT_APPEND_MINUS = "-{0:#,###}";
constexpr std::string_view APPEND_ZERO = "0";

bool isValidateCharacter(char32_t charNum) {
  return std::ranges::any_of(kValidRanges, [&](auto range) { return range.min <= charNum && charNum <= range.max; });
}

// Works on code points rather than bytes, so a multi-byte character is kept or dropped whole.
std::string KeepOnly(std::string_view text, bool (*keeps)(char32_t)) {
  std::u32string points = ToCodePoints(text);
  std::erase_if(points, std::not_fn(keeps));
  return FromCodePoints(points);
}

// The switch and all that follows it; empty when it is not there.
std::span<const std::string> ArgumentsFrom(std::string_view name) {
  const std::vector<std::string>& all = Device::Facts().CommandLine;
  return {std::find_if(all.begin(), all.end(), [&](auto& argument) { return EqualsIgnoreCase(argument, name); }),
          all.end()};
}

}  // namespace

std::string GetOnlyHanOrAlphabet(std::string_view str) { return KeepOnly(str, isValidateCharacter); }

// All or nothing: one dropped character turns the whole text into "", and an empty input gives ""
// as well.
std::string CheckDeleteEmojis(std::string_view str) { return std::string(EraseEmojis(str) == str ? str : ""); }

std::string TrimSpecialChar(std::string_view szBuf) { return KeepOnly(szBuf, IsWordCharacter); }

std::string UnicodeToUTF8(std::string_view strFrom) {
  std::string escaped;
  for (const uint8_t byte : strFrom) escaped += fmt::format("%{:02X}", byte);
  return escaped;
}

std::string ReplaceNewLines(std::string_view source, std::string_view replaceWith) {
  // The pair must go first: were "\r" replaced before it, "\r\n" would become two breaks. With
  // "|", "a\r\nb\rc" gives "a|b|c".
  return Replace(Replace(Replace(source, "\r\n", "\n"), "\r", "\n"), "\n", replaceWith);
}

std::string ColorToHex(Color c) {
  // Clamping holds each channel to two hex digits: 0.2 gives 51, "33", and 1.5 gives "FF".
  const auto byte = [](float channel) { return RoundToInt(std::clamp(channel, 0.f, 1.f) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

std::string ConvertToMoneyString(int64_t iNumber, bool bAppendPlus) {
  if (iNumber == 0) return std::string(APPEND_ZERO);
  // The pattern supplies the sign, so only the magnitude is passed. Negating after the cast to
  // unsigned keeps the lowest int64_t defined, where a signed negation would overflow.
  if (iNumber < 0) return FormatText(CONVERT_APPEND_MINUS, -static_cast<uint64_t>(iNumber));
  return FormatText(bAppendPlus ? CONVERT_APPEND_PLUS : CONVERT_APPEND, iNumber);
}

bool IsNumeric(std::string_view szData) { return ConverToInt(szData).has_value(); }

std::optional<int32_t> ConverToInt(std::string_view szData) { return ParseNumber<int32_t>(szData); }

std::optional<std::string> FindEnvArgument(std::string_view name) {
  const std::span<const std::string> arguments = ArgumentsFrom(name);
  // Element 0 is the switch itself. A switch that ends the command line therefore has no value
  // here, yet ExistEnvArgument still reports it.
  return arguments.size() > 1 ? std::optional(arguments[1]) : std::nullopt;
}

bool ExistEnvArgument(std::string_view name) { return !ArgumentsFrom(name).empty(); }

std::optional<std::string> GetFileExtFromPath(std::string_view szPath, bool bIgnoreMeta) {
  const size_t slash = szPath.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::filesystem::path folder = szPath.substr(0, slash), name = szPath.substr(slash + 1);
  // The folder is tested first because directory_iterator throws on one that does not exist.
  if (name.empty() || !is_directory(folder)) return std::nullopt;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path& file = entry.path();
    // stem() removes only the last extension: "sword.png.meta" has the stem "sword.png" and does
    // not match "sword". Directory order is unspecified, so among several matches any may be
    // returned.
    if (!entry.is_regular_file() || file.stem() != name) continue;
    if (bIgnoreMeta || file.extension() != ".meta") return file.extension().string();
  }
  return std::nullopt;
}

}  // namespace farland::Utility
