#pragma once

#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

struct GuildHistoryLine;

// One event of the guild's history, written from its text key and arguments.
class GuildHistorySlot : public Component {
 public:
  void SettingView(const GuildHistoryLine& entry);
  // The line, or none where the template's text stays.
  static std::optional<std::string> LineOf(const GuildHistoryLine& entry);

 private:
  Control<Text> _GuildDesc{this, "GuildDesc"};
};

// The guild's recent events, the latest first. Each opening asks the server afresh.
class GuildUI_History : public GuildPopup {
 public:
  void Open();

 private:
  void ShowLines(const std::vector<GuildHistoryLine>& lines);

  BoundList<GuildHistorySlot> _Lines{this, "HistoryContent", "ui/guild/history_row"};
  Control<Button> _CloseBtn{this, "HistoryCloseBtn", &GuildUI_History::Hide};
};

}  // namespace farland
