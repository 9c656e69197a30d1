/*
 * Turns taps, the attack button and automatic choices into attack and skill requests, and applies
 * the answer to a skill. The attack entry points end in SendUserAttack, which puts the target and
 * PlayerDestination in one request and sends nothing while MoveStop is set. Skills pass through
 * SendUserSkill, which checks the reagent, the worn item and a direction before UseSkill_Req
 * sends. WaitSkillReqTime is set before that request and cleared again on an acceptance, a refusal
 * or an error.
 */
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/buff_manager.h"
#include "field/field_scene.h"
#include "net/client/request.h"
#include "platform/screen_prompts.h"
#include "protocol/messages/battle_play.h"
#include "rules/classifications.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/path_guider_controller.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

namespace {

using Skill = TBL::FLM_Skill::Skill;

constexpr double kSkillAnswerSeconds = 2;

// A skill with UseItemIndex 0, or whose item has no table row, needs no reagent and passes. With
// UseItemCnt 3, holding 2 fails; only a use by hand is told so.
bool HasReagent(const Skill& skill, bool isAuto) {
  const auto reagent = skill.UseItemIndex != 0 ? TableManager::GetItem(skill.UseItemIndex) : nullptr;
  if (!reagent) return true;
  const auto held = ItemManager::Instance()->GetItemByIndex(skill.UseItemIndex);
  if (held && held->ItemAmount >= skill.UseItemCnt) return true;
  if (!isAuto) ShowMessage("Item_NotEnough", ToLocales(reagent->NameLocale));
  return false;
}

// A list that is empty or holds only the zero type asks for nothing. Otherwise one worn type out
// of the list is enough.
bool WearsRequiredItem(const Skill& skill) {
  const auto& types = skill.RequireItemTypeList;
  const auto isNone = [](TBL::ItemType type) { return type == TBL::ItemType{}; };
  const auto isWorn = [](TBL::ItemType type) { return ItemManager::Instance()->IsItemEquipType(type); };
  return std::ranges::all_of(types, isNone) || std::ranges::any_of(types, isWorn);
}

void EndSkillWait() {
  if (const auto skills = SkillManager::Instance()) skills->WaitSkillReqTime = 0;
}

// The tables write "0" for none.
bool IsNamed(const std::string& asset) { return asset.size() > 1; }

// Effect and sound are independent, so an ability may have either one alone. An index without a
// table row shows nothing.
void ShowAbility(int64_t abilityIndex, Unit2D& target) {
  const auto ability = TableManager::GetApplyAbility(abilityIndex);
  if (!ability) return;
  if (IsNamed(ability->Effect)) FieldScene::ShowEffect(ability->Effect, target);
  if (IsNamed(ability->EffectSoundFile))
    SoundManager::PlayEffectSound(ability->EffectSoundFile, &target.Object(), 1, false);
}

}  // namespace

// Attacks.

bool Battle::SendUserAttack(int32_t targetId) {
  if (MoveStop) {
    // The stored destination is dropped as well, so that a request after the stop cannot carry the
    // place chosen before it.
    PlayerDestination = Vec3(0);
    return false;
  }
  // A target of -1 means a walk to PlayerDestination, so the marker and the path guide stay. A
  // real target replaces them.
  if (targetId != -1) {
    FieldScene::HideTouchMarker();
    FieldScene::StopPathGuide();
  }
  ReqSendMovePosOrTarget(targetId, PlayerDestination, kNoDirection);
  return true;
}

void Battle::ChaseByHand(const Unit2D& unit) {
  isChaseTarget = true;
  MenualTarget = unit.EntityId;
  SendUserAttack(unit.EntityId);
}

void Battle::DoAttack() {
  if (!clickUnit) return;
  // Outside tower mode only NPCs that are not guards can be attacked this way. In tower mode the
  // clicked unit passes whatever its kind.
  if (!FieldScene::IsTowerMode() && (!clickUnit->Npc || FLM_Extentions::IsGuard(clickUnit->UnitType))) return;
  isChaseTarget = true;
  SendUserAttack(clickUnit->EntityId);
}

