/*
 * Covers the field with a dimmed status screen that lowers the frame rate, mutes the music and
 * keeps HP, weight, boost, gains and loot in view. A one-second tick either watches for idleness
 * or, while the screen is up, refreshes clock, ping and battery. The active state of `_Base` is
 * the on/off state that the subscriptions check, and Enter fills in what they skipped while it was
 * off. Leaving runs through ShowPowerSavingMode(false), which plays a closing effect before the
 * stored frame rate and volumes return. The gesture classes at the end turn swipes into that call,
 * except when the touch began on the HP slider.
 */
#include "ui/features/options/view/power_saving_mode_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/power_saving.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "rules/device_rules.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "support/date_time.h"
#include "support/numeric.h"
#include "support/text_format.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bottom_menu_ui.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/camera/scene_camera.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

constexpr const char* kCommonAtlas = "atlas_common";
constexpr Color kLossColor{220 / 255.0f, 30 / 255.0f, 0, 1};
// The normal, PvP and closing effects glow a little above the middle, behind the clock; they keep their own scale.
constexpr Vec3 kStateEffectPosition{0, 69, 0.01f};
constexpr Vec3 kOwnScale{0};
// The loot flashes by grade: 2 and up; the first area is never used.
constexpr std::array<const char*, 5> kGradeEffects{"effect_getitemgrade_common", "effect_getitemgrade_highclass",
                                                   "effect_getitemgrade_rare", "effect_getitemgrade_hero",
                                                   "effect_getitemgrade_legendary"};

// Does nothing when there is no camera, which can be the case while the scene is torn down.
void SetCameraSaving(bool saving) {
  if (const auto camera = SceneCamera::Instance()) camera->ChangeToPowerSavingMode(saving);
}

// Seconds without a touch before the screen opens by itself. Settings other than 1 to 3 give 0,
// which CheckIdle takes as never.
uint32_t IdleSecondsFor(uint8_t energy) {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  switch (energy) {
    case 1: return vars.SleepMode_SleepModeTime_1;
    case 2: return vars.SleepMode_SleepModeTime_2;
    case 3: return vars.SleepMode_SleepModeTime_3;
    default: return 0;
  }
}

}  // namespace

FARLAND_COMPONENT(PowerSavingModeUI);
FARLAND_COMPONENT(PowerSavingTouchGesture);

// Tests for an instance first, so it can be called at any time and answers false when there is
// none.
bool PowerSavingModeUI::IsOn() { return InstanceExists() && Instance()->_Base->ActiveSelf(); }

void PowerSavingModeUI::Configure(LayoutReader& reader) {
  reader.Read("closeEffectTime", _CloseEffectTime);
  reader.Read("shakeDuration", _Shake_duration);
  reader.Read("shakeStrength", _Shake_strength);
  reader.Read("shakeVibrato", _Shake_vibrato);
  reader.Read("shakeRandomness", _Shake_randomness);
  reader.Read("shakeSnapping", _Shake_snapping);
  reader.Read("shakeFadeOut", _Shake_fadeOut);
  reader.Read("shakeLoops", _Shake_loops);
  std::string lootSlot;
  reader.Read("lootSlot", lootSlot);
  _ContentGetReward.SetRowLayout(std::move(lootSlot));
  reader.Read("useItemNotice", UseItemNotice);
}

void PowerSavingModeUI::OnCreate() {
  SingletonClassWithoutDontDestroy::OnCreate();
  BottomMenuUI::Offer(this, "PowerSavingBtn", [this] { ShowPowerSavingMode(true); });
  // Remembered for ShowLoot, which stays quiet while a refill is under way so that its items do
  // not count as loot.
  Hear<BagRefilling>(this, [this](const BagRefilling& refill) { m_bagRefilling = refill.underWay; });
  // A touch on the field restarts the idle count.
  Hear<FieldTouched>(this, [this] { UpdateBehavior(Clock::Now()); });
  Hear<OwnUnitHurtByPlayer>(this, [this] {
    if (IsOn()) ShakePvpEffect();
  });
}

