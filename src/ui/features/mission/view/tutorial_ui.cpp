#include "ui/features/mission/view/tutorial_ui.h"

#include "engine/scene/layout_registry.h"

#include <algorithm>
#include "field/field_touches.h"
#include "solo/directing_pauses.h"

#include "data/state/user_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_reader.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "foundation/safe_player_prefs.h"
#include "rules/object_chores.h"
#include "rules/scene_layers.h"
#include "support/strings.h"
#include "ui/features/mission/view/tutorial_steps.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// How often the tutorial map's position trigger looks where the player stands.
constexpr double kTriggerInterval = 0.5;
// The steps of the tutorial map's walk, from the first villager to the tile that leads on.
constexpr int32_t kWalkFirstStep = 2000002, kWalkLastStep = 2000005;
// The field unit that the last stage of the walk marks.
constexpr int32_t kWalkGoalUnit = 10205;
constexpr int kUnitLayer = LayerNumber(SceneLayer::Unit), kUiLayer = LayerNumber(SceneLayer::UI),
              kUiEffectLayer = LayerNumber(SceneLayer::UIEffect),
              kOverUiEffectLayer = LayerNumber(SceneLayer::OverUIEffect);

bool TutorialEnded() {
  const auto quests = QuestManager::Instance();
  return quests && quests->IsTutorialClear();
}

}  // namespace

FARLAND_COMPONENT(TutorialUI);

std::vector<TutorialData> TutorialData::ReadAll(LayoutReader& reader) {
  std::vector<TutorialData> all;
  for (LayoutReader& record : reader.Records("Step")) {
    TutorialData& data = all.emplace_back();
    data.TutorialIndex = record.Require<int32_t>("index");
    record.Read("directions", data.GuideDirections);
    record.Read("descs", data.GuideDescs);
    record.Read("pictures", data.GuideImgPrefabList);
    record.Read("title", data.TitleLocale);
    record.Read("titleStep", data.TitleSettingStep);
  }
  return all;
}

const TutorialData* TutorialData::Find(const std::vector<TutorialData>& all, int32_t index) {
  const auto found = std::ranges::find(all, index, &TutorialData::TutorialIndex);
  return found == all.end() ? nullptr : &*found;
}

void TutorialUI::Configure(LayoutReader& reader) {
  _TutorialDatas = TutorialData::ReadAll(reader);
  reader.Read("stopUI", _TutorialStopUIList);
  reader.Read("focusAddPos", _Focus.AddSize);
}

void TutorialUI::OnCreate() {
  SingletonClassWithoutDontDestroy::OnCreate();
  LoadClearTutorial();
  Hear<TutorialTileTapped>(this, [this] { OnBlackScreen(false); });
  Hear<TutorialEvent>(this, [this](const TutorialEvent& event) {
    if (!IsContentGuideEvent(event.type)) CheckTutorial(event.type, event.questItemIndex);
  });
  // The X of a window that the step holds open (the skill book while its slot waits for the drag) closes nothing: the
  // step's overlay comes back where a tap put it away, with its frame, its hint and its line. Outside a step the tap
  // is as any event there: every hold lets go, one left by a step that a talk cleared too.
  // A step whose framed item has left the bag (discarded) ends there, and its holds let go: the window closes as asked.
  Hear<HeldCloseTapped>(this, [this] {
    if (_NowTutorialIndex < 1) return OffTutorialLock();
    if (FramedItemGone()) {
      EndStep();
      return OffTutorialLock();
    }
    if (FocusTarget() && !IsTutorialOn()) OnUI(true);
  });
  // A question that comes up over the step stands under its dim: the step gives way to it, as to a tap beside its
  // control, and comes back with its next control. One that the step points into (a purchase's) stays lifted.
  Hear<QuestionShown>(this, [this] {
    _Delays.push_back(After(this, 0, [this] {
      if (IsTutorialOn() && FocusTarget() != FindControl(tutorial::kQuestionOkBtn)) OnUI(false);
    }));
  });
  // A framed control that leaves the screen with its window (the enchant window closed by its X) would leave the dim
  // with nothing to tap: the dim goes, and the step stands, to come back with its next control. One that the step
  // frames anew meanwhile (the bag giving way to the enchant window it opened) keeps the dim.
  _Focus.TargetHidden = [self = Ref<TutorialUI>(this)] {
    if (!self) return;
    self->_Delays.push_back(After(&*self, 0, [self] {
      const auto target = self ? self->FocusTarget() : nullptr;
      if (target && self->_NowTutorialIndex > 0 && self->IsTutorialOn() && !target->ActiveInHierarchy()) {
        self->OnUI(false);
      }
    }));
  };
  // A step that used an item for the player ends when the use is refused, whoever asked for it.
  Hear<ItemUseRefused>(this, [this] {
    if (!_IsSendingUseItem) return;
    ClearTutorial();
    OffTutorialLock();
    OnUI(false);
  });
}

