/*
 * Declares two tooltip rows that bind their text controls by child name: a title with its value,
 * and a lone value.
 */
#pragma once

#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "rules/ability_rules.h"

namespace farland {

// One stat of an item: the layout "ui/items/status_row".
class ItemTooltipStatusElement : public Component {
 public:
  static constexpr const char* kLayout = "ui/items/status_row";

  void Set(const std::string& titleText, const std::string& valueText);
  void SettingView(const Helpers::StatLine& line) { Set(line.Title, line.Value); }

 private:
  Control<Text> title{this, "Title"};
  Control<Text> value{this, "Value"};
  Control<Text> title_all{this, "TitleAll", kOptional};  // Both on one line.
};

// Has no title to set; Value hands out the control itself, so its user can change more than the
// words.
class ItemTooltipWeightElement : public Component {
 public:
  void Set(std::string text);
  Text& Value() const { return *value; }

 private:
  Control<Text> value{this, "Value"};
};

}  // namespace farland
