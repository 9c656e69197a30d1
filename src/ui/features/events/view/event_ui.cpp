/*
 * Runs the events window: its entries, their timing and claim marks, and the panels for help,
 * pictures and pushes. The entries are bound to EventManager's events and split over two lists by
 * the row's main type. A one-second check works out where each event stands, hides or disables its
 * entry, settles the manager's side and tells the windows of an ended event to let it go. Signals
 * that a reward waits reach the entries through UpdateAlram or UpdateAlramEventView and light
 * their marks. A tap on an entry is sent on by the event's sub type.
 */
#include "ui/features/events/view/event_ui.h"

#include <array>
#include <ranges>

#include "assets/vessa_addressable_manager.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "foundation/vessa_config_setting.h"
#include "platform/web_view/web_view_manager.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "support/enum_names.h"
#include "support/strings.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/view/attendance_ui.h"
#include "ui/features/events/view/event_attendance_ui.h"
#include "ui/features/events/view/event_quest_ui.h"
#include "ui/features/events/view/event_time_reward_ui.h"
#include "ui/features/events/view/event_window_parts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using TBL::EventSubType;

constexpr const char* kBannerAtlas = "atlas_specialdungeon";

// The fixed quest windows show the first event row of their kind.
bool IsFirstOfKind(const TBL::FLM_Event::EventControl& row) {
  // If rows 5 and 9 share a kind and 5 comes first, only 5 passes. The end of event 9 then leaves
  // the fixed window alone.
  const auto first = TableManager::GetEventControl(row.EventSubType);
  return first && first->Index == row.Index;
}

bool IsNormal(const TBL::FLM_Event::EventControl& row) { return row.EventMainType == TBL::EventMainType_Normal; }

// The texts of each member name of a list, each on its own line.
template <class Enum>
std::string NamesText(const std::vector<Enum>& values) {
  // The last name gets a line break too, and an empty list gives an empty text.
  std::string text;
  for (const Enum value : values) text += ToLocales(EnumName(value)) + "\n";
  return text;
}

void PlayPopupSound(const char* name) { SoundManager::PlayUISound(name, name); }

// The fixed quest windows head with the open event of their kind.
template <class Board>
void OpenQuestBoard(TBL::EventSubType kind) {
  // Without an open event of the kind, or without the window, the tap does nothing.
  const auto row = EventManager::Instance()->GetActiveEventByEventSubType(kind);
  if (const auto window = Board::Instance(); row && window) window->Open(row);
}

}  // namespace

FARLAND_COMPONENT(EventListView);
FARLAND_COMPONENT(EventAddBuffHelpView);
FARLAND_COMPONENT(EventDropBuffHelpView);
FARLAND_COMPONENT(EventPushListView);
FARLAND_COMPONENT(EventUI);

// The entry -------------------------------------------------------------------------------------------------------

void EventListView::OnStart() {
  // Unscaled time, because the end point that CheckUpdate counts down to lies on the unscaled
  // clock as well.
  Every(
      this, 1, [this] { CheckUpdate(); }, TimeKind::Unscaled);
}

void EventListView::SettingView(const Shared<EventInfo>& eventInfo) {
  _EventInfo = eventInfo;
  if (const auto row = TableManager::GetEventControl(eventInfo->EventIndex)) {
    _EventControlTable = row;
    // The hourglass goes with the time it marks.
    Object().Find("EventTimeRow")->SetActive(row->IsEndDayView);
    _EventName->SetText(ToLocales(row->NameLocale));
    // A banner name of "0" means none, and the image is left as it is.
    if (row->BannerBgImg != "0") VessaAddressableManager::SetImageSprite(_EventImg, kBannerAtlas, row->BannerBgImg);
    _HelpBtn->SetActive(row->IsTipBtn);
    _EventStartText->SetActive(IsNormal(*row));
    // These three kinds must match the cases in OnClick_AllGetBtn; a kind added only here would
    // show a button that does nothing.
    _AllGetBtn->SetActive(row->EventSubType == TBL::EventSubType_EventAttendance ||
                          row->EventSubType == TBL::EventSubType_TimeReward ||
                          row->EventSubType == TBL::EventSubType_EventQuest);
    // A quest board's button claims its first finished quest, one a tap; the others claim everything waiting.
    _AllGetBtn->SetKey(row->EventSubType == TBL::EventSubType_EventQuest ? "Event_UI_GetNext" : "Event_UI_GetAll");
    if (row->EventSubType == TBL::EventSubType_EventAttendance)
      OnPremium(EventRewardManager::Instance()->IsEventAttendancePremium.Get());
    RefreshAllGetBtn();
  }
  // Both values are points on the unscaled clock, not durations. A start point still ahead of the
  // clock means the event hasn't begun, and the entry is disabled. This comes after the row is
  // stored, since OnDisableSlot builds the sort name from the row's index.
  _startTime = Helpers::GetRemainSecondByServerEndTime(Helpers::GetNowTimeByAddSecond(eventInfo->StartTime));
  OnDisableSlot(_startTime > Clock::UnscaledNow());
  _endRemainTime = Helpers::GetRemainSecondByServerEndTime(Helpers::GetNowTimeByAddSecond(eventInfo->EndTime));
  _strEndTime = ToLocales("SystemMsg_Start_012");
  _strRemainTime = ToLocales("Colosseum_EnterPopup_02");
  CheckUpdate();
}

