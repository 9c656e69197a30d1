// The skills of a solo entity: its list of records, their cool-downs, and the use of a skill.
#include <algorithm>
#include <utility>

#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "foundation/debug.h"
#include "protocol/messages/battle_play.h"
#include "rules/classifications.h"
#include "solo/deliver.h"
#include "solo/skill_cast_state.h"
#include "solo/state_skill_back_step.h"
#include "solo/state_skill_multi_attack.h"
#include "solo/state_skill_rush.h"
#include "solo/state_skill_seek.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "solo/tiny_skill.h"
#include "support/numeric.h"

namespace farland::solo {

using namespace TBL;

// A monster takes its skills from its unit row, where -1 tells AddSkill to set no remaining time.
// The player's skills come from SkillManager together with the time still left on them.
void tiny_net_entity::InitSkill() {
  if (Npc) {
    const auto unit = TableManager::GetUnit(EntityType);
    if (!unit) return;
    for (const uint32_t index : unit->SkillGroup) {
      if (index != 0) AddSkill(index, this, -1);
    }
    return;
  }
  if (!SkillManager::InstanceExists()) return;
  // The cool-downs that the player sees go on here, cut to whole seconds.
  for (const auto& [index, learned] : SkillManager::Instance()->SkillItemInfoDictionary().Entries()) {
    // An end time a second or more in the past gives a negative number, which AddSkill ignores;
    // 2.9 seconds left become 2.
    AddSkill(learned->Index, this, TruncateToInt(learned->CoolTimeEndTime - Clock::UnscaledNow()));
  }
}

void tiny_net_entity::AddSkill(uint32_t skillIndex, tiny_net_entity* kGiver, int32_t cooltime) {
  if (!tiny_skill_builder::InstanceExists()) return;
  tiny_skill* skill = tiny_skill_builder::GETINSTANCE()->Allocate(static_cast<int32_t>(skillIndex), 0, this);
  if (!skill) {
    Debug::LogWarningFormat("Unit {0} has skill {1}, which the skill table lacks", EntityType, skillIndex);
    return;
  }
  if (cooltime >= 0) skill->SetRemainTick(static_cast<float>(cooltime));
  _skillList.push_back(skill);
  // A passive skill acts as a buff from the moment it is learned.
  if (const AbilityRow row = skill->Ability(); row && row->BuffType == BuffType_Buff_Passive) {
    AddBuff(static_cast<int32_t>(row->Index), kGiver, row->LifeTime, true);
  }
}

void tiny_net_entity::AnswerSkillUse(uint32_t skillIndex, int32_t needHP, int32_t needMP, int32_t curHP, int32_t curMP,
                                     int64_t tag) {
  if (Npc) return;
  FarlandProtocol::STC_NEW_USE_SKILL_ACKT answer;
  answer.SkillIndex = static_cast<int32_t>(skillIndex);
  answer.ChangeHP = needHP;
  answer.ChangeMp = needMP;
  answer.HP = curHP;
  answer.MP = curMP;
  answer.CoolTimeAbility = GetAbility(AbilityType_SkillCoolTime);
  Deliver(answer, tag);
}

void tiny_net_entity::UpdateSkill(float /*elapsedTime*/) {
  if (Now() >= m_lastUpdateForSkill + 1) m_lastUpdateForSkill = Now();
}

// Returns 0 when the use is accepted and an ErrorCode as a number when not. Accepted does not mean
// cast: the use is noted in _useSkillInfo, and a player's entity out of range is sent into
// state_skill_seek first.
int32_t tiny_net_entity::UseSkill(uint32_t skillIndex, int32_t targetEntityId, int32_t targetDir, int64_t tag) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const AbilityRow ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  if (!skill || !ability) {
    Debug::LogWarningFormat("Skill {0} or its ability is not in the tables", skillIndex);
    return static_cast<int32_t>(ErrorCode::Battle_AbnormalData);
  }
  // One use at a time: a pending one, or a walk into range, turns down the next.
  if (_useSkillInfo.IsSameTarget(skill->Index, targetEntityId) || _useSkillInfo.IsValid() ||
      IsCurrentState<state_skill_seek>()) {
    return static_cast<int32_t>(ErrorCode::eFailure_Skill_ConditionCheckFail_State);
  }

