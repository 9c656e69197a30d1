// From the launch to the character screen: the agreement, the patch, the sign-in and the servers.

#include <fmt/format.h>

#include "assets/vessa_bundle_util.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "engine/canvas/widgets.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "foundation/patch_folder.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/settings.h"
#include "net/client/network_client.h"
#include "platform/account/global_config.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/quests.h"
#include "startup/loading/loading_ui.h"
#include "startup/login/agreement_ui.h"
#include "startup/login/login_ui.h"
#include "startup/minigame/runner_game_manager.h"
#include "support/files.h"
#include "support/json.h"
#include "support/strings.h"
#include "tests/assets/sample_content.h"
#include "tests/scenarios/random_road.h"
#include "tests/scenarios/scenario.h"
#include "ui/framework/global_popup.h"
#include "world/map/map_controller.h"

namespace farland {
namespace {

using ::testing::HasSubstr;

constexpr const char* kTownZones = "/data/1/zone/map_town_zone.json";

// Makes the patch large enough to be announced, whatever the sample game weighs.
void InflatePatch(Sandbox& sandbox) {
  const std::string zones = ReadFile(BuildFolder() / "content/installed/map_town_zone.json").value();
  sandbox.Patch().Publish(kTownZones, zones + std::string(4 << 20, ' '));
}

int CountDownloads(Sandbox& sandbox) {
  return std::ranges::count_if(sandbox.Patch().Http().TakeRequests(),
                               [](const WebRequest& request) { return request.Path.ends_with(".bytes"); });
}

void ExpectOnScreen(GameDriver& ui, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const Rect rect = RectTransform::Of(ui.Find(name)).ScreenRect();
    EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= Screen::Size().x &&
                rect.y + rect.height <= Screen::Size().y)
        << name;
  }
}

// At the title of a later start, the guest is signed in again by himself, as the phone kept him.
void ExpectGuestBack(GameDriver& ui, const std::string& guest) {
  const Account& account = ServiceManager::Instance()->Account();
  ui.WaitUntil([&] { return account.LoggedIn(); }, "the guest's sign-in");
  EXPECT_EQ(account.CurrentPID(), guest);
  EXPECT_EQ(GlobalConfig::GUEST_PID(), guest);
  EXPECT_FALSE(ui.IsShown("SignInPopup"));
}

