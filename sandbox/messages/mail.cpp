// Mail: the list after a login, new mail in play, and taking a mail's items.

#include "sandbox/messages/mail.h"

#include <algorithm>

#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/mail.h"
#include "sandbox/game/handlers.h"
#include "support/strings.h"

namespace farland::sandbox {
namespace {

// In seconds, 604800, to be added to Unix time.
constexpr int64_t kWeek = 7 * 86400;

// Turns the stored expiry into the seconds left, on a copy, so the stored mail stays as it is. A
// mail expiring at 1000 shows 600 at time 400, and 0 once it has expired.
MailInfoT Listed(const StoredMail& stored) {
  MailInfoT mail = stored.mail;
  mail.MailKeepTime = std::max<int64_t>(stored.expiresAt - World::UnixNow(), 0);
  return mail;
}

// Every entry of the template's lists, or the system mail's one item at its level. The immediate boost has no stack.
std::vector<ItemEntry> ItemsOf(const World& world, const MailInfoT& mail) {
  std::vector<ItemEntry> items;
  // MailItemIndex has two meanings: for a normal mail it is the key of a template row, for the
  // others the item itself. A template that does not exist gives no items.
  if (mail.MailType == static_cast<int8_t>(TBL::MailType_Normal)) {
    const auto row = world.Table<TBL::FLM_Mail::RootObject>().Mail.Find(static_cast<uint32_t>(mail.MailItemIndex));
    if (!row) return items;
    for (const auto* list : {&row->Item1, &row->Item2, &row->Item3, &row->Item4, &row->Item5}) {
      for (const ItemEntry& entry : ParseItemEntries(*list)) items.push_back(entry);
    }
  } else if (mail.MailItemIndex > 0) {
    // The parameter is text; if it holds no number, the level is 0.
    const int32_t level = ParseNumber<int32_t>(mail.MailItemParam).value_or(0);
    items.push_back({static_cast<uint32_t>(mail.MailItemIndex), level, mail.MailItemCount});
  }
  std::erase_if(items, [&](const ItemEntry& item) { return item.Index == world.Vars().ImmediatelyBoost_ItemIndex; });
  return items;
}

}  // namespace

int64_t SendMail(World& world, Character& character, MailInfoT mail, int64_t keepSeconds) {
  // A sequence the caller has set is kept.
  if (mail.MailSeq == 0) mail.MailSeq = world.NextSeq();
  // This refers into the mailbox's vector, so it must not be used after another mail is added.
  StoredMail& stored =
      character.Get<Mailbox>().mails.emplace_back(StoredMail{std::move(mail), World::UnixNow() + keepSeconds});
  character.Send(STC_MAIL_NEW_NTFT{.NewMail = Listed(stored)});
  return stored.mail.MailSeq;
}

// A new character finds a welcome gift, an attendance reward and a potion refill waiting.
SANDBOX_HOOK(Created, world, character) {
  auto& mails = character.Get<Mailbox>().mails;
  const int64_t now = World::UnixNow();
  // Fills the mailbox directly instead of through SendMail, so no new-mail notice goes out; the
  // list sent at login shows these mails.
  const auto add = [&](MailInfoT mail) {
    mail.MailSeq = world.NextSeq();
    mails.push_back({std::move(mail), now + kWeek});
  };
  add({.MailMessage = "Mail_Welcome", .MailType = 2, .MailItemIndex = 6});
  add({.MailMessage = "Mail_System_Attendance", .MailType = 1, .MailItemIndex = 11010101, .MailItemCount = 5});
  add({.MailMessage = "Mail_System_Contribution", .MailType = 1, .MailItemIndex = 11040101, .MailItemCount = 500});
}

SANDBOX_HOOK(Login, world, character) {
  STC_MAIL_LIST_NTFT list;
  auto& mails = character.Get<Mailbox>().mails;
  // Expired mail is only cleared out here. During play it stays in the mailbox, which is why
  // taking items checks the expiry again. Both treat a mail as expired from the very second of
  // expiresAt.
  std::erase_if(mails, [](const StoredMail& mail) { return mail.expiresAt <= World::UnixNow(); });
  for (const StoredMail& mail : mails) list.MailList.emplace_back(Listed(mail));
  character.Send(list);
}

SANDBOX_HANDLER(CTS_MAIL_ITEM_GET_REQ, call, request) {
  Character& character = call.Player();
  auto& mails = character.Get<Mailbox>().mails;
  const auto found = std::ranges::find_if(mails, [&](const StoredMail& each) {
    return each.mail.MailSeq == request.GetItemMailSeq() && each.expiresAt > World::UnixNow();
  });
  Require(found != mails.end(), ErrorCode::State_Error);
  STC_MAIL_ITEM_GET_ACKT answer{.MailType = found->mail.MailType, .GetItemMailSeq = found->mail.MailSeq};
  // A mail that yields no items is still answered, with an empty list, and removed.
  for (const ItemEntry& item : ItemsOf(call.world, found->mail)) {
    answer.GetItemList.emplace_back(
        character.inventory.Add(call.world, static_cast<int32_t>(item.Index), item.Count, item.Level));
  }
  // Erased only after the last read of the mail, since this invalidates the iterator. With the
  // mail gone, its items cannot be taken twice.
  mails.erase(found);
  call.Reply(answer);
}

}  // namespace farland::sandbox
