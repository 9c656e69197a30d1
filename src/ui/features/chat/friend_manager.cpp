/*
 * Keeps friends and alerts in two dictionaries keyed by character nick, where adding a known nick
 * merges into its stored record.
 */
#include "ui/features/chat/friend_manager.h"

namespace farland {
namespace {

// Only these two fields are taken over; the nick is the key and already matches.
void MergeFriend(FriendInfoData& stored, const FriendInfoData& update) {
  stored.CharClass = update.CharClass;
  stored.Answer = update.Answer;
}

}  // namespace

void FriendManager::Init() {
  _friendDictionary.Clear();
  _alretDictionary.Clear();
}

void FriendManager::AddFriendInfo(Shared<FriendInfoData> friendInfo) {
  _friendDictionary.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteFriend(const std::string& name) { _friendDictionary.Remove(name); }

void FriendManager::AddAlretInfo(Shared<FriendInfoData> friendInfo) {
  _alretDictionary.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteAlret(const std::string& name) { _alretDictionary.Remove(name); }

}  // namespace farland
