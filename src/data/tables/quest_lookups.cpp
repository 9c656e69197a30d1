/*
 * Answers lookups of quests, missions, events, guides, directings, mails and notices from the
 * table roots loaded at the time of the call. Nothing is kept between calls, so each one fetches
 * its root anew. Lookups through Find use a list's key index, while the others scan the rows in
 * list order and give the first match or all matches. Where nothing matches, the result is an
 * empty pointer or an empty list, which the caller has to check.
 */
#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/guide_table.h"
#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "support/ordered_map.h"

namespace farland {

using namespace TBL;

Checked<const FLM_Quest::Quest> TableManager::GetQuest(int64_t questIndex) {
  return FLM_Quest::RootObject::root().Quest.Find(questIndex);
}

Rows<FLM_Quest::Quest> TableManager::GetQuestList(QuestType questType) {
  return FLM_Quest::RootObject::root().Quest.Where([&](const auto& row) { return row.QuestType == questType; });
}

Checked<const FLM_Quest::Talk> TableManager::GetQuestTalk(int64_t talkIndex) {
  return FLM_Quest::RootObject::root().Talk.Find(talkIndex);
}

Checked<const FLM_Quest::QuestMainDes> TableManager::GetQuestMainDes(int64_t key) {
  return FLM_Quest::RootObject::root().QuestMainDes.Find(key);
}

// The group is not the key of this list, so the rows are scanned, and the earliest wins if several
// share the group.
Checked<const FLM_Quest::Mission> TableManager::GetMission(int64_t questGroupId) {
  return FLM_Quest::RootObject::root().Mission.First([&](const auto& row) { return row.QuestGroupId == questGroupId; });
}

// Both ends of the level band count: a row with MinUserLv 10 and MaxUserLv 19 serves levels 10 and
// 19 but not 20. If bands of one type overlap, the earlier row wins.
Checked<const FLM_Quest::Mission> TableManager::GetMission(QuestType questType, int64_t level) {
  return FLM_Quest::RootObject::root().Mission.First(
      [&](const auto& row) { return row.QuestType == questType && row.MinUserLv <= level && level <= row.MaxUserLv; });
}

// Leaves the level out, so it can give another row than the overload above does for the same type.
Checked<const FLM_Quest::Mission> TableManager::GetMission(QuestType questType) {
  return FLM_Quest::RootObject::root().Mission.First([&](const auto& row) { return row.QuestType == questType; });
}

Checked<const FLM_Event::EventControl> TableManager::GetEventControl(int64_t eventIndex) {
  return FLM_Event::RootObject::root().EventControl.First([&](const auto& row) { return row.Index == eventIndex; });
}

Checked<const FLM_Event::EventControl> TableManager::GetEventControl(EventSubType subType) {
  return FLM_Event::RootObject::root().EventControl.First([&](const auto& row) { return row.EventSubType == subType; });
}

Checked<const FLM_Event::NormalEvent> TableManager::GetNormalEvent(int64_t eventIndex) {
  return FLM_Event::RootObject::root().NormalEvent.First([&](const auto& row) { return row.Index == eventIndex; });
}

// The event's EventQuest field holds a group number, not the key of one quest. The event must not
// be empty, since the predicate reads it for each row it tests.
Rows<FLM_Event::EventQuest> TableManager::GetEventQuest(Checked<const FLM_Event::EventControl> event) {
  return FLM_Event::RootObject::root().EventQuest.Where(
      [&](const auto& row) { return row.EventQuestGroup == event->EventQuest; });
}

// Rows are offered in file order under their QuestIndex. If QuestIndex runs 7, 8, 7, the second 7
// finds its key taken and the first row stays.
OrderedMap<uint32_t, Checked<const FLM_Event::EventQuest>> TableManager::GetEventQuestDic(
    Checked<const FLM_Event::EventControl> event) {
  OrderedMap<uint32_t, Checked<const FLM_Event::EventQuest>> quests;
  for (const auto quest : GetEventQuest(event)) quests.try_emplace(quest->QuestIndex, quest);
  return quests;
}

Checked<const FLM_Guide::Guide> TableManager::GetGuideQuestByKey(int64_t key) {
  return FLM_Guide::RootObject::root().Guide.Find(key);
}

// GuideIndex is a field apart from the key that GetGuideQuestByKey takes, so the two numbers are
// not interchangeable.
Checked<const FLM_Guide::Guide> TableManager::GetGuideQuest(int64_t guideIndex) {
  return FLM_Guide::RootObject::root().Guide.First([&](const auto& row) { return row.GuideIndex == guideIndex; });
}

Checked<const FLM_Directing::Directing> TableManager::GetDirection(int64_t key) {
  return FLM_Directing::RootObject::root().Directing.Find(key);
}

Checked<const FLM_Mail::Mail> TableManager::GetMail(int64_t key) { return FLM_Mail::RootObject::root().Mail.Find(key); }

Rows<FLM_System::GameNotice> TableManager::GetGameNoticeList() {
  return FLM_System::RootObject::root().GameNotice.All();
}

Checked<const FLM_System::GameNotice> TableManager::GetGameNotice(int64_t key) {
  return FLM_System::RootObject::root().GameNotice.Find(key);
}

}  // namespace farland
