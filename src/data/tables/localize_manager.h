#pragma once

#include <string>
#include <vector>

namespace farland {

struct LocaleLanguage {
  std::string languageCode;
  std::string display;
  std::string systemLanguage;  // As DeviceFacts::Language names it.
  bool isDefault = false;
  bool isUsed = false;  // Offered to the player.
};

// The languages that this build knows, in the order of the language menus.
class LocalizeManager {
 public:
  // Read from the built-in resources on first use.
  static const std::vector<LocaleLanguage>& languageList();

  // Hands the offered languages to Localization, unless it already has any.
  static void RegisterLocales();
  static std::string GetSystemLocaleCode();

  // The codes and the menu entries of the offered languages, position for position.
  static std::vector<std::string> GetSupportLocales();
  static void AddRangeDisplayList(std::vector<std::string>& displayNames);
  static std::string GetCurLanguageText();
};

}  // namespace farland
