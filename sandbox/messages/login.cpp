// The three ways onto the game server, and the one onto the chat server.

#include "protocol/messages/account.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/server_move.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/characters.h"
#include "sandbox/messages/chat_block_list.h"

namespace farland::sandbox {
namespace {

UserBaseInfoT BaseOf(const Account& account) { return {.UserSeq = account.seq, .UserID = account.userId}; }

// A token that was never issued, or was cleared after use, is empty and matches nothing, not even
// an empty one presented.
bool Matches(const std::string& issued, const std::string& presented) { return !issued.empty() && issued == presented; }

}  // namespace

// Anyone may be any user here: the first login makes the account.
SANDBOX_HANDLER(CTS_USER_ACCOUNT_REQ, call, request) {
  // Both checks come before AccountOf, so a refused request creates no account.
  Require(!request.UserID().empty(), ErrorCode::eFailure_IDLen);
  Require(!request.SessionToken().empty(), ErrorCode::Auth_AbnormalData);
  Account& account = call.world.AccountOf(request.UserID());
  // A full login takes the account out of the world before the session is attached, and the client
  // then chooses from the character list. The simple login below instead resumes what is in play.
  call.world.LeaveWorld(account);
  call.world.Attach(*call.session, account);
  // Replaces any earlier token; the simple login compares against this one.
  account.tempToken = World::NewToken();
  call.Reply(STC_USER_ACCOUNT_ACKT{.UserBase = BaseOf(account), .TempToken = account.tempToken});
  SendCharacterList(call);
}

SANDBOX_HANDLER(CTS_USER_SIMPLE_LOGIN_REQ, call, request) {
  Account* account = call.world.FindAccount(request.UserID());
  Require(account && Matches(account->tempToken, request.SessionToken()), ErrorCode::eFailure_SimpleLoginError);
  call.world.Attach(*call.session, *account);
  // Map 0 tells the client that no character is in play.
  call.Reply(STC_USER_SIMPLE_LOGIN_ACKT{.UserBase = BaseOf(*account),
                                        .MapIndex = account->playing ? account->playing->mapIndex : 0});
  // Run after the reply, so the client has its map before anything the hooks send.
  if (account->playing) call.world.Run(Hook::Resumed, *account->playing);
}

// The sandbox plays the old server and the new one.
SANDBOX_HANDLER(CTS_MOVE_SERVER_LOGIN_REQ, call, request) {
  Account* account = call.world.FindAccount(request.UserID());
  Require(account && Matches(account->moveToken, request.MoveToken()), ErrorCode::eFailure_Move_server);
  Character* character = account->playing;
  // The move only carries on a character still in play, and it must be the one the client names.
  Require(character && character->seq == request.CharacterSeq(), ErrorCode::eFailure_Move_server);
  call.world.Attach(*call.session, *account);
  // The token from before the move stops working for the simple login.
  account->tempToken = World::NewToken();
  call.Reply(STC_MOVE_SERVER_LOGIN_ACKT{.MapIndex = character->mapIndex, .TempToken = account->tempToken});
  call.world.EnterWorld(*character);
  // Cleared so that the move token works only once, as Matches refuses an empty one.
  account->moveToken.clear();
}

SANDBOX_HANDLER(CTCS_USER_AUTH_REQ, call, request) {
  Character* character = call.world.FindCharacter(request.CharNick());
  // The chat token belongs to the account, but the character named must itself be in play.
  Require(character && character->IsPlaying() && Matches(character->account.chatToken, request.AuthToken()),
          ErrorCode::eFailure_ChatAuthFail);
  call.world.Attach(*call.session, character->account);
  call.Reply(CSTC_USER_AUTH_ACKT{.BlockList = character->Get<ChatBlockList>().nicks});
}

}  // namespace farland::sandbox
