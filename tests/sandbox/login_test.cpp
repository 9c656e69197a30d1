/*
 * Drives the sandbox's game and chat servers over real sockets and checks how accounts, characters
 * and sessions are admitted, refused and handed over. A test makes a Peer per connection; Ask
 * sends one request, runs one frame and turns the answer into an ErrorCode, and what was heard
 * stays readable until the same peer asks again. Lockstep carries request and answer across within
 * that frame, so it has to be in place before a Peer connects. The peers of a test share one
 * engine, so a frame run for one also delivers to the others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "foundation/settings.h"
#include "net/transport/service_client.h"
#include "protocol/catalogue.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_system.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/field.h"
#include "sandbox/field/stats.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"

namespace farland {
namespace {

constexpr int32_t kFighter = 10001;

// A bare client that keeps all that the last message brought.
class Peer : public Lifetime {
 public:
  explicit Peer(int port) : _Client(SceneObject::Create("Peer").Add<ServiceClient>()) {
    // Subscribed before the connection opens, so that nothing the server sends first is missed.
    _Client.ReceivedHandler.Subscribe(this, [this](const Format& packet) {
      _Heard.push_back({packet.GetCode(), packet.Tag(), {packet.Body().begin(), packet.Body().end()}});
    });
    _Client.Connect({.ServerIP = Sandbox::kHost,
                     .ServerPort = port,
                     .BodyCipher = {EncryptType::Encrypt_XOR, Settings::Get<std::string>("network.cipherKey")}});
    // Lockstep holds a frame back while a connection is still opening, so these 0.4 seconds of
    // frames do not race the socket.
    for (int frame = 0; frame < 20; ++frame) Engine::Current().Tick(0.02);
  }

  // The code of the one answer that carries the tag; SUCCESS for an acceptance.
  template <class Value>
  ErrorCode Ask(const Value& request) {
    _Heard.clear();
    _Client.SendPacket(Helper::BUILD(request, ++_Tag));
    Engine::Current().Tick(0.02);
    // Exactly one message may carry a tag, and it must come first: of four messages, three have
    // tag 0. With no message at all, at(0) throws and ends the test.
    EXPECT_EQ(std::ranges::count(_Heard, 0, &Heard::tag), std::ssize(_Heard) - 1);
    EXPECT_EQ(_Heard.at(0).tag, _Tag);
    const PacketKind& kind = *FindPacketKind(_Heard[0].id, PacketSender::Server);
    return kind.IsRefusal() ? kind.readCode(_Heard[0].body) : ErrorCode::SUCCESS;
  }
  ErrorCode LogIn(const std::string& user) { return Ask(CTS_USER_ACCOUNT_REQT{.UserID = user, .SessionToken = "any"}); }
  ErrorCode Create(const std::string& nick, int32_t unit = kFighter) {
    return Ask(CTS_CREATE_CHARACTER_REQT{.CharacterIndex = unit, .CharacterNick = nick});
  }

  // Takes the first message of the type since this peer's last Ask, and throws with the packet's
  // name if there is none. The result is unpacked into a value of its own, so it outlives the next
  // Ask.
  template <class View>
  typename View::NativeTableType Got() const {
    const auto heard = std::ranges::find(_Heard, PacketIdOf<View>, &Heard::id);
    if (heard == _Heard.end()) throw std::runtime_error("No " + PacketName(PacketIdOf<View>));
    return Unpack(*flatbuffers::GetRoot<View>(heard->body.data()));
  }
  // Needs at least one message heard, since back() of an empty vector is undefined.
  PacketID LastId() const { return _Heard.back().id; }
  bool IsConnected() const { return _Client.IsConnected(); }

 private:
  struct Heard {
    PacketID id;
    int64_t tag;
    std::vector<uint8_t> body;
  };

  ServiceClient& _Client;
  std::vector<Heard> _Heard;
  // Raised before each use, so the first request has tag 1 and 0 is left to messages that answer
  // no request.
  int64_t _Tag = 0;
};

class SandboxLoginTest : public testing::Test {
 protected:
  SandboxLoginTest() { Resources::SetBuiltInFolder(BuildFolder() / "content/builtin"); }

  // The order matters: Lockstep subscribes to the current engine and keeps a reference to the
  // sandbox, so it is built last and destroyed first.
  Engine engine{{.wallClock = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)}};
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  Lockstep lockstep{sandbox};
};

using enum ErrorCode;

TEST_F(SandboxLoginTest, ANewCharacterEntersTheWorldEquippedAndReachesChat) {
  Peer game(sandbox.GamePort());
  // Refused for want of a login, yet the connection stays good for the login that follows.
  EXPECT_EQ(game.Create("Ann"), State_Error);
  ASSERT_EQ(game.LogIn("ann"), SUCCESS);
  EXPECT_TRUE(game.Got<STC_CHARACTER_LIST_NTF>().CharacterList.empty());
  ASSERT_EQ(game.Create("Ann"), SUCCESS);
  const int32_t seq = game.Got<STC_CREATE_CHARACTER_ACK>().CharacterInfo->CharacterSeq;

  ASSERT_EQ(game.Ask(CTS_SELECT_CHARACTER_REQT{.CharacterSeq = seq}), SUCCESS);
  EXPECT_GT(game.Got<STC_SELECT_CHARACTER_ACK>().MapIndex, 0);
  EXPECT_TRUE(std::ranges::any_of(game.Got<STC_INVENTORY_NTF>().ItemList,
                                  [](const auto& item) { return item->EquipType != 0; }));
  ASSERT_EQ(game.LastId(), PacketID::STC_USER_END_LOGIN_NTF);

  // The end of login tells where chat listens and which token it takes. A wrong token does not
  // close the chat connection, so the same peer can then succeed with the right one.
  const auto end = game.Got<STC_USER_END_LOGIN_NTF>();
  Peer chat(end.ChatServerPort);
  EXPECT_EQ(chat.Ask(CTCS_USER_AUTH_REQT{.CharNick = "Ann", .AuthToken = "guess"}), eFailure_ChatAuthFail);
  EXPECT_EQ(chat.Ask(CTCS_USER_AUTH_REQT{.CharNick = "Ann", .AuthToken = end.ChatToken}), SUCCESS);
}

TEST_F(SandboxLoginTest, AccountsShareNicknamesAndNothingElse) {
  Peer ann(sandbox.GamePort());
  Peer bob(sandbox.GamePort());
  ann.LogIn("ann");
  bob.LogIn("bob");
  ann.Create("Ann");
  EXPECT_EQ(bob.Create("Ann"), eFailure_Overlapped_Nick);
  EXPECT_EQ(bob.Create(std::string(99, 'b')), eFailure_NickLen);
  EXPECT_EQ(bob.Create("Bob", 5), Auth_AbnormalData);
  EXPECT_EQ(bob.Ask(CTS_DELETE_CHARACTER_REQT{.CharacterNick = "Ann"}), eFailure_NotFindCharNick);

  // Bob's connection changes over to Ann's account. The frame of his request also brings her peer
  // its notice, which stays readable because only her own Ask would clear it.
  bob.LogIn("ann");
  EXPECT_EQ(ann.Got<STC_DISCONNECT_USER_NTF>().Code, DisconnectType::DT_Overlap);
  EXPECT_FALSE(ann.IsConnected());
}

TEST_F(SandboxLoginTest, DeletionWaitsItsTime) {
  Peer game(sandbox.GamePort());
  game.LogIn("ann");
  game.Create("Ann");
  ASSERT_EQ(game.Ask(CTS_DELETE_CHARACTER_REQT{.CharacterNick = "Ann"}), SUCCESS);
  // Read at once, since the next Ask clears the answer.
  const int wait = game.Got<STC_DELETE_CHARACTER_ACK>().DeleteRemainSecond;
  EXPECT_EQ(game.Ask(CTS_DELETE_CHARACTER_FINAL_REQT{.CharacterNick = "Ann"}), State_Error);

  // Ten frames of 0.1 make a second, so a wait of 60 would take 600 frames. The login after them
  // fetches a fresh list, in which a negative remainder shows that the wait is over.
  for (int frame = 0; frame < wait * 10; ++frame) engine.Tick(0.1);
  game.LogIn("ann");
  EXPECT_LT(game.Got<STC_CHARACTER_LIST_NTF>().CharacterList.at(0)->CharacterDeleteRemainSecond, 0);
  EXPECT_EQ(game.Ask(CTS_DELETE_CHARACTER_FINAL_REQT{.CharacterNick = "Ann"}), SUCCESS);
  // The final deletion frees the nickname, which would otherwise be refused as taken.
  EXPECT_EQ(game.Create("Ann"), SUCCESS);
}

TEST_F(SandboxLoginTest, OnlyTheIssuedTokensTakeASessionOver) {
  sandbox::World& world = sandbox.World();
  sandbox::Character& character = world.CreateCharacter(world.AccountOf("ann"), kFighter, "Ann");
  Peer first(sandbox.GamePort());
  first.LogIn("ann");
  const std::string token = first.Got<STC_USER_ACCOUNT_ACK>().TempToken;
  first.Ask(CTS_SELECT_CHARACTER_REQT{.CharacterSeq = character.seq});
  sandbox.Script().Cut();

  Peer second(sandbox.GamePort());
  // A user name alone must not bring the character online; the token issued at the first login
  // does, even on another connection.
  EXPECT_EQ(second.Ask(CTS_USER_SIMPLE_LOGIN_REQT{.UserID = "ann"}), eFailure_SimpleLoginError);
  EXPECT_FALSE(character.IsOnline());
  EXPECT_EQ(second.Ask(CTS_USER_SIMPLE_LOGIN_REQT{.UserID = "ann", .SessionToken = token}), SUCCESS);
  EXPECT_TRUE(character.IsOnline());

  Peer third(sandbox.GamePort());
  // The assignment inside the initializer puts one token into both the account and the request. It
  // serves once: the same request sent again is refused.
  const CTS_MOVE_SERVER_LOGIN_REQT move{
      .UserID = "ann", .MoveToken = character.account.moveToken = "move", .CharacterSeq = character.seq};
  EXPECT_EQ(third.Ask(move), SUCCESS);
  EXPECT_TRUE(third.Got<STC_INVENTORY_NTF>().MoveServer);
  EXPECT_EQ(third.Ask(move), eFailure_Move_server);
}

// A character made at a later level begins it whole: the health of that level, as the field sums it, and no less.
TEST(SandboxStartLevelTest, ACharacterBeginsItsLevelAtFullHealth) {
  Engine engine{{.wallClock = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1)}};
  Resources::SetBuiltInFolder(BuildFolder() / "content/builtin");
  std::vector<int32_t> healths;
  for (const int16_t level : {1, 16}) {
    SCOPED_TRACE(level);
    // Built anew for each level and torn down at the end of the round, while the engine spans
    // both.
    Sandbox sandbox{{.content = BuildFolder() / "content", .startLevel = level}};
    Lockstep lockstep{sandbox};
    Peer game(sandbox.GamePort());
    ASSERT_EQ(game.LogIn("ann"), SUCCESS);
    ASSERT_EQ(game.Create("Ann"), SUCCESS);
    // Copied out, because the unpacked message is a temporary that dies with this statement.
    const UserCharacterInfoT entry = *game.Got<STC_CREATE_CHARACTER_ACK>().CharacterInfo;
    EXPECT_EQ(entry.CharacterLevel, level);

    sandbox::World& world = sandbox.World();
    sandbox::Actor& ann = sandbox::ActorOf(world, world.AccountOf("ann").characters.front());
    sandbox::RefreshStats(world, ann);
    EXPECT_EQ(entry.CharacterHP, ann.stats.MaxHp());
    EXPECT_EQ(ann.mp, ann.stats.MaxMp());
    healths.push_back(ann.stats.MaxHp());
  }
  // Guards the comparison itself: equal healths would mean that the start level had no effect on
  // them.
  EXPECT_GT(healths[1], healths[0]) << "the later level holds more";
}

}  // namespace
}  // namespace farland
