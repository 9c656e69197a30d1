/*
 * Plays the moves that a random road through the game can make: paid buttons pressed once or
 * twice, an invitation refused, passers-by beside the hero, and detours such as a restart. The
 * paid moves read their baselines first (purse, request count, rows), press through Press, wait
 * for the result and compare, so that a second request or charge shows up as a difference. The
 * sandbox server, reachable from the same process, gives the expected values; the windows and the
 * client's managers give the shown ones. Findings go to the watch, and _Undone notes that a move
 * had nothing to act on.
 */
#include "tests/scenarios/road_moves.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_enums.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/button.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/clock.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/party.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/shop.h"
#include "protocol/messages/snake_tower.h"
#include "protocol/messages/trade_shop.h"
#include "protocol/packet_id.h"
#include "sandbox/field/staging.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/messages/dungeons.h"
#include "sandbox/messages/mail.h"
#include "sandbox/messages/market.h"
#include "sandbox/messages/restoration.h"
#include "sandbox/messages/tend_tree.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "startup/scene_names.h"
#include "support/enum_names.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/scenario.h"
#include "tests/scenarios/title_bars.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/character/view/restoration_ui.h"
#include "ui/features/character/view/tend_tree_ui.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/dungeon/state/snake_tower_manager.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/result_single_dungeon_displayer.h"
#include "ui/features/dungeon/view/special_dungeon_challenge_ui.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/options/view/power_saving_mode_ui.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/pvp/view/pvp_ui.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/trade_shop_buy.h"
#include "ui/features/shop/view/trade_shop_settle.h"
#include "ui/features/shop/view/trade_shop_ui.h"
#include "ui/framework/reward_displayer.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

// The centre is worked out once, before the first tap, because that tap may close or move the
// control. The second tap lands on the same point of the screen, whatever stands there by then, as
// a finger's would.
void DoubleTap(UiDriver& ui, std::string_view name) {
  const Vec2 at = RectTransform::Of(ui.Find(name)).ScreenRect().Center();
  ui.TapAt(at);
  ui.TapAt(at);
}

namespace {

// A server's answer takes a moment, in which a second tap lands.
constexpr double kAnswerTakes = 0.3;
// The first two are compared with the client's MapIndex, the third with the item of a market
// listing, so they have to agree with the tables in use.
constexpr int32_t kTown = 1001, kMeadow = 1002, kIronIngot = 11050101;

// The count in the client's bag. The server's is _Hero.inventory.CountOf, and the moves below
// compare the two after a payment to see that they have not drifted apart.
int64_t CountOf(int64_t item) { return ItemManager::Instance()->GetItemCountByIndex(static_cast<int32_t>(item)); }

}  // namespace

// Holds back the answer to the request, then lets the road decide between one tap and two. The
// result says whether the button was double-tapped; callers hand it on to the Expect methods,
// which word their finding by it. Whatever a caller compares afterwards has to be read before this
// call, since the request may go out at once.
bool PaidButtons::Press(std::string_view what, std::string_view button, PacketID request) {
  // The delay has to be set before the tap: with an instant answer the window could be gone before
  // the second tap, and the double tap would prove nothing.
  _Script.Delay(request, kAnswerTakes);
  if (_Road.OnceIn(fmt::format("  {} double-tapped", what), 3)) {
    DoubleTap(_Ui, button);
    return true;
  }
  _Ui.Tap(button);
  return false;
}

// One request is right after a double tap as well as after a single one; doubled merely picks the
// wording. With asChosen false the finding is made even for a count of one, as when the single
// request names the wrong thing.
void ExpectOneRequest(RoadWatch& watch, bool doubled, int sent, std::string_view what, bool asChosen) {
  watch.Expect(doubled ? "a double tap sent two requests" : "a single tap sent other than one request",
               sent == 1 && asChosen, fmt::format("{} {}", sent, what));
}

// Takes the size of the change, so it serves for money spent and for rewards received. With a
// price of 40, a change of 80 is a second charge, and a change of 0 is reported too.
void ExpectOneCharge(RoadWatch& watch, bool doubled, int64_t paid, int64_t price) {
  watch.Expect(doubled ? "a double tap charged twice" : "a single tap charged other than once", paid == price,
               fmt::format("{} paid or paid out, where one charge is {}", paid, price));
}

// asked is the request's count from before the press, not the number of requests sent: with 2
// counted before and 3 now, one was sent. paid is likewise the difference that the caller has
// worked out from its own baseline.
void PaidButtons::ExpectOnce(bool doubled, PacketID request, int asked, int64_t paid, int64_t price) {
  ExpectOneRequest(_Watch, doubled, _Script.Count(request) - asked,
                   fmt::format("requests {:#x}", static_cast<int32_t>(request)));
  ExpectOneCharge(_Watch, doubled, paid, price);
}

void PaidButtons::ExpectShown(bool doubled, bool shown, const std::string& detail) {
  _Watch.Expect("a paid button's result is not shown", shown,
                fmt::format("{}, after {}", detail, doubled ? "a double tap" : "a single tap"));
}

void PaidButtons::OpenFromTheMenu(std::string_view entry) {
  // The extend button is tapped only while its menu is hidden, so the move works from either
  // state.
  if (!_Ui.IsShown("ExtendMenu")) _Ui.Tap("ExtendBtn");
  _Ui.Run(0.5);
  _Ui.TapText(entry);
  _Ui.Run(0.6);
}

namespace {

// A node of the tend tree's normal board that the player can raise, as the server holds the tree and the bag: the
// group that the tables put at its place on the board, its level learned, and the rows of that level and the next.
struct RaisableNode {
  // The index in NormalBoardGroups(), used by RaiseATendNode as the index of the button on the
  // board. The two orders have to stay the same.
  size_t place;
  uint32_t group;
  int level;
  // Both point at rows of the tables, which own them. Neither is null in a node that RaisableNodes
  // returns.
  const TBL::FLM_TendAbility::TendAbility* now;
  const TBL::FLM_TendAbility::TendAbility* next;
};

// The normal board's groups, in the order of its nodes: the kindness side's, then the wicked side's.
std::vector<uint32_t> NormalBoardGroups() {
  std::vector<uint32_t> groups;
  // A side without an entry in the tables is left out, and the other side's groups then start at
  // place 0. The kindness groups go first because RaiseATendNode gathers the board's buttons in
  // that order of sides.
  if (const auto kind = TableManager::GetTendAbilityInfo(TBL::TendType_Kindness, TBL::TendGroupType_Normal)) {
    groups = kind->KindnessGroupList;
  }
  if (const auto wicked = TableManager::GetTendAbilityInfo(TBL::TendType_Wicked, TBL::TendGroupType_Normal)) {
    groups.insert(groups.end(), wicked->WickedGroupList.begin(), wicked->WickedGroupList.end());
  }
  return groups;
}

// The nodes whose next level the hero's bag pays on the server: its coins, and the first of its second costs, which
// the window offers until the player picks another.
std::vector<RaisableNode> RaisableNodes(sandbox::Character& hero) {
  std::vector<RaisableNode> nodes;
  const std::vector<uint32_t> groups = NormalBoardGroups();
  for (size_t place = 0; place < groups.size(); ++place) {
    // The level is the server's, so a node counts as raisable by what the server would accept and
    // not by what the window shows.
    const int level = sandbox::TendLevelOf(hero, groups[place]);
    // A row's key is the group times 100 plus the level: group 12 at level 3 is row 1203. The
    // group is widened first so that the product is worked out in 64 bits.
    const auto* now = TableManager::GetTendAbility(int64_t{groups[place]} * 100 + level).Get();
    // A NextIndex of 0 marks the last level. That node, like one whose current row is not found,
    // gets a null next and is passed over below.
    const auto* next = now && now->NextIndex != 0 ? TableManager::GetTendAbility(now->NextIndex).Get() : nullptr;
    if (!next || hero.inventory.CountOf(static_cast<int32_t>(next->BaseItem)) < next->Cost) continue;
    const std::vector<ItemEntry> seconds = ParseItemEntries(next->SelectItemList);
    // Entries with an index below 1 name no item and are skipped. If none is left, the level has
    // no second cost and the coins alone decide.
    const auto second = std::ranges::find_if(seconds, [](const ItemEntry& entry) { return entry.Index >= 1; });
    if (second != seconds.end() && hero.inventory.CountOf(static_cast<int32_t>(second->Index)) < second->Count) {
      continue;
    }
    nodes.push_back({place, groups[place], level, now, next});
  }
  return nodes;
}

}  // namespace

