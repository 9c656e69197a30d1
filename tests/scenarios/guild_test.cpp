#include "ui/features/guild/view/guild_ui.h"

#include <algorithm>
#include <tuple>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "field/buff_manager.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_level.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/guild_setting.h"
#include "protocol/messages/guild_war.h"
#include "sandbox/field/death.h"
#include "sandbox/field/field.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_main.h"
#include "ui/features/guild/view/guild_members.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

using FarlandProtocol::GuildMemberGradeType;

class GuildScenario : public FieldScenario {
 protected:
  static constexpr int kZen = 11040101;

  // At the level staged, or at `level` where one is given.
  sandbox::Character& EnterAs(int unitIndex, const std::string& nick, int32_t level = 0) {
    sandbox::Character& character = Stage(unitIndex, nick);
    if (level > 0) character.level = level;
    character.inventory.Add(World(), kZen, 50000);
    EnterWorld(character);
    return character;
  }
  OtherPlayer& Bobby() {
    if (!_Bobby) {
      _Bobby.emplace(ui, sandbox, kGunner, "Bobby");
      _Bobby->Character().inventory.Add(World(), kZen, 50000);
      _Bobby->EnterWorld();
    }
    return *_Bobby;
  }
  void OpenGuild() {
    if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
    ui.TapText("Guild");
    ui.WaitForShown("Guild");
  }
  void Confirm() {
    ui.WaitForShown("Button_OK");
    ui.Tap("Button_OK");
  }
  // From the join view, with the mark at that place of the grid.
  void Found(const std::string& name, int mark, bool manual = false) {
    ui.Tap("Toggle_Create");
    ui.WaitForShown("CreateObj");
    ui.Tap(*ui.FindAll("BGBtn").at(mark));
    ui.Type("NameInputField", name);
    if (manual) ui.Tap("Toggle_ManualJoin");
    ui.Run(0.2);
    ui.Tap("CreateBtn");
    // The question names the price.
    ui.WaitForText("Found this guild for 1,000 Zen?");
    Confirm();
    ui.WaitForShown("Base_Main");
    // The founder's first check-in of the day goes out as the guild opens, and shows the rewards.
    ui.WaitForShown("AttendanceRewardObj");
    ui.Tap("AttendanceCloseBtn");
  }
  // Bobby's guild "Hawks" takes whoever asks: found by a search and joined from its row.
  void JoinHawks() {
    OpenGuild();
    ui.Type("SearchInputField", "haw");
    ui.Tap("SearchBtn");
    ui.WaitUntil([] { return Guild().GetGuildJoinRequestDictionary().Count() == 1; }, "the search");
    ui.Tap("RequestBtn");
  }
  void ShowTab(std::string_view toggle, std::string_view shown) {
    ui.Tap(toggle);
    ui.WaitForShown(shown);
  }
  // The tap on a row's own control.
  void TapOnRow(const Shared<CGuildMemberInfo>& member, std::string_view control) {
    const auto row = GuildUI::Instance()->Main().MemberManage().Members().RowOf(member);
    ASSERT_TRUE(row);
    ui.Tap(*row->Object().Find(control));
  }
  bool PanelShown() const { return BattleUIController::BottomContentsShown().Get(); }
  static GuildManager& Guild() { return *GuildManager::Instance(); }
  static Shared<CGuildMemberInfo> Member(const std::string& nick) {
    return Guild().GetGuildMemberInfoDictionary().ValueOr(nick);
  }

  std::optional<OtherPlayer> _Bobby;
};

// The tutorial's guild step frames the join tab as the window opens, the founding tab at its next button, and ends
// at the one after.
TEST_F(GuildScenario, TheTutorialsGuildStepFramesTheJoinAndThenTheFoundingTab) {
  EnterAs(kFighter, "Anna");
  TutorialUI& tutorial = *TutorialUI::Instance();
  tutorial.SetNowTutorialIndex(1000016);
  const auto framed = [&](std::string_view name) {
    ui.WaitUntil(
        [&] {
          const Ref<SceneObject> target = tutorial.FocusTarget();
          return target && target->Name() == name && target->Get<Canvas>() &&
                 target->Get<Canvas>()->SortOrder() == TutorialUI::kTargetOrder;
        },
        std::string(name));
  };
  OpenGuild();
  framed("Toggle_JoinRequest");
  tutorial.CheckTutorial(TutorialType::NEXTBTN, -1);
  framed("Toggle_Create");
  tutorial.CheckTutorial(TutorialType::NEXTBTN, -1);
  EXPECT_EQ(tutorial.NowTutorialIndex(), 0);
}