TEST(Launches, TheFirstLeadsToANewCharacterAndLaterOnesSkipWhatIsDone) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  sandbox.Platform().AddGameServer("Ashvale", Sandbox::kHost, sandbox.GamePort(), 500);
  sandbox.Platform().AddGameServer("Frostmere", Sandbox::kHost, sandbox.GamePort(), 499);
  InflatePatch(sandbox);
  const TempFolder phone;
  {
    GameDriver ui(sandbox, {.dataFolder = phone.Path()});
    ui.Launch();
    ui.Tap("Toggle_Agreement");
    EXPECT_FALSE(ui.Get<Button>("Button_Start").Interactable());
    EXPECT_EQ(ui.TextOf("Button_Start"), "Accept both to start");
    ui.Screenshot("agreement_locked");
    ui.Tap("Toggle_Privacy");
    EXPECT_EQ(ui.TextOf("Button_Start"), "Start");
    ui.Screenshot("agreement");
    ui.Tap("Button_Start");
    ui.WaitForText("needs to download");
    ui.Tap("GlobalYes");
    ui.WaitForTitle();
    EXPECT_GT(CountDownloads(sandbox), 0);
    // A channel button draws its label and icon in plain white, whatever the row style tints.
    EXPECT_EQ(ui.Get<Text>("ChannelName").GetColor(), kWhite);
    EXPECT_EQ(ui.Get<Image>("ChannelIcon").GetColor(), kWhite);
    ui.Screenshot("sign_in");
    ui.SignInAsGuest();
    ui.Run(2);
    EXPECT_EQ(ui.TextOf("ChangeServer"), "Dawnreach Smooth");
    ui.Screenshot("title");

    ui.Tap("ChangeServer");
    EXPECT_EQ(ui.TextOf("Servers"), "Dawnreach Smooth Ashvale Busy Frostmere Smooth");
    ui.TapText("Frostmere");
    ui.Screenshot("server_list");
    ui.Tap("Connect");
    ui.WaitForScene(scene_names::kSelectCharacter);

    EXPECT_EQ(ui.TextOf("ClassTitle"), "Gunner");
    ui.Run(0.3);
    ui.Tap("Class4");
    ui.Run(0.05);
    // Both emblems play as their toggles change: the Gunner's going off and the Fighter's coming on.
    for (const char* toggle : {"Class1", "Class4"}) {
      EXPECT_GT(ui.Find(toggle).Find("Emblem")->LocalScale().x, 1.05f) << toggle;
    }
    ui.Run(2);
    ui.Screenshot("character_create");
    ui.Tap("MakeCharacterOK");
    ui.Type("NickInput", "Anna");
    // The guest's alert shows with the name dialog, dimmed with what lies under it.
    const std::string drawn = ui.ScreenText();
    ASSERT_NE(drawn.find("Guest progress is tied to this device."), std::string::npos);
    EXPECT_LT(drawn.find("Guest progress"), drawn.find("Name your hero")) << drawn;
    ui.Screenshot("character_name");
    ui.Tap("MakeNickNameOk");
    ui.WaitForShown("Details");
    EXPECT_EQ(sandbox.World().FindCharacter("Anna")->unitIndex, kFighter);
    ui.Run(2);
    ui.Screenshot("character_select");

    // On a desk the keys answer the name dialog: Escape puts it away (the first press ends the typing), Enter is OK,
    // and a name refused that way leaves the field ready for the next one.
    ui.Tap("NewBtn");
    ui.Tap("MakeCharacterOK");
    ui.Type("NickInput", "Bruno");
    ui.PressBack();
    ui.PressBack();
    ui.Run(0.5);
    EXPECT_FALSE(ui.IsShown("MakeNickName"));
    ui.Tap("MakeCharacterOK");
    ui.Type("NickInput", "Anna");
    ui.PressKey(Key::Enter);
    ui.WaitForText("That name is already taken.");
    EXPECT_EQ(TextInput::FocusedInput().Get(), &ui.Get<TextInput>("NickInput"));
    ui.Type("NickInput", "Bruno");
    ui.PressKey(Key::Enter);
    ui.WaitForShown("Details");
    sandbox.Script().Ignore(PacketID::CTS_FIELD_INFO_REQ);
    ui.Tap("SelectAcceptBtn");
    ui.WaitForScene(scene_names::kWorld);
    ui.Run(0.5);
    EXPECT_FALSE(ui.TextOf("LoadingDesc2").empty());
    ui.Screenshot("loading");
  }

  for (const auto& [width, shape] : {std::pair{960, "_4x3"}, {1600, "_20x9"}}) {
    GameDriver ui(sandbox, {.dataFolder = phone.Path(), .width = width});
    ui.Launch();
    ui.WaitForTitle();
    EXPECT_EQ(CountDownloads(sandbox), 0);
    EXPECT_EQ(ui.TextOf("ServerName"), "Frostmere");
    EXPECT_THAT(ui.TextOf("Build"), testing::MatchesRegex("BuildData\\.20[0-9][0-9]\\.[01][0-9]\\.[0-3][0-9]"));
    ExpectOnScreen(ui, {"ChangeServer", "ChangeAccount", "Version"});
    ui.Screenshot(std::string("title") + shape);
    ui.Tap("ChangeServer");
    ui.Run(1);
    ExpectOnScreen(ui, {"Servers", "Connect"});
    ui.Screenshot(std::string("server_list") + shape);
    ui.Tap("Connect");
    ui.WaitForScene(scene_names::kSelectCharacter);
    EXPECT_EQ(UserInfo::Instance()->SelectCharName, "Bruno");
    ui.Run(1);
    ExpectOnScreen(ui, {"Details", "Slots", "SelectAcceptBtn", "DeleteBtn"});
    ui.Screenshot(std::string("character_select") + shape);
    ui.Tap("NewBtn");
    ui.Run(1);
    ExpectOnScreen(ui, {"Class1", "Class4", "MakeCharacterOK"});
    ui.Screenshot(std::string("character_create") + shape);
  }
}

