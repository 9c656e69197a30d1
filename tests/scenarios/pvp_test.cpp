#include "ui/features/pvp/view/pvp_ui.h"

#include "data/state/user_info.h"
#include "rules/server_clock.h"
#include "sandbox/field/death.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/pvp/state/colosseum_schedule.h"
#include "ui/features/pvp/view/bulletin_board_ui.h"
#include "ui/features/pvp/view/colosseum_ui.h"
#include "ui/features/pvp/view/result_displayer.h"
#include "ui/features/pvp/view/tower_mode_ui.h"

#include "data/state/item_manager.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "net/client/network_client.h"
#include "platform/back_button_manager.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/mail.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/ranking.h"
#include "protocol/messages/server_move.h"
#include "sandbox/messages/mail.h"
#include "sandbox/messages/pvp.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/random_road.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

constexpr int kDiamond = 11040102, kPkCoin = 11040111, kColosseum = 5001;

float ui_RedFill() { return TowerModeUI::Instance()->Object().Find("RedTowerHp")->Get<Image>()->FillAmount(); }

class PvpScenario : public FieldScenario {
 protected:
  static PvpUI& Window() { return *PvpUI::Instance(); }
  static PvpManager& Pvp() { return *PvpManager::Instance(); }

  // Anna in the hunting field, with Bobby beside her, both past the level of taunts.
  OtherPlayer& Meet() {
    sandbox::Character& anna = *(_Anna = &Stage(kFighter, "Anna"));
    anna.level = 20;
    StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    _Bobby.emplace(ui, sandbox, kGunner, "Bobby");
    _Bobby->Character().level = 20;
    sandbox::Staging(World(), _Bobby->Character()).MoveToMap(kMeadow);
    _Bobby->EnterWorld();
    sandbox::Staging(World(), _Bobby->Character()).Place(Me().Position() + Vec3(2, 0, 0));
    WaitForUnit(_Bobby->EntityId());
    return *_Bobby;
  }
  sandbox::Character& anna() const { return *_Anna; }

  // Bobby fights Anna until she falls, and she rises again in town.
  void BobbyKillsAnna(OtherPlayer& bobby) {
    sandbox::Staging(World(), anna()).SetHp(12);
    bobby.Send(CTS_NEW_MOVE_POS_REQT{.TargetID = Me().EntityId, .Angle = Battle::kNoDirection});
    ui.WaitForShown("Restart", 60);
    ui.Tap("Restart");
    ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town");
    ui.WaitForField();
    WaitUntilFree();
  }

  void OpenPvp() {
    ui.Tap("ExtendBtn");
    ui.Run(0.5);
    ui.TapText("PvP");
    ui.WaitUntil([] { return PvpUI::IsOpen(); }, "the PvP window");
    ui.Run(0.5);
  }

  sandbox::Character* _Anna = nullptr;
  std::optional<OtherPlayer> _Bobby;
};

// While the screen shows, a player's hit makes no effect in the field; the screen's warning shakes instead.
TEST_F(PvpScenario, APlayersHitShakesThePowerSavingScreen) {
  OtherPlayer& bobby = Meet();
  ui.Tap("PowerSavingBtn");
  ASSERT_TRUE(PowerSaving::IsOn());
  EXPECT_TRUE(ui.IsShown("NormalEffect"));
  EXPECT_FALSE(ui.IsShown("PvpEffect"));
  bobby.Send(CTS_NEW_MOVE_POS_REQT{.TargetID = Me().EntityId, .Angle = Battle::kNoDirection});
  ui.WaitForShown("PvpEffect", 20);
  EXPECT_FALSE(ui.IsShown("NormalEffect"));
}

