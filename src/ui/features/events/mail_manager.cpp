#include "ui/features/events/mail_manager.h"

#include <algorithm>

#include "data/tables/table_enums.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

bool HasType(const MailDataInfo& mail, TBL::MailType type) { return mail.MailType == static_cast<int>(type); }

int32_t CountOf(const RecordDictionary<int64_t, MailDataInfo>& mails, TBL::MailType type) {
  return static_cast<int32_t>(
      std::ranges::count_if(mails.Values(), [&](const auto& mail) { return HasType(*mail, type); }));
}

}  // namespace

void MailManager::OnCreate() {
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
  if (!_mailDataDictionary.Contains(info->MailSeq)) {
    (HasType(*info, TBL::MailType_PvPCalculate) ? NewPvp : NewMail).Set(true);
  }
  _mailDataDictionary.Upsert(info->MailSeq, info);
}

void MailManager::DeleteMailDataInfo(int64_t seq) {
  _mailDataDictionary.Remove(seq);
  if (GetMailCount() == 0) NewMail.Set(false);
}

int32_t MailManager::GetMailCount() const {
  return GetSystmMailCount() + CountOf(_mailDataDictionary, TBL::MailType_Normal);
}

int32_t MailManager::GetSystmMailCount() const { return CountOf(_mailDataDictionary, TBL::MailType_System); }

}  // namespace farland
