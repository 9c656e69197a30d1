#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace farland {

// Eases its object toward a moving point, and removes itself when it is done.
class TraceModule : public Component {
 public:
  using GetTracePos = std::function<Vec3()>;
  // Gets the direction that it came from, and where it stood.
  using OnTraceUpdate = std::function<void(Vec3 kDir, Vec3 kOriginPos)>;

  // Done within `fDistance`, after `fTime` unscaled seconds, or when the point is zero; with a negative time, never.
  void TraceTo(GetTracePos _pos, std::function<void()> _complete, OnTraceUpdate _update, float fTime, float fSpeed,
               float fDistance);
  bool IsArrived(Vec3 pos) const { return mTime >= 0 && glm::distance(pos, Object().Position()) <= distance; }

 private:
  void OnFrame() override;
  void Finish();

  GetTracePos onTracePos;
  std::function<void()> onComplete;
  OnTraceUpdate onTraceUpdate;
  bool IsTracing = false;
  float smooth = 0;
  float distance = 10;
  float mTime = 0;
  double forceEndTime = 0;
};

}  // namespace farland