// Picks a node that the server's bag can pay for, taps it, presses Raise, and checks the request,
// the charge and the value shown. A raise can be lost by chance, so the expected result is read
// from the server afterwards instead of being assumed. The keep-tend switch is tried whether or
// not there was a node to raise, while the tree is still open.
void PaidButtons::RaiseATendNode() {
  OpenFromTheMenu("Tend Tree");
  ASSERT_TRUE(TendTreeUI::Instance()->Opened()) << "the menu's Tend Tree opened no tree";
  const std::vector<RaisableNode> raisable = RaisableNodes(_Hero);
  if (raisable.empty()) {
    _Undone = "nothing left to raise";
  } else {
    // The node that the player chooses, at its place on the board, and its next level as the tables name it.
    const RaisableNode& node = raisable[_Road.Among("  the node", raisable.size())];
    SceneObject& window = TendTreeUI::Instance()->Object();
    std::vector<Ref<TendTreeStatBtn>> board;
    // Pattern side first, then tattoo side: this puts the buttons in the order of
    // NormalBoardGroups(), so that node.place finds the right one.
    for (const char* side : {"PatternNodes", "TattooNodes"}) {
      for (const auto& shown : window.Find(side)->GetAllInChildren<TendTreeStatBtn>()) board.emplace_back(shown);
    }
    // Guards the index below. A board with fewer buttons than the tables have groups ends the move
    // here instead of reading past the end.
    ASSERT_LT(node.place, board.size()) << "the board shows " << board.size() << " nodes";
    _Ui.Tap(*board[node.place]->Object().Find("StatBtn"));
    _Ui.Run(0.3);
    const auto coin = static_cast<int32_t>(node.next->BaseItem);
    // The purse and the request count have to be read before the press. The server's bag is used,
    // the same one that decided that the node was raisable.
    const int64_t coins = _Hero.inventory.CountOf(coin);
    const int asked = _Script.Count(PacketID::CTS_TEND_ABILITY_UP_REQ);
    const bool doubled = Press("the Raise", "StatLevelupBtn", PacketID::CTS_TEND_ABILITY_UP_REQ);
    // Waits for the request, not for a new level, because a lost raise brings no new level to wait
    // for. The second that follows covers the held-back answer and leaves time for a second
    // request to turn up.
    _Ui.WaitUntil([&] { return _Script.Count(PacketID::CTS_TEND_ABILITY_UP_REQ) > asked; }, "the raise");
    _Ui.Run(1);
    // Each raise asked for must be the chosen node's next level.
    const auto requests = _Script.Received<CTS_TEND_ABILITY_UP_REQ>();
    std::vector<int32_t> levels;
    // The list holds every such request received so far, and asked counts the ones from before the
    // press. Starting there keeps the raises of earlier moves out of the check.
    for (size_t at = static_cast<size_t>(asked); at < requests.size(); ++at) {
      levels.push_back(requests[at].TendAbilityIndex);
    }
    ExpectOneRequest(
        _Watch, doubled, static_cast<int>(levels.size()),
        fmt::format("raises asked, for {}, where the chosen node {} is at {} and its next level is {}", levels,
                    node.group, node.now->Index, node.next->Index),
        std::ranges::all_of(levels, [&](int32_t level) { return level == static_cast<int32_t>(node.next->Index); }));
    // The coins are due whether the level was won or lost, so the charge is compared before the
    // outcome is known.
    ExpectOneCharge(_Watch, doubled, coins - _Hero.inventory.CountOf(coin), node.next->Cost);
    // The server decides whether the level is won: the node shows its new value, or the old one and the failure.
    const bool won = sandbox::TendLevelOf(_Hero, node.group) == node.level + 1;
    const TBL::FLM_TendAbility::TendAbility& shownRow = won ? *node.next : *node.now;
    const std::string value = _Ui.TextOf("NodeDetail/NowValue");
    const TendRow* selected = TendTreeUI::Instance()->SelectTendAbility();
    // Three things have to agree with the server: the words of the outcome, the value in the
    // detail, and the selection, which must still be on the node that was tapped.
    ExpectShown(doubled,
                _Ui.Shows(won ? "Raised!" : "It failed") && value == std::to_string(shownRow.Value) && selected &&
                    selected->Group == node.group,
                fmt::format("node {} {} by the server, where the tree shows {} and the value {} of node {}, not {}",
                            node.group, won ? "raised" : "not raised",
                            _Ui.Shows("Raised!")     ? "\"Raised!\""
                            : _Ui.Shows("It failed") ? "\"It failed\""
                                                     : "neither \"Raised!\" nor \"It failed\"",
                            value, selected ? static_cast<int64_t>(selected->Group) : -1, shownRow.Value));
    EXPECT_EQ(_Hero.inventory.CountOf(coin), CountOf(coin)) << "the raise's coins are not the server's";
    _Ui.Run(1);
  }
  TurnTheKeepTendSwitchRefused();
  _Ui.Tap("CloseTendTree");
  _Ui.Run(0.8);
}

// Turns the switch while the server is told to refuse the change, and looks for the refusal's
// message. A missing switch is noted on the road as a move that could not be made; a finished one
// is noted by Did.
void PaidButtons::TurnTheKeepTendSwitchRefused() {
  constexpr std::string_view kWay = "  the keep-tend switch turned, and refused";
  if (!_Road.DrawOnceIn(kWay, 2)) return;
  if (!_Ui.CanTap("KeepTendToggle")) return _Road.CouldNot(kWay, fmt::format("no keep-tend switch: {}", WhatIsSeen()));
  const Toggle& keep = _Ui.Get<Toggle>("KeepTendToggle");
  const bool put = !keep.IsOn();
  const bool eats = sandbox::SheetOf(_Hero).TendEatFlag;
  const int asked = _Script.Count(PacketID::CTS_TEND_EAT_SET_REQ);
  // The refusal has to be armed before the tap, or the change would be accepted and the tree's
  // later raises would run under another setting.
  _Script.Refuse(PacketID::CTS_TEND_EAT_SET_REQ, ErrorCode::State_Error);
  ++_Refused;
  _Ui.Tap("KeepTendToggle");
  // The refusal shows the words of its code, as the server names it.
  const std::string told = ToLocales(EnumName(ErrorCode::State_Error));
  const bool shown = SeenWithin(
      _Ui, [&] { return _Ui.Shows(told); }, 3);
  _Ui.Run(0.3);
  _Road.Did(kWay);
  const int sent = _Script.Count(PacketID::CTS_TEND_EAT_SET_REQ) - asked;
  _Watch.Expect(
      "a refused keep-tend switch moved, or its refusal went untold",
      shown && sent == 1 && keep.IsOn() == put && sandbox::SheetOf(_Hero).TendEatFlag == eats &&
          UserInfo::Instance()->IsEatTend == eats,
      fmt::format("turned {}, {} change sent, \"{}\" {}, the switch {}, keep-tend {} where the server "
                  "holds it {}",
                  put ? "on" : "off", sent, told, shown ? "told" : "untold", keep.IsOn() ? "on" : "off",
                  UserInfo::Instance()->IsEatTend ? "off" : "on", sandbox::SheetOf(_Hero).TendEatFlag ? "off" : "on"));
}