void PowerSavingModeUI::OnStart() {
  // Unscaled time keeps the clock and the idle check going when game time is slowed or stopped.
  Every(
      this, 1, [this] { Tick(); }, TimeKind::Unscaled);
  if (const auto character = CharacterInfo::Instance()) {
    character->CharInfo.CharHp.Subscribe(this, [this](int32_t hp) {
      if (IsOn()) ShowHP(hp);
    });
    character->CharInfo.Boost.Subscribe(this, [this](int32_t boost) {
      if (IsOn()) ShowBoost(boost);
    });
    character->CharInfo.CharExp.Subscribe(this, [this](uint64_t exp) {
      // The subtraction is unsigned and the cast restores the sign: falling from 1000 to 900 wraps
      // around and comes out as -100.
      if (IsOn()) ShowGain(_ExpText, static_cast<int64_t>(exp - checkExp));
    });
  }
  if (const auto items = ItemManager::Instance()) {
    items->WeightRatio().Subscribe(this, [this](float ratio) {
      if (IsOn()) ShowWeight(ratio);
    });
    items->ItemInfoDictionary().Added.Subscribe(this,
                                                [this](int64_t, const Shared<ItemInfo>& item) { ShowLoot(*item); });
    // Neither item feed checks IsOn here, as ShowLoot tests the screen's state itself.
    items->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) { ShowLoot(*item); });
    // Updated even while the screen is off, because Enter does not set this count.
    items->ReturnScroll().Subscribe(
        this, [this](int64_t count) { _ReturnScrollCount->SetText(count > 0 ? std::to_string(count) : ""); });
    items->Zen().Subscribe(this, [this](int64_t zen) {
      if (IsOn()) ShowGain(_ZenText, zen - checkZen);
    });
  }
  // Starts the idle count now, so the first ticks do not measure from the field's initial value.
  LastBehaviorTime = Clock::Now();
}

// Camera mode and the PowerSaving state live outside this component and would otherwise stay
// switched on after it is gone.
void PowerSavingModeUI::OnDestroy() {
  SetCameraSaving(false);
  PowerSaving::Show(false);
}

// The one place that switches `_Base`, so that IsOn and PowerSaving change together.
void PowerSavingModeUI::ShowBase(bool shown) {
  _Base->SetActive(shown);
  PowerSaving::Show(shown);
}

void PowerSavingModeUI::Tick() {
  // While the screen is off the tick does nothing but look for idleness.
  if (!IsOn()) return CheckIdle();
  ++m_elapsedSec;
  _Text_NowTime->SetText(Helpers::LocalNow().Format("HH:mm"));
  VessaAddressableManager::SetImageSprite(_PingImg, kCommonAtlas, FLM_Extentions::GetNetworkLatency());
  // True once the count reaches BATTER_UPDATE_SECOND, so the battery is read far less often than
  // the clock and ping.
  if (m_elapsedSec > BATTER_UPDATE_SECOND - 1) {
    VessaAddressableManager::SetImageSprite(_BatteryImg, kCommonAtlas, FLM_Extentions::GetBatterySpriteImage());
    m_elapsedSec = 0;
  }
}

void PowerSavingModeUI::CheckIdle() {
  if (!OptionManager::InstanceExists()) return;
  const uint32_t idle = IdleSecondsFor(OptionManager::Instance()->environmentOption.energy);
  // The limit must be passed, not just met: with the last touch at 100 and a limit of 60, a tick
  // at 160 does nothing and the next one opens the screen.
  if (idle > 0 && Clock::Now() > LastBehaviorTime + idle) ShowPowerSavingMode(true);
}

void PowerSavingModeUI::ShowPowerSavingMode(bool show) {
  if (show) return Enter();
  // Without this restart the old touch time would still be past the limit, and the idle check
  // would reopen the screen soon after it closed.
  LastBehaviorTime = Clock::Now();
  // A drag, a swipe and the return scroll can each ask to close; while a close is under way,
  // further requests start no second routine.
  if (!m_isCloseProcess) StartRoutine(Close());
}

void PowerSavingModeUI::LoadEffects() {
  // exchange returns the old flag while setting it, so the effects are created on the first entry
  // and reused afterwards.
  if (std::exchange(isLoadedResource, true)) return;
  _Effect_NormalState_Inst.ShowAt("effect_sleep mode_normal", *_NormalEffect, kStateEffectPosition, kOwnScale);
  _Effect_PvpState_Inst.ShowAt("effect_sleep mode_pvp", *_PvpEffect, kStateEffectPosition, kOwnScale);
  _Effect_CloseState_Inst.ShowAt("effect_sleep mode_expention", *_CloseEffect, kStateEffectPosition, kOwnScale);
  // Bounded by both the areas in the layout and the effect names, so a shorter list of either kind
  // is fine.
  for (int i = 0; i < _GetEffects.Count() && i < static_cast<int>(kGradeEffects.size()); ++i) {
    _Effect_Get_Inst[i].Show(kGradeEffects[i], *_GetEffects[i]);
  }
}

