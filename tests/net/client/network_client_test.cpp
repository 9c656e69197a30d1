/*
 * Runs the game's network client against the sandbox's servers, with the engine ticked by hand. A
 * test scripts how the server will treat the coming requests, sends them, lets game time pass with
 * Run, and compares the words that the callbacks left in one shared list. Scripted orders for the
 * same message are used up in the order they were given, one for each request, so the script must
 * stand before the ticks that deliver the requests. The later tests follow the client through lost
 * connections, sign-ins and server moves, up to what the popup shows and whether the login scene
 * loads.
 */
#include "net/client/network_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "foundation/safe_player_prefs.h"
#include "net/client/command.h"
#include "net/client/network_chat.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "net/dispatch/register.h"
#include "net/transport/service_client.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/use_item.h"
#include "startup/loading/loading_ui.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"
#include "tests/sandbox/lockstep.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

using sandbox::Call;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A type of its own, because EngineLocal finds its object by type: the message handler below,
// which knows no fixture, writes to the same list as the tests' callbacks.
struct Events : std::vector<std::string> {};

constexpr PacketID kUseItem = PacketID::CTS_USE_ITEM_REQ;

// The game leaves this message alone.
FARLAND_HANDLER(STC_GAME_TICK_TEST_BRC, packet) {
  // Reads the first entry without asking whether there is one; a test below sends an empty list to
  // make this handler throw.
  EngineLocal<Events>().push_back(fmt::format("notice {}", packet.GameTickList()[0].EntityId()));
}

STC_GAME_TICK_TEST_BRCT Notice(int32_t number) { return {.GameTickList = {TestGameTickInfoT{.EntityId = number}}}; }

class NetworkClientTest : public testing::Test {
 protected:
  void SetUp() override {
    Resources::SetBuiltInFolder(BuildFolder() / "content/builtin");
    client = NetworkClient::MakeInstance();
    // Only sets the address. Each test connects when it is ready, and some send before that on
    // purpose.
    client->SetAddress(Sandbox::kHost, sandbox.GamePort());
    // As the app's wiring does.
    OfferReturnToLogin([](bool directly) { LoadingUI::ChangeToLoginScene(directly); });
  }

  void TearDown() override {
    // The shutdown comes first, so that what the engine's objects still held is given back before
    // the count must be zero.
    engine.Shutdown();
    EXPECT_EQ(Factory::FACTORY().InUse(), 0);
  }

  void Run(double seconds = 0.04) {
    // Rounds to whole ticks, as a quotient that falls just short of a whole number would otherwise
    // lose one: the default of 0.04 gives 2 ticks and 0.4 gives 20.
    for (int frame = 0; frame < std::lround(seconds / 0.02); ++frame) engine.Tick(0.02);
  }
  void Connect() {
    client->Connect();
    // Twenty ticks let the connection open; after the default two it is still pending, as
    // RequestsThatCannotLeaveFailAtOnce shows.
    Run(0.4);
  }

  auto Note(std::string what) {
    // Captures the word by copy, since the callback runs long after the parameter is gone. The
    // lambda takes no arguments, so it fits only callbacks that may ignore the answer.
    return [this, what] { events.push_back(what); };
  }
  auto NoteError() {
    return [this](const RequestError& error) { events.push_back(EnumName(error.Code)); };
  }
  // Accepts two kinds of answer, and every outcome leaves a different word, so the list shows
  // which answer reached which request and in what order.
  void UseItem(Owner owner) {
    Request(owner, CTS_USE_ITEM_REQT{})
        .OnAck([this](const STC_USE_ITEM_ACK&) { events.push_back("used"); })
        .OnAck([this](const STC_USE_SKILL_BOOK_ACK&) { events.push_back("learnt"); })
        .OnNak([this](ErrorCode code) { events.push_back(EnumName(code)); })
        .OnError(NoteError());
  }
  // The engine as owner keeps the callbacks alive for the whole test.
  void UseItem() { UseItem(engine); }
  template <class Value>
  void AnswerWith(PacketID id, Value answer) {
    script.Answer(id, [answer](Call& call) { call.Reply(answer); });
  }

  // Members are destroyed in reverse order, so the client's reference goes first, and the sandbox
  // outlives the engine whose client talks to it. The references below also need their objects
  // declared before them.
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  sandbox::Script& script = sandbox.Script();
  Engine engine;
  Lockstep lockstep{sandbox};
  Events& events = EngineLocal<Events>();
  Ref<NetworkClient> client;
};

