#include "ui/features/chat/friend_manager.h"

namespace farland {
namespace {

void MergeFriend(FriendInfoData& stored, const FriendInfoData& update) {
  stored.CharClass = update.CharClass;
  stored.Answer = update.Answer;
}

}  // namespace

void FriendManager::Init() {
  _Friends.Clear();
  _Alerts.Clear();
}

void FriendManager::AddFriendInfo(Shared<FriendInfoData> friendInfo) {
  _Friends.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteFriend(const std::string& name) { _Friends.Remove(name); }

void FriendManager::AddAlretInfo(Shared<FriendInfoData> friendInfo) {
  _Alerts.Upsert(friendInfo->CharNick, friendInfo, MergeFriend);
}

void FriendManager::DeleteAlret(const std::string& name) { _Alerts.Remove(name); }

}  // namespace farland
