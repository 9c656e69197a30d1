/*
 * Scenario tests play the client through its real interface against a sandbox world, covering
 * buffs, death and revival, lost connections, a second player and the dungeon clock. A test first
 * puts a character into the world, then causes events from the server side through Staging, Script
 * or another player, and finally reads the outcome from shown objects, client singletons and the
 * count of requests sent. Those effects arrive over later frames, so nearly every cause is
 * followed by a wait on a condition before anything is asserted. The singletons and the connection
 * are shared with the running game, so the order of steps within a test matters.
 */
#include <memory>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/theme.h"
#include "engine/resources/resources.h"
#include "field/buff_manager.h"
#include "field/buff_tooltips.h"
#include "foundation/facts.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "net/transport/service_client.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/field.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/unit_state.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/buff_slots.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/tooltip_manager.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

using ::testing::HasSubstr;

// These ids also appear as text in the object paths below, such as "Buffs/01_1104" for the war cry
// and "Debuffs/01_1052" for the poison, so a changed id needs its paths changed too. 1104 serves
// both as the skill that is cast and as the buff it leaves.
constexpr int kWarCry = 1104, kSecondWind = 1002, kPoison = 1052, kPartyOfTwo = 9012;
constexpr int kSmile = 10100101;
constexpr int kTownSquare = 1101;     // a teleport's end in the town
constexpr int kRepeatMission = 5701;  // a repeat mission that level 5 opens

// Returns a reference to the live values, so each call reads the current state; keep a copy of a
// number if it is to be compared later.
CharInfoClient& Values() { return CharacterInfo::Instance()->CharInfo; }
int32_t Total(TBL::AbilityType type) { return CharacterInfo::Instance()->GetAbility(type); }

