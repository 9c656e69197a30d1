/*
 * Reads the text of an enumeration's member list once, working out values much as the compiler
 * does, and then answers lookups from the result. The constructor fills a list in declaration
 * order and two maps, whose names are views into the declaration.
 */
#include "support/enum_names.h"

#include <cstdlib>
#include <stdexcept>

#include "support/strings.h"

namespace farland {

EnumTable::EnumTable(std::string_view declaration) {
  int64_t next = 0;
  while (!TrimView(declaration).empty()) {
    const size_t comma = declaration.find(',');
    const std::string_view member = declaration.substr(0, comma);
    declaration.remove_prefix(comma == std::string_view::npos ? declaration.size() : comma + 1);

    const size_t equals = member.find('=');
    const std::string_view name = TrimView(member.substr(0, equals));
    // Evaluated before the member is stored, so an expression sees only the members ahead of it.
    const int64_t value = equals == std::string_view::npos ? next : Evaluate(member.substr(equals + 1));
    _Members.push_back({name, value});
    // emplace keeps the first entry, so a later alias never replaces the name shown for a value.
    _NameByValue.emplace(value, name);
    _ValueByName.emplace(name, value);
    next = value + 1;
  }
}

int64_t EnumTable::Evaluate(std::string_view expression) const {
  expression = TrimView(expression);
  // Loosest operator first.
  for (const std::string_view sign : {"|", "<<", "+"}) {
    // Splitting at the last sign groups from the left: "1 << 2 << 3" is (1 << 2) << 3, or 32.
    const size_t at = expression.rfind(sign);
    if (at == std::string_view::npos) continue;
    const int64_t left = Evaluate(expression.substr(0, at));
    const int64_t right = Evaluate(expression.substr(at + sign.size()));
    return sign == "|" ? left | right : sign == "<<" ? left << right : left + right;
  }
  if (const auto member = _ValueByName.find(expression); member != _ValueByName.end()) return member->second;

  const std::string literal = Replace(expression, "'", "");
  char* end = nullptr;
  // Base 0 reads hex and octal prefixes too. A minus sign wraps around in unsigned arithmetic, and
  // the cast brings "-1" back as -1.
  const auto value = static_cast<int64_t>(std::strtoull(literal.c_str(), &end, 0));
  if (end == literal.c_str() || std::string_view(end).find_first_not_of("uUlL") != std::string_view::npos) {
    throw std::logic_error("unsupported enumeration value: " + literal);
  }
  return value;
}

std::string EnumTable::Name(int64_t value) const {
  const auto found = _NameByValue.find(value);
  return found == _NameByValue.end() ? std::to_string(value) : std::string(found->second);
}

std::optional<int64_t> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
  text = TrimView(text);
  // The exact spelling wins over one that differs in case.
  if (const auto found = _ValueByName.find(text); found != _ValueByName.end()) return found->second;
  if (ignoreCase) {
    for (const Member& member : _Members) {
      if (EqualsIgnoreCase(member.name, text)) return member.value;
    }
  }
  // A number is accepted even when no member has that value.
  return ParseNumber<int64_t>(text);
}

}  // namespace farland
