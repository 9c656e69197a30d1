#pragma once

#include "engine/scene/component.h"
#include "engine/tween/fadeable.h"

namespace farland {

// The root of what is drawn over the world, or, inside another canvas, a part with a sort order of its own. A disabled
// canvas is neither drawn nor hit, though what is in it stays active.
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1280, 720};

  // A new root canvas.
  static Canvas& Create(std::string name, int order = 0);

  // Pixels to a canvas unit.
  static float Scale();
  // The screen in canvas units.
  static Vec2 Size();

  // Higher orders draw later and are hit first. A nested canvas without one is drawn in place.
  int SortOrder() const;
  void SetSortOrder(std::optional<int> order);
  bool HasOwnOrder() const { return _Order.has_value(); }

  void Configure(LayoutReader& reader) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  std::optional<int> _Order;
};

// Fades, disables or lets the pointer through everything on and below its object.
class CanvasGroup : public Component, public Fadeable {
 public:
  CanvasGroup() { MarkKinds(kCanvasGroupKind); }
  float Alpha() const override { return _Alpha; }
  void SetAlpha(float alpha) override;

  bool Interactable() const { return _Interactable; }
  void SetInteractable(bool interactable) { _Interactable = interactable; }
  bool BlocksPointer() const { return _BlocksPointer; }
  void SetBlocksPointer(bool blocks) { _BlocksPointer = blocks; }

  void Configure(LayoutReader& reader) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refade();

  float _Alpha = 1;
  bool _Interactable = true;
  bool _BlocksPointer = true;
};

}  // namespace farland
