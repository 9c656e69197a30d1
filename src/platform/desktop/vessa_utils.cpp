#include "platform/desktop/vessa_utils.h"

#include "engine/device/device.h"
#include "support/crypto.h"
#include "support/utf16.h"

namespace farland::VessaDesktop {

std::string VessaUtils::GetSHA256(std::string_view text) {
  std::string ascii;
  for (const char16_t unit : ToUtf16(text)) ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
  return ToHex(Sha256(ascii));
}

std::string VessaUtils::GetLanguageCode() {
  static constexpr std::pair<std::string_view, const char*> kCodes[] = {
      {"Afrikaans", "af"},     {"Arabic", "ar"},   {"Basque", "eu"},     {"Belarusian", "by"}, {"Bulgarian", "be"},
      {"Catalan", "ca"},       {"Chinese", "zh"},  {"Czech", "cs"},      {"Danish", "da"},     {"Dutch", "nl"},
      {"Estonian", "et"},      {"Faroese", "fo"},  {"Finnish", "fi"},    {"French", "fr"},     {"German", "de"},
      {"Greek", "el"},         {"Hebrew", "he"},   {"Hungarian", "hu"},  {"Icelandic", "is"},  {"Indonesian", "id"},
      {"Italian", "it"},       {"Japanese", "ja"}, {"Korean", "kr"},     {"Latvian", "lv"},    {"Lithuanian", "lt"},
      {"Norwegian", "no"},     {"Polish", "pl"},   {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},
      {"SerboCroatian", "hr"}, {"Slovak", "sk"},   {"Slovenian", "sl"},  {"Spanish", "es"},    {"Swedish", "sv"},
      {"Thai", "th"},          {"Turkish", "tr"},  {"Ukrainian", "uk"},  {"Vietnamese", "vi"}};
  for (const auto& [language, code] : kCodes) {
    if (language == Device::Facts().Language) return code;
  }
  return "en";
}

}  // namespace farland::VessaDesktop
