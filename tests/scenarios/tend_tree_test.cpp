/*
 * Plays the tend tree window through its buttons against a sandbox server and checks that the
 * window, the client's own state and the sandbox's character agree. A scenario puts a character
 * into the world, waits until she is free and, but for the one that needs the tree unbuilt, opens
 * the window by the menu. Taps send requests, while Script() pushes messages to the client or
 * delays, refuses and cuts requests. Answers arrive frames later, so a check of their effect
 * follows a wait or a stretch of run time.
 */
#include "ui/features/character/view/tend_tree_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/tend_ability_table.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/on_demand.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/unit_state.h"
#include "sandbox/game/character_sheet.h"
#include "tests/scenarios/item_scenario.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"
#include "ui/features/character/state/tend_commands.h"

namespace farland {
namespace {

// A node's row index is its group times 100 plus its level: the first level of kVigor is 101 * 100
// + 1 = 10101. The other two are item indexes, which the inventory turns into the ItemSeq that a
// request names.
constexpr int kVigor = 101, kOrdealCoin = 11040108, kIngot = 11050101;

// Dereferenced without a check, so it may be called only once the window is built, as after
// OpenTree.
TendTreeUI& Window() { return *TendTreeUI::Instance(); }
int32_t Ability(TBL::AbilityType type) { return CharacterInfo::Instance()->GetAbility(type); }

// How opaque the groups that hold an object let it be drawn.
float GroupAlpha(const SceneObject& object) {
  // The alphas multiply from the object itself up to the root: groups of 0.5 and 0.8 give 0.4, one
  // group at 0 hides all under it, and with no group the result stays 1.
  float alpha = 1;
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    if (const auto group = at->Peek<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha;
}

class TendTree : public ItemScenario {
 protected:
  void OpenTree() {
    // The taps wait for the map's banner to go, and the run at the end gives the window time to
    // open before a test reads it.
    ui.WaitForHidden("MapBanner");
    ui.Tap("ExtendBtn");
    ui.TapText("Tend Tree");
    ui.Run(0.4);
  }
};

TEST_F(TendTree, ANodeIsRaisedAndCountsOnItsSide) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  OpenTree();
  ASSERT_TRUE(Window().Opened());
  // An assertion that ends the test, as the next line reads through this pointer.
  ASSERT_TRUE(Window().SelectTendAbility());
  EXPECT_EQ(Window().SelectTendAbility()->Group, static_cast<uint32_t>(kVigor));
  EXPECT_EQ(ui.TextOf("NextValue"), "20");
  EXPECT_EQ(Window().ActiveRowCount(), 0);
  EXPECT_TRUE(ui.IsShown("NoActiveStats"));
  // The cost of a step is the next level's, and so is the item that pays it.
  EXPECT_EQ(Window().BaseResourceSeq(), anna.inventory.FindByIndex(kOrdealCoin)->ItemSeq);
  EXPECT_EQ(Window().SelectResourceSeq(), anna.inventory.FindByIndex(kIngot)->ItemSeq);

  // Both are read before the tap, so the checks below measure the raise alone, whatever the
  // character started with.
  const int32_t hp = Ability(TBL::AbilityType_Hp);
  const int64_t coins = anna.inventory.CountOf(kOrdealCoin);
  ui.Tap("StatLevelupBtn");
  // The tap only sends the request. The list in UserInfo may be read at its front only after this
  // wait has seen a row in force.
  ui.WaitUntil([] { return Window().ActiveRowCount() == 1; }, "the new level");
  EXPECT_EQ(UserInfo::Instance()->TendTreeList.front().tendAbilityIndex, kVigor * 100 + 1);
  EXPECT_EQ(anna.inventory.CountOf(kOrdealCoin), coins - 10);
  EXPECT_EQ(Ability(TBL::AbilityType_Hp), hp + 20);
  EXPECT_EQ(Window().SelectTendAbility()->AbilityLevel, 1u);
  EXPECT_TRUE(ui.Shows("Raised!"));
  EXPECT_TRUE(tend::HoldsBattlePower()) << "the battle power waits for the result to show";
  EXPECT_FALSE(ui.IsShown("BattlePowerBase"));
  // The result's glow swells behind its banner and fades with it; the raised node bursts for a second.
  const std::vector<Ref<TendTreeStatBtn>> nodes = Window().Object().GetAllInChildren<TendTreeStatBtn>();
  // A button may have no row, so that is tested before its index is read.
  const auto raised = std::ranges::find_if(
      nodes, [](const Ref<TendTreeStatBtn>& node) { return node->Row() && node->Row()->Index == kVigor * 100 + 1; });
  ASSERT_NE(raised, nodes.end());
  const Ref<TendTreeStatBtn> node = *raised;
  double shown = 0;
  for (const double at : {0.05, 0.2, 0.5, 0.85}) {
    // The times count from the start of the loop, while Run takes a duration. The exchange yields
    // the previous time and stores the new one, so the runs last 0.05, 0.15, 0.3 and 0.35 s.
    ui.Run(at - std::exchange(shown, at));
    ui.Screenshot(fmt::format("tend_success_{:03.0f}", at * 100));
    ASSERT_TRUE(node->LevelUpBurst() && node->LevelUpBurst()->ActiveInHierarchy())
        << "the raised node's burst shows at " << at << " s";
    EXPECT_GT(GroupAlpha(*node->LevelUpBurst()), 0.5f) << "nothing around the burst hides it";
  }
  // Goes on from 0.85 s, so this runs 0.35 s more, past the burst's second but still within the
  // result's time.
  ui.Run(1.2 - shown);
  shown = 1.2;
  EXPECT_FALSE(node->LevelUpBurst()) << "the burst is let go after a second";
  ui.Run(1.6 - shown);
  EXPECT_FALSE(ui.Shows("Raised!"));
  EXPECT_FALSE(tend::HoldsBattlePower());
  EXPECT_TRUE(ui.IsShown("BattlePowerBase")) << "then the gain shows";
  ui.Screenshot("tend");
  ExpectSameItems(anna);

  // On the wicked side a kind node no longer counts.
  Script().Push(STC_UPDATE_TEND_VALUE_NTFT{.EntityID = Me().EntityId, .Tend = -40});
  ui.WaitUntil([] { return CharacterInfo::Instance()->CharInfo.CharTend.Get() < 0; }, "the tend");
  // The node keeps its level; only its 20 HP drop out, which brings the value back to the one
  // before the raise.
  EXPECT_EQ(Ability(TBL::AbilityType_Hp), hp);
}

// The side's nodes count from the moment the tend crosses zero, whichever way it moves, although the tree has never
// been opened.
TEST_F(TendTree, EveryMoveOfTheTendAcrossZeroCountsTheSidesNodesBeforeTheTreeIsOpened) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  // The last move below is a kill, whose message names a dead unit, so another player must stand
  // in the world and be known to the client first.
  OtherPlayer bob(ui, sandbox, kGunner, "Bobby");
  bob.EnterWorld();
  WaitForUnit(bob.EntityId());
  WaitUntilFree();
  // Once the entry has settled, the top menu tells the weight and the player panel keeps the tend band's buff.
  ui.WaitUntil([&] { return !ui.TextOf("WeightRatio").empty(); }, "the settled entry");
  // Taken only after the entry has settled: a later change to HP would shift every expectation
  // below, which are all this value or 20 more.
  const int32_t hp = Ability(TBL::AbilityType_Hp);
  // The raise is asked for directly, since opening the window to tap its button would build the
  // tree that the end of this test expects unbuilt.
  tend::ReqLevelUp(kVigor * 100 + 1,
                   {.baseItemSeq = anna.inventory.FindByIndex(kOrdealCoin)->ItemSeq,
                    .secondItemSeq = anna.inventory.FindByIndex(kIngot)->ItemSeq},
                   {}, {});
  ui.WaitUntil([&] { return Ability(TBL::AbilityType_Hp) == hp + 20; }, "the kind node's worth");

