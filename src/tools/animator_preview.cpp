#include "tools/animator_preview.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(AnimatorManager);

namespace {

constexpr std::array<std::string_view, 6> kUnitStates{"UseSkill", "Idle", "UseBuff", "Damaged", "IsAttack", "Death"};
constexpr std::array<std::string_view, 3> kPetStates{"Idle", "UseSkill", "SpecialMotion"};

template <size_t N>
void Switch(std::string_view aniName, Animator& animator, const std::array<std::string_view, N>& states) {
  if (aniName == "Move") {
    animator.SetFloat("ActionType", animator.GetFloat("ActionType") == 1 ? 2 : 1);
    return;
  }
  animator.SetFloat("ActionType", 1);
  if (std::find(states.begin(), states.end(), aniName) != states.end()) {
    animator.SetBool(aniName, !animator.GetBool(aniName));
  }
}

Ref<AnimatorManager>& CachedManager() {
  static Ref<AnimatorManager> manager;
  return manager;
}

}  // namespace

void AnimatorStateGroup::EnableUnitAnim(std::string_view aniName, Animator& unit) const {
  Switch(aniName, unit, kUnitStates);
}

void AnimatorStateGroup::EnablePetAnim(std::string_view aniName, Animator& pet) const {
  Switch(aniName, pet, kPetStates);
}

void AnimatorStateGroup::Step(float deltaTime, Animator* unit, Animator* pet) {
  if (factor >= 1) factor = 0;
  factor += deltaTime * AniFactorMultiply;
  const auto [x, y] = DirectionList[CurrentDirection];
  for (Animator* animator : {unit, pet}) {
    if (!animator) continue;
    animator->SetFloat("MoveSpeed", factor);
    animator->SetFloat("DamagedTime", factor);
    animator->SetFloat("PositionX", x);
    animator->SetFloat("PositionY", y);
  }
}

Ref<AnimatorManager> AnimatorManager::Instance() {
  Ref<AnimatorManager>& manager = CachedManager();
  if (!manager) manager = SceneObject::FindComponent<AnimatorManager>();
  return manager;
}

void AnimatorManager::Configure(LayoutReader& layout) {
  layout.Read("unit", unitAnimator);
  layout.Read("pet", petAnimator);
}

void AnimatorManager::EnableAnimation(const Text& text) {
  if (unitAnimator) group.EnableUnitAnim(text.GetText(), *unitAnimator);
}

void AnimatorManager::EnableAnimationPET(const Text& text) {
  if (petAnimator) group.EnablePetAnim(text.GetText(), *petAnimator);
}

void AnimatorManager::OnFrame() { group.Step(Clock::Delta(), unitAnimator.Get(), petAnimator.Get()); }

}  // namespace farland
