/*
 * Deletes characters in two stages: one request starts a countdown that can be cancelled, and a
 * final one removes the character. The remaining seconds carry the state: above 0 a deletion is
 * waiting, 0 means none, and below 0 it is overdue. Answers to the delete and cancel requests go
 * through SetDeleteRemainSec, which updates the slot and then, for the chosen character, the
 * buttons. _IsDeleteList and the spinner stay up during final deletions, and an automatic run
 * moves from one overdue character to the next.
 */
#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "net/client/request.h"
#include "protocol/messages/character.h"
#include "rules/server_clock.h"
#include "startup/character/creation_views.h"
#include "startup/character/have_character_view.h"
#include "startup/character/portrait_stage.h"
#include "startup/character/select_character_ui.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_window_view.h"

namespace farland {

void SelectCharacterUI::OnClick_DeleteBtn() {
  if (selectCharacterInfo.NickName.empty()) return;
  GlobalPopup& popup = *GlobalPopup::Instance();
  const int leastLevel = TableManager::Vars()->Character_DelLevel;
  // With a Character_DelLevel of 10, level 9 is refused and level 10 goes on to the guild check.
  if (selectCharacterInfo.Level < leastLevel) return popup.OnYesPopup(ToLocales("Common_89", leastLevel));
  if (!selectCharacterInfo.GuildName.empty()) return popup.OnYesPopup(ToLocales("Common_90"));
  // Another character's countdown may end, and change the choice, while the question is open.
  popup.OnYesOrNoPopup(ToLocales("Common_92"), [window = Ref(this), seq = selectCharacterInfo.Seq](bool yes) {
    // The window may be gone before the question is answered, so its Ref is tested before use.
    if (yes && window && window->selectCharacterInfo.Seq == seq) window->ReqDeleteCharactor();
  });
}

void SelectCharacterUI::ReqDeleteCharactor() {
  ShowSpinner(true);
  // The sequence number is taken at sending, so the countdown reaches this character even if
  // another is chosen by the time of the ack.
  Request(this, CTS_DELETE_CHARACTER_REQT{.CharacterNick = selectCharacterInfo.NickName})
      .OnAck([this, seq = selectCharacterInfo.Seq](const STC_DELETE_CHARACTER_ACK& ack) {
        ShowSpinner(false);
        SetDeleteRemainSec(seq, ack.DeleteRemainSecond());
      })
      .OnNak([this](ErrorCode code) {
        ShowSpinner(false);
        ShowRefusalNotice(code);
      })
      .OnError([this](const RequestError& error) { RestartAfter(error); });
}

void SelectCharacterUI::OnClick_CancelDeleteBtn() {
  GlobalPopup::Instance()->OnYesOrNoPopup(ToLocales("Common_94"), [window = Ref(this)](bool yes) {
    if (yes && window) window->ReqCancelDeleteCharactor();
  });
}

void SelectCharacterUI::ReqCancelDeleteCharactor() {
  // Zero seconds takes the countdown off by the same path that put it on.
  Request(this, CTS_DELETE_CANCEL_CHARACTER_REQT{.CharacterNick = selectCharacterInfo.NickName})
      .OnAck([this, seq = selectCharacterInfo.Seq] { SetDeleteRemainSec(seq, 0); })
      .OnNak([this](ErrorCode code) { ShowRefusalNotice(code); });
}

void SelectCharacterUI::SetDeleteRemainSec(int32_t characterSeq, int32_t seconds) {
  for (const Ref<HaveCharacterView>& slot : _HaveCharacterList) {
    if (slot->Character().m_DBSeq != characterSeq) continue;
    slot->Character().m_DeleteRemainSec = seconds;
    slot->SetDeleteWait(seconds > 0);
  }
  // The buttons belong to the chosen character; for another one, updating its slot is enough.
  if (selectCharacterInfo.Seq != characterSeq) return;
  selectCharacterInfo.DeleteRemainSec = seconds;
  CheckDeleteWaiting(selectCharacterInfo);
}

void SelectCharacterUI::CheckDeleteWaiting(const SelectCharacterInfo& info) {
  const bool waiting = info.DeleteRemainSec > 0;
  _DeleteBtn->SetActive(!waiting);
  _CancelDeleteBtn->SetActive(waiting);
  OnLockEnterBtn(waiting);
  _DeletionLine->SetActive(waiting);
  _DeleteRemainTime->SetText(
      waiting ? Helpers::GetEndDateByAddServetTimeSecond(info.DeleteRemainSec).Format("M/d/yyyy h:mm:ss tt") : "");
}

// Starts at most one request and tells whether it did; the ack of an automatic deletion calls this
// again for the next.
bool SelectCharacterUI::DeleteNextOverdue() {
  const std::vector<Shared<CharInfo>>& characters = UserInfo::Instance()->CharInfoList;
  const auto overdue = std::ranges::find_if(characters, [](const auto& each) { return each->m_DeleteRemainSec < 0; });
  if (overdue == characters.end()) return false;
  ReqDeleteComplete((*overdue)->m_CharNickName, true);
  return true;
}

void SelectCharacterUI::ReqDeleteComplete(const std::string& nickName, bool automatic) {
  const auto finish = [this] {
    _IsDeleteList = false;
    ShowSpinner(false);
  };
  _IsDeleteList = true;
  ShowSpinner(true);
  Request(this, CTS_DELETE_CHARACTER_FINAL_REQT{.CharacterNick = nickName})
      .OnAck([=, this](const STC_DELETE_CHARACTER_FINAL_ACK& ack) {
        DeleteHaveCharacterList(ack.CharacterNick());
        // The character must have left the list by now, or the search would find it again. With
        // two overdue, the first ack sends the second request and returns without finish(), and
        // the second ack ends the run.
        if (automatic && DeleteNextOverdue()) return;
        finish();
        // Behind the creation panel the list is rebuilt anyway when the player returns to it.
        if (!automatic && _SelectCharacterObj->ActiveSelf()) SelectFirstOr(-1);
      })
      .OnNak([=, this](ErrorCode code) {
        // A refusal also ends an automatic run: the character is still listed, so a new search
        // would find it again.
        ShowRefusalNotice(code);
        finish();
      })
      .OnError(finish);
}

void SelectCharacterUI::DeleteHaveCharacterList(const std::string& name) {
  std::erase_if(UserInfo::Instance()->CharInfoList, [&](const auto& each) { return each->m_CharNickName == name; });
  for (const Ref<HaveCharacterView>& slot : _HaveCharacterList) {
    // IsClosed() is asked first, so Character() is not read on a closed slot.
    if (!slot->IsClosed() && slot->Character().m_CharNickName == name) slot->SetNew();
  }
}

}  // namespace farland
