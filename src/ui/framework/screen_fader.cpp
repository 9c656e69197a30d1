/*
 * Runs one fade routine at a time that moves the image's opacity to full and, for the out-and-in
 * form, waits and moves it back to clear. The opacity lives in a field that outlasts the routine,
 * so a restarted fade continues from it.
 */
#include "ui/framework/screen_fader.h"

#include "engine/canvas/image.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(ScreenFader,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void ScreenFader::Configure(LayoutReader& layout) {
  layout.Read("fadeSpeed", fadeSpeed);
  layout.Read("wait", fadeOutInWaitTime);
  SetAlpha(0);
}

void ScreenFader::FadeOut(OnCompleted funcCompleted) {
  RestartRoutine(_Fading, Fade(false, std::move(funcCompleted), {}));
}

void ScreenFader::FadeOutIn(OnCompleted completeFadeOut, OnCompleted completeFadeIn) {
  RestartRoutine(_Fading, Fade(true, std::move(completeFadeOut), std::move(completeFadeIn)));
}

Routine ScreenFader::Fade(bool andBack, OnCompleted dark, OnCompleted light) {
  co_await Reach(1);
  // A plain fade-out drops straight back to clear before its callback runs.
  if (!andBack) SetAlpha(0);
  if (dark) dark();
  if (!andBack) co_return;
  co_await Seconds(fadeOutInWaitTime);
  co_await Reach(0);
  if (light) light();
}

Routine ScreenFader::Reach(float alpha) {
  while (fAlpha != alpha) {
    co_await NextFrame();
    const float step = fadeSpeed * Clock::Delta();
    // The clamp ends exactly on the target, so the loop's inequality test is enough: with a step
    // of 0.02, 0.99 goes to 1.
    SetAlpha(std::clamp(alpha, fAlpha - step, fAlpha + step));
  }
}

void ScreenFader::SetAlpha(float alpha) {
  fAlpha = alpha;
  Object().Get<Image>()->SetAlpha(alpha);
}

}  // namespace farland