TEST_F(NetworkClientTest, AnswersFindTheirRequestsByTagInAnyOrder) {
  Connect();
  // The first request is held for nine seconds, within the ten that a request waits; the second
  // gets the skill book's answer, and the third gets both answers.
  script.Delay(kUseItem, 9);
  AnswerWith(kUseItem, STC_USE_SKILL_BOOK_ACKT{});
  script.Answer(kUseItem, [](Call& call) {
    call.Reply(STC_USE_ITEM_ACKT{});
    call.Reply(STC_USE_SKILL_BOOK_ACKT{});
  });
  for (int count = 0; count < 3; ++count) UseItem();
  Run(8);
  // The third request is done with its first answer, so the second one finds no request and adds
  // no second "learnt".
  EXPECT_THAT(events, ElementsAre("learnt", "used"));
  Run(2);
  // The first request, sent before the others, ends last, with the sandbox's own refusal.
  EXPECT_THAT(events, ElementsAre("learnt", "used", "State_Error"));
  EXPECT_EQ(client->PendingCount(), 0);
}

// A request waits ten seconds of game time for its answer, and then fails as timed out, one each half second; an
// answer that comes after that finds no request and goes to the dispatch table.
TEST_F(NetworkClientTest, ARequestLeftUnansweredFailsAfterTenSeconds) {
  Connect();
  script.Ignore(kUseItem);
  script.Ignore(kUseItem);
  UseItem();
  UseItem();
  Run(10);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(client->PendingCount(), 2);
  // At 10.3 seconds the first timeout has been reported and the second, half a second behind it,
  // has not; at 10.8 both have.
  Run(0.3);
  EXPECT_THAT(events, ElementsAre("TimedOut"));
  Run(0.5);
  EXPECT_THAT(events, ElementsAre("TimedOut", "TimedOut"));
  EXPECT_EQ(client->PendingCount(), 0);
}

TEST_F(NetworkClientTest, UnclaimedMessagesGoToTheDispatchTable) {
  Connect();
  ExpectLoggedError("STC_GAME_TICK_TEST_BRC");
  script.Push(STC_GAME_TICK_TEST_BRCT{});  // its handler throws
  script.Push(Notice(1));
  // An id without a handler must pass without an event and without an error line, since only the
  // one above is announced.
  script.PushBody(PacketID{0x7f0001}, {});
  // An answer of a type that the request did not register for goes to the table as well, yet it
  // ends the request: nothing is pending at the end.
  AnswerWith(kUseItem, Notice(2));
  UseItem();
  Run();
  client->OnReceivePacketForSingleDungeon(Notice(3));
  EXPECT_THAT(events, ElementsAre("notice 1", "notice 2", "notice 3"));
  EXPECT_EQ(client->PendingCount(), 0);
}

TEST_F(NetworkClientTest, ARefusalShowsTheUsualLineUnlessIgnored) {
  Connect();
  script.Refuse(PacketID::CTS_CREATE_CHARACTER_REQ, ErrorCode::eFailure_NickLen);
  script.Refuse(PacketID::CTS_CREATE_CHARACTER_REQ, ErrorCode::eFailure_NickExist);
  // The refusals are told apart by their codes: the first request has no answer of its own to one,
  // the second asks for silence. Neither may run its OnAck.
  Request(engine, CTS_CREATE_CHARACTER_REQT{}).OnAck(Note("made"));
  Request(engine, CTS_CREATE_CHARACTER_REQT{}).OnAck(Note("made")).IgnoreNak();
  Run();
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(LoggedText(), HasSubstr("eFailure_NickLen"));
  EXPECT_THAT(LoggedText(), Not(HasSubstr("eFailure_NickExist")));
}