// On a phone whose town bundle was damaged in place after the patch: its size and its index are as they were. The map
// cannot wait for the next start: its bundle is fetched again at once, by the server's list, and the town stands.
TEST(Launches, ABundleFoundDamagedIsFetchedAgainBeforeItsMapIsEntered) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  const TempFolder phone;
  const auto town = [] { return PatchFolder() / "map_town.bundle"; };  // in the phone's folder, once it runs
  GameDriver ui(sandbox, {.dataFolder = phone.Path()});
  ui.LaunchToTitle();
  sandbox::Character& anna =
      sandbox.World().CreateCharacter(sandbox.World().AccountOf(ui.SignInAsGuest()), kFighter, "Anna");
  sandbox::FinishMainQuests(sandbox.World(), anna);
  const std::string whole = ReadFile(town()).value();
  std::string bytes = whole;
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<char>(~bytes[i]);
  ASSERT_TRUE(WriteFileAtomically(town(), bytes));  // in place of the link to the sample game
  ExpectLoggedError("damaged in the bundle map_town");
  sandbox.Patch().Http().TakeRequests();
  ui.GoToCharacters();
  ui.EnterAs("Anna");
  EXPECT_THAT(sandbox.Patch().Http().TakeRequests(),
              testing::Contains(testing::Field(&WebRequest::Path, "/Android/map_town")));
  EXPECT_EQ(ReadFile(town()), whole);
  ASSERT_TRUE(MapController::current());
  EXPECT_EQ(MapController::current()->MapName, "map_town");
  ui.Run(1);
  ui.Screenshot("bundle_fetched_again");
}

// The once-only reset of old sign-ins is for the first start that finds no marker. One that the preferences hold in
// another type, or that a damaged file lost, tells of later starts: the guest stays signed in, and the damage is told.
TEST(Launches, AGuestOutlastsAnUnreadableReleaseMarker) {
  constexpr std::string_view kMarker = "\"FarlandMRelease\": 1";
  const std::pair<const char*, std::string_view> damages[] = {
      {"of another type", "\"FarlandMRelease\": \"1\""},
      {"lost with its line", "\"FarlandMRelease\": \x01\xff"},
  };
  Sandbox sandbox({.content = BuildFolder() / "content"});
  for (const auto& [name, damaged] : damages) {
    SCOPED_TRACE(name);
    const TempFolder phone;
    std::string guest;
    {
      GameDriver ui(sandbox, {.dataFolder = phone.Path()});
      ui.LaunchToTitle();
      guest = ui.SignInAsGuest();
    }
    const std::filesystem::path file = phone / "preferences.json";
    std::string text = ReadFile(file).value();
    ASSERT_NE(text.find(kMarker), std::string::npos);
    ASSERT_TRUE(WriteFileAtomically(file, text.replace(text.find(kMarker), kMarker.size(), damaged)));

    GameDriver ui(sandbox, {.dataFolder = phone.Path()});
    ExpectLoggedError("FarlandMRelease is unreadable; the stored sign-in is kept");
    AllowLoggedError("preferences.json: damaged");
    ui.Launch();
    ui.WaitForTitle();
    ExpectGuestBack(ui, guest);
    EXPECT_EQ(Preferences::GetInt("FarlandMRelease"), 1);
  }
}

// Storage that stops taking writes right after the patch. A guest whose id it cannot keep would be a stranger at the
// next start, his heroes out of reach on the server: he is told so, and plays on only once it is kept.
TEST(Launches, AGuestSignInThatCannotBeKeptIsToldAndHeldUntilItIs) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  const TempFolder phone;
  const std::filesystem::path file = phone / "preferences.json";
  constexpr const char* kNotKept = "could not keep your guest sign-in";
  std::string guest;
  {
    GameDriver ui(sandbox, {.dataFolder = phone.Path()});
    ui.LaunchToTitle();
    // A write replaces the file in one step, which a folder in its place refuses.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "in the way");
    ExpectLoggedError("Cannot write");
    ui.TapText("Guest");
    ui.Tap("GlobalYes");
    ui.WaitForText(kNotKept);
    const Account& account = ServiceManager::Instance()->Account();
    ui.Run(1);
    EXPECT_FALSE(account.LoggedIn());
    ui.Screenshot("guest_not_kept");
    ui.Tap("GlobalOk");
    ui.Run(0.5);
    EXPECT_TRUE(ui.Shows(kNotKept)) << "told again while it still cannot be kept";
    EXPECT_FALSE(account.LoggedIn());

    std::filesystem::remove_all(file);
    ui.Tap("GlobalOk");
    ui.WaitUntil([&] { return account.LoggedIn(); }, "the sign-in");
    EXPECT_FALSE(ui.Shows(kNotKept));
    guest = account.CurrentPID();
  }
  GameDriver ui(sandbox, {.dataFolder = phone.Path()});
  ui.Launch();
  ui.WaitForTitle();
  ExpectGuestBack(ui, guest);
}