void EventListView::CheckUpdate() {
  if (!_EventInfo) return;
  // With an end point of 500 and the clock at 440, 60 seconds are left. At zero or below, the
  // ended text replaces the countdown.
  _EventRemainTime = _endRemainTime - Clock::UnscaledNow();
  _EventTime->SetText(_EventRemainTime > 0
                          ? FormatText(_strRemainTime, FLM_Extentions::ToRemainTimeString(_EventRemainTime, 1))
                          : _strEndTime);
  // The weekday of the server's zone, as the timing reads it.
  const int day = event_time::MondayFirst(Helpers::GetNowLocalTime());
  // HoursOf takes the weekday shifted by one, wrapping at the week's end: day 0 becomes 1 and day
  // 6 becomes 0. The other two calls below take the day unshifted.
  std::tie(startHour, endHour) = event_time::HoursOf(*_EventInfo, (day + 1) % 7);
  // A disabled entry tells when the event opens next, an enabled one today's weekday and hours.
  _EventStartText->SetText(_isDisabled
                               ? event_time::GetNextOpenTime(*_EventInfo, day)
                               : event_time::GetDayOfWeekString(day) + " " + event_time::HoursText(startHour, endHour));
}

void EventListView::OnDisableSlot(bool value) {
  _isDisabled = value;
  _DisableImg->SetActive(value);
  // A disabled entry can't offer a claim, so its mark goes out, and with it the claim button of
  // the kinds that follow the mark.
  if (value) OnGetRewardOk(false);
  ChangeSort();
}

void EventListView::OnHideSlot(bool value) {
  // Hiding switches off the whole entry object, and the mark with it, so a hidden event doesn't
  // keep a lit claim mark.
  _isHided = value;
  Object().SetActive(!value);
  if (value) OnGetRewardOk(false);
  ChangeSort();
}

void EventListView::OnGetRewardOk(bool value) {
  // Only lighting the mark is held back by the disabled picture; putting it out goes through in
  // every state, as OnDisableSlot and OnHideSlot need.
  if (value && _DisableImg->ActiveInHierarchy()) return;
  _RewardOkObj->SetActive(value);
  RefreshAllGetBtn();
}

// The attendance's and the online time's claim button is lit exactly while their mark says that a reward of theirs
// waits. A quest board's Claim next is always lit: a tap claims the first finished event quest, whatever its event,
// and does nothing when none is finished.
void EventListView::RefreshAllGetBtn() {
  // OnGetRewardOk can come before a row is known, and without a row the kind can't be told.
  if (!_EventControlTable) return;
  // ActiveSelf reads the mark's own switch, so the result is the same while the list around the
  // entry is switched off.
  _AllGetBtn->SetInteractable(_EventControlTable->EventSubType == TBL::EventSubType_EventQuest ||
                              _RewardOkObj->ActiveSelf());
}

void EventListView::ChangeSort() {
  const uint32_t index = _EventControlTable ? _EventControlTable->Index : 0;
  // The object's name is its sort key: shown entries before hidden ones, then enabled before
  // disabled, then the index. A shown but disabled event 12 is named "00_01_12". RefreshListSort
  // orders the lists by these names.
  Object().SetName(std::string(_isHided ? "01_" : "00_") + (_isDisabled ? "01_" : "00_") + std::to_string(index));
}

