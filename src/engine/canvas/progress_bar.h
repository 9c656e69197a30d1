/*
 * Shows a fraction by how far an image is filled, next to a text label. The value is held by the
 * image alone, so reading, setting and animating it all go there.
 */
#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

namespace farland {

class ProgressBar : public Component {
 public:
  float Value() const { return _Fill->FillAmount(); }
  // Kept within 0 to 1; not-a-number is 0.
  void SetValue(float value) { _Fill->SetFillAmount(value); }
  // Empty when `total` is not positive.
  void SetValue(double current, double total) { SetValue(total > 0 ? static_cast<float>(current / total) : 0); }
  Tween ValueTo(float value, float seconds) { return _Fill->FillTo(value, seconds); }

  void SetText(std::string text) { _Label->SetText(std::move(text)); }
  void SetBarColor(Color color) { _Fill->SetColor(color); }
  Text& Label() const { return *_Label; }
  Image& Bar() const { return *_Fill; }

  void Configure(LayoutReader& reader) override;

 private:
  // Both are set by Configure, which must run before the other calls.
  Ref<Image> _Fill;
  Ref<Text> _Label;
};

}  // namespace farland
