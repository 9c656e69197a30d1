/*
 * Decides which kinds of chat line each tab lets through, as twelve booleans whose positions match
 * kTapOptionFlags. LoadTapOptionValues reads one stored number per flag under the account's and
 * character's key prefix, falls back to the tab's defaults and lays the forced flags over the
 * result. The forced set, and the defaults of tabs without a case of their own, come from
 * LockedTapOption. CopyInto moves such an array into a record, and TapOptionCheck reads records to
 * judge a single line.
 */
#include "ui/features/chat/state/chatting_tap_option.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "engine/device/preferences.h"
#include "foundation/safe_player_prefs.h"
#include "support/enum_names.h"

namespace farland {
namespace {

// The flag that is a tab's own channel, and that no option can switch off.
int OwnFlag(TBL::ChattingType tab) {
  const auto own = std::ranges::find(kTapOptionFlags, tab, &TapOptionFlag::lineKind);
  return own == kTapOptionFlags.end() ? -1 : static_cast<int>(own - kTapOptionFlags.begin());
}

}  // namespace

TapOptionValues DefaultTapOption(TBL::ChattingType tab) {
  TapOptionValues values{};
  switch (tab) {
    case TBL::ChattingType_All: values.fill(true); break;
    // Only World, GetItem and SystemWorldGetItem are on; the last two flags aren't listed and so
    // become false.
    case TBL::ChattingType_World: values = {true, false, false, false, false, false, false, true, false, true}; break;
    case TBL::ChattingType_Normal:
      // Everything but GetExp and SystemTip.
      values = {true, true, true, true, true, true, true, true, false, true, true, false};
      break;
    default: values = LockedTapOption(tab); break;
  }
  return values;
}

TapOptionValues ForcedTapOption(TBL::ChattingType tab) {
  TapOptionValues forced = LockedTapOption(tab);
  // The last flag is SystemTip: its box is locked on the panel, yet loading takes the stored
  // value, with on as the default.
  if (tab == TBL::ChattingType_SystemWorld) forced.back() = false;
  return forced;
}

TapOptionValues LockedTapOption(TBL::ChattingType tab) {
  TapOptionValues locked{};
  if (tab == TBL::ChattingType_SystemWorld) {
    std::fill(locked.begin() + kChannelFlagCount, locked.end(), true);
  } else if (tab != TBL::ChattingType_All) {
    // Party, for example, is at position 3, so only locked[3] turns on. The range check keeps the
    // -1 of OwnFlag from being used as an index.
    if (const int own = OwnFlag(tab); own >= 0 && own < kChannelFlagCount) locked[own] = true;
  }
  return locked;
}

std::string TapOptionKeyPrefix(TBL::ChattingType tab) {
  return SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" + UserInfo::Instance()->SelectCharName +
         ".ChatTapOption_" + EnumName(tab);
}

TapOptionValues LoadTapOptionValues(TBL::ChattingType tab) {
  const std::string prefix = TapOptionKeyPrefix(tab);
  const TapOptionValues defaults = DefaultTapOption(tab), forced = ForcedTapOption(tab);
  TapOptionValues values{};
  for (size_t i = 0; i < kTapOptionFlags.size(); ++i) {
    const std::string key = prefix + std::string(kTapOptionFlags[i].suffix);
    // A forced flag wins before the preference is read; otherwise any stored number but 0 counts
    // as on.
    values[i] = forced[i] || Preferences::GetInt(key, defaults[i] ? 1 : 0) != 0;
  }
  return values;
}

void SaveTapOptionValues(TBL::ChattingType tab, const TapOptionValues& values) {
  const std::string prefix = TapOptionKeyPrefix(tab);
  for (size_t i = 0; i < kTapOptionFlags.size(); ++i) {
    Preferences::SetInt(prefix + std::string(kTapOptionFlags[i].suffix), values[i] ? 1 : 0);
  }
}

void CopyInto(ChattingTapOption& record, const TapOptionValues& values) {
  for (size_t i = 0; i < kTapOptionFlags.size(); ++i) record.*kTapOptionFlags[i].flag = values[i];
}

bool TapOptionCheck(std::span<const ChattingTapOption> options, TBL::ChattingType tab, TBL::ChattingType lineKind) {
  // Has to come before the record lookup, so that a notice passes even where the tab has no
  // record.
  if (lineKind == TBL::ChattingType_SystemNotice) return true;
  const auto record = std::ranges::find(options, tab, &ChattingTapOption::tapType);
  if (record == options.end()) return tab == TBL::ChattingType_SystemWorld;
  const auto flag = std::ranges::find(kTapOptionFlags, lineKind, &TapOptionFlag::lineKind);
  if (flag == kTapOptionFlags.end()) return tab == TBL::ChattingType_SystemWorld;
  return (*record).*(flag->flag);
}

}  // namespace farland