void EventListView::UpdatePremiumEvent() {
  if (_EventInfo && _EventControlTable && _EventControlTable->EventSubType == TBL::EventSubType_EventAttendance) {
    OnPremium(EventRewardManager::Instance()->IsEventAttendancePremium.Get());
  }
}

void EventListView::OnClick_ClickBtn() {
  const auto events = EventUI::Instance();
  if (!_EventControlTable || !events) return;
  const auto& row = *_EventControlTable;
  // The windows for timed attendance, online time and quests stay shut while the entry is
  // disabled. Plain attendance, the help and picture panels and the web page open all the same.
  switch (row.EventSubType) {
    case TBL::EventSubType_Attendance:
      if (const auto window = AttendanceUI::Instance()) window->OnUI(true);
      break;
    case TBL::EventSubType_EventAttendance:
      if (const auto window = EventAttendanceUI::Instance(); window && !_isDisabled) window->Open(_EventControlTable);
      break;
    case TBL::EventSubType_TimeReward:
      if (const auto window = EventTimeRewardUI::Instance(); window && !_isDisabled) window->Open(_EventControlTable);
      break;
    case TBL::EventSubType_EventQuest:
    // All four quest kinds share one window, which is shown for the tapped entry's own row.
    case TBL::EventSubType_EventQuest_1:
    case TBL::EventSubType_EventQuest_2:
    case TBL::EventSubType_EventQuest_3:
      if (const auto window = EventNewQuestUI::Instance(); window && !_isDisabled) window->Show(_EventControlTable);
      break;
    case TBL::EventSubType_AddBuff:
    case TBL::EvenSubtType_AddDropItem:
    case TBL::EventSubType_AddExp:
    case TBL::EventSubType_AddZen: events->ClickHelp(_EventControlTable); break;
    case TBL::EventSubType_OnlyImage: events->ClickOnlyImgEvent(_EventControlTable); break;
    case TBL::EventSubType_WebViewLink: {
      // An English page of 0 means that the event has no page at all, whatever the language.
      // Otherwise "thTH" takes the Thai page, and a locale other than the three named passes page
      // 0.
      if (row.WebPageIndex_en == 0) break;
      const std::string locale = Localization::GetCurrentLocale();
      const uint32_t page = locale == "enUS"   ? row.WebPageIndex_en
                            : locale == "koKR" ? row.WebPageIndex_kr
                            : locale == "thTH" ? row.WebPageIndex_th
                                               : 0;
      WebViewManager::ShowNoticeView(ToLocales(row.NameLocale),
                                     VessaConfigSetting::Instance().GetCurrentViewURL(locale, page));
      break;
    }
    default: break;
  }
}

void EventListView::OnClick_HelpBtn() {
  const auto events = EventUI::Instance();
  if (_EventControlTable && events && _EventControlTable->IsTipBtn) events->ClickHelp(_EventControlTable);
}

void EventListView::OnClick_AllGetBtn() {
  if (!_EventControlTable || !EventUI::Instance()) return;
  // The claim runs in the window that owns the rewards, but that window isn't opened here. For
  // online time this starts the same run as the window's own claim-all button.
  switch (_EventControlTable->EventSubType) {
    case TBL::EventSubType_EventQuest:
      if (const auto window = EventNewQuestUI::Instance()) window->OnClick_RewardBtn();
      break;
    case TBL::EventSubType_TimeReward:
      if (const auto window = EventTimeRewardUI::Instance()) window->OnClick_AllGetBtn();
      break;
    case TBL::EventSubType_EventAttendance:
      if (const auto window = EventAttendanceUI::Instance()) window->OnClick_AllGetBtn();
      break;
    default: break;
  }
}

// The help and push rows ----------------------------------------------------------------------------------------

void EventAddBuffHelpView::SettingView(const std::pair<TBL::AbilityType, uint32_t>& ability) {
  // The enum's member name serves as the key of the localized text.
  _Title->SetText(ToLocales(EnumName(ability.first)));
  _Value->SetText(std::to_string(ability.second));
}

void EventDropBuffHelpView::SettingView(const std::pair<int32_t, int32_t>& drop) {
  const auto [itemIndex, itemPer] = drop;
  // SetDropBuffHelp gives index 0 for an entry it can't read, and such a row is left unfilled.
  if (itemIndex <= 0) return;
  _slot->Show(itemIndex, 0, 1);
  // The table counts in hundred-thousandths of a percent: 250000 gives 2.5 percent, and 10000000
  // would be 100. Zero or less is written as a plain 0.
  const float percent = static_cast<float>(itemPer) * 0.00001f;
  _Value->SetText((itemPer > 0 ? Helpers::DrawFloatNumber(percent, 2) : "0") + "%");
}

