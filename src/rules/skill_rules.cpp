/*
 * Builds the texts and lists that describe skills, from a skill row and the ability row it is
 * shown with. The brief and the detail tooltip share the cost lines and the buff values, and
 * differ in what they put around them. Helpers return an empty string for a part that does not
 * apply, and the line builders then leave that part out. Line order here is display order.
 */
#include "rules/skill_rules.h"

#include <fmt/format.h>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "rules/ability_rules.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/time_texts.h"
#include "support/enum_names.h"
#include "support/utf16.h"

namespace farland {
namespace {

using SkillRow = TBL::FLM_Skill::Skill;
using AbilityRow = TBL::FLM_ApplyAbility::Ability;

template <class E>
std::string Named(E value) {
  // The enum value's own name serves as the text key.
  return ToLocales(EnumName(value));
}

// "5% of HP + 30", "5% of HP" or "30".
std::string CostText(int32_t flat, int32_t percent, const char* percentKey) {
  // Without a percentage the flat cost stands alone, even if it is 0. AddCostLines calls this only
  // when one of the two is at least 1, so a bare "0" does not reach a tooltip from there.
  if (percent < 1) return std::to_string(flat);
  std::string text = ToLocales(percentKey, percent);
  return flat >= 1 ? fmt::format("{} + {}", text, flat) : text;
}

// Every part: "1m 30s".
std::string Duration(int32_t seconds) { return FLM_Extentions::ConvertRemainTime(seconds, 4); }

// What the skill costs and how long it takes, each only when it applies; `namesItem` puts the item's name before the
// count of a consumed item.
void AddCostLines(std::vector<SkillLine>& lines, const SkillRow& skill, const AbilityRow& ability, bool namesItem) {
  if (skill.UseHp >= 1 || skill.UseHpPer >= 1) {
    lines.push_back({ToLocales("SkillToolTip_03"), CostText(skill.UseHp, skill.UseHpPer, "SkillToolTip_20")});
  }
  if (skill.UseMp >= 1 || skill.UseMpPer >= 1) {
    lines.push_back({ToLocales("SkillToolTip_04"), CostText(skill.UseMp, skill.UseMpPer, "SkillToolTip_21")});
  }
  if (skill.UseItemCnt >= 1) {
    const auto item = TableManager::GetItem(skill.UseItemIndex);
    std::string count = fmt::format("x {}", skill.UseItemCnt);
    // Without an item row the name and the icon stay empty, but the count is still shown.
    if (namesItem) count = fmt::format("{} {}", item ? ToLocales(item->NameLocale) : "", count);
    lines.push_back({ToLocales("SkillToolTip_05"), count, item ? item->IconImgName : ""});
  }
  if (skill.CoolTime >= 1) lines.push_back({ToLocales("SkillToolTip_17"), Duration(skill.CoolTime)});
  if (ability.LifeTime >= 1) lines.push_back({ToLocales("SkillToolTip_16"), Duration(ability.LifeTime)});
}

std::string TargetText(const AbilityRow& ability) {
  std::vector<std::string> targets;
  if (ability.IsSelf) targets.push_back(ToLocales("SkillToolTip_11"));
  // A passive ability names no target beyond the user. An ability that is not for the user names
  // its targets even without IsTarget; one for the user needs that flag as well. A passive one
  // without IsSelf thus ends up empty and gets no line.
  if (!FLM_Extentions::IsPassive(ability.BuffType) && (!ability.IsSelf || ability.IsTarget)) {
    targets.push_back(ToLocales(GetAbilityTargetLimit(ability) > 1 ? "SkillToolTip_28" : "SkillToolTip_27"));
  }
  return fmt::format("{}", fmt::join(targets, "/"));
}

std::string RequiredItemTypes(const SkillRow& skill) {
  std::vector<std::string> names;
  for (const TBL::ItemType type : skill.RequireItemTypeList) {
    // The enum's zero value marks an unused place in the list and would otherwise show up as a
    // name.
    if (type != TBL::ItemType{}) names.push_back(Named(type));
  }
  return fmt::format("{}", fmt::join(names, ","));
}

std::string AbilityValues(const AbilityRow& ability) {
  return FLM_Extentions::IsBuffAbility(ability.BuffType) ? FLM_Extentions::MakeAbilityData(ability.Index) : "";
}

// A line only when its value says something.
void AddUnlessEmpty(std::vector<SkillLine>& lines, const char* titleKey, std::string value) {
  if (!value.empty()) lines.push_back({ToLocales(titleKey), std::move(value)});
}

}  // namespace

std::map<int, std::vector<const SkillRow*>> ClassSkillGroups(TBL::ClassType own) {
  std::map<int, std::vector<const SkillRow*>> groups;
  // Binding by reference matters, as the groups keep pointers to the rows. They are valid only as
  // long as the table's rows stay where they are.
  for (const SkillRow& row : TBL::FLM_Skill::RootObject::root().Skill) {
    if ((row.LearnClass == TBL::ClassType_All || row.LearnClass == own) && !row.IsHide) {
      groups[row.OrderGroup].push_back(&row);
    }
  }
  return groups;
}

int32_t GetAbilityTargetLimit(const AbilityRow& ability) {
  // Starts from the table's row for the index, then follows InvokeAbilityIndex. A row that invokes
  // another with InvokSuccessPer below 1 is passed over: if A leads to B that way and B invokes
  // nothing, the result is B's limit. A missing row ends the walk with 0. The links must not form
  // a ring of such rows, since the walk does not remember where it has been.
  for (auto row = TableManager::GetApplyAbility(ability.Index); row;
       row = TableManager::GetApplyAbility(row->InvokeAbilityIndex)) {
    if (row->InvokeAbilityIndex == 0 || row->InvokSuccessPer >= 1) return row->TargetLimit;
  }
  return 0;
}

std::string SkillUpgradeText(const SkillRow& skill, const AbilityRow& ability) {
  // The skill's text takes two arguments in this order: the buff group's name, then the ability's.
  return ToLocales(skill.UpgradeDes, Named(skill.HaveCHeckBuffGroup), ToLocales(ability.Name));
}

std::vector<SkillLine> SkillBriefLines(const SkillRow& skill, const AbilityRow& ability) {
  std::vector<SkillLine> lines{{ToLocales("SkillToolTip_01"), Named(ability.BuffType)}};
  AddCostLines(lines, skill, ability, false);
  return lines;
}

std::string SkillBriefComment(const SkillRow& skill, const AbilityRow& ability) {
  std::string comment = ToLocales(skill.SkillDes);
  if (const std::string values = AbilityValues(ability); !values.empty()) comment += "\n\n" + values;
  return comment;
}

SkillDetailLines SkillDescriptionLines(const SkillRow& skill, const AbilityRow& ability) {
  SkillDetailLines detail;
  std::vector<SkillLine>& lines = detail.Lines;
  AddCostLines(lines, skill, ability, true);
  AddUnlessEmpty(lines, "SkillToolTip_12", TargetText(ability));
  // A count of 1 means no stacking and is not worth a line.
  if (const int overlap = Helpers::GetAbilityOverlapCountForTooltip(ability.Index, 0); overlap > 1) {
    lines.push_back({ToLocales("SkillToolTip_14"), std::to_string(overlap)});
  }
  AddUnlessEmpty(lines, "SkillToolTip_24", RequiredItemTypes(skill));
  lines.push_back({ToLocales("SkillToolTip_22"), Named(ability.ElementalType)});
  AddUnlessEmpty(lines, "SkillToolTip_25", AbilityValues(ability));
  lines.push_back({ToLocales("SkillToolTip_06"), ToLocales(skill.SkillDes)});
  // Taken at this point so that the upgrade and the ways to learn the skill fall below the
  // separator. Lines added above are counted without further change.
  detail.Separator = static_cast<int>(lines.size());
  // A text of a single character, such as the "0" that the tables write for an absent one, counts
  // as no upgrade text.
  if (skill.HaveCHeckBuffGroup != TBL::BuffGroup{} && Utf16Length(skill.UpgradeDes) > 1) {
    lines.push_back({ToLocales("SkillToolTip_15"), SkillUpgradeText(skill, ability)});
  }
  lines.push_back({ToLocales("SkillToolTip_26"), Helpers::MakeItemGainInfo(static_cast<int>(skill.LearnItemIndex))});
  return detail;
}

}  // namespace farland
