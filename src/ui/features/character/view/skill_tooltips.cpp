/*
 * Fills the views that describe a skill, each from the skill's table row and the ability found for
 * that row. The brief and the description take ready lines from the skill rules and hand them to
 * the shared rows, where each line becomes a title, a value and perhaps an icon. The fact sheet
 * instead writes straight into toggles and texts that it finds by name. A view turns visible only
 * after it is filled, and closing the description reports back to the skill window.
 */
#include "ui/features/character/view/skill_tooltips.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/ability_rules.h"
#include "support/enum_names.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {

FARLAND_COMPONENT(SkillBriefUIElement);
FARLAND_COMPONENT(SkillSimpleTooltip);
FARLAND_COMPONENT(SkillDescription);
FARLAND_COMPONENT(SkillUIToolTip);

void SkillBriefUIElement::SettingData(const std::string& type, const std::string& value, const std::string& iconName) {
  _Type->SetText(type);
  _Value->SetText(value);
  // Switched both ways, so that a row filled again with a line that has no icon does not keep the
  // former picture.
  _Icon->Object().SetActive(!iconName.empty());
  if (!iconName.empty()) VessaAddressableManager::SetImageSprite(_Icon, "atlas_item", iconName);
}

void SkillSimpleTooltip::SettingData(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = FLM_Extentions::GetApplyAbility(skill);
  // The skill is read only once an ability has been found for it. Without one nothing changes: a
  // hidden tooltip stays hidden, and a shown one keeps its former text.
  if (!ability) return;
  _Text_SkillName->SetText(ToLocales(skill->SkillName));
  ShowLines(SkillBriefLines(*skill, *ability));
  Object().Find("Comment")->Get<Text>()->SetText(SkillBriefComment(*skill, *ability));
  Object().SetActive(true);
}

void SkillDescription::SettingData(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = FLM_Extentions::GetApplyAbility(skill);
  if (!ability) return;
  _Text_SkillName->SetText(ToLocales(skill->SkillName));
  _SkillType->SetText(ToLocales(EnumName(ability->BuffType)));
  const SkillDetailLines detail = SkillDescriptionLines(*skill, *ability);
  ShowLines(detail.Lines);
  // The position comes from the same call as the lines and belongs to that set alone, so the two
  // must be applied together, rows first.
  Object().Find("Seperator")->SetSiblingIndex(detail.Separator);
  Object().SetActive(true);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
}

void SkillUIToolTip::ShowTooltip(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = FLM_Extentions::GetApplyAbility(skill);
  if (!ability) return;
  const SceneObject& facts = Object();
  // Whom it reaches, in the order the toggles are set.
  const std::pair<const char*, bool> reaches[] = {{"FactsPlayer", ability->IsSelf},
                                                  {"FactsParty", ability->IsParty},
                                                  {"FactsGuild", ability->IsGuild},
                                                  {"FactsAlliance", ability->IsAlliance},
                                                  {"FactsBoss", ability->IsBossUnit}};
  for (const auto& [name, on] : reaches) facts.Find(name)->Get<Toggle>()->SetOnSilently(on);
  // Stacking is worth a number only from two up: 0 or 1 shows "-", 3 shows "3".
  const int overlap = Helpers::GetAbilityOverlapCountForTooltip(ability->Index, 0);
  const std::pair<const char*, std::string> texts[] = {
      {"FactsName", ToLocales(skill->SkillName)},
      {"FactsSpecies", ToLocales(EnumName(ability->SpeciesType))},
      {"FactsOverlap", overlap < 2 ? "-" : std::to_string(overlap)},
      {"FactsElement", ToLocales(EnumName(ability->ElementalType))},
      {"FactsDescription", ToLocales(skill->SkillDes)},
      {"FactsBuffGroup",
       skill->HaveCHeckBuffGroup != TBL::BuffGroup{} ? ToLocales(SkillUpgradeText(*skill, *ability)) : "-"}};
  for (const auto& [name, text] : texts) facts.Find(name)->Get<Text>()->SetText(text);
  Object().SetActive(true);
}

void SkillDescription::OnClick_BtnClose() {
  // Sounds only if the description could be seen, so a close under a hidden parent is silent. This
  // has to be asked before the object is switched off.
  if (Object().ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  Object().SetActive(false);
  // With a skill still selected, the window answers by showing its brief again. HideTooltip skips
  // both this and the sound.
  if (const auto window = SkillUIController::Instance()) window->OnHideDescription();
}

}  // namespace farland
