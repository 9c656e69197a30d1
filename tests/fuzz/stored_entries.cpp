// Entries that the game stores for an account and its character lie in the enciphered preferences, where anything may
// change them, and are read when they are wanted: the steps of the tutorial done, the chat macros and the chat tabs'
// choices. Whatever they hold, the tutorial's overlay reads its list as it does when it starts, and a step saved then
// is done once it reads the list again, with the others it had; each macro loads, stores and loads again as it was, its
// preview no longer than a preview may be; and each tab's choices load and store as they were.
//
// The input is the account's name, the character's name, the tutorial's list and the macros' entries (a channel, an
// emoticon and a text for each of the first kMacros), parted by NUL bytes.

#include <cstdlib>

#include "data/state/user_info.h"
#include "data/tables/table_enums.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/safe_player_prefs.h"
#include "support/enum_names.h"
#include "support/strings.h"
#include "support/utf16.h"
#include "tests/driver/ui_driver.h"
#include "tests/fuzz/text_parts.h"
#include "tests/harness/paths.h"
#include "ui/features/chat/state/chat_macro.h"
#include "ui/features/chat/state/chatting_tap_option.h"
#include "ui/features/mission/view/tutorial_ui.h"

namespace {

using namespace farland;

constexpr int kMacros = 3;
enum Part { kAccount, kCharacter, kTutorials, kMacroEntries, kParts = kMacroEntries + 3 * kMacros };
constexpr int32_t kStepSaved = 9001;
constexpr std::string_view kTutorialLayout = "ui/overlays/tutorial";

struct Stored {
  TempFolder data;
  UiDriver driver;
  Ref<TutorialUI> tutorial;

  Stored() {
    Device::SetDataFolder(data.Path());
    UserInfo::MakeInstance();
    tutorial = driver.Show(kTutorialLayout).GetInChildren<TutorialUI>();
    if (!tutorial) std::abort();
  }
};

Stored* stored = nullptr;  // lives as long as the process

// The numbers of the steps that the stored list names, as anyone reads a list of numbers parted by commas.
std::vector<int32_t> StepsOf(std::string_view list) {
  std::vector<int32_t> steps;
  for (const std::string& piece : Split(list, ',')) {
    if (const std::optional<int32_t> step = ParseNumber<int32_t>(piece)) steps.push_back(*step);
  }
  return steps;
}

// As the overlay reads the list when a map's load starts it.
void Tutorials(const std::string& list) {
  SafePlayerPrefs::SetString(TutorialUI::ClearTutorialKey(), list);
  TutorialUI& tutorial = *stored->tutorial;
  tutorial.LoadClearTutorial();
  const std::vector<int32_t> steps = StepsOf(list);
  for (const int32_t step : steps) {
    if (!tutorial.IsExistSaveClearTutorialList(step)) std::abort();
  }
  tutorial.SaveClearTutorial(kStepSaved);
  tutorial.LoadClearTutorial();
  if (!tutorial.IsExistSaveClearTutorialList(kStepSaved)) std::abort();
  for (const int32_t step : steps) {
    if (!tutorial.IsExistSaveClearTutorialList(step)) std::abort();
  }
  tutorial.AllDeleteClearTutorial();
}

// Under the keys that StoreMacro writes.
void Macros(const std::vector<std::string>& parts) {
  const std::string base =
      SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" + UserInfo::Instance()->SelectCharName + ".ChatMacro_";
  for (int slot = 0; slot < kMacros; ++slot) {
    const std::string key = base + std::to_string(slot);
    SafePlayerPrefs::SetString(key + "_TapIndex", parts[kMacroEntries + 3 * slot]);
    SafePlayerPrefs::SetString(key + "_EmotionIndex", parts[kMacroEntries + 3 * slot + 1]);
    SafePlayerPrefs::SetString(key + "_MacroString", parts[kMacroEntries + 3 * slot + 2]);
  }
  for (int slot = 0; slot < kMacros; ++slot) {
    const ChattingMacro macro = LoadMacro(slot);
    if (macro.Number != slot) std::abort();
    if (Utf16Length(MacroPreview(macro.MacroString)) > Utf16Length(macro.MacroString) + 3) std::abort();
    StoreMacro(macro);
    const ChattingMacro again = LoadMacro(slot);
    if (again.ChattingTapIndex != macro.ChattingTapIndex || again.EmotionIndex != macro.EmotionIndex ||
        again.MacroString != macro.MacroString || again.IsComplete() != macro.IsComplete()) {
      std::abort();
    }
  }
}

void TapOptions() {
  for (const TBL::ChattingType tab : EnumValues<TBL::ChattingType>()) {
    const TapOptionValues values = LoadTapOptionValues(tab);
    SaveTapOptionValues(tab, values);
    if (LoadTapOptionValues(tab) != values) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  stored = new Stored;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = TextParts(data, size, kParts);
  // Each input's account and character alone, as the preferences are written whole whenever they change.
  Preferences::DeleteAll();
  SafePlayerPrefs::SetString("SelectServerUI.UserID", parts[kAccount]);
  UserInfo::Instance()->SelectCharName = parts[kCharacter];
  Tutorials(parts[kTutorials]);
  Macros(parts);
  TapOptions();
  return 0;
}