TEST_F(GuildScenario, AGuildIsFoundedWithItsMark) {
  EnterAs(kFighter, "Anna");
  OpenGuild();
  ui.WaitForText("Owls");
  EXPECT_TRUE(ui.Shows("Crows"));
  EXPECT_FALSE(PanelShown());
  ui.Screenshot("guild_none");

  // Who runs the Owls: the master, and the elders whatever the server calls them.
  ui.Tap(*ui.FindAll("MemberInfoBtn").front());
  ui.WaitForShown("GuildMemberRecommendObj");
  ui.WaitForText("Hedwig");
  EXPECT_TRUE(ui.Shows("Bubo"));
  EXPECT_FALSE(ui.Shows("Athene"));
  const auto grades = ui.FindAll("MemberGrade");
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0]->Get<Text>()->GetText(), "Master");
  EXPECT_EQ(grades[1]->Get<Text>()->GetText(), "Elder");
  ui.Tap("RecommendCloseBtn");

  ui.Tap("Toggle_Create");
  ui.WaitForShown("CreateObj");
  ui.Type("NameInputField", "Falcons of the Far Northern Reaches");
  ui.Run(0.2);
  // The name is cut back to its limit as it is typed.
  EXPECT_EQ(ui.Get<TextInput>("NameInputField").GetText(), "Falcons of t");
  ui.Type("NameInputField", "");
  ui.Run(0.2);
  EXPECT_TRUE(ui.IsShown("CreateDisableBtn"));
  EXPECT_EQ(ui.TextOf("GuildCreateCondition"), "Enter a name for the guild.");
  ui.Screenshot("guild_create");

  Found("Falcons", 3);
  ASSERT_TRUE(Guild().IsJoinGuild());
  EXPECT_EQ(Guild().GetMyGuildName(), "Falcons");
  EXPECT_EQ(Guild().GetMyGuildInfo()->Emblem, 4);
  EXPECT_EQ(Guild().GetMyGuildInfo()->MasterName, "Anna");
  EXPECT_EQ(ui.TextOf("GuildName"), "Falcons");
  EXPECT_EQ(ui.TextOf("Attendance_Member"), "Checked in today: 1");
  ui.Screenshot("guild_main");
  EXPECT_EQ(World().FindCharacter("Anna")->guildName, "Falcons");

  // The experience's help stays for a while after the last tap, not after the first.
  ui.Tap("GuildExpHelpBtn");
  ui.Run(1);
  // The help stands over the card as wide as its longer line and its margin, and wraps within the card.
  Text& help = ui.Get<Text>("GuildExpTooltipDesc");
  SceneObject& tip = ui.Find("GuildExpTooltip");
  RectTransform& card = RectTransform::Of(*tip.Parent());
  const float tipWidth = RectTransform::Of(tip).Size().x;
  EXPECT_LE(tipWidth, help.PreferredWidth() + 25);
  EXPECT_LE(tipWidth, card.Size().x - card.Rules().Padding.Total().x) << "the help keeps within its card";
  EXPECT_FALSE(help.IsTruncated()) << "the help shows its text whole";
  ui.Screenshot("guild_exp_tooltip");
  ui.Tap("GuildExpHelpBtn");
  ui.Run(1);
  EXPECT_TRUE(ui.IsShown("GuildExpTooltip"));
  ui.Run(0.7);
  EXPECT_FALSE(ui.IsShown("GuildExpTooltip"));

  // The guild ranking, with the new guild's own place.
  ShowTab("Toggle_Ranking", "GuildRankingObj");
  ui.WaitUntil([] { return !RankingManager::Instance()->GuildRankingInfoList.empty(); }, "the ranking");
  ui.Run(0.2);
  EXPECT_FALSE(ui.IsShown("EmptyList"));
  EXPECT_TRUE(ui.Shows("Falcons"));
  EXPECT_TRUE(ui.Shows("Next update in"));
  // The guild's own row tells its true mark, level and head count.
  const auto& ranked = RankingManager::Instance()->GuildRankingInfoList;
  const auto falcons = std::ranges::find(ranked, std::string("Falcons"), &GuildRankingInfo::GuildName);
  ASSERT_NE(falcons, ranked.end());
  EXPECT_EQ(falcons->GuildEmblem, 4);
  EXPECT_EQ(falcons->GuildLevel, 1);
  EXPECT_EQ(falcons->CurCount, 1);
  EXPECT_TRUE(ui.Shows("1/" + std::to_string(falcons->MaxCount)));
  ui.Screenshot("guild_ranking");
}