void EventPushListView::SettingView(const TBL::FLM_Event::Push* push) {
  // PushTime is added as hours to the start of the local day, so 19 shows as seven in the evening.
  _SendTime->SetText(Helpers::LocalNow().Date().AddHours(push->PushTime).Format("tt hh:mm"));
  _DoingTime->SetText(FLM_Extentions::ToRemainTimeString(static_cast<double>(push->KeepTime), 3));
  std::vector<ReceiveItemInfo> rewards;
  for (const std::string& entry : push->RewardItem) {
    const auto reward = ParseItemEntry(entry);
    // An unreadable entry or an index of 0 is passed over, and the entries after it are still
    // shown.
    if (!reward || reward->Index == 0) continue;
    rewards.push_back(
        {.ItemIndex = static_cast<int32_t>(reward->Index), .ItemLevel = reward->Level, .ItemCount = reward->Count});
  }
  _RewardGrid.Show(rewards);
}

// The window ---------------------------------------------------------------------------------------------------

void EventUI::ConfigureExtraObservers() {
  // Runs whether or not the window is open, since ended events must also be settled while nobody
  // looks at the list.
  Every(
      this, 1, [this] { CheckEventTimes(); }, TimeKind::Unscaled);
  const EventManager& events = *EventManager::Instance();
  // The signal is dropped when there is no top menu to show it.
  events.IsNewReward().Subscribe(this, [](bool value) {
    if (const auto menu = TopMenuController::Instance()) menu->CheckEventAlarm(value);
  });
  // Every event with a row has its entry, the all-time ones in a list of their own; the events that came before the
  // window get theirs, and so their buffs, now.
  const auto allTime = [](bool wanted) {
    return [wanted](const EventInfo& info) {
      const auto row = TableManager::GetEventControl(info.EventIndex);
      return row && IsNormal(*row) == wanted;
    };
  };
  // An event whose row can't be found passes neither filter and gets no entry. That is why code
  // further down may use an entry's Row() without a null check.
  _EventList.Show(events.EventDictionary(), allTime(false));
  _AllTimeEventList.Show(events.EventDictionary(), allTime(true));
  // Switching lists changes both toggles. Each listens only to being turned on, so the one going
  // off doesn't bring its own list back.
  _EventToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowList(true);
  });
  _AllTimeEventToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowList(false);
  });
  // A told online time ends the wait for it; a new day of the server's runs the day's chores.
  EventRewardManager::Instance()->OnlineTimeTold().Subscribe(this, [this] { ReleaseReqDefaultFunction(); });
  const EventRewardManager& rewards = *EventRewardManager::Instance();
  rewards.NewServerDay().Subscribe(this, [this] { ProcessDayChange(); });
  // Attendance and online-time signals carry no event index, so they mark every entry of their sub
  // type. The quest alarm further down names one event, as several quest events may stand in the
  // list.
  rewards.EventAttendanceRewardWaits().Subscribe(
      this, [this](bool waits) { UpdateAlram(TBL::EventSubType_EventAttendance, waits); });
  rewards.TimeRewardWaits().Subscribe(this, [this](bool waits) { UpdateAlram(TBL::EventSubType_TimeReward, waits); });
  // The end of a snake tower floor is booked with the player waiting for the move out: nothing stays over it.
  Hear<SnakeTowerEndBooking>(this, [this] { Close(); });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::CloseEvents) Close();
  });
  const EventQuestManager& eventQuests = *EventQuestManager::Instance();
  eventQuests.EventQuestAlarm().Subscribe(
      this, [this](uint32_t eventIndex, bool isReceive) { UpdateAlramEventView(eventIndex, isReceive); });
  // Any change, on or off, turns the event popups off for today.
  _EventPopupToggle->Changed.Subscribe(this, [](bool) {
    OptionManager& options = *OptionManager::Instance();
    options.eventOption = {.eventpopup_off = true, .eventtime = Helpers::LocalNow().Date()};
    options.SaveEventOption();
  });
}

void EventUI::OnClick_QuestBoardBtn() { OpenQuestBoard<EventQuestUI>(TBL::EventSubType_EventQuest); }

