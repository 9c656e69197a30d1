/*
 * Fills the played character's live values from the account record in UserInfo and answers
 * questions about them. TakeSelectedCharacter copies the chosen entry into the observables and
 * shares the stat record, which CheckUseStatPoint then reads. Cool-downs and the HP and MP caps
 * rest on the summed abilities, so those must be current before the calls.
 */
#include "data/state/character_info.h"

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"

namespace farland {
int32_t CharacterInfo::CurrentLevel() {
  const auto character = Instance();
  return character ? character->CharInfo.CharLv.Get() : 0;
}

void CharacterInfo::RefreshInventory() {
  const auto items = ItemManager::Instance();
  // Without an item store nothing is published either, so followers never see a refill begin that
  // doesn't end.
  if (!items) return;
  items->SetSlotExpansion(UserInfo::Instance()->ExpansionSlotCount);
  Publish(BagRefilling{.underWay = true});
  items->Refresh(UserInfo::Instance()->ItemList);
  Publish(BagRefilling{.underWay = false});
}

void CharacterInfo::TakeSelectedCharacter() {
  const UserInfo& user = *UserInfo::Instance();
  const auto selected =
      std::ranges::find_if(user.CharInfoList, [&](const auto& entry) { return entry->m_DBSeq == user.SelectCharSeq; });
  // A selection that isn't in the list leaves level, experience, name, type and DBSeq as they
  // were; the tend, boost and stat points below are taken regardless.
  if (selected != user.CharInfoList.end()) {
    const farland::CharInfo entry = **selected;
    CharInfo.CharLv.Set(entry.m_CharLv);
    CharInfo.CharExp.Set(entry.m_CharExp);
    CharInfo.CharNickName = entry.m_CharNickName;
    CharInfo.CharType = entry.m_CharType;
    CharInfo.DBSeq = entry.m_DBSeq;
  }
  CharInfo.CharTend.Set(user.CharacterTend);
  CharInfo.Boost.Set(user.TempBoost);
  // This shares the account's record, so later changes to it show here at once, while the trial
  // copy below takes the values and can differ from it.
  CharExStatsData = user.CharExStats;
  CharExStatsDataTest.Copy(*user.CharExStats);
}

float CharacterInfo::CalculateCooltime(int32_t usedSkillIndex, int32_t usedGroup,
                                       const TBL::FLM_Skill::Skill& targetSkill) const {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // The reduction is held between 0 and the table's maximum, so a negative ability never lengthens
  // a cool-down.
  const int32_t percent = std::min(std::max(GetAbility(TBL::AbilityType_SkillCoolTime), 0), vars.MaxSkillCoolTime);
  const auto reduced = [reduction = static_cast<float>(percent) * 0.01f](auto fullTime) {
    const auto time = static_cast<float>(fullTime);
    return std::max(0.0f, time - reduction * time);
  };

  // The global delay is in milliseconds and the group and skill times are in seconds, hence the
  // factor here alone. With a 20 percent reduction, a delay of 500 gives 0.4 s, a group time of 3
  // gives 2.4 s and a skill time of 10 gives 8 s.
  const float global = reduced(vars.SkillDelay_Global) * 0.001f;
  if (targetSkill.CoolTimeGroup != usedGroup) return global;
  const float shared = std::max(global, reduced(targetSkill.GroupCoolTime));
  // The longest wait wins: the used skill waits for its own time too, others of its group only for
  // the shared one.
  return std::cmp_equal(targetSkill.Index, usedSkillIndex) ? std::max(shared, reduced(targetSkill.CoolTime)) : shared;
}

bool CharacterInfo::CheckUseStatPoint() const {
  const CharExStats& stats = *CharExStatsData;
  return std::max({stats.StatStr, stats.StatDex, stats.StatInt, stats.StatCon, stats.StatWis}) > 0;
}

void CharacterInfo::CapHpToTotal() {
  const int32_t total = GetAbility(TBL::AbilityType_Hp);
  if (CharInfo.CharHp.Get() > total) CharInfo.CharHp.Set(total);
}

void CharacterInfo::CapMpToTotal() {
  const int32_t total = GetAbility(TBL::AbilityType_Mp);
  if (CharInfo.CharMp.Get() > total) CharInfo.CharMp.Set(total);
}

FARLAND_COMPONENT(CharacterInfo);

}  // namespace farland