// Follows buffs from three sources, a server grant, a cast skill and a standing buff, through the
// icon row, the list and the details until they run out.
TEST_F(FieldScenario, ASkillsBuffShowsCountsAndRunsOut) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  // Granted before she enters the world, so the icon can only be there if entering brings over the
  // buffs already held.
  staging.GrantBuff(kSecondWind);
  EnterWorld(anna);
  EXPECT_TRUE(ui.IsShown("Buffs/01_1002")) << "a buff from before the sign-in";
  WaitUntilFree();

  // Taken with the second wind already granted, so the 20 gained below is the war cry's own share,
  // and the same number serves as the target once it has run out.
  const int32_t speed = Total(TBL::AbilityType_AtkSpeed);
  ASSERT_TRUE(Me().RequestUseSkill(TableManager::GetSkill(kWarCry), false));
  ui.WaitForShown("Buffs/01_1104");
  EXPECT_EQ(Total(TBL::AbilityType_AtkSpeed), speed + 20);
  staging.GrantBuff(kPoison);
  BuffManager::ShowStandingBuff(kPartyOfTwo, true);
  ui.WaitForShown("Debuffs/01_1052");
  EXPECT_TRUE(ui.IsShown("ScreenWarnings/Poison"));
  // The standing buff was put up after the war cry and still comes first in the row; its name
  // starts with 00, the others' with 01.
  EXPECT_EQ(ui.Find("Buffs/00_9012").SiblingIndex(), 0);
  ui.Run(3);
  ui.Screenshot("buffs");

  ui.Tap("OpenBuffList");
  ui.Run(0.3);
  ui.Tap("HeldBuffs/01_1104/BuffLine");
  ui.Screenshot("buff_list");
  ui.Tap("BuffDetails");
  EXPECT_THAT(ui.TextOf("BuffValues"), testing::AllOf(HasSubstr("00:15"), HasSubstr("20")));
  ui.Screenshot("buff_values");
  ui.Tap("CloseValues");
  ui.Tap("HeldBuffs/01_1104/BuffLine");
  EXPECT_FALSE(ui.Get<Button>("BuffDetails").Interactable()) << "a second tap lets the line go";
  EXPECT_FALSE(ui.IsShown("HeldBuffs/01_1104/Selected"));

  // The label has to be caught while it reads exactly 2, so the condition is polled as frames pass
  // instead of being read after a fixed delay.
  ui.WaitUntil([&] { return ui.TextOf("Buffs/01_1104") == "2"; }, "the last seconds", 15);
  ui.WaitForHidden("Buffs/01_1104");
  // One more frame after the icon goes, before the totals and the warning are read.
  ui.Step();
  EXPECT_EQ(Total(TBL::AbilityType_AtkSpeed), speed);
  EXPECT_FALSE(ui.IsShown("ScreenWarnings/Poison"));
  EXPECT_EQ(ui.FindAll("HeldBuffs/BuffLine").size(), 1u);
  ui.Tap("CloseBuffList");
  ui.WaitForHidden("HeldBuffs");

  // A window that presents a buff explains it in brief on a tap, and at length on a long press.
  BaseBuffSlot& slot =
      *ui.ShowXml(R"(<Include layout="ui/buffs/plain_slot" name="Prize" order="20"/>)").GetInChildren<BaseBuffSlot>();
  // The slot is wired by hand here: it holds the buff, while the two subscriptions decide what a
  // tap and a long press open.
  slot.SettingBuff(kSecondWind);
  slot.OnClickEvent.Subscribe(&slot, [] { TooltipManager::Instance()->ShowBuffToolTip(kSecondWind); });
  slot.OnLongTouchEvent.Subscribe(&slot, [] { BuffTooltipController::Instance()->OpenBuffTooltip(kSecondWind); });
  ui.Tap("Prize");
  EXPECT_EQ(ui.TextOf("BuffSimpleTooltip/Duration"), "12s");
  ui.Screenshot("buff_tooltip");
  // The brief tooltip is put away first, so that the long press starts from the bare slot.
  ui.Tap("BuffSimpleTooltip/Outside");
  ui.LongPress("Prize");
  EXPECT_THAT(ui.TextOf("BuffValues"), HasSubstr(ToLocales("Buff_SecondWind_Des")));
  // A tap within the dialog leaves it; one on the dimmed screen around it puts it away.
  ui.Tap("BuffDescription/Title");
  EXPECT_TRUE(ui.IsShown("BuffDescription/BuffValues")) << "after a tap on its title";
  // A point close to the screen's corner, away from the dialog.
  ui.TapAt({8, 8});
  EXPECT_FALSE(ui.IsShown("BuffDescription/BuffValues")) << "after a tap beside it";
}

