#include "ui/features/character/view/character_ui_controller.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "protocol/messages/growth.h"
#include "rules/number_texts.h"
#include "sandbox/game/character_sheet.h"
#include "tests/scenarios/item_scenario.h"
#include "ui/features/character/state/stat_allocation_store.h"
#include "ui/features/character/view/char_stats_view_ui.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/buff_ui_controller.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr int kRecruitSword = 10010101, kStatReset = 11090102;

CharacterInfo& Character() { return *CharacterInfo::Instance(); }

class CharacterWindow : public ItemScenario {
 protected:
  void OpenStats() {
    ui.WaitForHidden("MapBanner");
    ui.Tap("UnitStateBtn");
    ui.Run(0.3);
    ui.Tap("StateTab");
    ui.Run(0.2);
  }
};

TEST_F(CharacterWindow, ThePanelShowsThePlayer) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.Run(0.5);
  const int32_t maxHp = Character().GetAbility(TBL::AbilityType_Hp);
  EXPECT_EQ(ui.TextOf("LvText"), "1");
  EXPECT_EQ(ui.Get<ProgressBar>("HpBar").Label().GetText(), fmt::format("{}/{}", maxHp, maxHp));
  EXPECT_EQ(ui.Get<ProgressBar>("ExpGauge").Label().GetText(), "Exp 0%");
  // Under way, the share of the level always has five decimals: 1 and 15 of the first level's 60.
  for (const auto& [exp, text] : {std::pair<uint64_t, const char*>{1, "Exp 1.66667%"}, {15, "Exp 25.00000%"}}) {
    Character().CharInfo.CharExp.Set(exp);
    EXPECT_EQ(ui.Get<ProgressBar>("ExpGauge").Label().GetText(), text);
  }
  Character().CharInfo.CharExp.Set(0);
  EXPECT_TRUE(ui.IsShown("NewStats"));
  EXPECT_GT(Character().CharInfo.CharPower.Get(), 0);
  ui.WaitForText(Helpers::DrawNumber(Character().CharInfo.CharPower.Get()));
  ui.Screenshot("hud");

  // The portrait stands beside what is worn; a second tap closes the window.
  ui.Tap("UnitStateBtn");
  ui.Run(0.4);
  ASSERT_TRUE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_TRUE(ui.IsShown("EquipPanel"));
  ui.Screenshot("character_gear");
  EXPECT_FALSE(ui.Get<Button>("EquipmentEnchant").Interactable());
  ui.Tap("AccessoryTab");
  ui.Run(0.1);
  ui.Tap("CloseBtn");
  ui.Run(0.4);
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());

  // A worn piece can go to the enchant window from here.
  EnchantTheWornWeapon();
  ui.Run(0.4);
  EXPECT_TRUE(EnchantItemController::IsOpen());
  EXPECT_EQ(ui.TextOf("EquipmentName"), "Recruit's Sword") << "the window opens on the chosen piece";
  // A full-screen window, it takes the screen: the character window goes, and the back key closes the enchant window.
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_FALSE(BattleUIController::BottomContentsShown().Get());
  ui.Screenshot("enchant_over_character");
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(EnchantItemController::IsOpen());
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_TRUE(BattleUIController::BottomContentsShown().Get());

  // HP above a new maximum is capped, and the bar is full.
  Character().CharInfo.CharHp.Set(maxHp * 2);
  Character().SumTotalAblity();
  EXPECT_EQ(Character().CharInfo.CharHp.Get(), maxHp);
  EXPECT_FLOAT_EQ(PlayerDataUI::PlayerHPRatio().Get(), 1);
}

