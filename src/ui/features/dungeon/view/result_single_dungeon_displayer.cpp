/*
 * Plays the result screen of a single dungeon: title, portrait, up to three counted reward lines
 * and the items gained. It works in two steps, filling and showing. SettingView fills the reward
 * lines, while the snake tower fills its own texts when a floor ends and shows them on a later
 * event. Show then starts the entry animation and one counting routine per reward line, which run
 * side by side on matching delays. InitView blanks what the fillers write, so it has to run before
 * them. CloseResult plays the way out, resets the screen and calls the stored callback.
 */
#include "ui/features/dungeon/view/result_single_dungeon_displayer.h"

#include <fmt/format.h>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland {
namespace {

// Where the title and the portrait wait, from the places the layout gives them, before they slide in.
const Vec3 kTopOut{0, 343, 0};
const Vec3 kLeftOut{-864, 0, 0};
// The right part starts on its place and uses this offset only to leave as the screen closes.
const Vec3 kRightOut{1600, 0, 0};
// A line's icon comes in from the right onto its line, and the rewards' title from past the screen's edge.
const Vec3 kIconOut{393, 0, 0};
const Vec3 kItemTitleOut{1013, 0, 0};

}  // namespace

FARLAND_COMPONENT(ResultDisplayerGetItemView);
FARLAND_COMPONENT(ResultSingleDungeonDisplayer);

ResultDisplayerGetItemView::ResultDisplayerGetItemView()
    : _ViewItemSlot(this, "ViewItemSlot"), _ItemViewParent(this, "ItemViewParent") {}

// Hidden until OnItem, so that a slot filled early does not appear before its turn.
void ResultDisplayerGetItemView::OnCreate() { _ItemViewParent->SetActive(false); }

void ResultDisplayerGetItemView::SettingView(const std::string& sprName, int32_t itemLv, int64_t itemCount,
                                             int32_t itemIndex, float delayTime) {
  _ViewItemSlot->Init(sprName, itemLv, itemCount, itemIndex, "atlas_item");
  // Unscaled time keeps the reveal in step with real seconds even if the game's clock is slowed or
  // stopped.
  After(
      this, delayTime, [this] { OnItem(); }, TimeKind::Unscaled);
}

void ResultDisplayerGetItemView::SettingView(const ReceiveItemInfo& item, int position) {
  // An item without a table row still gets its slot and count, just no icon name. The slots appear
  // one after another, 0.1 s apart: position 0 at the base delay, position 3 another 0.3 s later.
  const auto row = TableManager::GetItem(item.ItemIndex);
  SettingView(row ? row->IconImgName : "", item.ItemLevel, item.ItemCount, item.ItemIndex,
              ResultSingleDungeonDisplayer::_delay_GetItem + static_cast<float>(position) * 0.1f);
}

void ResultDisplayerGetItemView::OnItem() { _ItemViewParent->SetActive(true); }

ResultSingleDungeonDisplayer::ResultSingleDungeonDisplayer()
    : _Base(this, "Base"),
      _BaseCanvasGroup(this, "Base"),
      _TopObj(this, "TopObj"),
      _LeftObj(this, "LeftObj"),
      _RightObj(this, "RightObj"),
      _TitleEffect(this, "TitleEffect"),
      _TopBlock(this, "TopBlock"),
      _Default_1_Impact(this, "Default_1_Impact"),
      _Default_2_Impact(this, "Default_2_Impact"),
      _Default_3_Impact(this, "Default_3_Impact"),
      _Default_1_Effect(this, "Default_1_Effect"),
      _Default_2_Effect(this, "Default_2_Effect"),
      _Default_3_Effect(this, "Default_3_Effect"),
      _Default_1_Point(this, "Default_1_Point"),
      _Default_2_Point(this, "Default_2_Point"),
      _GetItemTitle(this, "GetItemTitle"),
      _Stamp(this, "Stamp"),
      _ChallengeBtnText(this, "ChallengeBtn"),
      _Default_1_Icon(this, "Default_1_Icon"),
      _Default_2_Icon(this, "Default_2_Icon"),
      _Default_3_Icon(this, "Default_3_Icon"),
      _LeftImg(this, "LeftImg"),
      _TitleImg(this, "TitleImg"),
      _Default_3_Point(this, "Default_3_Point"),
      _ReturnToTownBtn(this, "ReturnToTownBtn", &ResultSingleDungeonDisplayer::OnClick_ReturnToTownBtn),
      _ChallengeBtn(this, "ChallengeBtn", &ResultSingleDungeonDisplayer::OnClick_ChallengeBtn) {}

