/*
 * Decides which missions pass a filter of places and rewards, whose ticks live in Preferences and
 * not in the window. Load stores the missing first choices and belongs before the first use of
 * Passes, which reads the stored ticks and so works without an open panel. A tap on a slot finds
 * the filter above it, unticks what may not stay ticked beside it, stores its own tick and emits
 * Changed, on which listeners can call Passes again.
 */
#include "ui/features/mission/view/mission_filter.h"

#include <algorithm>

#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/device/preferences.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"

namespace farland {
namespace {

constexpr Color kTicked{1, 1, 1, 1}, kUnticked{100 / 255.F, 100 / 255.F, 110 / 255.F, 1};

// The members of a group that are options: every one but that of value 0.
template <class E>
std::vector<std::string> Options() {
  std::vector<std::string> names;
  for (const E value : EnumValues<E>()) {
    if (static_cast<int32_t>(value) != 0) names.push_back(EnumName(value));
  }
  return names;
}

std::vector<std::string> OptionsOf(MissionUI_RepeatFilter::FilterType type) {
  return type == MissionUI_RepeatFilter::FilterType::Location ? Options<TBL::FilterLocationType>()
                                                              : Options<TBL::FilterRewardType>();
}

// Any stored value other than 1 reads as not ticked.
bool Ticked(const std::string& key) { return Preferences::GetInt(key) == 1; }

// A mission that names no kind at all fails, even with the all-option ticked. Otherwise the
// all-option lets it through, or one ticked kind out of its list is enough.
template <class E>
bool AnyTicked(const std::vector<E>& kinds, const char* all) {
  if (kinds.empty()) return false;
  return Ticked(all) || std::ranges::any_of(kinds, [](E kind) { return Ticked(EnumName(kind)); });
}

}  // namespace

FARLAND_COMPONENT(MissionUI_RepeatFilter);
FARLAND_COMPONENT(MissionFilterSlot);

// These have to match the enum members' names to the letter, because Load and OnClick_Btn compare
// them with option keys made from those names. The two groups differ in their endings, "_All2" and
// "_All".
const char* MissionUI_RepeatFilter::AllOf(FilterType filterType) {
  return filterType == FilterType::Location ? "FilterLocationType_All2" : "FilterRewardType_All";
}

// Stored choices are left alone, so this can run at each start: an option added to an enum later
// gets its 0 while the older ones keep what the player chose. The single Save follows the loops.
void MissionUI_RepeatFilter::Load() {
  for (const FilterType type : {FilterType::Location, FilterType::Reward}) {
    for (const std::string& key : OptionsOf(type)) {
      if (!Preferences::HasKey(key)) Preferences::SetInt(key, key == AllOf(type) ? 1 : 0);
    }
  }
  Preferences::Save();
}

// Both groups have to agree: a mission with a ticked place but no ticked reward stays out.
bool MissionUI_RepeatFilter::Passes(const std::vector<TBL::FilterLocationType>& locations,
                                    const std::vector<TBL::FilterRewardType>& rewards) {
  return AnyTicked(locations, AllOf(FilterType::Location)) && AnyTicked(rewards, AllOf(FilterType::Reward));
}

// The options are the same for every opening, and keep what they show from one to the next.
void MissionUI_RepeatFilter::Open() {
  _Panel->SetActive(true);
  for (const FilterType type : {FilterType::Location, FilterType::Reward}) {
    BoundList<MissionFilterSlot, Option>& options = ListOf(type);
    if (!options.Empty()) continue;
    std::vector<Option> shown;
    for (std::string& key : OptionsOf(type)) shown.push_back({.Key = std::move(key), .Type = type});
    options.Show(shown);
  }
}

BoundList<MissionFilterSlot, MissionUI_RepeatFilter::Option>& MissionUI_RepeatFilter::ListOf(FilterType filterType) {
  return filterType == FilterType::Location ? _locationFilterDic : _rewardFilterDic;
}

// Changed goes out on closing as well, even when no option was touched.
void MissionUI_RepeatFilter::Close() {
  _Panel->SetActive(false);
  Changed.Emit();
}

// ClosedFromInside comes from this button alone; a caller of Close knows already that the panel
// shuts.
void MissionUI_RepeatFilter::OnClick_CloseBtn() {
  Close();
  ClosedFromInside.Emit();
}

bool MissionUI_RepeatFilter::IsShown() const { return _Panel->ActiveSelf(); }

// Unticks the whole group, the all-option included. OnClick_Btn therefore calls this first and
// ticks the all-option afterwards; the other way round, nothing would stay ticked. It works
// through the rows, so it reaches the options once Open has filled the list.
void MissionUI_RepeatFilter::TurnOffCheckMarkExceptAll(FilterType filterType) {
  const BoundList<MissionFilterSlot, Option>& options = ListOf(filterType);
  for (int row = 0; row < options.Count(); ++row) {
    if (const auto option = options.RowAt(row)) option->SetCheckImage(0);
  }
  Preferences::Save();
}

void MissionUI_RepeatFilter::TurnOffCheckMark(FilterType filterType, const std::string& key) {
  const BoundList<MissionFilterSlot, Option>& options = ListOf(filterType);
  for (int row = 0; row < options.Count(); ++row) {
    if (const auto option = options.RowAt(row); option && option->Key() == key) option->SetCheckImage(0);
  }
  Preferences::Save();
}

// Draws the stored tick without writing it back, unlike SetCheckImage, which also stores the
// value.
void MissionFilterSlot::SettingView(const MissionUI_RepeatFilter::Option& option) {
  _key = option.Key;
  _filterType = option.Type;
  Object().SetName(_key);
  _Name->SetText(TableManager::GetLocaleMessage(_key));
  const int32_t value = Preferences::GetInt(_key);
  if (value == 0 || value == 1) {
    _CheckImage->SetActive(value == 1);
    _Name->SetColor(value == 1 ? kTicked : kUnticked);
  }
}

// Stores the value but leaves Preferences::Save to the callers, so that unticking a whole group
// saves once.
void MissionFilterSlot::SetCheckImage(int32_t value) {
  if (value == 0 || value == 1) {
    _CheckImage->SetActive(value == 1);
    _Name->SetColor(value == 1 ? kTicked : kUnticked);
  }
  Preferences::SetInt(_key, value);
}

// An all-option is unticked only by ticking another of its group; ticking it unticks the others.
void MissionFilterSlot::OnClick_Btn() {
  // With the all-option ticked, a tap on another option sets the all-option to 0 and then its own
  // key to 1. A tap on the all-option sets the group to 0 and then itself to 1.
  const char* all = MissionUI_RepeatFilter::AllOf(_filterType);
  const auto filter = Object().GetInParents<MissionUI_RepeatFilter>();
  if (Preferences::GetInt(_key) == 1) {
    if (_key == all) return;
    SetCheckImage(0);
  } else {
    if (filter) {
      if (_key == all) {
        filter->TurnOffCheckMarkExceptAll(_filterType);
      } else {
        filter->TurnOffCheckMark(_filterType, all);
      }
    }
    SetCheckImage(1);
  }
  Preferences::Save();
  // Emitted after the last tick is stored, so a listener that calls Passes sees the finished state
  // and not one halfway through the change.
  if (filter) filter->Changed.Emit();
}

}  // namespace farland