// Restores the topmost loss of the window. Having no button, or an open window without rows, is no
// failure: both set _Undone. In the second case the window is still closed at the end, so that the
// next move starts from the field.
void PaidButtons::RestoreTheFirstLoss() {
  if (!_Ui.CanTap("RestorationBtn")) {
    _Undone = "no loss to restore";
    return;
  }
  _Ui.Tap("RestorationBtn");
  _Ui.Run(0.6);
  RestorationUI& window = *RestorationUI::Instance();
  ASSERT_TRUE(window.Opened());
  const int rows = window.RowCount();
  if (rows == 0) {
    _Undone = "no loss to restore";
  } else {
    _Ui.Tap(*_Ui.FindAll("RestorationUI/SelectBtn").front());
    _Ui.Run(0.3);
    const auto price = static_cast<int32_t>(TableManager::Vars()->PVPRestoration_ExpLoss_ItemIndex);
    // Purse, experience and request count are read before the restore begins; the checks below are
    // all differences from them.
    const int64_t purse = CountOf(price);
    const uint64_t exp = CharacterInfo::Instance()->CharInfo.CharExp.Get();
    const int asked = _Script.Count(PacketID::CTS_LOSS_EXP_RESTORE_REQ);
    _Ui.Tap("RestoreBtn");
    _Ui.WaitForText("Restore the lost experience?");
    _Ui.Run(0.3);
    const bool doubled = Press("the restoration's Accept", "Button_Accept", PacketID::CTS_LOSS_EXP_RESTORE_REQ);
    // Stops at the request and not at the result. The answer is held back for 0.3 seconds, and
    // within that time the server's record of the loss can still be read.
    _Ui.WaitUntil([&] { return _Script.Count(PacketID::CTS_LOSS_EXP_RESTORE_REQ) > asked; }, "the restore's request");
    // The loss that it restores, still kept while its answer is held back.
    const int32_t seq = _Script.Received<CTS_LOSS_EXP_RESTORE_REQ>().back().Seq;
    const auto& kept = _Hero.Get<sandbox::ExpLosses>().kept;
    const auto loss = std::ranges::find_if(kept, [&](const auto& each) { return each.loss.Seq == seq; });
    ASSERT_NE(loss, kept.end());
    // Copied before the wait below: once the restore is carried out the record may leave the list,
    // and the iterator must not be used after that.
    const int64_t cost = loss->loss.RestoreCost;
    _Ui.WaitUntil([&] { return window.RowCount() < rows; }, "the restore");
    _Ui.Run(1);
    ExpectOnce(doubled, PacketID::CTS_LOSS_EXP_RESTORE_REQ, asked, purse - CountOf(price), cost);
    // One row fewer, and the counter to match: from 3 rows the text has to be "2/20". A second
    // restore would take another row away and fail here as well.
    ExpectShown(doubled, window.RowCount() == rows - 1 && _Ui.TextOf("ListCnt") == fmt::format("{}/20", rows - 1),
                fmt::format("{} rows of {}, \"{}\"", window.RowCount(), rows, _Ui.TextOf("ListCnt")));
    // The exact gain is not worked out; more than before on the client, and the same total as the
    // server's, is enough.
    EXPECT_GT(CharacterInfo::Instance()->CharInfo.CharExp.Get(), exp) << "the experience did not come back";
    EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), static_cast<uint64_t>(_Hero.exp));
    EXPECT_EQ(CountOf(price), _Hero.inventory.CountOf(price)) << "the restore's price is not the server's";
  }
  _Ui.Tap("CloseRestoration");
  _Ui.Run(0.8);
}

// Buys one fixed package and compares the reward cells with what the tables say it holds. Unlike
// the other moves it has no way out through _Undone: the hero has to be able to pay for the
// package and the shop has to offer it, or a check or a wait fails.
void PaidButtons::BuyACashPackage() {
  constexpr int32_t kAdventurerPackage = 5003;
  _Ui.TapWhenReady("ShopBtn");
  _Ui.Run(0.6);
  ASSERT_TRUE(CashShopUI::IsOpen());
  const auto product = TableManager::GetShop(kAdventurerPackage);
  ASSERT_TRUE(product);
  // The currency is whatever the product names as its cost item, so the purse is counted in that
  // item before and after.
  const int64_t diamonds = CountOf(product->CostItemId);
  const int asked = _Script.Count(PacketID::CTS_CASH_SHOP_BUY_ITEM_REQ);
  _Ui.Tap(*CashShopUI::Instance()->GetCashShopSlot(kAdventurerPackage)->Object().Find("SlotBtn"));
  _Ui.Run(0.3);
  ASSERT_TRUE(CashShopUI::Instance()->BuyPopupShown());
  const bool doubled = Press("the package's Buy", "BuyOk", PacketID::CTS_CASH_SHOP_BUY_ITEM_REQ);
  // The purse falling in the client's bag is the sign that the purchase was answered. The second
  // after it gives a second charge time to arrive before the difference is taken.
  _Ui.WaitUntil([&] { return CountOf(product->CostItemId) < diamonds; }, "the purchase");
  _Ui.Run(1);
  ExpectOnce(doubled, PacketID::CTS_CASH_SHOP_BUY_ITEM_REQ, asked, diamonds - CountOf(product->CostItemId),
             product->Cost);
  // The package's items, its bonus and its mileage, each in a cell of the rewards.
  std::vector<std::string> bought = {RewardCellOf(static_cast<int32_t>(product->BuyItemId), product->BuyQuantity)};
  // An index of 0 means no bonus, and a mileage of 0 below means none is paid. Neither gets a
  // cell, so an unconditional entry here would be missing from the window.
  if (product->BuyBonusItemIndex != 0) {
    bought.push_back(RewardCellOf(static_cast<int32_t>(product->BuyBonusItemIndex), product->BuyBonusItemCnt));
  }
  if (product->RewardMileage != 0) {
    bought.push_back(
        RewardCellOf(static_cast<int32_t>(TableManager::Vars()->Mileage_ItemIndex), product->RewardMileage));
  }
  // The expected cells are sorted to be compared as a set with duplicates. RewardCellsShown() has
  // to return its cells in sorted order too for the vectors to be equal.
  std::ranges::sort(bought);
  const std::vector<std::string> cells = RewardCellsShown();
  ExpectShown(doubled, !CashShopUI::Instance()->BuyPopupShown() && cells == bought,
              fmt::format("the buy popup {}, the rewards show {}, where the package holds {}",
                          CashShopUI::Instance()->BuyPopupShown() ? "stands" : "is closed", cells, bought));
  EXPECT_EQ(CountOf(product->CostItemId), _Hero.inventory.CountOf(static_cast<int32_t>(product->CostItemId)));
  // The rewards may have closed by themselves during the run above, so the tap is made only while
  // they stand; otherwise it would land on the shop behind them.
  if (RewardDisplayer::IsOpen()) _Ui.TapAt({640, 100});
  _Ui.WaitUntil([] { return !RewardDisplayer::IsOpen(); }, "the rewards' close");
  _Ui.Tap("CashShopUI/CloseBtn");
  _Ui.Run(0.8);
}

