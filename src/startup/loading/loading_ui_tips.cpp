/*
 * Picks the tips and animations of the loading screen. SettingLoading looks up the stage's tip
 * group, and the first entry's type decides whether tips are drawn at random, turned as pages or
 * shown once. ShowTip puts a tip on the screen and leaves its replay time in _timeLeft, which then
 * paces the routine that brings the next one. Animations load apart from the tips, and those that
 * have not come are left out of the draw.
 */
#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/locale_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/random.h"
#include "net/client/network_client.h"
#include "startup/loading/loading_ui.h"
#include "startup/tip_text.h"

namespace farland {

using TBL::LoadingType;

void LoadingUI::Configure(LayoutReader& reader) {
  for (LayoutReader& record : reader.Records("LoadingAnimation")) {
    LoadingAni_Data& animation = _LoadingAniDataList.emplace_back();
    animation.ImageString = record.Require("controller");
    record.Read("size", animation.ImageSize);
  }
}

// The screen is older than the patch that brings the animations, so each showing asks for those still missing.
void LoadingUI::LoadAnimations() {
  for (LoadingAni_Data& animation : _LoadingAniDataList) {
    if (animation.Controller) continue;
    animation.Controller = VessaAddressableManager::LoadAssetForceSync<AnimatorController>(animation.ImageString);
    // Only an empty animator is filled here, so a late arrival does not replace the animation
    // already showing.
    if (animation.Controller && !_LoadingAni->Controller()) ShowAnimation(animation);
  }
}

void LoadingUI::SetAniController(AnimatorControllerPtr controller) {
  if (const AnimatorControllerPtr old = _LoadingAni->Controller()) VessaAddressableManager::UnloadAsset(old);
  _LoadingAni->SetController(std::move(controller));
}

// Unlike SetAniController, this unloads nothing: the controllers stay in _LoadingAniDataList for
// later draws.
void LoadingUI::ShowAnimation(const LoadingAni_Data& animation) {
  _LoadingAni->SetController(animation.Controller);
  RectTransform::Of(*_LoadingAniImg).SetSize(animation.ImageSize);
}

void LoadingUI::Init() {
  LoadAnimations();
  if (const Ref<NetworkClient> client = NetworkClient::Instance()) SettingLoading(client->MapIndex, false);
}

void LoadingUI::SettingLoading(int mapIndex, bool nextTurn) {
  NetworkClient::Instance()->IsMapChange = false;
  const auto stage = TableManager::GetStage(mapIndex);
  // An unknown stage leaves the former tips and their routine as they are.
  if (!stage) return;
  _LoadingDataList = TableManager::GetLoading(stage->LoadingGroupKeyId);
  // Both routines index the list that was just replaced, and a second one started beside the first
  // would turn the tips twice.
  _RandomIEnumer.Stop();
  _PageIEnumer.Stop();

  // An empty list counts as None, which keeps RandomLogic and PageLogic from ever working with a
  // size of zero.
  _LoadingType = _LoadingDataList.empty() ? LoadingType::LoadingType_None : _LoadingDataList.front()->LoadingType;
  if (_LoadingType == LoadingType::LoadingType_Random) {
    // The tip comes before the routine, because ShowTip sets the _timeLeft that the routine takes
    // as its period. With nextTurn the present tip stays, and its time is used again.
    if (!nextTurn) RandomLogic();
    _RandomIEnumer = StartRoutine(TurnRandomTips(_timeLeft));
  } else if (_LoadingType == LoadingType::LoadingType_Page) {
    if (!nextTurn) PageLogic();
    _PageIEnumer = StartRoutine(TurnPages(_timeLeft));
  } else {
    _LoadingType = LoadingType::LoadingType_None;
    if (!_LoadingDataList.empty()) ShowTip(*_LoadingDataList.front());
    // A single tip has no successor, so the time that ShowTip has just set is cleared.
    _timeLeft = 0;
  }
}

void LoadingUI::RandomLogic() {
  ShowTip(*_LoadingDataList[Random().Range(0, static_cast<int>(_LoadingDataList.size()))]);
  ShowRandomAnimation();
}

Routine LoadingUI::TurnRandomTips(double period) {
  for (;;) {
    co_await Seconds(period);
    if (IsProgressLoading()) RandomLogic();
  }
}

void LoadingUI::PageLogic() {
  // Hidden turns only count up, so the index is folded back here: with 3 pages, 7 becomes 1. This
  // also fits an index left over from a longer list.
  _nowPage %= static_cast<int>(_LoadingDataList.size());
  ShowTip(*_LoadingDataList[_nowPage]);
}

// The pages go on turning while hidden, so that each loading opens at another.
Routine LoadingUI::TurnPages(double period) {
  for (;;) {
    co_await Seconds(period);
    ++_nowPage;
    if (IsShown()) PageLogic();
  }
}

void LoadingUI::ShowTip(const Tip& tip) {
  _LoadingDesc->SetText(TipText(tip.DesLocaleKey01));
  _LoadingDesc2->SetText(TipText(tip.DesLocaleKey02));
  _timeLeft = tip.ReplayTime;
  LoadTextPrefabAsset(tip.PrefabFileName);
}

void LoadingUI::ShowRandomAnimation() {
  std::vector<const LoadingAni_Data*> loaded;
  for (const LoadingAni_Data& animation : _LoadingAniDataList) {
    if (animation.Controller) loaded.push_back(&animation);
  }
  if (loaded.empty()) return;
  ShowAnimation(*loaded[Random().Range(0, static_cast<int>(loaded.size()))]);
  // The image stays transparent for a tenth of a second while the new controller and size take
  // hold.
  _LoadingAniImg->SetColor({1, 1, 1, 0});
  After(this, 0.1, [this] { _LoadingAniImg->SetColor({1, 1, 1, 1}); });
}

void LoadingUI::LoadTextPrefabAsset(const std::string& key) {
  ReleaseTip();
  if (IsNoneText(key)) return;
  VessaAddressableManager::InstantiateAsset(key, _LoadingTipParent, false, Vec3(0),
                                            [this](Ref<SceneObject> tip) { _NowTipInst = std::move(tip); });
}

// The member is emptied before the release, so a second call finds nothing and returns.
void LoadingUI::ReleaseTip() {
  if (!_NowTipInst) return;
  VessaAddressableManager::ReleaseInstance(std::exchange(_NowTipInst, nullptr), false);
  _LoadingTipParent->DestroyChildren();
}

}  // namespace farland
