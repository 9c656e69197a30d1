// The mail that follows a login, the mail that arrives in play, and the marks of new mail.

#include "net/dispatch/register.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/mail.h"
#include "rules/server_clock.h"
#include "ui/features/events/state/mail_manager.h"

namespace farland {

FARLAND_HANDLER(STC_MAIL_LIST_NTF, packet) {
  for (const auto& mail : packet.MailList()) {
    MailManager::Instance()->AddMailDataInfo(
        Share(MailDataInfo{Unpack(mail), Helpers::GetEndDateByAddSecond(static_cast<double>(mail.MailKeepTime()))}));
  }
}

FARLAND_HANDLER(STC_MAIL_NEW_NTF, packet) {
  const MailInfo& mail = *packet.NewMail();
  MailManager::Instance()->AddMailDataInfo(
      Share(MailDataInfo{Unpack(mail), Helpers::GetEndDateByAddSecond(static_cast<double>(mail.MailKeepTime()))}));
}

FARLAND_EMPTY_HANDLER(STC_MAIL_LIST_ACK);

FARLAND_HANDLER(STC_MAIL_COUNT_NTF, packet) {
  if (packet.NewMailCount() > 0) MailManager::Instance()->NewMail.Set(true);
  if (packet.NewPVPRewardCount() > 0) MailManager::Instance()->NewPvp.Set(true);
}

}  // namespace farland