namespace {

// The tower's floors and their detail, from the menu's Dungeons.
void OpenTheTower(GameDriver& ui) {
  // Goes step by step: the window, then at least one dungeon in its list, then the challenge tab,
  // then the detail. Each wait ends on a state that the next tap relies on. The dungeon window
  // itself must already have been asked for by the caller.
  ui.WaitUntil([] { return SpecialDungeonUI::IsOpen(); }, "the dungeon window");
  ui.WaitUntil([] { return SpecialDungeonManager::Instance()->StageDungeonDictionary().Count() > 0; }, "the list");
  ui.Run(0.5);
  ui.Tap("Toggle_Challenge");
  ui.Run(0.3);
  ui.TapText("Details");
  ui.WaitUntil([] { return SpecialDungeonChallengeDetailUI::Instance()->IsShown(); }, "the tower");
  ui.Run(0.5);
}

// Every window left open, closed by the back key, the top first.
void CloseEveryWindow(GameDriver& ui) {
  // The number of presses is bounded so that a window which ignores the back key ends in the
  // failed expectation below, which names it, instead of looping for ever.
  for (int most = 0; most < 4 && !OpenWindows().empty(); ++most) {
    ui.PressBack();
    ui.Run(0.8);
  }
  EXPECT_THAT(OpenWindows(), testing::IsEmpty()) << "windows that the back key left";
}

}  // namespace

// Sweeps the highest cleared floor. Here the amount compared is not a price but a reward: a sweep
// that is carried out twice pays twice, which shows in the bag as surely as a double charge.
void PaidButtons::SweepTheTower() {
  OpenFromTheMenu("Dungeons");
  OpenTheTower(_Ui);
  // Without a cleared floor there is no row for it in the tables, and a spent sweep leaves the
  // button dead. In both cases _Undone is set and the windows are closed.
  const auto swept = TableManager::GetSnakeTower(SpecialDungeonChallengeDetailUI::Instance()->LastClearFloor());
  if (!swept || !_Ui.Get<Button>("SweepBtn").Interactable()) {
    _Undone = "no sweep left";
  } else {
    // The first reward is the gauge for the wait and for the amount; the full list is compared
    // through the cells. The floor's reward list must not be empty, since front() is taken without
    // a check.
    const auto reward = ParseItemEntry(swept->SweepRewardItem.front());
    ASSERT_TRUE(reward);
    std::vector<std::string> paid;
    for (const std::string& entry : swept->SweepRewardItem) {
      if (const auto item = ParseItemEntry(entry)) {
        paid.push_back(RewardCellOf(static_cast<int32_t>(item->Index), item->Count, item->Level));
      }
    }
    std::ranges::sort(paid);
    const int64_t held = CountOf(reward->Index);
    const int asked = _Script.Count(PacketID::CTS_SNAKE_TOWER_SWEEP_REQ);
    _Ui.Tap("SweepBtn");
    _Ui.WaitForText("your highest cleared floor");
    _Ui.Run(0.3);
    const bool doubled = Press("the sweep's OK", "YesOrNotWindow/Button_OK", PacketID::CTS_SNAKE_TOWER_SWEEP_REQ);
    _Ui.WaitUntil([&] { return CountOf(reward->Index) > held; }, "the sweep");
    _Ui.Run(1);
    // With 100 of the item held and a reward of 20, one sweep leaves 120; 140 would be reported as
    // paid out twice.
    ExpectOnce(doubled, PacketID::CTS_SNAKE_TOWER_SWEEP_REQ, asked, CountOf(reward->Index) - held, reward->Count);
    const std::vector<std::string> cells = RewardCellsShown();
    ExpectShown(doubled, cells == paid,
                fmt::format("the sweep's rewards show {}, where its floor pays {}", cells, paid));
    EXPECT_EQ(CountOf(reward->Index), _Hero.inventory.CountOf(static_cast<int32_t>(reward->Index)));
    if (RewardDisplayer::IsOpen()) _Ui.TapAt({640, 100});
    _Ui.WaitUntil([] { return !RewardDisplayer::IsOpen(); }, "the rewards' close");
  }
  CloseEveryWindow(_Ui);
}

// Buys one more entry with diamonds. The entries held by the server are checked against the detail
// both before and after, so that a label which was wrong from the start is not blamed on the
// purchase.
void PaidButtons::BuyATowerEntry(sandbox::World& world) {
  OpenFromTheMenu("Dungeons");
  OpenTheTower(_Ui);
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto diamond = static_cast<int32_t>(vars.SnakeTower_DiaCharge_ItemIndex);
  const int bought = _Script.Count(PacketID::CTS_SNAKE_TOWER_ENTER_CHARGE_REQ);
  // The entries that the server holds, which the detail shows.
  const int16_t left = sandbox::TowerOf(world, _Hero).entriesLeft;
  const std::string before = ToLocales("SnakeTowerMainUI_011", left, vars.SnakeTower_FreeEnterCnt);
  EXPECT_TRUE(_Ui.Shows(before)) << "the tower's entries are not the server's: \"" << before << "\" is not shown";
  if (!_Ui.Get<Button>("TowerChargeBtn").Interactable()) {
    _Undone = "no entry left to buy";
  } else {
    // The purse is the server's here and in the wait below, so the wait ends when the server has
    // charged; the second after it lets the client catch up before the two bags are compared.
    const int64_t diamonds = _Hero.inventory.CountOf(diamond);
    _Ui.Tap("TowerChargeBtn");
    _Ui.WaitForText("Buy one more entry");
    _Ui.Run(0.3);
    const bool doubled =
        Press("the entry's Accept", "NeedResourceWindow/Button_Accept", PacketID::CTS_SNAKE_TOWER_ENTER_CHARGE_REQ);
    _Ui.WaitUntil([&] { return _Hero.inventory.CountOf(diamond) < diamonds; }, "the bought entry");
    _Ui.Run(1);
    ExpectOnce(doubled, PacketID::CTS_SNAKE_TOWER_ENTER_CHARGE_REQ, bought, diamonds - _Hero.inventory.CountOf(diamond),
               vars.SnakeTower_DiaChargeCnt);
    EXPECT_EQ(CountOf(diamond), _Hero.inventory.CountOf(diamond)) << "the entry's price is not the server's";
    const int16_t now = sandbox::TowerOf(world, _Hero).entriesLeft;
    // Built from the count before the purchase: with 1 left the text has to tell 2. Taking the
    // server's new count instead would hide a double purchase, as 3 would then match 3.
    const std::string entries = ToLocales("SnakeTowerMainUI_011", left + 1, vars.SnakeTower_FreeEnterCnt);
    ExpectShown(doubled, now == left + 1 && _Ui.Shows(entries),
                fmt::format("the server holds {} entries from {}, and \"{}\" is {}shown", now, left, entries,
                            _Ui.Shows(entries) ? "" : "not "));
  }
  CloseEveryWindow(_Ui);
}

namespace {

// The floor's monsters that stand, felled as they come in; or the hero felled once the first of them stands.
void EndTheFloor(GameDriver& ui, bool cleared) {
  // Runs again at each poll of the wait below, so it does nothing until the local floor is on and
  // skips whatever is already dead.
  const auto fell = [cleared] {
    if (!solo::tiny_net_processor::IsOn()) return;
    solo::tiny_net_processor& floor = *solo::tiny_net_processor::Instance();
    for (const auto& entity : floor.Entities()) {
      if (!entity->Npc || entity->IsDeath()) continue;
      // To lose the floor, the hero falls in place of the monster. This line is reached only for a
      // living monster, so she does not fall on an empty floor before the fight has begun.
      solo::tiny_net_entity* felled = cleared ? entity.get() : floor.myEntity;
      if (felled && !felled->IsDeath()) felled->SetDeath();
    }
  };
  // The comma runs the felling first and then asks whether the result is open. Monsters that come
  // in after the first are caught by a later poll; 120 is the limit for the whole floor.
  ui.WaitUntil([&] { return fell(), ResultSingleDungeonDisplayer::Instance()->Opened(); }, "the floor's result", 120);
}

}  // namespace

