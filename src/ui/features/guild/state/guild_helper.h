#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages/guild_records.h"
#include "support/date_time.h"

namespace farland {

// What the guild windows, the guild store and screens beyond the guild share: the master and the player's grade, the
// texts of grades and of how long ago someone logged out, a guild mark in an image, and the two lists that several
// views ask for.
struct GuildHelper {
  // The selected character's name; empty before one is chosen.
  static std::string MyName();
  // False without a name or a guild.
  static bool IsGuildMaster(const std::string& nickName);
  static bool IsMyselfGuildMaster();
  // Member, also when the player is in no guild.
  static FarlandProtocol::GuildMemberGradeType GetMyGuildGrade();

  // Empty for None and Max.
  static std::string GetGradeStringKey(FarlandProtocol::GuildMemberGradeType grade);
  static std::string GetGradeString(FarlandProtocol::GuildMemberGradeType grade);

  // How long ago, in its largest unit: `endTime` is a server local time.
  static std::string GetLogOutTimeText(DateTime endTime);
  // The same for a member's logout, in Unix seconds.
  static std::string GetLogOutTimeTextOf(int64_t logOutTime);
};

}  // namespace farland