// Bobby kills Anna in the hunting field; both histories keep it, and Anna takes her revenge.
TEST_F(PvpScenario, AKillInTheFieldIsKeptOnBothSidesAndAvenged) {
  OtherPlayer& bobby = Meet();
  BobbyKillsAnna(bobby);

  const auto added = bobby.Await<STC_PVP_HISTORY_ADD_NTF>();
  EXPECT_EQ(added.AddInfo->HistoryType, FarlandProtocol::PVP_HISTORY_TYPE::KILL);
  EXPECT_EQ(added.AddInfo->TargetCharNick, "Anna");
  ASSERT_EQ(Pvp().PvpHistoryDictionary().Count(), 1);
  const Shared<PvpHistoryInfo> death = Pvp().PvpHistoryDictionary().Values().front();
  EXPECT_EQ(death->HistoryType, FarlandProtocol::PVP_HISTORY_TYPE::DEATH);
  EXPECT_EQ(death->TargetCharNick, "Bobby");

  // Past level 3 without a kill emoticon, Anna was given the default taunts, the death one after the kill one.
  const auto defaults = Script().Received<CTS_PVP_TAUNT_SET_REQ>();
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0].Type, kTauntKill);
  EXPECT_EQ(defaults[0].SetEmoticonIndex, kDefaultTauntEmoticon);
  EXPECT_EQ(defaults[0].SetGraveStoneEmoticonIndex, kDefaultKillPerformance);
  EXPECT_EQ(defaults[1].Type, kTauntDeath);
  EXPECT_EQ(defaults[1].SetGraveStoneEmoticonIndex, kDefaultGraveStone);

  // What the death took is kept with it.
  anna().Get<sandbox::PvpLedger>().entries.back().lostItems.emplace_back(
      ServerItemInfoT{.ItemSeq = 1, .ItemIndex = kPotion, .ItemCount = 3});

  OpenPvp();
  ASSERT_EQ(Window().HistoryRowCount(), 1);
  ui.Tap("BgBtn");
  ui.WaitForShown("DetailObj");
  ui.Run(1.2);
  EXPECT_EQ(ui.TextOf("AtkUser"), "Bobby");
  EXPECT_EQ(ui.TextOf("DieUser"), "Anna");
  EXPECT_EQ(ui.TextOf("RevengeBtnText"), "To the killer(5/5)");
  ExpectLabelFits("RevengeBtnText");
  EXPECT_EQ(ui.Find("LossItemContent").ChildCount(), 1);
  EXPECT_FALSE(ui.IsShown("NoLossItems"));
  EXPECT_FALSE(ui.IsShown("AtkTauntInfoBtn"));  // Bobby chose no taunt
  EXPECT_FALSE(ui.IsShown("DieTauntInfoBtn"));
  ui.Screenshot("pvp_history");

  // Revenge costs diamonds and takes her to Bobby; the window closes.
  const auto& vars = *TableManager::Vars();
  const int64_t diamonds = ItemManager::Instance()->GetItemCountByIndex(kDiamond);
  // Its question says where it takes her.
  ui.Tap("RevengeBtn");
  ui.WaitForShown("NeedResourceWindow");
  EXPECT_EQ(ui.TextOf("NeedResourceWindow/Message"), "To the killer");
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the field", 20);
  ui.WaitForField();
  EXPECT_FALSE(PvpUI::IsOpen());
  EXPECT_EQ(death->RemainRevenge, vars.PVPHistory_Teleport_MaxCnt - 1);
  EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(kDiamond), diamonds - vars.PVPHistory_Teleport_CostItemCnt);
  EXPECT_LT(glm::distance(Me().Position(), sandbox::ActorOf(World(), bobby.Character()).position), 3.f);
}

// An entry that comes while the history shows one kind joins the list only if it is of that kind; all of them show
// newest first.
TEST_F(PvpScenario, ANewEntryJoinsTheHistoryAsItsFilterSays) {
  OtherPlayer& bobby = Meet();
  OpenPvp();
  ui.Tap("KillToggle");
  ui.Run(0.3);
  sandbox::RecordPvpKill(World(), bobby.Character(), anna(), 0);
  ui.WaitUntil([] { return Pvp().PvpHistoryDictionary().Count() == 1; }, "Anna's death");
  ui.Run(0.3);
  EXPECT_EQ(Window().HistoryRowCount(), 0) << "a death is no kill";
  EXPECT_TRUE(ui.IsShown("EmptyHistory"));

  sandbox::RecordPvpKill(World(), anna(), bobby.Character(), 0);
  ui.WaitUntil([] { return Window().HistoryRowCount() == 1; }, "Anna's kill");
  EXPECT_FALSE(ui.IsShown("EmptyHistory"));
  ui.Tap("AllToggle");
  ui.Run(0.3);
  ASSERT_EQ(Window().HistoryRowCount(), 2);
  const auto results = ui.FindAll("Result");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->Get<Text>()->PlainText(), ToLocales("PVPHistory_9")) << "the kill, the newer, on top";
  EXPECT_EQ(results[1]->Get<Text>()->PlainText(), ToLocales("PVPHistory_10"));
}