// A store's command whose window has no answer of its own to a refusal shows the usual line, as a plain request does;
// a window's own answer takes the refusal instead.
TEST_F(NetworkClientTest, ACommandsRefusalShowsTheUsualLineUnlessItsWindowAnswersIt) {
  Connect();
  script.Refuse(PacketID::CTS_CREATE_CHARACTER_REQ, ErrorCode::eFailure_NickLen);
  script.Refuse(PacketID::CTS_CREATE_CHARACTER_REQ, ErrorCode::eFailure_NickExist);
  // Shared by both commands; that "applied" never turns up shows that a refused command changes
  // nothing.
  const auto apply = [this](const STC_CREATE_CHARACTER_ACK&) { events.push_back("applied"); };
  Command(engine, CTS_CREATE_CHARACTER_REQT{}, engine, Shown<STC_CREATE_CHARACTER_ACK>{.shown = {}}, apply);
  Command(engine, CTS_CREATE_CHARACTER_REQT{}, engine,
          Shown<STC_CREATE_CHARACTER_ACK>{.refused = [this](ErrorCode code) { events.push_back(EnumName(code)); }},
          apply);
  Run();
  EXPECT_THAT(events, ElementsAre("eFailure_NickExist"));
  EXPECT_THAT(LoggedText(), HasSubstr("eFailure_NickLen"));
  EXPECT_THAT(LoggedText(), Not(HasSubstr("eFailure_NickExist")));
}

TEST_F(NetworkClientTest, AMalformedAnswerFailsItsRequestUnread) {
  Connect();
  ExpectLoggedError("malformed STC_USE_ITEM_ACK");
  script.Answer(kUseItem, [](Call& call) {
    // The tag is right and the body is not, so the client finds the request and fails it at once
    // rather than letting it time out.
    call.session->SendBody(PacketID::STC_USE_ITEM_ACK, call.tag, std::vector<uint8_t>(20, 0xee));
  });
  UseItem();
  Run();
  EXPECT_THAT(events, ElementsAre("InvalidArgument"));
}

TEST_F(NetworkClientTest, CallbacksEndWithTheirOwner) {
  Connect();
  Scope window;
  AnswerWith(kUseItem, STC_USE_ITEM_ACKT{});
  // The first request is answered and the second loses its connection, so both ways for a request
  // to end are tried on an owner that is gone.
  script.CutOn(kUseItem);
  UseItem(window);
  UseItem(window);
  // Ends the owner before any tick, so the answer and the cut both come too late for the
  // callbacks. The requests must still leave the pending list.
  window.Reset();
  Run();
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(client->PendingCount(), 0);
}

TEST_F(NetworkClientTest, RequestsThatCannotLeaveFailAtOnce) {
  // Sent before Connect, this one fails with NotConnected; the next, two ticks into connecting,
  // fails with IOPending.
  UseItem();
  client->Connect();
  Run();
  UseItem();
  Run(0.4);
  ExpectLoggedError("too long");
  Request(engine, CTS_CREATE_CHARACTER_REQT{.CharacterNick = std::string(20000, 'x')})
      .OnAck([] {})
      .OnError(NoteError());
  ExpectLoggedError("Send must be called after register OnAck");
  // Without an OnAck the request is not sent, and it says so only in the log.
  Request(engine, CTS_USE_ITEM_REQT{});

  EXPECT_THAT(events, ElementsAre("NotConnected", "IOPending", "MessageSize"));
  EXPECT_EQ(client->PendingCount(), 0);
  // UseItem marks the hangar busy, but only for a request that really left.
  EXPECT_TRUE(client->IsEnableHangerItem());
}

TEST_F(NetworkClientTest, TheHangarIsBusyForASecondOrUntilItsAnswer) {
  Connect();
  script.Ignore(kUseItem);
  UseItem();
  // 48 ticks, just short of the second; the three ticks below pass it, though the request itself
  // still waits for its answer.
  Run(0.96);
  EXPECT_FALSE(client->IsEnableHangerItem());
  Run(0.06);
  EXPECT_TRUE(client->IsEnableHangerItem());

  script.Refuse(kUseItem, ErrorCode::eFailure_Item_Lock);
  UseItem();
  EXPECT_FALSE(client->IsEnableHangerItem());
  // Two ticks are far less than a second, so it is the refusal that frees the hangar here.
  Run();
  EXPECT_TRUE(client->IsEnableHangerItem());
}

