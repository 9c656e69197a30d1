// The friend list that follows a login.

#include "net/dispatch/register.h"
#include "protocol/messages/login_lists.h"
#include "ui/features/chat/state/friend_manager.h"

namespace farland {

FARLAND_HANDLER(STC_FRIEND_LIST_ACK, packet) {
  // The loop only adds or merges: a friend already stored takes the new CharClass and Answer, and
  // one missing from the packet isn't removed here.
  for (const auto& entry : packet.FriendList()) {
    FriendManager::Instance()->AddFriendInfo(
        Share(FriendInfoData{.CharNick = entry.CharNick(), .CharClass = entry.CharClass(), .Answer = entry.Answer()}));
  }
}

FARLAND_REFUSAL_HANDLER(STC_FRIEND_LIST_NAK);

}  // namespace farland