  const int32_t me = Me().EntityId;
  const auto told = [&](int16_t tend) { Script().Push(STC_UPDATE_TEND_VALUE_NTFT{.EntityID = me, .Tend = tend}); };
  const auto defended = [&](int16_t tend) { Script().Push(STC_SELF_DEFENSE_TEND_NTFT{.EntityID = me, .Tend = tend}); };
  // Here the new tend travels in the dead unit's entry, and the player is named as the attacker
  // rather than as the entity.
  const auto killed = [&](int16_t tend) {
    Script().Push(STC_DIE_BRCT{
        .DeathUserInfoList = {DeathUserInfoT{.EntityId = bob.EntityId(), .AttackerID = me, .Tend = tend}}});
  };
  struct Move {
    const char* how;
    std::function<void(int16_t)> push;
    int16_t tend;
    int32_t hp;
  };
  // Each move lands on the other side from the one before: 10 to -40, -5 and -300 lose the 20 HP,
  // while 10 and 0 bring them back, so a tend of exactly 0 still counts as the kind side. No value
  // repeats, so the wait below can't be met by the previous move's tend.
  for (const Move& move :
       {Move{"told", told, -40, hp}, Move{"told", told, 10, hp + 20}, Move{"in self-defence", defended, -5, hp},
        Move{"told", told, 0, hp + 20}, Move{"by a kill", killed, -300, hp}}) {
    SCOPED_TRACE(::testing::Message() << move.how << " " << move.tend);
    move.push(move.tend);
    ui.WaitUntil([&] { return CharacterInfo::Instance()->CharInfo.CharTend.Get() == move.tend; }, "the tend");
    EXPECT_EQ(Ability(TBL::AbilityType_Hp), move.hp);
  }
  ui.Screenshot("tend_turned_before_the_tree");
  EXPECT_TRUE(OnDemandLayout::Waits("TendTreeUI")) << "the tree is still unbuilt";
}

// A second tap while a raise is out pays for nothing: the screen waits for the result, which shows its full time.
TEST_F(TendTree, ADoubleTapRaisesOnceAndItsResultShowsItsTime) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenTree();
  const int64_t coins = anna.inventory.CountOf(kOrdealCoin);
  // The delay outlasts the 0.07 s between the first two taps, so the second lands while the raise
  // is still unanswered.
  Script().Delay(PacketID::CTS_TEND_ABILITY_UP_REQ, 0.3);
  // Where a finger taps: the button, or what covers it by then.
  const Vec2 button = RectTransform::Of(ui.Find("StatLevelupBtn")).ScreenRect().Center();
  ui.TapAt(button);
  ui.Run(0.07);
  ui.TapAt(button);
  ui.WaitUntil([this] { return ui.Shows("Raised!"); }, "the result");
  ui.Run(1.2);
  EXPECT_TRUE(ui.Shows("Raised!")) << "the result stays up for its time";
  // A third tap, while the result is up, must not ask for a raise either; the second that follows
  // gives a stray request time to arrive before they are counted.
  ui.TapAt(button);
  ui.Run(1);
  EXPECT_EQ(Script().Received<CTS_TEND_ABILITY_UP_REQ>().size(), 1u);
  EXPECT_EQ(anna.inventory.CountOf(kOrdealCoin), coins - 10);
  EXPECT_EQ(Window().SelectTendAbility()->AbilityLevel, 1u);
  EXPECT_FALSE(ui.IsShown("BlockScreen")) << "the next raise may be asked";
}

