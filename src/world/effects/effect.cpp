/*
 * Runs the life of a visual effect, from playing to removal. Playing starts a removal timer and,
 * depending on the kind, a sound, a camera shake or the restart of its moving parts. The end goes
 * through the virtual DoDestory, so the timer set in the base reaches the ending of the actual
 * kind. There an effect is hidden, handed back to EffectManager for another showing, or released
 * and destroyed.
 */
#include "world/effects/effect.h"

#include "assets/vessa_addressable_manager.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "world/camera/camera_shake.h"
#include "world/effects/effect_manager.h"
#include "world/effects/screen_roll.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr float kDeathEndSeconds = 2;
constexpr float kDegreesPerFacing = 45;

}  // namespace

FARLAND_KEPT_COMPONENT(EffectPlayer,
                       "a kind of effect that an effect's template may carry; the sample effects are of the others");
FARLAND_COMPONENT(Effect);
FARLAND_COMPONENT(EffectHit);
FARLAND_KEPT_COMPONENT(EffectCritical,
                       "a kind of effect that an effect's template may carry; the sample effects are of the others");
FARLAND_COMPONENT(EffectDeath);
FARLAND_COMPONENT(EffectUI);
FARLAND_COMPONENT(EffectNotice);
FARLAND_KEPT_COMPONENT(EffectAnyController,
                       "a kind of effect that an effect's template may carry; the sample effects are of the others");

void EffectBase::Configure(LayoutReader& layout) {
  layout.Read("destroyTime", _DestroyTime);
  layout.Read("sound", _SoundName);
  layout.Read("billboard", _BillBoard);
}

void EffectBase::SetBillboard(bool flag) {
  _BillBoard = flag;
  // OnLateFrame leaves the pass while the effect is no billboard, so one that becomes a billboard
  // later has to join again.
  if (flag) JoinPass(Pass::LateFrame);
}

void EffectBase::StartDestroy() {
  if (_DestroyTime != 0) After(this, _DestroyTime, [this] { DoDestory(); });
}

void EffectBase::PlaySound() const {
  if (!_SoundName.empty()) SoundManager::PlayUISound(_SoundName, _SoundName);
}

void EffectBase::RestartParts() {
  // The exchange makes the search run on the first call only; parts added to the object later are
  // not restarted.
  if (!std::exchange(didCheckType, true)) {
    _animators = Object().GetAllInChildren<Animator>();
    _particles = Object().GetAllInChildren<ParticleEmitter>();
    _tweens = Object().GetAllInChildren<TweenAnimation>();
  }
  for (const auto& animator : _animators) {
    if (animator) animator->Rebind();
  }
  for (const auto& particles : _particles) {
    if (particles) particles->Restart();
  }
  for (const auto& tweens : _tweens) {
    if (tweens) tweens->Restart();
  }
}

void EffectPlayer::PlayEffect() {
  StartDestroy();
  PlaySound();
  RestartParts();
}

void Effect::Configure(LayoutReader& layout) {
  EffectBase::Configure(layout);
  layout.Choose(
      "attachment", Attachment,
      {{"head", TBL::AttachmentType_Head}, {"body", TBL::AttachmentType_Body}, {"bottom", TBL::AttachmentType_Bottom}});
  layout.Read("raise", Offset);
  layout.Read("follow", followType);
  layout.Read("shake", _shakeType);
  layout.Read("shakeDelay", _CameraShakeTime);
}

float Effect::HeightOn(float unitHeight, float otherwise) const {
  // On a unit 2 tall, head gives 2, body 1 and bottom 0.
  switch (Attachment) {
    case TBL::AttachmentType_Head: return unitHeight;
    case TBL::AttachmentType_Body: return unitHeight / 2;
    case TBL::AttachmentType_Bottom: return 0;
    default: return otherwise;
  }
}

void Effect::PlayEffect() {
  StartDestroy();
  PlaySound();
  // The flag is read here, so SetMyEffect has to come before playing. Shake tests it again once
  // the delay is over.
  if (m_isMyEffect && _shakeType != CameraShakeType::None) After(this, _CameraShakeTime, [this] { Shake(); });
}

void Effect::PlayOnEnable() {
  PlayEffect();
  // Effect::PlayEffect leaves the moving parts alone, so a replay has to restart them itself.
  RestartParts();
}

void Effect::Shake() const {
  const auto camera = CameraShake::Instance();
  if (!m_isMyEffect || !camera) return;
  if (_shakeType == CameraShakeType::Normal) camera->Shake();
  if (_shakeType == CameraShakeType::Weak) camera->WeakShake();
}

void Effect::DoDestory() {
  // A second ending, such as the timer firing after an explicit call, does nothing until Renew
  // clears the flag.
  if (std::exchange(_Removed, true)) return;
  // When the manager takes the effect back, it keeps its bundle name, and with it its use of the
  // asset, for the next showing.
  if (_Reusable && EffectManager::TakeBack(*this)) return;
  // Cleared before the object goes, because OnDestroy would otherwise give back the asset that
  // ReleaseInstance already handles.
  _assetBundleName.clear();
  VessaAddressableManager::ReleaseInstance(Object(), false);
  Object().Destroy();
}

