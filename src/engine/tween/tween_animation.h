#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace farland {

// Tweens of one object, declared in a layout and played on demand:
//   <TweenAnimation>
//     <Tween id="1" kind="scale" from="0.8" to="1" seconds="0.2" ease="OutBack"/>
//     <Tween kind="fade" to="0" seconds="1" delay="2" autoplay="true"/>
//   </TweenAnimation>
// kind       move (the local position), scale, rotate (by `to` degrees), fade, tint; punch (the scale, by `to`) and
//            shake (with strength `to`). Fade and tint need a Fadeable or Tintable component on the object.
// from       defaults to what the object has when the first of its tweens is played
// autoplay   restarts it whenever the object is enabled
// and loops (-1 for ever), yoyo, unscaled.
class TweenAnimation : public Component {
 public:
  // Told the id of each tween that reaches its end.
  Subject<std::string> Completed;

  void Configure(LayoutReader& layout) override;

  // Each acts on the tweens with that id, or on all of them for an empty one.
  void Restart(std::string_view id = {});
  void PlayBackwards(std::string_view id = {});
  // Completes them and plays them backwards. Gives the longest one's seconds.
  float PlayFromEnd(std::string_view id = {});
  void Rewind(std::string_view id = {});
  bool IsPlaying() const;
  // Where the first move among them that names its start goes from and to, if one does.
  std::optional<std::pair<Vec3, Vec3>> Travel() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  FARLAND_NESTED_ENUM(Kind, int32_t, Move, Scale, Rotate, Fade, Tint, Punch, Shake);

  struct Track {
    std::string Id;
    Kind What = Kind::Move;
    std::optional<Vec4> From;
    Vec4 To{0};
    float Seconds = 1;
    float Delay = 0;
    std::optional<Ease> Easing;
    int Loops = 1;
    bool Yoyo = false;
    bool Unscaled = false;
    bool Autoplay = false;
    Tween Run;

    bool Matches(std::string_view id) const { return id.empty() || id == Id; }
  };

  static std::optional<Vec4> _ReadValue(LayoutReader& record, Kind kind, std::string_view name);
  void _MakeTweens();
  Tween _MakeTween(const Track& track);

  // Last first: where two tweens change the same value, a rewind leaves the start of the one declared earlier.
  std::vector<Track> _Tracks;
};

}  // namespace farland
