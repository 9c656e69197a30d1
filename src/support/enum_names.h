#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Declares an enum class whose members know their names:
//   FARLAND_ENUM(Grade, int32_t, None = -1, Common, Rare = 0x10, Best = Rare);
// A value is made of integer literals and earlier members, joined by <<, + or |, without parentheses.
// The member list is kept as one string and read on first use, so a long enumeration costs nothing to compile.
#define FARLAND_ENUM(Name, Underlying, ...)                                             \
  enum class Name : Underlying;                                                         \
  [[maybe_unused]] constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; } \
  enum class Name : Underlying { __VA_ARGS__ }

// The same, inside a class.
#define FARLAND_NESTED_ENUM(Name, Underlying, ...)                                             \
  enum class Name : Underlying;                                                                \
  [[maybe_unused]] friend constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; } \
  enum class Name : Underlying { __VA_ARGS__ }

namespace farland {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumDeclaration(value); };

class EnumTable {
 public:
  struct Member {
    std::string_view name;
    int64_t value;
  };

  // `declaration` must outlive the table.
  explicit EnumTable(std::string_view declaration);

  const std::vector<Member>& Members() const { return _Members; }
  bool Contains(int64_t value) const { return _NameByValue.contains(value); }
  std::string Name(int64_t value) const;
  std::optional<int64_t> Parse(std::string_view text, bool ignoreCase) const;

 private:
  int64_t Evaluate(std::string_view expression) const;

  std::vector<Member> _Members;
  std::unordered_map<int64_t, std::string_view> _NameByValue;
  std::unordered_map<std::string_view, int64_t> _ValueByName;
};

template <NamedEnum E>
const EnumTable& EnumTableOf() {
  static const EnumTable table(EnumDeclaration(E{}));
  return table;
}

// The first member declared with this value, or the value's digits when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
  return EnumTableOf<E>().Name(static_cast<int64_t>(value));
}

template <NamedEnum E>
bool IsEnumDefined(E value) {
  return EnumTableOf<E>().Contains(static_cast<int64_t>(value));
}

// Accepts a member's name or any decimal number.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false) {
  const std::optional<int64_t> value = EnumTableOf<E>().Parse(text, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every member in the order of declaration, those that share a value included.
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const EnumTable::Member& member : EnumTableOf<E>().Members()) values.push_back(static_cast<E>(member.value));
  return values;
}

}  // namespace farland

template <farland::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(E value, Context& context) const {
    return fmt::formatter<std::string_view>::format(farland::EnumName(value), context);
  }
};