// Left alone, the death window takes Anna back to town by itself, and stays behind in the field.
TEST_F(PvpScenario, TheDeathWindowsOwnReturnToTownLeavesItBehind) {
  OtherPlayer& bobby = Meet();
  sandbox::Staging(World(), anna()).SetHp(12);
  bobby.Send(CTS_NEW_MOVE_POS_REQT{.TargetID = Me().EntityId, .Angle = Battle::kNoDirection});
  ui.WaitForShown("Restart", 60);
  const double wait = TableManager::Vars()->PvP_Death_AutoReStart_Time + 30;
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town", wait);
  ui.WaitForField();
  WaitUntilFree();
  ui.Run(2);
  ui.Screenshot("pvp_death_returned_by_itself");
  EXPECT_FALSE(ui.IsShown("DeathResult/CloseDeath"));
  EXPECT_FALSE(ui.IsShown("DeathResult/Restart"));
}

// A bounty on the killer: the panel, the keypad, the price paid, and the killer first on the wanted board of the
// sheriff in town.
TEST_F(PvpScenario, ABountyOnTheKillerIsPostedOnTheBoard) {
  OtherPlayer& bobby = Meet();
  auto& taunt = bobby.Character().Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>();
  taunt.SetKillEmoticonIndex = 10100101;
  taunt.SetKillMessage = "Too slow!";
  taunt.SetKillMessageNotiFlag = true;
  BobbyKillsAnna(bobby);
  const auto& vars = *TableManager::Vars();
  const int64_t diamonds = ItemManager::Instance()->GetItemCountByIndex(kDiamond);
  OpenPvp();
  ui.Tap("BgBtn");
  ui.WaitForShown("DetailObj");
  // The killer's taunt waits behind his button.
  ui.WaitForShown("AtkTauntInfoBtn");
  EXPECT_FALSE(ui.IsShown("DieTauntInfoBtn"));
  // Nothing was lost: the record says so and shows no empty strip.
  EXPECT_TRUE(ui.IsShown("NoLossItems"));
  EXPECT_FALSE(ui.IsShown("LossItemScroll"));
  ui.Tap("AtkTauntInfoBtn");
  ui.WaitForShown("TauntMsgObj");
  EXPECT_EQ(ui.TextOf("TauntMsgText"), "Too slow!");
  ui.Run(0.5);
  ui.Screenshot("pvp_taunt_message");
  ui.Tap("CloseTauntMsgBtn");

  ui.Tap("WantedBtn");
  ui.WaitForShown("WantedObj");
  EXPECT_EQ(Window().WantedMoney(), vars.PVP_WantedCash_Min);
  ui.Tap("EnterWantedMoneyBtn");
  ui.WaitForShown("CountKeypad");
  for (const char* key : {"Key5", "Key0", "Key0", "Key0"}) ui.Tap(key);
  ui.Tap("Ok");
  ui.Run(0.3);
  EXPECT_EQ(Window().WantedMoney(), 5000);
  EXPECT_EQ(ui.TextOf("WantedMoney"), "5,000");
  ui.Screenshot("pvp_bounty");

  ui.Tap("DoWantedBtn");
  ui.WaitUntil(
      [] {
        return Window().SelectPvpHistory() &&
               PvpUI::Instance()->SelectPvpHistory()->RemainWanted ==
                   static_cast<int>(TableManager::Vars()->PVPHistory_WantedCash_RegisterCnt) - 1;
      },
      "the bounty placed");
  ui.WaitForShown("DetailObj");
  EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(kDiamond), diamonds - 5000);
  ASSERT_EQ(Script().Received<CTS_WANTED_REQ>().size(), 1u);
  EXPECT_EQ(Script().Received<CTS_WANTED_REQ>().front().Prize, 5000);

  // The sheriff in town shows the wanted list, Bobby at its head with the highest prize.
  ui.Tap("CloseBtn");
  Battle::Instance()->NpcClickProcess(30010, 7, false);
  ui.WaitUntil([] { return BulletinBoardUI::IsOpen(); }, "the board");
  ui.WaitUntil([] { return BulletinBoardUI::Instance()->Rows().Count() > 0; }, "the wanted rows");
  ui.Run(0.5);
  EXPECT_EQ(RankingManager::Instance()->WantedRankingInfoList.front().CharacterNick, "Bobby");
  EXPECT_EQ(RankingManager::Instance()->WantedRankingInfoList.front().Prize, 5000);
  EXPECT_TRUE(ui.Shows("Bobby"));
  ui.Screenshot("bulletin_board");

  // A wanted answer that comes after the sheriff tab was chosen stays off the sheriff list.
  ui.Tap("CloseBtn");
  Script().Delay(PacketID::CTS_WANTED_RANKING_LIST_REQ, 1);
  Battle::Instance()->NpcClickProcess(30010, 7, false);
  ui.WaitUntil([] { return BulletinBoardUI::IsOpen(); }, "the board again");
  ui.Tap("SheriffToggle");
  ui.WaitUntil([] { return BulletinBoardUI::Instance()->NowRankingTapType() == RankingTapType::SHERIFF; }, "sheriffs");
  ui.Run(2);
  EXPECT_EQ(BulletinBoardUI::Instance()->NowRankingTapType(), RankingTapType::SHERIFF);
  EXPECT_FALSE(RankingManager::Instance()->WantedRankingInfoList.empty());
  EXPECT_FALSE(ui.IsShown("RemainSheriffTime") && ui.TextOf("RemainSheriffTime").empty());
}