// One character goes through the whole cycle: low health, a level gain, a death to a monster, the
// return to town and the recovery of the lost experience. The figures carry over from step to
// step.
TEST_F(FieldScenario, ACharacterLevelsUpFallsAndRisesInTown) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();

  const int32_t firstMaxHp = Total(TBL::AbilityType_Hp);
  // Integer division, so she has a fifth of her maximum at most, low enough to bring up the
  // warning that the level gain must later clear.
  staging.SetHp(firstMaxHp / 5);
  ui.WaitForShown("HpWarning");
  ui.Run(3);
  staging.GrantExp(13000);
  ui.WaitForShown("LevelUpStates/Change");
  EXPECT_EQ(Values().CharLv.Get(), 10);
  EXPECT_GT(Total(TBL::AbilityType_Hp), firstMaxHp);
  // Health was a fifth of the old maximum, so equality here shows that the gain refilled it to the
  // new, higher one.
  EXPECT_EQ(Values().CharHp.Get(), Total(TBL::AbilityType_Hp));
  // The stores that follow the level have taken it: the repeat missions of level 5 are dealt, and the default taunts
  // of level 3 chosen.
  EXPECT_TRUE(QuestManager::Instance()->GetQuestInfo(kRepeatMission));
  EXPECT_EQ(UserInfo::Instance()->MyKillDeathPerformanceInfo.SetKillEmoticonIndex, kDefaultTauntEmoticon);
  ui.Run(0.7);
  EXPECT_FALSE(ui.IsShown("HpWarning"));
  ui.Screenshot("level_gains");
  ui.WaitForHidden("LevelUpStates/Change");

  // With a single point left, the goblin needs only one hit that does damage.
  staging.SetHp(1);
  staging.Spawn(kGoblin, {1, 0, 0});
  EXPECT_EQ(FramesLeavingHerOut(4), 0) << "in the fight and the fall";
  ui.WaitForShown("Restart", 30);
  EXPECT_TRUE(Me().IsDeath());
  // Looks the title up afresh through Me() on each call, because it is used again after the move
  // to town and nothing should be held across that move.
  const auto bars = [] { return Me().TitleUI()->Object().Find("Bars")->ActiveSelf(); };
  EXPECT_FALSE(bars()) << "no empty bar over the fallen";
  EXPECT_EQ(ui.TextOf("Attacker/Name"), ToLocales(TableManager::GetUnit(kGoblin)->Name));
  EXPECT_TRUE(ui.IsShown("Attacker/Face")) << "the goblin's own face, not a stand-in";
  EXPECT_FALSE(ui.IsShown("Attacker/NoClass"));
  EXPECT_EQ(ui.TextOf("Victim/Name"), "Anna");
  EXPECT_EQ(ui.TextOf("ExpLoss"), "219");
  // The loss shown in the window is also taken from the character: 13000 - 219 leaves 12781.
  EXPECT_EQ(Values().CharExp.Get(), 13000u - 219);
  ui.Screenshot("death");

  ui.Tap("Restart");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town");
  ui.WaitForField();
  EXPECT_EQ(FramesLeavingHerOut(2), 0) << "risen in town";
  EXPECT_FALSE(Me().IsDeath());
  EXPECT_TRUE(bars());
  EXPECT_EQ(Values().CharHp.Get(), Total(TBL::AbilityType_Hp));

  // An answer that lacks its price changes nothing.
  const auto& losses = RestorationManager::Instance()->LossExpDictionary();
  // Seq names the loss entry to restore. UseItem is left unset at first, which makes this the
  // answer without a price.
  STC_LOSS_EXP_RESTORE_ACKT restored{.Seq = losses.Keys().at(0), .RestoreAddExp = 219};
  // Has to be announced before the push, since the incomplete answer is expected to log this
  // error.
  ExpectLoggedError("STC_LOSS_EXP_RESTORE_ACK");
  Script().Push(restored);
  // An empty item record is enough; what counts is that the field is present.
  restored.UseItem = UpdateItemInfoT{};
  Script().Push(restored);
  // The reference sees the live dictionary, so the count drops when the entry is settled. 12781 +
  // 219 gives 13000 again; had the first answer been applied too, the total would be 13219.
  ui.WaitUntil([&] { return losses.Count() == 0; }, "the restoration");
  EXPECT_EQ(Values().CharExp.Get(), 13000u);
}

// Left alone, the death window goes to town by itself, and the move takes it down; and only once.
TEST_F(FieldScenario, ADeathWindowLeftAloneGoesToTownOnce) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  sandbox::Staging(World(), anna).SetHp(0);
  ui.WaitForShown("Restart", 30);
  // The unit is tested first because there may be none during the move, and Me() is only asked
  // once there is one.
  ui.WaitUntil([] { return EntityManager::MyUnit() && !Me().IsDeath(); }, "the revival", 70, 0.1);
  ui.WaitForField();
  EXPECT_FALSE(ui.IsShown("CloseDeath"));
  // As long as the limit of the wait above, so a countdown still running would have time to send a
  // second request, which the count below would show.
  ui.Run(70, 0.1);
  EXPECT_FALSE(ui.IsShown("ExpLoss"));
  EXPECT_EQ(Script().Count(PacketID::CTS_MOVE_SERVER_REQ), 1);
}

