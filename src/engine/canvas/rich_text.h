#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

// The height of a line of text, in font sizes.
inline constexpr float kLineHeight = 1.3f;

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextStyle {
  float Size = 20;
  bool Bold = false;
  bool Serif = false;  // The face of titles; it has one weight.
  TextAlign Align = TextAlign::Left;
  std::optional<Color> Tint;        // None: the colour of the text component.
  std::optional<float> LineHeight;  // Distance to the next line; none: the font's own.
};

// One character, or one inline picture when `SpriteName` is set.
struct RichCharacter {
  char32_t Code = 0;
  TextStyle Style;
  std::string SpriteName;
};

// Applies the tags that docs/layouts.md lists. Anything that is not a well-formed known tag stays as text.
std::vector<RichCharacter> ParseRichText(std::string_view text, const TextStyle& base);
std::vector<RichCharacter> ParsePlainText(std::string_view text, const TextStyle& base);

// Makes `text` show exactly as it is written when it is put inside rich text. Use it on whatever a player typed.
std::string EscapeRichText(std::string_view text);

// The characters a reader sees, without tags and pictures.
std::string StripRichText(std::string_view text);

}  // namespace farland
