/*
 * Switches between the four mission contents and keeps the marks on their toggles in step with the
 * quest store. A toggle that turns on leads to ShowTab, while a change in the store leads through
 * MarkAgain to UpdateMarks, at once or, by way of _MarksDue, when the store's burst ends. Opening
 * also asks for the mission list, and its answer settles which tabs show and sets the marks.
 */
#include "ui/features/mission/view/mission_ui.h"

#include <utility>

#include "engine/scene/layout_registry.h"

#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "ui/features/mission/state/mission_commands.h"
#include "ui/features/mission/state/mission_helper.h"
#include "ui/features/mission/view/mission_helper_ui.h"
#include "ui/features/mission/view/mission_tabs.h"
#include "ui/features/mission/view/mission_views.h"
#include "ui/features/quest/state/quest_manager.h"

namespace farland {
namespace {}  // namespace

FARLAND_COMPONENT(MissionUI);

void MissionUI::ConfigureExtraObservers() {
  // Only the turn to on is acted upon: ShowTab hides the other three contents itself, so a toggle
  // going off needs no answer.
  const auto tab = [this](SceneObject& shown) {
    return [this, &shown](bool on) {
      if (on) ShowTab(shown);
    };
  };
  _Toggle_Period->Changed.Subscribe(this, tab(*_PeriodObj));
  _Toggle_Guild->Changed.Subscribe(this, tab(*_GuildObj));
  _Toggle_Repeat->Changed.Subscribe(this, tab(*_RepeatObj));
  _Toggle_Fixed->Changed.Subscribe(this, tab(*_FixedObj));
  if (const auto quests = QuestManager::Instance()) {
    quests->QuestSubject().Subscribe(this, [this](const Shared<QuestInfo>&) { MarkAgain(); });
    quests->QuestDictionary().Added.Subscribe(this, [this](int32_t, const Shared<QuestInfo>&) { MarkAgain(); });
    // The flag is cleared as it is read, so a burst without a quest change walks nothing and a
    // later burst starts afresh.
    quests->BurstEnded.Subscribe(this, [this] {
      if (std::exchange(_MarksDue, false)) UpdateMarks();
    });
  }
}

void MissionUI::OnOpened() {
  // The answer may come after the window is gone, hence the Ref that is tested before use.
  mission::ReqMissionList([self = Ref<MissionUI>(this)] {
    if (!self) return;
    self->CheckContentOpenMission();
    self->UpdateMarks();
  });
  // With the toggle already on there may be no change to report, so the content is shown directly.
  if (_Toggle_Period->IsOn()) {
    ShowTab(*_PeriodObj);
  } else {
    _Toggle_Period->SetOn(true);
  }
}

// However it closes, the tracker on the left shows what changed meanwhile.
void MissionUI::OnClosed() {
  if (const auto quests = QuestManager::Instance()) quests->ClearAlramMissionList();
  // UpdateMarks only ever turns these three on; closing is what puts them out.
  for (SceneObject* mark : {&*_PeriodNoticeImage, &*_GuildNoticeImage, &*_RepeatNoticeImage}) mark->SetActive(false);
  if (const auto period = _PeriodObj->GetInChildren<MissionUI_Period>()) period->HideMissionAlarms();
  if (const auto tracker = MissionHelperUI::Instance()) tracker->Refresh();
}

void MissionUI::OnClick_BtnMoveQuest() {
  Close();
  if (const auto quests = WindowBase::OfClass("QuestUI")) quests->Open();
}

void MissionUI::MoveShortcut(TBL::QuestType questType) {
  // Opening comes first because OnOpened turns to the period tab, which would override a toggle
  // set earlier.
  Open();
  if (MissionHelper::IsPeriodMissionType(questType)) _Toggle_Period->SetOn(true);
  if (MissionHelper::IsGuildMissionType(questType)) _Toggle_Guild->SetOn(true);
  if (MissionHelper::IsRepeatMissionType(questType)) _Toggle_Repeat->SetOn(true);
}

void MissionUI::ShowTab(SceneObject& shown) {
  for (SceneObject* content : {&*_PeriodObj, &*_GuildObj, &*_RepeatObj, &*_FixedObj}) {
    // Contents are compared by address, so the argument has to be one of these four objects; any
    // other would hide them all.
    content->SetActive(content == &shown);
  }
}

void MissionUI::CheckContentOpenMission() {
  MissionViews::ShowOpenTabs({&*_PeriodTab, &*_GuildTab, &*_RepeatTab, &*_FixedTab});
}

// The marks walk the whole store: a burst of its changes, such as an entry's lists, marks the tabs once, at its end.
void MissionUI::MarkAgain() {
  if (QuestManager::Instance()->InBurst()) {
    _MarksDue = true;
  } else {
    UpdateMarks();
  }
}

// A reward waits in a tab while one of its missions is done; a mission is on offer while the store says so.
void MissionUI::UpdateMarks() {
  const auto quests = QuestManager::Instance();
  if (!quests) return;
  const std::array<bool, 4> waiting = quests->MissionTabsWithRewardWaiting();
  // The order must match that of the waiting flags: waiting[1] lights the guild's mark, waiting[3]
  // the fixed tab's.
  SceneObject* marks[] = {&*_PeriodNewImage, &*_GuildNewImage, &*_RepeatNewImage, &*_FixedNewImage};
  for (int tab = 0; tab < 4; ++tab) marks[tab]->SetActive(waiting[tab]);
  quests->CheckAlramMission();
  for (const TBL::QuestType type : quests->GetAlramMissionList()) {
    if (MissionHelper::IsPeriodMissionType(type)) {
      _PeriodNoticeImage->SetActive(true);
      // The period's own toggle is marked too.
      if (const auto period = _PeriodObj->GetInChildren<MissionUI_Period>()) period->SetActiveMissionAlarm(type, true);
    }
    if (MissionHelper::IsGuildMissionType(type)) _GuildNoticeImage->SetActive(true);
    if (MissionHelper::IsRepeatMissionType(type)) _RepeatNoticeImage->SetActive(true);
  }
}

}  // namespace farland