// The taunt settings: the stored state is shown without a word to the server, and each change sends the whole kind.
TEST_F(PvpScenario, TauntsAreSentWholeAndShownFromTheAnswer) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.level = 20;
  auto& stored = anna.Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>();
  stored.SetKillEmoticonIndex = 10100101;
  stored.SetKillGraveStoneTauntEmoticonIndex = kDefaultKillPerformance;
  stored.SetKillMessageNotiFlag = true;
  stored.SetKillMessage = "Better luck next time";
  EnterWorld(anna);
  WaitUntilFree();

  OpenPvp();
  ui.Tap("PvpMessgeEditBtn");
  ui.WaitForShown("PvPMsgPop");
  ui.Run(0.3);
  // Neither showing the stored flag nor a character with its taunts chosen sends anything.
  EXPECT_TRUE(Script().Received<CTS_PVP_TAUNT_SET_REQ>().empty());
  EXPECT_TRUE(ui.Get<Toggle>("KillCheckbox").IsOn());

  // A chat emoticon chosen for kills goes out with the stored message and flag, and is marked once answered.
  ui.Tap(*ui.FindAll("SelectBtn").at(1));
  ui.WaitUntil([] { return UserInfo::Instance()->MyKillDeathPerformanceInfo.SetKillEmoticonIndex == 10100102; },
               "the emoticon set");
  const auto sent = Script().Received<CTS_PVP_TAUNT_SET_REQ>().back();
  EXPECT_EQ(sent.Type, kTauntKill);
  EXPECT_EQ(sent.SetGraveStoneEmoticonIndex, kDefaultKillPerformance);
  EXPECT_EQ(sent.SetMessage, "Better luck next time");
  EXPECT_TRUE(sent.MessageNotiFlag);
  ui.Run(0.3);
  EXPECT_TRUE(ui.FindAll("CheckMarkImg").size() >= 1);
  ui.Screenshot("pvp_taunt");

  // A banned word is never sent and empties the input.
  const size_t before = Script().Received<CTS_PVP_TAUNT_SET_REQ>().size();
  ui.Type("KillSettingInput", "darn it");
  ui.PressKey(Key::Enter);
  ui.Run(0.3);
  EXPECT_EQ(Script().Received<CTS_PVP_TAUNT_SET_REQ>().size(), before);
  EXPECT_EQ(ui.Get<TextInput>("KillSettingInput").GetText(), "");
}

