/*
 * Puts a frame and a text box on the control that the current quest calls for. A repeating check
 * started in OnStart runs CheckGuiderState, then GuideCheckForNowQuest, which picks a guide type,
 * then GuidePlayer, which starts the OpenGuide routine that finds the control and lays the frame.
 * ClearGuide is the way back: it stops that routine and hides the frame through ReturnFocus. The
 * frame's own active flag doubles as the sign that a hint is up, and while it is set the check
 * picks no further hint.
 */
#include "ui/features/mission/view/guide_ui.h"

#include "engine/scene/layout_registry.h"

#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/guide_focus_effect.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"
#include "ui/framework/window.h"
#include "world/entities/entity_manager.h"
#include "world/map/map_facts.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr double kCheckInterval = 1.5;

// A missing quest manager counts as done, which keeps the hints off. A caller that has seen false
// here may therefore use QuestManager::Instance() without a check of its own, as CheckGuiderState
// does.
bool GuideQuestDone() {
  const auto quests = QuestManager::Instance();
  return !quests || quests->IsGuideClear();
}

bool TutorialQuestDone() {
  const auto quests = QuestManager::Instance();
  return !quests || quests->IsTutorialClear();
}

// The layout name of the shop's window, over which no hint comes up.
constexpr const char* kShopWindow = "Shop";

bool AutoOn() {
  const auto buttons = ActionButton::Instance();
  return buttons && buttons->IsAuto();
}

}  // namespace

FARLAND_COMPONENT(GuideUI);

// PickGuideObj takes the first record whose type matches, so of two hints with the same type the
// earlier one in the layout is shown.
void GuideUI::Configure(LayoutReader& reader) {
  for (LayoutReader& record : reader.Records("Hint")) {
    GuideData& data = _GuideDatas.emplace_back();
    record.Read("type", data.GuideDataType);
    record.Read("direction", data.GuideDirection);
    record.Read("desc", data.GuideDesc);
  }
  reader.Read("focusAddPos", FocusAddPos);
}

// The base call comes first because IsInstance depends on it; a second copy of the component stops
// there and hears nothing. With AttackBtnCount at 2, the first press during the attack quest
// leaves 1 and the hint still points at the attack button; the second leaves 0, and OpenGuide then
// turns to auto-battle.
void GuideUI::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<MapCreated>(this, [this](const MapCreated& map) { CheckGuiderLock(map.MapName); });
  ActionButton::OfferAttackLessons(this, [this] { return AttackBtnCount; });
  Hear<AttackButtonPressed>(this, [this] {
    const auto quests = QuestManager::Instance();
    if (!quests || quests->IsGuideClear()) return;
    ClearGuide();
    if (quests->IsAttackGuideQuest()) MinusAttackCount();
  });
  // The auto-hunt's hint closes as the switch is turned on (the switch's own rule), not as it is turned off.
  Hear<AutoHuntSwitching>(this, [this](const AutoHuntSwitching& switching) {
    if (switching.on) CheckCloseGuide(GuideType::KILLMONSTERAUTO);
  });
}

// The level is read when a map is created: level 4 on "map_tutorial_10001" locks the hints, level
// 5 there or any level on another map frees them. Without CharacterInfo the lock keeps its value,
// which starts as true.
void GuideUI::CheckGuiderLock(const std::string& mapName) {
  if (const auto character = CharacterInfo::Instance()) {
    GuiderLock = mapName == "map_tutorial_10001" && character->CharInfo.CharLv.Get() <= 4;
  }
}

// The frame has to be hidden before the first check, since IsCanGuideOn takes an active frame for
// a hint already showing and would refuse all others. A character whose guide quest is done gets
// no timer.
void GuideUI::OnStart() {
  _FocusEffect->SetActive(false);
  Hear<QuestTriggerFinished>(this, [this] { ClearGuide(); });
  if (!GuideQuestDone()) Every(this, kCheckInterval, [this] { CheckGuiderState(); });
}