void TutorialUI::OnStart() {
  if (!TutorialEnded()) Every(this, kTriggerInterval, [this] { CheckTutorialTriger(); });
  OnUI(false);
  _FocusEffect->SetActive(false);
  _MaskBtnCallback = [this](bool value) {
    if (value) OnUI(false);
  };
}

// Starting a step.

// The quest helper starts the SubGuideIndex step of the main quest that it lists, a talk's end its GuideIndex step.
void TutorialUI::TutorialPlayer(int32_t tutorialIndex) {
  if (IsClearTutorial(tutorialIndex)) return;
  playerIEnumerator.Stop();
  playerIEnumerator = StartRoutine(TutorialPlayerIEnumerator(tutorialIndex));
}

Routine TutorialUI::TutorialPlayerIEnumerator(int32_t tutorialIndex) {
  AddClearTutorial(tutorialIndex);
  isStopTutorial = false;
  // The tip pages of the talk's quest come first; their close button lets the step go on.
  const auto* talk = EngineLocal<OfferedTalk>().Get();
  const auto quest = talk ? talk->quest() : nullptr;
  if (quest && quest->GuideViewIndex != 0) {
    // The step before gives way, or its mask would lie over the tip pages' button.
    ClearTutorial();
    OnUI(false);
    DirectingPauses::Get().LogicPause = true;
    tutorial::Ask(TutorialAsk::ShowQuestTips);
  } else {
    tutorial::Ask(TutorialAsk::HideQuestAdvice);
    isStopTutorial = true;
  }
  co_await Until([this] { return isStopTutorial; });
  // A reward window that stands, as a quest's that handed itself in and so started the next one, closes first: the
  // step's dim would lie over it and take the tap meant for its hint. It goes in a frame's routines; the step looks at
  // each frame's end, so that its dim comes up in the frame in which the reward goes, with no frame of neither.
  while (RewardDisplayer::IsOpen()) co_await EndOfFrame();
  // A scene that plays, such as a quest's lead-in shown again at entry, ends first: its talk would lie under the mask.
  co_await Until([] { return !tutorial::ScenePlaying(); });
  isStopTutorial = false;
  DirectingPauses::Get().LogicPause = false;
  ClearTutorial();
  if (const auto layers = BattleUIController::Instance()) layers->CloseAllOpenMenu();
  OffTutorialLock();
  _NowTutorialIndex = _PreTutorialIndex = tutorialIndex;
  _IsTutorialDoing = true;
  if (const auto buttons = ActionButton::Instance()) buttons->SetAuto(false);
  _Boxes.Start(TutorialData::Find(_TutorialDatas, _NowTutorialIndex));
  OpenStep(tutorialIndex);
  // A step comes up by itself, mostly as a reward window or a talk goes away under the player's finger, and a tap on
  // its dim puts it away: for a moment the dim takes no tap, so that one meant for what went away leaves the step up.
  if (IsTutorialOn()) ClickBlock(kShowingBlockSeconds);
}

