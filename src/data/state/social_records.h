#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "protocol/messages/guild_records.h"

namespace farland {

// A party member, or a pending invitation or sign-up.
struct PartyMemberInfo {
  static constexpr int32_t kMember = -1;
  static constexpr int32_t kInvitation = 1;  // Also a sign-up that the player sent.
  static constexpr int32_t kReceivedSignUp = 2;

  int32_t State = kMember;
  int32_t InviteIndex = -1;
  std::string MemberName;
  int32_t Level = 1;
  int32_t CharacterIndex = 10001;
  bool Online = false;
  int32_t Number = 6;  // The place in the party list; the master has 1.
  float Remaintime = 0;
  int32_t EnterNumber = std::numeric_limits<int32_t>::max();  // The order of joining.
  int32_t MapIndex = 0;

  // Back to the defaults, with the full time of an invitation. EnterNumber stays.
  void Init();
};

struct FriendInfoData {
  std::string CharNick;
  int32_t CharClass = 0;
  bool Answer = false;  // The other player lists us too.
  bool OnLine = false;
};

// As the server sends them.
using CGuildInfo = FarlandProtocol::SummaryGuildInfoT;
using CGuildWarInfo = FarlandProtocol::GuilWarInfoT;
using CLeaderMasterInfo = FarlandProtocol::LeaderMasterInfoT;

// A member as the server sends it, save that one made here starts as a plain member rather than with no grade.
struct CGuildMemberInfo {
  std::string CharNick;
  int32_t CharacterIndex = 0;
  int32_t CharacterLevel = 0;
  int32_t GuildPoint = 0;
  int32_t GuildWeekPoint = 0;
  int32_t GuildAttendanceTime = 0;                     // The last check-in as the digits yyMMddHH; 0 for never.
  FarlandProtocol::GuildMemberGradeType GradeType{1};  // Member.
  bool Online = false;
  int64_t LogOutTime = 0;
  int32_t DonateCount = 0;
};

}  // namespace farland
