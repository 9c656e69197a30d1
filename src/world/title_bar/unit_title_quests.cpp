/*
 * Shows a unit's quest marks and the effect that goes with them, and publishes what they show as
 * facts. ShowQuestMark handles a main quest itself and passes story and sub quests to
 * ShowSubQuestMark, then sets the effect from the state both have left. The monster marks are
 * switched separately and have no bearing on the effect.
 */
#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/image.h"
#include "foundation/facts.h"
#include "world/effects/effect_manager.h"
#include "world/title_bar/title_bar_facts.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

void TellQuestMark(const Unit2D& unit, TBL::QuestType questType, bool show, bool isEnable, bool isComplete) {
  Publish(UnitQuestMarked{unit, questType, show, isEnable, isComplete});
}

// Completion wins over enablement; with neither, story and sub quests share one picture.
const char* SubQuestSprite(TBL::QuestType questType, bool isComplete, bool isEnable) {
  const bool story = questType == TBL::QuestType_Story;
  if (isComplete) return story ? "common_icon_queststory_02" : "common_icon_questsub_02";
  if (isEnable) return story ? "common_icon_queststory_01" : "common_icon_questsub_01";
  return "common_icon_quest_00";
}

}  // namespace

void UnitTitleUI::ShowQuestMark(bool show, const Unit2D& unit, TBL::QuestType questType, bool isComplete,
                                bool isEnable) {
  if (questType == TBL::QuestType_Main) {
    ShowPart(&UnitTitleUI::_QuestMark, show);
    if (show) Publish(MainQuestMarkShown{unit});
    // A main quest's change is told only where the bar has a sub quest mark that is not showing.
    if (Has(&UnitTitleUI::_SubQuestMark) && !IsShown(_SubQuestMark)) {
      TellQuestMark(unit, questType, show, isEnable, isComplete);
    }
  } else if (questType == TBL::QuestType_Story || questType == TBL::QuestType_Sub) {
    ShowSubQuestMark(show, unit, questType, isComplete, isEnable);
  }
  // Has also counts parts that are still to be made. A sub quest neither complete nor enabled may
  // show its mark, but _SubActive is then false and the mark alone brings no effect.
  if (Has(&UnitTitleUI::_QuestMark) && Has(&UnitTitleUI::_SubQuestMark)) {
    CheckEffectTouchEffect(IsShown(_QuestMark) || (IsShown(_SubQuestMark) && _SubActive));
  }
}

void UnitTitleUI::ShowSubQuestMark(bool show, const Unit2D& unit, TBL::QuestType questType, bool isComplete,
                                   bool isEnable) {
  _SubActive = isComplete || isEnable;
  // A mark that is not shown takes its picture as it is shown.
  if (show && !IsShowMainQuestMark()) Made(&UnitTitleUI::_SubQuestMark);
  if (_SubQuestMark) {
    VessaAddressableManager::SetImageSprite(_SubQuestMark, "atlas_common",
                                            SubQuestSprite(questType, isComplete, isEnable));
  }
  TellQuestMark(unit, questType, show, isEnable, isComplete);
  Show(_SubQuestMark, show && !IsShowMainQuestMark());
  // Told after the sub quest's fact, so that the main mark, which keeps the other hidden, is the
  // last one told.
  if (IsShowMainQuestMark()) TellQuestMark(unit, TBL::QuestType_Main, true, isEnable, isComplete);
}

void UnitTitleUI::CheckEffectTouchEffect(bool bshow) {
  if (!bshow) {
    if (const auto alarm = std::exchange(_Effect_UI_Touch, nullptr)) alarm->DoDestory();
  } else if (_Effect_UI_Touch) {
    _Effect_UI_Touch->SetActive(true);
  } else if (_QuestParent) {
    // The slot fills only once the effect has been created; if two requests overlap, the later
    // arrival destroys the earlier.
    ShowEffect("effect_ui_quest_alarm", *_QuestParent, &UnitTitleUI::_Effect_UI_Touch, Vec3(1));
  }
}

void UnitTitleUI::OnQuestMonsterMark(TBL::QuestType questType, bool value) {
  // None with false clears all three marks; None with true changes nothing.
  const bool clear = questType == TBL::QuestType_None && !value;
  if (clear || questType == TBL::QuestType_Main) ShowPart(&UnitTitleUI::_MainQuestMonsterMark, value);
  if (clear || questType == TBL::QuestType_Story) ShowPart(&UnitTitleUI::_StoryQuestMonsterMark, value);
  if (clear || questType == TBL::QuestType_Sub) ShowPart(&UnitTitleUI::_SubQuestMonsterMark, value);
}

void UnitTitleUI::HideQuestmark() {
  _SubActive = false;
  // Hidden but kept in its slot, so CheckEffectTouchEffect(true) can wake it instead of creating
  // another.
  Show(_Effect_UI_Touch, false);
  Show(_QuestMark, false);
  Show(_SubQuestMark, false);
  OnQuestMonsterMark(TBL::QuestType_None, false);
}

bool UnitTitleUI::IsShowMainQuestMark() const { return IsShown(_QuestMark); }

bool UnitTitleUI::IsShowSubQuestMark() const { return IsShown(_SubQuestMark) || IsShown(_StoryQuestMonsterMark); }

bool UnitTitleUI::IsShowNpcMark() const { return IsShown(_NpcMark); }

}  // namespace farland
