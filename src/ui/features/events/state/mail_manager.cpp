/*
 * Keeps the character's mails by sequence number and drives the two marks that the top menu offers
 * as badges. Mails come in through AddMailDataInfo, which raises a mark for a new number, and
 * leave through DeleteMailDataInfo, which the expiry check and the answer to a claim both use. A
 * claim works from its own copy of the mail: the answer is turned into a list of gains, the bag is
 * updated, the mail is removed, and the viewer hears of it last. PvP settlements share the store
 * but stay out of the mailbox counts.
 */
#include "ui/features/events/state/mail_manager.h"

#include <algorithm>

#include "data/state/item_gain_line.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_manager.h"
#include "net/client/request.h"
#include "protocol/messages/mail.h"
#include "rules/item_texts.h"
#include "rules/time_texts.h"
#include "support/strings.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {

// A character choice resets the mail after PvP; the mail's badges come before the guild's.
FARLAND_SESSION_STORE(MailManager, "PvpManager");

namespace {

bool HasType(const MailDataInfo& mail, TBL::MailType type) { return mail.MailType == static_cast<int>(type); }

// Walks the whole store at each call, so there is no cached count that adding or removing a mail
// would have to keep in step.
int32_t CountOf(const RecordDictionary<int64_t, MailDataInfo>& mails, TBL::MailType type) {
  return static_cast<int32_t>(
      std::ranges::count_if(mails.Values(), [&](const auto& mail) { return HasType(*mail, type); }));
}

// What a mail brings that its answer does not list: the immediate boost, which has no stack of its own.
std::vector<ReceiveItemInfo> ImmediateBoostOf(const MailDataInfo& mail) {
  std::vector<ReceiveItemInfo> boost;
  const auto boostIndex = static_cast<int32_t>(TableManager::Vars()->ImmediatelyBoost_ItemIndex);
  // Outside the normal type, MailItemIndex is the item itself, with its count beside it. For a
  // normal mail it is instead the key of a mail table row, whose five lists name the items.
  if (!HasType(mail, TBL::MailType_Normal)) {
    if (mail.MailItemIndex == boostIndex) boost.push_back({0, mail.MailItemIndex, 0, mail.MailItemCount});
    return boost;
  }
  const auto row = TableManager::GetMail(mail.MailItemIndex);
  if (!row) return boost;
  for (const auto* list : {&row->Item1, &row->Item2, &row->Item3, &row->Item4, &row->Item5}) {
    for (const std::string& entry : *list) {
      const auto parts = Split(entry, ':');
      // An entry reads "index:level:count", so "7:0:50" is 50 of item 7 at level 0. A shorter
      // entry is skipped, while an unknown item ends its list, and the next list is still read.
      if (parts.size() < 3) continue;
      const auto index = ParseNumber<int32_t>(parts[0]).value_or(0);
      if (!TableManager::GetItem(index)) break;
      if (index == boostIndex) {
        boost.push_back(
            {0, index, ParseNumber<int32_t>(parts[1]).value_or(0), ParseNumber<int64_t>(parts[2]).value_or(0)});
      }
    }
  }
  return boost;
}

}  // namespace

void MailManager::OnCreate() {
  // The base class settles first which object is the instance; one that was not taken as such
  // offers no badges.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  TopMenuController::OfferBadge(this, TBL::MenuBtnType_Mail, NewMail);
  TopMenuController::OfferBadge(this, TBL::MenuBtnType_PVP, NewPvp);
}

void MailManager::Init() {
  _mailDataDictionary.Clear();
  NewMail.Set(false);
  NewPvp.Set(false);
}

void MailManager::AddMailDataInfo(const Shared<MailDataInfo>& info) {
  // This test has to come before the Upsert, after which the number would be found every time. A
  // stored mail that is sent again replaces its record without raising a mark.
  if (!_mailDataDictionary.Contains(info->MailSeq)) {
    (HasType(*info, TBL::MailType_PvPCalculate) ? NewPvp : NewMail).Set(true);
  }
  _mailDataDictionary.Upsert(info->MailSeq, info);
}

void MailManager::DeleteMailDataInfo(int64_t seq) {
  _mailDataDictionary.Remove(seq);
  // The count leaves out settlements, so the mailbox mark goes out even while some are still
  // stored. Their own mark is not touched here.
  if (GetMailCount() == 0) NewMail.Set(false);
}

void MailManager::DropIfExpired(int64_t seq, double secondsLeft) {
  // Exactly 0 seconds left still keeps the mail, in step with KeepTimeText, which writes a time at
  // 0 and nothing below it.
  if (secondsLeft < 0) DeleteMailDataInfo(seq);
}

int32_t MailManager::GetMailCount() const {
  return GetSystmMailCount() + CountOf(_mailDataDictionary, TBL::MailType_Normal);
}

int32_t MailManager::GetSystmMailCount() const { return CountOf(_mailDataDictionary, TBL::MailType_System); }

}  // namespace farland

namespace farland {

void MailManager::ReqGetMailItem(const MailDataInfo& info, Owner viewer, RewardShown callbacks) {
  // The answer comes after this call has returned, when the caller's reference may no longer be
  // valid, so the handlers capture a copy.
  const MailDataInfo mail = info;
  // The three handlers share one set of callbacks, and whichever of them runs finds it alive.
  auto shared = std::make_shared<RewardShown>(std::move(callbacks));
  Request(this, CTS_MAIL_ITEM_GET_REQT{.MailType = mail.MailType,
                                       .GetItemMailSeq = mail.MailSeq,
                                       .GetItemIndex = mail.MailItemIndex,
                                       .GetItemCount = mail.MailItemCount})
      .OnAck([this, mail, viewer, shared](const STC_MAIL_ITEM_GET_ACK& ack) {
        std::vector<ReceiveItemInfo> received = ImmediateBoostOf(mail);
        const auto items = ItemManager::Instance();
        // A PvP settlement is claimed from the PvP window, whose claims write nothing into the chat.
        const bool toldInChat = !HasType(mail, TBL::MailType_PvPCalculate);
        for (const ServerItemInfo& stack : ack.GetItemList()) {
          const auto held = items ? items->GetItemBySeq(stack.ItemSeq()) : nullptr;
          // The answer carries a stack's new total, not what was added: with 30 held and 50 in the
          // answer, the gain is 20. A stack not held before counts in full. The held amount must
          // be read before Apply below brings in the new total.
          const int64_t gained = stack.ItemCount() - (held ? held->ItemAmount : 0);
          // An item without a table row has no name to write, so it gets no chat line, but it is
          // still listed and applied.
          if (const auto row = TableManager::GetItem(stack.ItemIndex()); row && toldInChat) {
            PostItemGain(Helpers::GetItemName(row, stack.ItemLevel()), gained);
          }
          received.push_back({stack.ItemSeq(), stack.ItemIndex(), stack.ItemLevel(), gained});
          if (items) items->Apply(stack);
        }
        // The mail goes before the viewer is told, so a callback that reads the store no longer
        // finds it.
        DeleteMailDataInfo(ack.GetItemMailSeq());
        if (viewer && shared->shown) shared->shown(received);
      })
      .OnNak([viewer, shared](ErrorCode code) {
        if (viewer && shared->refused) shared->refused(code);
      })
      .OnError([viewer, shared] {
        if (viewer && shared->failed) shared->failed();
      });
}

namespace mail {

std::string KeepTimeText(std::string_view format, double remainSeconds) {
  return remainSeconds >= 0 ? FormatText(format, "", Helpers::DrawRemainTime(remainSeconds)) : "";
}

}  // namespace mail
}  // namespace farland
