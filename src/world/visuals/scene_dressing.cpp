// Small components that a map or a template uses to keep something in place or in motion. No code names them.

#include "engine/canvas/pointer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

// Turns the way that the main camera, or the object `target`, is turned. `mode` keeps only the yaw (YAxisOnly), lies
// flat with that yaw (Bullet), or holds the rotation that it had (RotationLock). With `startOnly` it turns once.
class CameraBillBoard : public Component {
 public:
  FARLAND_NESTED_ENUM(Mode, int32_t, Full, Bullet, YAxisOnly, RotationLock);

  void Configure(LayoutReader& layout) override {
    layout.Read("mode", _Mode);
    layout.Read("startOnly", IsStartOnly);
    layout.Read("target", targetTrans);
  }

 private:
  void OnEnable() override {
    RotationLockValue = Object().Rotation();
    DoRotate();
  }

  void OnLateFrame() override {
    if (!IsStartOnly) DoRotate();
  }

  void DoRotate() {
    if (!targetTrans && Camera::Main()) targetTrans = Camera::Main()->Object();
    if (!targetTrans) return;
    const Quat facing = targetTrans->Rotation();
    switch (_Mode) {
      case Mode::Full: return Object().SetRotation(facing);
      case Mode::Bullet: return Object().SetRotation(FromEuler({90, ToEuler(facing).y, 0}));
      case Mode::YAxisOnly: return Object().SetRotation(FromEuler({0, ToEuler(facing).y, 0}));
      case Mode::RotationLock: return Object().SetRotation(RotationLockValue);
    }
  }

  Mode _Mode = Mode::Full;
  bool IsStartOnly = false;
  Ref<SceneObject> targetTrans;
  Quat RotationLockValue{1, 0, 0, 0};
};

using Billboard = CameraBillBoard;

// Puts the silhouette of its sprite behind it. Attributes: `shadowOffset`, `shadowMaterial`.
class DropShadow : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    layout.Read("shadowOffset", ShadowOffset);
    ShadowMaterial.Read(layout, "shadowMaterial");
  }

 private:
  void OnStart() override {
    const SpriteRenderer& owner = *Object().Get<SpriteRenderer>();
    auto& shadow = SceneObject::Create("Shadow", &Object()).Add<SpriteRenderer>();
    shadow.Object().SetLocalPosition({ShadowOffset, 0});
    shadow.SetSprite(owner.GetSprite());
    shadow.SetPlane(owner.Plane());
    shadow.SetMaterial(ShadowMaterial);
    shadow.SetSortingLayer(owner.GetSortingLayer());
    shadow.SetSortOrder(owner.SortOrder() - 1);
  }

  Vec2 ShadowOffset{0};
  Material ShadowMaterial{kBlack.WithAlpha(0.5f), Shade::Silhouette};
};

// Has its own sprite renderer show what the one named by `base` shows.
class CopySprite : public Component {
 public:
  void Configure(LayoutReader& layout) override { baseSprite = layout.Require<Ref<SpriteRenderer>>("base"); }

 private:
  void OnStart() override {
    if (baseSprite) Object().SetLocalScale(baseSprite->Object().LocalScale());
  }

  void OnFrame() override {
    if (!baseSprite || !baseSprite->GetSprite()) return;
    Object().Get<SpriteRenderer>()->ShowFrame(baseSprite->GetSprite(), baseSprite->FlipX());
  }

  Ref<SpriteRenderer> baseSprite;
};

// Stretches a flat unit square over all that the main camera sees. Attribute: `everyFrame`.
class ScaleToFitter : public Component {
 public:
  void Configure(LayoutReader& layout) override { layout.Read("everyFrame", DoCheckEveryFrame); }

 private:
  void OnFrame() override {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !camera->IsOrthographic()) return;
    const float height = 2 * camera->OrthographicSize();
    const Vec2 screen = Screen::Size();
    Object().SetLocalScale({height * screen.x / screen.y, 1, height});
    SetEnabled(DoCheckEveryFrame);
  }

  bool DoCheckEveryFrame = false;
};

// Spins about the vertical.
class Rotate : public Component {
  static constexpr float kDegreesPerSecond = 100;

  void OnFrame() override {
    Object().SetRotation(FromEuler({0, kDegreesPerSecond * Clock::Delta(), 0}) * Object().Rotation());
  }
};

// Sends `message` to the object `target` when a finger lifts over its collider.
class SpriteButton : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    _Target = layout.Require<Ref<SceneObject>>("target");
    _Message = layout.Require("message");
  }

 private:
  void OnFrame() override {
    for (const Touch& touch : Input::Touches()) {
      if (touch.phase != TouchPhase::Ended || !Camera::Main() || IsPointerOverUi(touch.position)) continue;
      const auto hit = Physics::Raycast(Camera::Main()->ScreenRay(touch.position));
      if (hit && hit->Object == &Object() && _Target) _Target->Send(_Message);
    }
  }

  Ref<SceneObject> _Target;
  std::string _Message;
};

}  // namespace

FARLAND_KEPT_COMPONENT(CameraBillBoard,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(Billboard,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(DropShadow,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(CopySprite,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(ScaleToFitter,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(Rotate, "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(SpriteButton,
                       "a building block that a scene or a template may carry; none of the sample game's does");

}  // namespace farland