// The data folder moved away while the title stands, on a phone that has played before: going on to his heroes
// changes no preference, so nothing would write them again, and the next start would know no guest. His id is put
// back on the disk, as read from it, before he plays on.
TEST(Launches, AGuestIsOnTheDiskBeforeHePlaysOnThoughTheDataFolderWentAway) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  const TempFolder phone;
  const std::filesystem::path data = phone / "data";
  std::string guest;
  {
    GameDriver ui(sandbox, {.dataFolder = data});
    ui.LaunchToTitle();
    guest = ui.SignInAsGuest();
    ui.GoToCharacters();
  }
  {
    GameDriver ui(sandbox, {.dataFolder = data});
    ui.LaunchToTitle();
    const Account& account = ServiceManager::Instance()->Account();
    ui.WaitUntil([&] { return account.LoggedIn(); }, "the guest's sign-in");
    std::filesystem::rename(data, phone / "moved");
    AllowLoggedError("Cannot found clip");  // the music went with the folder
    ui.GoToCharacters();
  }
  EXPECT_TRUE(std::filesystem::exists(data / "preferences.json"));
  GameDriver ui(sandbox, {.dataFolder = data});
  ui.LaunchToTitle();
  ExpectGuestBack(ui, guest);
}

class StartUp : public Scenario {
 protected:
  void LaunchAgreed() {
    SafePlayerPrefs::SetBool(AgreementUI::PREFS_AGREEMENT, true);
    ui.Launch();
  }
  void Answer(std::string_view text, std::string_view button) {
    ui.WaitForText(text);
    ui.TapWhenReady(button);
  }
};

TEST_F(StartUp, ThePlayerRunsWhileADownloadHangsAndRetriesItWhenItBreaks) {
  InflatePatch(sandbox);
  sandbox.Patch().Http().Stall(kTownZones);
  LaunchAgreed();
  ui.WaitForText("needs to download");
  ui.Tap("GlobalYes");
  const std::filesystem::path partial = PatchFolder() / "map_town_zone.json.partial";
  ui.WaitUntil([&] { return std::filesystem::exists(partial); }, "the download that hangs", 60);
  ui.Run(0.2);
  EXPECT_THAT(ui.TextOf("PatchProgressText"), HasSubstr("Downloading"));
  const std::string firstTip = ui.TextOf("TipTitle");
  ui.Screenshot("patch");

  ui.Tap("Btn_NextPathcLoading");
  EXPECT_NE(ui.TextOf("TipTitle"), firstTip);
  ui.TapAt({300, 300});
  ui.Run(2.5);
  EXPECT_TRUE(RunnerGameManager::IsPlaying());
  ui.TapAt({300, 300});
  ui.Run(0.1);
  ui.Screenshot("runner");
  // A run that meets an obstacle tells its reward, paid in Zen, with the coin it is paid in.
  ui.WaitForShown("RetryPopup", 30);
  EXPECT_EQ(ui.TextOf("MaxReward"), "Up to 50000 Zen");
  EXPECT_TRUE(ui.Get<Image>("CurrentRewardIcon").HasPicture());
  ui.Screenshot("runner_over");

  ExpectLoggedError("[NetworkError]");
  AllowLoggedError("DownloadAndSaveAssetOnDisk");
  sandbox.Patch().Http().Restore(kTownZones);
  Answer("went wrong while talking to the server", "LoginPopup/Button_OK");
  ui.WaitForTitle();
  EXPECT_EQ(Device::Facts().TargetFrameRate, OptionManager::Instance()->environmentOption.frame);
}

// Each says what failed, and its retry starts the download again, not the game.
TEST_F(StartUp, APatchThatFailsSaysWhatFailedAndItsRetryRetries) {
  InflatePatch(sandbox);
  sandbox.Patch().Http().Replace(kTownZones, {.Status = 503});
  LaunchAgreed();
  Answer("needs to download", "GlobalYes");
  ExpectLoggedError("[NetworkError]");
  ExpectLoggedError("[CheckHashFailed]");
  AllowLoggedError("DownloadAndSaveAssetOnDisk");
  // The failing file comes after a couple of hundred others, which a loaded machine fetches slowly.
  ui.WaitForText("could not send a file that the game needs (error 503)", 60);
  sandbox.Patch().Http().Replace(kTownZones, {.Status = 404});
  ui.TapWhenReady("LoginPopup/Button_OK");
  ui.WaitForText("does not have a file that the game needs (error 404)");
  ui.Run(0.5);
  ui.Screenshot("patch_failed");
  sandbox.Patch().Http().Replace(kTownZones, {.Body = "not the zones"});
  ui.TapWhenReady("LoginPopup/Button_OK");
  ui.WaitForText("arrived damaged (map_town_zone.json)");
  sandbox.Patch().Http().Restore(kTownZones);
  ui.TapWhenReady("LoginPopup/Button_OK");
  ui.WaitForTitle();
  EXPECT_FALSE(Engine::Current().QuitRequested());
}