  tiny_net_entity* target = nullptr;
  int32_t needHP = 0, needMP = 0, curHP = 0, curMP = 0;
  const ErrorCode code = CheckUsableSkill(skill, ability, targetEntityId, false, target, needHP, needMP, curHP, curMP);
  // Being too far away is the one failure that goes on, to be handled below by walking or by
  // paying at once.
  if (code != ErrorCode::SUCCESS && code != ErrorCode::eFailure_Skill_ConditionCheckFail_Distance) {
    return static_cast<int32_t>(code);
  }
  // Stored before ChangeState, so the use is already there when the seeking state begins. An id of
  // 0 stands for no target.
  _useSkillInfo.Set(skill->Index, target ? target->EntityId : 0, ability->ApplyAbilityType, targetDir);

  if (code == ErrorCode::SUCCESS) {
    AnswerSkillUse(skill->Index, needHP, needMP, curHP, curMP, tag);
    return 0;
  }
  // Out of range. The player's entity walks into range and pays when it casts. A monster casts from where it
  // stands without a second check, so it pays now and the skill cools down as any other.
  if (!Npc) {
    ChangeState<state_skill_seek>();
  } else {
    if (needHP > 0) CurHP = std::max(0, CurHP - needHP);
    if (needMP > 0) CurMP = std::max(0, CurMP - needMP);
    if (const tiny_skill* record = GetSkill(skill->Index)) ApplyCooltime(*record);
  }
  return 0;
}

// Tries the skills that are ready in random order until UseSkill accepts one, so a refused skill
// gives way to the next.
bool tiny_net_entity::UseRandomSkill(tiny_net_entity* owner, tiny_net_entity* target) {
  if (!owner || !owner->Npc) return false;
  std::vector<tiny_skill*> useSkills;
  for (tiny_skill* skill : _skillList) {
    if (skill->RemainTick() <= 0) useSkills.push_back(skill);
  }
  // A shuffle in place: with three skills the first place draws from 0 to 2, the second from 1 to
  // 2, and the last keeps what is left. Range has to leave out its upper bound for this.
  for (size_t i = 0; i < useSkills.size(); ++i) {
    const size_t j = static_cast<size_t>(Random().Range(static_cast<int>(i), static_cast<int>(useSkills.size())));
    std::swap(useSkills[i], useSkills[j]);
  }
  const int32_t defaultTarget = target ? target->EntityId : EntityId;
  for (tiny_skill* skill : useSkills) {
    const AbilityRow ability = skill->Ability();
    if (!ability) continue;
    int32_t targetId = defaultTarget;
    // A skill that needs a target is passed over when there is none; the others fall back on the
    // entity itself.
    if (ability->IsTarget) {
      if (!target) continue;
      targetId = target->EntityId;
    }
    if (UseSkill(static_cast<uint32_t>(skill->SkillIndex()), targetId, -1, 0) == 0) return true;
  }
  return false;
}

bool tiny_net_entity::DoUseNpcSkill() { return UseRandomSkill(this, Target()); }

// Sets the waits after a use for the used skill, its group and all the rest. With a reduction of
// 20 percent, a CoolTime of 10, a GroupCoolTime of 4 and a SkillDelay_Global of 500, the used
// skill waits 8 seconds, others of its group 3.2 and the rest 0.4.
void tiny_net_entity::ApplyCooltime(const tiny_skill& kSkill) {
  if (!kSkill.Data()) return;
  const auto& used = *kSkill.Data();
  // The upper bound is held at 0 or more because std::clamp needs it to be no less than the lower
  // one.
  const float reduction = static_cast<float>(std::clamp(GetAbility(AbilityType_SkillCoolTime), 0,
                                                        std::max(0, TableManager::Vars()->MaxSkillCoolTime))) *
                          0.01f;
  const auto reduced = [&](float seconds) { return std::max(0.0f, seconds - reduction * seconds); };
  const float group = reduced(static_cast<float>(used.GroupCoolTime));
  // The global delay is in milliseconds while the other two are in seconds, hence the last factor.
  const float global = reduced(static_cast<float>(TableManager::Vars()->SkillDelay_Global)) * 0.001f;
  // The used skill waits at least as long as its group and the global delay, even if its own
  // CoolTime is shorter.
  const float own = std::max({reduced(static_cast<float>(used.CoolTime)), global, group});
  const float sameGroup = std::max(group, global);
  for (tiny_skill* skill : _skillList) {
    float wait = global;
    if (skill->Data() && skill->Data()->CoolTimeGroup == used.CoolTimeGroup) {
      wait = skill->Data()->Index == used.Index ? own : sameGroup;
    }
    // A running cool-down is never shortened.
    skill->SetRemainTick(std::max(skill->RemainTick(), wait));
  }
}