// The ranking tabs share one list; leaving one for the history and coming straight back shows it again, and a tab's
// list is asked for once while it is kept.
TEST_F(PvpScenario, ARankingTabShowsAgainAfterTheHistory) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  OpenPvp();
  ui.Tap("PvpRankingToggle");
  ui.WaitUntil([] { return Window().NowRankingTapType() == RankingTapType::PVP; }, "the PvP ranking");
  ui.Run(0.5);
  EXPECT_TRUE(ui.IsShown("RankingList"));
  EXPECT_TRUE(ui.IsShown("RemainPvpTime"));
  ui.Tap("PvpHistoryToggle");
  ui.Run(0.3);
  EXPECT_FALSE(ui.IsShown("RankingList"));
  EXPECT_EQ(Window().NowRankingTapType(), RankingTapType::Max);
  ui.Tap("PvpRankingToggle");
  ui.Run(0.5);
  EXPECT_TRUE(ui.IsShown("RankingList"));
  EXPECT_EQ(Window().NowRankingTapType(), RankingTapType::PVP);
  EXPECT_EQ(Script().Received<CTS_PVP_RANKING_LIST_REQ>().size(), 1u);
  ui.Tap("SheriffToggle");
  ui.WaitUntil([] { return Window().NowRankingTapType() == RankingTapType::SHERIFF; }, "the sheriffs");
  EXPECT_TRUE(ui.IsShown("RemainSheriffTime"));
  ui.Tap("WantedToggle");
  ui.WaitUntil([] { return Window().NowRankingTapType() == RankingTapType::WANTED; }, "the wanted");
  ui.Tap("SheriffToggle");
  ui.WaitUntil([] { return Window().NowRankingTapType() == RankingTapType::SHERIFF; }, "the sheriffs again");
  EXPECT_EQ(Script().Received<CTS_HONOR_RANKING_LIST_REQ>().size(), 1u);
}

