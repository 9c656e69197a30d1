#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/widget.h"

namespace farland {

class Slider : public Widget {
 public:
  // Only on a change, whether the player or the code made it.
  Subject<float> Changed;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Changed.Subscribe(std::move(owner), std::move(observer));
  }

  float Value() const { return _Value; }
  // Kept within the range, and rounded when the slider takes whole numbers.
  void SetValue(float value);
  void SetValueSilently(float value);
  // The value's place in the range, 0 to 1.
  float Fraction() const;

  float Min() const { return _Min; }
  float Max() const { return _Max; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);

  // Where a finger sets that value.
  Vec2 ScreenPointOf(float value);

  void Configure(LayoutReader& reader) override;
  void OnPointerDown(const PointerEvent& event) override;
  bool TakesDrag(const PointerEvent&) const override { return AcceptsInput(); }
  void OnDrag(const PointerEvent& event) override { Follow(event.Position); }

 private:
  void OnLateFrame() override { PlaceHandle(); }
  void Follow(Vec2 screenPoint);
  void PlaceHandle();

  Ref<RectTransform> _Track, _Handle;
  Ref<Image> _Fill;
  float _Min = 0, _Max = 1, _Value = 0;
  bool _Whole = false;
};

}  // namespace farland