// A byte a second never trips a rate limit: each request has a whole time of its own.
TEST_F(StartUp, AnUpdateServerThatTricklesIsToldToTakeTooLong) {
  InstallSampleContent();
  Settings::Set("assets.patchListSeconds", 2);
  sandbox.Patch().Http().Trickle("/versions.json");
  LaunchAgreed();
  ExpectLoggedError("[NetworkError]");
  ui.WaitForText("took too long to answer", 30);
  ui.Run(0.5);
  ui.Screenshot("patch_too_slow");
  sandbox.Patch().Http().Restore("/versions.json");
  ui.TapWhenReady("LoginPopup/Button_OK");
  ui.WaitForTitle();
}

// Each of these was told as a full disk, or as a damaged file, and stopped the device at every start. Each now says
// what stands in the way, and its retry goes on once it is gone: another copy of the game patching the same folder, a
// list whose sizes no file has, and a folder where a download must be made.
TEST_F(StartUp, APatchThatCannotGoOnSaysWhyAndItsRetryGoesOn) {
  InflatePatch(sandbox);
  std::optional<FileLock> otherCopy = FileLock::TryLock(PatchFolder().string() + ".lock");
  ASSERT_TRUE(otherCopy);
  const std::filesystem::path inTheWay = PatchFolder() / "map_town.bundle.partial";
  std::filesystem::create_directories(inTheWay / "a folder");
  const std::string list = ReadFile(BuildFolder() / "content/patch/Android/version.json").value();
  Json impossible = ParseJson(list).value();
  impossible.push_back({{"fileName", "huge"}, {"hash", "00"}, {"size", std::numeric_limits<int64_t>::max()}});
  sandbox.Patch().Http().Replace("/Android/version.json", {.Body = impossible.dump()});
  ExpectLoggedError("[FolderInUse]");
  ExpectLoggedError("[ImpossibleSize]");
  ExpectLoggedError("[FileNotWritable]");
  AllowLoggedError("DownloadAndSaveAssetOnDisk");
  LaunchAgreed();

  ui.WaitForText("Another copy of the game is updating its files on this device");
  ui.Run(0.5);
  ui.Screenshot("patch_folder_in_use");
  otherCopy.reset();
  ui.TapWhenReady("LoginPopup/Button_OK");

  ui.WaitForText("gives sizes that no file can have");
  ui.Run(0.5);
  ui.Screenshot("patch_sizes_unreal");
  EXPECT_EQ(CountDownloads(sandbox), 0);
  sandbox.Patch().Http().Restore("/Android/version.json");
  ui.TapWhenReady("LoginPopup/Button_OK");

  Answer("needs to download", "GlobalYes");
  ui.WaitForText("could not write a file on this device (map_town.bundle.partial: ", 60);
  ui.Run(0.5);
  ui.Screenshot("patch_file_not_writable");
  EXPECT_FALSE(ui.Shows("not enough free space"));
  std::filesystem::remove_all(inTheWay);
  ui.TapWhenReady("LoginPopup/Button_OK");
  ui.WaitForTitle();
  EXPECT_FALSE(Engine::Current().QuitRequested());
}

TEST_F(StartUp, TheFirstSceneForgetsOldIdsOnceAndHonoursServerMode) {
  GlobalConfig::SetGUEST_PID("beta");
  Device::Facts().MemoryMegabytes = 2999;
  ui.Launch();
  EXPECT_EQ(GlobalConfig::GUEST_PID(), "null");
  EXPECT_THAT(LoggedText(), HasSubstr("The sign-in stored before FarlandMRelease is forgotten"));
  EXPECT_EQ(Device::Facts().QualityLevel, 1);

  GlobalConfig::SetGUEST_PID("live");
  Device::Facts().CommandLine = {"farland", "-SERVERMODE"};
  Scenes::Load(scene_names::kInit);
  ui.WaitForScene("Server");
  EXPECT_EQ(GlobalConfig::GUEST_PID(), "live");
}

TEST_F(StartUp, ADownloadNeedsTwiceItsSizeFree) {
  InstallSampleContent();
  InflatePatch(sandbox);
  Device::Facts().FreeDiskBytes = 7 << 20;
  LaunchAgreed();
  Answer("needs to download 4.0", "GlobalYes");
  Answer("not enough free space", "GlobalOk");
  EXPECT_TRUE(Engine::Current().QuitRequested());
}