// A way back to town that a cut loses leaves the player down; back from the cut, the death window offers it again.
TEST_F(FieldScenario, AWayBackLostToACutIsOfferedAgain) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  const sandbox::Staging staging(World(), anna);
  staging.SetHp(0);
  ui.WaitForShown("Restart", 30);
  // Set before the tap, as it is the tap's own request that has to trigger the cut.
  Script().CutOn(PacketID::CTS_MOVE_SERVER_REQ);
  ui.Tap("Restart");
  ui.TapWhenReady("GlobalOk");
  // Asks the sandbox's side whether she is connected, not the client's screen.
  ui.WaitUntil([&] { return anna.IsOnline(); }, "the connection back");
  ui.WaitForShown("Restart", 30);
  EXPECT_TRUE(Me().IsDeath());
  // Entered again as she lies, her name and bars stay down with her.
  ui.Run(1);
  ui.Screenshot("fallen_after_a_cut");
  for (const char* part : {"Plate", "Bars"}) {
    EXPECT_FALSE(RectTransform::Of(*Me().TitleUI()->Object().Find(part)).IsShown()) << part;
  }
  // The same request again, which this time must reach the server and bring her to town.
  ui.Tap("Restart");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town");
  ui.WaitForField();
  EXPECT_FALSE(Me().IsDeath());
}

// The servers all stop in town. The re-login that the dialog offers fails, and is offered again; once an attempt's time
// runs out the game leaves for the title, under the same dialog, whose OK then asks the title's servers again: one
// loss, one dialog.
TEST_F(FieldScenario, AllServersGoneAreToldOfOnce) {
  PlayAs(kFighter);
  WaitUntilFree();
  // The server list and the game port are both made useless before the cut, so that no attempt to
  // reconnect can succeed in between.
  sandbox.Platform().Http().Replace("/api/v1/game/slist", {.Status = 500});
  NetworkClient::Instance()->SetPort(1);  // where nothing listens any more
  Script().Cut();
  constexpr const char* kLost = "went wrong while talking to the server";
  ui.WaitForText(kLost);
  // The failed attempt may come back within the frame of the tap, so the dialog is counted as it is asked, not seen
  // to go.
  const auto asked = std::make_shared<int>(0);
  // Subscribed only once the first dialog is up, so that one is not counted and the first count
  // means a repeat.
  Hear<GlobalPopupAsked>(GlobalPopup::Instance(), [asked] { ++*asked; });
  ui.Tap("GlobalOk");
  ui.WaitUntil([&] { return *asked > 0; }, "the dialog asked again");
  ASSERT_TRUE(ui.Shows(kLost));
  int hidden = 0;
  // Adds one for each look at which the dialog's button is missing. It returns true whatever it
  // finds, so that it can stand inside a wait condition without affecting it.
  const auto told = [&] {
    hidden += !ui.IsShown("GlobalOk");
    return true;
  };
  // Ends the attempt at once instead of waiting for its timeout. It relies on the client being the
  // last component on the object; the cast to a reference throws if another type stands there.
  dynamic_cast<ServiceClient&>(*NetworkClient::Instance()->Object().Components().back()).PingTimeoutHandler.Emit();
  // told() has to stay in front: behind the other checks, && would skip it on the very frames that
  // need counting.
  ui.WaitUntil([&] { return told() && ui.IsShown("ChangeServer") && !ui.IsShown("TitleCover"); }, "the title", 30);
  sandbox.Platform().Http().TakeRequests();
  // Keeps looking for 500 more frames, so that a dialog which closes or blinks after the title has
  // appeared is caught as well.
  for (int frame = 0; frame < 500; ++frame) {
    ui.Step();
    told();
  }
  EXPECT_EQ(hidden, 0);
  ui.Screenshot("all_servers_gone");

  sandbox.Platform().Http().Restore("/api/v1/game/slist");
  ui.Tap("GlobalOk");
  ui.WaitUntil([&] { return ui.TextOf("ServerName") == "Dawnreach"; }, "the servers");
  EXPECT_FALSE(ui.Shows(kLost));
}