void EventUI::OnClick_TowerQuestBtn() { OpenQuestBoard<EventSnakeTowerQuestUI>(TBL::EventSubType_EventQuest_2); }

void EventUI::OnOpened() {
  // The effect instance is held from here until OnClosed releases it.
  event_windows::ShowBackgroundEffect(*_BgEffectParent, _Effect_BG_Inst);
  _EventListContent->ScrollToStart();
  _AllTimeEventListContent->ScrollToStart();
  _PushObj->SetActive(false);
  // Set silently, the toggles raise no change, so ShowList is called by hand below. Each opening
  // starts on the list of limited events.
  _EventToggle->SetOnSilently(true);
  _AllTimeEventToggle->SetOnSilently(false);
  ShowList(true);
  // Checked at once instead of at the next tick. This also sorts the lists, because
  // RefreshListSort does nothing while the window is hidden.
  CheckEventTimes();
  const EventManager& events = *EventManager::Instance();
  _QuestBoardBtn->SetActive(events.GetActiveEventByEventSubType(TBL::EventSubType_EventQuest) != nullptr);
  _TowerQuestBtn->SetActive(events.GetActiveEventByEventSubType(TBL::EventSubType_EventQuest_2) != nullptr);
  StartRoutine(ReqEventDataFunctions());
}

Routine EventUI::ReqEventDataFunctions() {
  // False stands for an answer still to come. With no time-reward event open no request goes out,
  // so the flag is set right away, as no told time would follow to end the wait.
  IsEventUIWaitingServerAck = false;
  if (EventManager::Instance()->GetActiveEventByEventSubType(TBL::EventSubType_TimeReward)) {
    EventRewardManager::Instance()->ReqEventTimeRewardInfo();
  } else {
    IsEventUIWaitingServerAck = true;
  }
  co_await NextFrame();
}

void EventUI::OnClosed() {
  event_windows::ReleaseBackgroundEffect(_Effect_BG_Inst);
  // Windows reached from an entry don't outlive this one, except the plain attendance window,
  // which isn't closed here. The help and picture panels are switched off so that the next opening
  // doesn't start with one of them on top.
  if (const auto window = EventAttendanceUI::Instance()) window->Close();
  if (const auto window = EventTimeRewardUI::Instance()) window->Close();
  if (const auto window = EventNewQuestUI::Instance()) window->Close();
  if (const auto window = EventQuestUI::Instance()) window->Close();
  if (const auto window = EventSnakeTowerQuestUI::Instance()) window->Close();
  _OnlyImgEventObj->SetActive(false);
  _HelpObj->SetActive(false);
}

void EventUI::ShowList(bool limited) {
  // Exactly one of the two lists is on at a time.
  _EventListObj->SetActive(limited);
  _AllTimeEventListObj->SetActive(!limited);
}

// The timing ------------------------------------------------------------------------------------------------------

void EventUI::CheckEventTimes() { CheckEventTimeData(Helpers::GetNowLocalTime()); }

// Each effect is harmless to repeat, since the check runs every second. Each record's entry is looked up afresh: what
// an effect calls may add or remove entries.
void EventUI::CheckEventTimeData(DateTime nowDateTime) {
  // Read once before the loop, so that each event in this pass is judged by the same moment.
  const DateTime serverNow = Helpers::GetNowTime();
  for (const Shared<EventInfo>& info : EventManager::Instance()->EventDictionary().Values()) {
    const Ref<EventListView> view = EntryOf(info);
    if (!view) continue;
    const auto row = view->Row();
    using Standing = EventManager::Standing;
    const Standing standing = EventManager::StandingOf(*info, serverNow, nowDateTime);
    view->OnHideSlot(standing == Standing::Ended);
    // An ended event's entry is hidden and keeps its last enabled or disabled look. Outside its
    // daily hours an event stays in the list, but disabled.
    if (standing != Standing::Ended) view->OnDisableSlot(standing == Standing::OutsideHours);
    // Runs for each standing, not only at the end, and before the windows below are told.
    EventManager::SettleEventTime(row, *info, standing);
    if (standing != Standing::Ended) continue;
    // The windows of an ended event let it go, after its stores.
    switch (row->EventSubType) {
      case TBL::EventSubType_EventQuest:
        if (const auto window = EventNewQuestUI::Instance()) window->EndEvent(row->Index);
        // This window's EndEvent takes no index, so the check for the first row of the kind has to
        // come before it. EventNewQuestUI is given the index and can decide for itself.
        if (const auto window = EventQuestUI::Instance(); window && IsFirstOfKind(*row)) window->EndEvent();
        break;
      case TBL::EventSubType_EventQuest_1:
      case TBL::EventSubType_EventQuest_2:
      case TBL::EventSubType_EventQuest_3:
        if (const auto window = EventNewQuestUI::Instance()) window->EndEvent(row->Index);
        // Three quest kinds share this case, but only EventQuest_2 belongs to the snake tower
        // window.
        if (const auto window = EventSnakeTowerQuestUI::Instance();
            window && row->EventSubType == TBL::EventSubType_EventQuest_2 && IsFirstOfKind(*row))
          window->EndEvent();
        break;
      case TBL::EventSubType_TimeReward:
        if (const auto window = EventTimeRewardUI::Instance()) window->EndEvent(row->Index);
        break;
      default: break;
    }
  }
  // After the loop, when OnHideSlot and OnDisableSlot have renamed the entries; sorting earlier
  // would use old names.
  RefreshListSort();
}

