#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/routine.h"
#include "support/enum_names.h"

namespace farland {

// As the web API and the game server number them.
FARLAND_ENUM(Platform, int32_t, Unknown, Android, Ios, Windows, FacebookGameRoom);

FARLAND_ENUM(SystemLanguage, int32_t, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
             Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
             Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
             Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
             ChineseSimplified, ChineseTraditional, Unknown);

namespace Services {

// What sign-in and login tell the servers about the device.
class Utility {
 public:
  static Platform GetCurrentPlatform();
  static SystemLanguage GetSystemLanguage();
  // Asks the geolocation service, and falls back on the device's region.
  static RoutineOf<std::string> GetCountryCodeFromWWW();
  // What that last gave; until then, the device's region.
  static std::string GetCountryCode();
  // The servers know a language by a country code, some of them not the usual ones.
  static std::string GetLanguageCode();
  static std::string ToCountryCode(SystemLanguage language);
  // ISO 639-1.
  static std::string GetCurrentLanguageISO();
};

}  // namespace Services
}  // namespace farland