// The chance that the rate item adds reads as the table means it: 2,500,000 is 25 %.
TEST_F(TendTree, TheRateItemTellsAWholeChance) {
  PlayAs(kFighter);
  WaitUntilFree();
  Script().Push(STC_TEND_ABILITY_LIST_NTFT{
      .TendAbilityInfoList = {TendAbilityInfoT{.TendAbilityGroup = kVigor, .TendAbilityLevel = 2}}});
  ui.Run(0.2);
  OpenTree();
  // The texts below belong to this node's step from level 2, so a different selection would make
  // them meaningless.
  ASSERT_EQ(Window().SelectTendAbility()->Group, static_cast<uint32_t>(kVigor));
  EXPECT_EQ(ui.TextOf("SuccessPer"), "50%");
  EXPECT_EQ(ui.TextOf("RateItemDesc"), "Adds 25% to the chance.");
  ui.Screenshot("tend_rate_item");
}

// The switch shows the player's choice until the server answers it: a refused or failed change leaves it there, and
// the flag as the server holds it. The window sets the switch from the flag once, as it starts.
TEST_F(TendTree, ARefusedOrFailedKeepTendLeavesTheSwitchWhereThePlayerPutIt) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  OpenTree();
  // The reference is held while the window closes and opens again, so it relies on the toggle
  // living on in between.
  const Toggle& keep = ui.Get<Toggle>("KeepTendToggle");
  ASSERT_FALSE(keep.IsOn());
  // What the switch shows, and the flag as the client and the server hold it.
  const auto switchAndFlag = [&] {
    // The flag is the switch's opposite: it says that the tend is eaten, so keep-tend is on where
    // the flag is false.
    return fmt::format("the switch {}, keep-tend {} where the server holds it {}", keep.IsOn() ? "on" : "off",
                       UserInfo::Instance()->IsEatTend ? "off" : "on",
                       sandbox::SheetOf(anna).TendEatFlag ? "off" : "on");
  };
  // Takes the switch and the flag apart, as they may differ: after a refusal the switch is on
  // while client and server still eat, which is stands(true, true).
  const auto stands = [&](bool on, bool eats) {
    return keep.IsOn() == on && UserInfo::Instance()->IsEatTend == eats && sandbox::SheetOf(anna).TendEatFlag == eats;
  };
  Script().Refuse(PacketID::CTS_TEND_EAT_SET_REQ, ErrorCode::State_Error);
  ui.Tap("KeepTendToggle");
  ExpectSeen("a refused keep-tend change went untold",
             SeenWithin(ui, [this] { return ui.Shows("You cannot do that right now."); }),
             "no \"You cannot do that right now.\" after the switch was turned on");
  ExpectSeen("a refused keep-tend change moved the switch from where the player put it", stands(true, true),
             switchAndFlag());
  ui.Screenshot("tend_keep_refused");
  ui.Tap("CloseTendTree");
  ui.Run(0.5);
  OpenTree();
  ExpectSeen("the tree opened again set the switch afresh", stands(true, true), switchAndFlag());

  ui.Tap("KeepTendToggle");
  // The count includes the refused request, so 2 means that this one has reached the server. Its
  // answer is still on the way, hence the short run after it.
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_TEND_EAT_SET_REQ) == 2; }, "the second change");
  ui.Run(0.3);
  ExpectSeen("an answered keep-tend change left the switch otherwise than the server's answer", stands(false, true),
             switchAndFlag());
  // The switch is off here, so the next tap turns it on and its request meets the cut. The flag
  // therefore stays as it was until the connection is back.
  Script().CutOn(PacketID::CTS_TEND_EAT_SET_REQ);
  ui.Tap("KeepTendToggle");
  ui.TapWhenReady("GlobalOk");
  ui.WaitUntil([&] { return anna.IsOnline(); }, "the connection back");
  WaitUntilFree();
  ExpectSeen("a failed keep-tend change moved the switch from where the player put it", stands(true, true),
             switchAndFlag());

  // The switch already stands on, so a single tap would ask for off. The first tap turns it off
  // and the second on again, and only the last request changes the flag, to false.
  ui.Tap("KeepTendToggle");
  ui.Tap("KeepTendToggle");
  ExpectSeen("a keep-tend change that the server took is not shown",
             SeenWithin(ui, [&] { return stands(true, false); }), switchAndFlag());
}

