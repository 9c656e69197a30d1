/*
 * Shows the mailbox with its rows, and receives mails one by one or as a run over the shown tab.
 * The lists are bound to MailManager's dictionary through a filter for the tab, and a change in
 * either list leads to OrderList, which sorts the rows and refreshes the count. A receive starts
 * at a row's button or in CheckAllReceiveMail and goes through ReqGetMailItem; during a run, the
 * answer starts the search for the next mail. _isAllReceiveMode and _InFlight hold the run's
 * state, and EndAllReceive closes it.
 */
#include "ui/features/events/view/mail_ui.h"

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/mail_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "net/dispatch/refusal.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "rules/server_clock.h"
#include "support/strings.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/events/state/reward_checks.h"
#include "ui/features/events/view/event_window_parts.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

using event_rewards::Check;

constexpr std::initializer_list<Check> kMailChecks{Check::Booster, Check::Slots, Check::Weight};

bool IsOfTab(const MailDataInfo& mail, bool system) {
  return mail.MailType == static_cast<int>(system ? TBL::MailType_System : TBL::MailType_Normal);
}

void ShowSpinner(bool shown) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnSimpleServerProgress(shown);
}

}  // namespace

FARLAND_COMPONENT(MailSlotView);
FARLAND_COMPONENT(MailUI);

// A row ---------------------------------------------------------------------------------------------------------

void MailSlotView::SettingView(Shared<MailDataInfo> info) {
  // Emptied first because AddMailItem only appends; a row given another mail would otherwise keep
  // the old rewards.
  _RewardItems.clear();
  _MailInfo = std::move(info);
  const MailDataInfo& mail = *_MailInfo;
  Object().SetName(std::to_string(mail.MailSeq));
  _RemainTime->SetText(std::to_string(mail.MailKeepTime));
  // A system mail carries its single reward in its own fields, while a normal mail names a mail
  // table row whose five item lists hold the rewards.
  if (mail.MailType == static_cast<int>(TBL::MailType_System)) {
    _Msg->SetText(ToLocales(mail.MailMessage));
    // A level that is no number counts as 0.
    if (mail.MailItemIndex > 0) {
      AddMailItem(mail.MailItemIndex, ParseNumber<int32_t>(mail.MailItemParam).value_or(0), mail.MailItemCount);
    }
  } else if (mail.MailType == static_cast<int>(TBL::MailType_Normal) && mail.MailItemIndex > 0) {
    _Msg->SetText(ToLocales(mail.MailMessage));
    if (const auto row = TableManager::GetMail(mail.MailItemIndex)) {
      for (const auto* list : {&row->Item1, &row->Item2, &row->Item3, &row->Item4, &row->Item5}) {
        if (list->empty()) continue;
        // Only the first entry of a list counts, read as index:level:count. "1001:2:5" adds five
        // of item 1001 at level 2; an entry with fewer than three parts is skipped, and a part
        // that is no number becomes 0.
        const auto parts = Split(list->front(), ':');
        if (parts.size() < 3) continue;
        AddMailItem(ParseNumber<int32_t>(parts[0]).value_or(0), ParseNumber<int32_t>(parts[1]).value_or(0),
                    ParseNumber<int32_t>(parts[2]).value_or(0));
      }
    }
  }
  _MailItemContent.Show(_RewardItems);
  _endTime = Helpers::GetRemainSecondByEndTime(mail.MailKeepDate);
}

// Every reward counts, also one whose item the tables do not know: its cell stays empty.
void MailSlotView::AddMailItem(int32_t itemIndex, int32_t itemLv, int64_t itemCount) {
  _RewardItems.push_back({.ItemIndex = itemIndex, .ItemLevel = itemLv, .ItemCount = itemCount});
}

void MailSlotView::OnStart() {
  // Looked up before the first CheckUpdate, which builds the time text with it.
  _strRemainTime = ToLocales("Mail_Time");
  CheckUpdate();
  Every(
      this, 1, [this] { CheckUpdate(); }, TimeKind::Unscaled);
}

