// Chat between the clients: nearby and world lines, emoticons, whispers and blocks. Every speaker hears its own line
// back, since no client echoes what it sends.

#include <algorithm>
#include <cctype>

#include "data/tables/row_item_entries.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/field_social.h"
#include "sandbox/field/actor.h"
#include "sandbox/field/field.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/chat_block_list.h"

namespace farland::sandbox {
namespace {

// The cost of a line on a channel: the item and its count.
std::pair<int32_t, int64_t> CostOf(const World& world, TBL::ChattingType channel) {
  const auto row = world.Table<TBL::FLM_System::RootObject>().Chatting.First(
      [&](const auto& each) { return each.ChattingType == channel; });
  const ItemEntry cost = row ? ChattingCost(*row) : ItemEntry{};
  return {static_cast<int32_t>(cost.Index), cost.Count};
}

// On the chat connection; nothing happens while the character has none.
template <MessageValue Value>
void SendToChat(const Character& character, const Value& message) {
  if (character.IsPlaying() && character.account.chat) character.account.chat->Send(message);
}

Character* Chatting(World& world, std::string_view nick) {
  Character* character = world.FindCharacter(nick);
  return character && character->IsPlaying() && character->account.chat ? character : nullptr;
}

}  // namespace

SANDBOX_HANDLER(CTS_NORMAL_CHATTING_NTF, call, request) {
  Actor& speaker = PlayerInField(call);
  FieldOf(call.world, call.Player())
      .Broadcast(STC_NORMAL_CHATTING_BRCT{
          .OwerCharNick = call.Player().nick, .OwerEntityIndex = speaker.id, .Message = request.Message()});
}

SANDBOX_HANDLER(CTS_EMOTICON_USE_NTF, call, request) {
  Actor& speaker = PlayerInField(call);
  FieldOf(call.world, call.Player())
      .Broadcast(STC_EMOTICON_USE_BRCT{.EntityId = speaker.id, .EmoticonIndex = request.EmoticonIndex()});
}

// The game server takes the price; the chat server carries the line to everybody.
SANDBOX_HANDLER(CTS_WORLD_CHATTING_REQ, call, request) {
  Character& speaker = call.Player();
  const auto [item, count] = CostOf(call.world, TBL::ChattingType_World);
  Require(item < 1 || speaker.inventory.CountOf(item) >= count, ErrorCode::eFailure_Item_NotEnough);
  const UpdateItemInfoT paid = speaker.inventory.Pay(item, item < 1 ? 0 : count);
  call.Reply(STC_WORLD_CHATTING_ACKT{.UseItem = paid});
  for (Character* listener : call.world.OnlineCharacters()) {
    SendToChat(*listener, CSTC_CHATTING_BRCT{.CharNick = speaker.nick, .Message = request.Message()});
  }
}

// The search ignores case, and answers with the name as it is written.
SANDBOX_HANDLER(CTCS_REGISTER_WHISPER_REQ, call, request) {
  const auto folded = [](std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  };
  const Character* target = nullptr;
  for (const Character* each : call.world.OnlineCharacters()) {
    if (folded(each->nick) == folded(request.TargetNick())) target = each;
  }
  Require(target && target->IsPlaying(), ErrorCode::eFailure_NotFindCharNick);
  call.Reply(CSTC_REGISTER_WHISPER_ACKT{.TargetNick = target->nick});
}

SANDBOX_HANDLER(CTCS_WHISPER_REQ, call, request) {
  const Character& speaker = call.Player();
  const Character* target = Chatting(call.world, request.TargetNick());
  Require(target, ErrorCode::eFailure_Chat_NotExist);
  SendToChat(*target, CSTC_WHISPER_NTFT{.CharNick = speaker.nick, .Message = request.Message()});
  call.Reply(CSTC_WHISPER_ACKT{});
}

SANDBOX_HANDLER(CTCS_CHAT_BLOCK_REQ, call, request) {
  std::vector<std::string>& blocked = call.Player().Get<ChatBlockList>().nicks;
  const std::string nick = request.BlockNick();
  const auto entry = std::ranges::find(blocked, nick);
  if (request.Flag()) {
    Require(call.world.FindCharacter(nick), ErrorCode::eFailure_NotFindCharNick);
    Require(entry == blocked.end(), ErrorCode::eFailure_Chat_NotExist);
    blocked.push_back(nick);
  } else {
    Require(entry != blocked.end(), ErrorCode::eFailure_Chat_NotExist);
    blocked.erase(entry);
  }
  call.Reply(CSTC_CHAT_BLOCK_ACKT{.Flag = request.Flag()});
}

}  // namespace farland::sandbox