void TutorialUI::ClearTutorial() {
  // A step that held the field's taps gives them back as it ends, except along the tutorial map's walk, whose next
  // step holds them on.
  if (_NowTutorialIndex < kWalkFirstStep || _NowTutorialIndex >= kWalkLastStep) {
    if (const auto battle = Battle::Instance()) battle->MoveBlock = false;
  }
  _IsSendingUseItem = false;
  _FramedBagItem = 0;
  ReturnFocus(true);
  _IsTutorialDoing = false;
  _NowTutorialIndex = 0;
  _Boxes.ShowTitle("");
  OnNextObj(false);
  OnFocusDrag(false);
  AllResourceRemove();
  OnBlackScreen(false);
  if (const auto buttons = ActionButton::Instance()) buttons->UpdateAutoBtn();
}

void TutorialUI::OnUI(bool value) {
  _BaseTutorialSpace->SetActive(value);
  _Focus.ShowFrame(value);
  DirectingPauses::Get().LogicPause = value;
  if (value) return;
  AllResourceRemove();
  OnBlackScreen(false);
}

bool TutorialUI::IsTutorialOn() const { return _BaseTutorialSpace->ActiveSelf(); }

// The focus.

void TutorialUI::PickTutorialObj(Ref<SceneObject> targetObj, bool isFocusEffect, Ref<SceneObject> subTargetObj,
                                 std::optional<int32_t> line) {
  _FramedBagItem = 0;
  _Focus.Pick(targetObj, subTargetObj, isFocusEffect, [this, line] {
    if (line) _Boxes.Seek(*line);
    _Boxes.ShowLine(TutorialData::Find(_TutorialDatas, _NowTutorialIndex));
  });
}

void TutorialUI::ReturnFocus(bool focusObjfalse) { _Focus.Return(focusObjfalse); }

void TutorialUI::SetTutorialMask(float pos_X, float pos_Y, float size_X, float size_Y,
                                 std::function<void(bool)> callback) {
  _Mask->SetLocalPosition({pos_X, pos_Y, 0});
  _Mask->SetLocalScale({size_X, size_Y, 1});
  _MaskBtnCallback = std::move(callback);
}

// A tap beside the lifted control puts the overlay away, and is taken by the dim alone: what stands under it may have
// changed since the player aimed (a window closed, another step's dim come up), so it reaches nothing else.
void TutorialUI::OnClick_MaskBtn() {
  if (_MaskBtnCallback) _MaskBtnCallback(true);
}

// The picture guide.

void TutorialUI::SettingImgGuider(int32_t tutorialIndex) {
  const TutorialData* data = TutorialData::Find(_TutorialDatas, tutorialIndex);
  if (!data || data->GuideImgPrefabList.empty()) return OnImgGuider(false);
  _ImgGuiderMaxPage = _ImgGuiderNowPage = 1;
  LoadTutorialAsset(data->GuideImgPrefabList.front());
  OnImgGuider(true);
}

// A picture guide is one template at a time, its pages its own children, not a list of rows.
void TutorialUI::LoadTutorialAsset(const std::string& tipName) {
  if (_NowGuideImgInst) _ImgGuiderPrefabParent->DestroyChildren();
  const auto page = Resources::Load<Template>(tipName);
  _NowGuideImgInst = page ? &page->Instantiate(&*_ImgGuiderPrefabParent) : nullptr;
}

void TutorialUI::OnImgGuider(bool value) {
  if (value) {
    ClickBlock(kShowingBlockSeconds);
    _BaseImgGuider->SetActive(true);
    DirectingPauses::Get().LogicPause = true;
    return;
  }
  _BaseImgGuider->SetActive(false);
  if (std::exchange(_NowGuideImgInst, nullptr)) _ImgGuiderPrefabParent->DestroyChildren();
  DirectingPauses::Get().LogicPause = false;
}

bool TutorialUI::IsOnImgGuider() const { return _BaseImgGuider->ActiveSelf(); }

void TutorialUI::OnClick_ImgGuiderRightBtn() {
  if (_ImgGuiderNowPage < _ImgGuiderMaxPage) {
    ++_ImgGuiderNowPage;
    return;
  }
  OnImgGuider(false);
  if (_NowTutorialIndex == 1000003) TutorialPlayer(2000000);
}

