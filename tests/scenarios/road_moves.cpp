#include "tests/scenarios/road_moves.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <memory>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "net/client/network_client.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/party.h"
#include "protocol/messages/shop.h"
#include "protocol/packet_id.h"
#include "sandbox/field/staging.h"
#include "startup/scene_names.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/scenario.h"
#include "tests/scenarios/title_bars.h"
#include "ui/features/cash_shop/view/cash_product_slot.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/character/view/restoration_ui.h"
#include "ui/features/character/view/tend_tree_ui.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/options/view/power_saving_mode_ui.h"
#include "ui/framework/reward_displayer.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

void DoubleTap(UiDriver& ui, std::string_view name) {
  const Vec2 at = RectTransform::Of(ui.Find(name)).ScreenRect().Center();
  ui.TapAt(at);
  ui.TapAt(at);
}

void TapOrDoubleTap(UiDriver& ui, Road& road, std::string_view what, std::string_view name) {
  if (road.OnceIn(fmt::format("  {} double-tapped", what), 3)) {
    DoubleTap(ui, name);
  } else {
    ui.Tap(name);
  }
}

namespace {

// A server's answer takes a moment, in which a second tap lands.
constexpr double kAnswerTakes = 0.3;

int64_t CountOf(int64_t item) { return ItemManager::Instance()->GetItemCountByIndex(static_cast<int32_t>(item)); }

void OpenFromTheMenu(GameDriver& ui, std::string_view entry) {
  if (!ui.IsShown("ExtendMenu")) ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText(entry);
  ui.Run(0.6);
}

}  // namespace

void RaiseATendNode(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero) {
  OpenFromTheMenu(ui, "Tend Tree");
  ASSERT_TRUE(TendTreeUI::Instance()->Opened()) << "the menu's Tend Tree opened no tree";
  const size_t asked = script.Received<CTS_TEND_ABILITY_UP_REQ>().size();
  if (!ui.CanTap("StatLevelupBtn")) {
    road.Note("  nothing left to raise");
  } else {
    script.Delay(PacketID::CTS_TEND_ABILITY_UP_REQ, kAnswerTakes);
    TapOrDoubleTap(ui, road, "the Raise", "StatLevelupBtn");
    ui.WaitUntil([&] { return script.Received<CTS_TEND_ABILITY_UP_REQ>().size() > asked; }, "the raise");
    const auto raise = script.Received<CTS_TEND_ABILITY_UP_REQ>().back();
    const auto level = TableManager::GetTendAbility(raise.TendAbilityIndex);
    ASSERT_TRUE(level);
    const int64_t coins = CountOf(level->BaseItem);
    ui.WaitUntil([&] { return ui.Shows("Raised!") || ui.Shows("It failed"); }, "the raise's result");
    ui.Run(1);
    EXPECT_EQ(script.Received<CTS_TEND_ABILITY_UP_REQ>().size(), asked + 1) << "a double tap raised twice";
    EXPECT_EQ(hero.inventory.CountOf(static_cast<int32_t>(level->BaseItem)), CountOf(level->BaseItem))
        << "the raise's coins are not the server's";
    EXPECT_LE(CountOf(level->BaseItem), coins) << "the raise was paid before it was asked";
    ui.Run(1);
  }
  ui.Tap("CloseTendTree");
  ui.Run(0.8);
}

void RestoreTheFirstLoss(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero) {
  if (!ui.CanTap("RestorationBtn")) return road.Note("  no loss to restore");
  ui.Tap("RestorationBtn");
  ui.Run(0.6);
  RestorationUI& window = *RestorationUI::Instance();
  ASSERT_TRUE(window.Opened());
  const int rows = window.RowCount();
  if (rows == 0) {
    road.Note("  no loss to restore");
  } else {
    ui.Tap(*ui.FindAll("RestorationUI/SelectBtn").front());
    ui.Run(0.3);
    const auto price = static_cast<int32_t>(TableManager::Vars()->PVPRestoration_ExpLoss_ItemIndex);
    const int64_t purse = CountOf(price);
    const uint64_t exp = CharacterInfo::Instance()->CharInfo.CharExp.Get();
    const size_t asked = script.Received<CTS_LOSS_EXP_RESTORE_REQ>().size();
    ui.Tap("RestoreBtn");
    ui.WaitForText("Restore the lost experience?");
    ui.Run(0.3);
    script.Delay(PacketID::CTS_LOSS_EXP_RESTORE_REQ, kAnswerTakes);
    TapOrDoubleTap(ui, road, "the restoration's Accept", "Button_Accept");
    ui.WaitUntil([&] { return window.RowCount() == rows - 1; }, "the restore");
    ui.Run(1);
    EXPECT_EQ(script.Received<CTS_LOSS_EXP_RESTORE_REQ>().size(), asked + 1) << "a double tap restored twice";
    EXPECT_EQ(window.RowCount(), rows - 1);
    EXPECT_EQ(ui.TextOf("ListCnt"), fmt::format("{}/20", rows - 1));
    EXPECT_GT(CharacterInfo::Instance()->CharInfo.CharExp.Get(), exp) << "the experience did not come back";
    EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharExp.Get(), static_cast<uint64_t>(hero.exp));
    EXPECT_EQ(CountOf(price), hero.inventory.CountOf(price)) << "the restore's price is not the server's";
    EXPECT_LT(CountOf(price), purse) << "the restore was not paid";
  }
  ui.Tap("CloseRestoration");
  ui.Run(0.8);
}

