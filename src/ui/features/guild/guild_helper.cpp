/*
 * Shared look-ups and display chores for the guild screens: the player's name and grade, grade and
 * time texts, sprites, button looks and two list requests. The functions keep no state of their
 * own; they read the UserInfo and GuildManager singletons and the tables. Sprites are set through
 * VessaAddressableManager, and the two requests can open a list in the guild window once their
 * answer is in.
 */
#include "ui/features/guild/guild_helper.h"

#include <cmath>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "rules/server_clock.h"
#include "ui/features/guild/guild_manager.h"
#include "ui/features/guild/guild_ui.h"

namespace farland {

using FarlandProtocol::GuildMemberGradeType;

std::string GuildHelper::MyName() {
  const auto user = UserInfo::Instance();
  return user ? user->SelectCharName : "";
}

bool GuildHelper::IsGuildMaster(const std::string& nickName) {
  const auto guild = GuildManager::Instance();
  // The empty name is turned away first: MyName gives one when there is no UserInfo, and it must
  // not be compared with a master's name.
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
  const std::string key = GetGradeStringKey(grade);
  // A grade without a key skips the table and gives an empty text.
  return key.empty() ? "" : TableManager::GetLocaleMessage(key);
}

std::string GuildHelper::GetLogOutTimeText(DateTime endTime) {
  // The absolute difference lets endTime lie before or after now. Only the largest whole unit is
  // shown, rounded down: 7300 seconds fail the day test, pass the hour test and give 7300 / 3600 =
  // 2.
  const auto seconds =
      static_cast<int64_t>(static_cast<float>(std::abs(TotalSeconds(endTime - Helpers::GetNowLocalTime()))));
  if (seconds >= 86400) return ToLocales("Common_68", seconds / 86400);
  if (seconds >= 3600) return ToLocales("Common_67", seconds / 3600);
  if (seconds >= 60) return ToLocales("Common_66", seconds / 60);
  return ToLocales("Common_65", seconds);
}

std::string GuildHelper::GetLogOutTimeTextOf(int64_t logOutTime) {
  return GetLogOutTimeText(Helpers::GetNowLocaleTimeByAddSecond(logOutTime));
}

void GuildHelper::SetGuildMarkSprite(uint32_t emblemIndex, Ref<Image> image) {
  // An emblem index without a table row leaves the image as it was.
  if (const auto mark = TableManager::GetGuildEmblem(emblemIndex)) {
    VessaAddressableManager::SetImageSprite(std::move(image), "atlas_guildmark", mark->Icon, true);
  }
}

void GuildHelper::SetClassSprite(int32_t characterIndex, Ref<Image> image) {
  VessaAddressableManager::SetImageSprite(std::move(image), "atlas_common",
                                          "common_icon_Class_" + std::to_string(characterIndex));
}

void GuildHelper::SetContributionSprite(Ref<Image> image) {
  if (const auto item = TableManager::GetItem(TableManager::Vars()->Guild_ContributePoint_ID)) {
    VessaAddressableManager::SetImageSprite(std::move(image), "atlas_item", item->IconImgName);
  }
}

void GuildHelper::SetButtonEnabled(Button& button, bool interactable) {
  constexpr Color kGreyed = Color::Bytes(100, 100, 100);
  button.SetInteractable(interactable);
  button.Background().SetColor(interactable ? kWhite : kGreyed);
}

void GuildHelper::ReqGuildRequestList(bool isOpen) {
  GuildManager::Instance()->ReqGuildRequestList([isOpen] {
    // The window is looked up when the answer comes, since it may have closed after the request
    // was sent. With isOpen false the request only refreshes the store.
    if (const auto window = GuildUI::Instance(); window && isOpen) window->Open_RequestList();
  });
}

void GuildHelper::ReqJoinGuildRequest(bool isShow) {
  GuildManager::Instance()->ReqJoinGuildRequest([isShow] {
    if (const auto window = GuildUI::Instance(); window && isShow) window->OpenRequestList();
  });
}

}  // namespace farland