TEST_F(NetworkClientTest, ACutFailsWhatIsPendingAndTheQuickReLoginTakesTheSessionUp) {
  sandbox::Account& account = sandbox.World().AccountOf("ann");
  UserInfo& user = UserInfo::MakeInstance();
  // The client and the sandbox's account must agree on the id and the token, or the quick re-login
  // would have nothing to take up.
  user.UserId = account.userId;
  user.SelectCharTempToken = account.tempToken = "a-secret-token";
  Instantiate(GlobalPopup::kLayout);
  Connect();
  NetworkChat& chat = NetworkChat::MakeInstance();
  chat.SetAddress(Sandbox::kHost, sandbox.ChatPort(), "");
  // The chat's sign-in stays unanswered, but its connection still counts as open, so the cut has
  // two connections to close.
  script.Ignore(PacketID::CTCS_USER_AUTH_REQ);
  chat.Connect();
  script.Ignore(kUseItem);
  script.Ignore(kUseItem);
  UseItem();
  UseItem();
  Run(0.4);
  ASSERT_TRUE(chat.IsConnected());

  script.Cut();
  Run();
  EXPECT_THAT(events, ElementsAre("ConnectionAborted", "ConnectionAborted"));
  EXPECT_FALSE(client->IsConnected() || chat.IsConnected());

  // The player's OK starts the re-login, and the popup shows that it waits until the answer is in.
  GlobalPopup::Instance()->ClickOk();
  EXPECT_TRUE(GlobalPopup::Instance()->IsWaiting());
  Run(0.5);
  EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting());
  // The server holds a game session for the account again.
  EXPECT_NE(account.game, nullptr);
  EXPECT_EQ(client->PendingCount(), 0);
  EXPECT_THAT(LoggedText(), Not(HasSubstr(account.tempToken)));
}

TEST_F(NetworkClientTest, AQuickReLoginThatGetsNoConnectionAlwaysHearsOfIt) {
  const auto reLogin = [&] { Request(engine, CTS_USER_SIMPLE_LOGIN_REQT{}).OnAck(Note("in")).OnError(NoteError()); };
  // No connection can come of this host, so both attempts must end by error.
  client->SetHost("not a number");
  reLogin();
  reLogin();
  EXPECT_THAT(events, ElementsAre("NotConnected")) << "the second takes the place of the first";
  Run();
  EXPECT_THAT(events, ElementsAre("NotConnected", "NotConnected"));

  reLogin();
  // Fires the connection's timeout by hand, before any tick, instead of waiting for it. It relies
  // on the ServiceClient being the last component of the client's object; the cast throws if it is
  // not.
  dynamic_cast<ServiceClient&>(*client->Object().Components().back()).PingTimeoutHandler.Emit();
  EXPECT_THAT(events, ElementsAre("NotConnected", "NotConnected", "NotConnected"));
  EXPECT_FALSE(client->IsConnecting());
}

// A re-login that finds no server is offered again, until an attempt's time runs out and the game leaves for the login.
// The offer ends with it: answered over the title, it would only lead to the login a second time. Its words stay, and
// whatever the title finds missing joins them, so that one loss is told once.
TEST_F(NetworkClientTest, TheReLoginOfferEndsWithTheLeaveForTheLogin) {
  UserInfo::MakeInstance();
  const GlobalPopup& popup = Instantiate<GlobalPopup>(GlobalPopup::kLayout);
  const auto asking = [&] { return popup.Object().Find("YesOnly")->ActiveSelf(); };
  int logins = 0;
  // Adds 1 for each load of the scene named Login and 0 for any other.
  Scenes::Loaded().Subscribe(engine, [&](const std::string& name, SceneMode) { logins += name == "Login"; });
  Connect();
  // The open connection is not touched by the new port; only the re-login after the cut meets it.
  client->SetPort(1);  // where nothing listens any more
  script.Cut();
  Run();
  ASSERT_TRUE(asking());
  GlobalPopup::Instance()->ClickOk();
  Run(0.5);
  ASSERT_TRUE(asking()) << "offered again";

  // Stands for the attempt's time running out, which makes the game leave for the login.
  dynamic_cast<ServiceClient&>(*client->Object().Components().back()).PingTimeoutHandler.Emit();
  Run();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(asking());
  EXPECT_FALSE(popup.IsWaiting());
  bool joined = false;
  // Joins the message that is still up. One OK then answers the new question, while the old offer
  // no longer acts: the count of logins stays at 1.
  GlobalPopup::Instance()->OnYesPopup(ToLocales("SystemMsg_Start_001"), [&](bool) { joined = true; });
  GlobalPopup::Instance()->ClickOk();
  Run(0.5);
  EXPECT_TRUE(joined);
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(asking());
}

