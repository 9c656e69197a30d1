#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace farland {

class Animator;
class Text;

// What a developer previewing a unit and a pet has chosen: the facing, the states switched on, and a looping time
// factor. It writes them into the two animators' parameters.
class AnimatorStateGroup {
 public:
  // Facing by direction index, clockwise from up.
  static constexpr std::array<std::pair<int16_t, int16_t>, 8> DirectionList{
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

  void RightButtonRotation() { CurrentDirection = CurrentDirection == 7 ? 0 : CurrentDirection + 1; }
  void LeftButtonRotation() { CurrentDirection = CurrentDirection == 0 ? 7 : CurrentDirection - 1; }
  // "Move" switches between standing and walking; a state name switches that state; anything else only stops walking.
  void EnableUnitAnim(std::string_view aniName, Animator& unit) const;
  void EnablePetAnim(std::string_view aniName, Animator& pet) const;
  // Either animator may be absent.
  void Step(float deltaTime, Animator* unit, Animator* pet);

  int32_t CurrentDirection = 4;
  float factor = 0;
  float AniFactorMultiply = 1;
};

// Holds the previewed unit and pet animators and answers the preview scene's buttons.
// Attributes: `unit` and `pet` (the two animators).
class AnimatorManager : public Component {
 public:
  // The scene's manager, looked up once and then kept.
  static Ref<AnimatorManager> Instance();

  void Configure(LayoutReader& layout) override;
  void RightRotation() { group.RightButtonRotation(); }
  void LeftRotation() { group.LeftButtonRotation(); }
  // The state named by the text.
  void EnableAnimation(const Text& text);
  void EnableAnimationPET(const Text& text);

  AnimatorStateGroup group;
  Ref<Animator> unitAnimator;
  Ref<Animator> petAnimator;

 private:
  void OnFrame() override;
};

}  // namespace farland
