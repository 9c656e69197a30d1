// What the chat server sends: its sign-in answer, world chat, whispers, blocks and server-wide announcements.

#include "data/state/option_manager.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "protocol/messages/chat_server.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/world_message.h"

namespace farland {

FARLAND_HANDLER(CSTC_USER_AUTH_ACK, packet) {
  std::vector<std::string> blocked;
  for (const auto& nick : packet.BlockList()) blocked.emplace_back(nick);
  ChatManager::Instance()->OnChatSignedIn(blocked);
}

FARLAND_REFUSAL_HANDLER(CSTC_USER_AUTH_NAK);

FARLAND_HANDLER(CSTC_CHATTING_BRC, packet) {
  ChatManager::Instance()->Hear(
      {.Sender = packet.CharNick(), .Text = packet.Message(), .Type = TBL::ChattingType_World});
}

FARLAND_HANDLER(CSTC_WHISPER_ACK, packet) { ChatManager::Instance()->WhisperAnswered.Emit(true); }

FARLAND_HANDLER(CSTC_WHISPER_NAK, packet) {
  ChatManager::Instance()->WhisperAnswered.Emit(false);
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(CSTC_WHISPER_NTF, packet) { ChatManager::Instance()->HearWhisper(packet.CharNick(), packet.Message()); }

FARLAND_HANDLER(CSTC_REGISTER_WHISPER_ACK, packet) {
  ChatManager::Instance()->WhisperTargetFound.Emit(std::string(packet.TargetNick()));
}

FARLAND_REFUSAL_HANDLER(CSTC_REGISTER_WHISPER_NAK);

FARLAND_HANDLER(CSTC_CHAT_BLOCK_ACK, packet) { ChatManager::Instance()->OnChatBlockAnswered(packet.Flag()); }

FARLAND_HANDLER(CSTC_CHAT_BLOCK_NAK, packet) {
  ChatManager::Instance()->OnChatBlockRefused();
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(CSTC_WORLD_MESSAGE_NTF, packet) {
  // Despite its name, the option silences the announcements of items gained.
  const auto options = OptionManager::Instance();
  if (options && options->noticeOption.global_item_notice_on && IsItemGainMessage(packet.Message())) return;
  if (const auto popups = PopupController::Instance()) popups->AddWorldPopupMsgQueue(packet.Message());
}

// The notice is a text key, or the text itself when there is no such key.
FARLAND_HANDLER(CSTC_IMMEDIATELY_NOTICE_BRC, packet) {
  const std::string text = TableManager::GetLocaleMessage(packet.NoticeMsg(), true);
  if (const auto popups = PopupController::Instance()) popups->AddSystemPopupMsg(text, 30, true);
}

}  // namespace farland