// A sign-in has no request of its own: its answers go to the dispatch table. It still ends, with a word of why.
TEST_F(NetworkClientTest, ASignInThatGetsNoValidAnswerEndsInItsMessage) {
  Device::Facts().Platform = PlatformKind::Windows;
  const GlobalPopup& popup = Instantiate<GlobalPopup>(GlobalPopup::kLayout);
  const auto shown = [&] { return popup.Object().Find("YesOnly/Message")->Get<Text>()->GetText(); };
  ExpectLoggedError("malformed STC_USER_ACCOUNT_ACK");
  const PacketID login = PacketID::CTS_USER_ACCOUNT_REQ;
  const struct {
    const char* name;
    std::function<void()> order;
    double seconds;
    std::string message;
  } cases[] = {
      {"silent", [&] { script.Ignore(login); }, PacketHandler::PACKET_TIMEOUT + 0.1, "Login_NoAnswer"},
      {"unreadable",
       [&] {
         script.Answer(login, [](Call& call) {
           // The tag is 0, as there is no request for the answer to find.
           call.session->SendBody(PacketID::STC_USER_ACCOUNT_ACK, 0, std::vector<uint8_t>(20, 0xee));
         });
       },
       0.1, "Login_BadAnswer"},
      {"cut", [&] { script.CutOn(login); }, 0.1, "Login_NoAnswer"},
  };
  int sent = 0;
  for (const auto& [name, order, seconds, message] : cases) {
    SCOPED_TRACE(name);
    order();
    client->ReqGameServerLogin(true);
    Run(0.4);
    // Exactly one more sign-in per round: a client that tried again by itself would break the
    // count here or in the next round.
    ASSERT_EQ(script.Count(login), ++sent);
    Run(seconds);
    EXPECT_FALSE(popup.IsWaiting());
    EXPECT_EQ(shown(), ToLocales(message));
    EXPECT_FALSE(client->IsConnected());
    // Another full timeout gives a late retry the chance to show itself; the server must hold no
    // session after it.
    Run(PacketHandler::PACKET_TIMEOUT);
    EXPECT_THAT(sandbox.World().Sessions(), IsEmpty());
  }
}

// Away from the title, where the server asked for the sign-in again, there is nothing to tap again: the word of why
// leads back to the login.
TEST_F(NetworkClientTest, ASignInAgainThatGetsNoValidAnswerLeadsToTheLoginOnceTold) {
  Device::Facts().Platform = PlatformKind::Windows;
  UserInfo::MakeInstance();
  Instantiate(GlobalPopup::kLayout);
  int logins = 0;
  Scenes::Loaded().Subscribe(engine, [&](const std::string& name, SceneMode) { logins += name == "Login"; });
  const PacketID login = PacketID::CTS_USER_ACCOUNT_REQ;
  ExpectLoggedError("malformed STC_USER_ACCOUNT_ACK");
  script.Answer(login, [](Call& call) {
    call.session->SendBody(PacketID::STC_USER_ACCOUNT_ACK, 0, std::vector<uint8_t>(20, 0xee));
  });
  // Connected beforehand, unlike in the test above, since here the sign-in is repeated in the
  // middle of a session.
  Connect();
  client->ReConnectUserLogin();
  Run(1.5);
  ASSERT_EQ(script.Count(login), 1);
  EXPECT_FALSE(client->IsConnected());
  // The failure is already known and the connection closed, but the scene waits for the player's
  // OK.
  EXPECT_EQ(logins, 0) << "before the player has read why";
  GlobalPopup::Instance()->ClickOk();
  Run();
  EXPECT_EQ(logins, 1);
}

TEST_F(NetworkClientTest, TheMergeChoiceLogsInAgainAndLeavesNoSocketBehind) {
  Device::Facts().Platform = PlatformKind::Windows;
  SafePlayerPrefs::SetString("SelectServerUI.UserID", "ann");
  Connect();
  AnswerWith(PacketID::CTS_INTEGRATED_INTEGRATED_CONFIRM_REQ, STC_INTEGRATED_INTEGRATED_CONFIRM_ACKT{});
  // Left unanswered, so that the test stops at the sign-in and can look at what was sent.
  script.Ignore(PacketID::CTS_USER_ACCOUNT_REQ);
  client->ReqSelectIntegratedServer(2, [] {});
  Run(0.5);

  const auto logins = script.Received<CTS_USER_ACCOUNT_REQ>();
  ASSERT_EQ(logins.size(), 1);
  EXPECT_EQ(logins[0].AuthType, AccountType::TestClient);
  EXPECT_EQ(logins[0].UserID, "ann");
  EXPECT_EQ(logins[0].SessionToken, "tempToken");
  EXPECT_TRUE(client->first_login);
  // The connection that carried the choice is closed and only the new one is left.
  EXPECT_EQ(sandbox.World().Sessions().size(), 1);
}