void EventUI::ProcessDayChange() {
  if (const auto controller = BattleUIController::Instance()) controller->CloseAllOpenMenu();
  ShowMessage("Common_93");
  if (const auto window = AttendanceUI::Instance()) {
    // The list is rebuilt for the new day in any case, while the attendance check waits until the
    // tutorial is cleared.
    window->MakeAttendanceList();
    if (QuestManager::Instance() && QuestManager::Instance()->IsTutorialClear()) window->CheckAttendance();
    window->CheckPromotionWebView();
  }
}

// The list -----------------------------------------------------------------------------------------------------

Ref<EventListView> EventUI::EntryOf(const Shared<EventInfo>& info) const {
  // The two filters exclude each other, so an event has its entry in one list at most. The result
  // is empty when it has none.
  const Ref<EventListView> entry = _EventList.RowOf(info);
  return entry ? entry : _AllTimeEventList.RowOf(info);
}

std::vector<Ref<EventListView>> EventUI::EventViews() const {
  std::vector<Ref<EventListView>> entries;
  for (const BoundList<EventListView>* list : {&_EventList, &_AllTimeEventList}) {
    for (const Shared<EventInfo>& info : list->Items()) {
      if (const Ref<EventListView> entry = list->RowOf(info)) entries.push_back(entry);
    }
  }
  return entries;
}

void EventUI::RefreshListSort() {
  // The names stay up to date while the window is hidden, and the check on opening makes up for
  // the sorting.
  if (!_Base->ActiveInHierarchy()) return;
  Helpers::OrderPanelAlpabetically(_EventListContent->Content(), true);
  Helpers::OrderPanelAlpabetically(_AllTimeEventListContent->Content(), false);
}

// Marks --------------------------------------------------------------------------------------------------------

void EventUI::UpdateAlram(TBL::EventSubType eventSubType, bool value) {
  for (const Ref<EventListView>& view : EventViews()) {
    // A true may still be turned down by the entry itself while it is disabled.
    if (view->Row()->EventSubType == eventSubType) view->OnGetRewardOk(value);
  }
}

void EventUI::UpdateAlramEventView(uint32_t eventIndex, bool isReceive) {
  for (const Ref<EventListView>& view : EventViews()) {
    if (view->Row()->Index == eventIndex) view->OnGetRewardOk(isReceive);
  }
}

void EventUI::CheckPremiumEvent() {
  for (const Ref<EventListView>& view : EventViews()) view->UpdatePremiumEvent();
}

// Panels -------------------------------------------------------------------------------------------------------

void EventUI::ClickHelp(Checked<const TBL::FLM_Event::EventControl> row) {
  // Both an entry's tap and its help button lead here, and the tap hasn't looked at IsTipBtn, so
  // it is checked here for both.
  if (!row || !row->IsTipBtn) return;
  _HelpTitle->SetText(ToLocales(row->NameLocale));
  // All three help parts go off first, so the part left on by the last event doesn't show beside
  // the new one.
  _EventDropBuffHelp->SetActive(false);
  _EventAddBuffHelp->SetActive(false);
  _EtcHelp->SetActive(false);
  _HelpObj->SetActive(true);
  switch (row->EventSubType) {
    case TBL::EventSubType_AddBuff:
    case TBL::EventSubType_AddExp:
    case TBL::EventSubType_AddZen:
      SetAddBuffHelp(*row);
      _EventAddBuffHelp->SetActive(true);
      break;
    case TBL::EvenSubtType_AddDropItem:
      SetDropBuffHelp(*row);
      _EventDropBuffHelp->SetActive(true);
      break;
    default:
      _HelpDesc->SetText(ToLocales(row->TipDes));
      _EtcHelp->SetActive(true);
      break;
  }
}

