// The server's notices of quest, achievement and mission progress. Entries that name no quest row are passed over, and
// the rest of the message is still read.

#include <optional>

#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/mission.h"
#include "protocol/messages/quest.h"
#include "rules/item_texts.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "world/effects/effect_manager.h"
#include "world/effects/floating_templates.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using QuestRow = QuestManager::QuestRow;

// Where the picked-up line floats, from the player's feet.
constexpr Vec3 kQuestItemOffset{-0.8F, 3.3F, -1.0F};

// Missions that were handed out, whole or as a change of the guild's.
// The missions' marks follow what they now hold: a mission that the notice finished waits for its reward.
void AddMissions(const ListView<flatbuffers::Offset<MissionInfo>>& entries) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const MissionInfo& entry : entries) {
    if (KnownRow(TableManager::GetQuest, "mission", entry.MissionIndex())) quests->AddQuestInfo(MissionRecord(entry));
  }
  quests->CheckSuccessMission();
}

// The period that a reset notice names; other values reset nothing.
std::optional<TBL::ResetTimeType> ResetPeriod(int8_t resetType) {
  const auto period = static_cast<TBL::ResetTimeType>(resetType);
  if (period < TBL::ResetTimeType_Day || period > TBL::ResetTimeType_Month) return std::nullopt;
  return period;
}

// A level achievement that is not yet met counts the character's level, not its stored progress.
int64_t AchievementValue(const QuestRow& row, const AchievementInfo& entry) {
  if (row.ChallengeType == TBL::ChallengeType_Level && !entry.CompletedState()) return CharacterInfo::CurrentLevel();
  return entry.ProgresValue();
}

void FloatQuestItemLine(const QuestRow& row) {
  if (!FLM_Extentions::IsValidTableString(row.UnitKillLocale)) return;
  const auto me = EntityManager::MyUnit();
  if (!me) return;
  EffectManager::CreateEffectGetQuestItem(FloatingTemplates::Current().QuestItem, me->Position() + kQuestItemOffset,
                                          TableManager::GetLocaleMessage(row.UnitKillLocale));
}

}  // namespace

FARLAND_HANDLER(STC_MISSION_ADD_NTF, packet) {
  AddMissions(packet.MissionInfoList());
  MissionHelper::CheckRepeatMission(false);
}

FARLAND_HANDLER(STC_MISSION_UPDATE_NTF, packet) { AddMissions(packet.MissionUpdateInfo()); }

FARLAND_HANDLER(STC_GUILD_MISSION_CHANGE_NTF, packet) {
  const auto missions = packet.NewMissionList();
  if (missions.empty()) {
    if (const auto quests = QuestManager::Instance()) {
      quests->QuestMissionDeleteByQuestType(TBL::QuestType_Mission_Random_Guild);
    }
  } else {
    AddMissions(missions);
  }
}

FARLAND_EMPTY_HANDLER(STC_GUILD_FIX_MISSION_ALL_DELETE);

FARLAND_HANDLER(STC_MISSION_RESET_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  if (const auto period = ResetPeriod(packet.ResetType())) quests->QuestMissionReset(*period);
  quests->CheckSuccessMission();
}

FARLAND_HANDLER(STC_MISSION_RANDOM_RESET_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  if (const auto period = ResetPeriod(packet.ResetType())) quests->QuestRandomMissionReset(*period);
  if (packet.FixMissionQuestType() != 0) {
    quests->QuestMissionDeleteByQuestType(static_cast<TBL::QuestType>(packet.FixMissionQuestType()));
  }
  quests->QuestMissionReset(packet.CompleteRewardMissionIndex());
  quests->CheckSuccessMission();
}

FARLAND_HANDLER(STC_ACHIEVEMENT_ADD_NTF, packet) {
  const auto quests = QuestManager::Instance();
  for (const AchievementInfo& entry : packet.AchievementUpdateInfo()) {
    if (!KnownRow(TableManager::GetQuest, "achievement", entry.AchievementIndex())) continue;
    if (quests) {
      quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.AchievementIndex(),
                                           .ProgresValue = entry.ProgresValue(),
                                           .CompletedState = entry.CompletedState()}));
    }
  }
}

FARLAND_HANDLER(STC_ACHIEVEMENT_UPDATE_NTF, packet) {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  for (const AchievementInfo& entry : packet.AchievementUpdateInfo()) {
    const auto row = KnownRow(TableManager::GetQuest, "achievement", entry.AchievementIndex());
    if (!row) continue;
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.AchievementIndex(),
                                         .ProgresValue = entry.ProgresValue(),
                                         .CompletedState = entry.CompletedState()}));
    if (AchievementValue(*row, entry) >= static_cast<int64_t>(row->ChallengeValue)) quests->CheckSuccsesAchievement();
  }
}

FARLAND_HANDLER(STC_QUEST_UPDATE_NTF, packet) {
  const auto quests = QuestManager::Instance();
  std::optional<QuestManager::Burst> burst;
  if (quests) burst.emplace(*quests);
  for (const QuestRunInfo& entry : packet.QuestUpdateInfo()) {
    const auto row = KnownRow(TableManager::GetQuest, "quest", entry.QuestIndex());
    if (!row) continue;
    if (quests) {
      quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = entry.QuestIndex(),
                                           .ProgresValue = entry.ProgresValue(),
                                           .CompletedState = entry.CompletedState()}));
    }
    FloatQuestItemLine(*row);
  }
}

// Not looked up: the quest window reads the row when it shows the record.
FARLAND_HANDLER(STC_QUEST_START_VAR_NTF, packet) {
  if (const auto quests = QuestManager::Instance()) {
    quests->AddQuestInfo(Share(QuestInfo{.QuestIndex = packet.QuestIndex()}));
  }
}

}  // namespace farland