// The game cannot start without its files, so the question says what its Cancel does; it asks for a file of 4 GB by
// its whole size, and the room it needs is counted from it.
TEST_F(StartUp, TheDownloadQuestionTellsItsWholeSizeAndThatCancelClosesTheGame) {
  InstallSampleContent();
  Json list = ParseJson(ReadFile(BuildFolder() / "content/patch/Android/version.json").value()).value();
  for (Json& entry : list) {
    if (entry["fileName"] == "map_town") entry["size"] = int64_t{1} << 32;
  }
  sandbox.Patch().Http().Replace("/Android/version.json", {.Body = list.dump()});
  Device::Facts().FreeDiskBytes = int64_t{6} << 30;
  LaunchAgreed();
  ui.WaitForText("needs to download 4096.00 MB");
  ui.WaitForText("Cancel closes the game");
  ui.Run(0.5);
  ui.Screenshot("download_question");
  ui.Tap("GlobalYes");
  Answer("not enough free space", "GlobalOk");
  EXPECT_TRUE(Engine::Current().QuitRequested());
}

TEST_F(StartUp, AFullADeadAndABarringServerEachSayWhyAndLeaveAWayOn) {
  sandbox.Platform().AddGameServer("Crowded", Sandbox::kHost, sandbox.GamePort(), 1000);
  sandbox.Platform().AddGameServer("Silent", Sandbox::kHost, 1);
  ui.LaunchToTitle();
  ui.SignInAsGuest();
  ui.Tap("ChangeServer");
  for (const auto& [server, reason] : {std::pair{"Crowded", "is full"}, {"Silent", "does not answer"}}) {
    ui.TapText(server);
    ui.Tap("Connect");
    Answer(reason, "GlobalOk");
    ui.WaitUntil([&] { return ui.CanTap("Connect"); });
  }
  EXPECT_EQ(Script().Count(PacketID::CTS_USER_ACCOUNT_REQ), 0);

  Script().Answer(PacketID::CTS_USER_ACCOUNT_REQ, [](sandbox::Call& call) {
    call.Reply(STC_USER_ACCOUNT_NAKT{.Code = ErrorCode::eFailure_Auth_BlockUser, .BlockedRemainSecond = 7300});
  });
  ui.TapText("Dawnreach");
  ui.Tap("Connect");
  Answer("suspended for another 2", "LoginPopup/Button_OK");
  ui.WaitForScene(scene_names::kLogo);
  ui.WaitForTitle();

  // A server that still holds the last session asks for a second try, which needs no word to the player.
  Script().Refuse(PacketID::CTS_USER_ACCOUNT_REQ, ErrorCode::eFailure_ReConnect);
  ui.GoToCharacters();
  EXPECT_EQ(Script().Count(PacketID::CTS_USER_ACCOUNT_REQ), 3);
}

TEST_F(StartUp, ASignInThatIsNeverAnsweredSaysSoAndATapTriesAgain) {
  ui.LaunchToTitle();
  ui.SignInAsGuest();
  Script().Ignore(PacketID::CTS_USER_ACCOUNT_REQ);
  ui.TapWhenReady("Start");
  ui.WaitForText("did not answer the sign-in", 12);
  ui.Run(0.5);
  ui.Screenshot("sign_in_unanswered");
  ui.TapWhenReady("GlobalOk");
  ui.GoToCharacters();
  EXPECT_EQ(Script().Count(PacketID::CTS_USER_ACCOUNT_REQ), 2);
}

TEST_F(StartUp, TheOverlaysQuestionPutsTheLoginsSpinnerAway) {
  ui.LaunchToTitle();
  LoginUI::Instance()->ShowProgress(true);
  ui.Run(0.1);
  ASSERT_TRUE(ui.IsShown("LoginProgress"));
  GlobalPopup::Instance()->OnYesPopup("The servers are busy.");
  ui.Run(0.1);
  EXPECT_FALSE(ui.IsShown("LoginProgress"));
  ui.TapWhenReady("GlobalOk");
}

TEST_F(StartUp, AFailedServerListIsFetchedAgainOnlyWhenThePlayerAsks) {
  InstallSampleContent();
  sandbox.Platform().Http().Replace("/api/v1/game/slist", {.Status = 500});
  LaunchAgreed();
  ui.WaitForText("went wrong while talking to the server");
  sandbox.Platform().Http().TakeRequests();
  ui.Run(5);
  EXPECT_TRUE(sandbox.Platform().Http().TakeRequests().empty());

  sandbox.Platform().Http().Restore("/api/v1/game/slist");
  ui.Tap("GlobalOk");
  ui.WaitForTitle();
  EXPECT_EQ(ui.TextOf("ServerName"), "Dawnreach");
}