void BuyACashPackage(GameDriver& ui, Road& road, sandbox::Script& script, const sandbox::Character& hero) {
  constexpr int32_t kAdventurerPackage = 5003;
  ui.TapWhenReady("ShopBtn");
  ui.Run(0.6);
  ASSERT_TRUE(CashShopUI::IsOpen());
  const auto product = TableManager::GetShop(kAdventurerPackage);
  ASSERT_TRUE(product);
  const int64_t diamonds = CountOf(product->CostItemId);
  const size_t asked = script.Received<CTS_CASH_SHOP_BUY_ITEM_REQ>().size();
  ui.Tap(*CashShopUI::Instance()->GetCashShopSlot(kAdventurerPackage)->Object().Find("SlotBtn"));
  ui.Run(0.3);
  ASSERT_TRUE(CashShopUI::Instance()->BuyPopupShown());
  script.Delay(PacketID::CTS_CASH_SHOP_BUY_ITEM_REQ, kAnswerTakes);
  TapOrDoubleTap(ui, road, "the package's Buy", "BuyOk");
  ui.WaitUntil([&] { return CountOf(product->CostItemId) < diamonds; }, "the purchase");
  ui.WaitUntil([] { return RewardDisplayer::IsOpen(); }, "what it bought, shown");
  ui.Run(1);
  EXPECT_EQ(script.Received<CTS_CASH_SHOP_BUY_ITEM_REQ>().size(), asked + 1) << "a double tap bought twice";
  EXPECT_EQ(CountOf(product->CostItemId), diamonds - product->Cost) << "the package was not paid once";
  EXPECT_EQ(CountOf(product->CostItemId), hero.inventory.CountOf(static_cast<int32_t>(product->CostItemId)));
  EXPECT_FALSE(CashShopUI::Instance()->BuyPopupShown());
  ui.TapAt({640, 100});
  ui.WaitUntil([] { return !RewardDisplayer::IsOpen(); }, "the rewards' close");
  ui.Tap("CashShopUI/CloseBtn");
  ui.Run(0.8);
}

Ref<SceneObject> ReachableQuickSlot() {
  const Ref<QuickSlotController> bar = QuickSlotController::Instance();
  if (!bar) return nullptr;
  for (int number = 0; number < bar->quickSlotViewList.Count(); ++number) {
    SceneObject& slot = bar->quickSlotViewList[number]->Object();
    if (!RectTransform::Of(slot).IsShown()) continue;
    const Ref<SceneObject> hit = HitTestUi(RectTransform::Of(slot).ScreenRect().Center());
    if (hit && (hit == &slot || hit->IsWithin(slot))) return &slot;
  }
  return nullptr;
}

void Inviter::InviteAndBeRefused(const std::string& hero) {
  if (!_Bobby) {
    _Bobby = std::make_unique<OtherPlayer>(_Ui, _Sandbox, kGunner, "Bobby");
    _Bobby->EnterWorld();
    _Leads = false;
  }
  if (!_Leads) {
    _Bobby->Send(CTS_PARTY_CREATE_REQT{});
    _Bobby->Await<STC_PARTY_CREATE_ACK>();
    _Leads = true;
  }
  _Bobby->Send(CTS_PARTY_INVITE_REQT{.ResCharName = hero});
  _Bobby->Await<STC_PARTY_INVITE_ACK>();
  _Ui.WaitForShown("ReceivePartyWindow");
  _Ui.Run(0.3);
  _Ui.Tap("RecInviteCancelBtn");
  _Ui.WaitForHidden("ReceivePartyWindow");
}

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
    sandbox::Staging(_Sandbox.World(), players.back()->Character()).MoveToMap(map);
    players.back()->EnterWorld();
    sandbox::Staging(_Sandbox.World(), players.back()->Character()).Place(hero->Position() + kBeside[at]);
    const int32_t id = players.back()->EntityId();
    _Ui.WaitUntil([id] { return EntityManager::FindUnit(id) && !EntityManager::FindUnit(id)->IsSpawning(); },
                  "a player beside the hero");
  }
  _Ui.Run(1.5);
  const std::vector<std::string> astray = TitleBarsAstray();
  watch.Expect("a name, mark, bar or balloon stands by another unit", astray.empty(),
               fmt::format("{}", fmt::join(astray, "; ")));
  for (const auto& player : players) player->Leave();
  _Ui.Run(1);
}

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
  ui.DragBetween({200, 300}, {900, 300});
  ui.WaitUntil([] { return !PowerSavingModeUI::IsOn(); }, "the game back from power saving");
  ui.Run(0.5);
}

void ChangeHeroAndBack(GameDriver& ui, const std::string& nick) {
  if (!ui.IsShown("ExtendMenu")) ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Change Hero");
  ui.WaitForScene(scene_names::kSelectCharacter);
  ui.EnterAs(nick);
  ForgetTheTitlesPlace();
}

void KillAndStartAgain(GameDriver& ui, Sandbox& sandbox, const std::filesystem::path& phone, const std::string& nick) {
  std::destroy_at(&ui);
  std::construct_at(&ui, sandbox, PhoneSetup{.dataFolder = phone});
  ui.Launch();
  ui.WaitForTitle();
  ui.GoToCharacters();
  ui.EnterAs(nick);
  ForgetTheTitlesPlace();
}

}  // namespace farland