TEST_F(NetworkClientTest, AServerMoveTakesTheNewServersMapAndToken) {
  UserInfo& user = UserInfo::MakeInstance();
  Connect();
  AnswerWith(PacketID::CTS_MOVE_SERVER_LOGIN_REQ, STC_MOVE_SERVER_LOGIN_ACKT{.MapIndex = 1001, .TempToken = "new"});
  client->ReqMoveServerLogin(Sandbox::kHost, sandbox.GamePort(), "move", "ann", 7, 3);
  // Waits at most 50 ticks, one second, and stops at the first one that marks the map change, so
  // the state is read before later ticks act on it. If the mark never comes, the expectations
  // below fail.
  for (int frame = 0; frame < 50 && !client->IsMapChange; ++frame) engine.Tick(0.02);

  EXPECT_EQ(script.Received<CTS_MOVE_SERVER_LOGIN_REQ>().at(0).MoveToken, "move");
  EXPECT_EQ(client->MapIndex, 1001);
  EXPECT_EQ(user.SelectCharTempToken, "new");
  // The move opened a second connection; one session shows that the first was closed.
  EXPECT_EQ(sandbox.World().Sessions().size(), 1);
}

TEST_F(NetworkClientTest, AServerMoveThatFailsSaysSoAndLeavesForTheLogin) {
  UserInfo::MakeInstance();
  Instantiate(GlobalPopup::kLayout);
  int logins = 0;
  Scenes::Loaded().Subscribe(engine, [&](const std::string& name, SceneMode) { logins += name == "Login"; });
  Connect();
  // Serves only the first round; in the second nothing listens on port 1, so the move fails
  // without any answer.
  script.Refuse(PacketID::CTS_MOVE_SERVER_LOGIN_REQ, ErrorCode::eFailure_SimpleLoginError);
  // A refusal from a server that answers, then a server that is not there.
  for (const int port : {sandbox.GamePort(), 1}) {
    SCOPED_TRACE(port);
    // The count runs on over both rounds, so each compares with its own start.
    const int before = logins;
    client->ReqMoveServerLogin(Sandbox::kHost, port, "move", "ann", 7, 3);
    Run(0.5);
    EXPECT_FALSE(client->IsMapChange);
    EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting());
    EXPECT_EQ(logins, before) << "before the player has read why";
    GlobalPopup::Instance()->ClickOk();
    Run();
    EXPECT_EQ(logins, before + 1);
  }
}

TEST_F(NetworkClientTest, PausesAreReportedOncePerChange) {
  Connect();
  // Three calls but two changes: the repeated pause sends nothing.
  for (const bool paused : {true, true, false}) engine.SetPaused(paused);
  Run();
  EXPECT_EQ(script.Count(PacketID::CTS_BACKGROUND_NTF), 2);
}

TEST_F(NetworkClientTest, ChatMessagesTakeTheChatConnectionOnceItIsOpen) {
  Connect();
  NetworkChat& chat = NetworkChat::MakeInstance();
  chat.SetAddress(Sandbox::kHost, sandbox.ChatPort(), "");
  script.Answer(PacketID::CTCS_WHISPER_REQ, [](Call& call) { call.Send(Notice(4)); });
  chat.Connect();
  Run();
  // Two ticks after Connect the chat is not open yet, and this whisper is not among those the
  // server counts.
  Send(CTCS_WHISPER_REQT{.Message = "too early"});
  Run(0.4);
  Send(CTCS_WHISPER_REQT{.Message = "hello"});
  Run();
  EXPECT_EQ(script.Count(PacketID::CTCS_WHISPER_REQ), 1);
  // The notice comes back over the chat connection and still reaches the same dispatch table as
  // the game server's messages.
  EXPECT_THAT(events, ElementsAre("notice 4"));
}

}  // namespace
}  // namespace farland
