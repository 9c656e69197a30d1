/*
 * Keeps the friend list and the alert list in two stores keyed by nickname, and sends the requests
 * that search for, add and delete friends. An add or delete request changes the store only when
 * its ACK arrives, with the name the server gives. Both stores merge an update for a known name
 * through MergeFriend instead of replacing the record.
 */
#include "ui/features/chat/state/friend_manager.h"

#include <utility>

#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "support/strings.h"

namespace farland {

// A character choice resets the friends after the guild.
FARLAND_SESSION_STORE(FriendManager, "GuildManager");

namespace {

// OnLine is left out because records built from the list or from an add answer don't set it;
// copying it would overwrite the known state with a default.
void MergeFriend(FriendInfoData& stored, const FriendInfoData& update) {
  stored.CharClass = update.CharClass;
  stored.Answer = update.Answer;
}

}  // namespace

void FriendManager::Init() {
  _friendDictionary.Clear();
  _alretDictionary.Clear();
}

void FriendManager::ReqAddFriend(const std::string& nick, Owner owner, std::function<void()> shown) {
  Command(this, CTS_FRIEND_SET_REQT{.CharNick = nick}, std::move(owner),
          Shown<STC_FRIEND_SET_ACK>{.shown = [shown = std::move(shown)](const STC_FRIEND_SET_ACK&) { shown(); }},
          [this](const STC_FRIEND_SET_ACK& ack) {
            const auto& added = ack.ResultFriendInfo();
            AddFriendInfo(Share(FriendInfoData{
                .CharNick = added->CharNick(), .CharClass = added->CharClass(), .Answer = added->Answer()}));
          });
}

const char* FriendManager::AddRefusal(const std::string& nick) const {
  if (GetFriendCount() >= TableManager::Vars()->Friend_FriendListCnt) return "Friend_UI_024";
  if (IsExistFriend(nick)) return "Friend_UI_023";
  return nullptr;
}

const char* FriendManager::SearchRefusal(const std::string& nick) {
  const auto user = UserInfo::Instance();
  // Compared without regard to case, so "ANNA" is refused for the character "Anna", while
  // IsExistFriend needs the exact spelling. Without user info nothing is refused.
  return user && ToLower(nick) == ToLower(user->SelectCharName) ? "Friend_UI_022" : nullptr;
}

void FriendManager::ReqSearchFriend(const std::string& nick, Owner owner, Shown<STC_FRIEND_NICK_SEARCH_ACK> callbacks) {
  Command(this, CTS_FRIEND_NICK_SEARCH_REQT{.CharNick = nick}, std::move(owner), std::move(callbacks),
          [](const STC_FRIEND_NICK_SEARCH_ACK&) {});
}

void FriendManager::ReqDeleteFriend(const std::string& nick) {
  Request(this, CTS_FRIEND_DELETE_REQT{.CharNick = nick}).OnAck([this](const STC_FRIEND_DELETE_ACK& ack) {
    // Removes the name from the answer, not the one asked for, since the store matches exact
    // spelling.
    DeleteFriend(ack.CharNick());
  });
}

void FriendManager::AddFriendInfo(Shared<FriendInfoData> friendInfo) {
  // The key comes from the record itself, so `friendInfo` must not be null.
  _friendDictionary.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteFriend(const std::string& name) { _friendDictionary.Remove(name); }

void FriendManager::AddAlretInfo(Shared<FriendInfoData> friendInfo) {
  _alretDictionary.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteAlret(const std::string& name) { _alretDictionary.Remove(name); }

}  // namespace farland
