/*
 * Plays a result screen that is filled first by SettingView and shown later by OnUI. Showing it
 * puts every part back to its waiting place, then starts one routine that slides the parts in and
 * one more per reward row that counts its number up. A block object holds off touches during both
 * the opening and the closing. The closing slides the parts out, resets them, hides the screen and
 * only then runs the stored callback.
 */
#include "ui/features/pvp/view/result_displayer.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "rules/number_texts.h"
#include "rules/scene_layers.h"
#include "ui/features/dungeon/view/result_single_dungeon_displayer.h"

namespace farland {
namespace {

constexpr float kCountSeconds = 0.3f;
constexpr float kFlashSeconds = 0.05f;

// Where the parts wait, from the places the layout gives them, before they slide in and after they slide out.
const Vec3 kTopOut{0, 343, 0};
const Vec3 kLeftOut{-864, 0, 0};
// Used only for leaving: InitView puts the right side at its final place, so it does not slide in.
const Vec3 kRightOut{1600, 0, 0};
const Vec3 kIconOut{393, 0, 0};
const Vec3 kItemTitleOut{1007, 0, 0};

std::string Grouped(int64_t value) { return Helpers::DrawNumber(value); }

}  // namespace

FARLAND_COMPONENT(ResultDisplayer);

bool ResultDisplayer::Opened() const { return _Base->ActiveSelf(); }

bool ResultDisplayer::Blocked() const { return _TopBlock->ActiveSelf(); }

void ResultDisplayer::SettingView(std::vector<ResultDefaultReward> rows, const std::vector<ReceiveItemInfo>& items,
                                  const std::string& title, std::function<void(bool)> callback) {
  _DefaultRewardList = std::move(rows);
  _Callback = std::move(callback);
  const Ref<Image>* icons[] = {&_Default_1_Icon, &_Default_2_Icon, &_Default_3_Icon};
  // There are three icons, so the loop stops at the shorter of the two lengths; a further row gets
  // no picture.
  for (size_t i = 0; i < std::size(icons) && i < _DefaultRewardList.size(); ++i) {
    const ResultDefaultReward& row = _DefaultRewardList[i];
    VessaAddressableManager::SetImageSprite(*icons[i], row.RewardImgAtlasStr, row.RewardImgStr);
  }
  SettingGetItemView(items, title);
}

void ResultDisplayer::SettingGetItemView(const std::vector<ReceiveItemInfo>& items, const std::string& title) {
  _GetItemTitle->SetText(title);
  _GetItemTitle->Object().SetActive(true);
  _GetItemContent.Show(items);
}

// Sets the state from which PlayOpening animates, and is called both before each opening and after
// each closing. It reads the number of rewards, so SettingView has to run before OnUI.
void ResultDisplayer::InitView() {
  _TitleEffect->SetActive(false);
  _TopObj->SetLocalPosition(kTopOut);
  _LeftObj->SetLocalPosition(kLeftOut);
  _RightObj->SetLocalPosition(Vec3(0));
  for (const Ref<Image>* icon : {&_Default_1_Icon, &_Default_2_Icon, &_Default_3_Icon}) {
    (*icon)->Object().SetLocalPosition(kIconOut);
    (*icon)->SetAlpha(0);
  }
  _GetItemTitle->Object().SetLocalPosition(kItemTitleOut);
  for (const Ref<SceneObject>* part : {&_Default_1_Effect, &_Default_2_Effect, &_Default_3_Effect, &_Default_1_Impact,
                                       &_Default_2_Impact, &_Default_3_Impact}) {
    (*part)->SetActive(false);
  }
  for (const Ref<Text>* point : {&_Default_1_Point, &_Default_2_Point, &_Default_3_Point}) (*point)->SetText("");
  _ListBg->SetAlpha(0);
  _ListBg->Object().SetLocalScale({0.01f, 1, 1});
  _TitleImg->SetAlpha(0);
  _TitleBg->SetAlpha(0);
  const int count = static_cast<int>(_DefaultRewardList.size());
  const Ref<Image>* icons[] = {&_Default_1_Icon, &_Default_2_Icon, &_Default_3_Icon};
  // The object to hide for a row lies two levels above its icon. With two rewards, rows 0 and 1
  // are shown and row 2 is hidden.
  for (int i = 0; i < 3; ++i) (*icons[i])->Object().Parent()->Parent()->SetActive(i < count);
}

void ResultDisplayer::OnUI(bool value) {
  InitView();
  if (!value) {
    _Base->SetActive(false);
    return;
  }
  // The exchange returns the old value, so the effects and the portrait are made on the first
  // opening only.
  if (!std::exchange(isResourceLoaded, true)) {
    _Effect_Title_01_Inst.Show("effect_ui_reward_sharing_01", *_TitleEffect);
    const Ref<SceneObject>* impacts[] = {&_Default_1_Impact, &_Default_2_Impact, &_Default_3_Impact};
    for (int i = 0; i < 3; ++i) _Effect_ImpactEffect_Inst[i].Show("effect_ui_reward_sharing_02", **impacts[i]);
    MakeClassLiveImg(UserInfo::Instance()->SelectCharType);
  }
  _Closing = false;
  const int rows = static_cast<int>(_DefaultRewardList.size());
  StartRoutine(PlayOpening(rows));
  // CountUp uses the row as an index into arrays of three, so no row past the third may reach it.
  if (rows >= 1 && rows <= 3) {
    // The delays of 0.3, 0.6 and 0.9 s are the ones PlayOpening gives the icons, so each number
    // starts along with its own icon.
    for (int row = 0; row < rows; ++row) StartRoutine(CountUp(row, 0.3f * static_cast<float>(row + 1)));
  }
  _Base->SetActive(true);
}

Routine ResultDisplayer::PlayOpening(int rows) {
  _TouchScreenText->SetActive(false);
  _TopBlock->SetActive(true);
  _BaseCanvasGroup->SetAlpha(0);
  _BaseCanvasGroup->FadeTo(1, 0.1f).SetEase(_EaseValue);
  _TitleImg->FadeTo(1, 0.6f).SetEase(_EaseValue);
  _TitleBg->FadeTo(1, 0.6f).SetEase(_EaseValue);
  _ListBg->FadeTo(1, 0.4f).SetDelay(0.1f).SetEase(_EaseValue);
  ScaleTo(_ListBg->Object(), Vec3(1), 0.2f).SetDelay(0.1f).SetEase(_EaseValue);
  // The title effect waits for the top part to arrive, so it does not play while that part is
  // still moving.
  MoveLocalTo(*_TopObj, Vec3(0), 0.2f).SetEase(_EaseValue).OnComplete(this, [this] { _TitleEffect->SetActive(true); });
  MoveLocalTo(*_LeftObj, Vec3(0), 0.2f).SetDelay(0.2f).SetEase(_EaseValue);
  const Ref<Image>* icons[] = {&_Default_1_Icon, &_Default_2_Icon, &_Default_3_Icon};
  const Ref<SceneObject>* impacts[] = {&_Default_1_Impact, &_Default_2_Impact, &_Default_3_Impact};
  for (int i = 0; i < rows && i < 3; ++i) {
    const float delay = 0.3f * static_cast<float>(i + 1);
    (*icons[i])->FadeTo(1, 0.1f).SetDelay(delay).SetEase(_EaseValue);
    // Copied for the completion handler, which runs when the array of pointers may be gone. The
    // handler tests it again because the object may no longer exist by then.
    Ref<SceneObject> impact = *impacts[i];
    MoveLocalTo((*icons[i])->Object(), Vec3(0), 0.2f).SetDelay(delay).SetEase(_EaseValue).OnComplete(this, [impact] {
      if (impact) impact->SetActive(true);
    });
  }
  MoveLocalTo(_GetItemTitle->Object(), Vec3(0), 0.2f).SetDelay(0.4f * static_cast<float>(rows)).SetEase(_EaseValue);
  // Long enough for the rows to finish before touches are let through. With three rows the wait is
  // 1.5 + 1.2 = 2.7 s, while the item title arrives at 1.2 + 0.2 = 1.4 s and the last icon at 1.1
  // s.
  co_await UnscaledSeconds(1.5 + 0.4 * rows);
  _TouchScreenText->SetActive(true);
  _TopBlock->SetActive(false);
}

// About 0.3 s whatever the size of the number; the last frame shows it exactly.
Routine ResultDisplayer::CountUp(int row, float delay) {
  const Ref<Text>* points[] = {&_Default_1_Point, &_Default_2_Point, &_Default_3_Point};
  const Ref<SceneObject>* flashes[] = {&_Default_1_Effect, &_Default_2_Effect, &_Default_3_Effect};
  const Ref<Text> label = *points[row];
  // A copy, because the routine pauses several times and SettingView may replace the list
  // meanwhile.
  const ResultDefaultReward reward = _DefaultRewardList[row];
  co_await UnscaledSeconds(delay);
  (*flashes[row])->SetActive(true);
  co_await UnscaledSeconds(kFlashSeconds);
  (*flashes[row])->SetActive(false);
  // Points per second: a reward of 900 runs at about 3000, so a frame of 0.05 s adds about 150.
  const double speed = static_cast<double>(reward.RewardPoint) / kCountSeconds;
  double running = 0;
  // A reward of 0 skips the loop and goes straight to the final text.
  while (running < static_cast<double>(reward.RewardPoint)) {
    running += speed * Clock::UnscaledDelta();
    // The last step usually overshoots, so the shown value is capped at the reward.
    label->SetText(Grouped(static_cast<int64_t>(std::min(running, static_cast<double>(reward.RewardPoint)))));
    co_await NextFrame();
  }
  label->SetText(reward.RewardAddPoint > 0
                     ? ToLocales("Colosseum_EndPopup_05", Grouped(reward.RewardPoint), Grouped(reward.RewardAddPoint))
                     : Grouped(reward.RewardPoint));
}

void ResultDisplayer::OnClick_CloseBtn() {
  if (Blocked() || _Closing) return;
  // Set before the routine starts, so a second touch is refused whether or not the block is up
  // yet.
  _Closing = true;
  StartRoutine(PlayClosing());
}

Routine ResultDisplayer::PlayClosing() {
  _TopBlock->SetActive(true);
  _TouchScreenText->SetActive(false);
  _TitleEffect->SetActive(false);
  _BaseCanvasGroup->FadeTo(0, 0.2f).SetDelay(0.4f).SetEase(_EaseValue);
  _TitleImg->FadeTo(0, 0.1f).SetDelay(0.1f).SetEase(_EaseValue);
  _TitleBg->FadeTo(0, 0.1f).SetDelay(0.1f).SetEase(_EaseValue);
  _ListBg->FadeTo(0, 0.2f).SetDelay(0.2f).SetEase(_EaseValue);
  ScaleTo(_ListBg->Object(), Vec3(0.01f, 1, 1), 0.2f).SetDelay(0.3f).SetEase(_EaseValue);
  MoveLocalTo(*_TopObj, kTopOut, 0.2f).SetDelay(0.2f).SetEase(_EaseValue);
  MoveLocalTo(*_LeftObj, kLeftOut, 0.2f).SetDelay(0.1f).SetEase(_EaseValue);
  MoveLocalTo(*_RightObj, kRightOut, 0.2f).SetDelay(0.1f).SetEase(_EaseValue);
  co_await UnscaledSeconds(0.5);
  _TopBlock->SetActive(false);
  // Also brings the right side back from where it slid to; the opening does not move it, so
  // without this reset it would stay away.
  InitView();
  _Base->SetActive(false);
  _Closing = false;
  // Runs last, when the screen is hidden and ready again, so a callback may fill and open it anew
  // without being undone here. The member is emptied before the call, so each callback runs once
  // and a new one stored during the call is kept.
  if (auto callback = std::exchange(_Callback, {})) callback(true);
}

// The portrait is made once for the screen's life, a single loaded object rather than a list; a class changed later
// keeps the first one.
void ResultDisplayer::MakeClassLiveImg(int32_t classIndex) {
  if (_ClassLiveImgInst) return;
  _ClassLiveImgInst =
      VessaAddressableManager::InstantiateAssetSync(fmt::format("class_char_{}", classIndex), _MeshPortraitParent);
  // Applied to the whole tree, so the portrait's child objects land on the UI layer as well.
  if (_ClassLiveImgInst) _ClassLiveImgInst->SetLayerRecursively(LayerNumber(SceneLayer::UI));
}

}  // namespace farland
