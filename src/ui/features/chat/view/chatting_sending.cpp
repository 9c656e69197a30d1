// Sending a typed line on the current channel. Nothing is echoed: the line comes back with the server's broadcast.

#include "data/state/item_manager.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "net/client/request.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/guild_setting.h"
#include "protocol/messages/party_member.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {

// Takes a typed line through the client's checks and sends it on the selected channel.
// OnClick_SendBtn handles an empty line, a chat ban, the level limit and client cheats, then masks
// banned words and passes the result to SendChatToServer. That method checks the channel's row,
// its item cost and the party, guild or whisper partner it needs, then calls the matching request.
// The ban refusal and some of the requests also serve chat macros, which do not pass through these
// checks.
void Chatting::ShowChatBanRefusal() {
  const std::string& key = TableManager::Vars()->Chatting_BlockLocale;
  const std::string text = ToLocales(key, GetChattingBlockRemailTime());
  ReceiveMessageFromChat(m_systemTitle, text, TBL::ChattingType_SystemNotice);
  if (const auto popups = PopupController::Instance()) popups->AddMsg(key, text);
}

void Chatting::OnClick_SendBtn() {
  const std::string typed = _ChattingInputField->GetText();
  if (typed.empty()) return;
  if (m_blockChatting) {
    ShowChatBanRefusal();
    InputInit();
    return;
  }
  // Unlike the ban above, this refusal leaves the typed text in the field.
  if (m_isLimitedChattingLevel) {
    if (const auto row = TableManager::GetSystemChatting(m_chatTapType)) ShowMessage("Chatting_22", row->UseLevel);
    return;
  }
  // A line taken as a client cheat ends here: the field is cleared and nothing goes out as chat.
  if (CheckClientCheat(typed)) return InputInit();
  SendChatToServer(SlangChange(typed));
}

void Chatting::SendChatToServer(const std::string& msg) {
  if (!TableManager::GetSystemChatting(m_chatTapType)) return InputInit();
  // An item index below 1 means that the channel costs nothing. The amount is merely compared, not
  // deducted: with a cost of 2 and 1 held, the line is refused and the field cleared.
  if (const ItemEntry cost = CostOf(m_chatTapType); cost.Index >= 1) {
    const auto held = ItemManager::Instance()->GetItemByIndex(cost.Index);
    if (held && held->ItemAmount < cost.Count) {
      ShowMessage("Chatting_UI_021");
      return InputInit();
    }
  }
  // A refusal inside this switch returns before InputInit, so the player keeps the text and can
  // send it after choosing a partner or joining a party.
  switch (m_chatTapType) {
    case TBL::ChattingType_World: ReqSendWorldChatting(msg); break;
    case TBL::ChattingType_Normal: ReqSendNormalChatting(msg); break;
    case TBL::ChattingType_Whisper:
      if (_SelectWhisperTarget.empty()) return ShowMessage("Chatting_UI_012");
      ReqSendWhisperChatting(_SelectWhisperTarget, msg);
      break;
    case TBL::ChattingType_Party:
      if (!PartyManager::Instance()->IsExistparty()) return ShowMessage("Chatting_UI_022");
      if (!msg.empty()) ReqSendPartyChatting(msg);
      break;
    case TBL::ChattingType_Guild:
      if (!GuildManager::Instance()->IsJoinGuild()) return ShowMessage("Chatting_UI_023");
      if (!msg.empty()) ReqSendGuildChatting(msg);
      break;
    case TBL::ChattingType_GuildAlly: return ShowMessage("Chatting_UI_024");
    case TBL::ChattingType_Team:
      if (!msg.empty()) ReqSendTeamChatting(msg);
      break;
    // A tab without a case, such as All, sends nothing, yet the field is cleared.
    default: break;
  }
  InputInit();
}

// These requests send the text as given. Masking has to come earlier: OnClick_SendBtn does it for
// typed lines and SaveMacro for macros.
void Chatting::ReqSendWorldChatting(const std::string& msg) { Send(CTS_WORLD_CHATTING_REQT{.Message = msg}); }
void Chatting::ReqSendNormalChatting(const std::string& msg) { Send(CTS_NORMAL_CHATTING_NTFT{.Message = msg}); }
void Chatting::ReqSendPartyChatting(const std::string& msg) { Send(CTS_PARTY_CHAT_NTFT{.Message = msg}); }
void Chatting::ReqSendGuildChatting(const std::string& msg) { Send(CTS_GUILD_CHAT_NTFT{.Message = msg}); }
void Chatting::ReqSendTeamChatting(const std::string& msg) { Send(CTS_TEAM_CHATTING_NTFT{.Message = msg}); }

}  // namespace farland
