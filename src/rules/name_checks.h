#pragma once

#include <string>
#include <string_view>

namespace farland::Helpers {

// The servers weigh a text by its UTF-16 units: 1 for ASCII and 2 for any other. A character is never cut in half.
std::string TrimStringWithLengthOfByte(std::string_view sVal, int iByteLength);
bool CheckLengthOfByte(std::string_view sVal, int iMinLengh, int iMaxLengh);

// Whether a name may hold each of its letters, whatever its length.
bool HasOnlyNameLetters(std::string_view str);
// Whether it will do as a name: Latin letters, digits and Thai count 1, Hangul syllables 2, to a total of 4 to 12.
bool IsEnableThaiString(std::string_view str);

}  // namespace farland::Helpers
