/*
 * Keeps the registered locales, the default and the current choice in one shared Registry, and
 * stores the choice in the player preferences. The current locale is worked out on first request
 * and then served from memory until SetCurrentLocale replaces it.
 */
#include "data/tables/localization.h"

#include <algorithm>
#include <utility>

#include "data/tables/localize_manager.h"
#include "data/tables/table_catalogue.h"
#include "engine/scene/engine.h"
#include "foundation/safe_player_prefs.h"

namespace farland {
namespace {

struct Registry {
  std::vector<std::string> m_Locales;
  std::string mCurrentLocale;
  std::string mDefaultLocale{kDefaultLocale};
  // Set by the first registration and not cleared by UnregisterLocale, so it can be true while
  // m_Locales is empty.
  bool isRegisteredLocale = false;
  Subject<> changed;
};

Registry& State() { return EngineLocal<Registry>(); }

// Registering the default also raises the flag, after which LocalizeManager::RegisterLocales
// returns without adding its languages.
void EnsureRegistered() {
  if (!Localization::isRegisteredLocale()) Localization::RegisterLocale(Localization::DefaultLocale(), false);
}

}  // namespace

void Localization::RegisterLocale(std::string_view locale, bool isDefault) {
  // A repeated locale is ignored entirely, so its isDefault has no effect either.
  if (IsRegisteredLocale(locale)) return;
  State().m_Locales.emplace_back(locale);
  if (isDefault) State().mDefaultLocale = locale;
  State().isRegisteredLocale = true;
}

void Localization::UnregisterLocale(std::string_view locale) { std::erase(State().m_Locales, std::string(locale)); }

bool Localization::IsRegisteredLocale(std::string_view locale) {
  return std::ranges::count(supportedLocales(), locale) > 0;
}

bool Localization::isRegisteredLocale() { return State().isRegisteredLocale; }

const std::vector<std::string>& Localization::supportedLocales() { return State().m_Locales; }

std::string Localization::DefaultLocale() { return State().mDefaultLocale; }

std::string Localization::GetCurrentLocale() {
  // This is a reference into the Registry, so the assignments below also fill the cache. An empty
  // string means not yet resolved.
  std::string& current = State().mCurrentLocale;
  if (!current.empty()) return current;
  EnsureRegistered();
  current = SafePlayerPrefs::GetString(PREFS_MY_LANGUAGE, LocalizeManager::GetSystemLocaleCode());
  // A stored code that is no longer registered is replaced by the default, both in memory and in
  // the preferences.
  if (!IsRegisteredLocale(current)) {
    current = DefaultLocale();
    SafePlayerPrefs::SetString(PREFS_MY_LANGUAGE, current);
  }
  return current;
}

std::string Localization::GetCurrentOnlyLanguageCode() {
  const std::string locale = GetCurrentLocale();
  // Codes shorter than four characters, such as "en", are returned whole.
  return locale.size() < 4 ? locale : locale.substr(0, 2);
}

void Localization::SetCurrentLocale(std::string_view locale, const std::function<void()>& dataReloader) {
  EnsureRegistered();
  if (!IsRegisteredLocale(locale)) return;
  SafePlayerPrefs::SetString(PREFS_MY_LANGUAGE, std::string(locale));
  SafePlayerPrefs::Save();
  // The exchange installs the new locale before the reloader runs, so the reloader already sees
  // it, and returns the old one for comparison. If no locale had been resolved yet, the old value
  // is empty and the call counts as a change.
  if (std::exchange(State().mCurrentLocale, locale) == locale) return;
  if (dataReloader) dataReloader();
  OnLocalized();
}

void Localization::OnLocalized() { State().changed.Emit(); }

const Subject<>& Localization::Changed() { return State().changed; }

}  // namespace farland
