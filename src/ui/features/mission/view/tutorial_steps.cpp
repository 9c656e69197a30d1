// What each tutorial step does as it starts. The controls are found by their layout paths; a step whose control is
// not shown skips the focus, or ends where the step cannot go on without it.

#include "ui/features/mission/view/tutorial_steps.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "field/battle.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/window.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

// A talk on offer without a quest falls through to the quest manager, so an open talk alone does
// not decide the result.
Checked<const TBL::FLM_Quest::Quest> tutorial::NowQuest() {
  if (const auto* talk = EngineLocal<OfferedTalk>().Get()) {
    if (const auto quest = talk->quest()) return quest;
  }
  const auto quests = QuestManager::Instance();
  return quests ? quests->GetNowQuest() : nullptr;
}

// Null when there is no current quest or no control for its item, so callers check the slot before
// framing it.
Ref<SceneObject> tutorial::QuestItemSlot() {
  const auto quest = NowQuest();
  return quest ? ControlShowing(Showing::BagItem, static_cast<int32_t>(quest->ItemIndex)) : nullptr;
}

Ref<SceneObject> tutorial::InventoryRoot() { return FindControl(kInventoryRoot); }

bool tutorial::IsInventoryOpen() { return static_cast<bool>(InventoryRoot()); }

void tutorial::OpenInventory() { Ask(TutorialAsk::OpenBag); }

void tutorial::CloseInventory() {
  if (IsInventoryOpen()) Ask(TutorialAsk::CloseBag);
}

// An object of that name without a WindowBase counts as closed, just like a missing one.
bool tutorial::IsWindowOpen(const char* name) {
  const auto window = SceneObject::FindAnywhere(name);
  const auto* base = window ? window->Peek<WindowBase>() : nullptr;
  return base && base->Opened();
}

bool tutorial::IsQuickSlotSettingOpen() {
  const auto setting = SceneObject::FindAnywhere(kQuickSlotSetting);
  const auto base = setting ? setting->Find("Base") : nullptr;
  return base && base->ActiveSelf();
}

// With no scene check on offer this is false, so the wait in TutorialPlayerIEnumerator passes at
// once.
bool tutorial::ScenePlaying() {
  const auto* playing = EngineLocal<OfferedScenePlaying>().Get();
  return playing && (*playing)();
}