// Enters a floor, wins or loses it as the road chooses, and leaves by one of the result's two
// buttons. The requests are checked right after the entry, but the entry's price only back in the
// tower's window, because the server does not take it until the floor's end is booked.
void PaidButtons::EnterTheNextFloor(sandbox::World& world) {
  OpenFromTheMenu("Dungeons");
  OpenTheTower(_Ui);
  // The floor after the highest that the server says is cleared (the top one once all are), and the entries that it
  // holds, which the detail shows.
  const sandbox::TowerDay day = sandbox::TowerOf(world, _Hero);
  // With floor 4 cleared this is floor 5. Once the last floor is cleared there is no row after it,
  // and the cleared one is played again. If neither exists the tables are wrong, and the assertion
  // stops the move.
  const auto* next = TableManager::GetSnakeTower(day.lastClearFloor + 1).Get();
  const auto* floor = next ? next : TableManager::GetSnakeTower(day.lastClearFloor).Get();
  ASSERT_TRUE(floor);
  const int16_t entries = day.entriesLeft;
  const int32_t free = static_cast<int32_t>(TableManager::Vars()->SnakeTower_FreeEnterCnt);
  const std::string before = ToLocales("SnakeTowerMainUI_011", entries, free);
  EXPECT_TRUE(_Ui.Shows(before)) << "the tower's entries are not the server's: \"" << before << "\" is not shown";
  if (!_Ui.Get<Button>("TowerEnterBtn").Interactable()) {
    _Undone = "no entry left";
    return CloseEveryWindow(_Ui);
  }
  // Two requests are counted: the move to the floor's server and the start of its run. A double
  // tap could repeat either of them.
  const int moves = _Script.Count(PacketID::CTS_MOVE_SERVER_REQ);
  const int starts = _Script.Count(PacketID::CTS_SNAKE_TOWER_START_REQ);
  const bool doubled = Press("the tower's Enter", "TowerEnterBtn", PacketID::CTS_MOVE_SERVER_REQ);
  const auto map = static_cast<int32_t>(floor->StageIndex);
  const std::vector<uint32_t> towerMaps = TableManager::GetSnakeTowerStageIndexList();
  // Any tower map ends this wait, not just the expected one. A wrong floor is then reported by
  // ExpectShown below with its details, instead of as a wait that ran out.
  _Ui.WaitUntil(
      [&] { return std::ranges::count(towerMaps, static_cast<uint32_t>(NetworkClient::Instance()->MapIndex)) > 0; },
      "a floor's map", 20);
  _Ui.WaitForField();
  _Ui.WaitUntil([] { return SpecialDungeonHelperUI::Instance()->IsOpen(); }, "the floor's clock", 15);
  ExpectOneRequest(_Watch, doubled, _Script.Count(PacketID::CTS_MOVE_SERVER_REQ) - moves, "move requests");
  ExpectOneRequest(_Watch, doubled, _Script.Count(PacketID::CTS_SNAKE_TOWER_START_REQ) - starts, "floor starts");
  const SnakeTowerManager& run = *SnakeTowerManager::Instance();
  // Floor and map are both compared, as the tables might give several floors the same map, and the
  // map alone would not tell them apart.
  ExpectShown(doubled, run.IsPlaying() && run.CurFloor() == floor->Floor && NetworkClient::Instance()->MapIndex == map,
              fmt::format("floor {} of map {} to play after floor {} cleared, where the run {} on map {}{}",
                          floor->Floor, map, day.lastClearFloor, run.IsPlaying() ? "is on" : "has not started",
                          NetworkClient::Instance()->MapIndex,
                          run.IsPlaying() ? fmt::format(" at floor {}", run.CurFloor()) : ""));

  // Choose returns the index of the word chosen, so 0 is "cleared" here and 1 is the next
  // challenge below. Changing the order of the words changes the meaning of these comparisons.
  const bool cleared = _Road.Choose("  the floor", {"cleared", "lost"}) == 0;
  EndTheFloor(_Ui, cleared);
  const bool again = _Road.Choose("  out by", {"Return to town", "the next challenge"}) == 1;
  _Ui.WaitUntil([&] { return _Ui.CanTap(again ? "ChallengeBtn" : "ReturnToTownBtn"); }, "the result's buttons", 10);
  _Ui.Tap(again ? "ChallengeBtn" : "ReturnToTownBtn");
  // Both buttons lead through the town first. The tower's window is looked for only after the hero
  // has arrived and may move again.
  _Ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town", 20);
  _Ui.WaitForField();
  _Ui.WaitUntil([] { return !Battle::Instance()->MoveStop; }, "the end of the stop");
  // The next challenge opens the tower again by itself, with the next floor (or the same one, lost) on display.
  if (again) {
    _Ui.WaitUntil([] { return SpecialDungeonChallengeDetailUI::Instance()->IsShown(); }, "the tower again", 20);
  } else {
    OpenFromTheMenu("Dungeons");
    OpenTheTower(_Ui);
  }
  _Ui.Run(0.5);
  // The server spends the entry when it books the floor's end, and the detail shows what it holds then.
  const int16_t now = sandbox::TowerOf(world, _Hero).entriesLeft;
  // One entry is due for one floor, won or lost: from 3 the server must now hold 2.
  ExpectOneCharge(_Watch, doubled, entries - now, 1);
  const std::string shown = ToLocales("SnakeTowerMainUI_011", now, free);
  ExpectShown(doubled, _Ui.Shows(shown),
              fmt::format("\"{}\" is not shown, where the server holds {} entries from {}", shown, now, entries));
  CloseEveryWindow(_Ui);
}

// Claims the settlements that wait in the PvP window and checks the rows, the total and both bags.
// It needs the window open, and goes back to the history tab at the end, where TakeRevenge carries
// on.
void PaidButtons::ClaimThePvpSettlements() {
  constexpr std::string_view kWay = "  the PvP settlements claimed first";
  if (!_Road.DrawOnceIn(kWay, 2)) return;
  // The settlements that the server holds for her, with time left, and what they pay.
  std::vector<sandbox::StoredMail> held;
  // Mail of other kinds and expired mail are left out: the window should list neither, and
  // counting them would make the expected rows and total too high.
  std::ranges::copy_if(_Hero.Get<sandbox::Mailbox>().mails, std::back_inserter(held), [](const auto& stored) {
    return stored.mail.MailType == static_cast<int8_t>(TBL::MailType_PvPCalculate) &&
           stored.expiresAt > sandbox::World::UnixNow();
  });
  if (held.empty()) return _Road.CouldNot(kWay, "no settlement is left to claim");
  const auto coin = static_cast<int32_t>(held.front().mail.MailItemIndex);
  int64_t paid = 0;
  // The counts are added up as one sum in the first settlement's item, so this holds as long as
  // the settlements all pay in the same item.
  for (const sandbox::StoredMail& stored : held) paid += stored.mail.MailItemCount;
  const int64_t coins = _Hero.inventory.CountOf(coin);
  _Ui.Tap("PvpRewardToggle");
  // The rows count their time left down once they show; a row that has not shown yet is passed over by the claim.
  const bool listed = SeenWithin(
      _Ui, [&] { return PvpUI::Instance()->RewardRowCount() == static_cast<int>(held.size()); }, 3);
  _Ui.Run(0.3);
  const std::string total = _Ui.TextOf("TotalReward");
  const int asked = _Script.Count(PacketID::CTS_MAIL_ITEM_GET_REQ);
  _Ui.Tap("GetRewardBtn");
  // Empty rows are not enough: the claim has to have ended as well, or the coins and the spinner
  // could be looked at while answers are still on their way.
  const bool claimed = SeenWithin(
      _Ui, [&] { return PvpUI::Instance()->RewardRowCount() == 0 && !PvpManager::Instance()->Claiming().Get(); }, 10);
  _Ui.Run(0.5);
  _Road.Did(kWay);
  // Each settlement is a mail with its own request, so three settlements make three claims. A
  // different number means one was left out or asked for twice.
  const int claims = _Script.Count(PacketID::CTS_MAIL_ITEM_GET_REQ) - asked;
  const bool chatted = Chatting::Instance()->CenterBox().Text().find("Obtained") != std::string::npos;
  _Watch.Expect("a claim of the PvP settlements did not take each into the bag",
                listed && total == std::to_string(paid) && claimed && claims == static_cast<int>(held.size()) &&
                    _Hero.inventory.CountOf(coin) == coins + paid && CountOf(coin) == coins + paid &&
                    _Ui.TextOf("TotalReward") == "0" && !_Ui.IsShown("ServerProgress") && !chatted,
                fmt::format("{} settlements of {} held, {} rows listed then {}, the total \"{}\" then \"{}\", {} "
                            "claims, {} coins in the bag where the server holds {}, from {} with {} to take, {}{}",
                            held.size(), paid, listed ? "all" : "not all", PvpUI::Instance()->RewardRowCount(), total,
                            _Ui.TextOf("TotalReward"), claims, CountOf(coin), _Hero.inventory.CountOf(coin), coins,
                            paid, _Ui.IsShown("ServerProgress") ? "the spinner stands" : "no spinner",
                            chatted ? ", a line in the chat" : ""));
  _Ui.Tap("PvpHistoryToggle");
  _Ui.Run(0.3);
}

