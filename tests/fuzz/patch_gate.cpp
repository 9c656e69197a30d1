// Before a patch the gate asks the patch server for its zone list, its messages and its white list, and an address
// echo for the device's public address. Whatever those answer, the check ends in a result, and the zones, messages and
// web API address that it keeps are used as the start-up uses them.
//
// The input is one byte of choice (the downloader's kind) and then the four answers, parted by NUL bytes.

#include <cstdlib>

#include "assets/patch_gate.h"
#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/http/http.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"
#include "platform/web_api/api_web_request.h"
#include "sandbox/web/http_server.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/text_parts.h"
#include "tests/harness/paths.h"

namespace {

using namespace farland;
using namespace std::chrono_literals;

enum Part { kZones, kMessages, kWhiteList, kEcho, kParts };

std::vector<std::string> answers(kParts);

WebAnswer Answer(const WebRequest& request) {
  for (const auto& [path, part] : {std::pair{"/versions.json", kZones},
                                   {"/message.json", kMessages},
                                   {"/whitelist.json", kWhiteList},
                                   {"/echo", kEcho}}) {
    if (request.Path == path) return {.Body = answers[part]};
  }
  return {404, "Not found", "text/plain"};
}

struct Gate {
  TempFolder data;
  Engine engine;
  HttpServer server{Answer};

  Gate() {
    Device::SetDataFolder(data.Path());
    Settings::Set("SDKConfiguration", {{"zoneManageType", "CDN"}, {"sdk_url", server.Url() + "/"}});
    Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin");
    Settings::Set("lookups.addressEchoes", Json::array({server.Url() + "/echo"}));
    Localization::RegisterLocale("enUS", true);
  }
};

Gate* gate = nullptr;  // lives as long as the process

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kLongLivedFlags);
  gate = new Gate;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  {
    const auto lock = gate->server.Lock();
    answers = TextParts(data + 1, size - 1, kParts);
  }
  const PatchGate::Kind kind = data[0] % 2 ? PatchGate::Kind::DataFiles : PatchGate::Kind::Bundles;
  PatchGate patchGate(kind, "Fuzz");
  patchGate.SetDownloadURL(gate->server.Url());
  std::optional<VessaBundleResult> result;
  {
    Scope owner;
    RunRoutine(owner, RoutineFrom([&]() -> Routine { result = co_await patchGate.Check(); }));
    for (int frame = 0; !result && frame < 5000; ++frame) {
      Http::WaitForAnswer(2ms);
      gate->engine.Tick(0.02);
    }
  }
  if (!result) std::abort();  // the check hangs

  (void)patchGate.GetMessage(Localization::GetCurrentLocale());
  const VessaConfigSetting& config = VessaConfigSetting::Instance();
  (void)config.GetCurrentDefaultZone();
  (void)config.FindCurrentCDNURL();
  (void)APIWebRequest::GetURL(VessaAPIs::TokenInfo::kApi);
  (void)VessaConfigSetting::GetCurrentGameVersion();
  return 0;
}