// The tower's floor fills the screen as it ends, and shows it after its closing delay.
void ResultSingleDungeonDisplayer::OnStart() {
  Hear<SnakeTowerFloorOver>(this, [this](const SnakeTowerFloorOver& over) {
    // Resetting comes first, because InitView empties the very texts that the next call writes.
    // SettingGetItemView comes last and so has the final word on whether the rewards' title is
    // visible.
    OnUI(false);
    SetSnakeResultInfo(over.Floor, over.IsClear, over.Millsec, over.Fail, over.Confirm);
    SettingGetItemView(over.Rewards, over.RewardTitle);
  });
  Hear<SnakeTowerResultDue>(this, [this] {
    // Show and not OnUI, which would run InitView and wipe what was filled in when the floor
    // ended.
    Show(true);
    SetSnakeResultPosition();
  });
  // After the new map has closed the menus, so that the page it opens stays.
  Hear<MapStartCleared>(this, [this] { CheckSnakeTowerUI(); });
}

void ResultSingleDungeonDisplayer::OnUI(bool value) {
  InitView();
  Show(value);
}

void ResultSingleDungeonDisplayer::InitView() {
  _TitleEffect->SetActive(false);
  _TopObj->SetLocalPosition(kTopOut);
  _LeftObj->SetLocalPosition(kLeftOut);
  // Unlike the title and the portrait, the right part does not slide in. CloseResult moves it out,
  // so it has to be put back here for the next showing.
  _RightObj->SetLocalPosition(Vec3(0));
  _Default_1_Point->SetText("");
  _Default_2_Point->SetText("");
  _Default_3_Point->SetText("");
  // SettingView switches these on again for the lines it fills, so an InitView after it would hide
  // them. The tower's result leaves both off and uses the first icon as its stamp.
  _Default_2_Icon->SetActive(false);
  _Default_3_Icon->SetActive(false);
  for (const Control<Image>* icon : {&_Default_1_Icon, &_Default_2_Icon, &_Default_3_Icon}) {
    (*icon)->Object().SetLocalPosition(kIconOut);
    (*icon)->SetAlpha(0);
  }
  _GetItemTitle->Object().SetLocalPosition(kItemTitleOut);
  _TitleImg->SetAlpha(0);
  for (const Control<SceneObject>* hidden : {&_Default_1_Effect, &_Default_2_Effect, &_Default_3_Effect,
                                             &_Default_1_Impact, &_Default_2_Impact, &_Default_3_Impact}) {
    (*hidden)->SetActive(false);
  }
}

// Once: the title burst and the three impacts stay loaded under their points for every later showing.
void ResultSingleDungeonDisplayer::ResourceLoad() {
  // The exchange raises the flag and hands back its old value, so the first call alone gets past
  // this line.
  if (std::exchange(isResourceLoaded, true)) return;
  const auto load = [](SlotEffect& effect, const char* key, SceneObject& parent) {
    if (!effect.Instance()) effect.Show(key, parent);
  };
  load(_Effect_Title_01_Inst, "effect_ui_reward_sharing_01", *_TitleEffect);
  load(_Effect_ImpactEffect_01_Inst, "effect_ui_reward_sharing_02", *_Default_1_Impact);
  load(_Effect_ImpactEffect_02_Inst, "effect_ui_reward_sharing_02", *_Default_2_Impact);
  load(_Effect_ImpactEffect_03_Inst, "effect_ui_reward_sharing_02", *_Default_3_Impact);
}

void ResultSingleDungeonDisplayer::Show(bool value) {
  _Base->SetActive(value);
  if (!value) return;
  // Hiding returns before this point, so the effects are loaded at the first real opening and not
  // when the screen is merely reset.
  ResourceLoad();
  StartRoutine(PlayResult());
  const Ref<Text> lines[] = {&*_Default_1_Point, &*_Default_2_Point, &*_Default_3_Point};
  for (int32_t line = 0; line < LineCount(); ++line) {
    StartRoutine(CountEffect(lines[line], _DefaultRewardList[line].RewardPoint, 0, 0.3f * static_cast<float>(line + 1),
                             line + 1));
  }
}

// Once its delay is over, line `number` flashes, then counts up over 0.3 s.
Routine ResultSingleDungeonDisplayer::CountEffect(Ref<Text> texLabel, int64_t target, int64_t current, float delayTime,
                                                  int32_t number) {
  co_await Seconds(delayTime);
  const Control<SceneObject>* flashes[] = {&_Default_1_Effect, &_Default_2_Effect, &_Default_3_Effect};
  // `number` counts from 1 and must lie between 1 and 3, as it picks from the three flashes
  // without a check.
  SceneObject& flash = **flashes[number - 1];
  flash.SetActive(true);
  co_await Seconds(0.05);
  flash.SetActive(false);
  double value = static_cast<double>(current);
  // The step is per second and is scaled by each frame's length, so the count takes 0.3 s at any
  // frame rate. From 0 to 900 it is 3000 a second, or about 50 a frame at 60 frames a second.
  const double step = static_cast<double>(target - current) / 0.3;
  // The label is tested again after each wait, since it may be destroyed in between. A target at
  // or below the start skips the loop.
  while (texLabel && value < static_cast<double>(target)) {
    texLabel->SetText(Helpers::DrawNumber(static_cast<int64_t>(value)));
    co_await NextFrame();
    value += step * Clock::Delta();
  }
  // The loop stops once the value reaches or passes the target and does not draw that last value,
  // so the exact number is written here.
  if (texLabel) texLabel->SetText(Helpers::DrawNumber(target));
}

