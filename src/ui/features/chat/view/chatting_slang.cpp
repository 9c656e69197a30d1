// Banned words: masked in what the player sends, refused in names and introductions.

#include "data/tables/groups/ban_word_table.h"
#include "data/tables/locale_text.h"
#include "support/utf16.h"
#include "ui/features/chat/view/chatting.h"

namespace farland {
namespace {

// Checks text against two ban lists, one for chat and one for created names. Outgoing chat passes
// through SlangChange, which uses the loaded filter or, before that is ready, a plain search of
// the chat rows.
const auto& BanWords() { return TBL::FLM_BanWord::RootObject::root(); }

// An empty row names no word, so it bans nothing.
template <class Rows, class Field>
bool ContainsAny(const std::string& msg, const Rows& rows, Field field) {
  // The member pointer lets one loop serve both row types, and the search ends at the first hit.
  for (const auto& row : rows) {
    if (ContainsFolded(msg, row.*field)) return true;
  }
  return false;
}

}  // namespace

void Chatting::LoadSlangDefaultFilter() {
  // Without this guard, a second call would add every word to the filter again.
  if (m_isSlangFilterLoadComplete) return;
  for (const auto& row : BanWords().BanWordChatting) m_slangFilter.AddSlang(row.ChattingKeyValue);
  m_isSlangFilterLoadComplete = true;
}

std::string Chatting::SlangChange(const std::string& content) const {
  if (content.empty()) return content;
  if (m_isSlangFilterLoadComplete) return m_slangFilter.Filter(content);
  // Until the filter is loaded, one hit replaces the whole text with the localized notice instead
  // of masking the word.
  return CheckExistChattingSlang(content) ? ToLocales("CreateBanWord_Error") : content;
}

bool Chatting::CheckExistSlang(const std::string& msg) {
  return ContainsAny(msg, BanWords().BanWordCreate, &TBL::FLM_BanWord::BanWordCreate::CreateKeyValue);
}

bool Chatting::CheckExistChattingSlang(const std::string& msg) {
  return ContainsAny(msg, BanWords().BanWordChatting, &TBL::FLM_BanWord::BanWordChatting::ChattingKeyValue);
}

// Returns the banned words themselves in lower case, in table order, not the spelling found in the
// message.
std::vector<std::string> Chatting::CheckExistSlangMakeList(const std::string& msg) {
  std::vector<std::string> found;
  for (const auto& row : BanWords().BanWordChatting) {
    if (ContainsFolded(msg, row.ChattingKeyValue))
      found.push_back(FromUtf16(LowerUnits(ToUtf16(row.ChattingKeyValue))));
  }
  return found;
}

}  // namespace farland