void PowerSavingModeUI::Enter() {
  LoadEffects();
  // Entering while the screen closes shows it again, and the close under way still hides it when its time is up.
  m_isCloseProcess = false;
  SettleEffects(true);
  for (const Ref<SceneObject>& flash : _GetEffects) flash->SetActive(false);
  _NowGetEffect = 0;
  ShowBase(true);
  SetCameraSaving(true);
  m_elapsedSec = 0;
  Device::Facts().TargetFrameRate = POWER_SAVING_FRAME_RATE;

  const auto character = CharacterInfo::Instance();
  const auto items = ItemManager::Instance();
  if (character) ShowHP(character->CharInfo.CharHp.Get());
  if (const auto options = OptionManager::Instance()) {
    // Slider and auto button are set silently: showing stored values must not count as a player's
    // change, which would save the option or report a tutorial step.
    _Slider_UsePosition->SetValueSilently(options->controlOption.hpPercent);
    SoundManager::SetMusicVolume(0);
    _BtnAuto->SetOnSilently(options->AutoSetting.Get());
    _AutoEffect->SetActive(options->AutoSetting.Get());
  }
  // Shows clock and ping at once instead of a second later. ShowBase(true) has to come first, or
  // the tick would take the idle branch.
  Tick();
  if (items) ShowWeight(items->WeightRatio().Get());
  if (character) ShowBoost(character->CharInfo.Boost.Get());
  // The tick above redraws the battery only when its count is full, so the first icon is set here.
  VessaAddressableManager::SetImageSprite(_BatteryImg, kCommonAtlas, FLM_Extentions::GetBatterySpriteImage());

  // Gains are measured from these values, so each entry starts again at 0.
  checkExp = character ? character->CharInfo.CharExp.Get() : 0;
  checkZen = items ? items->Zen().Get() : 0;
  ShowGain(_ExpText, 0);
  ShowGain(_ZenText, 0);
  ClearLoot();
}

// The PvP shake stops and both effects stand back in place: the normal one shows while the screen is off, the closing
// one while it comes back.
void PowerSavingModeUI::SettleEffects(bool screenOff) {
  m_isEffectPlay = false;
  _Shake.Kill();
  _NormalEffect->SetActive(screenOff);
  _PvpEffect->SetActive(false);
  _NormalEffect->SetLocalPosition(Vec3(0));
  _PvpEffect->SetLocalPosition(Vec3(0));
  _CloseEffect->SetActive(!screenOff);
}

// Waits out the closing effect before hiding anything. Until then IsOn stays true, so ticks and
// value updates still reach the screen.
Routine PowerSavingModeUI::Close() {
  m_isCloseProcess = true;
  SettleEffects(false);
  co_await UnscaledSeconds(_CloseEffectTime);

  ShowBase(false);
  for (const Ref<SceneObject>& flash : _GetEffects) flash->SetActive(false);
  _NowGetEffect = 0;
  _NormalEffect->SetActive(true);
  _CloseEffect->SetActive(false);
  SetCameraSaving(false);
  // Puts back what Enter overrode, taken from the options as they are now and not from a copy made
  // on entry.
  if (const auto options = OptionManager::Instance()) {
    const EnvironmentOption& environment = options->environmentOption;
    Device::Facts().TargetFrameRate = environment.frame;
    // Volumes are stored as percentages: 70 becomes 0.7.
    SoundManager::SetMusicVolume(environment.bgm * 0.01f);
    SoundManager::SetSoundVolume(environment.wave * 0.01f);
  }
  m_isCloseProcess = false;
}

// Fills the bar with the share of the maximum: 250 of 1000 gives 0.25, and HP above the maximum is
// held at 1. The text shows the unclamped numbers.
void PowerSavingModeUI::ShowHP(int32_t hp) {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  const int32_t maximum = character->GetAbility(TBL::AbilityType_Hp);
  float bar = 0;
  // Equality is tested before the division, so a full bar is exactly 1; zero or negative values
  // otherwise leave the bar empty without dividing.
  if (hp == maximum) {
    bar = 1;
  } else if (hp > 0 && maximum > 0) {
    bar = std::clamp(static_cast<float>(hp) / static_cast<float>(maximum), 0.0f, 1.0f);
  }
  _ProgressBar_HP->SetValue(bar);
  _Text_ProgressBar_HP->SetText(fmt::format("{}/{}", hp, maximum));
}