void TutorialUI::OnClick_ImgGuiderLeftBtn() {
  if (_ImgGuiderNowPage > 1) --_ImgGuiderNowPage;
}

// Locks.

void TutorialUI::TutorialOpenInventoryLockProcess() {
  using enum TutorialHold;
  tutorial::Hold(BagOpen);
  tutorial::Hold(ItemTooltips);
  tutorial::Hold(ItemLongTouch);
}

// The hook runs this on any event outside a step; the windows that hold these hear it, where they are.
void TutorialUI::OffTutorialLock() {
  using enum TutorialHold;
  for (const TutorialHold hold : {BagOpen, ItemTooltips, QuickFormScroll, EnchantScroll, ItemLongTouch, SkillTooltips,
                                  ShopProductScroll, ShopCartScroll}) {
    tutorial::Hold(hold, false);
  }
  // A quest met before its step's last drag (a skill put on the bar) keeps the bar still and the skill book open
  // until that drag: a close of the book would hand the quest in before its slot fires by itself.
  if (!_FocusDragEffect->ActiveSelf()) {
    tutorial::Hold(QuickSlotScroll, false);
    tutorial::Hold(SkillWindowOpen, false);
  }
  StopUI(false);
}

void TutorialUI::OnClickBlock() { _TouchBlock->SetActive(true); }
void TutorialUI::OffClickBlock() { _TouchBlock->SetActive(false); }

void TutorialUI::ClickBlock(double seconds) {
  OnClickBlock();
  _Delays.push_back(After(this, seconds, [this] { OffClickBlock(); }));
}

void TutorialUI::OnFocusDrag(bool value) {
  _FocusDragEffect->SetActive(value);
  if (value) return;
  tutorial::Hold(TutorialHold::QuickSlotScroll, false);
  tutorial::Hold(TutorialHold::QuickSlotSelect, false);
  tutorial::Hold(TutorialHold::SkillWindowOpen, false);
}

void TutorialUI::StopUI(bool value) {
  for (const std::string& path : _TutorialStopUIList) {
    if (const auto canvas = SceneObject::FindAnywhere(path)) canvas->GetOrAdd<CanvasGroup>().SetInteractable(!value);
  }
}

void TutorialUI::OnNextObj(bool value) { _NextTouchObj->SetActive(value); }
void TutorialUI::OnBlackScreen(bool value) { _BlackScreenObj->SetActive(value); }

// The steps started since the overlay was made, and those stored on the phone.

bool TutorialUI::IsClearTutorial(int32_t index) const { return std::ranges::count(_ClearTutorialList, index) > 0; }

void TutorialUI::AddClearTutorial(int32_t index) {
  if (!IsClearTutorial(index)) _ClearTutorialList.push_back(index);
}

void TutorialUI::RemoveClearTutorial(int32_t index) { std::erase(_ClearTutorialList, index); }

// The doubled underscore between the words is what phones already hold.
std::string TutorialUI::ClearTutorialKey() {
  const auto user = UserInfo::Instance();
  return FormatText("{0}.SaveTutorial_", SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" +
                                             (user ? user->SelectCharName : std::string())) +
         "_SaveTutorial";
}

void TutorialUI::LoadClearTutorial() {
  const std::string stored = SafePlayerPrefs::GetString(ClearTutorialKey());
  if (stored.empty()) return;
  _ClearTutorialPlayerPrefasList.clear();
  ForEachPart(stored, ',', [this](std::string_view piece) {
    // A piece that is no number is passed over: only this class writes the value.
    if (const auto index = ParseNumber<int32_t>(piece)) _ClearTutorialPlayerPrefasList.push_back(*index);
    return true;
  });
}

void TutorialUI::SaveClearTutorial(int32_t index) {
  if (IsExistSaveClearTutorialList(index)) return;
  _ClearTutorialPlayerPrefasList.push_back(index);
  std::string joined;
  for (const int32_t each : _ClearTutorialPlayerPrefasList)
    joined += (joined.empty() ? "" : ",") + std::to_string(each);
  SafePlayerPrefs::SetString(ClearTutorialKey(), joined);
}