void ResultSingleDungeonDisplayer::SettingView(std::vector<ResultDefaultReward> getRewardList,
                                               const std::vector<ReceiveItemInfo>& getItemList,
                                               const std::string& getItemTitle) {
  // Show takes the number of lines and their amounts from this list, so it must be filled before
  // the screen is shown.
  _DefaultRewardList = std::move(getRewardList);
  const Ref<Image> icons[] = {&*_Default_1_Icon, &*_Default_2_Icon, &*_Default_3_Icon};
  for (int32_t line = 0; line < LineCount(); ++line) {
    icons[line]->SetActive(true);
    VessaAddressableManager::SetImageSprite(icons[line], _DefaultRewardList[line].RewardImgAtlasStr,
                                            _DefaultRewardList[line].RewardImgStr);
  }
  SettingGetItemView(getItemList, getItemTitle);
}

// Without default reward lines the buttons come 1.5 s after the screen opens.
Routine ResultSingleDungeonDisplayer::PlayResult() {
  // The buttons stay away while the entry plays; TopBlock is on for just that time.
  _ReturnToTownBtn->SetActive(false);
  _ChallengeBtn->SetActive(false);
  _TopBlock->SetActive(true);
  _BaseCanvasGroup->SetAlpha(0);
  _BaseCanvasGroup->FadeTo(1, 0.1f).SetEase(Ease::OutQuad);
  _TitleImg->FadeTo(1, 0.6f).SetEase(Ease::OutQuad);
  // The title burst waits for the slide to end, so that it goes off where the title comes to rest.
  MoveLocalTo(*_TopObj, Vec3(0), 0.2f).SetEase(Ease::OutQuad).OnComplete(this, [this] {
    _TitleEffect->SetActive(true);
  });
  MoveLocalTo(*_LeftObj, Vec3(0), 0.2f).SetDelay(0.2f).SetEase(Ease::OutQuad);
  // Each default line's icon lands with its impact.
  const Ref<Image> icons[] = {&*_Default_1_Icon, &*_Default_2_Icon, &*_Default_3_Icon};
  const Ref<SceneObject> impacts[] = {&*_Default_1_Impact, &*_Default_2_Impact, &*_Default_3_Impact};
  for (int32_t line = 0; line < LineCount(); ++line) {
    // The lines follow one another by 0.3 s: the first icon starts at 0.3 s and sets off its
    // impact at 0.5 s, the third starts at 0.9 s and lands at 1.1 s.
    const float delay = 0.3f * static_cast<float>(line + 1);
    icons[line]->FadeTo(1, 0.1f).SetDelay(delay).SetEase(Ease::OutQuad);
    MoveLocalTo(icons[line]->Object(), Vec3(0), 0.2f)
        .SetDelay(delay)
        .SetEase(Ease::OutQuad)
        .OnComplete(this, [impact = impacts[line]] {
          if (impact) impact->SetActive(true);
        });
  }
  // The delay grows with the number of lines: with three, the title starts at 1.2 s, just after
  // the last icon has landed at 1.1 s; with none it starts at once.
  MoveLocalTo(_GetItemTitle->Object(), Vec3(0), 0.2f)
      .SetDelay(0.4f * static_cast<float>(LineCount()))
      .SetEase(Ease::OutQuad);
  // With three lines the buttons come after 2.7 s, when the icons, the counting and the title are
  // done.
  co_await Seconds(1.5 + 0.4 * LineCount());
  _ReturnToTownBtn->SetActive(true);
  _ChallengeBtn->SetActive(true);
  _TopBlock->SetActive(false);
}

