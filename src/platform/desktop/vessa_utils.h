#pragma once

#include <string>
#include <string_view>

namespace farland::VessaDesktop {

class VessaUtils {
 public:
  // In lower-case hexadecimal. Each UTF-16 unit outside ASCII counts as '?'.
  static std::string GetSHA256(std::string_view text);
  static std::string GetCountryCode() { return "US"; }
  // The platform's own codes, not all of them the usual ones: Korean is "kr".
  static std::string GetLanguageCode();
};

}  // namespace farland::VessaDesktop
