#pragma once

#include <vector>

#include "support/enum_names.h"

namespace farland {

FARLAND_ENUM(Ease, int32_t, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
             InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
             InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
             OutBounce, InOutBounce);

// How far a movement has come at `time`, from 0 to 1. Exactly 0 at the start and 1 at the end.
float Evaluate(Ease ease, float time);

// A smooth curve through keys, which holds its first and last value outside them.
class Curve {
 public:
  struct Key {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
  explicit Curve(std::vector<Key> keys);

  float Evaluate(float time) const;
  float Duration() const { return _Keys.empty() ? 0 : _Keys.back().Time; }

 private:
  std::vector<Key> _Keys;
};

}  // namespace farland