// An expired mail leaves the store; its row goes with it at the end of the frame.
void MailSlotView::CheckUpdate() {
  if (!_MailInfo) return;
  const double remain = _endTime - Clock::UnscaledNow();
  RemainTime = static_cast<float>(remain);
  _RemainTime->SetText(mail::KeepTimeText(_strRemainTime, remain));
  MailManager::Instance()->DropIfExpired(_MailInfo->MailSeq, remain);
}

void MailSlotView::OnClick_GetMailBtn() {
  if (!_MailInfo) return;
  // Tests this row's rewards alone, with the same checks as a receive-all run. FailedCheck returns
  // the message to show, and an empty one lets the request go out.
  if (const std::string_view failed = event_rewards::FailedCheck(_RewardItems, kMailChecks); !failed.empty()) {
    ShowMessage(failed);
    return;
  }
  if (const auto window = MailUI::Instance()) window->ReqGetMailItem(*_MailInfo);
}

// The window -------------------------------------------------------------------------------------------------------

void MailUI::ConfigureExtraObservers() {
  const MailManager& mails = *MailManager::Instance();
  // Once a tab's rows have followed the store, so that the count and the empty notice are those of the rows.
  for (const auto* rows : {&_NormalMails, &_SystemMails})
    rows->Listed().Changed().Subscribe(this, [this](int) { OrderList(); });
  mails.NewMail.Subscribe(this, [this](bool value) { CheckSystemMail(value); });
  // Only the side that is switched on acts; the toggle going off would otherwise bring back the
  // tab being left.
  _MailToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowTab(false);
  });
  _SystemToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) {
      ShowTab(true);
      _NewSystem->SetActive(false);
    }
  });
}

void MailUI::OnOpened() {
  event_windows::ShowBackgroundEffect(*_BgEffectParent, _Effect_BG_Inst);
  _isAllReceiveMode = false;
  // The silent setters leave the Changed handlers out, so ShowTab is called by hand below and the
  // list is built once.
  _MailToggle->SetOnSilently(true);
  _SystemToggle->SetOnSilently(false);
  ShowTab(false);
  CheckSystemMail(MailManager::Instance()->NewMail.Get());
}

void MailUI::OnClosed() {
  event_windows::ReleaseBackgroundEffect(_Effect_BG_Inst);
  _NormalMails.Clear();
  _SystemMails.Clear();
  // Closing in the middle of a run ends it here, which hides the spinner and shows the rewards
  // gathered so far.
  if (_isAllReceiveMode) EndAllReceive();
}

void MailUI::ShowTab(bool system) {
  // Set before the lists change, because their Changed handler runs OrderList, which picks the
  // list by this flag.
  _isSystemMailTap = system;
  _SystemObj->SetActive(system);
  _NormalObj->SetActive(!system);
  // Both lists are emptied and only the shown one is bound again, so the hidden tab keeps no rows.
  _NormalMails.Clear();
  _SystemMails.Clear();
  (system ? _SystemMails : _NormalMails)
      .Show(MailManager::Instance()->MailDataDictionary(),
            [system](const MailDataInfo& mail) { return IsOfTab(mail, system); });
  OrderList();
}

// Newest first: the rows are named by their sequences, which sort as text.
void MailUI::OrderList() {
  // Changes of the lists lead here whether or not the window is open; a closed one is neither
  // sorted nor counted.
  if (!Opened()) return;
  Helpers::OrderPanelAlpabetically((_isSystemMailTap ? _SystemMailContent : _NormalMailContent)->Content(), true);
  CheckMailCount();
}

int MailUI::RowCount() const { return (_isSystemMailTap ? _SystemMails : _NormalMails).Count(); }

std::vector<Shared<MailDataInfo>> MailUI::ShownMails() const {
  std::vector<Shared<MailDataInfo>> mails = (_isSystemMailTap ? _SystemMails : _NormalMails).Items();
  // Compares the sequences as text, descending, to match the row names that OrderList sorts by, so
  // a run works from the top row down.
  std::ranges::sort(mails, std::greater{}, [](const auto& mail) { return std::to_string(mail->MailSeq); });
  return mails;
}

