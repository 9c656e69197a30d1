/*
 * Turns a pointer's place along a track into a number within a range, and shows that number as a
 * fill and a handle. SetValueSilently limits the value and refreshes the fill; SetValue adds the
 * Changed signal when the result differs. The handle is placed in the late frame, from the track's
 * width at that time.
 */
#include "engine/canvas/slider.h"

#include <cmath>

#include "engine/scene/layout_reader.h"

namespace farland {

void Slider::Configure(LayoutReader& reader) {
  Widget::Configure(reader);
  _Track = Part<RectTransform>(".track");
  _Handle = Part<RectTransform>(".handle");
  _Fill = Part<Image>(".fill");
  reader.Read("min", _Min);
  reader.Read("max", _Max);
  reader.Read("whole", _Whole);
  SetValueSilently(reader.Get("value", _Min));
}

void Slider::SetValueSilently(float value) {
  if (_Whole) value = std::round(value);
  // NaN becomes the minimum: if kept, it would differ even from itself, and SetValue would signal
  // a change on every call.
  _Value = std::isnan(value) ? _Min : std::max(std::min(value, _Max), _Min);
  _Fill->SetFillAmount(Fraction());
}

void Slider::SetValue(float value) {
  const float before = _Value;
  SetValueSilently(value);
  if (_Value != before) Changed.Emit(float{_Value});
}

float Slider::Fraction() const { return _Max > _Min ? (_Value - _Min) / (_Max - _Min) : 0; }

void Slider::SetRange(float min, float max) {
  _Min = min;
  _Max = max;
  SetValue(_Value);
}

void Slider::SetWholeNumbers(bool whole) {
  _Whole = whole;
  SetValue(_Value);
}

Vec2 Slider::ScreenPointOf(float value) {
  const float fraction = _Max > _Min ? (value - _Min) / (_Max - _Min) : 0;
  return _Track->LocalToScreen({(fraction - 0.5f) * _Track->Size().x, 0});
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Widget::OnPointerDown(event);
  Follow(event.Position);
}

void Slider::Follow(Vec2 screenPoint) {
  // Local x counts from the track's middle: on a track 200 wide with a range of 0 to 10, x = 50
  // gives 0.75 and so 7.5, or 8 in whole numbers.
  if (AcceptsInput()) SetValue(std::lerp(_Min, _Max, _Track->ScreenToLocal(screenPoint).x / _Track->Size().x + 0.5f));
}

void Slider::PlaceHandle() { _Handle->SetOffset({Fraction() * _Track->Size().x, 0}); }

}  // namespace farland