void EventUI::SetAddBuffHelp(const TBL::FLM_Event::EventControl& row) {
  const auto normal = TableManager::GetNormalEvent(row.Index);
  if (!normal) return;
  _EventAddBuffHelpMap->SetText(NamesText(normal->ApplyStageMode));
  _EventAddBuffHelpUnit->SetText(NamesText(normal->ApplyUnitType));
  // The table holds the abilities in six numbered pairs of columns. Pairs of type 0 are unused and
  // filtered out: with only the first and third filled, two rows are shown.
  const std::array<std::pair<TBL::AbilityType, uint32_t>, 6> abilities{{
      {normal->AbilityType1, normal->AbilityValue1},
      {normal->AbilityType2, normal->AbilityValue2},
      {normal->AbilityType3, normal->AbilityValue3},
      {normal->AbilityType4, normal->AbilityValue4},
      {normal->AbilityType5, normal->AbilityValue5},
      {normal->AbilityType6, normal->AbilityValue6},
  }};
  _EventAddBuffHelpGrid.Show(abilities, [](const auto& ability) { return static_cast<int>(ability.first) != 0; });
}

void EventUI::SetDropBuffHelp(const TBL::FLM_Event::EventControl& row) {
  const auto normal = TableManager::GetNormalEvent(row.Index);
  if (!normal) return;
  _EventDropBuffHelpMap->SetText(NamesText(normal->ApplyStageMode));
  _EventDropBuffHelpUnit->SetText(NamesText(normal->ApplyUnitType));
  // Entries read "item:chance". "1001:250000" gives item 1001 at 2.5 percent, and "1001" alone
  // gives a chance of 0. An unreadable item number becomes 0, which the row's SettingView passes
  // over.
  _EventDropBuffHelpGrid.Show(normal->AddDropItem | std::views::transform([](const std::string& entry) {
                                const auto parts = Split(entry, ':');
                                return std::pair{parts.size() > 0 ? ParseNumber<int32_t>(parts[0]).value_or(0) : 0,
                                                 parts.size() > 1 ? ParseNumber<int32_t>(parts[1]).value_or(0) : 0};
                              }));
}

void EventUI::ClickOnlyImgEvent(Checked<const TBL::FLM_Event::EventControl> row) {
  if (!row) return;
  _OnlyImgEventTitle->SetText(ToLocales(row->NameLocale));
  // The panel shows the row's BgImg, while the entry in the list shows BannerBgImg; both come from
  // the same atlas.
  VessaAddressableManager::SetImageSprite(_OnlyImgEventImg, kBannerAtlas, row->BgImg);
  if (const auto info = EventManager::Instance()->GetEventInfo(row->Index)) {
    _OnlyImgEventTime->SetText(event_time::PeriodText(*info));
  }
  _OnlyImgEventObj->SetActive(true);
}

void EventUI::OnClick_AttendanceBtn() {
  if (const auto window = AttendanceUI::Instance()) window->OnUI(true);
}

void EventUI::OnClick_PushInfoBtn() {
  // The push rows come from the table alone, so they are built at the first opening and kept for
  // later ones.
  if (!_IsPushDataSet) SettingPushData();
  _PushObj->SetActive(true);
  PlayPopupSound(kOpenPopupSound);
}

void EventUI::OnClick_ClosePushInfoBtn() {
  // The sound plays only if the panel was showing, so closing it twice is silent the second time.
  if (_PushObj->ActiveSelf()) PlayPopupSound(kClosePopupSound);
  _PushObj->SetActive(false);
}

void EventUI::SettingPushData() {
  // The rows are handed pointers into the loaded table, not copies of its entries.
  _PushListContent.Show(TBL::FLM_Event::RootObject::root().Push |
                        std::views::transform([](const TBL::FLM_Event::Push& push) { return &push; }));
  _IsPushDataSet = true;
}

}  // namespace farland
