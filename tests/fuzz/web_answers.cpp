// The platform's web API and the billing service answer the account's sign-in, the server list and the store, while
// the client stands at its title screen. The sandbox's platform server answers, but for the paths that the input
// replaces: whatever those say, the account signs in or falls back to the choice; the title fetches the server list
// as it does when it first shows, and offers the server that the phone stored as the last one played when the list
// names it; the player opens the list, picks servers in it and connects to a full one, which refuses and fetches the
// list again; and the store opens, buys and consumes or refuses, with every request answered or ended.
//
// The input is the replaced answers, parted by NUL bytes, in the order of kPaths, then the name of the last server
// stored, and then the player's choices; an empty part leaves the sandbox's own answer, or no server stored. A part
// that starts with a digit and a space gives that status (0 for 200, else 400 + the digit). Each byte of the choices
// picks an entry of the list by its place, and the last one, when it is odd, connects.

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/http/http.h"
#include "net/client/network_client.h"
#include "platform/account/account.h"
#include "platform/services/service_manager.h"
#include "platform/store/store_iap_helper.h"
#include "sandbox/sandbox.h"
#include "startup/login/login_ui.h"
#include "startup/login/select_server_ui.h"
#include "startup/login/server_list_ui.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/headless.h"
#include "tests/fuzz/input_trail.h"
#include "tests/fuzz/text_parts.h"
#include "tests/fuzz/web_in_process.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"
#include "ui/framework/global_popup.h"

namespace {

using namespace farland;

constexpr std::array kPaths{"/api/v1/auth/token",         "/api/v1/auth/tokenInfo",  "/api/v1/session/signIn",
                            "/api/v1/session/checkValid", "/api/v1/channel/inquiry", "/api/v1/channel/connect",
                            "/api/v1/game/slist",         "/inapp/sku_list",         "/inapp/status"};
// The parts of the input: the answers, the last server, then the choices.
constexpr size_t kLastServer = kPaths.size();
constexpr size_t kParts = kPaths.size() + 2;
constexpr size_t kMostPicks = 4;
// A question that comes back as often as it is answered is left standing after this many answers.
constexpr int kMostAnswers = 3;
// A request that an answer leads to goes out within a frame or two of it.
constexpr int kQuietFrames = 3;

struct Title {
  Sandbox sandbox;
  GameDriver ui;
  Scope life;

  explicit Title(const std::filesystem::path& phone) : sandbox(HeadlessSandbox()), ui(sandbox, {.dataFolder = phone}) {
    web_in_process::Serve(&life, sandbox);
    sandbox.Platform().AddProduct("gems", "Gems", "$1");
    ui.LaunchToTitle();
  }

  // Until nothing has been on the wire for a few frames, the player answering the questions that come up on the way;
  // a request that never ends is a hang.
  void Settle() {
    int answers = 0;
    for (int frame = 0, quiet = 0; quiet < kQuietFrames; ++frame) {
      if (frame > 3000) std::abort();
      if (answers < kMostAnswers && AnswerQuestion()) ++answers;
      ui.Step();
      quiet = Http::InFlight() > 0 ? 0 : quiet + 1;
    }
  }

  bool AnswerQuestion() {
    for (const std::string_view button : {"GlobalOk", "GlobalYes"}) {
      if (ui.CanTap(button)) return Tap(button);
    }
    return false;
  }

  // A control that something covers is no tap of a player's.
  template <class Control>
  bool Tap(Control&& control) {
    try {
      ui.Tap(control);
      return true;
    } catch (const DriverError&) {
      return false;
    }
  }