// A hint is for a player who stands idle: moving or having an attack target takes it down, and a
// later turn of the timer can bring it back.
void GuideUI::CheckGuiderState() {
  if (GuideQuestDone()) return;
  const auto me = EntityManager::MyUnit();
  if (!me) return;
  const auto battle = Battle::Instance();
  if (me->IsMoving() || (battle && battle->AttackTarget())) return ClearGuide();
  if (const auto quest = QuestManager::Instance()->GetNowQuest()) GuideCheckForNowQuest(*quest);
}

// Once the tutorial quest is done, the kind of quest no longer matters: the hint points at the
// quest tracker, unless auto-battle is on. Before that, the challenge type decides first, and the
// teleport type is looked at just for challenges that the switch leaves open.
void GuideUI::GuideCheckForNowQuest(const TBL::FLM_Quest::Quest& nowQuest) {
  if (GuiderLock || !IsCanGuideOn()) return;
  if (TutorialQuestDone()) {
    if (AutoOn()) return;
    ReturnFocus();
    return GuidePlayer(GuideType::MOVEQUEST);
  }
  switch (nowQuest.ChallengeType) {
    case TBL::ChallengeType_None:
    case TBL::ChallengeType_AssistParty:
      ReturnFocus();
      return GuidePlayer(QuestManager::Instance()->IsAttackGuideClear() ? GuideType::KILLMONSTERAUTO
                                                                        : GuideType::KILLMONSTERATTACK);
    case TBL::ChallengeType_Talk:
    case TBL::ChallengeType_Trigger: ReturnFocus(); return GuidePlayer(GuideType::MOVEQUEST);
    default: break;
  }
  if (nowQuest.TeleportType == TBL::TeleportType_Walk) return CallMoveGuider();
  if (nowQuest.TeleportType != TBL::TeleportType_Move) return;
  const auto teleport = TableManager::GetTeleport(nowQuest.TeleportTypeValue);
  if (!teleport) return;
  nextTeleportIndex = teleport->StageIndex;
  CallMoveGuider();
}

// Points at the quest while its stage is another map than the current one. With nextTeleportIndex
// 3, map 3 gives no hint and map 5 gives one; a negative map index counts as elsewhere.
// std::cmp_not_equal compares the unsigned and the signed index by value, where a plain comparison
// would turn -1 into a large positive number.
void GuideUI::CallMoveGuider() {
  ClearGuide();
  const int32_t map = NetworkClient::Instance()->MapIndex;
  if (std::cmp_not_equal(nextTeleportIndex, map) || map < 0) GuidePlayer(GuideType::MOVEQUEST);
}

// The IsOnGuider test keeps the timer from laying the same hint again at each turn. Managers that
// do not exist hold nothing back, except the quest manager.
bool GuideUI::IsCanGuideOn() const {
  if (GuideQuestDone() || IsOnGuider()) return false;
  const auto tutorial = TutorialUI::Instance();
  if (tutorial && (tutorial->IsOnImgGuider() || tutorial->IsTutorialOn())) return false;
  const auto popups = PopupController::Instance();
  if (popups && popups->IsOnNeedResourceWindow()) return false;
  if (const auto* talk = EngineLocal<OfferedTalk>().Get(); talk && (talk->talking() || talk->advising())) return false;
  return !WindowBase::OpenNamed(kShopWindow);
}

// The quest and stat hints wait for a talk to end; the two combat hints open at once.
bool GuideUI::IsEnableToOpenUI(GuideType guideType) const {
  if (guideType != GuideType::MOVEQUEST && guideType != GuideType::STATEUP) return true;
  const auto* talk = EngineLocal<OfferedTalk>().Get();
  return !talk || !talk->talking();
}

// The type is stored before the checks, because CheckCloseGuide compares with it and PickGuideObj
// looks up the text by it. The opening runs through the one handle _Opening, so that ClearGuide
// can stop it while it still waits.
void GuideUI::GuidePlayer(GuideType guideType, bool /*checkQuestClear*/) {
  _NowGuideType = guideType;
  _GuideFocusEffect->OnTextGuide(!TutorialQuestDone());
  const auto tutorial = TutorialUI::Instance();
  switch (guideType) {
    case GuideType::MOVEQUEST:
      if (tutorial && tutorial->IsTutorialOn()) return;
      break;
    case GuideType::STATEUP:
      if (TutorialQuestDone()) return;
      break;
    case GuideType::KILLMONSTERAUTO:
    case GuideType::KILLMONSTERATTACK:
      if (AutoOn()) return;
      break;
    default: return;
  }
  RestartRoutine(_Opening, OpenGuide(guideType));
}

