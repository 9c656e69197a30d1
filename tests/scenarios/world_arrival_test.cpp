// Into the world, from map to map, and out again.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data/state/user_info.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "field/battle.h"
#include "foundation/patch_folder.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/catalogue.h"
#include "protocol/messages/character.h"
#include "protocol/messages/login_system.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/staging.h"
#include "sandbox/game/script.h"
#include "sandbox/game/session.h"
#include "sandbox/web/http_server.h"
#include "startup/loading/loading_ui.h"
#include "startup/scene_names.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/scenario.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int kTown = 1001;
constexpr int kField = 1002;
constexpr int kTownEastGate = 1101;  // In the town itself.

class WorldArrival : public Scenario {
 protected:
  void ExpectInPlayOn(int mapIndex, std::string_view mapName) {
    EXPECT_EQ(NetworkClient::Instance()->MapIndex, mapIndex);
    EXPECT_EQ(LoadingUI::Instance()->mapName, mapName);
    EXPECT_TRUE(Battle::InPlay());
    EXPECT_TRUE(EntityManager::MyUnit());
  }
};

TEST_F(WorldArrival, APlayerMeetsAnotherTravelsAndComesBackAsSomeoneElse) {
  Stage(kDoctor, "Clara");
  sandbox::Character& anna = PlayAs(kFighter, "Anna");
  ExpectInPlayOn(kTown, "map_town");

  OtherPlayer bruno(ui, sandbox, kGunner, "Bruno");
  sandbox::Staging(World(), bruno.Character()).Place({-0.5f, 0, -4.5f});
  bruno.EnterWorld();
  ui.WaitUntil([&] { return static_cast<bool>(EntityManager::FindUnit(bruno.EntityId())); }, "the other player");
  Script().Push(STC_NOTICE_BRCT{.NoticeMsg = NoticeInfoT{.KrMessage = "환영", .EnMessage = "Welcome, travellers"}});
  ui.WaitForText("Welcome, travellers");
  ui.Run(1);
  ui.Screenshot("arrival");

  Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kField});
  ui.WaitUntil([] { return LoadingUI::Instance()->IsShown(); });
  ui.WaitForField();
  ExpectInPlayOn(kField, "map_field");
  EXPECT_FALSE(EntityManager::FindUnit(bruno.EntityId()));

  // The sandbox plays the other server too.
  anna.account.moveToken = "ticket";
  Script().Push(STC_MOVE_SERVER_NTFT{
      .IsMoveServer = true,
      .MoveServerData = ServerInfoT{.IP = Sandbox::kHost, .Port = sandbox.GamePort(), .MoveToken = "ticket"}});
  ui.WaitUntil([] { return LoadingUI::Instance()->IsShown(); });
  ui.WaitForField();
  EXPECT_EQ(Script().Count(PacketID::CTS_MOVE_SERVER_LOGIN_REQ), 1);
  ExpectInPlayOn(kField, "map_field");

  NetworkClient::Instance()->GotoCharacterSelect();
  ui.WaitForScene(scene_names::kSelectCharacter);
  ui.WaitUntil([] { return !LoadingUI::Instance()->IsShown(); });
  EXPECT_FALSE(anna.IsPlaying());
  ui.EnterAs("Clara");
  ExpectInPlayOn(kTown, "map_town");

  Script().Push(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Overlap});
  ui.WaitForText("another device");
  ui.Run(1);
  ui.Tap("GlobalOk");
  EXPECT_TRUE(Engine::Current().QuitRequested());
}

// A change of scene that does not come (its scene could not be read) leaves the world and its map standing; the next
// move takes that map away, and the new one stands alone. A client that forgot the map it had added stacked a whole
// town under every map it entered after.
TEST_F(WorldArrival, AMapThatAChangeOfSceneLeftStandingGoesWithTheNextMove) {
  PlayAs(kFighter);
  ExpectInPlayOn(kTown, "map_town");
  {
    Scope unreadable;
    Scenes::RefuseSingleLoads(&unreadable);
    Script().Push(STC_CHARACTER_LIST_NTFT{});
    ui.Run(1);
  }
  ASSERT_EQ(Scenes::Active(), scene_names::kWorld);
  Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kField});
  ui.WaitForField();
  ExpectInPlayOn(kField, "map_field");
  std::vector<std::string> maps;
  for (SceneObject* root : SceneObject::Roots()) {
    if (root->Name() == "map_town" || root->Name() == "map_field") maps.push_back(root->Name());
  }
  EXPECT_EQ(maps, std::vector<std::string>{"map_field"});
}