// The level ranking shows a founder's row with the mark the guild was founded with; she is strong enough to be on it.
TEST_F(GuildScenario, TheLevelRankingShowsTheFoundersOwnMark) {
  EnterAs(kFighter, "Anna", 60);
  OpenGuild();
  Found("Falcons", 3);
  ASSERT_EQ(Guild().GetMyGuildInfo()->Emblem, 4);
  ui.PressBack();
  ui.WaitUntil([] { return !GuildUI::IsOpen(); }, "the guild window to close");
  ui.Tap("ExtendBtn");
  ui.Run(0.5);
  ui.TapText("Ranking");
  // The level ranking opens on her own class.
  const auto& ranked = RankingManager::Instance()->LevelRankingFighterInfoList;
  const auto row = [&] { return std::ranges::find(ranked, std::string("Anna"), &LevelRankingInfo::CharacterNick); };
  ui.WaitUntil([&] { return row() != ranked.end(); }, "Anna's row");
  EXPECT_EQ(row()->GuildName, "Falcons");
  EXPECT_EQ(row()->GuildEmblem, 4);
  ui.Screenshot("ranking_founders_mark");
}

// Bobby's guild takes Anna at once and then expels her; her own guild takes him by hand, makes him an elder and then
// its master, and she leaves it. Each time the guild window closes and the player's panel is back.
TEST_F(GuildScenario, MembersJoinRiseAndGo) {
  EnterAs(kFighter, "Anna");
  OtherPlayer& bobby = Bobby();
  bobby.Send(
      CTS_GUILD_CREATE_REQT{.GuildName = "Hawks", .Introduce = "Sharp eyes.", .EmblemIndex = 5, .AutoJoinFlag = true});
  bobby.Await<STC_GUILD_CREATE_ACK>();
  JoinHawks();
  ui.WaitForShown("Base_Main");
  EXPECT_EQ(Guild().GetMyGuildName(), "Hawks");
  EXPECT_EQ(bobby.Await<STC_GUILD_ADD_BRC>().MemberData->CharNick, "Anna");

  bobby.Send(CTS_GUILD_KICK_REQT{.TargetName = "Anna"});
  bobby.Await<STC_GUILD_KICK_ACK>();
  ui.WaitUntil([] { return !GuildUI::IsOpen(); }, "the window closing");
  EXPECT_FALSE(Guild().IsJoinGuild());
  EXPECT_TRUE(PanelShown());
  EXPECT_GT(Guild().GuildJoinDelay, 0);
  bobby.Send(CTS_GUILD_DESTROY_REQT{});
  bobby.Await<STC_GUILD_DESTROY_ACK>();

  // Expelled a moment ago, she may not apply yet.
  OpenGuild();
  ui.Type("SearchInputField", "owl");
  ui.Tap("SearchBtn");
  ui.WaitUntil([] { return Guild().GetGuildJoinRequestDictionary().Contains("Owls"); }, "the search");
  ui.Run(0.2);
  ui.Tap("RequestBtn");
  ui.WaitForText("Wait a little before applying again.");
  EXPECT_TRUE(sandbox.Script().Received<CTS_GUILD_SIGNUP_REQ>().size() == 1);
  Confirm();

  // Anna's own guild, which takes applicants by hand.
  Found("Falcons", 0, true);
  bobby.Send(CTS_GUILD_SIGNUP_REQT{.GuildName = "Falcons", .GuildLevel = 1});
  EXPECT_FALSE(bobby.Await<STC_GUILD_SIGNUP_ACK>().AcceptFlag);
  ui.WaitForShown("RequestList_Notice");
  EXPECT_TRUE(Guild().IsGuildAlarm.Get());
  ui.Tap("RequestListBtn");
  ui.WaitForShown("AcceptBtn");
  ui.Screenshot("guild_requests");
  ui.Tap("AcceptBtn");
  ui.WaitForShown("NoRequestUserText");
  EXPECT_FALSE(Guild().NewJoinRequestMember.Get());
  EXPECT_EQ(bobby.Await<STC_GUILD_INFO_NTF>().GuildData->SummaryGuildData->GuildName, "Falcons");
  ASSERT_TRUE(Member("Bobby"));
  ui.Tap("RequestCloseBtn");
  // The card behind counts him at once.
  EXPECT_EQ(ui.TextOf("GuildMemberCount"), "2/15");

  ShowTab("Toggle_MemberManage", "MemberManageObj");
  EXPECT_EQ(ui.TextOf("ManageMemberCount"), "2/15");
  const auto& rows = GuildUI::Instance()->Main().MemberManage().Members().Items();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->CharNick, "Anna");
  EXPECT_TRUE(ui.IsShown("MemberKick"));
  ui.Screenshot("guild_members");

  // Expelled, his row goes; back again, it returns.
  TapOnRow(Member("Bobby"), "MemberKick");
  ui.WaitForText("Expel Bobby?");
  Confirm();
  ui.WaitForText("Bobby was expelled from the guild.");
  Confirm();
  EXPECT_EQ(ui.TextOf("ManageMemberCount"), "1/15");
  EXPECT_EQ(GuildUI::Instance()->Main().MemberManage().Members().Count(), 1);
  bobby.Await<STC_GUILD_KICK_NTF>();
  bobby.Send(CTS_GUILD_SIGNUP_REQT{.GuildName = "Falcons", .GuildLevel = 1});
  bobby.Await<STC_GUILD_SIGNUP_ACK>();
  ui.WaitForShown("MemberRequestListBtn");
  ui.Tap("MemberRequestListBtn");
  ui.WaitForShown("AcceptBtn");
  ui.Tap("AcceptBtn");
  ui.WaitForShown("NoRequestUserText");
  ui.Tap("RequestCloseBtn");
  ui.WaitUntil([] { return GuildUI::Instance()->Main().MemberManage().Members().Count() == 2; }, "his row again");
  EXPECT_EQ(ui.TextOf("ManageMemberCount"), "2/15");
  // The settings count him too, as every other place does.
  ui.Tap("Setting_Btn");
  ui.WaitForShown("GuildSettingObj");
  EXPECT_EQ(ui.TextOf("SettingGuildMemberCount"), "2/15");
  ui.Tap("SettingCloseBtn");

  // A refused grade puts the row's grades back on the one he has.
  const auto gradesOf = [](const std::string& nick) {
    const auto row = GuildUI::Instance()->Main().MemberManage().Members().RowOf(Member(nick));
    return row ? row->Object().Find("MemberGradeChangeDropdown")->Get<Dropdown>()->Value() : -1;
  };
  sandbox.Script().Refuse(PacketID::CTS_GUILD_PLAYER_AUTH_CHANGE_REQ, ErrorCode::eFailure_Guild_NotEnoughGrade);
  TapOnRow(Member("Bobby"), "MemberGradeChangeDropdown");
  ui.Tap("DropdownList/Option2");
  ui.WaitForText("Make Bobby an elder?");
  Confirm();
  ui.WaitForText("Your guild rank is too low for that.");
  EXPECT_EQ(Member("Bobby")->GradeType, GuildMemberGradeType::Member);
  EXPECT_EQ(gradesOf("Bobby"), 0);
  ui.Screenshot("guild_grade_refused");

  // An elder from the row's grades, whose first is the grade he has; then the master from his card.
  TapOnRow(Member("Bobby"), "MemberGradeChangeDropdown");
  ui.Tap("DropdownList/Option2");
  ui.WaitForText("Make Bobby an elder?");
  Confirm();
  ui.WaitUntil([] { return Member("Bobby")->GradeType == GuildMemberGradeType::Elder; }, "an elder");
  EXPECT_EQ(bobby.Await<STC_GUILD_PLAYER_AUTH_CHANGE_BRC>().GradeType, GuildMemberGradeType::Elder);
  TapOnRow(Member("Bobby"), "MemberGradeChange");
  ui.WaitForShown("GuildMemberGradeManageObj");
  ui.Tap("ChangeMasterBtn");
  Confirm();
  ui.WaitUntil([] { return Guild().GetMyGuildInfo()->MasterName == "Bobby"; }, "the new master");
  EXPECT_EQ(Member("Anna")->GradeType, GuildMemberGradeType::Member);
  EXPECT_FALSE(ui.IsShown("MemberGradeChange"));
  EXPECT_FALSE(ui.IsShown("MemberKick"));

  // A plain member leaves.
  ui.Tap("Breakup_Btn");
  ui.WaitForText("Leave the guild?");
  Confirm();
  ui.WaitUntil([] { return !GuildUI::IsOpen(); }, "the window closing");
  EXPECT_FALSE(Guild().IsJoinGuild());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(bobby.Await<STC_GUILD_DELETE_BRC>().DeleteName, "Anna");
  EXPECT_EQ(World().FindCharacter("Anna")->guildName, "");
}

