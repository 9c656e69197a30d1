// What the chat server sends: its sign-in answer, world chat, whispers, blocks and server-wide announcements.

#include "data/tables/table_manager.h"
#include "net/dispatch/refusal.h"
#include "net/dispatch/register.h"
#include "protocol/messages/chat_server.h"
#include "ui/features/chat/chat_manager.h"
#include "ui/features/chat/chatting.h"
#include "ui/framework/popup_controller.h"

namespace farland {

// The block list goes to ChatManager whether or not a chat panel exists. The panel, when there is
// one, then drops the requests it still had waiting from before this sign-in.
FARLAND_HANDLER(CSTC_USER_AUTH_ACK, packet) {
  std::vector<std::string> blocked;
  for (const auto& nick : packet.BlockList()) blocked.emplace_back(nick);
  ChatManager::Instance()->OnChatSignedIn(blocked);
  if (const auto chat = Chatting::Instance()) chat->OnChatSignedIn();
}

FARLAND_REFUSAL_HANDLER(CSTC_USER_AUTH_NAK);

// No copy of the line is kept here, so one that arrives while there is no panel is not shown
// later.
FARLAND_HANDLER(CSTC_CHATTING_BRC, packet) {
  if (const auto chat = Chatting::Instance())
    chat->ReceiveMessageFromChat(packet.CharNick(), packet.Message(), TBL::ChattingType_World);
}

FARLAND_HANDLER(CSTC_WHISPER_ACK, packet) {
  if (const auto chat = Chatting::Instance()) chat->OnWhisperDelivered();
}

FARLAND_HANDLER(CSTC_WHISPER_NAK, packet) {
  if (const auto chat = Chatting::Instance()) chat->OnWhisperRefused();
  // This runs even without a panel, so the player still learns why the whisper failed.
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(CSTC_WHISPER_NTF, packet) {
  const auto chat = Chatting::Instance();
  // The block test comes before the three calls below, so a blocked speaker is neither added to
  // the whisper names nor marks a whisper as received.
  if (!chat || ChatManager::Instance()->IsBlocked(packet.CharNick())) return;
  chat->AddReceiveWhisperUser(packet.CharNick());
  chat->ReceiveMessageFromChat(">>[" + packet.CharNick(), packet.Message(), TBL::ChattingType_Whisper);
  chat->SetWhisperHave(true);
}

FARLAND_HANDLER(CSTC_REGISTER_WHISPER_ACK, packet) {
  const auto chat = Chatting::Instance();
  if (!chat) return;
  chat->AddFindedWhisperUser(packet.TargetNick());
  // A found name ends the search the same way as a click on cancel.
  chat->OnClick_FindWhisperUserCancel();
}

FARLAND_REFUSAL_HANDLER(CSTC_REGISTER_WHISPER_NAK);

FARLAND_HANDLER(CSTC_CHAT_BLOCK_ACK, packet) { ChatManager::Instance()->OnChatBlockAnswered(packet.Flag()); }

FARLAND_HANDLER(CSTC_CHAT_BLOCK_NAK, packet) {
  // The refused request must leave the queue here, or the next answer would be applied to its
  // name.
  ChatManager::Instance()->OnChatBlockRefused();
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(CSTC_WORLD_MESSAGE_NTF, packet) {
  if (const auto popups = PopupController::Instance()) popups->AddWorldPopupMsgQueue(packet.Message());
}

// The notice is a text key, or the text itself when there is no such key.
FARLAND_HANDLER(CSTC_IMMEDIATELY_NOTICE_BRC, packet) {
  const std::string text = TableManager::GetLocaleMessage(packet.NoticeMsg(), true);
  if (const auto popups = PopupController::Instance()) popups->AddSystemPopupMsg(text, 30, true);
}

}  // namespace farland
