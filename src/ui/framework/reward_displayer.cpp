/*
 * Shows received rewards as a row of cells in a popup, and calls back once it has closed. Each
 * display starts in Begin, which resets the view and pauses the logic; then the cells are added,
 * and Appear brings them in, counting them for its wait. A tap or the quest display's timer ends
 * in OnClick_CloseBtn, which lifts the pause and starts Disappear. Both routines run in _Moving,
 * so starting one replaces the other, and ResetView clears what an interrupted one left.
 */
#include "ui/framework/reward_displayer.h"
#include "foundation/offered.h"
#include "solo/directing_pauses.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "rules/object_chores.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// The first reward shows before the hint that lets a tap close the popup (0.15 s for each reward), and each next one
// before the hint too: no popup stands empty with its hint, to be closed unseen.
constexpr float kFirstCellDelay = 0.1f;
constexpr float kCellInterval = 0.1f;
constexpr float kWaitPerCell = 0.15f;
constexpr float kReverseInterval = 0.05f;
constexpr float kAutoCloseSeconds = 2;
constexpr Vec3 kTitleAway{0, 424, 0};
constexpr Vec3 kFolded{0.01f, 1, 1};

// Seconds from the opening until the cell of that turn shows.
float AppearsAfter(int turn) { return kFirstCellDelay + kCellInterval * static_cast<float>(turn); }

struct OfferedItemFace : Offered<RewardDisplayer::ItemFace> {};

}  // namespace

// One reward. It keeps its room in the row from the start, so that the others do not shift as it appears.
class RewardDisplayerGetItemView : public Component {
 public:
  // An itemIndex below zero marks an amount that is no item, such as experience: the face then
  // gets a sprite name and its atlas. For an item both strings are empty and the index tells what
  // to draw.
  void SettingView(const std::string& sprName, int32_t itemLv, int64_t itemCount, int32_t itemIndex, int turn) {
    if (const auto* face = EngineLocal<OfferedItemFace>().Get()) {
      (*face)(*_ViewItemSlot, itemIndex < 0 ? sprName : std::string{}, itemIndex < 0 ? "atlas_common" : "", itemLv,
              itemCount, itemIndex);
    }
    _ItemViewParent->SetActive(false);
    After(this, AppearsAfter(turn), [this] { _ItemViewParent->SetActive(true); });
  }

  void PlayReverseEffect(float delayTime) {
    _CanvasGroup->FadeTo(0, 0.07f).SetDelay(delayTime);
    MoveLocalTo(*_ItemViewParent, {0, 90, 0}, 0.1f).SetDelay(delayTime);
  }

 private:
  // One object under two controls: this one is moved, the canvas group below is faded.
  Control<SceneObject> _ItemViewParent{this, "Reward"};
  Control<CanvasGroup> _CanvasGroup{this, "Reward"};
  Control<SceneObject> _ViewItemSlot{this, "RewardSlot"};
};

FARLAND_COMPONENT(RewardDisplayer);
FARLAND_COMPONENT(RewardDisplayerGetItemView);

// SettingView asks for the face as it fills a cell, so it must be offered before the first
// display; a cell filled without one keeps its slot as the layout made it.
void RewardDisplayer::OfferItemFace(Owner items, ItemFace face) {
  EngineLocal<OfferedItemFace>().Set(std::move(items), std::move(face));
}

RewardDisplayer::RewardDisplayer()
    : _BaseCanvasGroup(this, "Base"),
      _Title(this, "Top"),
      _ListBg(this, "ListBg"),
      _Rewards(this, "Rewards"),
      _CloseBtn(this, "CloseBtn", &RewardDisplayer::OnClick_CloseBtn) {}

// The list lies over the close button and keeps the pointer for its drags, so it closes on a tap itself.
void RewardDisplayer::OnCreate() {
  // The base decides first which object is the instance; any other one subscribes to nothing.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  _Rewards->Object().GetOrAdd<PointerEvents>().Clicked.Subscribe(this, [this] { OnClick_CloseBtn(); });
}