// A move that no request of the field awaits: one within the map ends where the server put the player, with what
// stood in the way put away; a refused one leaves the player in the field.
TEST_F(WorldArrival, AMoveThatNoRequestAwaitedEndsOnTheMapOrIsRefused) {
  PlayAs(kFighter);
  ExpectInPlayOn(kTown, "map_town");
  PopupController::Instance()->OnYesOrNotWindow(true, "Stay a while?");
  LoadingUI::Instance()->ShowLoading();
  ASSERT_TRUE(ui.IsShown("YesOrNotWindow"));
  Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kTownEastGate});
  ui.WaitUntil([] { return !LoadingUI::Instance()->IsShown(); }, "the loading screen gone");
  EXPECT_FALSE(ui.IsShown("YesOrNotWindow"));
  ui.WaitUntil([] { return glm::distance(EntityManager::MyUnit()->Position(), Vec3(12.5f, 0, 0.5f)) < 0.1f; },
               "the east gate");
  ExpectInPlayOn(kTown, "map_town");

  LoadingUI::Instance()->ShowLoading();
  Script().Refuse(PacketID::CTS_MOVE_SERVER_REQ, ErrorCode::eFailure_Move_server);
  Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kField});
  ui.WaitUntil([] { return !LoadingUI::Instance()->IsShown(); }, "the loading screen gone");
  ui.Run(0.5);
  ExpectInPlayOn(kTown, "map_town");
}

// A move whose sign-in at the other server fails leaves the player nothing to stay for: the message leads to the title,
// and there the game is quiet, with no connection left to either server and no sign-in tried again.
TEST_F(WorldArrival, AServerMoveThatTheOtherServerTurnsDownEndsAtAQuietTitle) {
  PlayAs(kFighter);
  struct Failure {
    std::string name;
    std::function<void()> order;
  };
  const PacketID login = PacketID::CTS_MOVE_SERVER_LOGIN_REQ;
  const std::vector<Failure> failures = {
      {"refused, and the connection closed after",
       [&] {
         Script().Answer(login, [](sandbox::Call& call) {
           call.Refuse(ErrorCode::eFailure_Move_server);
           call.session->Close();
         });
       }},
      {"refused, and the connection kept", [&] { Script().Refuse(login, ErrorCode::eFailure_Move_server); }},
      {"cut", [&] { Script().CutOn(login); }},
  };
  for (const auto& [name, order] : failures) {
    SCOPED_TRACE(name);
    order();
    Script().Push(STC_MOVE_SERVER_NTFT{
        .IsMoveServer = true,
        .MoveServerData = ServerInfoT{.IP = Sandbox::kHost, .Port = sandbox.GamePort(), .MoveToken = "ticket"}});
    ExpectSeen("a move that the other server turned down is not told",
               SeenWithin(ui, [this] { return ui.Shows("Something went wrong while talking to the server."); }),
               "no \"Something went wrong while talking to the server.\"");
    ui.Run(1);
    if (name == failures.front().name) ui.Screenshot("server_move_turned_down");
    const size_t heard = Script().CountAll();
    ui.Tap("GlobalOk");
    ui.WaitForTitle();
    ui.Run(30, 0.05);
    // At the title, nothing more is sent, no connection is left and no message stands.
    std::vector<std::string> sent;
    for (const PacketID id : Script().HeardFrom(heard)) sent.emplace_back(PacketName(id));
    ExpectSeen("the title after a turned-down move is not quiet",
               sent.empty() && !NetworkClient::Instance()->IsConnected() && World().Sessions().empty() &&
                   !ui.IsShown("GlobalOk"),
               fmt::format("sent [{}], the client {}, {} connections to the sandbox, {}", fmt::join(sent, ", "),
                           NetworkClient::Instance()->IsConnected() ? "connected" : "not connected",
                           World().Sessions().size(), ui.IsShown("GlobalOk") ? "a message stands" : "no message"));
    ui.GoToCharacters();
    ui.EnterAs("Anna");
  }
}

// The server closes the game for good: the player reads why, wherever it finds him, and nothing takes the words'
// place. The back key, like OK, ends the game, since nothing is left that could answer him; unanswered, the words
// stand.
class ForcedClose;
struct ForcedCloseCase {
  std::string_view name;
  std::string_view picture;
  std::string_view where;
  // Brings the player there, and has the server close the game.
  void (ForcedClose::*close)();
  std::string_view words;
};