// The back key closes the window opened last, and the ability list beside it; then the one under it.
TEST_F(CharacterWindow, TheBackKeyClosesWhatWasOpenedLast) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenStats();
  ui.Tap("StatDetail");
  ui.Run(0.4);
  ASSERT_TRUE(ui.IsShown("StatsDetail"));
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_FALSE(ui.IsShown("StatsDetail"));

  // A window closed by its own button leaves no entry that a later press would be spent on.
  ui.Tap("UnitStateBtn");
  ui.Run(0.4);
  ui.Tap("CloseBtn");
  ui.Run(0.4);
  ui.Tap("SkillBtn");
  ui.Run(0.4);
  ASSERT_TRUE(SkillUIController::IsOpen());
  ui.Tap("UnitStateBtn");
  ui.Run(0.4);
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(CharacterUIController::Instance()->IsShowingUI());
  EXPECT_TRUE(SkillUIController::IsOpen());
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(SkillUIController::IsOpen());

  ui.Tap("InventoryBtn");
  ui.Run(0.4);
  ASSERT_TRUE(Inventory::Instance()->IsOpenInventory());
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(Inventory::Instance()->IsOpenInventory());

  ui.Tap("ChattingBtn");
  ui.Run(0.4);
  ASSERT_TRUE(Chatting::Instance()->IsOpen());
  ui.PressBack();
  ui.Run(0.4);
  EXPECT_FALSE(Chatting::Instance()->IsOpen());
}

TEST_F(CharacterWindow, TheCompactViewAndTheBoostPopupShowTheSameStores) {
  PlayAs(kFighter);
  WaitUntilFree();
  SceneObject& hud = ui.Find("Hud");
  SceneObject& view = Instantiate("ui/character/player_view", &hud);
  ui.Run(0.2);
  EXPECT_EQ(ui.TextOf("ViewName"), "Anna");
  EXPECT_EQ(ui.TextOf("ViewZen"), "5,000");
  const int32_t mp = Character().GetAbility(TBL::AbilityType_Mp);
  EXPECT_EQ(ui.Get<ProgressBar>("ViewMp").Label().GetText(), fmt::format("{}/{}", mp, mp));
  view.Destroy();
  ui.Run(0.1);

  ui.Tap("BoosterBtn");
  EXPECT_TRUE(ui.Shows("Boost level 0"));
  ui.Tap("BoosterHelpBtn");
  EXPECT_TRUE(ui.Shows("1 ~ 200"));
  EXPECT_TRUE(ui.Shows("Better drops"));
  ui.Screenshot("boost_help");
  ui.Tap("CloseBoosterHelp");
  ui.Tap("CloseBooster");
  EXPECT_FALSE(ui.IsShown("BoosterBase"));
}

TEST_F(CharacterWindow, SpendingStatPoints) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenStats();
  const StatAllocationStore& points = *StatAllocationStore::Instance();
  EXPECT_EQ(ui.TextOf("RemainStatPoint"), "5");
  EXPECT_FALSE(ui.Get<Button>("StatConfirm").Interactable());
  const int32_t str = Character().GetAbility(TBL::AbilityType_Str);
  const int32_t nearDmg = Character().GetAbility(TBL::AbilityType_NearDmg);

  // Trial points preview their effect and can be taken back; the order of the first point is the order sent.
  for (const char* button : {"DexUp", "StrUp", "DexUp", "StrUp", "StrDown"}) ui.Tap(button);
  ASSERT_EQ(points.Pending().size(), 2u);
  EXPECT_EQ(points.Pending()[0].StatType, TBL::AbilityType_Dex);
  EXPECT_EQ(points.Pending()[0].StatCount, 2);
  EXPECT_EQ(points.Pending()[1].StatCount, 1);
  EXPECT_EQ(ui.TextOf("RemainStatPoint"), "2");
  EXPECT_EQ(ui.TextOf("StrFigure"), std::to_string(str + 1));
  EXPECT_TRUE(ui.IsShown("StatsDetail"));
  constexpr TBL::AbilityType kFed[]{TBL::AbilityType_NearDmg, TBL::AbilityType_NearHit, TBL::AbilityType_Weight};
  std::vector<int32_t> trial;
  for (const TBL::AbilityType type : kFed) trial.push_back(Character().GetAbilityTest(type));
  ui.Screenshot("character");

  ui.Tap("StatConfirm");
  ui.WaitUntil([&] { return ItemManager::Instance()->StatPoint().Get() == 2; }, "the points to be spent");
  ui.Run(0.2);
  EXPECT_EQ(sandbox::SheetOf(anna).StatStr, 1);
  EXPECT_EQ(sandbox::SheetOf(anna).StatDex, 2);
  EXPECT_EQ(Character().CharExStatsData->StatStr, 1);
  EXPECT_EQ(Character().GetAbility(TBL::AbilityType_Str), str + 1);
  EXPECT_GE(Character().GetAbility(TBL::AbilityType_NearDmg), nearDmg);
  // The ability list keeps what the trial showed once the server has taken the points.
  for (size_t i = 0; i < std::size(kFed); ++i) EXPECT_EQ(Character().GetAbility(kFed[i]), trial[i]) << i;
  ui.Screenshot("character_confirmed");
  EXPECT_TRUE(points.Pending().empty());
  EXPECT_EQ(ui.TextOf("RemainStatPoint"), "2");
  ExpectSameItems(anna);

  // A refusal leaves the trial as it was.
  Script().Refuse(PacketID::CTS_CHARACTER_STAT_UP_REQ, ErrorCode::State_Error);
  ui.Tap("ConUp");
  ui.Tap("StatConfirm");
  ui.Run(0.3);
  EXPECT_EQ(points.Pending().size(), 1u);
  EXPECT_EQ(ui.TextOf("RemainStatPoint"), "1");
}

