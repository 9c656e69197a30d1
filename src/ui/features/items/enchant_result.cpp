// How the enchant window shows an answer: a short form with a banner, or a closed box that the player opens.

#include "engine/canvas/widgets.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "ui/features/items/enchant_item_controller.h"
#include "ui/features/items/item_tooltip_ui_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr float kScrollSeconds = 1.1667f;

void PlaySound(const char* name) { SoundManager::PlayUISound(name, name); }

// Turns the object off first, so one still active from an earlier run goes through activation
// again.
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

// A safe enchant takes the short form whatever the skip toggle says; the toggle decides only for
// the others.
bool EnchantItemController::ShortForm() const { return _IsSafeEnchant || _ToggleSkipEffect->IsOn(); }

// Stops the earlier run first, so two routines never switch the same objects on and off at once.
// The handle is kept so that the skip button and PlayLastResultEffect can stop this run too.
void EnchantItemController::PlayEnchantEffect(EnchantResult result, int32_t itemLevel) {
  EffectSafeEnchantEnumerator.Stop();
  EffectSafeEnchantEnumerator = StartRoutine(EnchantEffect(result, itemLevel));
}

Routine EnchantItemController::EnchantEffect(EnchantResult result, int32_t itemLevel) {
  CloseTooltips();
  PlayTweens(*_EffectEnchantScroll);
  _EffectEnchantScroll->SetActive(true);
  PlaySound("sfx_lv1_enchant_action");
  _Btn_EffectSkip->SetActive(true);
  // The skip button shows only during this wait. Once it ends, the run goes on to the banner or
  // the box and can no longer be skipped.
  co_await Seconds(kScrollSeconds);

  _EffectEnchantScroll->SetActive(false);
  _Btn_EffectSkip->SetActive(false);
  if (ShortForm()) {
    Replay(*_EffectEnchantItem);
    PlaySound("sfx_lv1_enchant_success");
    co_await Seconds(0.1f);
    ShowResultBanner(result);
    UpdateEnchantUI();
    co_await Seconds(0.5f);
    _EffectEnchantItem->SetActive(false);
  } else {
    // UpdateEnchantUI is not called in this branch. LastResultEffect calls it after the reveal, so
    // the window does not refresh while the box is still closed.
    PrepareResultBox(result, itemLevel);
    _ResultPanel->SetActive(true);
    // Clicks stay off for the half second in which the closed box appears; the shared ending below
    // turns them on again.
    _Btn_ResultClick->SetInteractable(false);
    // LastResultEffect clears this instance when the box opens. One still present belongs to a box
    // that was never opened, and it is reused instead of adding a second.
    if (!_EffectLastCloseItemInst.Instance())
      _EffectLastCloseItemInst.Show("effect_ui_event_box_00", *_EffectLastCloseItem);
    _EffectLastCloseItem->SetActive(true);
    co_await Seconds(0.5f);
  }
  _Btn_ResultClick->SetInteractable(true);
  _TopBlock->SetActive(false);
}

void EnchantItemController::ShowResultBanner(EnchantResult result) {
  Ref<SceneObject> banner;
  switch (result) {
    case EnchantResult::Success: banner = &*_Result_Success; break;
    case EnchantResult::Fail: banner = &*_Result_Fail; break;
    case EnchantResult::Destroy: banner = &*_Result_Destroy; break;
    default: return;
  }
  // The banner runs under its own handle because it outlasts its caller: it stays for 2 seconds,
  // while EnchantEffect ends 0.5 seconds after starting it.
  EffectEnumerator.Stop();
  EffectEnumerator = StartRoutine(ResultBanner(banner));
}

Routine EnchantItemController::ResultBanner(Ref<SceneObject> banner) {
  // A banner routine that was stopped early never reached its own closing call, so its banner may
  // still be up. Clearing all three first keeps two results from showing together.
  CloseResultEffect();
  banner->SetActive(true);
  PlayTweens(*banner);
  co_await Seconds(2);
  CloseResultEffect();
}

void EnchantItemController::CloseResultEffect() {
  for (SceneObject* banner : {&*_Result_Success, &*_Result_Fail, &*_Result_Destroy}) banner->SetActive(false);
}

// The box opens later through PlayLastResultEffect, which takes no arguments, so the result and
// level are stored here. The rest puts back what an earlier opening left changed.
void EnchantItemController::PrepareResultBox(EnchantResult result, int32_t itemLevel) {
  _LastResult = result;
  _LastItemLevel = itemLevel;
  // ShowRevealedResult reads this scale as the end point of its glow tween. Without the reset, a
  // tween cut off halfway would leave its size as the next end point.
  _LastResult_ItemSlotEffect_Success->SetLocalScale({1.5f, 1.5f, 1});
  _LastResult_Waiting->SetActive(true);
  _LastResult_Ing->SetActive(false);
  _LastResult_FailIng->SetActive(false);
  _LastResult_ShakeObj_Ing->SetLocalPosition({0, 0, 0});
  _LastClosePanel->SetActive(false);
  _ResultSlot->SetActive(false);
  _TouchText->SetActive(true);
  _Btn_ResultClose->SetInteractable(false);
}

void EnchantItemController::PlayLastResultEffect() {
  _TopBlock->SetActive(true);
  _Btn_ResultClick->SetInteractable(false);
  _Btn_ResultClose->SetInteractable(false);
  // The opening shares its handle with EnchantEffect, so whichever starts later ends the other.
  // The block and both buttons set above are released only at the end of LastResultEffect.
  EffectSafeEnchantEnumerator.Stop();
  EffectSafeEnchantEnumerator = StartRoutine(LastResultEffect());
}