void MailUI::CheckMailCount() {
  const int count = RowCount();
  _EmptyObj->SetActive(count < 1);
  _AllReceiveBtn->SetInteractable(count >= 1);
  _MailCount->SetText(Helpers::DrawNumber(count));
}

void MailUI::CheckSystemMail(bool value) {
  _NewSystem->SetActive(value && MailManager::Instance()->GetSystmMailCount() > 0);
}

void MailUI::ReqGetMailItem(const MailDataInfo& info) {
  ShowSpinner(true);
  // While this is 0 or more, CheckAllReceiveMail sends nothing; -1 means that no answer is
  // awaited.
  _InFlight = info.MailSeq;
  MailManager::Instance()->ReqGetMailItem(info, this,
                                          {.shown =
                                               [this](const std::vector<ReceiveItemInfo>& received) {
                                                 // The run goes on from the answer alone: another mail expiring
                                                 // meanwhile neither resends this one nor stalls the run.
                                                 _InFlight = -1;
                                                 // In a run the rewards are gathered until
                                                 // EndAllReceive shows them together; a single
                                                 // receive shows its own at once.
                                                 event_rewards::ShowOrGather(received, _isAllReceiveMode);
                                                 if (_isAllReceiveMode) {
                                                   // The spinner stays up on this path: the call either
                                                   // sends the next request or ends the run, which
                                                   // hides it.
                                                   CheckAllReceiveMail();
                                                 } else {
                                                   ShowSpinner(false);
                                                 }
                                               },
                                           .refused =
                                               [this](ErrorCode code) {
                                                 _InFlight = -1;
                                                 // A refusal stops the whole run instead of passing
                                                 // over the mail; what earlier answers brought is
                                                 // still shown.
                                                 if (_isAllReceiveMode) EndAllReceive();
                                                 ShowRefusal(code);
                                                 ShowSpinner(false);
                                               },
                                           .failed =
                                               [this] {
                                                 _InFlight = -1;
                                                 if (_isAllReceiveMode) EndAllReceive();
                                                 ShowSpinner(false);
                                               }});
}

void MailUI::OnClick_AllReceiveBtn() {
  _isAllReceiveMode = true;
  CheckAllReceiveMail();
}

void MailUI::CheckAllReceiveMail() {
  // Runs once at the start and again after each answer. Every pass begins at the top, sends the
  // first mail that may be received and returns, so the run has one request out at a time. This
  // needs the store to have dropped a received mail before `shown` runs, or the same mail would be
  // picked again.
  if (!_isAllReceiveMode || _InFlight >= 0) return;
  ShowSpinner(true);
  for (const Shared<MailDataInfo>& mail : ShownMails()) {
    // The row holds the rewards already read from the mail, which the check below needs; a mail
    // without a row is passed over.
    const auto row = (_isSystemMailTap ? _SystemMails : _NormalMails).RowOf(mail);
    if (!row) continue;
    if (_isSystemMailTap) {
      const auto item = TableManager::GetItem(mail->MailItemIndex);
      if (!item) continue;
      // A system item that is not viewed in the inventory is requested without the booster, slot
      // and weight checks.
      if (!item->IsViewInventory) {
        ReqGetMailItem(*mail);
        return;
      }
    } else if (!TableManager::GetMail(mail->MailItemIndex)) {
      continue;
    }
    // A mail that fails stays in the list and the loop tries the next one, so one heavy reward
    // does not block the rest.
    if (const std::string_view failed = event_rewards::FailedCheck(row->RewardItems(), kMailChecks); !failed.empty()) {
      ShowMessage(failed);
      continue;
    }
    ReqGetMailItem(*mail);
    return;
  }
  // Reached when no remaining mail can be requested, including when the tab had none to begin
  // with.
  EndAllReceive();
}

void MailUI::EndAllReceive() {
  _isAllReceiveMode = false;
  ShowSpinner(false);
  event_rewards::ShowGathered();
}

}  // namespace farland
