/*
 * Starts tweens that read and write a component's opacity or colour through its virtual getters
 * and setters.
 */
#include "engine/tween/fadeable.h"

#include "engine/scene/component.h"

namespace farland {

// The cast across to Component throws std::bad_cast if the object is none.
Tween Fadeable::FadeTo(float alpha, float seconds) {
  return TweenTo(
      dynamic_cast<Component&>(*this), alpha, seconds, [this] { return Alpha(); },
      [this](float value) { SetAlpha(value); });
}

Tween Tintable::TintTo(Color color, float seconds) {
  return TweenTo(
      dynamic_cast<Component&>(*this), color, seconds, [this] { return GetColor(); },
      [this](Color value) { SetColor(value); });
}

}  // namespace farland