// A base stat chosen lights the abilities that it feeds: each lit line makes its glow anew, and lets it go when the
// stat is chosen again.
TEST_F(CharacterWindow, TheChosenStatLightsTheAbilitiesItFeeds) {
  PlayAs(kFighter);
  WaitUntilFree();
  OpenStats();
  const auto& rows = CharacterUIController::Instance()->Object().Find("Abilities")->Get<CharStatsViewUI>()->Rows();
  const auto lit = [&] {
    std::vector<Ref<SceneObject>> glows;
    for (const auto& row : rows) {
      if (row->IsHighlighted()) glows.push_back(row->HighlightEffect());
    }
    return glows;
  };
  ui.Tap("StrBtn");
  double shown = 0;
  for (const double at : {0.05, 0.25, 0.7}) {
    ui.Run(at - std::exchange(shown, at));
    ui.Screenshot(fmt::format("stat_relation_{:03.0f}", at * 100));
  }
  const auto glows = lit();
  ASSERT_FALSE(glows.empty());
  for (const auto& glow : glows) EXPECT_TRUE(glow && glow->ActiveInHierarchy()) << "a lit line shows its glow";
  ui.Tap("StrBtn");
  ui.Run(0.1);
  EXPECT_TRUE(lit().empty());
  for (const auto& row : rows) EXPECT_FALSE(row->HighlightEffect()) << "the glows are let go";
}

// The guards' siren turns over its bell while it sounds, and the tip pops up rather than appears.
TEST_F(CharacterWindow, TheSirenAndTheTipMoveWhileTheyShow) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.Run(0.3);
  const Ref<SceneObject> siren = PlayerDataUI::Instance()->GuardSirenEffect();
  ASSERT_TRUE(siren) << "the siren's effect is made with the panel";
  EXPECT_FALSE(siren->ActiveInHierarchy());
  Publish(GuardCognitionShown{.on = true});
  std::vector<float> alphas;
  double shown = 0;
  for (const double at : {0.05, 0.3, 0.55}) {
    ui.Run(at - std::exchange(shown, at));
    alphas.push_back(siren->GetInChildren<Image>()->Alpha());
    ui.Screenshot(fmt::format("guard_siren_{:03.0f}", at * 100));
  }
  EXPECT_TRUE(siren->ActiveInHierarchy());
  EXPECT_NE(alphas[0], alphas[1]) << "the siren's light swells and wanes";
  Publish(GuardCognitionShown{.on = false});
  ui.Run(0.1);
  EXPECT_FALSE(siren->ActiveInHierarchy());

  ui.Tap("OnTipBtn");
  ui.Run(0.05);
  const float early = ui.Find("Tip").LocalScale().x;
  ui.Screenshot("tip_opening");
  ui.Run(0.4);
  EXPECT_LT(early, 0.99f) << "the tip grows into place";
  EXPECT_FLOAT_EQ(ui.Find("Tip").LocalScale().x, 1.f);
  ui.Run(2);
  EXPECT_FALSE(ui.IsShown("Tip"));
}