// Takes revenge on the player who killed the hero: pays for the teleport and lands beside him. The
// killer must be standing in the meadow when this runs, and the history must already hold his
// kill.
void PaidButtons::TakeRevenge(const OtherPlayer& bobby) {
  const sandbox::Character& killer = bobby.Character();
  OpenFromTheMenu("PvP");
  _Ui.WaitUntil([] { return PvpUI::IsOpen(); }, "the PvP window");
  _Ui.Run(0.5);
  // Done before the diamonds are counted below, so that coins from the settlements cannot disturb
  // the price of the revenge.
  ClaimThePvpSettlements();
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto deaths = PvpManager::Instance()->PvpHistoryDictionary().Values();
  const auto death = std::ranges::find_if(deaths, [&](const auto& entry) {
    return entry->HistoryType == FarlandProtocol::PVP_HISTORY_TYPE::DEATH && entry->TargetCharNick == killer.nick;
  });
  ASSERT_NE(death, deaths.end()) << "no death by " << killer.nick << " in the history";
  // The entry is shared with the manager's history, so RemainRevenge can be read again after the
  // revenge, even once the window has closed.
  const Shared<PvpHistoryInfo> chosen = *death;
  _Ui.Tap("BgBtn");
  _Ui.WaitForShown("DetailObj");
  _Ui.Run(1.2);
  if (chosen->RemainRevenge <= 0) {
    _Undone = "no revenge left";
    CloseEveryWindow(_Ui);
    return;
  }
  const int64_t diamonds = CountOf(vars.PVPHistory_Teleport_CostItemIndex);
  // Copied as a number because chosen is the live entry: comparing it with itself afterwards could
  // not show that one was used.
  const int16_t left = chosen->RemainRevenge;
  const int asked = _Script.Count(PacketID::CTS_PVP_REVENGE_REQ);
  _Ui.Tap("RevengeBtn");
  _Ui.WaitForShown("NeedResourceWindow");
  _Ui.Run(0.3);
  const bool doubled = Press("revenge's Accept", "NeedResourceWindow/Button_Accept", PacketID::CTS_PVP_REVENGE_REQ);
  _Ui.WaitUntil([&] { return CountOf(vars.PVPHistory_Teleport_CostItemIndex) < diamonds; }, "the revenge");
  _Ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the killer's field", 20);
  _Ui.WaitForField();
  _Ui.WaitUntil([] { return !Battle::Instance()->MoveStop; }, "the end of the stop");
  _Ui.Run(1);
  ExpectOnce(doubled, PacketID::CTS_PVP_REVENGE_REQ, asked, diamonds - CountOf(vars.PVPHistory_Teleport_CostItemIndex),
             vars.PVPHistory_Teleport_CostItemCnt);
  const Ref<Unit2D> hero = EntityManager::MyUnit();
  ASSERT_TRUE(hero);
  const Ref<Unit2D> there = EntityManager::FindUnit(bobby.EntityId());
  // If the killer's unit is not found, the distance becomes huge, which fails the check and shows
  // in the message, instead of a null unit being read.
  const float apart = there ? glm::distance(hero->Position(), there->Position()) : 1e9f;
  // With 3 revenges before, 2 must be left. A distance under 3 allows for landing beside him and
  // not exactly on his spot.
  ExpectShown(doubled, !PvpUI::IsOpen() && chosen->RemainRevenge == left - 1 && apart < 3,
              fmt::format("the PvP window {}, {} revenges left of {}, the hero {:.1f} from {}",
                          PvpUI::IsOpen() ? "open" : "closed", chosen->RemainRevenge, left, apart, killer.nick));
  CloseEveryWindow(_Ui);
}

namespace {

// The listings that the market's list shows, by their sequences, in its order.
std::vector<int64_t> ListedSeqs(const TradeShopBuyList& rows) {
  std::vector<int64_t> seqs;
  // ShownCount() and ShownAt() go together: they cover the rows after the list's own filtering and
  // sorting, which Count() elsewhere need not match.
  for (int at = 0; at < rows.ShownCount(); ++at) seqs.push_back(rows.ShownAt(at).TradeTableSeq);
  return seqs;
}

}  // namespace