Routine GuideUI::OpenGuide(GuideType guideType) {
  co_await Until([this, guideType] { return IsEnableToOpenUI(guideType); });
  const auto tutorial = TutorialUI::Instance();
  // Looked at again here, since the lock or an image guide may have come up during the wait above.
  if (GuiderLock || (tutorial && tutorial->IsOnImgGuider())) co_return;
  Ref<SceneObject> target;
  const auto buttons = ActionButton::Instance();
  switch (guideType) {
    case GuideType::STATEUP: target = FindControl("StatPoints/StatPointArea"); break;
    case GuideType::MOVEQUEST:
      // ReturnFocus rather than ClearGuide: the latter stops _Opening, which is this very routine,
      // and resets the type that PickGuideObj needs.
      ReturnFocus();
      if (TutorialQuestDone()) {
        target = FindControl("QuestHelper/BgBtn");
      } else {
        // A newcomer is shown the main quest's line, with the left menu turned to the quests for it.
        Publish(TutorialAsked{TutorialAsk::ShowQuestTracker});
        target = FindControl("QuestHelper/MainQuestBtnArea");
      }
      break;
    case GuideType::KILLMONSTERAUTO:
      ReturnFocus();
      if (buttons) target = FindControl("CombatButtons/Auto");
      break;
    case GuideType::KILLMONSTERATTACK:
      ReturnFocus();
      if (buttons && AttackBtnCount < 1) {
        // The type changes after this call, so an AutoHuntSwitching heard during it does not match
        // KILLMONSTERAUTO yet, and CheckCloseGuide leaves this routine running while the tutorial
        // quest is open.
        buttons->OnAutoBtn(true);
        _NowGuideType = GuideType::KILLMONSTERAUTO;
        target = FindControl("CombatButtons/Auto");
      } else if (buttons) {
        target = FindControl("CombatButtons/Attack");
      }
      break;
    default: co_return;
  }
  // A control that is not found leaves the frame hidden, so a later check is free to try again.
  if (!target) co_return;
  PickGuideObj(target);
  _BaseGuideSpace->SetActive(true);
  _Clear.Lay(*_FocusEffect, *_BaseGuideSpace, *target, nullptr);
}

// Needs _NowGuideType set to the type being shown. A type without a hint record gets the frame but
// no change to the boxes. The frame is switched on last, once it is in place.
void GuideUI::PickGuideObj(Ref<SceneObject> target) {
  _FocusObj = target;
  FrameOver(*_FocusEffect, *target, FocusAddPos);
  const auto data = std::ranges::find(_GuideDatas, _NowGuideType, &GuideData::GuideDataType);
  if (data != _GuideDatas.end()) _Boxes.ShowBox(data->GuideDirection, data->GuideDesc);
  _FocusEffect->SetActive(true);
}

void GuideUI::ReturnFocus() {
  if (!_FocusObj) return;
  _FocusEffect->SetParent(&*_BaseGuideSpace);
  _FocusEffect->SetLocalScale(Vec3(1));
  _FocusEffect->SetActive(false);
  // _FocusObj is emptied before the target is switched, so a callback that comes back here during
  // the switching returns at the first line. Going off and on runs the target's enable callbacks
  // again and leaves it active whatever it was before.
  const Ref<SceneObject> target = std::exchange(_FocusObj, nullptr);
  if (!target) return;
  target->SetActive(false);
  target->SetActive(true);
}

// The routine stops first; one still waiting for a talk to end would otherwise put its hint up
// after the clearing.
void GuideUI::ClearGuide() {
  _Opening.Stop();
  ReturnFocus();
  _NowGuideType = GuideType::NONE;
}

// Closes a hint of the named type; after the tutorial quest, the type asked for makes no
// difference.
void GuideUI::CheckCloseGuide(GuideType guideType) {
  if (TutorialQuestDone() || guideType == _NowGuideType) ClearGuide();
}

bool GuideUI::IsOnGuider() const { return _FocusEffect->ActiveSelf(); }

}  // namespace farland