void PowerSavingModeUI::ShowWeight(float ratio) {
  _InventoryFill->SetFillAmount(ratio);
  TopMenuController::WeightLook look = TopMenuController::WeightDisplay(ratio);
  _Weight->SetColor(look.color);
  _Weight->SetText(std::move(look.text));
}

void PowerSavingModeUI::ShowBoost(int32_t boost) {
  _BoosterCount->SetText(Helpers::DrawNumber(boost));
  const auto row = TableManager::GetSystemBoost(TableManager::GetSystemBoostLevelIndex(boost));
  // Without a row or an icon name the previous picture stays.
  if (row && FLM_Extentions::IsValidTableString(row->IconFileName)) {
    VessaAddressableManager::SetImageSprite(_BoosterImg, "atlas_item", row->IconFileName);
  }
}

void PowerSavingModeUI::ShowGain(const Ref<Text>& text, int64_t gain) {
  // The pattern has no mandatory digit, so 0 gets its own text; 1234567 becomes 1,234,567.
  text->SetText(gain == 0 ? "0" : FormatText("{0:#,###}", gain));
  text->SetColor(gain < 0 ? kLossColor : kWhite);
}

// Adds a received item to the list of this stay on the screen and flashes its grade.
void PowerSavingModeUI::ShowLoot(const ItemInfo& item) {
  if (!_Base->ActiveSelf() || !UseItemNotice || m_bagRefilling) return;
  const auto row = TableManager::GetItem(item.ItemIndex);
  // Passes over items used up or unchanged, Zen, which has its own gain text, and items that the
  // bag does not display.
  if (!row || item.ChangeItemAmount <= 0 || row->ItemType == TBL::ItemType_Zen || !row->IsViewInventory) return;
  FlashGrade(row->Grade);
  // One entry per item index: receiving 3 and then 2 of the same item shows a single row with 5.
  const auto held = std::ranges::find(_Loot, item.ItemIndex, &ReceiveItemInfo::ItemIndex);
  if (held != _Loot.end()) {
    held->ItemCount += item.ChangeItemAmount;
  } else {
    _Loot.push_back({.ItemIndex = item.ItemIndex, .ItemCount = item.ChangeItemAmount});
  }
  _ContentGetReward.Show(_Loot);
}

// A higher grade replaces a lower one; common items flash nothing.
void PowerSavingModeUI::FlashGrade(int32_t grade) {
  const auto user = UserInfo::Instance();
  // `_NowGetEffect` is reset only on entering and closing, so within one stay a grade flashes
  // once: after a 3, another 3 or a 2 changes nothing, but a 4 does.
  if (grade <= 1 || !user || !user->IsCharacterLoadDone || _NowGetEffect >= grade) return;
  for (const Ref<SceneObject>& flash : _GetEffects) flash->SetActive(false);
  _NowGetEffect = grade;
  // Grades start at 1 and areas at 0, with higher grades sharing the last one: grade 3 lights area
  // 2, grade 7 area 4.
  const int area = std::min(grade, 5) - 1;
  if (area < _GetEffects.Count()) _GetEffects[area]->SetActive(true);
}

void PowerSavingModeUI::ClearLoot() {
  _Loot.clear();
  _ContentGetReward.Clear();
}

void PowerSavingModeUI::OnValueChanged_Slider_UsePosition(float value) {
  const auto options = OptionManager::Instance();
  if (!IsOn() || !options) return;
  // Cuts the fraction, so 72.9 is stored as 72, and the next line saves it at once because no
  // option window has to close here.
  options->controlOption.hpPercent = static_cast<uint8_t>(TruncateToInt(value));
  options->SaveControllOption();
}

// Compares in screen coordinates, the space in which touches arrive, and is false while the screen
// is off.
bool PowerSavingModeUI::IsOverSlider(Vec2 screenPoint) const {
  return IsOn() && RectTransform::Of(_Slider_UsePosition->Object()).ScreenRect().Contains(screenPoint);
}

void PowerSavingModeUI::OnClick_ItemReturnScroll() {
  const auto items = ItemManager::Instance();
  const auto battle = Battle::Instance();
  if (!items || !battle) return;
  const auto scroll = items->GetItemByIndex(static_cast<int32_t>(TableManager::Vars()->SleepMode_ReturnScroll));
  // The screen closes only if the scroll was really used; with none held or a refused use it stays
  // up.
  if (scroll && scroll->ItemAmount > 0 && battle->DoUseItem(scroll->ItemSeq, false)) ShowPowerSavingMode(false);
}