// Scrolls past the first page and compares the listings with the first two pages that the server
// would give. It then asks for a third, empty page and makes sure that nothing is asked after it.
// The market must be showing the ingots' listings when this starts, and those must fill more than
// one page but no more than two.
void PaidButtons::DragTheListingsToTheirEnd(sandbox::World& world) {
  if (!_Road.OnceIn("  the listings dragged to their end", 2)) return;
  const TradeShopBuyList& rows = TradeShopUI::Instance()->Buy().Rows();
  ScrollView& list = *_Ui.Find("BuyItemList").Get<ScrollView>();
  // The player has not changed the sort: the cheapest first, the first two pages of the server's listings.
  std::vector<int64_t> server;
  for (int page = 0; page < 2; ++page) {
    for (const TradeShopInfo_3T& listed :
         sandbox::MarketPage(world, kIronIngot, 0, TradeShopSearch3Type::SellPriceLow, page)) {
      server.push_back(listed.TradeShopTableSeq);
    }
  }
  // Both sides are sorted by sequence, so the comparison is about which listings are there and not
  // about the order of those that cost the same.
  std::ranges::sort(server);
  const auto listed = [&] {
    std::vector<int64_t> seqs = ListedSeqs(rows);
    std::ranges::sort(seqs);
    return seqs;
  };
  const auto pages = [&] { return _Script.Count(PacketID::CTS_TRADE_SHOP_SEARCH_3_REQ); };
  // Drags down the list until it has asked for a page more, as one drag at its end does.
  const auto dragToTheEnd = [&](int asked) {
    // Stops at the first new request, so a drag too many does not ask for two pages at once. If
    // six drags bring none, it goes on and the page count below tells of it.
    for (int drag = 0; drag < 6 && pages() == asked; ++drag) _Ui.Drag("BuyItemList", {0, 600}, 0.3);
    _Ui.Run(0.3);
    _Ui.WaitForHidden("SimpleServerProgress");
  };
  const int asked = pages();
  // The end of the first page has to be read before dragging, since the list grows with the next
  // page. Standing at or beyond it afterwards shows that the list did not jump back to the top
  // when the rows came.
  const float end = list.MaxPosition().y;
  dragToTheEnd(asked);
  const bool came = SeenWithin(
      _Ui, [&] { return listed() == server; }, 3);
  const float at = list.Position().y;
  const size_t shown = ListedSeqs(rows).size();
  // The page after is empty: it ends the paging, and the list keeps its rows without the empty list's message.
  dragToTheEnd(pages());
  const std::vector<int64_t> after = listed();
  const bool empty = _Ui.IsShown("EmptyBuyItemMsg");
  // The count after the empty page. One more drag at the end must leave it unchanged, which shows
  // that the list knows it has reached the last page.
  const int beyond = pages();
  _Ui.Drag("BuyItemList", {0, 600}, 0.3);
  _Ui.Run(0.3);
  // Back up to the cheapest.
  for (int drag = 0; drag < 6 && list.Position().y > 0; ++drag) _Ui.Drag("BuyItemList", {0, -1500}, 0.3);
  // BuyFromTheMarket looks next for the cheapest listing's row, which has to be on the screen
  // again to be tapped.
  _Ui.Run(0.5);
  // With 1 page asked at the start, the next page makes 2 and the empty one 3, a difference of 2;
  // the last drag must leave it at 3. The listings after the empty page must still equal the
  // server's two pages.
  _Watch.Expect("the market's list dragged to its end showed other than the server's next page",
                came && at >= end - 1 && pages() - asked == 2 && after == server && !empty && pages() == beyond,
                fmt::format("{} listings of the server's {} shown, the list at {:.0f} where its first page ended at "
                            "{:.0f}, {} pages asked; after the empty page {} listings{}, and {} page asked past it",
                            shown, server.size(), at, end, beyond - asked, after.size(),
                            empty ? " under the empty list's message" : "", pages() - beyond));
}

// Searches by word, opens the listings of the one kind of item, and buys the cheapest. The
// listing's own price is the charge expected, and it must have left the list afterwards.
void PaidButtons::BuyFromTheMarket(sandbox::World& world) {
  OpenFromTheMenu("Market");
  TradeShopBuy& buy = TradeShopUI::Instance()->Buy();
  _Ui.WaitUntil([] { return TradeShopUI::IsOpen(); }, "the market");
  // The market's first list has to have arrived before the search is typed; otherwise its late
  // answer could be taken for the result of the search.
  _Ui.WaitUntil([&] { return buy.Rows().Count() > 0 && !ShopManager::Instance()->IsLastListReq(); }, "the listings");
  _Ui.WaitForHidden("SimpleServerProgress");
  // The ingots by a word search, and their listings by a tap on their row.
  _Ui.Type("InputFieldSearch", "iron");
  _Ui.Tap("SearchBtn");
  _Ui.WaitUntil([&] { return buy.SearchStep() == 1 && buy.Rows().ShownCount() > 0; }, "the word search");
  _Ui.Run(0.3);
  _Ui.Tap("Step1Btn");
  // Step 1 lists kinds of items and step 3 the single listings. The step and the rows are both
  // awaited, since the step alone does not say that its rows are there.
  _Ui.WaitUntil([&] { return buy.SearchStep() == 3 && buy.Rows().ShownCount() > 0; }, "the ingots' listings");
  _Ui.WaitForHidden("SimpleServerProgress");
  _Ui.Run(0.3);
  DragTheListingsToTheirEnd(world);
  // A copy, so that its sequence and price can still be compared after the purchase has removed
  // the listing from the list.
  const TradeShopBuyEntry listing = buy.Rows().ShownAt(0);
  ASSERT_EQ(listing.ItemIndex, kIronIngot);
  // The row of that listing, among the list's rows.
  SceneObject* row = nullptr;
  for (SceneObject* object : _Ui.Find("BuyItemList").Subtree()) {
    const auto view = object->Get<TradeShopBuyItemView>();
    // Inactive row objects are passed over, as they may still carry an entry while showing
    // nothing. Matching by sequence makes sure that the row tapped is the listing whose price is
    // checked.
    if (view && object->ActiveInHierarchy() && view->Entry().TradeTableSeq == listing.TradeTableSeq) row = object;
  }
  ASSERT_TRUE(row) << "the cheapest listing has no row on the screen: " << WhatIsSeen();
  _Ui.Tap(*row->Find("Step3Btn"));
  _Ui.WaitForShown("BuyWindow");
  _Ui.Run(0.3);
  const int32_t money = static_cast<int32_t>(TableManager::Vars()->TradeShop_Sell_Goods_Id);
  const int64_t diamonds = CountOf(money);
  const int asked = _Script.Count(PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ);
  const bool doubled = Press("the listing's Buy", "BuyBtn", PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ);
  _Ui.WaitUntil([&] { return CountOf(money) < diamonds; }, "the purchase");
  // The purchase shows in two places, the purse and the settling tab. Waiting for both keeps the
  // checks from running between the two updates.
  _Ui.WaitUntil([] { return TradeShopUI::Instance()->Settle().RowCount() > 0; }, "the goods on the settling tab");
  _Ui.WaitForHidden("SimpleServerProgress");
  _Ui.Run(1);
  ExpectOnce(doubled, PacketID::CTS_TRADE_SHOP_ITEM_BUY_REQ, asked, diamonds - CountOf(money), listing.NeedCost);
  EXPECT_EQ(CountOf(money), _Hero.inventory.CountOf(money)) << "the listing's price is not the server's";
  ExpectShown(doubled, !_Ui.IsShown("BuyWindow") && !buy.Rows().FindListing(listing.TradeTableSeq),
              fmt::format("the buy window {}, the listing {}", _Ui.IsShown("BuyWindow") ? "stands" : "is closed",
                          buy.Rows().FindListing(listing.TradeTableSeq) ? "still listed" : "gone"));
  CloseEveryWindow(_Ui);
}

// Finds the first quick slot that a finger could really reach, by asking the canvas what lies at
// the slot's centre. Returns null when there is no bar or every slot is hidden or covered, so
// callers have to check the result.
Ref<SceneObject> ReachableQuickSlot() {
  const Ref<QuickSlotController> bar = QuickSlotController::Instance();
  if (!bar) return nullptr;
  for (int number = 0; number < bar->quickSlotViewList.Count(); ++number) {
    SceneObject& slot = bar->quickSlotViewList[number]->Object();
    if (!RectTransform::Of(slot).IsShown()) continue;
    const Ref<SceneObject> hit = HitTestUi(RectTransform::Of(slot).ScreenRect().Center());
    // A hit on the slot itself or on something inside it, such as its icon, counts as reaching it.
    // Anything else is a window or control lying over the slot.
    if (hit && (hit == &slot || hit->IsWithin(slot))) return &slot;
  }
  return nullptr;
}