// An application that the guild takes while its word is still up: the word goes as the guild shows the new member.
TEST_F(GuildScenario, TheApplicationsWordGoesWhenTheGuildTakesThePlayerIn) {
  EnterAs(kFighter, "Anna");
  OtherPlayer& bobby = Bobby();
  bobby.Send(CTS_GUILD_CREATE_REQT{.GuildName = "Hawks", .EmblemIndex = 5, .AutoJoinFlag = false});
  bobby.Await<STC_GUILD_CREATE_ACK>();
  JoinHawks();
  ui.WaitForText("Your application was sent. The guild will decide.");
  bobby.Send(CTS_GUILD_SIGNUP_ACCEPT_REQT{.TargetName = "Anna", .AcceptFlag = true});
  bobby.Await<STC_GUILD_SIGNUP_ACCEPT_ACK>();
  ui.WaitForShown("Base_Main");
  ui.Run(0.3);
  EXPECT_EQ(Guild().GetMyGuildName(), "Hawks");
  EXPECT_FALSE(ui.Shows("Your application was sent. The guild will decide."));
  EXPECT_FALSE(ui.IsShown("YesWindow"));
}

// Made master while the member page shows, the player is offered the grades and the card on the rows at once.
TEST_F(GuildScenario, AMasterMadeWhileTheMembersShowGetsTheirGrades) {
  EnterAs(kFighter, "Anna");
  OtherPlayer& bobby = Bobby();
  bobby.Send(CTS_GUILD_CREATE_REQT{.GuildName = "Hawks", .EmblemIndex = 5, .AutoJoinFlag = true});
  bobby.Await<STC_GUILD_CREATE_ACK>();
  JoinHawks();
  ui.WaitForShown("AttendanceRewardObj");
  ui.Run(0.3);
  ui.Screenshot("guild_attendance_rewards");
  ui.Tap("AttendanceCloseBtn");
  ShowTab("Toggle_MemberManage", "MemberManageObj");
  const auto shownOnRow = [](const std::string& nick, std::string_view control) {
    const auto row = GuildUI::Instance()->Main().MemberManage().Members().RowOf(Member(nick));
    return row && row->Object().Find(control)->ActiveInHierarchy();
  };
  EXPECT_FALSE(shownOnRow("Bobby", "MemberGradeChangeDropdown"));

  bobby.Send(CTS_GUILD_LEADER_CHANGE_REQT{.ChangeNick = "Anna"});
  ui.WaitUntil([] { return Guild().GetMyGuildInfo()->MasterName == "Anna"; }, "the new master");
  ui.Run(0.2);
  EXPECT_TRUE(shownOnRow("Anna", "MemberGradeChangeDropdown"));
  EXPECT_TRUE(shownOnRow("Bobby", "MemberGradeChangeDropdown"));
  EXPECT_TRUE(shownOnRow("Bobby", "MemberGradeChange"));
  EXPECT_TRUE(shownOnRow("Bobby", "MemberKick"));
  EXPECT_FALSE(shownOnRow("Bobby", "MemberGrade"));
}

