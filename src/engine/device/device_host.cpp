/*
 * Fills the device's facts from the machine through SDL and uname, and connects the device's
 * notices to the desktop. UseHost runs the readers once, in an order that matters: the command
 * line may name the data folder, and the installation's id lives in that folder. After that only
 * the battery is read again, at the start of a frame once its interval has passed.
 */
#include <SDL.h>
#include <sys/utsname.h>

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr double kBatteryReadingSeconds = 10;

template <class T>
using SdlOwned = std::unique_ptr<T, decltype(&SDL_free)>;

std::string LanguageName(std::string_view code, std::string_view country) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"ar", "Arabic"},     {"de", "German"},  {"en", "English"},  {"es", "Spanish"},   {"fr", "French"},
      {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},    {"pt", "Portuguese"},
      {"ru", "Russian"},    {"th", "Thai"},    {"tr", "Turkish"},  {"vi", "Vietnamese"}};
  // Chinese needs the country as well: "zh" with "TW" or "HK" is traditional, and with anything
  // else, or no country, simplified.
  if (code == "zh") return country == "TW" || country == "HK" ? "ChineseTraditional" : "ChineseSimplified";
  for (const auto& [known, name] : kNames) {
    if (known == code) return std::string(name);
  }
  return "Unknown";
}

void ReadLanguage(DeviceFacts& facts) {
  // SDL hands over the whole list as one allocation, so one SDL_free releases it; only the first,
  // most preferred entry is used.
  const SdlOwned<SDL_Locale> locale(SDL_GetPreferredLocales(), SDL_free);
  if (!locale || !locale->language) return;
  const std::string country = locale->country ? locale->country : "";
  facts.Language = LanguageName(locale->language, country);
  // "pt" with "BR" gives "pt-BR"; without a country it is just "pt".
  facts.Culture = locale->language + (country.empty() ? "" : "-" + country);
}

void ReadMachine(DeviceFacts& facts) {
  facts.MemoryMegabytes = SDL_GetSystemRAM();
  facts.ProcessorCount = SDL_GetCPUCount();
  // If uname fails, the name, model and system keep their earlier values.
  if (utsname system; uname(&system) == 0) {
    facts.Name = system.nodename;
    facts.Model = system.machine;
    facts.OperatingSystem = fmt::format("{} {}", system.sysname, system.release);
  }
}

void ReadBattery(DeviceFacts& facts) {
  int percent = -1;
  facts.Charging = SDL_GetPowerInfo(nullptr, &percent) == SDL_POWERSTATE_CHARGING;
  // SDL leaves the percentage at -1 when it cannot tell, and that is passed on as -1; 85 becomes
  // 0.85.
  facts.BatteryLevel = percent < 0 ? -1 : percent / 100.f;
}

// Random and kept with the data, so that two data folders on one desk are two phones.
std::string InstallationId() {
  const std::filesystem::path file = Device::DataFolder() / "device_id";
  // An empty file counts as no id, and a new one is written.
  if (std::optional<std::string> id = ReadFile(file); id && !id->empty()) return *id;
  const std::string id = ToHex(SecureRandomBytes(16));
  if (!WriteFileAtomically(file, id)) LogWarning("Cannot write {}", file.string());
  return id;
}

// Addresses come from servers, and the desktop would as readily start a local program.
void OpenInBrowser(const std::string& url) {
  const bool isPage = url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:");
  // Other schemes stop at the first test and do not reach SDL.
  if (!isPage || SDL_OpenURL(url.c_str()) != 0) LogWarning("Cannot open a page in the browser");
}

}  // namespace

void Device::UseHost(std::vector<std::string> commandLine) {
  DeviceFacts& facts = Facts();
  // SwitchValue searches these facts, so they must be set before "--data" is looked up.
  facts.CommandLine = std::move(commandLine);
  // The data folder is chosen before the installation's id is read from it.
  if (const std::optional<std::string> folder = SwitchValue("--data")) SetDataFolder(*folder);
  if (!_HasDataFolder()) {
    if (const SdlOwned<char> folder{SDL_GetPrefPath("", "Farland"), SDL_free}) {
      // SDL's path ends in a separator, and parent_path() takes just that off: "/x/Farland/"
      // becomes "/x/Farland".
      SetDataFolder(std::filesystem::path(folder.get()).parent_path());
    }
  }
  facts.Id = InstallationId();
  ReadMachine(facts);
  ReadLanguage(facts);
  ReadBattery(facts);

  Engine& engine = Engine::Current();
  UrlOpened().Subscribe(engine, OpenInBrowser);
  Copied().Subscribe(engine, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
  // The lambda is mutable because it carries its own next due time from frame to frame.
  engine.On(Phase::BeginFrame).Subscribe(engine, [due = kBatteryReadingSeconds]() mutable {
    if (Clock::UnscaledNow() < due) return;
    due = Clock::UnscaledNow() + kBatteryReadingSeconds;
    ReadBattery(Facts());
  });
}

}  // namespace farland