void TutorialUI::AllDeleteClearTutorial() {
  _ClearTutorialPlayerPrefasList.clear();
  SafePlayerPrefs::SetString(ClearTutorialKey(), "");
}

bool TutorialUI::IsExistSaveClearTutorialList(int32_t index) const {
  return std::ranges::count(_ClearTutorialPlayerPrefasList, index) > 0;
}

// The markers of the tutorial map and the trigger that follows the player across it.

void TutorialUI::PlaceMarker(Ref<SceneObject>& marker, const std::string& effect, SceneObject& parent, Vec3 position,
                             int layer) {
  const auto place = [position, layer, &parent](SceneObject& object) {
    object.SetParent(&parent);
    object.SetLocalPosition(position);
    object.SetLayerRecursively(layer);
  };
  if (marker) return place(*marker);
  const Ref<TutorialUI> self = this;
  Helpers::CreateEffect(effect, parent, nullptr, position, Vec3(0), [self, &marker, place](Ref<SceneObject> made) {
    if (!made || !self) return;
    marker = made;
    place(*made);
  });
}

void TutorialUI::MakeUnitTouchEffect(Ref<Unit2D> target) {
  _Delays.push_back(After(this, 0.5, [this, target] {
    if (!target || !target->TitleUI()) return;
    PlaceMarker(_Effect_UnitTouch_Inst, "effect_ui_touch_002", target->TitleUI()->Object(), {0, 70, 0}, kUiEffectLayer);
  }));
}

void TutorialUI::MakeTileTouchEffect() {
  _Delays.push_back(After(this, 0.5, [this] {
    TriggerCount = 2;
    _TutorialTriggerTop = {-3, 20};
    _TutorialTriggerBottom = {1, 10};
    if (const auto scene = BattleSceneController::Instance()) {
      PlaceMarker(_Effect_TileTouch_Inst, "effect_ui_touch_001", scene->UnitsParent(), {-1.03F, 1, 14},
                  kOverUiEffectLayer);
    }
  }));
}

void TutorialUI::CheckTutorialTriger() {
  if (TutorialEnded() || _NowTutorialIndex < 1) return;
  if (!_MyUnit2D) {
    _MyUnit2D = EntityManager::MyUnit();
    return;
  }
  if (_NowTutorialIndex != 2000005) return;
  const Vec3 at = _MyUnit2D->Object().Position();
  const bool inside = _TutorialTriggerTop.x <= at.x && at.x <= _TutorialTriggerBottom.x &&
                      _TutorialTriggerBottom.y <= at.z && at.z <= _TutorialTriggerTop.y;
  if (!inside || !_Effect_TileTouch_Inst) return;
  if (TriggerCount == 2) {
    _Effect_TileTouch_Inst->SetLayerRecursively(kUnitLayer);
    OnBlackScreen(false);
    StopUI(false);
    _Effect_TileTouch_Inst->SetLocalPosition({-8.03F, 1, 14.5F});
    _TutorialTriggerTop = {-10, 20};
    _TutorialTriggerBottom = {-6, 10};
    TriggerCount = 1;
  } else if (TriggerCount == 1) {
    ReleaseResource(_Effect_TileTouch_Inst);
    if (const auto battle = Battle::Instance()) battle->MoveBlock = false;
    if (const auto goal = EntityManager::Instance()->GetEntityByUnitIndex(kWalkGoalUnit); goal && goal->TitleUI()) {
      PlaceMarker(_Effect_UnitTouch_Inst, "effect_ui_touch_002", goal->TitleUI()->Object(), {0, 70, 0}, kUiLayer);
    }
    TriggerCount = 0;
  }
}

void TutorialUI::ReleaseResource(Ref<SceneObject>& marker) {
  if (const auto object = std::exchange(marker, nullptr)) object->Destroy();
}

void TutorialUI::AllResourceRemove() {
  ReleaseResource(_Effect_UnitTouch_Inst);
  ReleaseResource(_Effect_TileTouch_Inst);
}

}  // namespace farland
