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
  _Icon->Object().SetActive(!iconName.empty());
  if (!iconName.empty()) VessaAddressableManager::SetImageSprite(_Icon, "atlas_item", iconName);
}

void SkillSimpleTooltip::SettingData(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = FLM_Extentions::GetApplyAbility(skill);
  if (!ability) return;
  _Text_SkillName->SetText(ToLocales(skill->SkillName));
  ShowLines(SkillBriefLines(*skill, *ability));
  _Comment->SetText(SkillBriefComment(*skill, *ability));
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
  _Seperator->SetSiblingIndex(detail.Separator);
  Object().SetActive(true);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
}

void SkillUIToolTip::ShowTooltip(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = FLM_Extentions::GetApplyAbility(skill);
  if (!ability) return;
  _FactsName->SetText(ToLocales(skill->SkillName));
  _FactsPlayer->SetOnSilently(ability->IsSelf);
  _FactsParty->SetOnSilently(ability->IsParty);
  _FactsGuild->SetOnSilently(ability->IsGuild);
  _FactsAlliance->SetOnSilently(ability->IsAlliance);
  _FactsBoss->SetOnSilently(ability->IsBossUnit);
  _FactsSpecies->SetText(ToLocales(EnumName(ability->SpeciesType)));
  const int overlap = Helpers::GetAbilityOverlapCountForTooltip(ability->Index, 0);
  _FactsOverlap->SetText(overlap < 2 ? "-" : std::to_string(overlap));
  _FactsElement->SetText(ToLocales(EnumName(ability->ElementalType)));
  _FactsDescription->SetText(ToLocales(skill->SkillDes));
  _FactsBuffGroup->SetText(skill->HaveCHeckBuffGroup != TBL::BuffGroup{} ? ToLocales(SkillUpgradeText(*skill, *ability))
                                                                         : "-");
  Object().SetActive(true);
}

void SkillDescription::OnClick_BtnClose() {
  if (Object().ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  Object().SetActive(false);
  if (const auto window = SkillUIController::Instance()) window->OnHideDescription();
}

}  // namespace farland
