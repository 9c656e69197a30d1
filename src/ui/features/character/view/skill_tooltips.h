#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "rules/skill_rules.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A title, a value and perhaps an item's icon.
class SkillBriefUIElement : public Component {
 public:
  void SettingData(const std::string& type, const std::string& value, const std::string& iconName);
  void SettingView(const SkillLine& line) { SettingData(line.Title, line.Value, line.Icon); }

 private:
  Control<Text> _Type{this, "Type"};
  Control<Text> _Value{this, "Value"};
  Control<Image> _Icon{this, "Icon"};
};

// What the two skill tooltips share: a row for each line.
class SkillRows : public Component {
 protected:
  void ShowLines(const std::vector<SkillLine>& lines) { elementList.Show(lines); }

 private:
  BoundList<SkillBriefUIElement> elementList{this, "Rows", "ui/character/skill_info_row"};
};

// Shown when a skill is selected: its kind, costs, timings and what it does.
class SkillSimpleTooltip : public SkillRows {
 public:
  void SettingData(int32_t skillIndex);

 private:
  Control<Text> _Text_SkillName{this, "SkillName"};
};

// Every line of a skill, on a long press or the detail button.
class SkillDescription : public SkillRows {
 public:
  void SettingData(int32_t skillIndex);
  void HideTooltip() { Object().SetActive(false); }
  void OnClick_BtnClose();

 private:
  Control<Text> _Text_SkillName{this, "SkillName"};
  Control<Text> _SkillType{this, "SkillType"};
  Control<Button> _CloseDescription{this, "CloseDescription", &SkillDescription::OnClick_BtnClose};
};

// A skill's facts at a glance: whom it reaches, its kind, element and stacking.
class SkillUIToolTip : public Component {
 public:
  void ShowTooltip(int32_t skillIndex);
  void HideTooltip() { Object().SetActive(false); }
  void OnClick_Btn_Close() { HideTooltip(); }

 private:
  Control<Button> _CloseFacts{this, "CloseFacts", &SkillUIToolTip::OnClick_Btn_Close};
};

}  // namespace farland