void ResultSingleDungeonDisplayer::SetSnakeResultInfo(uint32_t curFloor, bool isClear, int32_t millsec,
                                                      ResultFail resultFail, std::function<void(bool)> Callback) {
  // Held until CloseResult, which hands it over once the screen is gone.
  _Callback = std::move(Callback);
  _Default_1_Point->SetText(
      fmt::format("{} {}", ToLocales("SnakeTowerName_01"), ToLocales("SnakeTowerMainUI_001", curFloor)));
  const int32_t classType = UserInfo::Instance()->SelectCharType;
  // The look is the last part of the sprite's name: for class type 3 a clear gives
  // result_class_char_3_1 and a failure result_class_char_3_2.
  const int look = isClear ? 1 : 2;
  VessaAddressableManager::SetImageSprite(_LeftImg, fmt::format("atlas_result_class_char_{}_{}", classType, look),
                                          fmt::format("result_class_char_{}_{}", classType, look));
  // The banner's cup is won only by a clear.
  _TitleImg->SetGrey(!isClear);
  if (isClear) {
    VessaAddressableManager::SetImageSprite(_Default_1_Icon, "atlas_common", "common_text _clear_00");
    _Stamp->SetText(ToLocales("SnakeTowerEndUI_Clear"));
    _Stamp->SetColor("gold");
    // The whole-number division drops the rest of a second, so 61999 ms are shown as 61 seconds.
    _Default_2_Point->SetText(SpecialDungeonHelper::InfoLine(
        ToLocales("SnakeTowerEndUI_002"), Helpers::DrawRemainTime(static_cast<double>(millsec / 1000))));
    // When a floor ends, SettingGetItemView runs after this and hides the title again if there are
    // no rewards.
    _GetItemTitle->SetActive(true);
    _ChallengeBtnText->SetText(ToLocales("SnakeTowerEndUI_009"));
    return;
  }
  VessaAddressableManager::SetImageSprite(_Default_1_Icon, "atlas_common", "common_text_fail_01");
  _Stamp->SetText(ToLocales("SnakeTowerEndUI_Fail"));
  _Stamp->SetColor("bad");
  // For a cause other than these two the line keeps the blank text that InitView gave it.
  if (resultFail == ResultFail::DIE) _Default_2_Point->SetText(ToLocales("SnakeTowerEndUI_006"));
  if (resultFail == ResultFail::TIMEOVER) _Default_2_Point->SetText(ToLocales("SnakeTowerEndUI_007"));
  _ChallengeBtnText->SetText(ToLocales("SnakeTowerEndUI_010"));
  _GetItemTitle->SetActive(false);
}

// The stamp stands on its place at once, opaque, rather than coming in as a default line's icon would.
void ResultSingleDungeonDisplayer::SetSnakeResultPosition() {
  _Default_1_Icon->Object().SetActive(true);
  _Default_1_Icon->Object().SetLocalPosition(Vec3(0));
  _Default_1_Icon->SetAlpha(1);
  _Default_1_Point->SetFontSize(24);
  _Default_2_Point->SetFontSize(24);
}

void ResultSingleDungeonDisplayer::SettingGetItemView(const std::vector<ReceiveItemInfo>& getItemList,
                                                      const std::string& getItemTitle) {
  _GetItemTitle->SetText(getItemTitle);
  // No title stands over an empty list, but the list is still passed on, so that the content is
  // told of the empty result too.
  _GetItemTitle->SetActive(!getItemList.empty());
  _GetItemContent.Show(getItemList);
}

Routine ResultSingleDungeonDisplayer::CloseResult(bool isNextFloor) {
  // Kept past the closing, because the tower's page can be opened only after the next map has
  // started; CheckSnakeTowerUI picks it up there.
  _isNextFloor = isNextFloor;
  _TopBlock->SetActive(true);
  // Both buttons go before the first wait, so neither can be pressed while the screen is on its
  // way out.
  _ReturnToTownBtn->SetActive(false);
  _ChallengeBtn->SetActive(false);
  _TitleEffect->SetActive(false);
  _BaseCanvasGroup->FadeTo(0, 0.2f).SetDelay(0.4f);
  _TitleImg->FadeTo(0, 0.1f).SetDelay(0.1f);
  MoveLocalTo(*_TopObj, kTopOut, 0.2f).SetDelay(0.2f);
  MoveLocalTo(*_LeftObj, kLeftOut, 0.2f).SetDelay(0.1f);
  MoveLocalTo(*_RightObj, kRightOut, 0.2f).SetDelay(0.1f);
  co_await Seconds(0.3);
  _TopBlock->SetActive(false);
  // Returns the parts to their starting places for the next showing. The callback is not touched
  // by this and is still there for the last step.
  InitView();
  _Base->SetActive(false);
  // The member is emptied before the call, so the callback runs once at most, and one that stores
  // a new callback does not have it wiped afterwards.
  if (auto callback = std::exchange(_Callback, nullptr)) callback(true);
}

void ResultSingleDungeonDisplayer::CheckSnakeTowerUI() {
  if (!_isNextFloor) return;
  // Used up by this map start even if the window is not there, so that a later map change does not
  // open the page unasked.
  _isNextFloor = false;
  if (const auto window = SpecialDungeonUI::Instance()) window->ShortcutSnakeTowerUI();
}

}  // namespace farland