// One that goes with its owner gives its asset back too.
void Effect::OnDestroy() {
  if (!_assetBundleName.empty()) VessaAddressableManager::UnloadAssetByKey(_assetBundleName);
}

void Effect::OnLateFrame() {
  if (!_BillBoard) return LeavePass(Pass::LateFrame);
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Quat facing = camera->Object().Rotation();
  // Multiplied on the right, the roll acts about the camera's axes rather than the world's. A zero
  // vector has no direction to roll to, so it leaves the plain facing.
  Object().SetRotation(m_rotationDir == Vec3(0) ? facing : facing * ScreenRoll(m_rotationDir));
}

void EffectHit::Configure(LayoutReader& layout) {
  Effect::Configure(layout);
  layout.Read("directed", _EffectHaveDir);
  layout.Read("particle", _IsParticle);
  layout.Read("fixRotation", _FixRot);
}

void EffectHit::SetRot(Direction dir, Ref<SceneObject> targetTransform) {
  if (!_RotTransForm) return;
  Vec3 angles(0);
  if (_EffectHaveDir && dir != Direction::None) {
    const float facing = kDegreesPerFacing * static_cast<float>(dir);
    const float targetYaw = targetTransform ? ToEuler(targetTransform->LocalRotation()).y : 0;
    // With a direction of value 2, facing is 90. At the default _FixRot of -45 and a target yaw of
    // 30, a particle gets a yaw of -45 + 90 - 30 = 15, and the other form turns about z by -45 -
    // 90 = -135. Without a direction the child's rotation is reset to zero.
    angles = _IsParticle ? Vec3(0, _FixRot + facing - targetYaw, 0) : Vec3(90, 0, _FixRot - facing);
  }
  _RotTransForm->SetLocalRotation(FromEuler(angles));
}

EffectDeath::EffectDeath() : _animator(this, "Animated", kOptional) {}

void EffectDeath::OnEnable() {
  if (_animator) _animator->SetTrigger("Start");
}

void EffectDeath::LoopTrigger() {
  if (_animator) _animator->SetTrigger("Loop");
}

void EffectDeath::EndTrigger() {
  if (!_animator) return;
  _animator->SetTrigger("End");
  After(this, kDeathEndSeconds, [this] { DoDestory(); });
}

EffectUI::EffectUI() : _Animator(this, "Animated", kOptional) {}

void EffectUI::Configure(LayoutReader& layout) {
  Effect::Configure(layout);
  layout.Read("offDelay", _OffDelay);
  layout.Read("autoStart", _IsAutoStart);
  layout.Read("loops", _LoopTime);
  layout.Read("disableInsteadDestroy", DisableInsteadDestroy);
}

void EffectUI::PlayEffect() {
  if (_Animator) {
    _Animator->SetActive(true);
    // Switching the child on does not show it while something above it is hidden, so the animator
    // is played only when the whole chain is active.
    if (_Animator->ActiveInHierarchy()) {
      _Animator->Rebind();
      _Animator->Play("effect");
    }
  } else if (ActiveInHierarchy()) {
    RestartParts();
  }
  // The two timers are independent: this one only hides the object, while destroyTime leads to
  // DoDestory. A value of 0 switches either off.
  if (_OffDelay != 0) After(this, _OffDelay, [this] { OffEffect(); });
  StartDestroy();
}

void EffectUI::PlayOnEnable() {
  // Hidden until PlayEffect switches it on, so without autoStart the animated child stays out of
  // sight.
  if (_Animator) _Animator->SetActive(false);
  if (_IsAutoStart) PlayEffect();
}

// Hiding bypasses the base version and its _Removed flag, so the same effect can end again after
// each showing.
void EffectUI::DoDestory() { DisableInsteadDestroy ? OffEffect() : Effect::DoDestory(); }

Ref<SpriteRenderer> EffectUI::GetSpriteRenderer() const {
  return _Animator ? _Animator->Object().Get<SpriteRenderer>() : nullptr;
}

void EffectNotice::Configure(LayoutReader& layout) {
  Effect::Configure(layout);
  layout.Read("rises", _IsTopMove);
  layout.Read("riseSpeed", _TopMoveSpeed);
}

void EffectNotice::OnLateFrame() {
  // Scaling by the frame time makes the speed units per second, whatever the frame rate.
  if (_IsTopMove) Object().SetPosition(Object().Position() + Object().Up() * _TopMoveSpeed * Clock::Delta());
}

void EffectAnyController::OnCreate() {
  OnMessage("StopEffect", [this] { StopEffect(); });
  OnMessage("ResumeEffect", [this] { ResumeEffect(); });
}

// A template may carry it without an animator; then there is nothing to pause.
void EffectAnyController::StopEffect() {
  const Ref<Animator> animator = Object().Get<Animator>();
  if (!animator) return;
  // A second stop finds the speed at 0 and must not save it, or resuming would leave the animator
  // standing still.
  if (animator->Speed() != 0) _OriginSpeed = animator->Speed();
  animator->SetSpeed(0);
}

void EffectAnyController::ResumeEffect() {
  if (const Ref<Animator> animator = Object().Get<Animator>()) animator->SetSpeed(_OriginSpeed);
}

}  // namespace farland