// One who leaves and comes back the same day has checked in already, so the day counts each member once.
TEST_F(GuildScenario, AMemberBackTheSameDayChecksInOnce) {
  EnterAs(kFighter, "Anna");
  OpenGuild();
  Found("Falcons", 0);
  OtherPlayer& bobby = Bobby();
  const auto join = [&] {
    bobby.Send(CTS_GUILD_SIGNUP_REQT{.GuildName = "Falcons", .GuildLevel = 1});
    EXPECT_TRUE(bobby.Await<STC_GUILD_SIGNUP_ACK>().AcceptFlag);
  };
  join();
  bobby.Send(CTS_GUILD_ATTENDANCE_REQT{});
  EXPECT_EQ(bobby.Await<STC_GUILD_ATTENDANCE_ACK>().GuildToDayAttendance, 2);
  ui.WaitForText("Checked in today: 2");

  bobby.Send(CTS_GUILD_OUT_REQT{});
  bobby.Await<STC_GUILD_OUT_ACK>();
  join();
  bobby.Send(CTS_GUILD_ATTENDANCE_REQT{});
  EXPECT_EQ(bobby.Await<STC_GUILD_ATTENDANCE_NAK>().Code, ErrorCode::eFailure_Guild_NotAttendance);
  ui.Run(0.5);
  EXPECT_EQ(ui.TextOf("Attendance_Member"), "Checked in today: 2");
}

