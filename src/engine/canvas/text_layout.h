#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/canvas/layout_box.h"
#include "engine/canvas/rich_text.h"

namespace farland {

struct TextLimits {
  float Width = kUnbounded;
  float Height = kUnbounded;  // The first line always shows.
  int MaxLines = 0;           // 0: any number.
  bool Wrap = true;
  float LineSpacing = 1;
  float EllipsisWidth = 0;  // Room kept for the mark that ends a text that was cut.
};

struct TextLine {
  size_t Begin = 0;  // The characters that show; the spaces at a wrap belong to no line.
  size_t End = 0;
  float Width = 0;  // With the ellipsis, if any.
  float Top = 0;
  float Height = 0;
  TextAlign Align = TextAlign::Left;
  bool Ellipsis = false;
};

struct TextLayout {
  std::vector<TextLine> Lines;  // Never empty.
  float Width = 0;
  float Height = 0;
  bool Truncated = false;
};

// Breaks between words, and inside a word only when it is wider than a line. `advances` has one entry a character.
TextLayout BreakLines(std::span<const RichCharacter> characters, std::span<const float> advances, const TextStyle& base,
                      const TextLimits& limits);

}  // namespace farland