  // Opens the list, picks the entries that the choices name and connects if the last choice is odd. Only a full server
  // is connected to: it refuses before any connection, where another would be dialled at whatever address the answer
  // named.
  void PickServers(std::string_view choices) {
    LoginUI& login = *LoginUI::Instance();
    const auto listShown = [&login] { return login.CurrentState() == LoginUI::State::ServerList; };
    if (!Tap("ChangeServer")) return;
    Settle();
    if (!listShown()) return;
    SceneObject& list = ServerListUI::Instance()->Object();
    for (const char choice : choices.substr(0, kMostPicks)) {
      const std::vector<Ref<Login_ServerButton>> entries = list.GetAllInChildren<Login_ServerButton>();
      if (entries.empty()) break;
      Tap(entries[static_cast<uint8_t>(choice) % entries.size()]->Object());
    }
    const auto chosen = login.FindServerInfo(NetworkClient::Instance()->SelectGameServerName);
    if (!choices.empty() && choices.back() % 2 && chosen && !LoginUI::HasRoom(*chosen)) {
      if (const Ref<SceneObject> connect = list.Find("Connect")) Tap(*connect);
      Settle();
    }
    if (const Ref<SceneObject> close = list.Find("Close"); close && listShown()) Tap(*close);
  }
};

// As many inputs as a title lives for (input_trail.h).
constexpr size_t kMostInputsOfATitle = 4000;

// The data of the phone that the title runs on, removed as the process ends.
std::optional<PhoneFolder> phone;

// Lives as long as the process.
struct Fuzzed {
  std::optional<Title> title;
  InputTrail trail;

  void Start() {
    title.reset();
    phone.emplace();
    title.emplace(phone->Path());
    trail.Restart();
  }
};
Fuzzed* fuzzed = nullptr;

WebAnswer Replaced(const std::string& part) {
  if (part.size() >= 2 && part[0] >= '0' && part[0] <= '9' && part[1] == ' ') {
    return {.Status = part[0] == '0' ? 200 : 400 + part[0] - '0', .Body = part.substr(2)};
  }
  return {.Body = part};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kClientFlags);
  fuzzed = new Fuzzed;
  fuzzed->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (fuzzed->trail.Count() >= kMostInputsOfATitle) fuzzed->Start();
  fuzzed->trail.Keep(data, size);
  Title* title = &*fuzzed->title;
  HttpServer& http = title->sandbox.Platform().Http();
  const std::vector<std::string> parts = TextParts(data, size, kParts);
  for (size_t index = 0; index < kPaths.size(); ++index) {
    if (!parts[index].empty()) http.Replace(kPaths[index], Replaced(parts[index]));
  }

  {
    Scope owner;
    // Each input picks from its own list, and from what the phone stored for the account that signs in.
    LoginUI& login = *LoginUI::Instance();
    login.gameServerData.clear();
    LoginUI::SetLatestGameServer(parts[kLastServer]);
    Account& account = ServiceManager::Instance()->Account();
    account.SetCurrentPID(kNullId);
    account.Init();
    title->Settle();
    account.GuestLogin();
    title->Settle();
    if (account.LoggedIn()) SelectServerUI::Instance()->ShowAccountUI(false);

    LoginUI::SetLatestGameServer(parts[kLastServer]);
    login.RefreshServers(true);
    title->Settle();
    // The title offers the last server played, as long as the list has it.
    const std::string& last = parts[kLastServer];
    if (!last.empty() && login.FindServerInfo(last) && NetworkClient::Instance()->SelectGameServerName != last) {
      std::abort();
    }
    title->PickServers(parts.back());

    std::optional<StoreIAPResult> opened;
    StoreIAPHelper::CreateIAP(owner, title->sandbox.Platform().Url(), StoreType::GooglePlay,
                              [&](const StoreIAPResult& result) { opened = result; });
    title->Settle();
    if (opened && opened->code == VessaCode::SUCCESS) {
      StoreIAPHelper& store = *StoreIAPHelper::Instance();
      store.StatusIAP(owner, [](VessaCode) {});
      store.GetSkuList([](VessaCode, const std::vector<SkuItem>&) {});
      (void)StoreIAPHelper::GetSkuPrice("gems", "table");
      store.BuyItem(owner, "gems", "payload", [](VessaCode, const ConsumableItem&) {});
      title->Settle();
      store.ConsumeItem("gems");
      title->Settle();
    }
    if (StoreIAPHelper::InstanceExists()) StoreIAPHelper::Instance()->Object().DestroyNow();
  }
  for (const char* path : kPaths) http.Restore(path);
  http.TakeRequests();
  return 0;
}
