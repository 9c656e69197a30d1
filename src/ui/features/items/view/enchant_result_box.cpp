/*
 * Drives the box that hides an enchant result until the player taps it. Prepare stores the outcome
 * and level and shows the box closed with both buttons off, Ready lets the tap through, and Open
 * starts the Opening coroutine, which plays the opening, swaps in the reveal panel and emits
 * Revealed. Busy is raised at the tap and lowered one second after the reveal, when the close
 * button starts to work; closing hides the box and emits Closed with the stored result. ShowGains
 * takes its item from the slot, so ShowItem has to fill that first.
 */
#include "ui/features/items/view/enchant_result_box.h"

#include <fmt/format.h>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_animation.h"
#include "rules/enchant_changes.h"
#include "ui/features/items/view/item_slot.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr float kOpeningSeconds = 1.1667f;

void PlaySound(const char* name) { SoundManager::PlayUISound(name, name); }

void PlayTweens(SceneObject& object) {
  if (const auto tweens = object.Get<TweenAnimation>()) tweens->Restart();
}

}  // namespace

FARLAND_COMPONENT(EnchantResultBox);

void EnchantResultBox::ShowItem(const std::string& icon, int32_t itemLevel, int32_t itemIndex, std::string levelText) {
  _ResultSlot->OnlyItemSetting(icon, itemLevel, 1, itemIndex);
  SetLevelText(std::move(levelText));
}

void EnchantResultBox::ClearItem() { SetLevelText({}); }

// A line with nothing to say leaves no gap in the revealed result.
void EnchantResultBox::SetLevelText(std::string text) {
  _ResultLevel->SetActive(!text.empty());
  _ResultLevel->SetText(std::move(text));
}

// Only `now` decides whether the block shows, but both texts are written in either case, so two
// empty strings also wipe the old ones.
void EnchantResultBox::SetGains(std::string now, std::string next) {
  _ResultGains->SetActive(!now.empty());
  _ResultNow->SetText(std::move(now));
  _ResultNext->SetText(std::move(next));
}

void EnchantResultBox::ShowGains(int32_t before, int32_t after, std::optional<int32_t> invokedLevel) {
  const auto row = TableManager::GetItem(_ResultSlot->ItemIndex);
  if (!row) return;
  // The slot goes back to the level before the attempt; Opening puts in the level given to Prepare
  // at the reveal.
  _ResultSlot->OnlyItemSetting(row->IconImgName, before, 1, row->Index);
  // Level 0 needs no enchant row of its own: going from 0 to 1 asks only for the row of 1.
  if (!HasEnchantRow(*row, after) || (before > 0 && !HasEnchantRow(*row, before))) return;
  // The two texts are columns read side by side, so each change must add exactly one line to both.
  // From 3 to 4 the first lines are "Lv : 3" and the sprite followed by 4.
  std::string now = fmt::format("Lv : {}\n", before), next = fmt::format("<sprite=0>   {}\n", after);
  for (const EnchantChange& change : EnchantChanges(*row, before, after, invokedLevel)) {
    now += fmt::format("{} : {}\n", change.Label, change.Before);
    next += fmt::format("<sprite=0>   {}\n", change.After);
  }
  SetGains(std::move(now), std::move(next));
}

void EnchantResultBox::ClearGains() { SetGains({}, {}); }

void EnchantResultBox::Prepare(EnchantResult result, int32_t itemLevel) {
  _Result = result;
  _ItemLevel = itemLevel;
  // ShowRevealed takes the scale it finds as the glow's resting size, so a tween cut short earlier
  // must not leave its half-way value here.
  _ResultSlotGlow->SetLocalScale({1.5f, 1.5f, 1});
  _BoxWaiting->SetActive(true);
  _BoxOpening->SetActive(false);
  _BoxOpeningFail->SetActive(false);
  _BoxShake->SetLocalPosition({0, 0, 0});
  _RevealPanel->SetActive(false);
  _ResultSlot->SetActive(false);
  _TouchText->SetActive(true);
  _Close->SetInteractable(false);
  Object().SetActive(true);
  _Click->SetInteractable(false);
  _ClosedBox->SetActive(true);
  _ClosedBoxEffect.Play("effect_ui_event_box_00", *_ClosedBox);
}

void EnchantResultBox::Ready() { _Click->SetInteractable(true); }

void EnchantResultBox::Hide() {
  // Stopped first, or a pending wait would still run on to the reveal after the box was hidden.
  _Opening.Stop();
  Object().SetActive(false);
  _RevealPanel->SetActive(false);
}

