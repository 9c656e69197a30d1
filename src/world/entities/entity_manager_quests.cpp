#include "data/state/quest_progress.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "world/entities/entity_manager.h"
#include "world/targeting/field_targets.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

void ForgetOffers(const Unit2D& unit) {
  if (const auto quests = QuestProgress::Kept()) quests->ClearReceiveAndCompleteList(unit.EntityType);
}

}  // namespace

void EntityManager::AddQuest() {
  for (const Ref<Unit2D>& unit : Units()) {
    ForgetOffers(*unit);
    unit->CheckQuestMark(false);
    unit->CheckAssociateSubQuest();
  }
}

void EntityManager::UpdatePlayerInfo() {
  RefreshIdleUnitMarks([](Unit2D&) {});
}

void EntityManager::OnUpdateQuest(const Shared<QuestInfo>& quest) {
  if (!quest) return;
  const auto row = TableManager::GetQuest(quest->QuestIndex);
  const bool talkIsOver = quest->CompletedState && row && FLM_Extentions::IsQuestNPCAssociate(row->ChallengeType);
  RefreshIdleUnitMarks([&](Unit2D& clicked) {
    if (talkIsOver) clicked.OnQuestAssociated(false, row->QuestType);
  });
}

void EntityManager::DeleteQuest(const Shared<QuestInfo>& quest) {
  if (!quest) return;
  for (const Ref<Unit2D>& unit : Units()) {
    ForgetOffers(*unit);
    unit->DeleteQuestTargetMark(quest->QuestIndex);
    unit->CheckAssociateSubQuest();
  }
}

// A mark shares its outline with the selection, so the units that the player is busy with are spared.
void EntityManager::RefreshIdleUnitMarks(const std::function<void(Unit2D&)>& forClicked) {
  const auto targets = FieldTargets::Held();
  for (const Ref<Unit2D>& unit : Units()) {
    if (unit->IsMyEntity() || unit->IsDeath() || (targets && targets->AttackTarget() == unit.Get())) continue;
    const bool clicked = targets && targets->ClickUnit() == unit;
    ForgetOffers(*unit);
    if (!clicked) unit->CheckQuestMark(false);
    unit->CheckAssociateSubQuest();
    if (clicked) forClicked(*unit);
  }
}

}  // namespace farland