// `result` picks the second set of shake values and also makes the shake fade out. With
// `resetAfter` the callback keeps a reference to the target, which therefore has to live until the
// tween completes.
void EnchantItemController::Shake(SceneObject& target, bool result, bool resetAfter) {
  const struct Shake shake {
    .Strength = result ? ShakeStrength_Result : ShakeStrength, .Vibrato = result ? ShakeVibrato_Result : ShakeVibrato,
    .Randomness = result ? ShakeRandomnless_Result : ShakeRandomnless, .Snap = true, .FadeOut = result
  };
  const Tween tween = ShakePosition(target, shake, result ? ShakeDuring_Result : ShakeDuring)
                          .SetLoops(result ? ShakeLoop_Result : ShakeLoop);
  if (resetAfter) tween.OnComplete(this, [&target] { target.SetLocalPosition({0, 0, 0}); });
}

Routine EnchantItemController::LastResultEffect() {
  _TouchText->SetActive(false);
  Shake(*_LastResult_ShakeObj_Ing, false, true);
  _ResultSlot->SetActive(true);
  _EffectLastCloseItemInst.Clear();
  _EffectLastCloseItem->SetActive(false);
  _LastResult_Waiting->SetActive(false);
  PlaySound("sfx_lv2_enchant_action");
  (_LastResult == EnchantResult::Fail ? _LastResult_FailIng : _LastResult_Ing)->SetActive(true);
  co_await Seconds(kScrollSeconds);

  // The shake also resets the position when it completes, but its length comes from ShakeDuring
  // and ShakeLoop and need not match this wait.
  _LastResult_ShakeObj_Ing->SetLocalPosition({0, 0, 0});
  _LastResult_Ing->SetActive(false);
  _LastResult_FailIng->SetActive(false);
  _LastClosePanel->SetActive(true);
  ShowRevealedResult();
  _ResultSlot->SetActive(true);
  // A destroyed item leaves nothing to show, so the level text and the slot are emptied. For the
  // other results the slot gets the level stored by PrepareResultBox.
  if (_LastResult == EnchantResult::Destroy) {
    _LastRsultEquipmentLV->SetText({});
    _ResultSlot->InitItemSlot();
    _ResultSlot->ClearSlot();
  } else {
    _ResultSlot->SetLV(_LastItemLevel);
  }
  _TouchText->SetActive(true);
  UpdateEnchantUI();
  // Input stays blocked for one more second, so a hasty click cannot close the result as it
  // appears.
  co_await Seconds(1);

  _TopBlock->SetActive(false);
  _Btn_ResultClose->SetInteractable(true);
  _Btn_ResultClick->SetInteractable(true);
}

void EnchantItemController::ShowRevealedResult() {
  _LastResult_Success->SetActive(_LastResult == EnchantResult::Success);
  _LastResult_Fail->SetActive(_LastResult == EnchantResult::Fail);
  _LastResult_Destroy->SetActive(_LastResult == EnchantResult::Destroy);
  switch (_LastResult) {
    case EnchantResult::Success: {
      PlaySound("sfx_lv2_enchant_success");
      Shake(*_LastResult_Success, true, false);
      PlayTweens(*_LastResult_Success);
      SceneObject& glow = *_LastResult_ItemSlotEffect_Success;
      // Takes the resting scale before enlarging the glow. With the values from PrepareResultBox
      // it jumps to 1.8, holds for 0.5 seconds, then shrinks within 1 second to 1.5 across and 1
      // in depth.
      const Vec3 scale = glow.LocalScale();
      glow.SetLocalScale({1.8f, 1.8f, 1.8f});
      ScaleTo(glow, scale, 1).SetEase(Ease::OutQuint).SetDelay(0.5f);
      break;
    }
    case EnchantResult::Fail:
      PlaySound("sfx_lv2_enchant_fail");
      PlayTweens(*_LastResult_Fail);
      break;
    case EnchantResult::Destroy:
      PlaySound("sfx_lv2_enchant_destruction");
      Shake(*_LastResult_Destroy, true, false);
      PlayTweens(*_LastResult_Destroy);
      break;
    default: break;
  }
}

void EnchantItemController::OnClick_Btn_EffectSkip() {
  // Skipping works only for a safe enchant or with the destroy protection toggle on; otherwise the
  // click does nothing and the scroll plays to its end.
  if (!_IsSafeEnchant && !_Toggle_DefenceDestroy->IsOn()) return;
  EffectSafeEnchantEnumerator.Stop();
  EffectEnumerator.Stop();
  _EffectEnchantScroll->SetActive(false);
  _Btn_EffectSkip->SetActive(false);
  Replay(*_EffectEnchantItem);
  PlaySound("sfx_lv1_enchant_success");
  // The object is passed as a parameter, not captured: a coroutine keeps its parameters in its own
  // frame, while captures would vanish with the temporary lambda at the first wait. The 0.6
  // seconds match the short form's 0.1 plus 0.5.
  StartRoutine([](Ref<SceneObject> flash) -> Routine {
    co_await Seconds(0.6f);
    flash->SetActive(false);
  }(&*_EffectEnchantItem));
  // The stopped routine took its result argument with it, so the banner uses the member. A skip
  // ends with the banner even where the box would have come.
  ShowResultBanner(_resultType);
  UpdateEnchantUI();
  _TopBlock->SetActive(false);
}

void EnchantItemController::OnClick_Btn_ResultClose() {
  _LastClosePanel->SetActive(false);
  _ResultPanel->SetActive(false);
  // After a success or a failure the item stays in place for another try. Only a destroyed one
  // resets the window and empties the slot.
  if (_LastResult != EnchantResult::Destroy) return;
  InitEnchant();
  CloseTooltips();
  _ResultSlot->InitItemSlot();
  _ResultSlot->ClearSlot();
}

}  // namespace farland
