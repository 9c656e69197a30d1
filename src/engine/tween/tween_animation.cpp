/*
 * Turns the layout's Tween records into tracks and plays them as tweens. Configure only stores the
 * tracks; _MakeTweens builds the tweens, kept and paused, once Restart, PlayFromEnd or an
 * autoplaying OnEnable needs them. PlayBackwards and Rewind steer what has been made so far and do
 * nothing on a track without a tween. OnDestroy ends them all.
 */
#include "engine/tween/tween_animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/layout.h"
#include "engine/tween/fadeable.h"
#include "engine/tween/transform_tweens.h"

namespace farland {
namespace {

Color AsColor(Vec4 value) { return {value.r, value.g, value.b, value.a}; }

// The search runs when a tween is made, so a layout that lacks the component is read without
// complaint and throws on the first play.
template <class T>
T& Needed(SceneObject& object) {
  T* found = object.Peek<T>();
  if (!found) throw std::runtime_error(object.Path() + " has nothing to fade or tint");
  return *found;
}

}  // namespace

FARLAND_COMPONENT(TweenAnimation);

void TweenAnimation::Configure(LayoutReader& layout) {
  for (LayoutReader& record : layout.Records("Tween")) {
    Track& track = _Tracks.emplace_back();
    record.Read("id", track.Id);
    track.What = record.Require<Kind>("kind");
    track.From = _ReadValue(record, track.What, "from");
    const std::optional<Vec4> to = _ReadValue(record, track.What, "to");
    if (!to) record.Fail("needs 'to'");
    track.To = *to;
    record.Read("seconds", track.Seconds);
    record.Read("delay", track.Delay);
    track.Easing = record.Get<Ease>("ease");
    record.Read("loops", track.Loops);
    record.Read("yoyo", track.Yoyo);
    record.Read("unscaled", track.Unscaled);
    record.Read("autoplay", track.Autoplay);
  }
  std::ranges::reverse(_Tracks);
}

// All kinds share a Vec4: a tint fills it with r, g, b and a, the others fill x, y and z and leave
// w at 0. Fade and shake later read just x.
std::optional<Vec4> TweenAnimation::_ReadValue(LayoutReader& record, Kind kind, std::string_view name) {
  if (!record.Has(name)) return std::nullopt;
  if (kind != Kind::Tint) return Vec4(record.Require<Vec3>(name), 0);
  const auto color = record.Require<Color>(name);
  return Vec4(color.r, color.g, color.b, color.a);
}

void TweenAnimation::Restart(std::string_view id) {
  // Makes the tweens of every track, not just the matching ones, so start values left out of the
  // layout are taken at the same moment.
  _MakeTweens();
  for (const Track& track : _Tracks) {
    if (track.Matches(id)) track.Run.Restart();
  }
}

void TweenAnimation::PlayBackwards(std::string_view id) {
  for (const Track& track : _Tracks) {
    if (track.Matches(id)) track.Run.PlayBackwards();
  }
}

float TweenAnimation::PlayFromEnd(std::string_view id) {
  _MakeTweens();
  float seconds = 0;
  for (const Track& track : _Tracks) {
    if (!track.Matches(id)) continue;
    track.Run.Complete();
    track.Run.PlayBackwards();
    // Counts one way of the longest match, without delay or loops: tracks of 0.2 and 1 seconds
    // give 1, and no match gives 0.
    seconds = std::max(seconds, track.Seconds);
  }
  return seconds;
}

void TweenAnimation::Rewind(std::string_view id) {
  for (const Track& track : _Tracks) {
    if (track.Matches(id)) track.Run.Rewind();
  }
}

std::optional<std::pair<Vec3, Vec3>> TweenAnimation::Travel() const {
  // They are held last first.
  for (auto track = _Tracks.rbegin(); track != _Tracks.rend(); ++track) {
    if (track->What == Kind::Move && track->From) return std::pair{Vec3(*track->From), Vec3(track->To)};
  }
  return std::nullopt;
}

bool TweenAnimation::IsPlaying() const { return std::ranges::any_of(_Tracks, &Tween::IsPlaying, &Track::Run); }

void TweenAnimation::OnEnable() {
  if (std::ranges::none_of(_Tracks, &Track::Autoplay)) return;
  _MakeTweens();
  for (const Track& track : _Tracks) {
    if (track.Autoplay) track.Run.Restart();
  }
}

void TweenAnimation::OnDestroy() {
  // Kept tweens do not go away on completion, and those for fade and tint are aimed at another
  // component, so they would not end with this one.
  for (const Track& track : _Tracks) track.Run.Kill();
}

void TweenAnimation::_MakeTweens() {
  for (Track& track : _Tracks) {
    // A live tween keeps the start it was made with; one that has ended is built anew, from the
    // object's present values where `from` is left out.
    if (track.Run.IsActive()) continue;
    track.Run =
        _MakeTween(track).SetDelay(track.Delay).SetLoops(track.Loops, track.Yoyo ? Repeat::Yoyo : Repeat::Restart);
    // A new tween would play by itself, so it is paused until a caller starts it.
    track.Run.Keep().OnComplete(this, [this, id = track.Id] { Completed.Emit(id); }).Pause();
    if (track.Easing) track.Run.SetEase(*track.Easing);
    if (track.Unscaled) track.Run.SetUnscaled();
  }
}

Tween TweenAnimation::_MakeTween(const Track& track) {
  SceneObject& object = Object();
  const Vec3 to(track.To);
  const auto between = [&](Vec3 present, void (SceneObject::*set)(Vec3)) {
    const Vec3 from = track.From ? Vec3(*track.From) : present;
    return TweenValue(this, from, to, track.Seconds, [&object, set](Vec3 value) { (object.*set)(value); });
  };
  switch (track.What) {
    case Kind::Move: return between(object.LocalPosition(), &SceneObject::SetLocalPosition);
    case Kind::Scale: return between(object.LocalScale(), &SceneObject::SetLocalScale);
    case Kind::Rotate: return RotateBy(object, to, track.Seconds);
    case Kind::Fade: {
      Fadeable& target = Needed<Fadeable>(object);
      // The component that holds the alpha is the tween's target, so the tween ends with it and
      // does not call `target` after it is gone.
      return TweenValue(dynamic_cast<Component&>(target), track.From ? track.From->x : target.Alpha(), to.x,
                        track.Seconds, [&target](float alpha) { target.SetAlpha(alpha); });
    }
    case Kind::Tint: {
      Tintable& target = Needed<Tintable>(object);
      return TweenValue(dynamic_cast<Component&>(target), track.From ? AsColor(*track.From) : target.GetColor(),
                        AsColor(track.To), track.Seconds, [&target](Color color) { target.SetColor(color); });
    }
    case Kind::Punch: return PunchScale(object, {to}, track.Seconds);
    case Kind::Shake: return ShakePosition(object, {to.x}, track.Seconds);
  }
  return {};
}

}  // namespace farland