// The settings open on the guild's own mark and way of joining, so that saving them unchanged changes nothing.
TEST_F(GuildScenario, SettingsKeepTheMarkAndTheWayOfJoining) {
  EnterAs(kFighter, "Anna");
  OpenGuild();
  // The first mark of the grid is the mark numbered 2.
  Found("Falcons", 0, true);
  ASSERT_EQ(Guild().GetMyGuildInfo()->Emblem, 2);
  ASSERT_FALSE(Guild().GetMyGuildInfo()->AutoJoin);

  ui.Tap("Setting_Btn");
  ui.WaitForShown("GuildSettingObj");
  EXPECT_TRUE(ui.Get<Toggle>("Toggle_ManualJoin").IsOn());
  ui.Screenshot("guild_settings");
  ui.Tap("ChangeBtn");
  ui.WaitForText("The guild's settings were saved.");
  const auto sent = sandbox.Script().Received<CTS_GUILD_SETTING_CHANGE_REQ>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].EmblemIndex, 2);
  EXPECT_FALSE(sent[0].AutoJoinFlag);
  EXPECT_TRUE(sent[0].PassIntroduce);
  EXPECT_TRUE(sent[0].PassNotice);
  Confirm();

  ui.Tap("Setting_Btn");
  ui.WaitForShown("GuildSettingObj");
  ui.Type("NoticeInputField", "Gather at dusk.");
  ui.Tap(*ui.FindAll("BGBtn").at(1));
  ui.Tap("Toggle_AutoJoin");
  ui.Tap("ChangeBtn");
  ui.WaitForText("The guild's settings were saved.");
  EXPECT_EQ(Guild().GetMyGuildInfo()->Emblem, 1);
  EXPECT_EQ(Guild().GetMyGuildInfo()->Notice, "Gather at dusk.");
  EXPECT_TRUE(Guild().GetMyGuildInfo()->AutoJoin);
  EXPECT_EQ(ui.TextOf("Notice_DetailText"), "Gather at dusk.");
  EXPECT_FALSE(sandbox.Script().Received<CTS_GUILD_SETTING_CHANGE_REQ>().back().PassNotice);
}

