#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/content_records.h"
#include "data/state/item_info.h"
#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "protocol/catalogue.h"
#include "ui/features/events/state/event_reward_manager.h"

namespace farland {

// The character's mail. PvP settlements are kept here too, but the PvP window shows them and they have their own mark.
class MailManager : public SessionSingleton<MailManager> {
 public:
  void Init() override;

  const RecordDictionary<int64_t, MailDataInfo>& MailDataDictionary() const { return _mailDataDictionary; }
  const Subject<Shared<MailDataInfo>>& MailDataInfoSubject() const { return _mailDataDictionary.Updated; }
  Shared<MailDataInfo> GetMailDataInfo(int64_t seq) const { return _mailDataDictionary.GetUnlessNegative(seq); }
  // Only a mail that was not stored raises a mark.
  void AddMailDataInfo(const Shared<MailDataInfo>& info);
  void DeleteMailDataInfo(int64_t seq);
  // A mail whose keep time has run out, below 0 seconds left as its row counts it down, leaves the store. Only the rows
  // of an open mailbox count, so an expired mail stays while the mailbox is closed.
  void DropIfExpired(int64_t seq, double secondsLeft);
  // Those of the mailbox, without the settlements.
  int32_t GetMailCount() const;
  int32_t GetSystmMailCount() const;

  // Takes a mail's items: the answer puts them into the bag, writes a line for each into the chat (but for a PvP
  // settlement's) and removes the mail, whoever asked; the viewer is then told, while it lives.
  void ReqGetMailItem(const MailDataInfo& info, Owner viewer, RewardShown callbacks);

  Observable<bool> NewMail;
  // A PvP reward has come by mail since the PvP window's rewards were last seen.
  Observable<bool> NewPvp;
  void SeePvpRewards() { NewPvp.Set(false); }

 private:
  void OnCreate() override;

  RecordStore<int64_t, MailDataInfo> _mailDataDictionary;
};

namespace mail {

// What a mail's row says of the time it is still kept: `format` (the "Mail_Time" text) with the days, hours, minutes
// and seconds left, written one after the other as the remaining-time texts write them; empty once it has expired.
std::string KeepTimeText(std::string_view format, double remainSeconds);

}  // namespace mail

}  // namespace farland