void PowerSavingModeUI::OnValueChanged_BtnAuto(bool on) {
  if (const auto options = OptionManager::Instance()) options->SetAutoHunting(on);
  _AutoEffect->SetActive(on);
  // Switching off and on again restarts the button effect, which may still be active from the last
  // press.
  _effect_button_auto->SetActive(false);
  _effect_button_auto->SetActive(true);
  Publish(TutorialEvent{TutorialType::DOAUTOTOGGLE});
}

// Swaps the normal glow for the PvP one, shakes it, moves it back and, after a second, restores
// the normal glow.
void PowerSavingModeUI::ShakePvpEffect() {
  // Hits during a running shake are ignored, so the sequence is not restarted on every blow.
  if (m_isEffectPlay) return;
  // While closing, the glow being shown is left as SettleEffects arranged it.
  if (!m_isCloseProcess) {
    _NormalEffect->SetActive(false);
    _PvpEffect->SetActive(true);
  }
  m_isEffectPlay = true;
  const Shake shake{.Strength = _Shake_strength,
                    .Vibrato = _Shake_vibrato,
                    .Randomness = _Shake_randomness,
                    .Snap = _Shake_snapping,
                    .FadeOut = _Shake_fadeOut};
  _Shake = ShakePosition(*_PvpEffect, shake, _Shake_duration).SetLoops(_Shake_loops).OnComplete(this, [this] {
    // Storing the return move in `_Shake` as well lets SettleEffects stop the sequence in either
    // phase.
    _Shake = MoveLocalTo(*_PvpEffect, Vec3(0), _Shake_duration).OnComplete(this, [this] {
      After(
          this, 1,
          [this] {
            m_isEffectPlay = false;
            // A close that began in the meantime has its own arrangement of effects, which this
            // must not undo.
            if (m_isCloseProcess) return;
            _NormalEffect->SetActive(true);
            _PvpEffect->SetActive(false);
          },
          TimeKind::Unscaled);
    });
  });
}

// Only the end of a drag counts, and only a real one.
void PowerSavingModeUI::OnEndDrag(const PointerEvent& event) {
  // The distance is taken from press to release: (10, 10) to (12, 12) is about 2.8 and does not
  // close the screen.
  if (glm::distance(event.PressPosition, event.Position) > 3) ShowPowerSavingMode(false);
}

void TouchGesture::Configure(LayoutReader& reader) { reader.Read("swipeDistance", SwipeDis); }

// Follows the touch with id 0 from press to release and reports Pressed, then at the end a swipe
// if there was one, then Released.
void TouchGesture::OnFrame() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.id != 0) continue;
    if (touch.phase == TouchPhase::Began) {
      StartPos = touch.position;
      Pressed(StartPos);
    }
    if (touch.phase != TouchPhase::Ended) continue;
    const float dx = std::abs(touch.position.x - StartPos.x);
    const float dy = std::abs(touch.position.y - StartPos.y);
    // The larger axis decides. With SwipeDis at 50, moving 120 right and 30 up gives (1, 0), while
    // 20 and 30 is a tap; an exact diagonal reports no swipe.
    if (dx < SwipeDis && dy < SwipeDis) {
      // a tap
    } else if (dx > dy) {
      GetSwipe(StartPos, {touch.position.x > StartPos.x ? 1.0f : -1.0f, 0});
    } else if (dy > dx) {
      GetSwipe(StartPos, {0, touch.position.y > StartPos.y ? 1.0f : -1.0f});
    }
    // Must come after GetSwipe, which still needs to know whether the slider was held.
    Released();
  }
}

// A touch that starts on the slider selects it, which marks the coming movement as a slider drag.
void PowerSavingTouchGesture::Pressed(Vec2 position) {
  const auto screen = PowerSavingModeUI::Instance();
  if (screen && screen->IsOverSlider(position)) screen->SelectSlider();
}

void PowerSavingTouchGesture::Released() {
  if (const auto screen = PowerSavingModeUI::Instance()) screen->DeselectSlider();
}

// Direction does not matter: a swipe either way closes the screen, unless the slider is selected,
// when the same movement is setting the HP threshold.
void PowerSavingTouchGesture::GetSwipe(Vec2, Vec2) {
  const auto screen = PowerSavingModeUI::Instance();
  if (screen && !screen->SliderSelected()) screen->ShowPowerSavingMode(false);
}

}  // namespace farland
