// Friends. A character lists friends by name; a friendship is confirmed once both list each other, and only then does
// either hear when the other comes or goes. Names are looked up regardless of letter case.

#include <algorithm>
#include <string>
#include <vector>

#include "data/tables/groups/vars_table.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/login_lists.h"
#include "sandbox/game/handlers.h"
#include "support/strings.h"

namespace farland::sandbox {
namespace {

// In the order of adding.
struct FriendList {
  std::vector<std::string> nicks;

  // Compares exactly. That is enough because the list stores the spelling of the character's own
  // nick, not what the player typed.
  bool Has(const std::string& nick) const { return std::ranges::find(nicks, nick) != nicks.end(); }
};

// Goes through the characters of every account, playing or not, so someone offline can be found
// and added as well. Returns nullptr if no nick matches.
Character* FindByName(World& world, const std::string& nick) {
  const std::string folded = ToLower(nick);
  for (Account& account : world.accounts) {
    for (Character& character : account.characters) {
      if (ToLower(character.nick) == folded) return &character;
    }
  }
  return nullptr;
}

bool Lists(Character& character, const std::string& nick) { return character.Get<FriendList>().Has(nick); }

// Answer is seen from the owner's side: true if the other lists the owner too, which makes the
// friendship confirmed.
FriendInfoT InfoOf(Character& owner, Character& other) {
  return {.CharNick = other.nick, .CharClass = other.unitIndex, .Answer = Lists(other, owner.nick)};
}

// Those who list `character` and whom it lists.
std::vector<Character*> ConfirmedFriends(World& world, Character& character) {
  std::vector<Character*> friends;
  for (const std::string& nick : character.Get<FriendList>().nicks) {
    Character* other = world.FindCharacter(nick);
    // A listed name that no longer finds a character is passed over, here and in the login list.
    if (other && Lists(*other, character.nick)) friends.push_back(other);
  }
  return friends;
}

}  // namespace

// The list holds unconfirmed friends as well, while the online notices go both ways between
// confirmed friends only. The character gets its list before the names of those online.
SANDBOX_HOOK(Login, world, character) {
  STC_FRIEND_LIST_ACKT list;
  STC_FRIEND_ONLINE_NTFT online;
  for (const std::string& nick : character.Get<FriendList>().nicks) {
    if (Character* other = world.FindCharacter(nick)) list.FriendList.push_back(InfoOf(character, *other));
  }
  for (Character* other : ConfirmedFriends(world, character)) {
    if (!other->IsPlaying()) continue;
    online.OnlineCharNickList.push_back(StringListInfoT{.StringValue = other->nick});
    other->Send(STC_FRIEND_NEW_CONNECT_ONLINE_NTFT{.OnlineCharNick = character.nick, .OnlineCharSelectEnter = true});
  }
  character.Send(list);
  if (!online.OnlineCharNickList.empty()) character.Send(online);
}

// Uses the same confirmed set as the login, so whoever may hear of the arrival may also hear of
// the departure.
SANDBOX_HOOK(Logout, world, character) {
  for (Character* other : ConfirmedFriends(world, character)) {
    other->Send(STC_FRIEND_OFFLINE_NTFT{.OfflineCharNick = character.nick});
  }
}

SANDBOX_HANDLER(CTS_FRIEND_NICK_SEARCH_REQ, call, request) {
  const Character* found = FindByName(call.world, request.CharNick());
  Require(found, ErrorCode::eFailure_NotFindCharNick);
  call.Reply(STC_FRIEND_NICK_SEARCH_ACKT{.CharNick = found->nick, .CharClass = found->unitIndex});
}

SANDBOX_HANDLER(CTS_FRIEND_SET_REQ, call, request) {
  Character& me = call.Player();
  Character* other = FindByName(call.world, request.CharNick());
  FriendList& mine = me.Get<FriendList>();
  Require(other, ErrorCode::eFailure_NotFindCharNick);
  // The nick comes from the character found, so typing a listed friend in other letter case is
  // still refused as a duplicate. Adding oneself is refused too.
  Require(other != &me && !mine.Has(other->nick), ErrorCode::State_Error);
  // Checked before adding: with a limit of 50, the fiftieth friend is accepted and the next
  // refused.
  Require(static_cast<int64_t>(mine.nicks.size()) < call.world.Vars().Friend_FriendListCnt, ErrorCode::State_Error);

  mine.nicks.push_back(other->nick);
  const FriendInfoT added = InfoOf(me, *other);
  call.Reply(STC_FRIEND_SET_ACKT{.ResultFriendInfo = added});
  // A one-sided entry stays silent: the other is not told that it has been listed.
  if (!added.Answer) return;
  // Now both list each other.
  other->Send(STC_FRIEND_COMPLETE_NTFT{.FriendCharNick = me.nick});
  if (other->IsPlaying())
    me.Send(STC_FRIEND_ONLINE_NTFT{.OnlineCharNickList = {StringListInfoT{.StringValue = other->nick}}});
}

SANDBOX_HANDLER(CTS_FRIEND_DELETE_REQ, call, request) {
  Character& me = call.Player();
  std::vector<std::string>& mine = me.Get<FriendList>().nicks;
  // Unlike search and adding, this needs the exact spelling, as the friend list sent it.
  const auto entry = std::ranges::find(mine, request.CharNick());
  Require(entry != mine.end(), ErrorCode::State_Error);
  // Copied before the erase, which invalidates the entry; the answer and the lookup below still
  // need the name.
  const std::string nick = *entry;
  mine.erase(entry);
  call.Reply(STC_FRIEND_DELETE_ACKT{.CharNick = nick});
  // The other keeps us on their list, unconfirmed.
  if (Character* other = call.world.FindCharacter(nick); other && Lists(*other, me.nick)) {
    other->Send(STC_FRIEND_DELETE_NTFT{.FriendCharNick = me.nick});
  }
}

}  // namespace farland::sandbox