void Battle::DoAttackFromButton() {
  // A clicked unit settles the matter: if it is no valid target, the press does nothing and does
  // not look for another one.
  if (clickUnit) {
    if (!FLM_Extentions::IsTownNPC(clickUnit->SpeciesType) && FLM_Extentions::IsTargetNPC(clickUnit->UnitType)) {
      ChaseByHand(*clickUnit);
    }
    return;
  }
  if (FieldScene::IsDark()) return;
  MakeEntityQueue(true, false, false);
  if (m_entityFindQueue.empty()) return;
  const int32_t nearest = m_entityFindQueue.front();
  m_entityFindQueue.pop_front();
  // Ids start at 1 here, so a lower one ends the press before the clicked unit is touched.
  if (nearest < 1) return;
  SetClickUnit(EntityManager::FindUnit(nearest));
  SendUserAttack(nearest);
}

// Only the second weight debuff bars an attack. Without a buff manager the answer is yes.
bool Battle::EnableAttack() {
  const auto buffs = BuffManager::Instance();
  return !buffs || !buffs->IsHavaBuffIndex(TableManager::Vars()->DeBuff_Weight_Lv2_AbilityIndex);
}

// Replays one waiting input, in a fixed order of rank: reserved unit, touched place in view,
// reserved position, path guide. False means that nothing was waiting.
bool Battle::PlayReserveAction() {
  const auto scene = BattleSceneController::Instance();
  const auto guide = PathGuiderController::Instance();
  if (reservedTargetUnit) {
    OnChangeTargetFromInput(reservedTargetUnit, false);
  } else if (const auto marked = scene ? scene->GetViewTouchPos() : std::nullopt) {
    OnMovePosFromInput(*marked, true);
    // This leaves before the clearing below, so a reserved position is still there for a later
    // call.
    return true;
  } else if (reservedMovePos != Vec3(0)) {
    OnMovePosFromInput(reservedMovePos, reservedClearClickTarget);
  } else if (guide && guide->PathGuiderPos != Vec3(0)) {
    OnMovePosFromInput(guide->PathGuiderPos, true);
  } else {
    return false;
  }
  reservedTargetUnit = nullptr;
  reservedMovePos = Vec3(0);
  reservedClearClickTarget = false;
  return true;
}

// Skills.

bool Battle::SendUserSkill(int32_t targetId, int32_t skillIndex, bool isAuto) {
  const auto skill = TableManager::GetSkill(skillIndex);
  // The reagent comes first and may show a message; a missing worn item fails silently. True from
  // this method means that the request was sent, not that it was accepted.
  if (!skill || !HasReagent(*skill, isAuto) || !WearsRequiredItem(*skill)) return false;
  const auto ability = TableManager::GetApplyAbility(skill->AbilltyIndex);
  const auto direction = SkillDirection(ability ? ability->Range : 0, isAuto);
  if (direction) UseSkill_Req(targetId, skillIndex, *direction, isAuto);
  return direction.has_value();
}

// Where a back step would go. An automatic one must not go into a wall, so it also tries up to three turns to the left.
std::optional<int32_t> Battle::SkillDirection(int32_t range, bool isAuto) const {
  // A held joystick decides alone, even for an automatic skill, and skips the wall test.
  if (NowJoystickDir >= 1) return FLM_Extentions::ToReverseDirInt(NowJoystickDir);
  const auto me = EntityManager::MyUnit();
  if (!me) return NowJoystickDir;
  const auto isFree = [&](Direction step) {
    return me->IsEnableToUseBackStep(FLM_Extentions::ToDirVector(step), range);
  };
  Direction step = FLM_Extentions::Reverse(me->Dir);
  if (!isAuto || isFree(step)) return FLM_Extentions::ToReverseDirInt(me->Dir);
  for (int turn = 0; turn < 3; ++turn) {
    // The step carries over between turns, so an automatic skill tests at most four directions:
    // the reverse of the facing, then one, two and three turns left of it.
    step = FLM_Extentions::RotateLeft(step);
    if (isFree(step)) return FLM_Extentions::ToDirInt(step);
  }
  // No free direction makes SendUserSkill return false without sending.
  return std::nullopt;
}

