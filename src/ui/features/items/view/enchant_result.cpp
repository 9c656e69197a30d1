// How the enchant window shows an answer: a short form with a banner, or the closed box that the player opens
// (enchant_result_box.cpp).

#include "engine/canvas/widgets.h"
#include "engine/tween/tween_animation.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/enchant_result_box.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Seconds the scroll effect runs before the outcome is shown.
constexpr float kScrollSeconds = 1.1667f;

void PlaySound(const char* name) { SoundManager::PlayUISound(name, name); }

// Switching off first makes the second call a real activation even when the object is already
// active.
void Replay(SceneObject& object) {
  object.SetActive(false);
  object.SetActive(true);
}

void PlayTweens(SceneObject& object) {
  if (const auto tweens = object.Get<TweenAnimation>()) tweens->Restart();
}

void CloseTooltips() {
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->CloseItemTooltip();
}

}  // namespace

bool EnchantItemController::ShortForm() const { return _IsSafeEnchant || _ToggleSkipEffect->IsOn(); }

// Both routines count because the banner outlasts the effect: in the short form it appears about
// 1.27 s in and stays 2 s, while EnchantEffect ends near 1.77 s.
bool EnchantItemController::ShowsResult() const {
  return Opened() && (_IsEnchantRequest || EffectSafeEnchantEnumerator.Running() || EffectEnumerator.Running() ||
                      _ResultBox->Object().ActiveSelf());
}

void EnchantItemController::PlayEnchantEffect(EnchantResult result, int32_t itemLevel) {
  // A run still in progress would switch the same objects on and off underneath the new one.
  EffectSafeEnchantEnumerator.Stop();
  EffectSafeEnchantEnumerator = StartRoutine(EnchantEffect(result, itemLevel));
}

Routine EnchantItemController::EnchantEffect(EnchantResult result, int32_t itemLevel) {
  CloseTooltips();
  PlayTweens(*_EffectEnchantScroll);
  _EffectEnchantScroll->SetActive(true);
  PlaySound("sfx_lv1_enchant_action");
  _Btn_EffectSkip->SetActive(true);
  co_await Seconds(kScrollSeconds);

  _EffectEnchantScroll->SetActive(false);
  _Btn_EffectSkip->SetActive(false);
  // Read after the wait, so the skip toggle's state at this moment picks the form, not its state
  // at the start.
  if (ShortForm()) {
    Replay(*_EffectEnchantItem);
    PlaySound("sfx_lv1_enchant_success");
    co_await Seconds(0.1f);
    ShowResultBanner(result);
    UpdateEnchantUI();
    co_await Seconds(0.5f);
    _EffectEnchantItem->SetActive(false);
  } else {
    // Nothing is written to the store on this path; the outcome stays in the box.
    _ResultBox->Prepare(result, itemLevel);
    co_await Seconds(0.5f);
    _ResultBox->Ready();
  }
  _TopBlock->SetActive(false);
}

void EnchantItemController::ShowResultBanner(EnchantResult result) {
  Ref<SceneObject> banner;
  switch (result) {
    case EnchantResult::Success: banner = &*_Result_Success; break;
    case EnchantResult::Fail: banner = &*_Result_Fail; break;
    case EnchantResult::Destroy: banner = &*_Result_Destroy; break;
    // Returns before the stop below, so a result without a banner leaves a running one alone.
    default: return;
  }
  EffectEnumerator.Stop();
  EffectEnumerator = StartRoutine(ResultBanner(banner));
}

Routine EnchantItemController::ResultBanner(Ref<SceneObject> banner) {
  // A banner routine that was stopped midway never reached its own closing call, so its banner may
  // still be up.
  CloseResultEffect();
  banner->SetActive(true);
  PlayTweens(*banner);
  co_await Seconds(2);
  CloseResultEffect();
}

void EnchantItemController::CloseResultEffect() {
  for (SceneObject* banner : {&*_Result_Success, &*_Result_Fail, &*_Result_Destroy}) banner->SetActive(false);
}

void EnchantItemController::OnClick_Btn_EffectSkip() {
  // Otherwise the click is ignored and the effect runs to its end.
  if (!_IsSafeEnchant && !_Toggle_DefenceDestroy->IsOn()) return;
  EffectSafeEnchantEnumerator.Stop();
  EffectEnumerator.Stop();
  _EffectEnchantScroll->SetActive(false);
  _Btn_EffectSkip->SetActive(false);
  Replay(*_EffectEnchantItem);
  PlaySound("sfx_lv1_enchant_success");
  // The flash lasts 0.6 s, matching the 0.1 + 0.5 s of the short form. It is passed as a parameter
  // because the coroutine frame keeps parameters, while captures would die with the temporary
  // lambda.
  StartRoutine([](Ref<SceneObject> flash) -> Routine {
    co_await Seconds(0.6f);
    flash->SetActive(false);
  }(&*_EffectEnchantItem));
  ShowResultBanner(_resultType);
  UpdateEnchantUI();
  // The stopped routine can no longer do this itself.
  _TopBlock->SetActive(false);
}

void EnchantItemController::OnResultBoxClosed(EnchantResult result) {
  // Only a destroyed item resets the window; after other results the frame stays as it is.
  if (result != EnchantResult::Destroy) return;
  InitEnchant();
  CloseTooltips();
}

}  // namespace farland