// The master of a new guild donates, learns a skill and carries its buff, declares war on the guild that Bobby has
// joined and sees him marked as an enemy, reads the history, calls the war off and disbands.
TEST_F(GuildScenario, DonationsSkillsWarsAndTheEnd) {
  constexpr int kGuildCoin = 11040110, kGuildBuff = 9003, kVigor = 101;
  sandbox::Character& anna = EnterAs(kFighter, "Anna");
  OtherPlayer& bobby = Bobby();
  bobby.Send(CTS_GUILD_SIGNUP_REQT{.GuildName = "Crows", .GuildLevel = 2});
  EXPECT_TRUE(bobby.Await<STC_GUILD_SIGNUP_ACK>().AcceptFlag);
  const Ref<Unit2D> bob = WaitForUnit(bobby.EntityId());
  ui.WaitUntil([&] { return bob->TitleUI()->GetGuildName() == "Crows"; }, "Bobby's guild over his head");
  EXPECT_FALSE(bob->IsEnemyGuild());
  EXPECT_TRUE(bob->TitleUI()->GetGuildMark()->Object().ActiveSelf());

  OpenGuild();
  Found("Falcons", 1);

  // A donation of zen, for guild coins and experience.
  const int64_t zen = ItemManager::Instance()->Zen().Get();
  ui.Tap("Donation_Btn");
  ui.WaitForShown("DonationGridLayout");
  EXPECT_EQ(ui.TextOf("EnableDonation_Count"), "Donations left today: 3/3");
  ui.Screenshot("guild_donate");
  ui.Tap(*ui.FindAll("DonationBtn").at(0));
  ui.WaitForText("Donations left today: 2/3");
  EXPECT_EQ(ItemManager::Instance()->Zen().Get(), zen - 1000);
  EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(kGuildCoin), 10);
  EXPECT_EQ(Member("Anna")->DonateCount, 2);
  ui.WaitUntil([] { return Guild().GetMyGuildInfo()->GuildPoint == 60; }, "the guild's experience");
  ui.Run(2);
  ui.TapAt({640, 100});
  ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");
  // A treasure lifts the guild a level, which brings skill points.
  ui.Tap(*ui.FindAll("DonationBtn").at(1));
  ui.WaitUntil([] { return Guild().GetMyGuildInfo()->GuildLevel == 2; }, "the next level");
  EXPECT_EQ(Guild().GetMyGuildInfo()->GuildSkillPoint, 8);
  EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(kGuildCoin), 130);
  ui.Run(2);
  ui.TapAt({640, 100});
  ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");
  ui.Tap("DonationCloseBtn");
  EXPECT_EQ(ui.TextOf("Donation_Text"), "Donations left today: 1/3");
  EXPECT_EQ(ui.TextOf("GuildLevelCount"), "2");
  // As many player notices as stand at once keep clear of the day's check-ins.
  for (const char* key : {"Guild_UI_text_74", "Guild_UI_text_110", "Guild_UI_text_103"}) ShowMessage(key);
  ui.Step();
  ASSERT_EQ(ui.FindAll("PlayerNotices/Line").size(), 3u);
  const Rect attendance = RectTransform::Of(ui.Find("Attendance_Member")).VisibleRect();
  for (const auto& line : ui.FindAll("PlayerNotices/Line")) {
    EXPECT_FALSE(RectTransform::Of(*line).VisibleRect().Overlaps(attendance));
  }
  ui.Screenshot("guild_notices");
  ui.WaitForHidden("PlayerNotices/Line");

  // A skill of the first group; its points are taken once although the acknowledgement and the broadcast both come.
  const int32_t hp = CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp);
  ShowTab("Toggle_LevelSkill", "LevelSkillObj");
  EXPECT_EQ(ui.TextOf("Remain_Point_Msg"), "Skill points left: 8");
  ui.TapText("Vigor");
  ui.WaitForShown("SkillActiveObj");
  ui.Tap("ActiveBtn");
  ui.WaitForHidden("SkillActiveObj");
  ui.Run(0.5);
  EXPECT_EQ(Guild().GetGuildSkillList(), std::vector<int32_t>{kVigor});
  EXPECT_EQ(Guild().GetMyGuildInfo()->GuildSkillPoint, 7);
  EXPECT_EQ(ui.TextOf("Remain_Point_Msg"), "Skill points left: 7");
  EXPECT_TRUE(BuffManager::Instance()->GetBuff(kGuildBuff));
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp), hp + 100);
  ui.Screenshot("guild_skills");

  // A reset gives every point back, for its price.
  ui.Tap("ResetBtn");
  ui.WaitForShown("NeedResourceWindow");
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return Guild().GetGuildSkillCount() == 0; }, "the reset");
  ui.Run(0.5);
  // Every level's points come back: five of the first and three of the second.
  EXPECT_EQ(Guild().GetMyGuildInfo()->GuildSkillPoint, 8);
  EXPECT_EQ(ui.TextOf("Remain_Point_Msg"), "Skill points left: 8");
  EXPECT_FALSE(BuffManager::Instance()->GetBuff(kGuildBuff));
  EXPECT_EQ(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Hp), hp);

  // War on the Crows: Bobby is an enemy now.
  ShowTab("Toggle_Info", "InfoObj");
  ui.Tap("Enemy_Add_Btn");
  ui.WaitForShown("EnemyGuildSearch");
  ui.Type("EnemySearchInputField", "crow");
  ui.Tap("EnemySearchBtn");
  ui.WaitForText("LV.2  Crows");
  ui.Tap(*ui.FindAll("RequestBtn").back());
  ui.WaitUntil([] { return Guild().IsEnemyGuild("Crows"); }, "the war");
  ui.WaitUntil([&] { return bob->IsEnemyGuild(); }, "Bobby marked as an enemy");
  EXPECT_EQ(bobby.Await<STC_GUILD_WAR_BRC>().WarGuildInfo->WarGuildName, "Falcons");
  ui.Tap("EnemySearchCloseBtn");
  EXPECT_TRUE(ui.IsShown("AttackContent"));
  EXPECT_FALSE(ui.IsShown("NoRegisterGuild"));
  EXPECT_TRUE(ui.IsShown("BreakupDisable_Btn"));
  ui.Screenshot("guild_war");

  // Anna fells Bobby: both guilds hear of it, and the war's record counts it for the side that declared.
  sandbox::Fell(sandbox::ActorOf(World(), bobby.Character()), sandbox::ActorOf(World(), anna).id);
  const auto battle = bobby.Await<STC_GUILD_WAR_BATTLE_BRC>();
  EXPECT_EQ(battle.AttackerGuildName, "Falcons");
  EXPECT_EQ(battle.DeathGuildName, "Crows");
  ui.WaitForText("In the war on Crows, Anna defeated Bobby at ");
  // Over the open window the line keeps clear of its tabs.
  EXPECT_FALSE(RectTransform::Of(ui.Find("WorldLine"))
                   .VisibleRect()
                   .Overlaps(RectTransform::Of(ui.Find("Toggle_Info")).VisibleRect()));
  const auto callOff = [&] { return RectTransform::Of(*ui.FindAll("RequestBtn").front()).VisibleRect(); };
  const Rect before = callOff();
  ui.Tap(*ui.FindAll("HistoryBtn").front());
  ui.WaitUntil([&] { return ui.IsShown("KillCount") && ui.TextOf("KillCount") == "1"; }, "the kill counted");
  EXPECT_EQ(ui.TextOf("DieCount"), "0");
  // The record takes the place of the mark and the name: the row's buttons stay where they were.
  EXPECT_FALSE(ui.IsShown("WarGuildMark"));
  EXPECT_FLOAT_EQ(callOff().Center().x, before.Center().x);
  ui.Screenshot("guild_war_record");

  // The history, the latest first.
  ui.Tap("History_Btn");
  ui.WaitForShown("HistoryObj");
  const auto lines = ui.FindAll("GuildDesc");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front()->Get<Text>()->GetText(), "The guild declared war on Crows.");
  EXPECT_EQ(lines.back()->Get<Text>()->GetText(), "Anna founded the guild.");
  ui.Screenshot("guild_history");
  ui.Tap("HistoryCloseBtn");

  // Called off, the war ends on both sides.
  ui.TapText("Call Off");
  ui.WaitUntil([] { return !Guild().IsExistEnemyGuild(); }, "the end of the war");
  ui.WaitUntil([&] { return !bob->IsEnemyGuild(); }, "Bobby no longer an enemy");
  EXPECT_EQ(bobby.Await<STC_GUILD_WAR_CANCEL_BRC>().WarCancelTargetGuildName, "Crows");
  ui.WaitForShown("NoRegisterGuild");

  // The ally panels have no rows yet: each says so in place of the wars, and the wars come back with their tab.
  for (const auto& [toggle, panel, empty] :
       {std::tuple{"Toggle_Ally", "AllyGuildListObj", "Your guild has no allies yet."},
        std::tuple{"Toggle_Ally_Request", "AllyRequestGuildListObj", "There are no alliance requests."}}) {
    ShowTab(toggle, panel);
    EXPECT_TRUE(ui.Shows(empty)) << toggle;
    EXPECT_FALSE(ui.IsShown("EnemyGuildListObj")) << toggle;
  }
  ShowTab("Toggle_Enemy", "EnemyGuildListObj");
  EXPECT_FALSE(ui.IsShown("AllyRequestGuildListObj"));

  // Alone and at peace, the master disbands.
  ui.WaitForShown("Breakup_Btn");
  ui.Tap("Breakup_Btn");
  ui.WaitForText("Disband the guild?");
  Confirm();
  ui.WaitUntil([] { return !GuildUI::IsOpen(); }, "the window closing");
  EXPECT_FALSE(Guild().IsJoinGuild());
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(BuffManager::Instance()->GetBuff(kGuildBuff));
  OpenGuild();
  EXPECT_TRUE(ui.IsShown("Base_Invite"));
}

