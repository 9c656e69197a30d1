/*
 * Lets a developer watch animations by writing parameters into animators. One component steers a
 * unit and a pet by state names taken from texts; the other lays out a sheet of figures and reads
 * the keyboard. Both keep an AnimatorStateGroup, which moves its time factor on once a frame and
 * then writes factor and facing to the animators. States flip only on request.
 */
#include "tools/animator_preview.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(AnimatorManager, "a developer's tool, put by hand on a scene of one's own");
FARLAND_KEPT_COMPONENT(AnimatorPreviewSheet, "a developer's tool, put by hand on a scene of one's own");

namespace {

// "UseBuff" can be switched by text but has no number key on the sheet.
constexpr std::array<std::string_view, 6> kUnitStates{"UseSkill", "Idle", "UseBuff", "Damaged", "IsAttack", "Death"};
constexpr std::array<std::string_view, 3> kPetStates{"Idle", "UseSkill", "SpecialMotion"};

template <size_t N>
void Switch(std::string_view aniName, Animator& animator, const std::array<std::string_view, N>& states) {
  if (aniName == "Move") {
    // 1 is standing and 2 walking; a value other than 1 goes back to 1.
    animator.SetFloat("ActionType", animator.GetFloat("ActionType") == 1 ? 2 : 1);
    return;
  }
  animator.SetFloat("ActionType", 1);
  if (std::find(states.begin(), states.end(), aniName) != states.end()) {
    // The current value is read from the animator itself, so figures that differ stay different
    // when switched together.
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
  Advance(deltaTime);
  if (unit) Apply(*unit);
  if (pet) Apply(*pet);
}

void AnimatorStateGroup::Advance(float deltaTime) {
  // The wrap comes before the addition, so a factor slightly above 1 is applied for one frame.
  // 0.98 plus 0.03 gives 1.01, and the next frame starts again from 0.
  if (factor >= 1) factor = 0;
  factor += deltaTime * AniFactorMultiply;
}

void AnimatorStateGroup::Apply(Animator& animator) const {
  // The direction must stay within 0 to 7; the two rotation methods wrap it at both ends.
  const auto [x, y] = DirectionList[CurrentDirection];
  animator.SetFloat("MoveSpeed", factor);
  animator.SetFloat("DamagedTime", factor);
  animator.SetFloat("PositionX", x);
  animator.SetFloat("PositionY", y);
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
  // The text's wording is the state name, so it must match an entry of kUnitStates exactly to
  // switch a state.
  if (unitAnimator) group.EnableUnitAnim(text.GetText(), *unitAnimator);
}

void AnimatorManager::EnableAnimationPET(const Text& text) {
  if (petAnimator) group.EnablePetAnim(text.GetText(), *petAnimator);
}

void AnimatorManager::OnFrame() { group.Step(Clock::Delta(), unitAnimator.Get(), petAnimator.Get()); }

void AnimatorPreviewSheet::Configure(LayoutReader& layout) {
  layout.Read("figures", _Keys);
  layout.Read("columns", columns);
  layout.Read("spacing", spacing);
  layout.Read("rowSpacing", rowSpacing);
}

void AnimatorPreviewSheet::OnCreate() {
  if (!_Keys.empty()) Show(_Keys);
}

void AnimatorPreviewSheet::Show(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const AnimatorControllerPtr controller = Resources::Load<AnimatorController>(key);
    if (!controller) continue;
    // Counting the figures already placed means a key that fails to load leaves no gap, and a
    // second call continues the rows. With the default layout, figure 9 lands in column 1 of row
    // 1, at x 1.6 and z -3.2.
    const int at = static_cast<int>(figures.size());
    Animator& animator = Instantiate<Animator>("figures/body", &Object());
    animator.SetController(controller);
    animator.Object().SetLocalPosition(Vec3((at % columns) * spacing, 0, -(at / columns) * rowSpacing));
    figures.emplace_back(&animator);
  }
}

void AnimatorPreviewSheet::OnFrame() {
  if (Input::WasPressed(Key::Right)) group.RightButtonRotation();
  if (Input::WasPressed(Key::Left)) group.LeftButtonRotation();
  for (size_t i = 0; i < kStateKeys.size(); ++i) {
    // Digit keys follow their character codes, so index 2 is key '3' and switches "UseSkill".
    if (!Input::WasPressed(Key{'1' + static_cast<int>(i)})) continue;
    for (const Ref<Animator>& figure : figures) {
      if (figure) group.EnableUnitAnim(kStateKeys[i], *figure);
    }
  }
  // The factor advances once for the whole sheet; calling Step for each figure would speed it up
  // with their number.
  group.Advance(Clock::Delta());
  for (const Ref<Animator>& figure : figures) {
    if (figure) group.Apply(*figure);
  }
}

}  // namespace farland
