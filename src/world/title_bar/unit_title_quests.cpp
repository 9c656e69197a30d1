#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/image.h"
#include "rules/classifications.h"
#include "ui/features/map/mini_map_ui.h"
#include "ui/features/quest/quest_commands.h"
#include "ui/features/quest/quest_helper_ui.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

void MarkOnMiniMap(const Unit2D& unit, TBL::QuestType questType, bool show, bool isEnable, bool isComplete) {
  if (const auto map = MiniMapUI::Instance()) map->ShowQuestMark(unit, questType, show, isEnable, isComplete);
}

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
    Show(_QuestMark, show);
    const auto helper = QuestHelperUI::Instance();
    const auto me = EntityManager::MyUnit();
    if (show && helper && helper->_SelectIndex > 0 && me && FLM_Extentions::IsTownNPC(unit.SpeciesType) &&
        glm::distance(me->Position(), unit.Position()) < 5.5F) {
      quest::ReqEntityInteraction(unit.EntityId, unit.EntityType);
      helper->_SelectIndex = -1;
    }
    if (_SubQuestMark && !_SubQuestMark->ActiveSelf()) MarkOnMiniMap(unit, questType, show, isEnable, isComplete);
  } else if (questType == TBL::QuestType_Story || questType == TBL::QuestType_Sub) {
    ShowSubQuestMark(show, unit, questType, isComplete, isEnable);
  }
  if (_QuestMark && _SubQuestMark) {
    CheckEffectTouchEffect(_QuestMark->ActiveSelf() || (_SubQuestMark->ActiveSelf() && _SubActive));
  }
}

void UnitTitleUI::ShowSubQuestMark(bool show, const Unit2D& unit, TBL::QuestType questType, bool isComplete,
                                   bool isEnable) {
  _SubActive = isComplete || isEnable;
  if (_SubQuestMark) {
    VessaAddressableManager::SetImageSprite(_SubQuestMark, "atlas_common",
                                            SubQuestSprite(questType, isComplete, isEnable));
  }
  MarkOnMiniMap(unit, questType, show, isEnable, isComplete);
  Show(_SubQuestMark, show && !IsShowMainQuestMark());
  if (IsShowMainQuestMark()) MarkOnMiniMap(unit, TBL::QuestType_Main, true, isEnable, isComplete);
}

void UnitTitleUI::CheckEffectTouchEffect(bool bshow) {
  if (!bshow) {
    if (const auto alarm = std::exchange(_Effect_UI_Touch, nullptr)) alarm->DoDestory();
  } else if (_Effect_UI_Touch) {
    _Effect_UI_Touch->SetActive(true);
  } else if (_QuestParent) {
    ShowEffect("effect_ui_quest_alarm", *_QuestParent, &UnitTitleUI::_Effect_UI_Touch);
  }
}

void UnitTitleUI::OnQuestMonsterMark(TBL::QuestType questType, bool value) {
  const bool clear = questType == TBL::QuestType_None && !value;
  if (clear || questType == TBL::QuestType_Main) Show(_MainQuestMonsterMark, value);
  if (clear || questType == TBL::QuestType_Story) Show(_StoryQuestMonsterMark, value);
  if (clear || questType == TBL::QuestType_Sub) Show(_SubQuestMonsterMark, value);
}

void UnitTitleUI::HideQuestmark() {
  _SubActive = false;
  Show(_Effect_UI_Touch, false);
  Show(_QuestMark, false);
  Show(_SubQuestMark, false);
  OnQuestMonsterMark(TBL::QuestType_None, false);
}

bool UnitTitleUI::IsShowMainQuestMark() const { return IsShown(_QuestMark); }

bool UnitTitleUI::IsShowSubQuestMark() const { return IsShown(_SubQuestMark) || IsShown(_StoryQuestMonsterMark); }

bool UnitTitleUI::IsShowNpcMark() const { return IsShown(_NpcMark); }

}  // namespace farland
