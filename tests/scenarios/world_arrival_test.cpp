// Into the world, from map to map, and out again.

#include "data/state/user_info.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "protocol/messages/login_system.h"
#include "protocol/messages/server_move.h"
#include "sandbox/field/staging.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/scenario.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int kTown = 1001;
constexpr int kField = 1002;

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
