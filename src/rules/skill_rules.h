#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"

namespace farland {

// The skills that a class can see, by order group, each group in table order: its own and those of every class, but
// no hidden one.
std::map<int, std::vector<const TBL::FLM_Skill::Skill*>> ClassSkillGroups(TBL::ClassType own);

// One line of a skill's tooltip: a title, a value and perhaps an item's icon.
struct SkillLine {
  std::string Title;
  std::string Value;
  std::string Icon;

  bool operator==(const SkillLine&) const = default;
};

// The brief tooltip's lines: the skill's kind, then each cost and timing that applies.
std::vector<SkillLine> SkillBriefLines(const TBL::FLM_Skill::Skill& skill,
                                       const TBL::FLM_ApplyAbility::Ability& ability);
// The brief tooltip's comment: the description, and a buff's values after a blank line.
std::string SkillBriefComment(const TBL::FLM_Skill::Skill& skill, const TBL::FLM_ApplyAbility::Ability& ability);

// The detail tooltip's lines, with how many of them stand above its separator.
struct SkillDetailLines {
  std::vector<SkillLine> Lines;
  int Separator = 0;
};
SkillDetailLines SkillDescriptionLines(const TBL::FLM_Skill::Skill& skill,
                                       const TBL::FLM_ApplyAbility::Ability& ability);

// What a buff group's upgrade adds, in the skill's own words.
std::string SkillUpgradeText(const TBL::FLM_Skill::Skill& skill, const TBL::FLM_ApplyAbility::Ability& ability);
// How many the ability reaches: the limit of the first ability of its chain that always invokes, or ends it.
int32_t GetAbilityTargetLimit(const TBL::FLM_ApplyAbility::Ability& ability);

}  // namespace farland
