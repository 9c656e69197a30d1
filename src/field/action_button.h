#pragma once

#include <cstdint>
#include <functional>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class PointerEvents;

// Fact: the attack button was pressed, before the field attacks; the guide, while it teaches the attack, moves on.
struct AttackButtonPressed {};

// Fact: the player switched the auto-hunt, before the tutorial hears of it; the guide's auto-hunt hint closes.
struct AutoHuntSwitching {
  bool on = false;
};

// Fact: then, after the tutorial; the quest talk puts its advice away.
struct AutoHuntSwitched {
  bool on = false;
};

// Fact: the follow-up skill's button cast its skill; the skill window lets its chosen slot go.
struct ComboSkillCast {};

// Fact: the search button searched around the player or the finger; the right menu turns to its search tab.
struct FieldSearched {};

// The combat buttons of the head-up display. Each hands its press to the field controller or the player's unit.
class ActionButton : public SingletonClassWithoutDontDestroy<ActionButton> {
 public:
  // The glow of the attack button, in another colour against a player.
  void SetButtonEffect(bool enable, bool npc);

  void SetAuto(bool bAuto);
  bool IsAuto() const;
  // Makes the toggle show the stored setting.
  void CheckAutoAlready();
  void OnAutoBtn(bool value);
  // A beginner sees the toggle only after the guide has taught the attack button.
  void UpdateAutoBtn();

  // The guide offers how many more presses of the attack button it teaches; the toggle waits for none to be left.
  static void OfferAttackLessons(Owner guide, std::function<int32_t()> left);

  void PartyTargetImageOn(bool value);
  void OnPartyTarget(bool value);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;

  void OnClick_Attack();
  void OnClick_PickUp();
  void OnClick_ChangeTarget();
  void OnClick_Search();
  void OnClick_PartyTarget();
  void OnClick_Combo();
  void OnClick_QSkill();
  void OnClick_WSkill();
  void OnValueChanged_Auto();

  void ChangeAttackImage(int32_t weaponIndex);
  void NotifySkillUse(int32_t skillIndex);
  void CheckViewTime();

  Routine Search(bool drag);
  void BeginDrag(Vec2 point);
  void OnDrag(Vec2 point);
  void EndDrag();

  Control<Button> _Attack{this, "Attack", &ActionButton::OnClick_Attack};
  Control<Button> _PickUp{this, "PickUp", &ActionButton::OnClick_PickUp};
  Control<Button> _ChangeTarget{this, "ChangeTarget", &ActionButton::OnClick_ChangeTarget};
  Control<Button> _Search{this, "Search", &ActionButton::OnClick_Search};
  Control<Button> _PartyTarget{this, "PartyTarget", &ActionButton::OnClick_PartyTarget};
  Control<Button> _Combo{this, "Combo", &ActionButton::OnClick_Combo};
  Control<Button> _QSkill{this, "QSkill", &ActionButton::OnClick_QSkill};
  Control<Button> _WSkill{this, "WSkill", &ActionButton::OnClick_WSkill};
  Control<Toggle> _Auto{this, "Auto", &ActionButton::OnValueChanged_Auto};
  Control<PointerEvents> _SearchButton{this, "Search"};
  Control<Image> _AttackImg{this, "AttackImg"};
  Control<Image> _ComboImg{this, "ComboImg"};
  Control<Image> _skillCoolTime{this, "ComboCoolTime"};
  Control<SceneObject> _searchDrag{this, "SearchDrag"};
  Control<SceneObject> _partyTargetOn{this, "PartyTargetOn"};
  Control<SceneObject> _attackEffect{this, "AttackEffect"};
  Control<SceneObject> _pvpEffect{this, "PvpEffect"};
  Control<SceneObject> _AutoEffect{this, "AutoEffect"};

  // The follow-up skill on offer, the seconds for which it stays so, and those until it may be pressed.
  int32_t viewSkillIndex = 0;
  float viewSkillTime = 0;
  float coolTime = 0;
};

}  // namespace farland
