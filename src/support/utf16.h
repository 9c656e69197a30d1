#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 everywhere, but the servers count their limits in UTF-16 units.
// Malformed input reads as U+FFFD.
namespace farland {

std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view points);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

int Utf16Length(std::string_view text);

// Positions count UTF-16 units and are clamped to the text. A character that the range would cut is left out.
std::string Utf16Substring(std::string_view text, size_t start, size_t length = std::string::npos);

// Simple case mappings that keep every unit in its place, so that positions agree between a text and its folded form.
// A unit whose mapping would need another length stays as it is.
std::u16string UpperUnits(std::u16string_view units);
std::u16string LowerUnits(std::u16string_view units);

}  // namespace farland