TEST_F(CharacterWindow, AResetGivesThePointsBackAndEndsTheQuestion) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.inventory.Add(World(), kStatReset, 2);
  sandbox::SheetOf(anna).StatStr = 2;
  sandbox::SheetOf(anna).StatDex = 1;
  EnterWorld(anna);
  WaitUntilFree();
  const int64_t points = Items().StatPoint().Get(), resets = Items().StatResetPoint().Get();
  const int32_t str = Character().GetAbility(TBL::AbilityType_Str);
  OpenStats();
  ui.Tap("StatDetail");
  ui.Run(0.3);
  ASSERT_TRUE(ui.IsShown("StatsDetail"));
  EXPECT_FALSE(ui.Shows("(+"));
  ui.Tap("StatReset");
  ui.WaitForShown("NeedResourceWindow");

  // The answer also closes a question that is open when it comes.
  Script().Delay(PacketID::CTS_USE_ITEM_REQ, 1);
  ui.Tap("Button_Accept");
  PopupController::Instance()->OnYesOrNotWindow(true, "Leave the party?");
  ASSERT_TRUE(ui.IsShown("YesOrNotWindow"));
  ui.WaitUntil([&] { return Items().StatPoint().Get() == points + 3; }, "the points to come back");
  ui.Run(0.2);
  EXPECT_FALSE(ui.IsShown("YesOrNotWindow"));
  EXPECT_EQ(sandbox::SheetOf(anna).StatStr, 0);
  EXPECT_EQ(Character().CharExStatsData->StatStr, 0);
  EXPECT_EQ(Character().CharExStatsData->StatDex, 0);
  EXPECT_EQ(Character().GetAbility(TBL::AbilityType_Str), str - 2);
  EXPECT_EQ(Items().StatResetPoint().Get(), resets - 1);
  // The open ability list shows the figures after the reset, not the points taken back as gains.
  EXPECT_EQ(Character().GetAbilityTest(TBL::AbilityType_Str), str - 2);
  EXPECT_FALSE(ui.Shows("(+")) << ui.ScreenText();
  ExpectSameItems(anna);
}

TEST_F(CharacterWindow, DeletingRefusesWornAndKeptItems) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenBag();
  CharacterUIController& window = *CharacterUIController::Instance();
  // The popups' own delete window asks the bag for its selection too.
  PopupController& popups = *PopupController::Instance();
  TapItem(kRecruitSword);
  popups.OpenDeleteItemWindow(true);
  EXPECT_FALSE(ui.IsShown("DeleteItemWindow"));
  ui.Tap("Button_OK");
  TapItem(kPotion);
  popups.OpenDeleteItemWindow(true);
  EXPECT_TRUE(ui.IsShown("DeleteItemWindow"));
  ui.Tap("DeleteCancel");
  EXPECT_FALSE(ui.IsShown("DeleteItemWindow"));
  // Its accept throws one away, and the server's answer closes it.
  popups.OpenDeleteItemWindow(true);
  ui.Tap("DeleteAccept");
  ui.WaitForHidden("DeleteItemWindow");
  ExpectSameItems(anna);

  TapItem(kRecruitSword);
  window.OpenItemDelete();
  EXPECT_TRUE(ui.Shows("Take the item off"));
  ui.Tap("Button_OK");
  TapItem(kPotion);
  window.OpenItemDelete();
  EXPECT_TRUE(ui.Shows("Amount"));
  ui.Tap("Ok");
  ui.Run(0.2);
  EXPECT_EQ(Script().Count(PacketID::CTS_DELETE_ITEM_REQ), 1);  // the popup's alone: none for no amount

  window.OpenItemDelete();
  ui.Tap("Max");
  ui.Tap("Ok");
  EXPECT_TRUE(ui.Shows("Discard 49"));
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return !anna.inventory.FindByIndex(kPotion); }, "the deletion");
  ExpectSameItems(anna);
}

}  // namespace
}  // namespace farland