// Gathers rewards for a later display. Entries of one item and level are added up: counts of 3 and
// 5 become a single 8, while another level of that item keeps its own entry.
void RewardDisplayer::AddReceiveItemList(std::span<const ReceiveItemInfo> itemList) {
  for (const ReceiveItemInfo& item : itemList) {
    const auto same = std::ranges::find_if(_saveItemList, [&](const ReceiveItemInfo& saved) {
      return saved.ItemIndex == item.ItemIndex && saved.ItemLevel == item.ItemLevel;
    });
    if (same == _saveItemList.end()) {
      _saveItemList.push_back(item);
    } else {
      same->ItemCount += item.ItemCount;
    }
  }
}

void RewardDisplayer::CallRewardDisplayerList(Callback callback) {
  // The list taken out is a temporary that lives until this call returns, so the span over it
  // stays valid, and the member is already empty for new rewards.
  CallRewardDisplayerList(std::exchange(_saveItemList, {}), std::move(callback));
}

void RewardDisplayer::CallRewardDisplayerList(std::span<const ReceiveItemInfo> itemList, Callback callback,
                                              int32_t characterExp, int32_t guildExp) {
  // An empty list opens nothing, whatever the experience, and the callback is not called.
  if (itemList.empty()) return;
  Begin(std::move(callback));
  for (int turn = 0; const auto& item : itemList) AddItem(item.ItemIndex, item.ItemLevel, item.ItemCount, turn++);
  AddExperience(characterExp, guildExp);
  RestartRoutine(_Moving, Appear());
}

void RewardDisplayer::CallQuestRewardDisplayerList(const TBL::FLM_Quest::Quest& quest, Callback callback) {
  Begin(std::move(callback));
  // Experience comes first and the items go on with its turns: with character experience alone
  // this is 1, and the first item shows after 0.2 s.
  int turn = AddExperience(quest.RewardExp, quest.RewardGuildExp);
  for (const ItemEntry& item : ParseItemEntries(quest.RewardItem)) {
    AddItem(static_cast<int32_t>(item.Index), item.Level, item.Count, turn++);
  }
  RestartRoutine(_Moving, Appear());
  _AutoClose = After(this, kAutoCloseSeconds, [this] { OnClick_CloseBtn(); });
}

void RewardDisplayer::Begin(Callback callback) {
  // A timer left from an earlier quest display would close this one too soon.
  _AutoClose.Cancel();
  _Closing = false;
  _Callback = std::move(callback);
  ResetView();
  DirectingPauses::Get().LogicPause = true;
  _Base->SetActive(true);
  SoundManager::PlayUISound("sfx_quest_reward", "sfx_quest_reward");
}

RewardDisplayerGetItemView& RewardDisplayer::AddCell() {
  auto& cell = Instantiate<RewardDisplayerGetItemView>("ui/framework/reward_cell", &_Rewards->Content());
  _RewardViewList.emplace_back(cell);
  return cell;
}

void RewardDisplayer::AddItem(int32_t itemIndex, int32_t itemLv, int64_t count, int turn) {
  // An item the table does not know gets no cell, though its turn is used up, so the next cell
  // shows one interval later.
  if (TableManager::GetItem(itemIndex)) AddCell().SettingView({}, itemLv, count, itemIndex, turn);
}

int RewardDisplayer::AddExperience(int64_t characterExp, int64_t guildExp) {
  int turn = 0;
  for (const auto& [sprite, amount] : {std::pair{"icon_exp", characterExp}, std::pair{"icon_exp_guild", guildExp}}) {
    if (amount <= 0) continue;
    // The index of -1 makes the cell draw the sprite instead of an item.
    AddCell().SettingView(sprite, 0, amount, -1, turn);
    ++turn;
  }
  return turn;
}

