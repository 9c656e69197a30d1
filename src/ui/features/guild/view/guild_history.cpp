/*
 * Turns the guild's stored history into rows of text. Opening sends a request, and the window
 * appears only once the answer is in the store, with the latest event on top. Each row builds its
 * line from the entry's text key and its comma-separated arguments, whose number decides how they
 * are used.
 */
#include "ui/features/guild/view/guild_history.h"

#include <charconv>
#include <ranges>

#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "support/strings.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"

namespace farland {

FARLAND_COMPONENT(GuildHistorySlot);
FARLAND_COMPONENT(GuildUI_History);

using FarlandProtocol::GuildMemberGradeType;

std::optional<std::string> GuildHistorySlot::LineOf(const GuildHistoryLine& entry) {
  const std::vector<std::string> parts = Split(entry.Message, ',');
  const std::string& key = entry.MessageKey;
  if (parts.size() <= 1) return ToLocales(key, entry.Message);
  if (parts.size() == 2 && key == "Guild_History_AuthorityChange") {
    std::string grade;
    // Only the digits 1 to 3 become a grade, so "2" is cast from the number 2; other text leaves
    // the grade blank.
    if (parts[1] == "1" || parts[1] == "2" || parts[1] == "3") {
      grade = GuildHelper::GetGradeString(static_cast<GuildMemberGradeType>(parts[1][0] - '0'));
    }
    return ToLocales(key, parts[0], grade);
  }
  if (parts.size() == 2) return ToLocales(key, parts[0], parts[1]);
  // Three or more arguments are read for this key alone. "Rook,1200,5" gives "Rook" and "+5 " with
  // the name of item 1200; an index that does not parse stays 0.
  if (key != "Guild_History_Enchant") return std::nullopt;
  int64_t itemIndex = 0;
  std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), itemIndex);
  const auto item = TableManager::GetItem(itemIndex);
  return ToLocales(key, parts[0], "+" + parts[2] + " " + (item ? ToLocales(item->NameLocale) : ""));
}

void GuildHistorySlot::SettingView(const GuildHistoryLine& entry) {
  if (auto line = LineOf(entry)) _GuildDesc->SetText(std::move(*line));
}

void GuildUI_History::Open() {
  GuildManager& guild = *GuildManager::Instance();
  guild.ReqHistory(this, {.shown = [this, &guild](const auto&) { ShowLines(guild.GetGuildHistoryList()); }});
}

// The store keeps the lines as the server sent them, oldest first.
void GuildUI_History::ShowLines(const std::vector<GuildHistoryLine>& lines) {
  Show();
  _Lines.Show(lines | std::views::reverse);
  Object().Find("NoHistory")->SetActive(_Lines.Empty());
}

}  // namespace farland
