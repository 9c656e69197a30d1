#pragma once

#include "engine/tween/tween.h"

namespace farland {

// A second base for a component that has an opacity. The component is the target of its fades.
class Fadeable {
 public:
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

  Tween FadeTo(float alpha, float seconds);

 protected:
  ~Fadeable() = default;
};

// The same for a component that has a colour.
class Tintable : public Fadeable {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

  float Alpha() const override { return GetColor().a; }
  void SetAlpha(float alpha) override { SetColor(GetColor().WithAlpha(alpha)); }
  Tween TintTo(Color color, float seconds);

 protected:
  ~Tintable() = default;
};

}  // namespace farland
