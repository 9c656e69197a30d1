#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/subject.h"

namespace farland {

// The languages on offer and the one the player chose, by codes such as "enUS".
class Localization {
 public:
  static constexpr const char* PREFS_MY_LANGUAGE = "VessaLib.PREFS_MY_LANGUAGE";

  static void RegisterLocale(std::string_view locale, bool isDefault);
  static void UnregisterLocale(std::string_view locale);
  static bool IsRegisteredLocale(std::string_view locale);
  // Whether any has ever been registered.
  static bool isRegisteredLocale();
  static const std::vector<std::string>& supportedLocales();
  static std::string DefaultLocale();

  // The stored choice, else the device's language, else the default. Asked before any registration, it settles for the
  // default alone, so start-up calls LocalizeManager::RegisterLocales first.
  static std::string GetCurrentLocale();
  // "en" for "enUS".
  static std::string GetCurrentOnlyLanguageCode();
  // Ignores a locale that is not registered. On a change runs `dataReloader`, then OnLocalized.
  static void SetCurrentLocale(std::string_view locale, const std::function<void()>& dataReloader);

  // Tells the subscribers of Changed that the texts are new.
  static void OnLocalized();
  static const Subject<>& Changed();
};

}  // namespace farland
