/*
 * Turns the field's action buttons into calls on Battle, skill requests to the player's unit and
 * published events, and keeps the buttons' look in step with the game's state. OnStart subscribes
 * to the worn weapon, used skills, the party's target and the auto setting. A used skill may open
 * a follow-up: NotifySkillUse starts its two timers, OnLateFrame runs them down through
 * CheckViewTime, and OnClick_Combo casts while the first still runs and the second is spent. A
 * search locks its button for a moment, after a tap or a drag alike.
 */
#include "field/action_button.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/quest_progress.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "field/tutorial_event.h"
#include "field/worn_items.h"
#include "foundation/facts.h"
#include "platform/screen_prompts.h"
#include "rules/classifications.h"
#include "world/entities/entity_manager.h"
#include "world/targeting/attack_offers.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

FARLAND_COMPONENT(ActionButton);

namespace {

constexpr int32_t kQSkill = 1000901;
constexpr int32_t kWSkill = 1001001;
constexpr double kSearchLockSeconds = 1;

// A press can come while the last punch still runs; ending it and restoring the scale keeps the
// new punch from starting at a half-scaled size.
void PlayPressEffect(const Component& button) {
  SceneObject& object = button.Object();
  KillTweens(object);
  object.SetLocalScale(Vec3(1));
  PunchScale(object, {.Amount = Vec3(0.12f)}, 0.25f);
}

// False when the table lacks the skill or the player has no unit. True says only that the use was
// requested.
bool CastByHand(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto me = EntityManager::MyUnit();
  if (!skill || !me) return false;
  me->RequestUseSkill(skill, false);
  return true;
}

struct AttackLessons {
  Owner guide;
  std::function<int32_t()> left;
};

}  // namespace

// Only stores the offer; the auto button follows at the next UpdateAutoBtn.
void ActionButton::OfferAttackLessons(Owner guide, std::function<int32_t()> left) {
  EngineLocal<AttackLessons>() = {std::move(guide), std::move(left)};
}

void ActionButton::OnCreate() {
  // The base class settles which object is the instance, so it must run first; a duplicate leaves
  // the glow's handler alone.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  EngineLocal<AttackButtonGlow>().Set(this, [this](bool enable, bool npc) { SetButtonEffect(enable, npc); });
}

void ActionButton::OnStart() {
  _SearchButton->DragBegan.Subscribe(this, [this](const PointerEvent& event) { BeginDrag(event.Position); });
  _SearchButton->Dragged.Subscribe(this, [this](const PointerEvent& event) { OnDrag(event.Position); });
  _SearchButton->DragEnded.Subscribe(this, [this] { EndDrag(); });
  if (const auto weapon = WornItems::Weapon()) {
    weapon->Subscribe(this, [this](int32_t worn) { ChangeAttackImage(worn); });
  }
  SkillManager::Instance()->SkillUseSubject().Subscribe(this, [this](int32_t skill) { NotifySkillUse(skill); });
  if (const auto* party = UnitRelations::OfferedParty(); party && party->TargetSet) {
    party->TargetSet->Subscribe(this, [this](bool on) { PartyTargetImageOn(on); });
  }
  OptionManager::Instance()->AutoSetting.Subscribe(this, [](bool on) {
    if (const auto popups = WorldPrompts::Shown()) popups->ShowAutoNotice(on);
  });
  _QSkill->SetActive(static_cast<bool>(TableManager::GetSkill(kQSkill)));
  _WSkill->SetActive(static_cast<bool>(TableManager::GetSkill(kWSkill)));
  UpdateAutoBtn();
}

void ActionButton::OnLateFrame() {
  if (viewSkillIndex > 0) CheckViewTime();
}

// Attacking.

