#pragma once

#include <string>

namespace farland {

// When within a clip its blow lands, in seconds.
struct AnimationEventTime {
  float eventTime = 0.63f;
  float clipLength = 1.0f;
};

struct AnimationEventTimes {
  std::string name;  // The animation controller's, in lower case.
  AnimationEventTime attack;
  AnimationEventTime buff;
  AnimationEventTime skill;
  AnimationEventTime damaged;
};

}  // namespace farland
