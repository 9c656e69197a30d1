/*
 * Moves an object a share of the remaining way to a moving point in each OnFrame, once TraceTo has
 * stored the target and callbacks, and ends through Finish.
 */
#include "world/visuals/trace_module.h"

namespace farland {

void TraceModule::TraceTo(GetTracePos _pos, std::function<void()> _complete, OnTraceUpdate _update, float fTime,
                          float fSpeed, float fDistance) {
  onTracePos = std::move(_pos);
  onComplete = std::move(_complete);
  onTraceUpdate = std::move(_update);
  distance = fDistance;
  mTime = fTime;
  smooth = fSpeed;
  forceEndTime = Clock::UnscaledNow() + fTime;
  IsTracing = true;
  // With a positive time the completion callback can run inside this call; a time of zero ends in
  // the next OnFrame instead.
  if (fTime > 0 && IsArrived(onTracePos())) Finish();
}

void TraceModule::OnFrame() {
  if (!IsTracing) return;
  const Vec3 point = onTracePos();
  if (mTime >= 0 && (point == Vec3(0) || IsArrived(point) || Clock::UnscaledNow() >= forceEndTime)) return Finish();
  const Vec3 from = Object().Position();
  // Capped at 1, so a long frame lands on the point and not past it.
  Object().SetPosition(glm::mix(from, point, std::clamp(Clock::Delta() * smooth, 0.f, 1.f)));
  if (onTraceUpdate) onTraceUpdate(Normalized(from - Object().Position()), from);
}

void TraceModule::Finish() {
  IsTracing = false;
  DestroyComponent();
  if (onComplete) onComplete();
}

}  // namespace farland