// The server's wait before the next declaration comes with its refusal, whose code is not the first field; the row
// keeps counting it down and sends nothing meanwhile.
TEST_F(GuildScenario, ADeclarationWaitsAsTheServerSays) {
  EnterAs(kFighter, "Anna");
  OpenGuild();
  Found("Falcons", 0);
  sandbox.Script().Answer(PacketID::CTS_GUILD_WAR_REQ, [](sandbox::Call& call) {
    call.Reply(STC_GUILD_WAR_NAKT{.AttackDelay = 65, .Code = ErrorCode::eFailure_Guild_AttackDelay});
  });
  ui.Tap("Enemy_Add_Btn");
  ui.WaitForShown("EnemyGuildSearch");
  ui.Type("EnemySearchInputField", "Owls");
  ui.Tap("EnemySearchBtn");
  ui.WaitForText("LV.3  Owls");
  ui.Tap(*ui.FindAll("RequestBtn").back());
  ui.WaitForText("You may declare war again in 1m.");
  Confirm();
  ui.Run(10);
  ui.Tap(*ui.FindAll("RequestBtn").back());
  ui.WaitForText("You may declare war again in 5");
  EXPECT_EQ(sandbox.Script().Received<CTS_GUILD_WAR_REQ>().size(), 1u);
  Confirm();
  ui.Run(56);
  ui.Tap(*ui.FindAll("RequestBtn").back());
  ui.WaitUntil([] { return Guild().IsEnemyGuild("Owls"); }, "the war");
  EXPECT_EQ(sandbox.Script().Received<CTS_GUILD_WAR_REQ>().size(), 2u);
}

}  // namespace
}  // namespace farland
