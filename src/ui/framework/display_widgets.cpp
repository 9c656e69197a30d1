/*
 * Small display components that work independently of one another: a label that counts towards a
 * number, objects that follow a toggle, a group of animations played forwards or back, and a time
 * drawn with digit images. Those set up by a layout read their objects in Configure and use them
 * later, while the counting label needs no layout entry, as ChangeSmoothly adds its component on
 * demand.
 */
#include "ui/framework/display_widgets.h"

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "support/numeric.h"
#include "support/text_format.h"

namespace farland {
namespace {

using FormatType = UITextNumberUpdater::FormatType;

constexpr float kCheckmarkDelay = 0.05f;

// Moves the shown number towards `dest` once a frame, up or down. A step is at least 1, so the
// count advances even when hardly any time has passed, and the clamp keeps it from overshooting:
// from 10 to 7 with a step of 5 it moves by -3. Equal ends show the number once and skip the loop.
// A `complete` text that is not empty replaces the number at the end.
Routine Count(Ref<Text> label, int64_t current, int64_t dest, float seconds, FormatType format, std::string complete) {
  const auto show = [&] { label->SetText(FormatNumber(current, format == FormatType::Money ? "N0" : "")); };
  const double began = Clock::UnscaledNow();
  const double pace = std::abs(static_cast<double>(dest) - static_cast<double>(current)) / seconds;
  if (current == dest) show();
  while (current != dest) {
    const int64_t step = std::max<int64_t>(TruncateToInt<int64_t>((Clock::UnscaledNow() - began) * pace), 1);
    current += std::clamp(dest - current, -step, step);
    show();
    co_await NextFrame();
  }
  if (!complete.empty()) label->SetText(complete);
}

// Reaches every TweenAnimation on an object, not just the first, but none on its children. Empty
// references are skipped.
template <class F>
void ForEachAnimation(const std::vector<Ref<SceneObject>>& objects, F act) {
  for (const auto& object : objects) {
    if (!object) continue;
    for (const auto& component : object->Components()) {
      if (auto* animation = dynamic_cast<TweenAnimation*>(component.get())) act(*animation);
    }
  }
}

}  // namespace

FARLAND_KEPT_COMPONENT(
    ProgressEx, "a bar's value as a component; the game's bars are ProgressBar widgets, which fill by their value");
FARLAND_KEPT_COMPONENT(
    UIToggleObject, "a toggle's companion look; the game's toggles show their looks by the theme's on and off parts");
FARLAND_COMPONENT(TweenEffectPlayer);
FARLAND_COMPONENT(TimerDraw);

void ProgressEx::SetSliderValue(float value) {
  ProgressBar& bar = *Object().Get<ProgressBar>();
  bar.SetValue(value);
  // Publishes what the bar reports after the change, not the argument, so that listeners agree
  // with the bar.
  m_sliderValue.Set(bar.Value());
}

// The count goes on while the label is hidden, so that it never comes back showing a number from half way.
void UITextNumberUpdater::ChangeSmoothly(Text& kText, int64_t Start, int64_t Dest, float fTime, FormatType eFormatType,
                                         std::string completeString) {
  auto& updater = kText.Object().GetOrAdd<UITextNumberUpdater>();
  // A label has one updater, and its earlier count must end first, or two routines would write to
  // the same text in turn.
  updater._Counting.Stop();
  updater._Counting = RunRoutine(&updater, Count(kText, Start, Dest, fTime, eFormatType, std::move(completeString)));
}

void UIToggleObject::Configure(LayoutReader& layout) {
  layout.Read("shown", active);
  layout.Read("hidden", deactive);
  layout.Read("withToggleOn", withToggleOn);
  layout.Read("hideBackground", OnBackGroundHide);
  layout.Read("offCheckmark", _offCheckmark);
}

void UIToggleObject::OnStart() {
  Object().Get<Toggle>()->Listen(this, [this](bool state) { DoToggle(state); });
  // Fits the objects to the state in which the toggle starts, without waiting for a change.
  DoToggle();
}

void UIToggleObject::DoToggle() { DoToggle(Object().Get<Toggle>()->IsOn()); }

void UIToggleObject::DoToggle(bool state) {
  if (isStop) return;
  // The hidden list goes first, so an object named in both lists ends up following the toggle's
  // state.
  for (const auto& go : deactive) Set(go, !state);
  for (const auto& go : active) Set(go, state);
  Toggle& toggle = *Object().Get<Toggle>();
  if (OnBackGroundHide) toggle.Background().SetAlpha(state ? 0 : 1);
  // The mark is for a toggle that is on and locked. Both conditions are read again after the
  // delay, so `state` plays no part in it.
  if (!_offCheckmark) return;
  // Whoever changed the toggle may be about to lock it.
  After(this, kCheckmarkDelay, [this, &toggle] { _offCheckmark->SetActive(toggle.IsOn() && !toggle.Interactable()); });
}

void UIToggleObject::Set(const Ref<SceneObject>& go, bool state) const {
  if (!go) return;
  go->SetActive(state);
  // An object's own toggle gets the same state as its visibility, so those in the hidden list are
  // switched the opposite way to this toggle.
  if (const auto toggle = go->Get<Toggle>(); toggle && withToggleOn) toggle->SetOn(state);
}

void TweenEffectPlayer::Configure(LayoutReader& layout) { layout.Read("objects", _TweenObjects); }

void TweenEffectPlayer::PlayTweens() {
  ForEachAnimation(_TweenObjects, [](TweenAnimation& animation) { animation.Restart(); });
}

void TweenEffectPlayer::PlayBackTweens() {
  ForEachAnimation(_TweenObjects, [](TweenAnimation& animation) { animation.PlayBackwards(); });
}

void TimerDraw::Configure(LayoutReader& layout) { _Digits = layout.Require("digits"); }

// Below one hour the hour digits and the separator are hidden and not redrawn. A negative minute
// or second leaves its digits as they are, while 0 is drawn as 00.
void TimerDraw::DrawTime(int hour, int minute, int second) {
  for (const char* part : {"TenHour", "OneHour", "MinuteLine"}) Object().Find(part)->SetActive(hour >= 1);
  if (hour >= 1) DrawPair("Hour", hour);
  if (minute >= 0) DrawPair("Minute", minute);
  if (second >= 0) DrawPair("Second", second);
}

// Draws the last two decimal digits, each from the sprite named by the prefix and that digit: 7
// gives 0 and 7, 42 gives 4 and 2.
void TimerDraw::DrawPair(const std::string& part, int value) const {
  Object().Find("Ten" + part)->Get<Image>()->LoadSprite(_Digits + std::to_string(value / 10 % 10));
  Object().Find("One" + part)->Get<Image>()->LoadSprite(_Digits + std::to_string(value % 10));
}

}  // namespace farland
