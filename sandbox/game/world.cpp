/*
 * Moves the sandbox's clock, routes client messages and keeps sessions, accounts and characters
 * linked. Receive turns a frame into a Call, checks it and offers it to the Script; without an
 * order there, Serve finds the handler by packet id. A session and its account point at each
 * other, and Attach and Detach change both sides together. A character is in the world while its
 * account's playing pointer is set, which EndSession leaves alone.
 */
#include "sandbox/game/world.h"

#include <algorithm>

#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "engine/scene/clock.h"
#include "protocol/catalogue.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_system.h"
#include "sandbox/game/handlers.h"
#include "support/log.h"

namespace farland::sandbox {
namespace {

// Forgives the rounding of summed frames.
constexpr double kSlack = 1e-6;

// Gives the pointer itself by reference, so that Attach and Detach can assign through it.
Session*& SessionOf(Account& account, Server server) { return server == Server::Game ? account.game : account.chat; }

// A handler that fails is a fault of the sandbox or of the sample game: it is logged, and the client is not left
// waiting.
void RunHandler(Call& call, const std::function<void(Call&)>& handler) {
  if (call.session->IsClosing()) return;
  try {
    handler(call);
  } catch (const Refusal& refusal) {
    call.Refuse(refusal.code);
  } catch (const std::exception& error) {
    LogError("Sandbox: {}: {}", PacketName(call.id), error.what());
    call.Refuse(ErrorCode::DB_Error);
  }
}

}  // namespace

int64_t World::UnixNow() {
  return std::chrono::floor<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
}

void World::Advance(double seconds) {
  const double end = _Now + seconds;
  // Tick times are computed from the whole number of ticks, so rounding does not pile up.
  // Advancing from 0 to 0.25 runs ticks at 0.1 and 0.2, and the remaining 0.05 counts towards the
  // next call.
  while ((_Ticks + 1) * kTickSeconds <= end + kSlack) {
    _Now = ++_Ticks * kTickSeconds;
    RunTimers();
    for (const Handlers::Tick tick : Handlers::Get().ticks) Guarded("Sandbox: a tick", [&] { tick(*this); });
  }
  _Now = end;
  RunTimers();
}

void World::RunTimers() {
  while (!_Timers.empty() && _Timers.begin()->first <= _Now + kSlack) {
    // The timer is taken out of the map before it runs, so its callback may add timers freely. One
    // that it adds with no delay is due at once and runs in this same loop.
    Guarded("Sandbox: a timer", _Timers.extract(_Timers.begin()).mapped());
  }
}

std::string World::NewToken() {
  std::random_device entropy;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

Account* World::FindAccount(std::string_view userId) {
  const auto account = std::ranges::find(accounts, userId, &Account::userId);
  return account == accounts.end() ? nullptr : &*account;
}

Account& World::AccountOf(const std::string& userId) {
  if (Account* known = FindAccount(userId)) return *known;
  // Accounts live in a list, so adding one leaves pointers held by sessions and characters valid.
  return accounts.emplace_back(Account{.seq = NextSeq(), .userId = userId});
}

Character* World::FindCharacter(std::string_view nick) {
  for (Account& account : accounts) {
    const auto character = std::ranges::find(account.characters, nick, &Character::nick);
    if (character != account.characters.end()) return &*character;
  }
  return nullptr;
}

std::vector<Character*> World::OnlineCharacters() {
  std::vector<Character*> online;
  for (Account& account : accounts) {
    if (account.playing && account.game) online.push_back(account.playing);
  }
  return online;
}

Character& World::CreateCharacter(Account& account, int32_t unitIndex, std::string nick) {
  Character& character = account.characters.emplace_back(account);
  character.seq = NextSeq();
  character.unitIndex = unitIndex;
  character.nick = std::move(nick);
  character.mapIndex = Vars().Start_Map;
  character.createdAt = UnixNow();
  if (const auto unit = Table<TBL::FLM_Unit::RootObject>().UnitData.Find(unitIndex))
    character.hp = std::max(unit->Hp, 1);
  // The hooks run last, when the sequence number, unit and nick that they may rely on are set.
  Run(Hook::Created, character);
  return character;
}

void World::DeleteCharacter(Character& character) {
  if (character.IsPlaying()) LeaveWorld(character.account);
  Run(Hook::Deleted, character);
  // The sequence number is copied into the lambda because the reference dies with the character
  // during the removal.
  character.account.characters.remove_if([seq = character.seq](const Character& each) { return each.seq == seq; });
}

void World::Attach(Session& session, Account& account) {
  // A session that was tied to another account lets go of it first, or that account would keep
  // pointing here.
  Detach(session);
  if (Session* earlier = SessionOf(account, session.server)) {
    if (session.server == Server::Game) earlier->Send(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Overlap});
    earlier->Close();
    // Without this, the earlier session's end would later reach Detach with its account still set
    // and clear the pointer to the new session.
    Detach(*earlier);
  }
  session.account = &account;
  SessionOf(account, session.server) = &session;
}

void World::Detach(Session& session) {
  if (Account* account = std::exchange(session.account, nullptr)) SessionOf(*account, session.server) = nullptr;
}

void World::EnterWorld(Character& character) {
  Account& account = character.account;
  // Whoever the account was playing is logged out first, even if it is the same character.
  LeaveWorld(account);
  account.playing = &character;
  // A server move keeps the chat connection, and with it the token.
  if (!account.chat) account.chatToken = NewToken();
  Run(Hook::Login, character);
  character.Send(
      STC_USER_END_LOGIN_NTFT{.ChatServerIP = host, .ChatServerPort = chatPort, .ChatToken = account.chatToken});
}

void World::LeaveWorld(Account& account) {
  if (!account.playing) return;
  Run(Hook::Logout, *account.playing);
  // The pointer is cleared only after the hooks, which still see the character as playing.
  std::exchange(account.playing, nullptr)->loggedOutAt = UnixNow();
}

void World::Run(Hook when, Character& character) {
  for (const Handlers::HookFunction hook : Handlers::Get().hooks[when]) {
    Guarded("Sandbox: a hook", [&] { hook(*this, character); });
  }
}

std::shared_ptr<Session> World::OpenSession(Server server, uint16_t peerPort) {
  return _Sessions.emplace_back(std::make_shared<Session>(server, peerPort, _Cipher));
}

void World::EndSession(Session& session) {
  Detach(session);
  std::erase_if(_Sessions, [&](const auto& each) { return each.get() == &session; });
}

void World::Receive(const std::shared_ptr<Session>& session, const FrameHeader& header, std::span<const uint8_t> body) {
  const auto id = static_cast<PacketID>(header.Code);
  // A ping goes back with an empty body before any deciphering, and the script does not record it.
  if (header.Code == FrameHeader::kPingCode) return session->SendBody(id, 0, {});

  Call call{*this, session, id, header.Tag, {body.begin(), body.end()}};
  // Works on the call's own copy of the body, since the caller's span is read-only.
  _Cipher.Apply(call.body);
  const PacketKind* kind = FindPacketKind(id, PacketSender::Client);
  const auto expected = session->server == Server::Game ? PacketDirection::ClientToGame : PacketDirection::ClientToChat;
  // The message must be known, meant for this server and well formed before the script or a
  // handler may read it.
  if (!kind || kind->direction != expected || !VerifyBody(id, PacketSender::Client, call.body)) {
    LogWarning("Sandbox: closing a connection that sent a bad {}", PacketName(id));
    return session->Close();
  }

  if (const auto order = script.Hear(call)) return RunHandler(call, order);
  Serve(call);
}

void World::Serve(Call& call) {
  const auto handler = Handlers::Get().byId.find(call.id);
  if (handler != Handlers::Get().byId.end()) return RunHandler(call, handler->second);
  call.Refuse(ErrorCode::State_Error);
}

}  // namespace farland::sandbox
