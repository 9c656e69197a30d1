// A character stands in the world with one of a feature's windows open while the messages of that feature's groups
// reach their handlers, each one sound for the verifier but of any content, and often naming rows of the feature's
// tables. One table names, for each feature, its groups, the windows a player has open while they arrive, and its
// tables; the fuzzer's build makes a target of each row, naming it by FARLAND_MESSAGE_GROUP, and the replay takes
// the row from the environment variable of that name.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

#include "field/battle.h"
#include "net/client/network_chat.h"
#include "tests/fuzz/standing_player.h"
#include "tests/harness/paths.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/cash_shop/view/special_cash_shop_ui.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/dungeon/view/team_match_ui.h"
#include "ui/features/events/view/attendance_ui.h"
#include "ui/features/events/view/event_attendance_ui.h"
#include "ui/features/events/view/event_quest_ui.h"
#include "ui/features/events/view/event_time_reward_ui.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/events/view/mail_ui.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/mission/view/mission_ui.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/party/view/ranking_ui.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/features/pets/view/quick_pet_ui.h"
#include "ui/features/pets/view/quick_poly_ui.h"
#include "ui/features/pvp/view/bulletin_board_ui.h"
#include "ui/features/pvp/view/colosseum_ui.h"
#include "ui/features/pvp/view/pvp_ui.h"
#include "ui/features/quest/view/left_menu_ui.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/features/shop/view/trade_shop_ui.h"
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
// As an entry of the events window opens it, here for no event of its own.
template <class W>
Opening ForNoEvent() {
  return {[] { W::Instance()->Open({}); }, [] { return W::IsOpen(); }};
}

struct MessageGroup {
  std::string_view name;
  std::vector<PacketCode> groups;
  std::vector<Opening> windows;
  std::vector<std::string_view> tables;  // folders of content/tables
};

std::vector<MessageGroup> MessageGroups() {
  using enum PacketCode;
  return {
      {"shop",
       {Shop_Init},
       {{[] { Battle::Instance()->NpcClickProcess(kMerchant, 7, false); }, [] { return ShopController::IsOpen(); }}},
       {"Shop", "Item"}},
      {"market", {Game_TradeShop}, {FromMenu<TradeShopUI>(TBL::MenuBtnType_Trade)}, {"TradeShop", "Item"}},
      {"cash_shop",
       {Game_CashShop, Game_AccountStore},
       {FromMenu<CashShopUI>(TBL::MenuBtnType_Shop),
        {SpecialCashShopUI::OpenSpecialCashShop, [] { return SpecialCashShopUI::IsOpen(); }}},
       {"Shop", "Gacha", "Ceiling", "Item"}},
      {"quest", {Game_Quest}, {FromMenu<QuestUI>(TBL::MenuBtnType_Quest)}, {"Quest"}},
      {"mission", {Game_Mission}, {Directly<MissionUI>(), FromMenu<QuestUI>(TBL::MenuBtnType_Quest)}, {"Quest"}},
      {"event",
       {Game_Event},
       {FromMenu<EventUI>(TBL::MenuBtnType_Event), Directly<AttendanceUI>(), ForNoEvent<EventAttendanceUI>(),
        ForNoEvent<EventTimeRewardUI>(), ForNoEvent<EventNewQuestUI>(), ForNoEvent<EventSnakeTowerQuestUI>()},
       {"Event", "Quest"}},
      {"mail", {Game_Mail}, {FromMenu<MailUI>(TBL::MenuBtnType_Mail)}, {"Mail", "Item"}},
      {"guild",
       {Guild_Info, Guild_Signup, Guild_Member, Guild_Relay, Guild_Level, Guild_Setting, ChatServer_Guild},
       {FromMenu<GuildUI>(TBL::MenuBtnType_Guild)},
       {"Guild"}},
      {"party",
       {Party_Info, Party_Invite, Party_Partner},
       {{[] { LeftMenuUI::Instance()->OnValueChanged_PartyToggle(true); }, [] { return PartyUI::IsOpen(); }}},
       {"Stage"}},
      {"ranking", {Battle_Ranking}, {FromMenu<RankingUI>(TBL::MenuBtnType_Rank)}, {"Rank"}},
      {"pvp",
       {Battle_PVP, Battle_Matching, Game_PVP},
       {FromMenu<PvpUI>(TBL::MenuBtnType_PVP), Directly<ColosseumUI>(), Directly<BulletinBoardUI>()},
       {"DungeonSection", "Stage"}},
      {"pet",
       {Game_Poly, Game_Pet},
       {FromMenu<PolyUI>(TBL::MenuBtnType_Poly), FromMenu<PetUI>(TBL::MenuBtnType_Pet), Directly<PolyFastUI>(),
        Directly<PetFastUI>()},
       {"Poly", "Pet", "Collection"}},
      {"dungeon",
       {Battle_Dungeon, Party_Dungeon, Game_SnakeTower},
       {FromMenu<SpecialDungeonUI>(TBL::MenuBtnType_Dungeon),
        {[] { TopMenuController::Instance()->Open(TBL::MenuBtnType_TeamMatch); },
         [] { return TeamMatchUI::InstanceExists() && TeamMatchUI::Instance()->InfoShown(); }}},
       {"StageDungeon", "DungeonSection", "Stage"}},
  };
}

// Every id that the rows of those tables give, as "Index": 1001 or "BuyItemId": 11010101.
std::vector<int64_t> TableIds(std::span<const std::string_view> tables) {
  static const std::regex id(R"re("\w*(?:Index|Id|ID|Idx)"\s*:\s*(-?\d+))re");
  std::set<int64_t> ids;
  for (const std::string_view table : tables) {
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() / "content/tables" / table)) {
      std::ifstream file(entry.path());
      const std::string json{std::istreambuf_iterator<char>(file), {}};
      for (auto match = std::sregex_iterator(json.begin(), json.end(), id); match != std::sregex_iterator(); ++match) {
        ids.insert(std::stoll((*match)[1].str()));
      }
    }
  }
  return {ids.begin(), ids.end()};
}

PacketCode GroupOf(PacketID id) { return static_cast<PacketCode>(static_cast<int32_t>(id) & ~0xff); }

std::string GroupName() {
#ifdef FARLAND_MESSAGE_GROUP
  return FARLAND_MESSAGE_GROUP;
#else
  const char* name = std::getenv("FARLAND_MESSAGE_GROUP");
  if (name == nullptr) throw std::logic_error("FARLAND_MESSAGE_GROUP names no message group");
  return name;
#endif
}

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  std::vector<MessageGroup> table = MessageGroups();
  const std::string name = GroupName();
  const auto group = std::ranges::find(table, name, &MessageGroup::name);
  if (group == table.end()) throw std::logic_error("no message group is called " + name);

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
  if (messages.empty()) throw std::logic_error("no message of " + name + " has a handler");
  player.writer.TableIds = TableIds(group->tables);
  // Some of them move the player to another map, such as a dungeon's entry.
  return {std::move(messages), StandingPlayer::FromEither, true, std::move(group->windows)};
}

}  // namespace farland