// A list that holds a character no text can hold (half of a surrogate pair, in a server's name) cannot be read, and the
// title tells it as it tells every failure of the list; its OK asks again, and a sound list brings the servers.
TEST_F(StartUp, AServerListThatCannotBeReadIsToldAsEveryFailureIs) {
  InstallSampleContent();
  sandbox.Platform().Http().Replace(
      "/api/v1/game/slist",
      {.Body =
           R"({"code": 0, "slist": [{"server_index": 1, "server_name": "Dawn\ud800reach", "public_ip": "127.0.0.1",)"
           R"( "server_port": 1, "max_user_count": 1000, "cur_user_count": 0, "defaultflag": 1}]})"});
  LaunchAgreed();
  const bool told = SeenWithin(ui, [this] { return ui.Shows("Something went wrong while talking to the server."); });
  ExpectSeen("a server list that cannot be read is told otherwise than every failure", told,
             fmt::format("the screen reads \"{}\"", Replace(ui.ScreenText(), "\n", " | ")));
  ui.Run(0.5);
  ui.Screenshot("server_list_unreadable");
  sandbox.Platform().Http().Restore("/api/v1/game/slist");
  ui.Tap("GlobalOk");
  ui.WaitForTitle();
  ExpectSeen("the list asked again after an unreadable one brings no servers", ui.TextOf("ServerName") == "Dawnreach",
             fmt::format("the title names the server \"{}\", where the list names Dawnreach", ui.TextOf("ServerName")));
}

TEST_F(StartUp, AServerListThatKeepsFailingIsToldOnceAndFetchedAgainWhenThePlayerAsks) {
  InstallSampleContent();
  sandbox.Platform().Http().Replace("/api/v1/game/slist", {.Status = 500});
  LaunchAgreed();
  constexpr const char* kLost = "went wrong while talking to the server";
  Answer(kLost, "GlobalOk");
  ui.SignInAsGuest();
  for (int asks = 0; asks < 2; ++asks) {
    if (asks > 0) Answer(kLost, "GlobalOk");
    ui.Run(10);
    EXPECT_FALSE(ui.Shows(kLost));
    EXPECT_TRUE(ui.CanTap("ChangeServer"));
    ui.Tap("ChangeServer");
  }
  ui.WaitForText(kLost);
  ui.Screenshot("title_without_servers");
  sandbox.Platform().Http().Restore("/api/v1/game/slist");
  ui.Tap("GlobalOk");
  ui.WaitUntil([&] { return ui.TextOf("ServerName") == "Dawnreach"; }, "the servers");
}

// A buff that comes in while the character loads, as a late list would, is no change that the player made; a change
// once he plays is.
TEST_F(StartUp, WhatComesInWhileTheCharacterLoadsShowsNoChangeOfPower) {
  constexpr uint32_t kFury = 1151, kSecondWind = 1002;
  sandbox::Character& anna = Stage(kFighter, "Anna");
  ui.GoToCharacters();
  ui.EnterAs(anna.nick);
  ASSERT_FALSE(UserInfo::Instance()->IsCharacterLoadDone);
  sandbox::Staging(World(), anna).GrantBuff(kFury);
  bool shown = false;
  const auto settled = [&] {
    shown |= ui.IsShown("BattlePowerBase");
    return UserInfo::Instance()->IsCharacterLoadDone;
  };
  ui.WaitUntil(settled, "the first entry settled");
  for (int frame = 0; frame < 60; ++frame) {
    ui.Step();
    shown |= ui.IsShown("BattlePowerBase");
  }
  EXPECT_FALSE(shown);

  sandbox::Staging(World(), anna).GrantBuff(kSecondWind);
  ui.WaitForShown("BattlePowerBase");
  EXPECT_THAT(ui.TextOf("ChangePower"), testing::MatchesRegex("[-+][0-9]+"));
}