void PrintTo(const ForcedCloseCase& row, std::ostream* out) { *out << row.name; }

enum class Reply { BackKey, Ok, None };

constexpr std::string_view kMeadowBundle = "/Android/map_field";

class ForcedClose : public WorldArrival, public testing::WithParamInterface<std::tuple<ForcedCloseCase, Reply>> {
 public:
  void KickInTheField() {
    sandbox::Character& anna = PlayAs(kFighter);
    sandbox::Staging(World(), anna).MoveToMap(kField);
    ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kField; }, "the field");
    ui.WaitForField();
    ui.Run(3);  // the map's name has come and gone
    Script().Push(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Kick});
  }

  // The player walks into the town's east portal, and the server holds the move while a game master closes the game.
  void CloseWhileAMoveWaits() {
    sandbox::Character& anna = PlayAs(kFighter);
    ui.WaitUntil([] { return !Battle::Instance()->MoveStop; }, "the end of the stop");
    Script().Ignore(PacketID::CTS_MOVE_SERVER_REQ);
    sandbox::Staging(World(), anna).Place({11.5f, 0, 0.5f});
    ui.Run(1);
    ui.TapAt(Camera::Main()->WorldToScreen({16.5f, 0, 0.5f}));
    ui.WaitUntil([&] { return Script().Count(PacketID::CTS_MOVE_SERVER_REQ) == 1; }, "the move asked", 20);
    Script().Push(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_GMCommand});
  }

  // Signed in elsewhere with the same account while the characters stand to be chosen.
  void SignInElsewhereAtTheCharacters() {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    ui.GoToCharacters();
    ui.Run(1);
    _Elsewhere.emplace(ui, sandbox, anna);
    _Elsewhere->EnterWorld();
  }

  // The title's sign-in is answered by the close, in place of the account.
  void CloseInPlaceOfTheSignIn() {
    Stage(kFighter, "Anna");
    Script().Answer(PacketID::CTS_USER_ACCOUNT_REQ, [](sandbox::Call& call) {
      call.Send(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Overlap});
    });
    ui.TapWhenReady("Start");
  }

  // The connection drops in the field, and the server closes the game in place of its answer to the quick re-login.
  void CloseInPlaceOfTheReLogin() {
    PlayAs(kFighter);
    ui.Run(3);
    Script().Answer(PacketID::CTS_USER_SIMPLE_LOGIN_REQ, [](sandbox::Call& call) {
      call.Send(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Overlap});
    });
    Script().Cut();
    ui.TapWhenReady("GlobalOk");
  }

  // The player moves to another server, which closes the game in place of its answer to her sign-in there.
  void CloseInPlaceOfTheServerMovesSignIn() {
    sandbox::Character& anna = PlayAs(kFighter);
    anna.account.moveToken = "ticket";
    Script().Answer(PacketID::CTS_MOVE_SERVER_LOGIN_REQ, [](sandbox::Call& call) {
      call.Send(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Overlap});
    });
    Script().Push(STC_MOVE_SERVER_NTFT{
        .IsMoveServer = true,
        .MoveServerData = ServerInfoT{.IP = Sandbox::kHost, .Port = sandbox.GamePort(), .MoveToken = "ticket"}});
  }

  // The meadow's bundle is damaged on the phone; the portal's move fetches it again, and while the download hangs the
  // server removes the player. The download then breaks off, which ends a fetch still under way in failure.
  void KickWhileTheFilesAreFetchedAgain() {
    sandbox::Character& anna = PlayAs(kFighter);
    const std::filesystem::path meadow = PatchFolder() / "map_field.bundle";
    std::string bytes = ReadFile(meadow).value();
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    ASSERT_TRUE(WriteFileAtomically(meadow, bytes));
    ExpectLoggedError("damaged in the bundle map_field");
    AllowLoggedError("DownloadAndSaveAssetOnDisk");
    HttpServer& patch = sandbox.Patch().Http();
    patch.Stall(std::string(kMeadowBundle));

    sandbox::Staging(World(), anna).Place({11.5f, 0, 0.5f});
    ui.Run(1);
    ui.TapAt(Camera::Main()->WorldToScreen({16.5f, 0, 0.5f}));
    bool asked = false;
    ui.WaitUntil(
        [&] {
          for (const WebRequest& request : patch.TakeRequests()) asked |= request.Path == kMeadowBundle;
          return asked;
        },
        "the meadow's bundle asked for again", 30);
    Script().Push(STC_DISCONNECT_USER_NTFT{.Code = DisconnectType::DT_Kick});
    ui.WaitForText("removed from the server");
    patch.Restore(std::string(kMeadowBundle));
  }

 private:
  std::optional<OtherPlayer> _Elsewhere;
};

