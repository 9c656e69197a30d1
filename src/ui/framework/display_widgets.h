#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/component.h"

namespace farland {

// Makes the value of its ProgressBar observable.
class ProgressEx : public Component {
 public:
  const Observable<float>& sliderValue() const { return m_sliderValue; }
  // Kept within 0 to 1.
  void SetSliderValue(float value);

 private:
  Observable<float> m_sliderValue;
};

// Counts a label from one number to another, faster and faster.
class UITextNumberUpdater : public Component {
 public:
  enum class FormatType { Number, Money };

  // Replaces a count that is running on that label. `completeString`, if any, shows in the end.
  static void ChangeSmoothly(Text& kText, int64_t Start, int64_t Dest, float fTime = 0.01f,
                             FormatType eFormatType = FormatType::Money, std::string completeString = {});

 private:
  RoutineHandle _Counting;
};

// Shows the objects named in `shown` while its toggle is on, and those in `hidden` while it is off.
// Attributes: `withToggleOn` (toggles on those objects follow too), `hideBackground`, `offCheckmark` (an object that
// shows while the toggle is on and cannot be changed).
class UIToggleObject : public Component {
 public:
  void DoToggle(bool state);
  // Applies the toggle's present state.
  void DoToggle();
  void Configure(LayoutReader& layout) override;

  bool isStop = false;  // Changes are ignored.

 private:
  void OnStart() override;
  void Set(const Ref<SceneObject>& go, bool state) const;

  std::vector<Ref<SceneObject>> active, deactive;
  Ref<SceneObject> _offCheckmark;
  bool withToggleOn = false;
  bool OnBackGroundHide = false;
};

// Plays the tween animations of the objects named in `objects` together.
class TweenEffectPlayer : public Component {
 public:
  void PlayTweens();
  void PlayBackTweens();
  void Configure(LayoutReader& layout) override;

 private:
  std::vector<Ref<SceneObject>> _TweenObjects;
};

// A countdown of six images, named TenHour to OneSecond. `digits` is the key of their sprites, without the digit.
class TimerDraw : public Component {
 public:
  // Below one hour, the hours and the separator "MinuteLine" are hidden. A negative part stays as it was.
  void DrawTime(int hour, int minute, int second);
  void Configure(LayoutReader& layout) override;

 private:
  void DrawPair(const std::string& part, int value) const;

  std::string _Digits;
};

}  // namespace farland