// Jumping to the end of the download: the taps that go on after the runner has gone are not for the sign-in that took
// its place; a tap after the finger has rested is.
TEST_F(StartUp, TheTapsOfARunAtTheDownloadsEndDoNotSignIn) {
  InflatePatch(sandbox);
  sandbox.Patch().Http().Stall(kTownZones);
  LaunchAgreed();
  ui.WaitForText("needs to download");
  ui.Tap("GlobalYes");
  ui.WaitUntil([&] { return std::filesystem::exists(PatchFolder() / "map_town_zone.json.partial"); }, "the download",
               60);
  // Let go, the stalled file breaks off, and its retry finishes the download.
  AllowLoggedError("[NetworkError]");
  AllowLoggedError("DownloadAndSaveAssetOnDisk");
  sandbox.Patch().Http().Restore(kTownZones);
  const auto jump = [&] {
    if (ui.CanTap("LoginPopup/Button_OK")) ui.Tap("LoginPopup/Button_OK");
    Input::InjectTouchDown(0, {640, 290});
    ui.Step(2);
    Input::InjectTouchUp(0, {640, 290});
    ui.Step(2);
  };
  ui.WaitUntil(
      [&] {
        jump();
        return ui.IsShown("SignInPopup");
      },
      "the sign-in", 60);
  // Over two seconds, so that they go on after the title's cover has lifted.
  for (int taps = 0; taps < 25; ++taps) jump();
  EXPECT_FALSE(ui.IsShown("GlobalYes"));
  EXPECT_FALSE(GlobalPopup::Instance()->IsWaiting());
  EXPECT_TRUE(ui.IsShown("SignInPopup"));
  ui.Screenshot("title_after_the_runner");

  ui.Run(0.5);
  ui.WaitForTitle();
  ui.SignInAsGuest();
}

TEST_F(StartUp, AMergedAccountChoosesOneServersCharacters) {
  Stage(kDoctor, "Clara");
  Script().Answer(PacketID::CTS_USER_ACCOUNT_REQ, [](sandbox::Call& call) {
    const auto entry = [](int unit, int16_t level, const char* nick, int8_t server) {
      return UserIntegratedCharacterInfoT{
          .CharacterIndex = unit, .CharacterLevel = level, .CharacterNick = nick, .Integrated = server};
    };
    call.Refuse(ErrorCode::eFailure_ServerIntegratedAccount);
    call.Send(STC_INTEGRATED_CHARACTER_LIST_NTFT{
        .CharacterList = {entry(kFighter, 30, "Anna", 1), entry(kDoctor, 45, "Clara", 2),
                          entry(kGunner, 45, "Bruno", 1), entry(kDancer, 60, "Stray", 3)}});
  });
  ui.Tap("Start");
  ui.WaitForShown("CometMark");
  EXPECT_EQ(ui.TextOf("BrawnyGrid"), "Anna Lv. 30 Bruno Lv. 45");
  ui.Screenshot("merged_servers");

  const PacketID confirm = PacketID::CTS_INTEGRATED_INTEGRATED_CONFIRM_REQ;
  Script().Refuse(confirm, ErrorCode::State_Error);
  Script().Answer(confirm, [](sandbox::Call& call) { call.Reply(STC_INTEGRATED_INTEGRATED_CONFIRM_ACKT{}); });
  ui.Tap("ConnectBtn");
  EXPECT_THAT(ui.TextOf("AcceptInfo"), HasSubstr("Comet"));
  ui.Tap("AcceptPopupOkBtn");
  ui.Run(0.2);
  ui.Tap("AcceptPopupOkBtn");
  ui.WaitForScene(scene_names::kSelectCharacter);
  EXPECT_EQ(Script().Received<CTS_INTEGRATED_INTEGRATED_CONFIRM_REQ>().at(1).Integrated, 2);
}

TEST(DeveloperLogin, ADesktopLogsInWithATypedId) {
  Sandbox sandbox({.content = BuildFolder() / "content"});
  GameDriver ui(sandbox, {.platform = PlatformKind::Windows});
  ui.LaunchToTitle();
  ui.Type("UserId", "tester");
  ui.Tap("DeveloperLogin");
  ui.GoToCharacters();
  const CTS_USER_ACCOUNT_REQT login = sandbox.Script().Received<CTS_USER_ACCOUNT_REQ>().at(0);
  EXPECT_EQ(login.UserID, "tester");
  EXPECT_EQ(login.AuthType, AccountType::TestClient);

  // Back at the title there is no second patch, and the id is remembered.
  sandbox.Patch().Http().TakeRequests();
  ui.Tap("MakeCharacterBack");
  ui.Tap("SelectBackBtn");
  ui.Tap("GlobalYes");
  ui.WaitForTitle();
  EXPECT_TRUE(sandbox.Patch().Http().TakeRequests().empty());
  EXPECT_FALSE(ui.IsShown("DeveloperPopup"));
  EXPECT_FALSE(NetworkClient::Instance()->IsConnected());
}

}  // namespace
}  // namespace farland
