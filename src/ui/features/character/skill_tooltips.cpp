/*
 * Turns a skill and its ability from the tables into three views: a short tooltip, a full
 * description and a card of facts. The first two build their lines as rows through SkillRows,
 * which needs BeginRows, then CreateElement for each line, then EndRows. CreateCostRows gives both
 * the same kinds of lines for costs and times. A skill without a table row or an ability leaves a
 * view as it was, neither filled nor shown.
 */
#include "ui/features/character/skill_tooltips.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/time_texts.h"
#include "support/enum_names.h"
#include "support/utf16.h"
#include "ui/features/character/skill_ui_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using SkillRow = TBL::FLM_Skill::Skill;
using AbilityRow = TBL::FLM_ApplyAbility::Ability;

template <class E>
std::string Named(E value) {
  // The enumerator's name is itself the text key.
  return ToLocales(EnumName(value));
}

// "5% of HP + 30", "5% of HP" or "30".
std::string CostText(int32_t flat, int32_t percent, const char* percentKey) {
  // CreateCostRows tests that one of the two is at least 1; with both at 0 this would give "0".
  if (percent < 1) return std::to_string(flat);
  std::string text = ToLocales(percentKey, percent);
  return flat >= 1 ? fmt::format("{} + {}", text, flat) : text;
}

// Every part: "1m 30s".
std::string Duration(int32_t seconds) { return FLM_Extentions::ConvertRemainTime(seconds, 4); }

// The first ability of the chain that always invokes, or ends it, says how many it reaches.
int32_t GetAbilityTargetLimit(const AbilityRow& ability) {
  // For example, when A invokes B with a success below 1 and B invokes nothing, B's limit counts.
  // A missing row ends the walk with 0, which TargetText words like a single target.
  for (auto row = TableManager::GetApplyAbility(ability.Index); row;
       row = TableManager::GetApplyAbility(row->InvokeAbilityIndex)) {
    if (row->InvokeAbilityIndex == 0 || row->InvokSuccessPer >= 1) return row->TargetLimit;
  }
  return 0;
}

// What a buff group's upgrade adds, in the skill's own words.
std::string UpgradeText(const SkillRow& skill, const AbilityRow& ability) {
  return ToLocales(skill.UpgradeDes, Named(skill.HaveCHeckBuffGroup), ToLocales(ability.Name));
}

std::string TargetText(const AbilityRow& ability) {
  std::vector<std::string> targets;
  if (ability.IsSelf) targets.push_back(ToLocales("SkillToolTip_11"));
  // A skill on oneself names a further target only if IsTarget is set too, and a passive ability
  // names none. A passive without IsSelf thus gives an empty text, and the description leaves its
  // row out.
  if (!FLM_Extentions::IsPassive(ability.BuffType) && (!ability.IsSelf || ability.IsTarget)) {
    targets.push_back(ToLocales(GetAbilityTargetLimit(ability) > 1 ? "SkillToolTip_28" : "SkillToolTip_27"));
  }
  return fmt::format("{}", fmt::join(targets, "/"));
}

std::string RequiredItemTypes(const SkillRow& skill) {
  std::vector<std::string> names;
  for (const TBL::ItemType type : skill.RequireItemTypeList) {
    // Zero types are passed over, so a list of nothing else gives an empty text and no row.
    if (type != TBL::ItemType{}) names.push_back(Named(type));
  }
  return fmt::format("{}", fmt::join(names, ","));
}

std::string AbilityValues(const AbilityRow& ability) {
  // Empty for an ability that is no buff; callers then leave the values out.
  return FLM_Extentions::IsBuffAbility(ability.BuffType) ? FLM_Extentions::MakeAbilityData(ability.Index) : "";
}

}  // namespace

FARLAND_COMPONENT(SkillBriefUIElement);
FARLAND_COMPONENT(SkillSimpleTooltip);
FARLAND_COMPONENT(SkillDescription);
FARLAND_COMPONENT(SkillUIToolTip);

void SkillBriefUIElement::SettingData(const std::string& type, const std::string& value, const std::string& iconName) {
  _Type->SetText(type);
  _Value->SetText(value);
  // A reused row can still carry the icon of its last use, so a row without one must hide it.
  _Icon->Object().SetActive(!iconName.empty());
  if (!iconName.empty()) VessaAddressableManager::SetImageSprite(_Icon, "atlas_item", iconName);
}

void SkillRows::BeginRows(int firstPosition) {
  siblingIndex = firstPosition;
  // The pool must be empty here, as EndRows leaves it: the move replaces its content, and rows
  // still in it would be neither reused nor destroyed. The list is cleared afterwards because a
  // moved-from vector need not be empty.
  elementPool = std::move(elementList);
  elementList.clear();
}

void SkillRows::CreateElement(const std::string& title, const std::string& value, const std::string& icon) {
  Ref<SkillBriefUIElement> row;
  if (elementPool.empty()) {
    row = &Instantiate<SkillBriefUIElement>("ui/character/skill_info_row", _Rows.Get());
  } else {
    row = elementPool.front();
    elementPool.erase(elementPool.begin());
  }
  row->SettingData(title, value, icon);
  // A new row and a reused one both take the next position, so the display follows the order of
  // the calls.
  row->Object().SetSiblingIndex(siblingIndex++);
  elementList.push_back(row);
}

void SkillRows::EndRows() {
  // If the last showing had 10 rows and this one 7, three are left here.
  for (const auto& row : elementPool) row->Object().Destroy();
  elementPool.clear();
}