std::string NameOf(const std::tuple<ForcedCloseCase, Reply>& param) {
  constexpr std::string_view kReplies[] = {"ByTheBackKey", "ByOk", "Unanswered"};
  return fmt::format("{}{}", std::get<0>(param).name, kReplies[static_cast<int>(std::get<1>(param))]);
}

TEST_P(ForcedClose, TheWordsStandUntilAnsweredAndEitherAnswerEndsTheGame) {
  const auto& [row, reply] = GetParam();
  (this->*row.close)();
  ui.WaitForText(row.words);
  // Whatever waited on the connection has failed by now.
  ui.Run(1);
  const auto told = [&] { return ui.IsShown("GlobalOk") ? ui.TextOf("YesOnly/Message") : std::string("nothing"); };
  EXPECT_TRUE(ui.Shows(row.words)) << "the words gave way to \"" << told() << "\"";
  EXPECT_TRUE(ui.IsShown("GlobalOk")) << "the words stand alone, with no OK under them";
  EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting()) << "a spinner over the words";
  if (reply == Reply::BackKey) ui.Screenshot(row.picture);
  if (reply == Reply::None) {
    ui.Run(60, 0.1);
    EXPECT_TRUE(ui.Shows(row.words)) << "a minute on, the words gave way to \"" << told() << "\"";
    EXPECT_FALSE(Engine::Current().QuitRequested()) << "the game ended unanswered";
    EXPECT_FALSE(NetworkClient::Instance()->IsConnected()) << "a connection to the server, " << row.where;
  }
  reply == Reply::BackKey ? ui.PressBack() : ui.Tap("GlobalOk");
  ui.Run(0.5);
  EXPECT_TRUE(Engine::Current().QuitRequested())
      << (reply == Reply::BackKey ? "the back key " : "OK ")
      << (ui.Shows(row.words) ? "left the words up" : "took the words away") << ", and the game stays "
      << (Scenes::Active() == scene_names::kLogo ? "at its start, begun again" : row.where) << ", with no connection";
}

INSTANTIATE_TEST_SUITE_P(
    Each, ForcedClose,
    testing::Combine(
        testing::Values(
            ForcedCloseCase{"AKickInTheField", "forced_close_in_the_field", "in the field",
                            &ForcedClose::KickInTheField, "removed from the server"},
            ForcedCloseCase{"WhileAMoveWaits", "forced_close_move_waiting", "in the town, short of the portal",
                            &ForcedClose::CloseWhileAMoveWaits, "game master has closed"},
            ForcedCloseCase{"ASignInElsewhereAtTheCharacters", "forced_close_at_the_characters", "at the characters",
                            &ForcedClose::SignInElsewhereAtTheCharacters, "another device"},
            ForcedCloseCase{"InPlaceOfTheTitlesSignIn", "forced_close_at_the_title", "at the title",
                            &ForcedClose::CloseInPlaceOfTheSignIn, "another device"},
            ForcedCloseCase{"InPlaceOfTheReLogin", "forced_close_at_the_re_login", "in the field",
                            &ForcedClose::CloseInPlaceOfTheReLogin, "another device"},
            ForcedCloseCase{"InPlaceOfTheServerMovesSignIn", "forced_close_at_the_server_move", "in the emptied field",
                            &ForcedClose::CloseInPlaceOfTheServerMovesSignIn, "another device"},
            ForcedCloseCase{"WhileTheFilesAreFetchedAgain", "forced_close_files_fetched_again", "on the loading screen",
                            &ForcedClose::KickWhileTheFilesAreFetchedAgain, "removed from the server"}),
        testing::Values(Reply::BackKey, Reply::Ok, Reply::None)),
    [](const auto& info) { return NameOf(info.param); });

TEST_F(WorldArrival, AMapThatTheTablesLackLeadsBackToTheTitle) {
  PlayAs(kFighter);
  Script().Push(STC_MOVE_SERVER_NTFT{.MapIndex = 424242});
  ui.WaitForTitle();
  EXPECT_FALSE(NetworkClient::Instance()->IsConnected());
  EXPECT_FALSE(LoadingUI::Instance()->IsShown());
  ui.GoToCharacters();
}

}  // namespace
}  // namespace farland
