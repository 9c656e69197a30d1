/*
 * Animates two kinds of passing text. Warnings move down a fixed row of labels, where an empty
 * text marks a free place and each finished fade frees its own; the announcement runs from being
 * enabled until it resets and hides itself.
 */
#include "ui/framework/popup_message_view.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/own_name_clearance.h"

namespace farland {

FARLAND_COMPONENT(PopupMessageView);
FARLAND_COMPONENT(TweenPopupMsgView);

void PopupMessageView::StartPopupMessage(std::string msg) {
  // Stops at the first free place, or at the last one, whose text is then overwritten. With A, B
  // and a free place, C gives C, A, B, and the moved lines start their time again.
  int line = 0;
  while (line + 1 < _WarnningTexts.Count() && !_WarnningTexts[line]->GetText().empty()) ++line;
  for (; line > 0; --line) Show(line, _WarnningTexts[line - 1]->GetText());
  Show(0, std::move(msg));
}

void PopupMessageView::Show(int line, std::string text) {
  Text& label = *_WarnningTexts[line];
  KillTweens(label);
  label.SetText(std::move(text));
  label.SetAlpha(1);
  label.FadeTo(0, 0.5f).SetDelay(2).OnComplete(&label, [&label] { label.SetText(""); });
}

void TweenPopupMsgView::OnEnable() {
  if (!_Home) _Home = RectTransform::Of(Object()).Offset();
  KeepAboveOwnName(Object(), *_Home);
  Object().GetOrAdd<CanvasGroup>().FadeTo(0, 1).SetDelay(2.5f).OnComplete(this, [this] { EndTween(); });
  PunchScale(Object(), {.Amount = Vec3(1.3f), .Vibrato = 10, .Elasticity = 1}, 0.25f);
}

void TweenPopupMsgView::EndTween() {
  CanvasGroup& group = Object().GetOrAdd<CanvasGroup>();
  KillTweens(group);
  KillTweens(Object());
  // `OnEnable` fades from the alpha it finds, so it must be full again before the next showing.
  group.SetAlpha(1);
  Object().SetLocalScale(Vec3(1));
  SetActive(false);
}

}  // namespace farland
