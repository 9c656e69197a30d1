#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/geometry.h"

namespace farland::Utility {

// Keeps ASCII, Hangul, kana and the common Chinese characters: what the game's fonts can draw.
std::string GetOnlyHanOrAlphabet(std::string_view str);
inline std::string EraseEmojis(std::string_view str) { return GetOnlyHanOrAlphabet(str); }
// The text if that filter leaves it whole, else "".
std::string CheckDeleteEmojis(std::string_view str);
// Keeps letters, digits and connectors such as '_'.
std::string TrimSpecialChar(std::string_view szBuf);
// Every byte as "%XX".
std::string UnicodeToUTF8(std::string_view strFrom);
// "\r\n" counts as one line break.
std::string ReplaceNewLines(std::string_view source, std::string_view replaceWith);
// "#RRGGBB".
std::string ColorToHex(Color c);

// Grouped in threes.
std::string ConvertToMoneyString(int64_t iNumber, bool bAppendPlus = false);
// Whether the text is a 32-bit integer.
bool IsNumeric(std::string_view szData);
std::optional<int32_t> ConverToInt(std::string_view szData);

// Switches match in any case. Gives the argument after the first match.
std::optional<std::string> FindEnvArgument(std::string_view name);
bool ExistEnvArgument(std::string_view name);

// The extension, with its dot, that completes "folder/name" to a file. With bIgnoreMeta, ".meta" is not treated
// specially; without it such files are passed over.
std::optional<std::string> GetFileExtFromPath(std::string_view szPath, bool bIgnoreMeta);

}  // namespace farland::Utility
