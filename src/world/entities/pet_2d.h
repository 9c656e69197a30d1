#pragma once

#include <memory>
#include <string_view>

#include "data/tables/table_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "world/entities/state_entity.h"

namespace farland {

class Animator;
class Effect;
class SpriteRenderer;
struct AnimatorController;

// The small companion of a player. The server knows only which one it is; all that it does is made up here, by the
// states of pet_states.h.
class Pet2D : public StateEntity {
 public:
  enum class AnimationState { Idle, Move, Skill, SpecialMotion };

  // Loads the look of the pet that EntityType names; it comes alive when that has arrived.
  void Init();
  void Release() override;
  void EntityUpdate() override;
  bool IsDeath() const override;

  Vec3 Position() const { return position(); }
  Checked<const TBL::FLM_Pet::Pet> Data() const { return data; }

  void PlayAnimation(AnimationState state);
  void PlayDeathEffect();
  void LookAt(Vec3 target);
  // Turns to the owner's target and strikes at it with the owner.
  void JoinAttack(Vec3 target);
  // One frame's step toward `target`, at a multiple of the owner's pace.
  void MoveToward(Vec3 target, float ownerSpeeds);
  // A random point within two cells of the owner.
  Vec3 PointNearOwner() const;

  // True when the owner has got away, and the pet sets off after it.
  bool CheckNeedToSeek();
  // True when the owner was so far that the pet has been put next to it.
  bool CheckPetFarDistance(bool immediately);

  Ref<Unit2D> parent;
  Direction Dir = Direction::Down;
  bool IsMotionPlaying = false;
  bool IsSkillPlaying = false;

 private:
  using ControllerPtr = std::shared_ptr<const AnimatorController>;

  void OnDestroy() override { ReleaseController(); }
  void AddStates() override;
  void LoadController(std::string_view fileName, bool fallBack);
  void Appear(ControllerPtr controller);
  void SetAniController(ControllerPtr controller);
  void ReleaseController();
  void SetSize(float sizeX, float sizeY);
  void PlayDirection();
  void ReplayAnimation();
  void PlayEffect(const std::string& name);
  void MakeRootEffect();

  Control<Animator> animator{this, "Body"};
  Control<SpriteRenderer> characterSprite{this, "Body"};
  ControllerPtr _Controller;  // Held until it is given back to the asset manager.
  AnimationState m_eAnimationState = AnimationState::Idle;
  Vec2 _Facing{-1};
  Checked<const TBL::FLM_Pet::Pet> data;
  Checked<const TBL::FLM_Resource::Ani> UnitResource;
  Subscription _Placing;  // The player's own pet does not wait for the atlas's thread.
  float PetHeight = 1;
  Ref<Effect> rootPetEffect;
  double prevCheckFarTime = 0;
  double prevCheckSeekTime = 0;
};

}  // namespace farland
