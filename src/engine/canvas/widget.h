#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"

namespace farland {

// The base of what the player operates. It darkens while pressed and greys while it is not interactable.
class Widget : public Component, public PointerHandler {
 public:
  RectTransform& Transform() const { return RectTransform::Of(Object()); }

  bool Interactable() const { return _Interactable; }
  void SetInteractable(bool interactable);
  // Enabled, interactable, and under no canvas group that forbids it.
  bool AcceptsInput() const;
  bool IsPressed() const { return _Pressed; }

  void Configure(LayoutReader& reader) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 protected:
  void OnDisable() override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

  // A part that the theme gave this widget.
  template <class T>
  Ref<T> Part(std::string_view name) const {
    const Ref<SceneObject> part = Object().Find(name);
    return part ? part->Get<T>() : nullptr;
  }

 private:
  void SetPressed(bool pressed);
  void UpdateShade();

  bool _Interactable = true;
  bool _Pressed = false;
};

}  // namespace farland
