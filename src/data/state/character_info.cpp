#include "data/state/character_info.h"

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "field/buff_manager.h"
#include "field/skill_manager.h"
#include "ui/features/items/inventory.h"
#include "ui/features/items/quick_slot_controller.h"

namespace farland {
namespace {

void RestoreBuffsAndSkills() {
  const UserInfo& user = *UserInfo::Instance();
  if (const auto buffs = BuffManager::Instance()) {
    for (const auto& buff : user.BuffList) buffs->Create(buff);
  }
  if (const auto skills = SkillManager::Instance()) {
    for (const SkillTempInfo& skill : user.SkillTempList) skills->Create(skill.SkillIndex, skill.RemainSec);
  }
}

}  // namespace

void CharacterInfo::OnStart() {
  ConnectItemWindows();
  RefreshInventory();
  TakeSelectedCharacter();
  RestoreBuffsAndSkills();
  if (const auto bar = QuickSlotController::Instance()) {
    for (const QuickSlotDataInfo& slot : UserInfo::Instance()->QuickSlotList) {
      bar->AddQuickSlot(slot.SlotIndex, slot.SlotType, slot.ItemSeq, slot.ItemIndex, slot.IsAuto == 1);
    }
  }
}

void CharacterInfo::RefreshInventory() {
  const auto items = ItemManager::Instance();
  if (!items) return;
  items->SetSlotExpansion(UserInfo::Instance()->ExpansionSlotCount);
  const auto bag = Inventory::Instance();
  if (bag) bag->InitInventory(false);
  // TODO(options): switch the power-saving screen's UseItemNotice off for the refresh, and on after it.
  items->Refresh(UserInfo::Instance()->ItemList);
  if (bag) bag->InitInventory(true);
}

void CharacterInfo::TakeSelectedCharacter() {
  const UserInfo& user = *UserInfo::Instance();
  const auto selected =
      std::ranges::find_if(user.CharInfoList, [&](const auto& entry) { return entry->m_DBSeq == user.SelectCharSeq; });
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
  CharExStatsData = user.CharExStats;
  CharExStatsDataTest.Copy(*user.CharExStats);
}

float CharacterInfo::CalculateCooltime(int32_t usedSkillIndex, int32_t usedGroup,
                                       const TBL::FLM_Skill::Skill& targetSkill) const {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const int32_t percent = std::min(std::max(GetAbility(TBL::AbilityType_SkillCoolTime), 0), vars.MaxSkillCoolTime);
  const auto reduced = [reduction = static_cast<float>(percent) * 0.01f](auto fullTime) {
    const auto time = static_cast<float>(fullTime);
    return std::max(0.0f, time - reduction * time);
  };

  const float global = reduced(vars.SkillDelay_Global) * 0.001f;
  if (targetSkill.CoolTimeGroup != usedGroup) return global;
  const float shared = std::max(global, reduced(targetSkill.GroupCoolTime));
  return std::cmp_equal(targetSkill.Index, usedSkillIndex) ? std::max(shared, reduced(targetSkill.CoolTime)) : shared;
}

bool CharacterInfo::CheckUseStatPoint() const {
  const CharExStats& stats = *CharExStatsData;
  return std::max({stats.StatStr, stats.StatDex, stats.StatInt, stats.StatCon, stats.StatWis}) > 0;
}

FARLAND_COMPONENT(CharacterInfo);

}  // namespace farland