void SkillRows::CreateCostRows(const SkillRow& skill, const AbilityRow& ability, bool namesItem) {
  if (skill.UseHp >= 1 || skill.UseHpPer >= 1) {
    CreateElement(ToLocales("SkillToolTip_03"), CostText(skill.UseHp, skill.UseHpPer, "SkillToolTip_20"));
  }
  if (skill.UseMp >= 1 || skill.UseMpPer >= 1) {
    CreateElement(ToLocales("SkillToolTip_04"), CostText(skill.UseMp, skill.UseMpPer, "SkillToolTip_21"));
  }
  if (skill.UseItemCnt >= 1) {
    const auto item = TableManager::GetItem(skill.UseItemIndex);
    std::string count = fmt::format("x {}", skill.UseItemCnt);
    // An item missing from the table leaves its name blank, but the count stays.
    if (namesItem) count = fmt::format("{} {}", item ? ToLocales(item->NameLocale) : "", count);
    CreateElement(ToLocales("SkillToolTip_05"), count, item ? item->IconImgName : "");
  }
  if (skill.CoolTime >= 1) CreateElement(ToLocales("SkillToolTip_17"), Duration(skill.CoolTime));
  if (ability.LifeTime >= 1) CreateElement(ToLocales("SkillToolTip_16"), Duration(ability.LifeTime));
}

void SkillSimpleTooltip::SettingData(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  // Leaves before BeginRows, so the rows of the last showing stay whole.
  if (!ability) return;
  _Text_SkillName->SetText(ToLocales(skill->SkillName));
  BeginRows(0);
  CreateElement(ToLocales("SkillToolTip_01"), Named(ability->BuffType));
  CreateCostRows(*skill, *ability, false);
  EndRows();

  std::string comment = ToLocales(skill->SkillDes);
  if (const std::string values = AbilityValues(*ability); !values.empty()) comment += "\n\n" + values;
  _Comment->SetText(comment);
  Object().SetActive(true);
}

void SkillDescription::SettingData(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  if (!ability) return;
  BeginRows(0);
  _Text_SkillName->SetText(ToLocales(skill->SkillName));
  _SkillType->SetText(Named(ability->BuffType));
  CreateCostRows(*skill, *ability, true);
  if (const std::string targets = TargetText(*ability); !targets.empty()) {
    CreateElement(ToLocales("SkillToolTip_12"), targets);
  }
  // An overlap of 1 gets no row; 2 or more is shown as its number.
  if (const int overlap = Helpers::GetAbilityOverlapCountForTooltip(ability->Index, 0); overlap > 1) {
    CreateElement(ToLocales("SkillToolTip_14"), std::to_string(overlap));
  }
  if (const std::string types = RequiredItemTypes(*skill); !types.empty()) {
    CreateElement(ToLocales("SkillToolTip_24"), types);
  }
  CreateElement(ToLocales("SkillToolTip_22"), Named(ability->ElementalType));
  if (const std::string values = AbilityValues(*ability); !values.empty()) {
    CreateElement(ToLocales("SkillToolTip_25"), values);
  }
  CreateElement(ToLocales("SkillToolTip_06"), ToLocales(skill->SkillDes));
  // The line between the two parts takes a position from the same counter: after rows at 0 to 8 it
  // stands at 9, and the next row at 10.
  _Seperator->SetSiblingIndex(siblingIndex++);
  // A text key of one UTF-16 unit or none counts as no upgrade text.
  if (skill->HaveCHeckBuffGroup != TBL::BuffGroup{} && Utf16Length(skill->UpgradeDes) > 1) {
    CreateElement(ToLocales("SkillToolTip_15"), UpgradeText(*skill, *ability));
  }
  CreateElement(ToLocales("SkillToolTip_26"), Helpers::MakeItemGainInfo(static_cast<int>(skill->LearnItemIndex)));
  EndRows();
  Object().SetActive(true);
  SoundManager::PlayUISound(kOpenPopupSound, kOpenPopupSound);
}

void SkillUIToolTip::ShowTooltip(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  if (!ability) return;
  _FactsName->SetText(ToLocales(skill->SkillName));
  // Set silently, as the toggles only display flags here and must not raise a change.
  _FactsPlayer->SetOnSilently(ability->IsSelf);
  _FactsParty->SetOnSilently(ability->IsParty);
  _FactsGuild->SetOnSilently(ability->IsGuild);
  _FactsAlliance->SetOnSilently(ability->IsAlliance);
  _FactsBoss->SetOnSilently(ability->IsBossUnit);
  _FactsSpecies->SetText(Named(ability->SpeciesType));
  const int overlap = Helpers::GetAbilityOverlapCountForTooltip(ability->Index, 0);
  _FactsOverlap->SetText(overlap < 2 ? "-" : std::to_string(overlap));
  _FactsElement->SetText(Named(ability->ElementalType));
  _FactsDescription->SetText(ToLocales(skill->SkillDes));
  _FactsBuffGroup->SetText(skill->HaveCHeckBuffGroup != TBL::BuffGroup{} ? ToLocales(UpgradeText(*skill, *ability))
                                                                         : "-");
  Object().SetActive(true);
}

void SkillDescription::OnClick_BtnClose() {
  // Asked before the object is switched off; a description already hidden closes without a sound.
  if (Object().ActiveInHierarchy()) SoundManager::PlayUISound(kClosePopupSound, kClosePopupSound);
  Object().SetActive(false);
  // The window is told after the description is hidden, and only if there is one.
  if (const auto window = SkillUIController::Instance()) window->OnHideDescription();
}

}  // namespace farland
