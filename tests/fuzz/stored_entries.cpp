// Entries that the game stores for an account and its character, and numbers and flags that it stores for the phone,
// lie in the preferences, where anything may change them, and are read when they are wanted: the steps of the tutorial
// done, the chat macros, the chat tabs' choices, the day on which the player chose not to see the promotion again and
// the repeat missions' filter. Whatever they hold, the tutorial's overlay reads its list as it does when it starts, and
// a step saved then is done once it reads the list again, with the others it had; each macro loads, stores and loads
// again as it was, its preview no longer than a preview may be; the choices of each tab that the input stores (and of
// the first) load and store as they were; the promotion shows or lets the field go on at once, and once the player
// chose not to see it again it does not show again that day; and a mission passes the filter when a place and a reward
// of its own are ticked, or their all-options.
//
// The input is the account's name, the character's name, the tutorial's list, the promotion's record, the tabs'
// choices and the filter's (numbers parted by commas, in the order of the tabs and their flags, and of the filter's
// options; one that is no number stays unset), whether the player chooses not to see the promotion again (an odd
// first byte), and the macros' entries (a channel, an emoticon and a text for each of the first kMacros), parted by
// NUL bytes.

#include <cstdlib>

#include "data/state/user_info.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/toggle.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/safe_player_prefs.h"
#include "platform/web_view/web_view_manager.h"
#include "support/enum_names.h"
#include "support/strings.h"
#include "support/utf16.h"
#include "tests/driver/ui_driver.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/text_parts.h"
#include "tests/harness/paths.h"
#include "ui/features/chat/state/chat_macro.h"
#include "ui/features/chat/state/chatting_tap_option.h"
#include "ui/features/mission/view/mission_filter.h"
#include "ui/features/mission/view/tutorial_ui.h"

namespace {

using namespace farland;

constexpr int kMacros = 3;
enum Part {
  kAccount,
  kCharacter,
  kTutorials,
  kPromotion,
  kTapChoices,
  kFilterChoices,
  kDontShowAgain,
  kMacroEntries,
  kParts = kMacroEntries + 3 * kMacros
};
constexpr int32_t kStepSaved = 9001;
constexpr std::string_view kTutorialLayout = "ui/overlays/tutorial";
// As the field's entry asks for it, with a page that nobody answers.
constexpr std::string_view kPromotionKey = "EventPopup_01";
constexpr std::string_view kPromotionPage = "http://127.0.0.1:1/promotion";

struct Stored {
  TempFolder data;
  UiDriver driver;
  Scope owner;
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

// The numbers of a list parted by commas, each in its place; a piece that is no number leaves its place empty.
std::vector<std::optional<int32_t>> NumbersOf(std::string_view list) {
  std::vector<std::optional<int32_t>> numbers;
  for (const std::string& piece : Split(list, ',')) numbers.push_back(ParseNumber<int32_t>(piece));
  return numbers;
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

// Under the keys that SaveTapOptionValues writes: the tabs that the choices reach, and the first at least.
void TapOptions(std::string_view choices) {
  const std::vector<std::optional<int32_t>> stored = NumbersOf(choices);
  const std::vector<TBL::ChattingType> tabs = EnumValues<TBL::ChattingType>();
  constexpr size_t kFlags = kTapOptionFlags.size();
  const size_t reached = std::clamp<size_t>((stored.size() + kFlags - 1) / kFlags, 1, tabs.size());
  for (size_t at = 0; at < std::min(stored.size(), reached * kFlags); ++at) {
    if (!stored[at]) continue;
    Preferences::SetInt(TapOptionKeyPrefix(tabs[at / kFlags]) + std::string(kTapOptionFlags[at % kFlags].suffix),
                        *stored[at]);
  }
  for (size_t tab = 0; tab < reached; ++tab) {
    const TapOptionValues values = LoadTapOptionValues(tabs[tab]);
    SaveTapOptionValues(tabs[tab], values);
    if (LoadTapOptionValues(tabs[tab]) != values) std::abort();
  }
}

// As the field's entry shows it, and the player closes it.
void Promotion(const std::string& record, bool dontShowAgain) {
  SafePlayerPrefs::SetString("PROPERTY_PROMOTION_DAILY_" + std::string(kPromotionKey), record);
  UiDriver& ui = stored->driver;
  int answers = 0;
  const auto show = [&] {
    const int before = answers;
    WebViewManager::ShowPromotionView(std::string(kPromotionKey), std::string(kPromotionPage), stored->owner,
                                      [&] { ++answers; });
    const bool shown = ui.IsShown("PromotionFrame");
    // Either the promotion stands, or the field goes on at once.
    if (shown == (answers > before)) std::abort();
    return shown;
  };
  // As its close button does.
  const auto close = [&] {
    const int before = answers;
    WebViewManager::Instance()->OnClickShow();
    if (ui.IsShown("PromotionFrame") || answers != before + 1) std::abort();
  };
  if (!show()) return;
  if (dontShowAgain) ui.Get<Toggle>("DontShowToday").SetOn(true);
  close();
  if (show() == dontShowAgain) std::abort();
  if (!dontShowAgain) close();
  // A frame ends what the page started and buries what it left, as the field's next frame does: without one, each
  // input's page would stay in the scene's lists for good.
  ui.Step();
}

// Ticked is 1, and an option without a choice gets its first.
void Filter(std::string_view choices) {
  using Filter = MissionUI_RepeatFilter;
  const std::vector<TBL::FilterLocationType> places = EnumValues<TBL::FilterLocationType>();
  const std::vector<TBL::FilterRewardType> rewards = EnumValues<TBL::FilterRewardType>();
  std::vector<std::string> keys;
  for (const TBL::FilterLocationType place : places) keys.push_back(EnumName(place));
  for (const TBL::FilterRewardType reward : rewards) keys.push_back(EnumName(reward));
  const std::vector<std::optional<int32_t>> stored = NumbersOf(choices);
  for (size_t at = 0; at < std::min(stored.size(), keys.size()); ++at) {
    if (stored[at]) Preferences::SetInt(keys[at], *stored[at]);
  }
  Filter::Load();
  const auto ticked = [](const std::string& key) { return Preferences::GetInt(key, -1) == 1; };
  const bool everyPlace = ticked(Filter::AllOf(Filter::FilterType::Location));
  const bool everyReward = ticked(Filter::AllOf(Filter::FilterType::Reward));
  // Each place and each reward once, in pairs.
  for (size_t pair = 0; pair < std::max(places.size(), rewards.size()); ++pair) {
    const TBL::FilterLocationType place = places[pair % places.size()];
    const TBL::FilterRewardType reward = rewards[pair % rewards.size()];
    const bool passes = (everyPlace || ticked(EnumName(place))) && (everyReward || ticked(EnumName(reward)));
    if (Filter::Passes({place}, {reward}) != passes) std::abort();
  }
  if (Filter::Passes({}, {})) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kLongLivedFlags);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  stored = new Stored;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = TextParts(data, size, kParts);
  // Each input's phone, and then its account and character, alone, as the preferences are written whole whenever they
  // change.
  Preferences::DeleteAll();
  Promotion(parts[kPromotion], !parts[kDontShowAgain].empty() && parts[kDontShowAgain][0] % 2);
  Filter(parts[kFilterChoices]);
  Preferences::DeleteAll();
  SafePlayerPrefs::SetString("SelectServerUI.UserID", parts[kAccount]);
  UserInfo::Instance()->SelectCharName = parts[kCharacter];
  Tutorials(parts[kTutorials]);
  Macros(parts);
  TapOptions(parts[kTapChoices]);
  return 0;
}
