#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "support/date_time.h"
#include "support/enum_names.h"

// The runtime formatter for texts that come from tables and for numbers that a player reads.
// Number patterns, all independent of the locale and rounding halves away from zero:
//   ""            the shortest text that reads back as the same value
//   N0 F2 P1      grouped, fixed and percent, with that many decimals (2 when left out)
//   D2 X8 x2      decimal and hexadecimal, padded with zeros to that many digits
//   #,##0  0.##   '0' is a digit and '#' a digit only when needed, so "#,###" writes nothing for zero. A comma between
//   00  0,.#K     digits groups, one just before the point divides by 1000, '%' multiplies by 100, the rest is literal.
//                 "a;b;c" gives positive, negative and zero values a pattern each.
namespace farland {

// One value to be formatted.
class TextArgument {
 public:
  template <std::integral T>
  TextArgument(T value) : _Value(Integer{std::is_signed_v<T>, sizeof(T), static_cast<uint64_t>(value)}) {}
  template <class E>
    requires std::is_enum_v<E>
  TextArgument(E value) : TextArgument(static_cast<std::underlying_type_t<E>>(value)) {
    if constexpr (NamedEnum<E>) _Value = EnumName(value);
  }
  TextArgument(bool value) : _Value(std::string(value ? "True" : "False")) {}
  TextArgument(char value) : _Value(std::string(1, value)) {}
  TextArgument(float value) : _Value(value) {}
  TextArgument(double value) : _Value(value) {}
  TextArgument(DateTime value) : _Value(value) {}
  TextArgument(std::string value) : _Value(std::move(value)) {}
  TextArgument(std::string_view value) : _Value(std::string(value)) {}
  TextArgument(const char* value) : _Value(std::string(value)) {}

  std::string Format(std::string_view pattern) const;

 private:
  struct Integer {
    bool isSigned;
    int bytes;
    uint64_t bits;
  };

  std::variant<Integer, float, double, DateTime, std::string> _Value;
};

inline std::string FormatNumber(const TextArgument& value, std::string_view pattern = {}) {
  return value.Format(pattern);
}

// Fills "{0}", "{1:N0}" and "{2,-8}"; "{{" and "}}" are braces. A placeholder that is malformed or has no argument
// stays as written, so that a slip in a table shows on screen and breaks nothing.
std::string FormatTextWith(std::string_view text, std::span<const TextArgument> arguments);

template <class... Args>
std::string FormatText(std::string_view text, const Args&... arguments) {
  return FormatTextWith(text, std::array<TextArgument, sizeof...(Args)>{TextArgument(arguments)...});
}

}  // namespace farland
