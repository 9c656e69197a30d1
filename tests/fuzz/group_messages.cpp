// A character stands in the world with one of a feature's windows open while the messages of that feature's groups
// reach their handlers, each one sound for the verifier but of any content. One table names, for each feature, its
// groups and the windows a player has open while they arrive; the build makes a target of each row, naming it by
// FARLAND_MESSAGE_GROUP.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "field/battle.h"
#include "net/client/network_chat.h"
#include "tests/fuzz/standing_player.h"
#include "ui/features/cash_shop/cash_shop_ui.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"
#include "ui/features/dungeon/special_dungeon_ui.h"
#include "ui/features/dungeon/team_match_ui.h"
#include "ui/features/events/attendance_ui.h"
#include "ui/features/events/event_attendance_ui.h"
#include "ui/features/events/event_quest_ui.h"
#include "ui/features/events/event_time_reward_ui.h"
#include "ui/features/events/event_ui.h"
#include "ui/features/events/mail_ui.h"
#include "ui/features/guild/guild_ui.h"
#include "ui/features/mission/mission_ui.h"
#include "ui/features/party/party_ui.h"
#include "ui/features/party/ranking_ui.h"
#include "ui/features/pets/collection_windows.h"
#include "ui/features/pvp/bulletin_board_ui.h"
#include "ui/features/pvp/colosseum_ui.h"
#include "ui/features/pvp/pvp_ui.h"
#include "ui/features/quest/left_menu_ui.h"
#include "ui/features/quest/quest_ui.h"
#include "ui/features/shop/shop_controller.h"
#include "ui/features/shop/trade_shop_ui.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

using Opening = StandingPlayer::Opening;

constexpr int kMerchant = 30001;

// As the top menu's button opens it.
template <class W>
Opening FromMenu(TBL::MenuBtnType kind) {
  return {[kind] { TopMenuController::Instance()->Open(kind); }, [] { return W::IsOpen(); }};
}
// As the feature's own button or entry opens it.
template <class W>
Opening Directly() {
  return {[] { W::Instance()->Open(); }, [] { return W::IsOpen(); }};
}

struct MessageGroup {
  std::string_view name;
  std::vector<PacketCode> groups;
  std::vector<Opening> windows;
};

std::vector<MessageGroup> MessageGroups() {
  using enum PacketCode;
  return {
      {"shop",
       {Shop_Init},
       {{[] { Battle::Instance()->NpcClickProcess(kMerchant, 7, false); }, [] { return ShopController::IsOpen(); }}}},
      {"market", {Game_TradeShop}, {FromMenu<TradeShopUI>(TBL::MenuBtnType_Trade)}},
      {"cash_shop",
       {Game_CashShop, Game_AccountStore},
       {FromMenu<CashShopUI>(TBL::MenuBtnType_Shop),
        {SpecialCashShopUI::OpenSpecialCashShop, [] { return SpecialCashShopUI::IsOpen(); }}}},
      {"quest", {Game_Quest}, {FromMenu<QuestUI>(TBL::MenuBtnType_Quest)}},
      {"mission", {Game_Mission}, {Directly<MissionUI>(), FromMenu<QuestUI>(TBL::MenuBtnType_Quest)}},
      {"event",
       {Game_Event},
       {FromMenu<EventUI>(TBL::MenuBtnType_Event), Directly<AttendanceUI>(), Directly<EventAttendanceUI>(),
        Directly<EventTimeRewardUI>(), Directly<EventNewQuestUI>(), Directly<EventSnakeTowerQuestUI>()}},
      {"mail", {Game_Mail}, {FromMenu<MailUI>(TBL::MenuBtnType_Mail)}},
      {"guild",
       {Guild_Info, Guild_Signup, Guild_Member, Guild_Relay, Guild_Level, Guild_Setting, ChatServer_Guild},
       {FromMenu<GuildUI>(TBL::MenuBtnType_Guild)}},
      {"party",
       {Party_Info, Party_Invite, Party_Partner},
       {{[] { LeftMenuUI::Instance()->OnValueChanged_PartyToggle(true); }, [] { return PartyUI::IsOpen(); }}}},
      {"ranking", {Battle_Ranking}, {FromMenu<RankingUI>(TBL::MenuBtnType_Rank)}},
      {"pvp",
       {Battle_PVP, Battle_Matching, Game_PVP},
       {FromMenu<PvpUI>(TBL::MenuBtnType_PVP), Directly<ColosseumUI>(), Directly<BulletinBoardUI>()}},
      {"pet",
       {Game_Poly, Game_Pet},
       {FromMenu<PolyUI>(TBL::MenuBtnType_Poly), FromMenu<PetUI>(TBL::MenuBtnType_Pet), Directly<PolyFastUI>(),
        Directly<PetFastUI>()}},
      {"dungeon",
       {Battle_Dungeon, Party_Dungeon, Game_SnakeTower},
       {FromMenu<SpecialDungeonUI>(TBL::MenuBtnType_Dungeon),
        {[] { TopMenuController::Instance()->Open(TBL::MenuBtnType_TeamMatch); },
         [] { return TeamMatchUI::InstanceExists() && TeamMatchUI::Instance()->InfoShown(); }}}},
  };
}

PacketCode GroupOf(PacketID id) { return static_cast<PacketCode>(static_cast<int32_t>(id) & ~0xff); }

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  std::vector<MessageGroup> table = MessageGroups();
  const auto group = std::ranges::find(table, std::string_view(FARLAND_MESSAGE_GROUP), &MessageGroup::name);
  if (group == table.end()) throw std::logic_error("no message group is called " FARLAND_MESSAGE_GROUP);

  std::vector<StandingPlayer::Message> messages;
  for (const PacketDirection direction : {PacketDirection::GameToClient, PacketDirection::ChatToClient}) {
    for (const StandingPlayer::Message& message : player.HandledMessages(direction)) {
      if (std::ranges::count(group->groups, GroupOf(message.id)) == 0) continue;
      if (direction == PacketDirection::ChatToClient && !NetworkChat::Instance()->IsConnected()) {
        player.ui.WaitUntil([] { return NetworkChat::Instance()->IsConnected(); }, "the chat connection");
      }
      messages.push_back(message);
    }
  }
  if (messages.empty()) throw std::logic_error("no message of " FARLAND_MESSAGE_GROUP " has a handler");
  // Some of them move the player to another map, such as a dungeon's entry.
  return {std::move(messages), StandingPlayer::FromEither, true, std::move(group->windows)};
}

}  // namespace farland