void EnchantResultBox::Open() {
  Busy.Emit(true);
  _Click->SetInteractable(false);
  _Close->SetInteractable(false);
  // A run still going ends here, so that two openings don't switch the same objects in turn.
  _Opening.Stop();
  _Opening = StartRoutine(Opening());
}

Routine EnchantResultBox::Opening() {
  _TouchText->SetActive(false);
  Shake(*_BoxShake, false, true);
  _ResultSlot->SetActive(true);
  _ClosedBoxEffect.Clear();
  _ClosedBox->SetActive(false);
  _BoxWaiting->SetActive(false);
  // The sound is the same for each result. Of the pictures, only Fail has its own: Destroy opens
  // like Success and differs first at the reveal.
  PlaySound("sfx_lv2_enchant_action");
  (_Result == EnchantResult::Fail ? _BoxOpeningFail : _BoxOpening)->SetActive(true);
  co_await Seconds(kOpeningSeconds);

  _BoxShake->SetLocalPosition({0, 0, 0});
  _BoxOpening->SetActive(false);
  _BoxOpeningFail->SetActive(false);
  _RevealPanel->SetActive(true);
  ShowRevealed();
  _ResultSlot->SetActive(true);
  // A destroyed item leaves an empty slot without level text; otherwise the same item stays and
  // only its level changes.
  if (_Result == EnchantResult::Destroy) {
    SetLevelText({});
    _ResultSlot->InitItemSlot();
    _ResultSlot->ClearSlot();
  } else {
    _ResultSlot->SetLV(_ItemLevel);
  }
  _TouchText->SetActive(true);
  // Sent once the slot and panel are drawn, so what a listener writes now comes on top of them.
  Revealed.Emit();
  co_await Seconds(1);

  Busy.Emit(false);
  _Close->SetInteractable(true);
  _Click->SetInteractable(true);
}

void EnchantResultBox::ShowRevealed() {
  _RevealSuccess->SetActive(_Result == EnchantResult::Success);
  _RevealFail->SetActive(_Result == EnchantResult::Fail);
  _RevealDestroy->SetActive(_Result == EnchantResult::Destroy);
  switch (_Result) {
    case EnchantResult::Success: {
      PlaySound("sfx_lv2_enchant_success");
      Shake(*_RevealSuccess, true, false);
      PlayTweens(*_RevealSuccess);
      SceneObject& glow = *_ResultSlotGlow;
      // Read before the jump to 1.8, as it is where the tween ends: from Prepare's 1.5 the glow
      // jumps to 1.8, waits half a second and eases back within one second.
      const Vec3 scale = glow.LocalScale();
      glow.SetLocalScale({1.8f, 1.8f, 1.8f});
      ScaleTo(glow, scale, 1).SetEase(Ease::OutQuint).SetDelay(0.5f);
      break;
    }
    case EnchantResult::Fail:
      PlaySound("sfx_lv2_enchant_fail");
      PlayTweens(*_RevealFail);
      break;
    case EnchantResult::Destroy:
      PlaySound("sfx_lv2_enchant_destruction");
      Shake(*_RevealDestroy, true, false);
      PlayTweens(*_RevealDestroy);
      break;
    default: break;
  }
}

void EnchantResultBox::Shake(SceneObject& target, bool result, bool resetAfter) {
  // The keyword `struct` is needed because the member function Shake hides the type of the same
  // name.
  const struct Shake shake {
    .Strength = result ? ShakeStrength_Result : ShakeStrength, .Vibrato = result ? ShakeVibrato_Result : ShakeVibrato,
    .Randomness = result ? ShakeRandomnless_Result : ShakeRandomnless, .Snap = true, .FadeOut = result
  };
  const Tween tween = ShakePosition(target, shake, result ? ShakeDuring_Result : ShakeDuring)
                          .SetLoops(result ? ShakeLoop_Result : ShakeLoop);
  // The callback keeps a reference to the target, which therefore has to outlive the tween.
  if (resetAfter) tween.OnComplete(this, [&target] { target.SetLocalPosition({0, 0, 0}); });
}

void EnchantResultBox::OnClick_Close() {
  Hide();
  Closed.Emit(_Result);
  if (_Result != EnchantResult::Destroy) return;
  // Emptied after Closed has been emitted, so that nothing a listener put into the slot meanwhile
  // stays for a destroyed item.
  _ResultSlot->InitItemSlot();
  _ResultSlot->ClearSlot();
}

}  // namespace farland
