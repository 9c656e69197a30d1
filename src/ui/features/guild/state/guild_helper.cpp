/*
 * Answers guild questions for other screens out of the stores: the player's name from UserInfo,
 * mastership and grade from GuildManager, texts from the locale tables. It holds no state of its
 * own, and a store that does not exist yet yields an empty name, false or Member.
 */
#include "ui/features/guild/state/guild_helper.h"

#include <cmath>

#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "rules/server_clock.h"
#include "ui/features/guild/state/guild_manager.h"

namespace farland {

using FarlandProtocol::GuildMemberGradeType;

std::string GuildHelper::MyName() {
  const auto user = UserInfo::Instance();
  return user ? user->SelectCharName : "";
}

bool GuildHelper::IsGuildMaster(const std::string& nickName) {
  const auto guild = GuildManager::Instance();
  return guild && !nickName.empty() && guild->IsGuildMaster(nickName);
}

bool GuildHelper::IsMyselfGuildMaster() { return IsGuildMaster(MyName()); }

GuildMemberGradeType GuildHelper::GetMyGuildGrade() {
  const auto guild = GuildManager::Instance();
  return guild ? guild->GetMyGuildGrade() : GuildMemberGradeType::Member;
}

std::string GuildHelper::GetGradeStringKey(GuildMemberGradeType grade) {
  switch (grade) {
    case GuildMemberGradeType::Member: return "Guild_UI_text_17";
    case GuildMemberGradeType::Elder: return "Guild_UI_text_16";
    case GuildMemberGradeType::Master: return "Guild_UI_text_15";
    default: return "";
  }
}

std::string GuildHelper::GetGradeString(GuildMemberGradeType grade) {
  // A grade without a key gives an empty text and skips the locale lookup.
  const std::string key = GetGradeStringKey(grade);
  return key.empty() ? "" : TableManager::GetLocaleMessage(key);
}

std::string GuildHelper::GetLogOutTimeText(DateTime endTime) {
  // The absolute value makes a moment slightly ahead of the local clock count like one just as far
  // behind.
  const auto seconds =
      static_cast<int64_t>(static_cast<float>(std::abs(TotalSeconds(endTime - Helpers::GetNowLocalTime()))));
  // The division cuts the remainder: 90000 seconds read as 1 in the day text, 7300 as 2 in the
  // hour text.
  if (seconds >= 86400) return ToLocales("Common_68", seconds / 86400);
  if (seconds >= 3600) return ToLocales("Common_67", seconds / 3600);
  if (seconds >= 60) return ToLocales("Common_66", seconds / 60);
  return ToLocales("Common_65", seconds);
}

std::string GuildHelper::GetLogOutTimeTextOf(int64_t logOutTime) {
  return GetLogOutTimeText(Helpers::GetNowLocaleTimeByAddSecond(logOutTime));
}

}  // namespace farland
