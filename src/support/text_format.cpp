/*
 * Formats numbers and fills text templates without consulting the locale. FormatTextWith scans the
 * template and hands each placeholder to Fill, which picks the argument, has TextArgument::Format
 * turn it into text and pads the result. Numbers with a pattern become a Decimal, and
 * FormatDecimal turns a named pattern into a picture or picks one of the sections before Draw
 * writes it. Strings, dates, hexadecimal and plain integers leave that path early.
 */
#include "support/text_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "support/strings.h"
#include "support/utf16.h"

namespace farland {
namespace {

constexpr size_t kNone = std::string_view::npos;

// A number as decimal digits, so that rounding never sees binary noise: 2.675 is 2.675 and rounds to 2.68.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;  // how many of the digits stand before the point; may lie outside them

  // Splits the shortest scientific form into digits and exponent. 2.675 is written "2.675e+00" and
  // gives digits "2675" with point 1; 0.05 is written "5e-02" and gives digits "5" with point -1.
  template <std::floating_point T>
  static Decimal From(T value) {
    char buffer[32];
    const std::string_view text(
        buffer, std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr);
    const size_t exponent = text.find('e');
    return {value < 0, Replace(text.substr(0, exponent), ".", ""), *ParseNumber<int>(text.substr(exponent + 1)) + 1};
  }

  bool IsZero() const { return digits.find_first_not_of('0') == kNone; }

  // Leaves exactly `decimals` digits after the point.
  void Round(int decimals) {
    // At least one zero goes in front so that a carry has somewhere to land, and more when the
    // point lies left of the digits. 9.99 to one decimal goes from "0999" through "099" to "100"
    // with point 2, which reads 10.0.
    const int padding = std::max(1, 1 - point);
    digits.insert(0, padding, '0');
    point += padding;
    const size_t kept = point + decimals;
    bool carry = kept < digits.size() && digits[kept] >= '5';
    digits.resize(kept, '0');
    for (size_t i = kept; carry; --i) {
      carry = digits[i - 1] == '9';
      digits[i - 1] = carry ? '0' : static_cast<char>(digits[i - 1] + 1);
    }
  }
};

// One section of a pattern such as "+#,##0.0#%".
struct Picture {
  std::string_view prefix, whole, fraction, suffix;

  explicit Picture(std::string_view pattern) {
    size_t first = std::min(pattern.find_first_of("0#"), pattern.size());
    const size_t end = std::min(pattern.find_first_not_of(',', pattern.find_last_of("0#") + 1), pattern.size());
    // A picture may start with its point, as ".##" does; the point then belongs to the body and
    // not to the prefix.
    if (first > 0 && first < end && pattern[first - 1] == '.') --first;
    const std::string_view body = pattern.substr(first, std::max(first, end) - first);
    const size_t point = body.find('.');
    prefix = pattern.substr(0, first);
    // These are views into the pattern, so its text has to outlive the picture.
    whole = body.substr(0, point);
    fraction = point == kNone ? "" : body.substr(point + 1);
    suffix = pattern.substr(first + body.size());
  }
};

std::string Grouped(std::string digits) {
  // Works from the right so that an inserted comma never shifts the places still to come:
  // "1234567" becomes "1234,567" and then "1,234,567".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, 1, ',');
  return digits;
}

// Fills the places from the right; the leftmost takes all digits that are left over.
std::string FillPlaces(std::string_view places, std::string digits) {
  std::string text;
  // Stops before place 0, whose digits come from the return line. "00-00" with "1234" takes 4, 3,
  // the literal '-' and 2, then puts the remaining "1" in front: "12-34".
  for (size_t i = places.size(); i-- > 1;) {
    if (places[i] != '0' && places[i] != '#') {
      text.insert(0, 1, places[i]);
    } else if (!digits.empty()) {
      text.insert(0, 1, digits.back());
      digits.pop_back();
    }
  }
  return digits + text;
}

std::string Draw(Decimal number, std::string_view pattern) {
  if (pattern.find_first_of("0#") == kNone) return std::string(pattern);
  Picture picture(pattern);
  // Scaling only moves the point, so no digit is lost before rounding: 0.125 under "0.0%" goes
  // from point 0 to point 2 and gives "12.5%".
  if (Contains(pattern, "%")) number.point += 2;
  // Commas at the end of the whole part are consumed here, so the later test for grouping doesn't
  // see them.
  for (; picture.whole.ends_with(','); picture.whole.remove_suffix(1)) number.point -= 3;
  number.Round(static_cast<int>(picture.fraction.size()));

  std::string whole = TrimStart(number.digits.substr(0, number.point), "0");
  // From the first '0' on, each place must show a digit, even a '#'. "#,##0" forces one digit and
  // "#0#" forces two.
  const std::string_view forced = picture.whole.substr(std::min(picture.whole.find('0'), picture.whole.size()));
  const size_t least = std::ranges::count_if(forced, [](char c) { return c == '0' || c == '#'; });
  if (whole.size() < least) whole.insert(0, least - whole.size(), '0');

  std::string fraction = TrimEnd(number.digits.substr(number.point), "0");
  // Without a '0' in the fraction, rfind gives npos and adding 1 wraps to 0, so nothing is padded
  // back. Under "0.0#" the value 1.5 keeps one decimal.
  fraction.resize(std::max(fraction.size(), picture.fraction.rfind('0') + 1), '0');

  // Zero is tested after rounding, so -0.004 under "0.00" shows no minus sign. The sign stands
  // before the prefix: -5 under "$0" gives "-$5".
  return fmt::format("{}{}{}{}{}{}", number.negative && !number.IsZero() ? "-" : "", picture.prefix,
                     Contains(picture.whole, ",") ? Grouped(whole) : FillPlaces(picture.whole, whole),
                     fraction.empty() ? "" : ".", fraction, picture.suffix);
}

// A letter with an optional precision, such as "N0".
struct NamedPattern {
  char letter;
  std::optional<int> precision;
};

std::optional<NamedPattern> ReadNamedPattern(std::string_view pattern) {
  if (pattern.empty()) return NamedPattern{'G', std::nullopt};
  // At most a letter and two digits count as a named pattern; longer text is treated as a picture.
  if (pattern.size() > 3 || !Contains("DFGNPRXdfgnprx", pattern.substr(0, 1)) ||
      pattern.find_first_not_of("0123456789", 1) != kNone) {
    return std::nullopt;
  }
  return NamedPattern{ToUpper(pattern)[0], ParseNumber<int>(pattern.substr(1))};
}

std::string FormatDecimal(Decimal number, std::string_view pattern) {
  if (const std::optional<NamedPattern> named = ReadNamedPattern(pattern)) {
    const int places = named->precision.value_or(2);
    const std::string decimals = places > 0 ? "." + std::string(places, '0') : "";
    switch (named->letter) {
      case 'N': return Draw(number, "#,##0" + decimals);
      case 'F': return Draw(number, "0" + decimals);
      case 'P': return Draw(number, "#,##0" + decimals + " %");
      case 'D': return Draw(number, std::string(std::max(1, named->precision.value_or(1)), '0'));
      default:
        // G and R, and X on a real number, get one '#' for each decimal the number has, so nothing
        // is rounded away; their precision is ignored. 2.675 has 4 digits and point 1, which gives
        // "0.###".
        return Draw(number,
                    "0." + std::string(std::max(1, static_cast<int>(number.digits.size()) - number.point), '#'));
    }
  }
  const std::vector<std::string> sections = Split(pattern, ';');
  // Zero is judged before rounding here, so 0.004 takes the positive section even if it then shows
  // as 0.
  const size_t section = number.IsZero() ? 2 : number.negative ? 1 : 0;
  if (section >= sections.size() || sections[section].empty()) return Draw(number, sections[0]);
  // A negative section writes its own sign: -5 under "0;(0)" gives "(5)". Falling back to the
  // first section keeps the minus.
  number.negative &= section == 0;
  return Draw(number, sections[section]);
}

template <std::floating_point T>
std::string FormatReal(T value, std::string_view pattern) {
  // to_chars writes these values as words without an exponent, which Decimal::From could not
  // split.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return FormatDecimal(Decimal::From(value), pattern);
}

// `placeholder` is what stands between the braces.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const TextArgument> arguments) {
  // The first colon ends the head, so the comma in "0:#,##0" belongs to the pattern and not to a
  // width.
  const size_t colon = placeholder.find(':');
  const std::string_view head = placeholder.substr(0, colon);
  const size_t comma = head.find(',');
  const std::optional<size_t> index = ParseNumber<size_t>(head.substr(0, comma));
  const std::optional<int8_t> width = ParseNumber<int8_t>(comma == kNone ? "0" : head.substr(comma + 1));
  if (!index || *index >= arguments.size() || !width) return std::nullopt;

