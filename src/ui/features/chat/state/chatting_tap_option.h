#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/option_records.h"
#include "data/tables/table_enums.h"

namespace farland {

// One flag of the record: its stored key suffix and the kind of line it lets through.
struct TapOptionFlag {
  bool ChattingTapOption::*flag;
  std::string_view suffix;
  TBL::ChattingType lineKind;
};
inline constexpr std::array<TapOptionFlag, 12> kTapOptionFlags{{
    {&ChattingTapOption::World, "_World", TBL::ChattingType_World},
    {&ChattingTapOption::Normal, "_Normal", TBL::ChattingType_Normal},
    {&ChattingTapOption::Whisper, "_Whisper", TBL::ChattingType_Whisper},
    {&ChattingTapOption::Party, "_Party", TBL::ChattingType_Party},
    {&ChattingTapOption::Team, "_Team", TBL::ChattingType_Team},
    {&ChattingTapOption::Guild, "_Guild", TBL::ChattingType_Guild},
    {&ChattingTapOption::GuildAlly, "_GuildAlly", TBL::ChattingType_GuildAlly},
    {&ChattingTapOption::GetItem, "_ItemGet", TBL::ChattingType_SystemGetItem},
    {&ChattingTapOption::GetExp, "_ExpGet", TBL::ChattingType_SystemExp},
    {&ChattingTapOption::SystemWorldGetItem, "_WorldItemGet", TBL::ChattingType_SystemWorld_Item},
    {&ChattingTapOption::FriendConnect, "_FriendConnect", TBL::ChattingType_SystemFriendLogin},
    {&ChattingTapOption::SystemTip, "_EtcTip", TBL::ChattingType_SystemTip},
}};
// The flags of the seven channels come first.
inline constexpr int kChannelFlagCount = 7;

// The nine tabs that own a record, in the order the window loads them.
inline constexpr std::array<TBL::ChattingType, 9> kOptionTabs{
    TBL::ChattingType_All,     TBL::ChattingType_World,     TBL::ChattingType_Normal,
    TBL::ChattingType_Whisper, TBL::ChattingType_Party,     TBL::ChattingType_Team,
    TBL::ChattingType_Guild,   TBL::ChattingType_GuildAlly, TBL::ChattingType_SystemWorld};

using TapOptionValues = std::array<bool, kTapOptionFlags.size()>;

// What a tab shows when nothing is stored.
TapOptionValues DefaultTapOption(TBL::ChattingType tab);
// The flags that loading turns on whatever is stored.
TapOptionValues ForcedTapOption(TBL::ChattingType tab);
// The check boxes that the panel shows on and out of the player's reach; for System one more than the forced ones.
TapOptionValues LockedTapOption(TBL::ChattingType tab);

// Per account and character: "user_character.ChatTapOption_ChattingType_World".
std::string TapOptionKeyPrefix(TBL::ChattingType tab);
TapOptionValues LoadTapOptionValues(TBL::ChattingType tab);
void SaveTapOptionValues(TBL::ChattingType tab, const TapOptionValues& values);
void CopyInto(ChattingTapOption& record, const TapOptionValues& values);

// Whether the box of `tab` shows a line of `lineKind`. Notices go everywhere; a tab without a record and the kinds
// that no flag names belong to the System box alone.
bool TapOptionCheck(std::span<const ChattingTapOption> options, TBL::ChattingType tab, TBL::ChattingType lineKind);

}  // namespace farland
