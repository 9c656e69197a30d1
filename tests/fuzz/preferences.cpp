// The preferences file lies in the data folder, where anything may damage or change it. Whatever it holds, the game
// starts on it: the entries written under the previous key are adopted, the options and the sound settings load, and
// the account, the language, the runner's reward, the chat's quick emotions and the desktop store's waiting purchases
// read their enciphered entries, each as its own reader takes it, and the file is written back.
//
// The input is the file's text, then a NUL and entries that the target enciphers and adds to it, a line each:
// "KEY\tVALUE", under the present key, or "~KEY\tVALUE" under the previous one.

#include <cstdlib>

#include "data/state/option_manager.h"
#include "data/state/runner_reward.h"
#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/safe_player_prefs.h"
#include "foundation/settings.h"
#include "platform/account/global_config.h"
#include "platform/phone/device_store.h"
#include "platform/store/store_records.h"
#include "support/files.h"
#include "support/json.h"
#include "support/strings.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/text_parts.h"
#include "tests/harness/paths.h"
#include "ui/features/chat/state/chat_macro.h"
#include "world/sound/sound_manager_settings.h"

namespace {

using namespace farland;
namespace fs = std::filesystem;

constexpr std::string_view kPreviousKey = "0123456789abcdef";

// A line of the file, as the game writes one.
std::string Entry(std::string_view line) {
  const bool previous = line.starts_with('~');
  if (previous) line.remove_prefix(1);
  const size_t tab = line.find('\t');
  const std::string_view key = line.substr(0, tab);
  const std::string_view value = tab == std::string_view::npos ? "" : line.substr(tab + 1);
  const std::string password = previous ? std::string(kPreviousKey) : Settings::Get<std::string>("preferences.key");
  const std::string object =
      WriteJson(Json::object({{EncipherPreference(key, password), EncipherPreference(value, password)}}));
  return object.substr(1, object.size() - 2);
}

std::string FileOf(const std::vector<std::string>& parts) {
  std::string file = parts[0];
  if (parts[1].empty()) return file;
  // Inside the object where the file ends in one, else after it; the reader recovers an entry a line.
  const size_t close = file.rfind('}');
  std::string entries;
  for (const std::string& line : Split(parts[1], '\n')) {
    if (!line.empty()) entries += ",\n" + Entry(line);
  }
  if (close == std::string::npos) return file + entries;
  return file.insert(close, entries + "\n");
}

void ReadEverything() {
  OptionManager::MakeInstance();
  SceneObject::Create("Sound").Add<SoundManagerSettings>().LoadSettings();
  (void)GlobalConfig::USER_PID();
  (void)GlobalConfig::GUEST_PID();
  (void)GlobalConfig::LATEST_LOGIN_CHANNEL_METHOD();
  (void)GlobalConfig::IsApplicationFirstRun();
  (void)Localization::GetCurrentLocale();
  (void)RunnerReward::GetCachedReward();
  (void)ParseQuickEmotions(SafePlayerPrefs::GetString("_QuickEmotion"));
  for (const std::string& key : Preferences::Keys()) {
    if (const std::optional<std::string> plain =
            TryDecipherPreference(key, Settings::Get<std::string>("preferences.key"))) {
      (void)ParseQuickEmotions(SafePlayerPrefs::GetString(*plain));
      (void)SafePlayerPrefs::GetInt(*plain);
      (void)SafePlayerPrefs::GetFloat(*plain);
      (void)SafePlayerPrefs::GetBool(*plain);
    }
  }

  DesktopStore store;
  store.Start({{.id = "gems"}, {.id = "pass"}});
  for (const char* id : {"gems", "pass"}) {
    const StoreProduct* product = store.Find(id);
    if (!product || product->receipt.empty()) continue;
    (void)StoreIAPReceipt::Parse(product->receipt);
    (void)ConsumableItem::IsConsumableWithPayload(*product, id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kLongLivedFlags);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder;
  const fs::path file = folder / "preferences.json";
  fs::remove(file);
  fs::remove(file.string() + ".damaged");
  {
    Engine engine;
    Device::SetDataFolder(folder.Path());
    Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin");
    Settings::Set("preferences.previousKey", std::string(kPreviousKey));
    if (!WriteFileAtomically(file, FileOf(TextParts(data, size, 2)))) std::abort();
    ReadEverything();
    engine.Tick(0.02);
  }
  // What was written back reads whole.
  const std::optional<Json> written = ParseJson(ReadFile(file).value_or("{}"));
  if (!written || !written->is_object()) std::abort();
  return 0;
}
