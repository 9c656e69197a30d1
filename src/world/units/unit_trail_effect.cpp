/*
 * Leaves still copies of the body's sprite along the unit's path. Show clears the previous trail
 * and starts a routine that adds an image whenever the unit has gone far enough. Images fade and
 * destroy themselves, while the clones list lets Clear remove those that remain.
 */
#include "world/units/unit_trail_effect.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(UnitTrailEffect);

void UnitTrailEffect::Configure(LayoutReader& layout) {
  layout.Read("cloneDistance", _cloneDistance);
  layout.Read("maxTrailCount", _maxTrailCount);
  layout.Read("changeAlphaSpeed", _changeAlphaSpeed);
  _RushMaterial.Read(layout, "RushMaterial");
  _BackStepMaterial.Read(layout, "BackStepMaterial");
}

void UnitTrailEffect::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const UnitTrailEffect&>(original);
  _cloneDistance = from._cloneDistance;
  _maxTrailCount = from._maxTrailCount;
  _changeAlphaSpeed = from._changeAlphaSpeed;
  _RushMaterial = from._RushMaterial;
  _BackStepMaterial = from._BackStepMaterial;
}

void UnitTrailEffect::Show(bool bIsRush) {
  Clear();
  StartRoutine(LeaveImages(bIsRush ? _RushMaterial : _BackStepMaterial));
}

void UnitTrailEffect::Clear() {
  StopAllRoutines();
  // The list is emptied before its images go. References to images that have already faded out are
  // null and are skipped.
  for (const Ref<SceneObject>& image : std::exchange(clones, {})) {
    if (image) image->Destroy();
  }
}

Routine UnitTrailEffect::LeaveImages(Material material) {
  // The first image comes before any movement, so a maximum of 10 allows 11 images.
  for (int count = 0; count <= _maxTrailCount; ++count) {
    MakeImage(material);
    const Vec3 clonePos = Object().Position();
    co_await Until([this, clonePos] { return glm::distance(Object().Position(), clonePos) > _cloneDistance; });
  }
}

void UnitTrailEffect::MakeImage(const Material& material) {
  // A sibling of the unit, not a child, so that the image stays behind when the unit moves.
  SceneObject& object = SceneObject::Create("AfterImage", Object().Parent());
  object.SetLayer(sr->Object().Layer());
  object.SetPosition(sr->Object().Position());
  object.SetLocalScale(sr->Object().Scale());
  clones.emplace_back(object);

  auto& image = object.Add<SpriteRenderer>();
  image.SetSprite(sr->GetSprite());
  image.SetPlane(sr->Plane());
  image.SetFlip(sr->FlipX(), sr->FlipY());
  image.SetMaterial(material);
  image.SetSortOrder(sr->SortOrder() - 1);
  // Without a positive speed the image stays until Clear; a speed of 2 fades it in half a second.
  if (_changeAlphaSpeed <= 0) return;
  image.FadeTo(0, 1 / _changeAlphaSpeed).SetEase(Ease::Linear).OnComplete(object, [&object] { object.Destroy(); });
}

}  // namespace farland