// Runs after the player routine has cleared the last step, set _NowTutorialIndex and started
// _Boxes, which the picks below read. Afterwards the routine blocks taps briefly if the overlay is
// up.
void TutorialUI::OpenStep(int32_t tutorialIndex) {
  // A null target changes nothing: the step stays current without an overlay.
  const auto focus = [this](Ref<SceneObject> target) {
    if (!target) return;
    PickTutorialObj(target, true, nullptr);
    OnUI(true);
  };
  // Both calls are needed: ClearTutorial resets the step, but only OnUI(false) takes the overlay
  // down and lifts the logic pause.
  const auto end = [this] {
    ClearTutorial();
    OnUI(false);
  };
  // ClearTutorial undoes this block except for steps 2000002 to 2000004: 1000002 gives movement
  // back as it ends, 2000002 carries it into the next step.
  const auto block = [](bool value) {
    if (const auto battle = Battle::Instance()) battle->MoveBlock = value;
  };
  switch (tutorialIndex) {
    case 1000001:
    case 1000007: return SettingImgGuider(tutorialIndex);
    case 1000002: block(true); [[fallthrough]];
    case 1000004:
    case 1000008:
    case 1000011:
    case 1000012:
    case 1000013:
    case 1000026:
      // With the bag already open there is no button to tap, so the step moves on and raises the
      // open event itself, with -1 in place of a quest item.
      if (!tutorial::IsInventoryOpen()) return focus(FindControl(tutorial::kInventoryBtn));
      _Boxes.Advance();
      OnUI(true);
      return CheckTutorial(TutorialType::OPENINVENTORY, -1);
    case 1000005:
      tutorial::OpenInventory();
      // No quest leaves the step current, whereas a quest whose slot is not found ends it.
      if (!tutorial::NowQuest()) return;
      if (const auto slot = tutorial::QuestItemSlot()) {
        PickTutorialObj(slot, true, tutorial::InventoryRoot());
        OnUI(true);
        // ClearTutorial does not release this hold; OffTutorialLock does.
        tutorial::Hold(TutorialHold::QuickFormScroll);
        return;
      }
      return end();
    case 1000006:
    case 2000001: return focus(FindControl(tutorial::kStateBtn));
    case 1000010:
      if (tutorial::IsWindowOpen(tutorial::kSkillWindow)) {
        tutorial::Ask(TutorialAsk::ShowAllSkillGroups);
        _Boxes.Advance();
        OnUI(true);
        return CheckTutorial(TutorialType::OPENSKILLUI, -1);
      }
      if (const auto button = FindControl(tutorial::kSkillBtn)) {
        ReturnFocus(true);
        focus(button);
      }
      return;
    // Goes through TutorialPlayer, so 1000030 is recorded as started too, and nothing comes up if
    // it already was.
    case 1000014: return TutorialPlayer(1000030);
    case 1000016:
      if (const auto guilds = GuildManager::Instance(); guilds && guilds->IsJoinGuild()) {
        // The step ends first, so its overlay and pause are gone before the reward is asked for.
        end();
        return tutorial::Ask(TutorialAsk::ReceiveQuestReward);
      }
      tutorial::Ask(TutorialAsk::EndTalks);
      return focus(FindControl(tutorial::kExtendBtn));
    case 1000017:
    case 1000030:
      tutorial::Ask(TutorialAsk::EndTalks);
      if (const auto layers = BattleUIController::Instance()) layers->CloseAllOpenMenu();
      tutorial::CloseInventory();
      // The minimap, not the search, so that its full-map button shows.
      tutorial::Ask(TutorialAsk::ShowMiniMap);
      return focus(FindControl(tutorial::kMiniMapBtn));
    case 1000019:
      if (tutorial::IsQuickSlotSettingOpen()) {
        _Boxes.Advance();
        OnUI(true);
        return CheckTutorial(TutorialType::OPENQUICKSLOTSETTING, -1);
      }
      return focus(FindControl(tutorial::kQuickSlotSettingBtn));
    case 1000027:
    case 1000028:
    case 2000003:
      // Asked before the search, since a tracker that is not shown cannot be framed.
      tutorial::Ask(TutorialAsk::ShowQuestTracker);
      if (const auto tracker = FindControl(tutorial::kQuestTrackerBtn)) {
        PickTutorialObj(tracker, true, nullptr);
        OnUI(true);
        _Delays.push_back(After(this, 0.2, [this] { FocusObjCanvasRefresh(); }));
      }
      return;
    case 1000029:
      tutorial::OpenInventory();
      // These holds outlast end() below; OffTutorialLock lets them go, for instance on a tap on
      // the held close button once no step is current.
      TutorialOpenInventoryLockProcess();
      if (const auto slot = tutorial::QuestItemSlot()) {
        ReturnFocus(true);
        return focus(slot);
      }
      return end();
    case 2000000:
      if (const auto menu = TopMenuController::Instance()) menu->OnClick_CloseBtn();
      tutorial::Ask(TutorialAsk::CloseSkills);
      return tutorial::CloseInventory();
    case 2000002:
      // This step raises no overlay: the marker appears over the unit half a second later, and a
      // tile tap lifts the black screen.
      if (const auto unit = EntityManager::Instance()->GetEntityByUnitIndex(tutorial::kFirstTalkUnit)) {
        block(true);
        StopUI(true);
        OnBlackScreen(true);
        return MakeUnitTouchEffect(unit);
      }
      return end();
    // CheckTutorialTriger carries this step on in two stages: a player at x -1, z 14 is inside the
    // first area, which restores the UI; x -8, z 14 is inside the second, which frees movement.
    case 2000005:
      OnBlackScreen(true);
      StopUI(true);
      block(true);
      return MakeTileTouchEffect();
    // A step without a case, such as 1000003, still becomes current but shows nothing from here.
    default: return;
  }
}

}  // namespace farland