void ActionButton::SetButtonEffect(bool enable, bool npc) {
  // Switching off clears both glows. Switching on lights one, the attack glow for an npc and the
  // pvp glow otherwise, and leaves the other as it was; only the pvp glow hides the attack image.
  if (!enable || npc) _attackEffect->SetActive(enable);
  if (!enable || !npc) _pvpEffect->SetActive(enable);
  _AttackImg->SetActive(!enable || npc);
}

void ActionButton::ChangeAttackImage(int32_t weaponIndex) {
  const auto weapon = weaponIndex > 0 ? TableManager::GetItem(weaponIndex) : nullptr;
  // An unknown weapon keeps the present icon, while 0 goes on to the icon of the default item
  // type.
  if (weaponIndex > 0 && !weapon) return;
  if (const auto icon = TableManager::GetAttackIcon(weapon ? weapon->ItemType : TBL::ItemType{})) {
    VessaAddressableManager::SetImageSprite(_AttackImg, "atlas_common", icon->AtkBtnIconName);
  }
}

void ActionButton::OnClick_Attack() {
  // Published before the weight check, so a refused press is heard too.
  Publish(AttackButtonPressed{});
  const auto items = ItemManager::Instance();
  if (items && std::cmp_greater_equal(items->WeightPercent(), +TableManager::Vars()->DeBuff_Weight_Lv2_Per)) {
    return ShowMessage("SystemMsgType_DisableAtk");
  }
  Battle::Instance()->ResetFindEnemy();
  Battle::Instance()->DoAttackFromButton();
  PlayPressEffect(*_Attack);
}

void ActionButton::OnClick_PickUp() {
  Battle::Instance()->DoPickUp();
  PlayPressEffect(*_PickUp);
}

void ActionButton::OnClick_ChangeTarget() { Battle::Instance()->FindRandomSearch(); }

void ActionButton::OnClick_QSkill() { CastByHand(kQSkill); }

void ActionButton::OnClick_WSkill() { CastByHand(kWSkill); }

// The auto-hunt.

void ActionButton::SetAuto(bool bAuto) { _Auto->SetOn(bAuto); }

bool ActionButton::IsAuto() const { return _Auto->IsOn(); }

void ActionButton::CheckAutoAlready() { SetAuto(OptionManager::Instance()->AutoSetting.Get()); }

void ActionButton::OnAutoBtn(bool value) { _Auto->SetActive(value); }

// The button is hidden only while the attack guide quest is not known to be clear, the level is
// not known to be above 14, and an offered guide still has a lesson left. At level 14 with two
// lessons left it is hidden; at level 15 it shows.
void ActionButton::UpdateAutoBtn() {
  const QuestProgress* quests = QuestProgress::Kept();
  const auto character = CharacterInfo::Instance();
  const AttackLessons& lessons = EngineLocal<AttackLessons>();
  OnAutoBtn((quests && quests->IsClassQuestClear(ClassQuest::AttackGuide)) ||
            (character && character->CharInfo.CharLv.Get() > 14) || !lessons.guide || !lessons.left ||
            lessons.left() < 1);
}

void ActionButton::OnValueChanged_Auto() {
  // The setting comes first, so whoever hears the events below already reads the new value from
  // it.
  OptionManager::Instance()->AutoSetting.Set(IsAuto());
  _AutoEffect->SetActive(IsAuto());
  Publish(AutoHuntSwitching{.on = IsAuto()});
  Publish(TutorialEvent{TutorialType::DOAUTOTOGGLE});
  Publish(AutoHuntSwitched{.on = IsAuto()});
  PlayPressEffect(*_Auto);
}

// The follow-up skill.