// The PvP reward mails: one press claims every one, each after the last was answered; a refusal stops the chain and
// takes the spinner down; a mail removed otherwise starts no claim.
TEST_F(PvpScenario, RewardMailsAreClaimedOneAfterAnother) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  for (int i = 0; i < 3; ++i) {
    sandbox::SendMail(World(), anna,
                      {.MailMessage = "Bobby", .MailType = 3, .MailItemIndex = kPkCoin, .MailItemCount = 10 + i}, 3600);
  }
  ui.Run(0.5);
  OpenPvp();
  ui.Tap("PvpRewardToggle");
  // What the reward tab shows.
  const auto tab = [this] {
    return fmt::format("{} rewards listed, the total \"{}\", {}", Window().RewardRowCount(), ui.TextOf("TotalReward"),
                       ui.IsShown("ServerProgress") ? "the spinner stands" : "no spinner");
  };
  const bool listed = SeenWithin(ui, [] { return Window().RewardRowCount() == 3; });
  ui.Run(1.2);
  ExpectSeen("the reward tab does not list the three rewards and their total",
             listed && ui.TextOf("TotalReward") == "33", tab());
  ui.Screenshot("pvp_reward");

  // Refused: the chain stops, and the spinner is taken down.
  Script().Refuse(PacketID::CTS_MAIL_ITEM_GET_REQ, ErrorCode::State_Error);
  ui.Tap("GetRewardBtn");
  const bool stopped = SeenWithin(ui, [] { return !Pvp().Claiming().Get(); });
  ui.Run(0.3);
  ExpectSeen("a refused claim did not stop the chain with every reward kept",
             stopped && !ui.IsShown("ServerProgress") && Window().RewardRowCount() == 3,
             fmt::format("{}, {} claims asked", tab(), Script().Received<CTS_MAIL_ITEM_GET_REQ>().size()));

  // A mail that goes some other way starts nothing.
  const size_t asked = Script().Received<CTS_MAIL_ITEM_GET_REQ>().size();
  const int64_t first = MailManager::Instance()
                            ->MailDataDictionary()
                            .First([](const Shared<MailDataInfo>& mail) { return PvpManager::IsPvpReward(*mail); })
                            ->MailSeq;
  MailManager::Instance()->DeleteMailDataInfo(first);
  ui.Run(0.5);
  ExpectSeen(
      "a reward gone otherwise started a claim",
      Script().Received<CTS_MAIL_ITEM_GET_REQ>().size() == asked && Window().RewardRowCount() == 2,
      fmt::format("{}, {} claims asked after it", tab(), Script().Received<CTS_MAIL_ITEM_GET_REQ>().size() - asked));

  const int64_t coins = ItemManager::Instance()->GetItemCountByIndex(kPkCoin);
  ui.Tap("GetRewardBtn");
  const bool claimed = SeenWithin(
      ui, [] { return Window().RewardRowCount() == 0 && !Pvp().Claiming().Get(); }, 20);
  const int64_t now = ItemManager::Instance()->GetItemCountByIndex(kPkCoin);
  ExpectSeen("one press did not claim every reward into the bag",
             claimed && Script().Received<CTS_MAIL_ITEM_GET_REQ>().size() == asked + 2 && now > coins &&
                 now == anna.inventory.CountOf(kPkCoin) && !ui.IsShown("ServerProgress"),
             fmt::format("{}, {} claims of 2, {} coins from {} where the server holds {}", tab(),
                         Script().Received<CTS_MAIL_ITEM_GET_REQ>().size() - asked, now, coins,
                         anna.inventory.CountOf(kPkCoin)));
  // The claims write no line into the chat: that is the mailbox's way.
  ui.PressBack();
  ui.WaitUntil([] { return !PvpUI::IsOpen(); }, "the PvP window to close");
  ui.Run(0.5);
  ExpectSeen("a claim of the rewards was told in the chat",
             Chatting::Instance()->CenterBox().Text().find("Obtained") == std::string::npos && !ui.Shows("Obtained"),
             fmt::format("the chat reads \"{}\"", Chatting::Instance()->CenterBox().Text()));
  ui.Screenshot("pvp_rewards_claimed");
}

