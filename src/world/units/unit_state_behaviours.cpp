// The behaviours that a unit's animator names on its attack, flinch and skill states. They hold the unit still while
// such a state plays, and send the player's own unit on its way again afterwards.

#include "engine/animation/animator.h"
#include "engine/scene/engine.h"
#include "engine/tween/transform_tweens.h"
#include "rules/directions.h"
#include "world/effects/effect_manager.h"
#include "world/targeting/attack_offers.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr float RUSH_ANIMATION_TIME = 0.2f;
constexpr float BACKSTEP_ANIMATION_TIME = 0.2f;

// The same controllers also play in windows, where there is no unit.
class UnitAction : public StateBehaviour {
  // Begin runs once the action flag is up; End runs once it is down, but before the unit is asked
  // to move on, so flags that End clears are already down by then.
  virtual void Begin(Unit2D&) {}
  virtual void End(Unit2D&) {}

  void OnStateEnter(Animator& animator) final {
    // The search up the parents is made until it finds a unit, which is then kept for later
    // entries. Where none is found, both enter and exit do nothing.
    if (!_UnitController) _UnitController = animator.Object().GetInParents<Unit2D>();
    if (!_UnitController) return;
    _UnitController->IsActionAnimationPlaying = true;
    Begin(*_UnitController);
  }

  void OnStateExit(Animator&) final {
    if (!_UnitController) return;
    _UnitController->IsActionAnimationPlaying = false;
    End(*_UnitController);
    _UnitController->CheckHaveToMoveNextPosition();
  }

  Ref<Unit2D> _UnitController;
};

class UnitAniAttack : public UnitAction {
  void End(Unit2D& unit) override {
    // The glow is fetched anew each time, since none may be set, and other units' attacks leave
    // the player's button alone.
    if (const auto* glow = EngineLocal<AttackButtonGlow>().Get(); glow && unit.IsMyEntity()) (*glow)(false, false);
  }
};

class UnitDamagedEvent : public UnitAction {
  void Begin(Unit2D& unit) override { unit.IsDamagedAni = true; }
  // The end of a flinch lowers the skill flag too, not only the one that Begin raised.
  void End(Unit2D& unit) override { unit.IsSkillAnimationPlaying = unit.IsDamagedAni = false; }
};

class UnitSkillEvent : public UnitAction {
  void Begin(Unit2D& unit) override {
    unit.IsSkillAnimationPlaying = true;
    // Any other ability raises the flag without moving the unit.
    if (unit.CurrentApplyAbility == TBL::ApplyAbilityType_Rush) Rush(unit);
    if (unit.CurrentApplyAbility == TBL::ApplyAbilityType_Dash) BackStep(unit);
  }

  void End(Unit2D& unit) override {
    unit.IsSkillAnimationPlaying = false;
    if (unit.IsMyEntity()) CompleteTweens(unit.Object());
  }

  static void Rush(Unit2D& unit) {
    // This direction only turns the dust. From (1, 0, 1) to (3, 0, 1) it is (2, 0, 0), normalised
    // to (1, 0, 0). A rush that goes nowhere leaves no trail and takes the direction to the
    // target, or else the unit's own facing.
    Vec3 direction = unit.CurrentSkillPos - unit.Position();
    if (direction != Vec3(0)) {
      unit.ShowRushEffect();
    } else if (unit.ServerTargetUnit) {
      direction = unit.ServerTargetUnit->Position() - unit.Position();
    } else {
      direction = FLM_Extentions::ToDirVector(unit.Dir);
    }
    MoveTo(unit.Object(), unit.CurrentSkillPos, RUSH_ANIMATION_TIME).SetEase(Ease::Linear).OnComplete(unit, [&unit] {
      unit.LookAt(unit.ServerTargetUnit, true);
    });
    ShowDust(unit, "effect_rush", direction, true);
  }

  static void BackStep(Unit2D& unit) {
    // Kept by value for the callback, because the unit has left this place by the time the move
    // completes.
    const Vec3 origin = unit.Position();
    if (origin != unit.CurrentSkillPos) unit.ShowBackStepEffect();
    unit.LookReverseAt(unit.CurrentSkillPos, true);
    MoveTo(unit.Object(), unit.CurrentSkillPos, BACKSTEP_ANIMATION_TIME)
        .SetEase(Ease::Linear)
        .OnComplete(unit, [&unit, origin] { unit.LookAt(origin, true); });
    // Origin minus destination points against the movement: a step from x = 2 back to x = 0 gives
    // +x.
    ShowDust(unit, "effect_backstep", origin - unit.CurrentSkillPos, false);
  }

  static void ShowDust(Unit2D& unit, const std::string& name, Vec3 direction, bool isMyEffect) {
    EffectManager::CreateEffectWithDirVectorAsync(name, Vec3(0), unit.Object(), Normalized(direction), unit.UnitHeight,
                                                  isMyEffect);
  }
};

}  // namespace

FARLAND_STATE_BEHAVIOUR(UnitAniAttack);
FARLAND_STATE_BEHAVIOUR(UnitDamagedEvent);
FARLAND_STATE_BEHAVIOUR(UnitSkillEvent);

}  // namespace farland
