#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/state/record_store.h"
#include "data/state/session_store.h"
#include "data/state/social_records.h"
#include "engine/scene/ref.h"
#include "net/client/command.h"
#include "protocol/messages/field_social.h"

namespace farland {

// The friend list and the alert list, each by exact nickname.
class FriendManager : public SessionSingleton<FriendManager> {
 public:
  using Dictionary = RecordStore<std::string, FriendInfoData>;

  void Init() override;

  const Dictionary& FriendDictionary() const { return _friendDictionary; }
  const Subject<Shared<FriendInfoData>>& FriendSubject() const { return _friendDictionary.Updated; }
  // A known friend keeps its OnLine flag. To change that, set it on the stored record and pass that record.
  void AddFriendInfo(Shared<FriendInfoData> friendInfo);
  void DeleteFriend(const std::string& name);
  // Commands. A friend added is the server's record, which may spell the name otherwise; `shown` runs after the store
  // has it, while `owner` lives.
  void ReqAddFriend(const std::string& nick, Owner owner, std::function<void()> shown);
  void ReqDeleteFriend(const std::string& nick);
  int32_t GetFriendCount() const { return _friendDictionary.Count(); }
  bool IsExistFriend(const std::string& nick) const { return _friendDictionary.Contains(nick); }
  // Why an addition of that name is refused before it is sent, as a message key, or null: a full list refuses even a
  // name that is on it already.
  const char* AddRefusal(const std::string& nick) const;
  // Looks a player up by name, which is never the player's own (`SearchRefusal`); nothing is kept.
  static const char* SearchRefusal(const std::string& nick);
  void ReqSearchFriend(const std::string& nick, Owner owner, Shown<STC_FRIEND_NICK_SEARCH_ACK> callbacks);

  // Only a friend who lists the player too and is on line can be invited to a party; only such a friend known to be
  // off line can't be whispered to.
  static bool MayInvite(const FriendInfoData& record) { return record.Answer && record.OnLine; }
  static bool MayWhisper(const FriendInfoData& record) { return !record.Answer || record.OnLine; }

  const Dictionary& AlretDictionary() const { return _alretDictionary; }
  const Subject<Shared<FriendInfoData>>& AlretSubject() const { return _alretDictionary.Updated; }
  void AddAlretInfo(Shared<FriendInfoData> friendInfo);
  void DeleteAlret(const std::string& name);

 private:
  RecordStore<std::string, FriendInfoData> _friendDictionary;
  RecordStore<std::string, FriendInfoData> _alretDictionary;
};

}  // namespace farland
