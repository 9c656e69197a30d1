#pragma once

#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/scene/control.h"
#include "rules/entity_enums.h"

namespace farland {

class Animator;
class ParticleEmitter;
class SpriteRenderer;
class TweenAnimation;

// What effects of every origin share: a sound, a time to live, and moving parts that can be played again.
// Attributes: `destroyTime` (seconds; with 0 its owner must end it), `sound`, `billboard`.
class EffectBase : public Component {
 public:
  float DestroyTime() const { return _DestroyTime; }
  void SetDestroyTime(float seconds) { _DestroyTime = seconds; }
  void SetBillboard(bool flag);

  // Schedules the removal.
  void StartDestroy();
  // Removes it at the end of the frame.
  virtual void DoDestory() { Object().Destroy(); }

  void Configure(LayoutReader& layout) override;

 protected:
  void PlaySound() const;
  void RestartParts();

  float _DestroyTime = 1;
  bool _BillBoard = false;
  std::string _SoundName;

 private:
  // Gathered at the first restart and kept for the later ones, as an effect that is shown again keeps its parts.
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<ParticleEmitter>> _particles;
  std::vector<Ref<TweenAnimation>> _tweens;
  bool didCheckType = false;
};

// An effect that is part of a scene and waits to be played.
class EffectPlayer : public EffectBase {
 public:
  void PlayEffect();
};

// The root component of an effect's template. It plays when it starts.
// Attributes: `attachment` (head, body, bottom), `raise`, `follow`, `shake`, `shakeDelay`, and those of EffectBase.
class Effect : public EffectBase {
 public:
  // With Attach, the position asked for is an offset from the owner.
  FARLAND_NESTED_ENUM(FollowType, int32_t, NotUse, NoFollow, Follow, Attach);
  FARLAND_NESTED_ENUM(CameraShakeType, int32_t, None, Weak, Normal);

  // The height at which it shows on a unit that is `unitHeight` tall; `otherwise` when it has no attachment.
  float HeightOn(float unitHeight, float otherwise) const;

  // Only a hit effect turns to a facing, and only a billboard to a vector.
  virtual void SetRot(Direction /*dir*/, Ref<SceneObject> /*targetTransform*/) {}
  void SetRot(Vec3 dir) { m_rotationDir = dir; }
  virtual void PlayEffect();
  // Plays it again from the beginning.
  virtual void PlayOnEnable();
  void DoDestory() override;
  void Shake() const;

  void SetBundleName(std::string name) { _assetBundleName = std::move(name); }
  const std::string& BundleName() const { return _assetBundleName; }
  // Only the player's own effects shake the camera.
  void SetMyEffect(bool flag) { m_isMyEffect = flag; }
  // One that only EffectManager holds is handed back to it when it ends, rather than removed, and shown again as new
  // (Renew) for the same name.
  void SetReusable() { _Reusable = true; }
  void Renew() {
    m_rotationDir = Vec3(0);
    m_isMyEffect = false;
    _Removed = false;
  }

  void Configure(LayoutReader& layout) override;

  TBL::AttachmentType Attachment = TBL::AttachmentType_None;
  float Offset = 0;
  FollowType followType = FollowType::NotUse;

 protected:
  void OnStart() override { PlayEffect(); }
  void OnDestroy() override;

 private:
  void OnLateFrame() override;

  CameraShakeType _shakeType = CameraShakeType::None;
  float _CameraShakeTime = 0;
  Vec3 m_rotationDir{0};
  bool m_isMyEffect = false;
  bool _Removed = false;
  bool _Reusable = false;
  std::string _assetBundleName;
};

// Its child "Turned" lies along the blow. Attributes: `directed`, `particle`, `fixRotation`.
class EffectHit : public Effect {
 public:
  using Effect::SetRot;
  void SetRot(Direction dir, Ref<SceneObject> targetTransform) override;
  void Configure(LayoutReader& layout) override;

 private:
  Control<SceneObject> _RotTransForm{this, "Turned", kOptional};
  bool _EffectHaveDir = false;
  bool _IsParticle = false;
  float _FixRot = -45;
};

class EffectCritical : public Effect {};

// Marks where a player fell. Its child "Animated" has the triggers Start, Loop and End.
class EffectDeath : public Effect {
 public:
  EffectDeath();
  void LoopTrigger();
  // It goes two seconds later.
  void EndTrigger();

 private:
  void OnEnable() override;

  Control<Animator> _animator;
};

// An effect of the interface; its child "Animated" plays the state "effect".
// Attributes: `offDelay`, `autoStart`, `loops`, `disableInsteadDestroy`.
class EffectUI : public Effect {
 public:
  EffectUI();
  void PlayEffect() override;
  void PlayOnEnable() override;
  void DoDestory() override;
  void OffEffect() { SetActive(false); }

  Ref<Animator> GetAnimator() const { return _Animator; }
  Ref<SpriteRenderer> GetSpriteRenderer() const;
  int GetLoopTime() const { return _LoopTime; }
  // False for one that only hides at its end, to be played again by whoever holds it.
  bool EndsWhenDone() const { return !DisableInsteadDestroy; }

  void Configure(LayoutReader& layout) override;

 private:
  Control<Animator> _Animator;
  float _OffDelay = 0;
  bool _IsAutoStart = false;
  int _LoopTime = 0;
  bool DisableInsteadDestroy = false;
};

// Drifts upward. Attributes: `rises`, `riseSpeed`.
class EffectNotice : public Effect {
 public:
  void Configure(LayoutReader& layout) override;

 private:
  void OnLateFrame() override;

  bool _IsTopMove = false;
  float _TopMoveSpeed = 1;
};

// Pauses the animator of its object, also on the animation events "StopEffect" and "ResumeEffect".
class EffectAnyController : public Component {
 public:
  void StopEffect();
  void ResumeEffect();

 private:
  void OnCreate() override;

  float _OriginSpeed = 1;
};

}  // namespace farland