// A killer who keeps killing goes to prison: the button counts the term down, parole is priced by the blocks left, a
// refused end gives the button back, and a served term lets her out.
TEST_F(PvpScenario, AKillerServesHerTermInPrison) {
  OtherPlayer& bobby = Meet();
  const auto& vars = *TableManager::Vars();
  anna().Get<sandbox::PvpLedger>().killsSinceJail = static_cast<int32_t>(vars.PVP_Prison_CheckItemCnt) - 1;
  sandbox::Fell(sandbox::ActorOf(World(), bobby.Character()), Me().EntityId);
  ui.WaitUntil(
      [] {
        return NetworkClient::Instance()->MapIndex == static_cast<int>(TableManager::Vars()->PVP_Prison_StageIndex);
      },
      "the prison", 20);
  ui.WaitForField();
  ui.WaitForShown("PrisonBtnBase");
  EXPECT_TRUE(BattleSceneController::Instance()->IsPrison.Get());
  EXPECT_EQ(Helpers::GetRemainSecondByEndTime(Pvp().PrisonEndDate) > 0, true);

  // The kill counts in this month's statistics, and its reward mail waits on the rewards tab.
  OpenPvp();
  ui.Tap("PvpRewardToggle");
  ui.WaitUntil([] { return Window().RewardRowCount() == 1; }, "the kill's reward");
  ui.WaitUntil([&] { return ui.TextOf("TextNowMonthKill") == "1"; }, "the month's kills");
  EXPECT_EQ(ui.TextOf("TextNowMonthReward"), "1");
  ui.Tap("CloseBtn");
  ui.Run(0.5);

  // The parole popup's back-key entry goes with it, whether a tap or the back key closes it.
  const size_t entries = BackButtonManager::Instance()->Count();
  for (int time = 0; time < 3; ++time) {
    ui.Tap("PrisonEscapeOpenBtn");
    ui.WaitForShown("PrisonPopupObj");
    EXPECT_EQ(BackButtonManager::Instance()->Count(), entries + 1);
    ui.Tap("PrisonEscapeCancelBtn");
    EXPECT_FALSE(ui.IsShown("PrisonPopupObj"));
    EXPECT_EQ(BackButtonManager::Instance()->Count(), entries) << "a tap left the popup's entry";
  }
  ui.Tap("PrisonEscapeOpenBtn");
  ui.WaitForShown("PrisonPopupObj");
  ui.PressBack();
  EXPECT_FALSE(ui.IsShown("PrisonPopupObj"));
  EXPECT_EQ(BackButtonManager::Instance()->Count(), entries);

  ui.Tap("PrisonEscapeOpenBtn");
  ui.WaitForShown("PrisonPopupObj");
  ui.Run(1.1);
  // Nine whole blocks of a minute are left of the ten: nine blocks of parole items.
  EXPECT_EQ(Window().NeedPrisonItemCount(), 9 * static_cast<int64_t>(vars.PVP_Prison_ParoleItemCnt));
  EXPECT_FALSE(ui.Get<Button>("PrisonEscapeBtn").Interactable());  // she has too little zen
  ui.Screenshot("prison");
  ui.Tap("PrisonEscapeCancelBtn");

  // The term runs out; the end popup offers the way out.
  ui.Run(vars.PVP_Prison_Time, 0.5);
  ui.WaitForShown("PrisonEndObj");
  EXPECT_EQ(ui.TextOf("RemainTimeShow"), "0");
  Script().Refuse(PacketID::CTS_PRISON_ESCAPE_REQ, ErrorCode::eFailure_Prison);
  ui.Tap("PrisonEndBtn");
  ui.Run(1);
  EXPECT_TRUE(BattleSceneController::Instance()->IsPrison.Get());
  EXPECT_TRUE(ui.IsShown("PrisonBtnBase"));
  ui.WaitForShown("PrisonEndObj");
  ui.Tap("PrisonEndBtn");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "freedom", 20);
  ui.WaitForField();
  EXPECT_FALSE(BattleSceneController::Instance()->IsPrison.Get());
  EXPECT_FALSE(ui.IsShown("PrisonBtnBase"));
  const auto escapes = Script().Received<CTS_PRISON_ESCAPE_REQ>();
  ASSERT_EQ(escapes.size(), 2u);
  EXPECT_EQ(escapes.back().EscapeType, FarlandProtocol::PVP_PRISON_ESCAPE_TYPE::TIME_OVER);
}

