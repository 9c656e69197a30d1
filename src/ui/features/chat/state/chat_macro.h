#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// A prepared chat line with its emoticon and channel, sent with one tap.
struct ChattingMacro {
  static constexpr int kNoChannel = 3;
  int Number = 0;
  int ChattingTapIndex = kNoChannel;  // 0 normal, 1 party, 2 guild
  int32_t EmotionIndex = 0;           // 0: none chosen
  std::string MacroString;            // already filtered

  // Only a macro with a channel, an emoticon and a text is sent; the others open the editor.
  bool IsComplete() const {
    return ChattingTapIndex >= 0 && ChattingTapIndex < kNoChannel && EmotionIndex != 0 && !MacroString.empty();
  }
};

// Per account and character, in the enciphered preferences.
ChattingMacro LoadMacro(int slot);
// Stores the record as it is; the caller filters its text first.
void StoreMacro(const ChattingMacro& macro);
// What a row shows of a macro's text: the first 20 characters and "..." when it is longer.
std::string MacroPreview(std::string_view text);

// The quick emoticons are kept as "3,7," (every index followed by a comma). Empty pieces and zeroes are passed over.
std::vector<int32_t> ParseQuickEmotions(std::string_view stored);
std::string FormatQuickEmotions(const std::vector<int32_t>& indices);
std::string QuickEmotionKey();

}  // namespace farland
