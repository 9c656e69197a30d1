/*
 * Saves and loads chat macros and builds the key and text form of the quick emoticons. Every key
 * starts with the account and the selected character, both read anew on each call, so a character
 * must be selected before any of this is used.
 */
#include "ui/features/chat/state/chat_macro.h"

#include <charconv>

#include "data/state/user_info.h"
#include "foundation/safe_player_prefs.h"
#include "support/utf16.h"

namespace farland {
namespace {

constexpr size_t kPreviewLength = 20;

std::string AccountAndCharacter() {
  return SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" + UserInfo::Instance()->SelectCharName;
}

// Slot 2 of account "u1" and character "Ann" gives "u1_Ann.ChatMacro_2", to which each field adds
// its own suffix.
std::string MacroKeyBase(int slot) { return AccountAndCharacter() + ".ChatMacro_" + std::to_string(slot); }

}  // namespace

// A slot never stored comes back with kNoChannel and no emoticon, so IsComplete is false for it.
ChattingMacro LoadMacro(int slot) {
  const std::string base = MacroKeyBase(slot);
  return {.Number = slot,
          .ChattingTapIndex = SafePlayerPrefs::GetInt(base + "_TapIndex", ChattingMacro::kNoChannel),
          .EmotionIndex = SafePlayerPrefs::GetInt(base + "_EmotionIndex", 0),
          .MacroString = SafePlayerPrefs::GetString(base + "_MacroString")};
}

void StoreMacro(const ChattingMacro& macro) {
  const std::string base = MacroKeyBase(macro.Number);
  SafePlayerPrefs::SetInt(base + "_TapIndex", macro.ChattingTapIndex);
  SafePlayerPrefs::SetInt(base + "_EmotionIndex", macro.EmotionIndex);
  SafePlayerPrefs::SetString(base + "_MacroString", macro.MacroString);
}

std::string MacroPreview(std::string_view text) {
  // Length is counted in UTF-16 units, not bytes, so text with multi-byte characters is not cut
  // too early.
  if (Utf16Length(text) <= static_cast<int>(kPreviewLength)) return std::string(text);
  return Utf16Substring(text, 0, kPreviewLength) + "...";
}

std::vector<int32_t> ParseQuickEmotions(std::string_view stored) {
  std::vector<int32_t> indices;
  while (!stored.empty()) {
    const size_t comma = stored.find(',');
    const std::string_view piece = stored.substr(0, comma);
    // from_chars leaves the value untouched when it finds no number, so such a piece stays 0 and
    // is skipped.
    int32_t value = 0;
    std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (value != 0) indices.push_back(value);
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (comma == std::string_view::npos) break;
    stored.remove_prefix(comma + 1);
  }
  return indices;
}

std::string FormatQuickEmotions(const std::vector<int32_t>& indices) {
  std::string stored;
  for (const int32_t index : indices) stored += std::to_string(index) + ",";
  return stored;
}

std::string QuickEmotionKey() { return AccountAndCharacter() + ".QuickEmotion_"; }

}  // namespace farland