void Battle::UseSkill_Req(int32_t targetId, int32_t skillIndex, int32_t targetDir, bool isAuto) {
  // Set before sending, because a reply handled at once would otherwise clear the wait first and
  // leave it standing. At time 100 it becomes 102.
  SkillManager::Instance()->WaitSkillReqTime = Clock::Now() + kSkillAnswerSeconds;
  Request(this, CTS_NEW_USE_SKILL_REQT{.TargetID = targetId, .SkillIndex = skillIndex, .TargetDir = targetDir})
      .OnAck([](const STC_NEW_USE_SKILL_ACK& ack) { OnSkillAccepted(ack); })
      .OnNak([isAuto](ErrorCode code) {
        // Distance and state refusals stay silent even for a skill used by hand. The wait ends
        // whatever the code.
        const bool routine = code == ErrorCode::eFailure_Skill_ConditionCheckFail_Distance ||
                             code == ErrorCode::eFailure_Skill_ConditionCheckFail_State;
        if (!isAuto && !routine) ShowRefusal(code);
        EndSkillWait();
      })
      .OnError([] { EndSkillWait(); });
}

void Battle::OnSkillAccepted(const STC_NEW_USE_SKILL_ACK& ack) {
  // Ends the wait before the InPlay test, so an answer that arrives after play has ended still
  // releases it.
  EndSkillWait();
  if (!InPlay()) return;
  const auto character = CharacterInfo::Instance();
  character->TotalAbility.SetAblilityTy(TBL::AbilityType_SkillCoolTime, ack.CoolTimeAbility());
  SkillManager::Instance()->Use(ack.SkillIndex());
  // The answer carries both a change and a resulting total. The total is stored, and only when the
  // change is not 0; a total of -5 is stored as 0.
  if (ack.ChangeHP() != 0) character->CharInfo.CharHp.Set(std::max(0, ack.HP()));
  if (ack.ChangeMp() != 0) character->CharInfo.CharMp.Set(std::max(0, ack.MP()));
  if (const auto me = EntityManager::MyUnit()) {
    me->SetDamage(me->EntityId, ack.ChangeHP(), ack.HP(), ack.ChangeMp(), ack.MP(), DamageType::Normal);
  }
}

// Plays a skill locally without a request. The caster itself is handed over as the target of the
// order, while the hit effects appear on targetId later. An unknown skill still moves the caster
// to x and z.
void Battle::UseSkillTest(int32_t entityId, int32_t targetId, int32_t skillIndex, float x, float z, int32_t castSpeed) {
  const auto caster = EntityManager::FindUnit(entityId);
  if (!caster || caster->IsDeath()) return;
  caster->ReceiveUnitPosition({x, 0, z});
  const auto skill = skillIndex > 0 ? TableManager::GetSkill(skillIndex) : nullptr;
  if (!skill) return;
  if (IsNamed(skill->EffectFile)) FieldScene::ShowEffect(skill->EffectFile, *caster);
  caster->SetCastingSpeed(static_cast<float>(castSpeed));
  caster->DoSkillOrder(caster, skill);
  const float hitTime = caster->GetAnimationEventTime(Unit2D::AnimationState::Skill).eventTime;
  StartRoutine(UseSkillEffectTest(EntityManager::FindUnit(targetId), hitTime, skill->AbilltyIndex));
}

Routine Battle::UseSkillEffectTest(Ref<Unit2D> target, float delay, uint32_t abilityIndex) {
  co_await Seconds(delay);
  // The target may vanish during the delay, so it is tested only after the wait.
  if (!target) co_return;
  ShowAbility(abilityIndex, *target);
  for (const int32_t child : TableManager::GetChildBuffList(abilityIndex)) ShowAbility(child, *target);
}

}  // namespace farland