void RewardDisplayer::ResetView() {
  // Tweens are killed by the object they run on. _ListBg stands here twice because its fade runs
  // on the canvas group and its scaling on the scene object; a delayed one left alive would change
  // the view after this reset.
  for (const Lifetime* moving : std::initializer_list<const Lifetime*>{
           _BaseCanvasGroup.Get(), _Title.Get(), _TopObj.Get(), _ListBg.Get(), &_ListBg->Object()}) {
    KillTweens(*moving);
  }
  for (const auto& cell : std::exchange(_RewardViewList, {})) cell->Object().DestroyNow();
  _Rewards->ScrollToStart();
  _TopObj->SetLocalPosition(kTitleAway);
  _BaseCanvasGroup->SetAlpha(0);
  _Title->SetAlpha(0);
  _ListBg->SetAlpha(0);
  _ListBg->Object().SetLocalScale(kFolded);
  ShowTitleEffect(false);
}

void RewardDisplayer::ShowTitleEffect(bool shown) {
  _TitleEffect->SetActive(shown);
  // The reference is emptied along with the release, so that the next display can take a new
  // effect.
  if (!shown) return VessaAddressableManager::ReleaseInstance(std::exchange(_Effect_Title_01_Inst, nullptr), true);
  // Nothing comes while one is held, which may have come late, after the display that asked for it was replaced.
  Helpers::CreateEffect("effect_ui_reward_sharing_01", *_TitleEffect, _Effect_Title_01_Inst, Vec3(0), Vec3(0),
                        [this](const Ref<SceneObject>& effect) {
                          if (effect) _Effect_Title_01_Inst = effect;
                        });
}

void RewardDisplayer::AcceptTap(bool accept) {
  _TouchScreenText->SetActive(accept);
  _TopBlock->SetActive(!accept);
}

Routine RewardDisplayer::Appear() {
  AcceptTap(false);
  _BaseCanvasGroup->FadeTo(1, 0.1f);
  _Title->FadeTo(1, 0.6f);
  _ListBg->FadeTo(1, 0.4f).SetDelay(0.1f);
  ScaleTo(_ListBg->Object(), Vec3(1), 0.2f).SetDelay(0.1f);
  // With one reward a tap is accepted after 0.15 s, before the title arrives at 0.2 s. The effect
  // must then stay off, as Disappear has already released it.
  MoveLocalTo(*_TopObj, Vec3(0), 0.2f).OnComplete(this, [this] { ShowTitleEffect(!_Closing); });
  // By the number of rewards alone: the last may still be on its way.
  co_await Seconds(kWaitPerCell * static_cast<float>(_RewardViewList.size()));
  AcceptTap(true);
}

void RewardDisplayer::OnClick_CloseBtn() {
  // The first call marks the closing, and later taps or the timer return here. While the base is
  // hidden the mark is left alone.
  if (!_Base->ActiveInHierarchy() || std::exchange(_Closing, true)) return;
  _AutoClose.Cancel();
  RestartRoutine(_Moving, Disappear());
  // The logic goes on as the closing starts, not when it ends.
  DirectingPauses::Get().LogicPause = false;
}

Routine RewardDisplayer::Disappear() {
  AcceptTap(false);
  ShowTitleEffect(false);
  const auto count = static_cast<float>(_RewardViewList.size());
  // The last cell leaves first: three cells wait 0.15, 0.1 and 0.05 s in row order. The wait below
  // ends as the first cell starts to go.
  for (float turn = count; const auto& cell : _RewardViewList) cell->PlayReverseEffect(turn-- * kReverseInterval);
  co_await Seconds(count * kReverseInterval);
  _Title->FadeTo(0, 0.1f).SetDelay(0.1f);
  _ListBg->FadeTo(0, 0.2f).SetDelay(0.2f);
  ScaleTo(_ListBg->Object(), kFolded, 0.1f).SetDelay(0.2f);
  MoveLocalTo(*_TopObj, kTitleAway, 0.2f).SetDelay(0.1f);
  co_await Seconds(0.3f);
  _Base->SetActive(false);
  ResetView();
  // Rewards added while the display was up are dropped here too.
  _saveItemList.clear();
  // The callback comes last, or the rewards it adds would be wiped by the clearing above.
  if (const Callback callback = std::exchange(_Callback, nullptr)) callback(true);
}

}  // namespace farland
