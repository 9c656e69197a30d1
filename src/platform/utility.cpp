#include "platform/utility.h"

#include <array>

#include "engine/device/device.h"
#include "foundation/network_queries.h"
#include "support/strings.h"

namespace farland::Services {
namespace {

// Both by SystemLanguage.
constexpr std::array COUTRY_CODES{"ZA", "SA", "US", "BY", "BJ", "ES", "CN", "HK", "DK", "BE", "US",
                                  "EE", "FU", "FI", "FR", "DE", "JR", "IL", "HU", "IS", "ID", "IT",
                                  "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO", "RU", "SP", "SK",
                                  "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "US"};
constexpr std::array kIsoCodes{"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
                               "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
                               "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

struct Country {
  std::string code = Split(Device::Facts().Culture, '-').back();
};

std::string Entry(const auto& table, SystemLanguage language, const char* fallback) {
  const auto index = static_cast<size_t>(language);
  return index < table.size() ? table[index] : fallback;
}

}  // namespace

Platform Utility::GetCurrentPlatform() {
  switch (Device::Platform()) {
    case PlatformKind::Android: return Platform::Android;
    case PlatformKind::iOS: return Platform::Ios;
    case PlatformKind::Windows: return Platform::Windows;
    default: return Platform::Unknown;
  }
}

SystemLanguage Utility::GetSystemLanguage() {
  return ParseEnum<SystemLanguage>(Device::Facts().Language).value_or(SystemLanguage::Unknown);
}

RoutineOf<std::string> Utility::GetCountryCodeFromWWW() {
  std::string code = co_await farland::Utility::GetCountryCode();
  co_return EngineLocal<Country>().code = std::move(code);
}

std::string Utility::GetCountryCode() { return EngineLocal<Country>().code; }

std::string Utility::GetLanguageCode() { return Entry(COUTRY_CODES, GetSystemLanguage(), "kr"); }

std::string Utility::ToCountryCode(SystemLanguage language) {
  return Entry(COUTRY_CODES, language, COUTRY_CODES.back());
}

std::string Utility::GetCurrentLanguageISO() { return Entry(kIsoCodes, GetSystemLanguage(), "en"); }

}  // namespace farland::Services