TEST_F(TendTree, AFullTreeAwakensAndTheAwakeningIsReset) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  STC_TEND_ABILITY_LIST_NTFT full;
  // Groups 101 to 108 and 201 to 208, eight for each side, make the 16 active rows that are
  // counted after the reset.
  for (const int32_t first : {101, 201}) {
    for (int32_t group = first; group < first + 8; ++group) {
      full.TendAbilityInfoList.push_back(TendAbilityInfoT{.TendAbilityGroup = group, .TendAbilityLevel = 3});
    }
  }
  Script().Push(full);
  ui.Run(0.2);
  OpenTree();
  ASSERT_TRUE(ui.IsShown("AwakenBtn"));
  ui.Tap("AwakenBtn");
  ui.Run(0.2);
  ui.Tap("SelectAwaken");
  ui.Tap("Button_OK");
  // Waits for the client's state, as the swap from the normal tree to the super tree and the new
  // selection are checked right after it.
  ui.WaitUntil([] { return UserInfo::Instance()->TendAwaken == static_cast<int8_t>(TBL::TendGroupType_Awaken1); },
               "the awakening");
  EXPECT_TRUE(ui.IsShown("SuperTree"));
  EXPECT_FALSE(ui.IsShown("NormalTree"));
  EXPECT_EQ(Window().SelectTendAbility()->Group, 301u);
  EXPECT_EQ(sandbox::SheetOf(anna).TendAbilityAwaken, static_cast<int8_t>(TBL::TendGroupType_Awaken1));

  // The count held before the reset, taken after the awakening so that the difference of 1000 is
  // the reset's cost alone.
  const int64_t price = anna.inventory.CountOf(11040101);
  ui.Tap("ResetBtn");
  ui.Run(0.3);
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return UserInfo::Instance()->TendAwaken == 0; }, "the reset");
  EXPECT_TRUE(ui.IsShown("NormalTree"));
  EXPECT_EQ(anna.inventory.CountOf(11040101), price - 1000);
  EXPECT_EQ(Window().ActiveRowCount(), 16) << "the normal nodes stay";
  ExpectSameItems(anna);
}

}  // namespace
}  // namespace farland