void tiny_net_entity::ExecuteSkill(uint32_t skillIndex, int32_t targetEntityId) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const AbilityRow ability = skill ? TableManager::GetApplyAbility(skill->AbilltyIndex) : nullptr;
  if (!ability) return;
  // An id of 0 aims at the entity itself and needs no parent. Another id is looked up, and if it
  // is not found the method ends without effect.
  tiny_net_entity* target = targetEntityId == 0 ? this : parent ? parent->GetEntity(targetEntityId) : nullptr;
  if (!target) return;
  ExecuteAbility(EntityId, this, ability, target, ExecuteType::Skill);
}

bool tiny_net_entity::IsSkillUsable() const { return !HasApplyAbility(FLM_Extentions::banUseSkillAbilities); }

// Asks about several kinds at once and, unlike HasApplyAbilityType, does not test isBuffActivated
// itself.
bool tiny_net_entity::HasApplyAbility(std::span<const TBL::ApplyAbilityType> kinds) const {
  return std::any_of(buffList.begin(), buffList.end(),
                     [&](const tiny_buff* buff) { return buff->HasApplyAbility(kinds); });
}

bool tiny_net_entity::HasApplyAbilityType(TBL::ApplyAbilityType type) const {
  return std::any_of(buffList.begin(), buffList.end(),
                     [&](const tiny_buff* buff) { return buff->isBuffActivated && buff->HasApplyAbilityType(type); });
}

bool tiny_net_entity::HasEquipItemTypes(std::span<const TBL::ItemType> types) const {
  // A lone ItemType_None means no equipment is asked for, so it passes for monsters too, while an
  // empty list fails.
  if (types.size() == 1 && types.front() == ItemType_None) return true;
  if (Npc || types.empty() || !ItemManager::InstanceExists()) return false;
  return ItemManager::Instance()->HasEquipItemTypes(types);
}

Shared<ItemInfo> tiny_net_entity::FindItembyIndex(uint32_t itemIndex) const {
  // A larger index would turn negative in the cast below.
  if (!ItemManager::InstanceExists() || std::cmp_greater(itemIndex, INT32_MAX)) return nullptr;
  return ItemManager::Instance()->GetEquippedItemByIndex(static_cast<int32_t>(itemIndex));
}

// Takes the first ready skill in list order, not the one with the longest reach; origin comes back
// when there is none.
int tiny_net_entity::GetUsableSkillDistance(int origin) const {
  for (const tiny_skill* skill : _skillList) {
    if (skill->RemainTick() <= 0 && skill->Ability()) return skill->Ability()->Range;
  }
  return origin;
}

// state_skill_seek does not count: OnTargetDeath breaks off the seeking when the target dies but
// lets a running skill go on.
bool tiny_net_entity::IsSkillState() const {
  return IsCurrentState<state_skill>() || IsCurrentState<state_skill_multi_attack>() ||
         IsCurrentState<state_skill_back_step>() || IsCurrentState<state_skill_rush>();
}

tiny_skill* tiny_net_entity::GetSkill(uint32_t skillIndex) const {
  const auto found = std::find_if(_skillList.begin(), _skillList.end(), [&](const tiny_skill* skill) {
    return skill->SkillIndex() == static_cast<int32_t>(skillIndex);
  });
  return found == _skillList.end() ? nullptr : *found;
}

}  // namespace farland::solo