// The colosseum from its NPC: the entry opens in the last ten minutes before an opening hour, the rounds are fought in
// the ring, and the result screen shows once she is back in town.
TEST_F(PvpScenario, TheColosseumIsEnteredFoughtAndScored) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.level = 20;
  EnterWorld(anna);
  WaitUntilFree();
  // To nine minutes before the next opening hour of the sample colosseum.
  const auto colosseum = TableManager::GetStageColosseum(kColosseum);
  ASSERT_TRUE(colosseum);
  DateTime now = Helpers::GetNowLocalTime();
  while (!NextColosseumOpening(*colosseum, now)) now = now.AddHours(1);
  const double wait = TotalSeconds(*NextColosseumOpening(*colosseum, now) - Helpers::GetNowLocalTime()) - 9 * 60;
  ui.Run(wait, 1);

  Battle::Instance()->NpcClickProcess(kColosseum, 7, false);
  ui.WaitForShown("ColosseumEnter");
  ui.WaitForShown("EnterBtn");
  EXPECT_EQ(ui.TextOf("EnterPriceText"), "1,000");
  EXPECT_EQ(ui.TextOf("EnterLevelText"), "Level 5 - 99");
  ui.Screenshot("colosseum");
  ui.Tap("InfoBtn");
  ui.WaitForShown("ColosseumInfo");
  EXPECT_EQ(ui.FindAll("ContentGetReward").empty(), false);
  ui.Run(0.3);
  ui.Screenshot("colosseum_info");
  ui.Tap("InfoCloseBtn");

  ui.Tap("EnterBtn");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kColosseum; }, "the ring", 20);
  ui.WaitForField();
  EXPECT_FALSE(ColosseumUI::IsOpen());
  EXPECT_TRUE(ui.IsShown("DungeonClock/Round")) << "the ring tells of its rounds";
  EXPECT_TRUE(SpecialDungeonHelper::IsInsideSpecialDungeon()) << "no dungeon is entered from the ring";
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the way back", 90);
  ui.WaitForField();
  EXPECT_FALSE(ui.IsShown("DungeonClock/Round")) << "the round wait stays in the ring";
  EXPECT_FALSE(SpecialDungeonHelper::IsInsideSpecialDungeon());
  ui.WaitUntil([] { return ResultDisplayer::Instance()->Opened(); }, "the result screen");
  ui.WaitUntil([] { return !ResultDisplayer::Instance()->Blocked(); }, "the result screen settled");
  ui.Run(0.5);
  EXPECT_EQ(ResultDisplayer::Instance()->GetItemRewardCount(), 2);
  EXPECT_EQ(ui.TextOf("Default_3_Point"), "40 (+40)");
  const SceneObject& screen = ResultDisplayer::Instance()->Object();
  for (const char* part : {"TopObj", "LeftObj", "RightObj", "Default_3_Icon", "GetItemTitle"}) {
    EXPECT_EQ(screen.Find(part)->LocalPosition(), Vec3(0)) << part << " has slid into place";
  }
  ui.Screenshot("colosseum_result");
  ui.Tap("CloseBtn");
  ui.WaitUntil([] { return !ResultDisplayer::Instance()->Opened(); }, "the result closed");
  EXPECT_NE(screen.Find("LeftObj")->LocalPosition(), Vec3(0)) << "the rows wait off screen for the next result";
  EXPECT_FALSE(ColosseumUI::Instance()->ResultWaiting());
}

// On the tower map the display shows both final towers; anywhere else it is gone and tower mode is off.
TEST_F(PvpScenario, TheTowerDisplayLivesOnlyOnItsMap) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  EXPECT_FALSE(ui.IsShown("TowerHPObj"));
  Battle::ReqTowerMatching();
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTowerModeMap; }, "the tower field", 20);
  ui.WaitForField();
  WaitUntilFree();
  ui.WaitForShown("TowerHPObj");
  EXPECT_TRUE(BattleSceneController::Instance()->IsTowerMode.Get());
  const Ref<Unit2D> red = EntityManager::Instance()->GetEntityByUnitIndex(40001);
  ASSERT_TRUE(red);
  WaitForUnit(red->EntityId);
  ui.Run(1.2);
  Script().Push(
      STC_NEW_ATTACK_BRCT{.AttackList = {NewAttackInfoT{.EntityID = Me().EntityId,
                                                        .TargetID = red->EntityId,
                                                        .RemainHP = red->Stat.MaxHP / 2,
                                                        .DamageHP = static_cast<uint16_t>(red->Stat.MaxHP / 2)}}});
  ui.WaitUntil([] { return ui_RedFill() < 0.75f; }, "the red keep hit");
  ui.Screenshot("tower_mode");
  const Subscription sampler = TowerModeUI::Instance()->WatchUnit(*red);
  ui.Run(0.3);
  EXPECT_TRUE(sampler.Active());

  sandbox::Staging(World(), anna).MoveToMap(kTown);
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town", 20);
  ui.WaitForField();
  EXPECT_FALSE(ui.IsShown("TowerHPObj"));
  EXPECT_FALSE(BattleSceneController::Instance()->IsTowerMode.Get());
  EXPECT_FALSE(TowerModeUI::Instance()->IsGameStart());
  // The keep's unit is gone or parked for another: its sampler has ended with it.
  EXPECT_FALSE(sampler.Active());
}

}  // namespace
}  // namespace farland
