#pragma once

#include "engine/canvas/controls_fwd.h"
#include "protocol/messages/enums.h"
#include "world/effects/effect.h"

namespace farland {

class TextRenderer;
class Unit2D;

// Where a number or a word that floats up from a unit starts: `lift` over `base`, its feet, and higher by as much as
// its body stands taller than a character's, so that over a big form or a boss it rises by the head as it does over a
// character, and not across the body.
Vec3 FloatingStart(const Unit2D& unit, Vec3 base, Vec3 lift);

// A value that floats over the field. Its child "Value", with the text "Number", shows after `startDelay` seconds.
class FloatingEffect : public Effect {
 public:
  FloatingEffect();
  void SetControlString(const std::string& value);
  void Configure(LayoutReader& layout) override;

 protected:
  void OnStart() override;

  Control<SceneObject> _ControlObj{this, "Value"};
  Control<TextRenderer> _ControlText;

 private:
  float _StartDelay = 0;
};

// Attributes: `normalColor`, `criticalColor`, `swell` (the largest scale of its number as it appears). Its number
// floats up as the move of its value's TweenAnimation has it, from that move's start to its end.
class EffectDamage : public FloatingEffect {
 public:
  void SetControlValue(int64_t value, DamageType dmgType);
  void Configure(LayoutReader& layout) override;

 protected:
  void OnStart() override;

 private:
  // Moves it sideways the least that keeps its number clear of the names and bars shown, all the way up.
  void StandClear();

  float _Swell = 1;
  Color _NormalColor = kWhite;
  Color _CriticalColor{1, 0.9215686f, 0.0156863f, 1};
};

// A gain: an amount, a text, or an item's picture on the child "Icon".
class EffectGetItem : public FloatingEffect {
 public:
  EffectGetItem();
  void SetControlValue(int64_t value) { SetControlString(std::to_string(value)); }
  void SetImageValue(int32_t itemIndex);

 private:
  Control<SpriteRenderer> _ControlImage;
};

// The banner of a new level.
class EffectLevelUp : public Effect {
 public:
  EffectLevelUp();
  void SetControlValue(int32_t value);

 private:
  Control<Text> _Level;
};

}  // namespace farland
