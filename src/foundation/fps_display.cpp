/*
 * Builds a small text panel and refreshes it at a set interval. OnStart creates the label that
 * OnFrame writes to. OnFrame smooths the frame time on every call, but calls Sample and rebuilds
 * the text only once the period has passed. FrameChecker just empties a text that the layout
 * names.
 */
#include "foundation/fps_display.h"

#include <malloc.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "support/numeric.h"
#include "support/text_format.h"

namespace farland {
namespace {

constexpr int kSamplesPerMinimum = 200;
constexpr int kAboveEveryWindow = 32000;

}  // namespace

FARLAND_KEPT_COMPONENT(FPSDisplay, "a developer's panel, put by hand on a scene of one's own");
FARLAND_KEPT_COMPONENT(FrameChecker, "a developer's panel, put by hand on a scene of one's own");

void FPSDisplay::Configure(LayoutReader& layout) {
  layout.Read("FrameInterval", FrameInterval);
  layout.Read("showLowFrame", showLowFrame);
  layout.Read("showGCAllocate", showGCAllocate);
}

void FPSDisplay::OnStart() {
  m_FpsNextPeriod = Clock::UnscaledNow() + FrameInterval;
  SceneObject& canvas = Canvas::Create("Frame rate", kAboveEveryWindow).Object();
  canvas.SetParent(&Object());
  _Label = SceneObject::Create("Readout", &canvas).Add<Text>();
  _Label->SetOutline(kBlack);
  RectTransform::Of(*_Label).SetAnchor(Anchor{Align::Start, Align::Start});
  RectTransform::Of(*_Label).SetOffset({50, -5});
}

void FPSDisplay::OnFrame() {
  // Each frame closes a tenth of the gap to the latest frame time, so one slow frame moves the
  // figure little.
  deltaTime += (Clock::UnscaledDelta() - deltaTime) * 0.1f;
  if (Clock::UnscaledNow() < m_FpsNextPeriod) return;
  // Stepping from the planned time, not from now, keeps late frames from adding up to a drift.
  m_FpsNextPeriod += FrameInterval;
  Sample();

  std::string text = FormatText("FPS : {0}\n", CURRENT_FPS);
  if (showLowFrame) text += FormatText("MIN FPS : {0}\n", LAST_200FPS);
  if (showGCAllocate) text += "GC Total : " + FormatNumber(static_cast<float>(mallinfo2().uordblks) / 1e6f, "0.0 MB");
  _Label->SetText(std::move(text));
}

void FPSDisplay::Sample() {
  // The smoothed time nears the true one without reaching it, so plain truncation could show 59 at a steady 60.
  CURRENT_FPS = TruncateToInt(1 / deltaTime + 0.001f);
  const bool expired = ++count > kSamplesPerMinimum;
  if (expired) count = 0;
  // A zero minimum counts as not yet set. Once `count` passes 200, the current sample replaces the
  // old minimum, so an early dip does not stay for good.
  if (expired || LAST_200FPS == 0 || CURRENT_FPS < LAST_200FPS) LAST_200FPS = CURRENT_FPS;
}

void FrameChecker::Configure(LayoutReader& layout) { layout.Read("readout", _Readout); }

void FrameChecker::OnStart() {
  if (_Readout) _Readout->SetText("");
}

}  // namespace farland
