/*
 * Works out which quest marks a unit shows, from the quests that the player holds and from those
 * that the unit's own table row issues. CheckQuestMark folds the held quests into one flag per
 * quest type and passes each to OnQuestAssociated, which sets the title bar and, for a town NPC,
 * the outline. CheckAssociateSubQuest files each issued quest in QuestProgress as complete,
 * receivable or locked, and only then asks it for the mark that sums them up. Both read the
 * player's state through QuestProgress::Kept and do nothing to the marks of issued quests while it
 * is null.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/quest_progress.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using Quest = TBL::FLM_Quest::Quest;

constexpr Color kQuestOutline{0, 1, 0, 1};

// Also answers false while there is no character, and CanOffer relies on that when it reads
// CharacterInfo further down without a test of its own.
bool IsIssuable(const Quest& quest) {
  const auto character = CharacterInfo::Instance();
  return character && character->CharInfo.CharLv.Get() >= quest.IssueLevel;
}

// Compares by value across signed and unsigned types, so a negative EntityType cannot match a
// large unsigned index.
bool IsQuestsUnit(const Unit2D& unit, const Quest& quest) { return std::cmp_equal(quest.UnitIndex, unit.EntityType); }

// A quest that leaves a kind open must not match every unit whose row does the same.
bool IsOfQuestsKind(const Unit2D& unit, const Quest& quest) {
  return (quest.UnitType != TBL::UnitType_None && quest.UnitType == unit.UnitType) ||
         (quest.SpeciesType != TBL::SpeciesType_None && quest.SpeciesType == unit.SpeciesType);
}

// A shop NPC matches by the type of its shop, not by the shop's index, so several sellers of the
// same type can qualify for one quest.
bool SellsQuestsGoods(const Unit2D& unit, const Quest& quest) {
  if (quest.ChallengeType != TBL::ChallengeType_Buy || unit.UnitType != TBL::UnitType_ShopNpc) return false;
  const auto setting = TableManager::GetUnitShopSetting(unit.EntityType);
  const auto shop = TableManager::GetShop(quest.ShopIndex);
  return setting && shop && setting->BaseShopType == shop->ShopType;
}

bool CanOffer(const QuestProgress& quests, const Quest& quest) {
  // One finished quest of the list is enough to unlock this one. An empty list unlocks nothing,
  // since any_of is false for it.
  const bool unlocked = std::ranges::any_of(quest.IssueQuestIndex, [&](uint32_t index) {
    const auto earlier = quests.GetQuestInfo(static_cast<int32_t>(index));
    return earlier && earlier->IsFinished();
  });
  if (!unlocked || !FLM_Extentions::IsStoryOrSub(quest.QuestType) || !IsIssuable(quest)) return false;
  // The zero value leaves the quest open to characters of any tendency.
  if (quest.IssueTendType == TBL::TendType{}) return true;
  const auto tend = TableManager::GetSystemTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  return tend && tend->TendType == quest.IssueTendType;
}

// Calls `visit(row, finished)` for each of the player's quests whose units get a mark.
template <class Visit>
void ForMarkingQuests(Visit visit) {
  const QuestProgress* quests = QuestProgress::Kept();
  if (!quests) return;
  for (const Shared<QuestInfo>& info : quests->Records().Values()) {
    const auto quest = TableManager::GetQuest(info->QuestIndex);
    // A record whose quest row is missing is passed over, as is a type that gets no emphasis. A
    // quest counts as finished from its completion on, whether or not the reward has been taken.
    if (quest && Helpers::IsQuestTypeUnitEmphasis(quest->QuestType))
      visit(*quest, info->Reward || info->CompletedState);
  }
}

}  // namespace

bool Unit2D::IsCatchUnitInQuest(const Quest& quest) const {
  // The group is tested against None first, or a quest without a group would match each unit
  // without one.
  return IsQuestsUnit(*this, quest) ||
         (quest.EnemyGroupType != TBL::Enemy_None && quest.EnemyGroupType == EnemyGroupType);
}

void Unit2D::RefreshQuestMarks(bool ignoreDeath) {
  CheckQuestMark(ignoreDeath);
  // CheckQuestMark reaches this step only through town NPCs, and returns early for the dead, so it
  // is called here for the remaining units.
  CheckAssociateSubQuest();
}

void Unit2D::CheckQuestMark(bool ignoreDeath) {
  if (IsDeath() && !ignoreDeath) return;
  bool main = false, story = false, sub = false;
  ForMarkingQuests([&](const Quest& quest, bool finished) {
    if (IsCatchUnitInQuest(quest) ? finished || !IsIssuable(quest) : !IsOfQuestsKind(*this, quest)) return;
    if (IsQuestsUnit(*this, quest) && quest.ChallengeType == TBL::ChallengeType_Talk &&
        FLM_Extentions::IsStoryOrSub(quest.QuestType)) {
      // For a talk quest the named unit is the one to speak to, so the quest is filed with it as
      // ready to complete. Kept needs no test, because ForMarkingQuests visits nothing when it is
      // null.
      QuestProgress::Kept()->AddCompleteQuest(quest.QuestType, EntityType, static_cast<int32_t>(quest.Index));
    }
    main |= quest.QuestType == TBL::QuestType_Main;
    story |= quest.QuestType == TBL::QuestType_Story;
    sub |= quest.QuestType == TBL::QuestType_Sub;
  });
  OnQuestAssociated(story, TBL::QuestType_Story);
  OnQuestAssociated(sub, TBL::QuestType_Sub);
  OnQuestAssociated(main, TBL::QuestType_Main);
}

bool Unit2D::OnQuestAssociated(bool isOn, TBL::QuestType questType) {
  // The player's own unit takes no mark, which is the one case that answers false. For the others,
  // no hit points left turns any request into switching off.
  if (IsMyEntity()) return false;
  if (Stat.CurHP == 0) isOn = false;
  if (!FLM_Extentions::IsTownNPC(SpeciesType)) {
    if (_unitTitleUI) _unitTitleUI->OnQuestMonsterMark(questType, isOn);
    return true;
  }
  SetOutline(isOn, kQuestOutline);
  if (_unitTitleUI) _unitTitleUI->ShowQuestMark(isOn, *this, questType, true, true);
  // Lets the mark for issued quests have the last word over the one just set. A unit that issues
  // none returns early there and keeps it.
  CheckAssociateSubQuest();
  return true;
}

void Unit2D::CheckAssociateSubQuest() {
  const auto row = TableManager::GetUnit(EntityType);
  // A zero in the first place means that the unit issues no quests, just as an empty list does.
  if (!row || row->IssueQuestIndex.empty() || row->IssueQuestIndex.front() == 0) return;
  QuestProgress* quests = QuestProgress::Kept();
  if (!quests) return;
  for (const uint32_t offered : row->IssueQuestIndex) {
    const auto quest = TableManager::GetQuest(offered);
    if (!quest) continue;
    const auto index = static_cast<int32_t>(offered);
    if (const auto held = quests->GetQuestInfo(index)) {
      // A quest that is held but still under way, or already rewarded, is filed nowhere. Of offers
      // 11 and 12, with 11 completed but unrewarded and 12 not held, 11 goes to the complete ones
      // and 12 to the receivable or locked ones, as CanOffer decides.
      if (held->CompletedState && !held->Reward) quests->AddCompleteQuest(quest->QuestType, EntityType, index);
    } else if (CanOffer(*quests, *quest)) {
      quests->AddReceiveQuest(quest->QuestType, EntityType, index);
    } else {
      quests->AddLockQuest(EntityType, index);
    }
  }
  if (!_unitTitleUI) return;
  // Read after the loop, since the answer depends on what the loop has just filed.
  const QuestMark mark = quests->GetQuestMark(EntityType);
  _unitTitleUI->ShowQuestMark(mark.Show, *this, mark.QuestType, mark.IsComplete, mark.IsEnable);
}

bool Unit2D::CheckAssociateQuest() const {
  if (IsDeath()) return false;
  bool associated = false;
  ForMarkingQuests([&](const Quest& quest, bool finished) {
    // The walk over the quests cannot be broken off, so once one matches the remaining visits
    // return at once.
    if (associated || finished || !IsIssuable(quest)) return;
    associated = IsCatchUnitInQuest(quest) || IsOfQuestsKind(*this, quest) || SellsQuestsGoods(*this, quest);
  });
  return associated;
}

void Unit2D::DeleteQuestTargetMark(int32_t deletedQuestIndex) {
  // An index below 1 is not looked up and yields null, so one test below covers both it and a
  // missing row.
  const auto quest = deletedQuestIndex < 1 ? nullptr : TableManager::GetQuest(deletedQuestIndex);
  if (quest && Helpers::IsQuestTypeUnitEmphasis(quest->QuestType) && IsCatchUnitInQuest(*quest)) {
    OnQuestAssociated(false, quest->QuestType);
  }
}

}  // namespace farland