// Put elsewhere on the map where they lie, the player loses the death window with the effect's blocker.
TEST_F(FieldScenario, APlaceOnThisMapTakesTheDeathWindowAway) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  // The teleport below ends in town, so it only counts as a move within the same map if she is
  // there already.
  ASSERT_EQ(NetworkClient::Instance()->MapIndex, kTown);
  sandbox::Staging(World(), anna).SetHp(0);
  ui.WaitForShown("Restart", 30);
  Script().Push(STC_MOVE_SERVER_ACKT{.TeleportIndex = kTownSquare});
  ui.WaitForHidden("Restart");
  EXPECT_FALSE(ui.IsShown("DeathBlocker"));
}

// The back key on the death window is the window's: it closes nothing beneath it, and leaves the way back to the
// player's own tap.
TEST_F(FieldScenario, TheBackKeyOnTheDeathWindowLeavesTheWindowBeneath) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  ui.Tap("UnitStateBtn");
  ui.Run(0.6);
  ASSERT_TRUE(CharacterUIController::Instance()->IsShowingUI());
  sandbox::Staging(World(), anna).SetHp(0);
  ui.WaitForShown("Restart", 30);
  ASSERT_TRUE(CharacterUIController::Instance()->IsShowingUI()) << "a death leaves the window open";
  ui.PressBack();
  ui.Run(0.6);
  EXPECT_TRUE(ui.IsShown("Restart"));
  EXPECT_TRUE(CharacterUIController::Instance()->IsShowingUI()) << "the window beneath the death window";
  ui.Screenshot("death_over_character");
  ui.Tap("Restart");
  // The map index can change before her unit exists on the new map, so both are awaited.
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown && EntityManager::MyUnit(); }, "the town");
  ui.WaitForField();
}

// A second client shares the world, so its entry, walk and leaving reach this player through the
// server. The two deaths are pushed as notices, without a fight.
TEST_F(FieldScenario, ASecondPlayerComesWalksKillsAndLeaves) {
  PlayAs(kFighter);
  OtherPlayer bob(ui, sandbox, kGunner, "Bobby");
  bob.EnterWorld();
  // The reference turns false once the unit is gone, which is how the leaving is noticed further
  // down.
  const Ref<Unit2D> seen = WaitForUnit(bob.EntityId());
  EXPECT_EQ(seen->NickName, "Bobby");
  const Vec3 goal{1.5f, 0, -2.5f};
  bob.Send(CTS_NEW_MOVE_POS_REQT{.Pos = VectorXZ::ToInt(goal), .Angle = Battle::kNoDirection});
  // Compared with a tolerance, since the position travels as integers and the walk need not end on
  // the exact point.
  ui.WaitUntil([&] { return glm::distance(seen->Position(), goal) < 0.1f; }, "Bobby's arrival");

  const int64_t potions = ItemManager::Instance()->GetItemByIndex(kPotion)->ItemSeq;
  // seq identifies the loss and itemSeq the item itself; the restoration store is keyed by the
  // former.
  const auto lost = [](int32_t seq, int64_t itemSeq, int32_t index) {
    return LossItemInfoT{.Seq = seq,
                         .LossItem = ServerItemInfoT{.ItemSeq = itemSeq, .ItemIndex = index, .ItemCount = 5}};
  };
  // The notice alone opens the death window and applies the losses; her health is never lowered
  // here.
  Script().Push(STC_DEATH_LOSS_INFO_NTFT{.AttackerEntityID = bob.EntityId(),
                                         .PlayerAttackerNick = "Bobby",
                                         .LossExp = LossExpInfoT{.Seq = 1, .LossExp = 1234567},
                                         .LossItem = {lost(2, 77, 404), lost(3, potions, kPotion)},
                                         .KillEmoticon = kSmile,
                                         .KillMessage = "<b>Too slow</b>"});
  ui.WaitForShown("Restart");
  ui.WaitForShown("TauntText");
  // The tags come out as plain characters: a message written by another player is not read as
  // markup.
  EXPECT_EQ(ui.TextOf("TauntText"), "<b>Too slow</b>");
  EXPECT_TRUE(ui.IsShown("Attacker/Class"));
  EXPECT_EQ(ui.TextOf("ExpLoss"), "1,234,567");
  EXPECT_EQ(ui.Get<Text>("ExpLoss").GetColor(), ThemeColor("bad"));
  // A loss greater than what she has stops at zero instead of wrapping round.
  EXPECT_EQ(Values().CharExp.Get(), 0u);
  EXPECT_FALSE(ItemManager::Instance()->GetItemBySeq(potions));
  // Of the two losses only the potion stays on record, under its Seq of 3 and not its ItemSeq.
  EXPECT_THAT(RestorationManager::Instance()->LossItemDictionary().Keys(), testing::ElementsAre(3));
  ui.Run(0.5);
  ui.Screenshot("death_by_player");

  bob.Send(CTS_LEAVE_FIELD_REQT{});
  ui.WaitUntil([&] { return !seen; }, "Bobby's leaving");
  // A second notice with most fields unset reuses the open window, so whatever the first one
  // filled in must be reset or hidden.
  Script().Push(STC_DEATH_LOSS_INFO_NTFT{.AttackerEntityID = 5, .PlayerAttackerNick = "Far"});
  ui.Run(4);
  EXPECT_EQ(ui.TextOf("Attacker/Name"), "Far");
  EXPECT_EQ(ui.TextOf("ExpLoss"), "0");
  EXPECT_EQ(ui.Get<Text>("ExpLoss").GetColor(), ThemeColor("text")) << "a death that cost nothing is no loss in red";
  for (const char* stale : {"Attacker/Class", "TauntText", "LostItems"}) EXPECT_FALSE(ui.IsShown(stale)) << stale;
}

