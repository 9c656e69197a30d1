#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"

namespace farland {

class Animator;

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
  // The two halves of a step: the time factor moves on, and an animator takes the factor and the facing.
  void Advance(float deltaTime);
  void Apply(Animator& animator) const;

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

// The preview scene's sheet: the figures of the given animator keys in rows, all driven by one state group.
// Keys: Left and Right turn them; 1 to 6 switch Move, Idle, UseSkill, Damaged, IsAttack and Death.
// Attributes: `figures` (animator keys), `columns`, `spacing` and `rowSpacing` (world units).
class AnimatorPreviewSheet : public Component {
 public:
  static constexpr std::array<std::string_view, 6> kStateKeys{"Move",    "Idle",     "UseSkill",
                                                              "Damaged", "IsAttack", "Death"};

  void Configure(LayoutReader& layout) override;
  // Adds the figures in rows from the object's position, as many to a row as `columns`.
  void Show(const std::vector<std::string>& keys);

  AnimatorStateGroup group;
  std::vector<Ref<Animator>> figures;
  int columns = 8;
  float spacing = 1.6f;
  // Rows lie along the ground away from the camera, which a tilted camera shortens.
  float rowSpacing = 3.2f;

 private:
  void OnCreate() override;
  void OnFrame() override;

  std::vector<std::string> _Keys;
};

}  // namespace farland
