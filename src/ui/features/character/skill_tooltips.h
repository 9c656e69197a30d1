#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/scene/control.h"

namespace farland {

class Button;
class Image;
class Text;
class Toggle;

// A title, a value and perhaps an item's icon.
class SkillBriefUIElement : public Component {
 public:
  void SettingData(const std::string& type, const std::string& value, const std::string& iconName);

 private:
  Control<Text> _Type{this, "Type"};
  Control<Text> _Value{this, "Value"};
  Control<Image> _Icon{this, "Icon"};
};

// What the two skill tooltips share: rows kept from one showing for the next.
class SkillRows : public Component {
 protected:
  // Sets the rows of the last showing aside; the next rows reuse them.
  void BeginRows(int firstPosition);
  void CreateElement(const std::string& title, const std::string& value, const std::string& icon = {});
  // The rows of what the skill costs and how long it takes, each only when it applies; `namesItem` puts the item's
  // name before the count of a consumed item.
  void CreateCostRows(const TBL::FLM_Skill::Skill& skill, const TBL::FLM_ApplyAbility::Ability& ability,
                      bool namesItem);
  // Destroys the rows that were not reused.
  void EndRows();

  int siblingIndex = 0;
  std::vector<Ref<SkillBriefUIElement>> elementList;

 private:
  Control<SceneObject> _Rows{this, "Rows"};
  std::vector<Ref<SkillBriefUIElement>> elementPool;
};

// Shown when a skill is selected: its kind, costs, timings and what it does.
class SkillSimpleTooltip : public SkillRows {
 public:
  void SettingData(int32_t skillIndex);

 private:
  Control<Text> _Text_SkillName{this, "SkillName"};
  Control<Text> _Text_Comment{this, "Comment"};
};

// Every line of a skill, on a long press or the detail button.
class SkillDescription : public SkillRows {
 public:
  void SettingData(int32_t skillIndex);
  void HideTooltip() { Object().SetActive(false); }
  void OnClick_BtnClose();

 private:
  Control<Text> _Text_SkillName{this, "SkillName"};
  Control<Text> _Text_SkillType{this, "SkillType"};
  Control<SceneObject> _Seperator{this, "Seperator"};
  Control<Button> _BtnClose{this, "CloseDescription", &SkillDescription::OnClick_BtnClose};
};

// A skill's facts at a glance: whom it reaches, its kind, element and stacking.
class SkillUIToolTip : public Component {
 public:
  void ShowTooltip(int32_t skillIndex);
  void HideTooltip() { Object().SetActive(false); }
  void OnClick_Btn_Close() { HideTooltip(); }

 private:
  Control<Button> _Btn_Close{this, "CloseFacts", &SkillUIToolTip::OnClick_Btn_Close};
  Control<Text> _SkillName{this, "FactsName"};
  Control<Toggle> _IsPlayer{this, "FactsPlayer"};
  Control<Toggle> _IsGuild{this, "FactsGuild"};
  Control<Toggle> _IsAlliance{this, "FactsAlliance"};
  Control<Toggle> _IsParty{this, "FactsParty"};
  Control<Toggle> _IsBoss{this, "FactsBoss"};
  Control<Text> _SpeciesType{this, "FactsSpecies"};
  Control<Text> _MaxOverlap{this, "FactsOverlap"};
  Control<Text> _Elemental{this, "FactsElement"};
  Control<Text> _Description{this, "FactsDescription"};
  Control<Text> _BuffGroup{this, "FactsBuffGroup"};
};

}  // namespace farland