// Lets another player invite the hero to a party and has her decline. The other player and his
// party are made at the first call and kept, so later calls send just the invitation. Since she
// declines each time, she is free to be invited again.
void Inviter::InviteAndBeRefused(const std::string& hero) {
  if (!_Bobby) {
    // A character that has played before is brought in again instead of creating a second Bobby;
    // only without one is a new gunner made.
    _Bobby = _Played ? std::make_unique<OtherPlayer>(_Ui, _Sandbox, *_Played)
                     : std::make_unique<OtherPlayer>(_Ui, _Sandbox, kGunner, "Bobby");
    _Played = &_Bobby->Character();
    _Bobby->EnterWorld();
  }
  if (!_Leads) {
    _Bobby->Send(CTS_PARTY_CREATE_REQT{});
    _Bobby->Await<STC_PARTY_CREATE_ACK>();
    _Leads = true;
  }
  _Bobby->Send(CTS_PARTY_INVITE_REQT{.ResCharName = hero});
  // The server has taken the invitation once this arrives, but the hero's window comes by her own
  // connection and is awaited separately below.
  _Bobby->Await<STC_PARTY_INVITE_ACK>();
  _Ui.WaitForShown("ReceivePartyWindow");
  _Ui.Run(0.3);
  _Ui.Tap("RecInviteCancelBtn");
  _Ui.WaitForHidden("ReceivePartyWindow");
}

// Puts up to two players beside the hero, has each say a line, and watches frame by frame that
// names and balloons stay with their own units. others must not exceed the two places in kBeside.
// All of them are gone from the map before this returns, so that they do not get in the way of
// later moves.
void Passersby::StandBy(RoadWatch& watch, int others) {
  const Ref<Unit2D> hero = EntityManager::MyUnit();
  ASSERT_TRUE(hero);
  const int32_t map = NetworkClient::Instance()->MapIndex;
  // Off her own spot, over whose name the others' rise as far as they must, and close to one another.
  const Vec3 kBeside[] = {{-1.0f, 0, 0.5f}, {-0.5f, 0, 1.4f}};
  std::vector<std::unique_ptr<OtherPlayer>> players;
  for (int at = 0; at < others; ++at) {
    // Each comes once, with a name of his own.
    players.push_back(std::make_unique<OtherPlayer>(_Ui, _Sandbox, kGunner, fmt::format("Passer{}", ++_Came)));
    // The map is set before he enters, so that he appears on the hero's map; his exact place is
    // set after entering, when he is in the world to be moved.
    sandbox::Staging(_Sandbox.World(), players.back()->Character()).MoveToMap(map);
    players.back()->EnterWorld();
    sandbox::Staging(_Sandbox.World(), players.back()->Character()).Place(hero->Position() + kBeside[at]);
    const int32_t id = players.back()->EntityId();
    // A unit still spawning is not yet in its final state, so the watch begins only after each has
    // finished.
    _Ui.WaitUntil([id] { return EntityManager::FindUnit(id) && !EntityManager::FindUnit(id)->IsSpawning(); },
                  "a player beside the hero");
  }
  // Each says a line in Nearby, which stands in his balloon from the frame after the phone hears it to the end of its
  // time; they stand by her until then, and at every frame, once what stands astray has had the grace to settle,
  // nothing does.
  const double playTime = TableManager::Vars()->Chatting_NormalPlayTime;
  // Keyed by the speaker's name, with the time and words of his latest line. The names have to
  // differ for the count below to reach the number of players.
  std::map<std::string, std::pair<double, std::string>> heard;
  std::vector<std::string> astray;
  std::optional<double> since;
  double astrayFor = 0;
  {
    // The subscription and the frame callback hang on this scope and end with the block, before
    // the players leave. Their going would otherwise be watched too.
    Scope standing;
    ChatManager::Instance()->Heard.Subscribe(&standing, [&](const ChatHeard& line) {
      if (line.Type == TBL::ChattingType_Normal) heard[line.Sender] = {Clock::UnscaledNow(), line.Text};
    });
    TitleBarWatch bars;
    _Ui.AfterEachFrame(&standing, [&] {
      const double now = Clock::UnscaledNow();
      std::map<std::string, std::string> speaking;
      for (const auto& [nick, line] : heard) {
        // The margins leave out the frames in which a balloon is just coming or going. Heard at
        // 10.0 with a play time of 5, the line is expected from 10.05 to 14.9.
        if (now >= line.first + 0.05 && now <= line.first + playTime - 0.1) speaking.emplace(nick, line.second);
      }
      const std::vector<std::string>& seen = bars.Look(speaking);
      // One good frame starts the count anew, so only what stands astray without a break for the
      // whole grace is reported.
      if (seen.empty()) return since.reset();
      if (!since) since = now;
      // Only the first lasting case is kept, so the message tells how it began and is not
      // overwritten by later frames.
      if (now - *since >= RoadWatch::kGrace && astray.empty()) {
        astray = seen;
        astrayFor = now - *since;
      }
    });
    for (const auto& player : players) {
      player->Send(CTS_NORMAL_CHATTING_NTFT{.Message = fmt::format("Hello from {}!", player->Character().nick)});
    }
    // The lines have to be heard before the play time is counted; otherwise the run below could
    // end while a balloon is still up.
    _Ui.WaitUntil([&] { return heard.size() == players.size(); }, "the passers-by's lines heard");
    _Ui.Run(playTime);
  }
  watch.Expect("a name, mark, bar or balloon stands by another unit", astray.empty(),
               fmt::format("for {:.1f} s: {}", astrayFor, fmt::join(astray, "; ")));
  // Each logs out, which takes him off the map; a dropped connection alone would leave him standing there.
  for (const auto& player : players) {
    _Sandbox.World().LeaveWorld(player->Character().account);
    player->Leave();
  }
  // The units leave the client some time after the server has let the players go. Returning
  // earlier would leave them standing in the next move's way.
  _Ui.WaitUntil(
      [&] {
        return std::ranges::none_of(
            players, [](const auto& player) { return static_cast<bool>(EntityManager::FindUnit(player->EntityId())); });
      },
      "the players beside the hero gone");
  _Ui.Run(1);
}

// Opens the options from the menu and closes them again without changing any. Waiting for the tabs
// to be hidden leaves the field clear for the next move.
void OpenAndCloseTheOptions(GameDriver& ui) {
  if (!ui.IsShown("ExtendMenu")) ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Options");
  ui.WaitForShown("OptionTabs");
  ui.Run(0.5);
  ui.Tap("Option/CloseBtn");
  ui.WaitForHidden("OptionTabs");
  ui.Run(0.5);
}

void SaveAndWakeAgain(GameDriver& ui) {
  ui.Tap("PowerSavingBtn");
  ui.WaitUntil([] { return PowerSavingModeUI::IsOn(); }, "the power-saving screen");
  ui.Run(1);
  // A level drag across 700 units of the screen's width wakes the game; a tap is not what is tried
  // here.
  ui.DragBetween({200, 300}, {900, 300});
  ui.WaitUntil([] { return !PowerSavingModeUI::IsOn(); }, "the game back from power saving");
  ui.Run(0.5);
}

// Goes out to the character selection and comes back as the same hero. The remembered place of the
// titles belongs to the scene just left, so it is forgotten once she is back.
void ChangeHeroAndBack(GameDriver& ui, const std::string& nick) {
  if (!ui.IsShown("ExtendMenu")) ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Change Hero");
  ui.WaitForScene(scene_names::kSelectCharacter);
  ui.EnterAs(nick);
  ForgetTheTitlesPlace();
}

// Acts out the app being killed: the driver is destroyed and built anew in the same storage, so
// the caller's reference stays usable. The sandbox lives on as the server, and the same data
// folder carries over what the phone had saved. phone and nick must not point into the driver,
// since they are read after it has been destroyed.
void KillAndStartAgain(GameDriver& ui, Sandbox& sandbox, const std::filesystem::path& phone, const std::string& nick) {
  // The old driver has to be gone before the new one is built, as both use the same memory.
  std::destroy_at(&ui);
  std::construct_at(&ui, sandbox, PhoneSetup{.dataFolder = phone});
  ui.Launch();
  ui.WaitForTitle();
  ui.GoToCharacters();
  ui.EnterAs(nick);
  ForgetTheTitlesPlace();
}

}  // namespace farland
