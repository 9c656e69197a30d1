// Talk in the field, bans on it, the comings and goings of friends, and the field's news in the chat.

#include <optional>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rich_text.h"
#include "field/field_scene.h"
#include "net/dispatch/register.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/party_member.h"
#include "rules/server_clock.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/state/friend_manager.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr const char* kFriendCame = "Friend_UI_009";
constexpr const char* kFriendWent = "Friend_UI_010";

// `mutual` is given when the other player has added or dropped us.
void SetFriendState(const std::string& nick, bool online, std::optional<bool> mutual = std::nullopt) {
  FriendManager& friends = *FriendManager::Instance();
  const auto entry = friends.FriendDictionary().ValueOr(nick);
  if (!entry) return;
  entry->OnLine = online;
  entry->Answer = mutual.value_or(entry->Answer);
  friends.AddFriendInfo(entry);
}

// The line is the game's own text, which may carry markup; the name in it shows as written.
void AnnounceFriend(std::string_view key, const std::string& nick) {
  if (const auto chat = ChatManager::Instance()) {
    chat->Hear({.Text = ToLocales(key, EscapeRichText(nick)), .Type = TBL::ChattingType_SystemFriendLogin});
  }
}

void Talk(const std::string& nick, const std::string& message, int32_t entityId, TBL::ChattingType kind) {
  if (const auto chat = ChatManager::Instance()) {
    chat->Hear({.Sender = nick, .Text = message, .Type = kind, .Balloon = entityId});
  }
}

}  // namespace

// A ban on talking, with the time that is left of it.
FARLAND_HANDLER(STC_CHATTING_BAN_END_REMAIN_SEC_NTF, packet) {
  ChatManager::Instance()->OnChatBanned(packet.RemainSec());
}

FARLAND_HANDLER(STC_NORMAL_CHATTING_BRC, packet) {
  Talk(packet.OwerCharNick(), packet.Message(), packet.OwerEntityIndex(), TBL::ChattingType_Normal);
}

FARLAND_HANDLER(STC_TEAM_CHATTING_BRC, packet) {
  Talk(packet.CharNick(), packet.Message(), packet.EntityID(), TBL::ChattingType_Team);
}

FARLAND_HANDLER(STC_PARTY_CHAT_BRC, packet) {
  Talk(packet.CharNick(), packet.Message(), packet.EntityID(), TBL::ChattingType_Party);
}

// The emoticon plays over the unit that used it, whether or not the panel is open.
FARLAND_HANDLER(STC_EMOTICON_USE_BRC, packet) {
  if (packet.EntityId() < 0) return;
  const auto unit = EntityManager::Instance()->GetEntity(packet.EntityId()).As<Unit2D>();
  if (unit && unit->TitleUI()) unit->TitleUI()->PlayEmotion(packet.EmoticonIndex());
}

FARLAND_HANDLER(STC_WORLD_CHATTING_ACK, packet) {
  if (const auto price = packet.UseItem()) ItemManager::Instance()->Apply(*price, ItemAnswer::Update);
}

FARLAND_REFUSAL_HANDLER(STC_WORLD_CHATTING_NAK);

FARLAND_HANDLER(STC_FRIEND_COMPLETE_NTF, packet) {
  SetFriendState(packet.FriendCharNick(), true, true);
  AnnounceFriend(kFriendCame, packet.FriendCharNick());
}

FARLAND_HANDLER(STC_FRIEND_DELETE_NTF, packet) {
  SetFriendState(packet.FriendCharNick(), false, false);
  AnnounceFriend(kFriendWent, packet.FriendCharNick());
}

// A friend who only moves between servers goes and comes without a line.
FARLAND_HANDLER(STC_FRIEND_NEW_CONNECT_ONLINE_NTF, packet) {
  SetFriendState(packet.OnlineCharNick(), true);
  if (packet.OnlineCharSelectEnter()) AnnounceFriend(kFriendCame, packet.OnlineCharNick());
}

FARLAND_HANDLER(STC_FRIEND_OFFLINE_NTF, packet) {
  SetFriendState(packet.OfflineCharNick(), false);
  if (!packet.OffLineCharMoveServer()) AnnounceFriend(kFriendWent, packet.OfflineCharNick());
}

FARLAND_HANDLER(STC_FRIEND_ONLINE_NTF, packet) {
  for (const auto& nick : packet.OnlineCharNickList()) SetFriendState(nick.StringValue(), true);
}

FARLAND_HANDLER(STC_TIME_BOSS_CREATE_BRC, packet) {
  const auto unit = TableManager::GetUnit(packet.CreateBossMonsterIndex());
  const auto stage = FieldScene::Stage();
  const auto chat = ChatManager::Instance();
  if (!unit || !stage || !chat) return;
  if (const auto boss = TableManager::GetStageOpenBoss(stage->Index, unit->Index)) {
    chat->Hear({.Sender = ToLocales(unit->Name),
                .Text = ToLocales(boss->SpawnMsgLocale),
                .Type = TBL::ChattingType_SystemTip});
  }
}

}  // namespace farland