void ActionButton::NotifySkillUse(int32_t skillIndex) {
  // A skill without a follow-up leaves a running one in place, yet still restarts the cooldown
  // below.
  if (const auto used = TableManager::GetSkill(skillIndex); used && used->ViewSkillIndex != 0) {
    viewSkillIndex = static_cast<int32_t>(used->ViewSkillIndex);
    if (const auto linked = TableManager::GetSkill(viewSkillIndex)) {
      _Combo->SetActive(true);
      VessaAddressableManager::SetImageSprite(_ComboImg, "atlas_skill", linked->Icon);
      viewSkillTime = static_cast<float>(linked->ViewTime);
    }
  }
  const auto vars = TableManager::Vars();
  // The inner max keeps the upper bound from falling under 0, which std::clamp does not allow.
  // Haste is a percentage off: a delay of 1000 ms with a haste of 20 gives 1 * 0.8 = 0.8 s.
  const int32_t haste = std::clamp<int32_t>(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_SkillCoolTime), 0,
                                            std::max<int32_t>(0, vars->MaxSkillCoolTime));
  coolTime = static_cast<float>(vars->SkillDelay_Linker) * 0.001f * (1 - static_cast<float>(haste) * 0.01f);
}

void ActionButton::CheckViewTime() {
  viewSkillTime = std::max(0.f, viewSkillTime - Clock::Delta());
  coolTime = std::max(0.f, coolTime - Clock::Delta());
  // Clearing the index ends the countdown, as OnLateFrame then stops calling, and makes
  // OnClick_Combo refuse.
  if (viewSkillTime <= 0) {
    _Combo->SetActive(false);
    coolTime = 0;
    viewSkillIndex = 0;
  }
  _skillCoolTime->SetFillAmount(coolTime);
}

void ActionButton::OnClick_Combo() {
  // The cast comes last in the test, so it is requested only when a follow-up is open and cooled
  // down.
  if (viewSkillIndex < 1 || coolTime > 0 || !CastByHand(viewSkillIndex)) return;
  Publish(ComboSkillCast{});
}

// The search, around the player on a tap and around the finger after a drag.

void ActionButton::OnClick_Search() {
  RunRoutine(this, Search(false));
  PlayPressEffect(*_Search);
}

Routine ActionButton::Search(bool drag) {
  Battle::Instance()->FindBunttonSearch(drag);
  Publish(FieldSearched{});
  // EndDrag looks at this flag, so a drag that ends during the lock starts no further search.
  _Search->SetInteractable(false);
  co_await Seconds(kSearchLockSeconds);
  _Search->SetInteractable(true);
}

void ActionButton::BeginDrag(Vec2 point) {
  // Stays set for the whole drag; EndDrag clears it.
  Battle::Instance()->InputBlock = true;
  _searchDrag->SetActive(true);
  // Places the marker at once, rather than where the last drag left it.
  OnDrag(point);
}

void ActionButton::OnDrag(Vec2 point) { RectTransform::Of(*_searchDrag).MoveTo(point); }

void ActionButton::EndDrag() {
  Battle::Instance()->InputBlock = false;
  if (_Search->Interactable()) RunRoutine(this, Search(true));
  _searchDrag->SetActive(false);
}

// The party's target.

void ActionButton::PartyTargetImageOn(bool value) { _partyTargetOn->SetActive(value); }

void ActionButton::OnPartyTarget(bool value) { _PartyTarget->SetActive(value); }

void ActionButton::OnClick_PartyTarget() {
  PlayPressEffect(*_PartyTarget);
  const auto battle = Battle::Instance();
  if (!battle->ClickUnit() && !battle->AttackTarget()) return ShowMessage("SystemMsg_PartyTarget_NotExist");
  // The touched unit, else the attacked one; one that does not qualify is not replaced by the other.
  const Ref<Unit2D> target = battle->ClickUnit() ? battle->ClickUnit() : battle->AttackTarget().As<Unit2D>();
  // From here a refusal is silent: a target that is dying, cannot be targeted or is a guard is
  // simply not shared.
  if (!target || target->IsDeathOrDeathAnimation() || !target->CheckEnableTarget()) return;
  if (FLM_Extentions::IsGuard(target->UnitType)) return;
  if (const auto* party = UnitRelations::OfferedParty()) party->ShareTarget(target->EntityId);
}

}  // namespace farland
