// The platform's web API and the billing service answer the account's sign-in, the server list and the store. The
// sandbox's platform server answers, but for the paths that the input replaces: whatever those say, the account signs
// in or falls back to the choice, the server list is read, and the store opens, buys and consumes or refuses, with
// every request answered or ended.
//
// The input is the replaced answers, parted by NUL bytes, in the order of kPaths; an empty part leaves the sandbox's
// own answer. A part that starts with a digit and a space gives that status (0 for 200, else 400 + the digit).

#include <cstdlib>

#include "app/wiring.h"
#include "engine/http/http.h"
#include "engine/scene/layout.h"
#include "platform/account/account.h"
#include "platform/phone/phone_services.h"
#include "platform/services/service_manager.h"
#include "platform/store/store_iap_helper.h"
#include "platform/web_api/api_web_request.h"
#include "platform/web_api/vessa_sdk_manager.h"
#include "sandbox/web/platform_server.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"
#include "tests/fuzz/text_parts.h"
#include "ui/framework/global_popup.h"

namespace {

using namespace farland;

constexpr std::array kPaths{"/api/v1/auth/token",         "/api/v1/auth/tokenInfo",  "/api/v1/session/signIn",
                            "/api/v1/session/checkValid", "/api/v1/channel/inquiry", "/api/v1/channel/connect",
                            "/api/v1/game/slist",         "/inapp/sku_list",         "/inapp/status"};

struct WebServices {
  PlatformServer server;
  UiDriver ui;

  WebServices() {
    ConnectEngineToGame();
    APIWebRequest::SetURL(server.Url());
    APIWebRequest::SetAPIKey(PlatformServer::kApiKey);
    InstallSampleContent();
    LoadSampleTables();
    Instantiate<GlobalPopup>(GlobalPopup::kLayout);
    server.AddProduct("gems", "Gems", "$1");
    server.AddGameServer("Vessa", "127.0.0.1", 1);
  }

  // Until nothing has been on the wire for a few frames; a request that never ends is a hang.
  void Settle() {
    int quiet = 0;
    for (int frame = 0; quiet < 8; ++frame) {
      if (frame > 3000) std::abort();
      ui.Step();
      quiet = Http::InFlight() > 0 ? 0 : quiet + 1;
    }
  }
};

WebServices* platform = nullptr;  // lives as long as the process

WebAnswer Replaced(const std::string& part) {
  if (part.size() >= 2 && part[0] >= '0' && part[0] <= '9' && part[1] == ' ') {
    return {.Status = part[0] == '0' ? 200 : 400 + part[0] - '0', .Body = part.substr(2)};
  }
  return {.Body = part};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  platform = new WebServices;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HttpServer& http = platform->server.Http();
  const std::vector<std::string> parts = TextParts(data, size, kPaths.size());
  for (size_t index = 0; index < kPaths.size(); ++index) {
    if (!parts[index].empty()) http.Replace(kPaths[index], Replaced(parts[index]));
  }

  {
    Scope owner;
    Account& account = ServiceManager::Instance()->Account();
    account.SetCurrentPID(kNullId);
    account.Init();
    platform->Settle();
    account.GuestLogin();
    platform->Settle();

    std::vector<ServerListValue> servers;
    VessaSDKManager::Instance()->ReqServerList(
        owner, [&](const VessaAPIs::ServerList::Result& answer) { servers = answer.slist; }, true);
    platform->Settle();

    std::optional<StoreIAPResult> opened;
    StoreIAPHelper::CreateIAP(owner, platform->server.Url(), StoreType::GooglePlay,
                              [&](const StoreIAPResult& result) { opened = result; });
    platform->Settle();
    if (opened && opened->code == VessaCode::SUCCESS) {
      StoreIAPHelper& store = *StoreIAPHelper::Instance();
      store.StatusIAP(owner, [](VessaCode) {});
      store.GetSkuList([](VessaCode, const std::vector<SkuItem>&) {});
      (void)StoreIAPHelper::GetSkuPrice("gems", "table");
      store.BuyItem(owner, "gems", "payload", [](VessaCode, const ConsumableItem&) {});
      platform->Settle();
      store.ConsumeItem("gems");
      platform->Settle();
    }
    if (StoreIAPHelper::InstanceExists()) StoreIAPHelper::Instance()->Object().DestroyNow();
  }
  for (const char* path : kPaths) http.Restore(path);
  http.TakeRequests();
  return 0;
}
