#pragma once

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/tables/table_set.h"
#include "sandbox/game/script.h"

namespace farland::sandbox {

enum class Hook {
  Created,  // give a new character what it starts with
  Login,    // send the lists that a client needs before the login ends
  Resumed,  // the quick re-login has brought its client back
  Logout,   // the character leaves the world; a dropped connection alone is not that
  Deleted,  // it is about to be erased: forget it
};

// The state of the game and chat servers, and the way of a message to its handler.
class World : public Extensible {
 public:
  static constexpr double kTickSeconds = 0.1;

  explicit World(Cipher cipher) : _Cipher(std::move(cipher)) {}

  template <class Root>
  const Root& Table() const {
    return tables.Get<Root>();
  }
  const TBL::FLM_Vars& Vars() const { return *tables.Vars(); }

  // Seconds of the sandbox's own time, which moves only in Advance.
  double Now() const { return _Now; }
  // The wall clock, which in a test is the engine's.
  static int64_t UnixNow();
  void After(double seconds, std::function<void()> call) { _Timers.emplace(_Now + seconds, std::move(call)); }
  void Advance(double seconds);

  // Unique among everything that has a sequence number.
  int32_t NextSeq() { return ++_LastSeq; }
  static std::string NewToken();

  // Made on first use.
  Account& AccountOf(const std::string& userId);
  Account* FindAccount(std::string_view userId);
  Character* FindCharacter(std::string_view nick);
  // Those in the world with a live connection.
  std::vector<Character*> OnlineCharacters();
  // Checks nothing, so that a test can stage any character.
  Character& CreateCharacter(Account& account, int32_t unitIndex, std::string nick);
  void DeleteCharacter(Character& character);

  // Makes the session the account's one connection to its server, and turns away an earlier one.
  void Attach(Session& session, Account& account);
  // Sends the character's state and then the end of the login.
  void EnterWorld(Character& character);
  void LeaveWorld(Account& account);
  void Run(Hook when, Character& character);

  // For Port.
  std::shared_ptr<Session> OpenSession(Server server, uint16_t peerPort);
  void EndSession(Session& session);
  void Receive(const std::shared_ptr<Session>& session, const FrameHeader& header, std::span<const uint8_t> body);
  const std::vector<std::shared_ptr<Session>>& Sessions() const { return _Sessions; }
  // Runs the message's usual handler, or refuses it when it has none.
  void Serve(Call& call);

  // A fully patched folder, with the tables and the maps.
  std::filesystem::path installed;
  TableSet tables;
  std::list<Account> accounts;
  Script script{*this};
  // For the game's dice. It always starts the same.
  std::mt19937 random;
  std::string host;
  int gamePort = 0;
  int chatPort = 0;
  // Where a character made through the character selection begins, with the experience of that level's start.
  int16_t startLevel = 1;

 private:
  void RunTimers();
  static void Detach(Session& session);

  const Cipher _Cipher;
  std::vector<std::shared_ptr<Session>> _Sessions;
  std::multimap<double, std::function<void()>> _Timers;
  double _Now = 0;
  int64_t _Ticks = 0;
  int32_t _LastSeq = 0;
};

}  // namespace farland::sandbox
