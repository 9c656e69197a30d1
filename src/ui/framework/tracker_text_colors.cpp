/*
 * Recolours the three texts of one tracker line from two fixed palettes, chosen by isComplete.
 */
#include "ui/framework/tracker_text_colors.h"

#include "engine/canvas/text.h"

namespace farland {

namespace {
constexpr Color kCompleteTitle = Color::Bytes(128, 128, 128), kTitle = Color::Bytes(150, 160, 200);
constexpr Color kCompleteDesc = Color::Bytes(153, 153, 153), kDesc = Color::Bytes(255, 255, 255);
constexpr Color kCompleteCount = Color::Bytes(54, 151, 255), kCount = Color::Bytes(255, 255, 255);
}  // namespace

// Each call sets all three colours, so a line reused for unfinished work loses its finished look.
void SetColorHelperUIText(Text& title, Text& desc, Text& countText, bool isComplete) {
  title.SetColor(isComplete ? kCompleteTitle : kTitle);
  desc.SetColor(isComplete ? kCompleteDesc : kDesc);
  countText.SetColor(isComplete ? kCompleteCount : kCount);
}

}  // namespace farland
