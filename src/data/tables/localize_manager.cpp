/*
 * Reads the known languages from a JSON resource, registers the used ones with Localization and
 * matches the device's language to a locale code. Localization calls back into GetSystemLocaleCode
 * while resolving the current locale, so that method must not ask for the current locale itself.
 */
#include "data/tables/localize_manager.h"

#include <algorithm>

#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "support/json.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr std::string_view kLanguageFile = "Prefab/LocalizeManager.json";

struct KnownLanguages {
  std::vector<LocaleLanguage> list;

  // A missing file leaves the list empty without a log entry, while text that fails to parse is
  // logged. Either way the callers fall back to their defaults.
  KnownLanguages() {
    const std::optional<std::string> text = Resources::Read(kLanguageFile);
    if (!text) return;
    const std::optional<Json> json = ParseJson(*text);
    if (!json) {
      LogError("{} is not JSON", kLanguageFile);
      return;
    }
    for (const Json& entry : JsonMember(*json, "languageList")) {
      list.push_back({JsonGet<std::string>(entry, "languageCode"), JsonGet<std::string>(entry, "display"),
                      JsonGet<std::string>(entry, "systemLanguage"), JsonGet<bool>(entry, "isDefault"),
                      JsonGet<bool>(entry, "isUsed")});
    }
  }
};

// Finds the first entry whose field equals the value, whether or not it is used. The pointer
// refers into the shared list, so it is valid only as long as that list is.
template <class Field>
const LocaleLanguage* FirstLanguage(Field LocaleLanguage::*field, const Field& value) {
  const std::vector<LocaleLanguage>& languages = LocalizeManager::languageList();
  const auto found = std::ranges::find(languages, value, field);
  return found == languages.end() ? nullptr : &*found;
}

// Both lists built here follow file order and skip the same unused entries, so a position in the
// display names matches the same position in the locale codes.
std::vector<std::string> Offered(std::string LocaleLanguage::*field) {
  std::vector<std::string> values;
  for (const LocaleLanguage& language : LocalizeManager::languageList()) {
    if (language.isUsed) values.push_back(language.*field);
  }
  return values;
}

}  // namespace

const std::vector<LocaleLanguage>& LocalizeManager::languageList() { return EngineLocal<KnownLanguages>().list; }

void LocalizeManager::RegisterLocales() {
  // Makes repeated calls harmless, but also means this must run before anything else registers a
  // locale.
  if (Localization::isRegisteredLocale()) return;
  for (const LocaleLanguage& language : languageList()) {
    if (language.isUsed) Localization::RegisterLocale(language.languageCode, language.isDefault);
  }
}

std::string LocalizeManager::GetSystemLocaleCode() {
  // The match may be a language that is not used; GetCurrentLocale then finds it unregistered and
  // takes the default.
  const LocaleLanguage* language = FirstLanguage(&LocaleLanguage::systemLanguage, Device::Facts().Language);
  if (!language) language = FirstLanguage(&LocaleLanguage::isDefault, true);
  return language ? language->languageCode : Localization::DefaultLocale();
}

std::vector<std::string> LocalizeManager::GetSupportLocales() { return Offered(&LocaleLanguage::languageCode); }

// Whatever the vector held before is replaced, not extended.
void LocalizeManager::AddRangeDisplayList(std::vector<std::string>& displayNames) {
  displayNames = Offered(&LocaleLanguage::display);
}

std::string LocalizeManager::GetCurLanguageText() {
  const LocaleLanguage* language = FirstLanguage(&LocaleLanguage::languageCode, Localization::GetCurrentLocale());
  return language ? language->display : "ENGLISH";
}

}  // namespace farland