TEST_F(FieldScenario, TheDungeonClockRunsPausesAndOffersTheWayOut) {
  PlayAs(kFighter);
  SpecialDungeonHelperUI& clock = *SpecialDungeonHelperUI::Instance();
  EXPECT_FALSE(clock.IsOpen());
  Script().Push(STC_UPDATE_STAGE_DUNGEON_INFO_NTFT{.RemainSec = 4});
  // Checks that the clock is open before looking up the digit, then compares its sprite with the
  // one loaded for that number, as the digits are images and have no text to read.
  const auto showsSecond = [&](const std::string& digit) {
    return clock.IsOpen() &&
           ui.Get<Image>("OneSecond").GetSprite() == Resources::Load<Sprite>("ui/dungeon/digits/digit_" + digit);
  };
  ui.WaitUntil([&] { return showsSecond("2"); }, "two seconds left");
  clock.SetStop(true);
  // Longer than the two seconds left, so the time runs out while the digits still show 2. When the
  // pause ends, the clock has nothing left to count and closes.
  ui.Run(3.5);
  EXPECT_TRUE(showsSecond("2"));
  EXPECT_EQ(SpecialDungeonManager::Instance()->GetRemainSecond(), -1) << "the pause holds the digits, not the time";
  clock.SetStop(false);
  ui.Run(0.2);
  EXPECT_FALSE(clock.IsOpen());

  // 17800 seconds are 4 hours, 56 minutes and 40 seconds, so the hour digit is needed.
  Script().Push(STC_UPDATE_STAGE_DUNGEON_INFO_NTFT{.RemainSec = 17800});
  ui.WaitForShown("OneHour");
  clock.SetSnakeTowerMissionInfo(1, 5);
  clock.ShowEffectStart();
  ui.Run(0.5);
  ui.Screenshot("dungeon_clock");
  ExpectAboveMyName(ui.Find("StartBanner"));
  ui.Tap("LeaveDungeon");
  ui.TapWhenReady("YesOrNotWindow/Button_OK");
  // No move was requested earlier in this test, so a count of one is the confirmed leave, sent
  // once.
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_MOVE_SERVER_REQ) == 1; }, "the request to leave");
  EXPECT_FALSE(clock.IsOpen());
}

}  // namespace
}  // namespace farland