  const std::string text = arguments[*index].Format(colon == kNone ? "" : placeholder.substr(colon + 1));
  if (*width == 0) return text;
  // Width counts UTF-16 units and never cuts longer text. "7" becomes "  7" at width 3 and "7  "
  // at -3.
  const std::string padding(std::max(0, std::abs(*width) - Utf16Length(text)), ' ');
  return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string TextArgument::Format(std::string_view pattern) const {
  if (const auto* text = std::get_if<std::string>(&_Value)) return *text;
  // A float is not widened to double first, as 0.1f would then show the extra digits of its binary
  // value.
  if (const auto* real = std::get_if<float>(&_Value)) return FormatReal(*real, pattern);
  if (const auto* real = std::get_if<double>(&_Value)) return FormatReal(*real, pattern);
  if (const auto* time = std::get_if<DateTime>(&_Value)) {
    return time->Format(pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern);
  }

  const auto [isSigned, bytes, bits] = std::get<Integer>(_Value);
  if (const auto named = ReadNamedPattern(pattern); named && named->letter == 'X') {
    const std::string hex =
        fmt::format("{:0{}x}", bits & (~uint64_t{0} >> (64 - 8 * bytes)), std::max(1, named->precision.value_or(1)));
    return pattern[0] == 'X' ? ToUpper(hex) : hex;
  }
  const bool negative = isSigned && static_cast<int64_t>(bits) < 0;
  // Negating as unsigned also works for the smallest int64_t, whose magnitude does not fit the
  // signed type.
  const std::string digits = std::to_string(negative ? 0 - bits : bits);
  if (pattern.empty()) return negative ? "-" + digits : digits;
  return FormatDecimal({negative, digits, static_cast<int>(digits.size())}, pattern);
}

std::string FormatTextWith(std::string_view text, std::span<const TextArgument> arguments) {
  std::string result;
  while (!text.empty()) {
    const size_t close = text[0] == '{' ? text.find('}') : kNone;
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
    // filled.
    if (text.starts_with("{{") || text.starts_with("}}")) {
      result += text[0];
      text.remove_prefix(2);
    } else if (const auto filled = close == kNone ? std::nullopt : Fill(text.substr(1, close - 1), arguments)) {
      // Filled text goes straight to the result and is not scanned again, so braces inside an
      // argument stay as they are.
      result += *filled;
      text.remove_prefix(close + 1);
    } else {
      // Only one character is passed over, so a good placeholder after a stray brace is still
      // filled: "{x {0}" with 5 gives "{x 5".
      result += text[0];
      text.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace farland
