// Rich text comes from tables and from players. Any text must parse, and an escaped one must show as it was typed.

#include <cstdlib>
#include <string_view>

#include "engine/canvas/rich_text.h"
#include "tests/driver/ui_driver.h"

namespace farland {
namespace {

std::u32string CodesOf(const std::vector<RichCharacter>& characters) {
  std::u32string codes;
  for (const RichCharacter& character : characters) {
    if (character.SpriteName.empty()) codes.push_back(character.Code);
  }
  return codes;
}

}  // namespace
}  // namespace farland

// Colour names come from the running engine's theme.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  new farland::UiDriver;  // lives as long as the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextStyle base;
  ParseRichText(text, base);
  StripRichText(text);

  const std::string escaped = EscapeRichText(text);
  if (CodesOf(ParseRichText(escaped, base)) != CodesOf(ParsePlainText(text, base))) std::abort();
  return 0;
}
