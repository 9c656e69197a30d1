#include "ui/features/party/view/party_ui.h"

#include <optional>

#include "data/state/option_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "field/buff_manager.h"
#include "net/client/network_client.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "sandbox/field/field.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/chat/view/friend_ui.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/target_info.h"
#include "ui/framework/top_menu_controller.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kRecruitSword = 10010101;

class PartyScenario : public FieldScenario {
 protected:
  // Anna in town with Bobby beside her, and Cyd somewhere in the world.
  void Meet() {
    _Anna = &Stage(kFighter, "Anna");
    EnterWorld(*_Anna);
    _Bobby.emplace(ui, sandbox, kGunner, "Bobby");
    _Bobby->EnterWorld();
    _Cyd.emplace(ui, sandbox, kDoctor, "Cyd");
    _Cyd->EnterWorld();
    WaitUntilFree();
  }
  // Bobby steps up beside Anna, who taps him: his panel shows.
  void TapBobby() {
    sandbox::Staging(World(), _Bobby->Character()).Place(Me().Position() + Vec3(2.5f, 0, -1.5f));
    const Ref<Unit2D> unit = WaitForUnit(_Bobby->EntityId());
    ui.Run(1);
    TapUnit(*unit);
    ui.WaitForShown("TargetInfo/HideRoot");
  }
  void OpenParty() {
    if (!Window().Opened()) ui.Tap("PartyToggle");
    ui.WaitUntil([] { return Window().Opened(); }, "the party panel");
  }
  static PartyUI& Window() { return *PartyUI::Instance(); }
  static PartyManager& Party() { return *PartyManager::Instance(); }
  // The rows as they stand in the list, top to bottom, by the names that order them.
  static std::string RowOrder() {
    std::string order;
    for (SceneObject* child : Window().MemberViews().front()->Object().Parent()->Children()) {
      order += child->Name() +
               (child->GetInChildren<PartyMemberView>()->IsEmpty()
                    ? ""
                    : ":" + child->GetInChildren<PartyMemberView>()->MemberName()) +
               " ";
    }
    return order;
  }
  static Ref<PartyMemberView> Row(const std::string& name) { return Window().FindPartyMember(name); }
  void Confirm() {
    ui.WaitForShown("Button_OK");
    ui.Tap("Button_OK");
  }
  // Anna founds a party and invites Bobby, who accepts.
  void FoundWithBobby() {
    OpenParty();
    ui.Tap("MakePartyBtn");
    ui.WaitUntil([] { return Party().IsExistparty(); }, "the new party");
    ui.Tap(*Row("")->Object().Find("InvitePartyBtn"));
    ui.WaitForShown("InvitePartyWindow");
    ui.Type("InputFieldInviteParty", "Bobby");
    ui.Tap("InvitePartyOkBtn");
    const auto invitation = _Bobby->Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>();
    EXPECT_EQ(invitation.ReqCharName, "Anna");
    _Bobby->Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = invitation.InviteIndex, .Flag = true});
    ui.WaitUntil([] { return Row("Bobby") != nullptr; }, "Bobby's row");
  }
  // Anna invites Cyd by name into her party, and he accepts.
  void InviteCyd() {
    ui.Tap(*Row("")->Object().Find("InvitePartyBtn"));
    ui.Type("InputFieldInviteParty", "Cyd");
    ui.Tap("InvitePartyOkBtn");
    _Cyd->Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = _Cyd->Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>().InviteIndex,
                                     .Flag = true});
    ui.WaitUntil([] { return Row("Cyd") != nullptr; }, "Cyd's row");
  }

  sandbox::Character* _Anna = nullptr;
  std::optional<OtherPlayer> _Bobby, _Cyd;
};

TEST_F(PartyScenario, AnInvitedFriendJoinsAndTheBuffAndBarsFollow) {
  Meet();
  OpenParty();
  EXPECT_TRUE(ui.IsShown("MakePartyObj"));
  FoundWithBobby();
  EXPECT_EQ(Party().PartyMasterName.Get(), "Anna");
  EXPECT_TRUE(Party().IsPartyMaster());
  EXPECT_TRUE(Party().PartyReqDictionary().Count() == 0);  // answered: no longer waiting
  // The master heads the list as 1 and sits below the invite row; Bobby is 2.
  EXPECT_EQ(Row("Anna")->Record()->Number, 1);
  EXPECT_EQ(Row("Bobby")->Record()->Number, 2);
  EXPECT_EQ(RowOrder().substr(0, 22), "2:Bobby 6 7:Anna 9 9 ");

  // Both alive on the same map: the party buff of two, and Bobby's bars from the broadcast.
  const int32_t partyOfTwo = static_cast<int32_t>(TableManager::Vars()->Party_BuffBonus_Cnt_2);
  ui.WaitUntil([&] { return BuffManager::Instance()->GetBuff(partyOfTwo) != nullptr; }, "the party buff");
  EXPECT_EQ(Party().BuffPartyCount.Get(), 2);
  EXPECT_EQ(Party().Places().At(Party().Places().Find("Bobby")).EntityId, _Bobby->EntityId());
  ui.Screenshot("party");

  // Cyd joins as well: the buff grows to that of three.
  InviteCyd();
  const int32_t partyOfThree = static_cast<int32_t>(TableManager::Vars()->Party_BuffBonus_Cnt_3);
  ui.WaitUntil([&] { return BuffManager::Instance()->GetBuff(partyOfThree) != nullptr; }, "the buff of three");
  EXPECT_EQ(BuffManager::Instance()->GetBuff(partyOfTwo), nullptr);
  EXPECT_EQ(Row("Cyd")->Record()->Number, 3);
  // Beside her, their bars are their units': the HP that the field keeps, the MP that the party tells.
  ui.WaitUntil([&] { return Row("Cyd")->Object().Find("MpBar")->Get<ProgressBar>()->Value() > 0.99f; }, "Cyd's MP");
  EXPECT_GT(Row("Bobby")->Object().Find("MpBar")->Get<ProgressBar>()->Value(), 0.99f);
  ui.Screenshot("party_rows");

  // Hurt, Bobby's row shows it; fallen, he no longer counts, and neither does Cyd once on another map.
  const sandbox::Staging bobby(World(), _Bobby->Character());
  const int32_t bobbyMaxHp = ActorOf(World(), _Bobby->Character()).stats.MaxHp();
  bobby.SetHp(bobbyMaxHp / 2);
  ui.WaitUntil(
      [&] { return std::abs(Row("Bobby")->Object().Find("HpBar")->Get<ProgressBar>()->Value() - 0.5f) < 0.02f; },
      "Bobby's bar at half");
  bobby.SetHp(0);
  ui.WaitUntil([] { return Party().BuffPartyCount.Get() == 2; }, "two who count");
  EXPECT_NE(BuffManager::Instance()->GetBuff(partyOfTwo), nullptr);
  EXPECT_EQ(BuffManager::Instance()->GetBuff(partyOfThree), nullptr);
  sandbox::Staging(World(), _Cyd->Character()).MoveToMap(kMeadow);
  ui.WaitUntil([] { return Party().BuffPartyCount.Get() == 1; }, "the player alone");
  EXPECT_EQ(BuffManager::Instance()->GetBuff(partyOfTwo), nullptr);

  // Anna follows Cyd through the portal, and the two of them count again.
  sandbox::Staging(World(), *_Anna).Place({11.5f, 0, 0.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the meadow", 20);
  ui.WaitForField();
  EXPECT_TRUE(Row("Cyd") && Row("Bobby") && Row("Anna"));
  ui.WaitUntil([] { return Party().BuffPartyCount.Get() == 2; }, "Anna and Cyd on one map");
}

// Bobby leads a party that asks before it takes anyone; Anna finds it and asks to join.
TEST_F(PartyScenario, APartyFoundInTheSearchTakesTheOneWhoAsked) {
  Meet();
  _Bobby->Send(CTS_PARTY_CREATE_REQT{});
  _Bobby->Await<STC_PARTY_CREATE_ACK>();
  OpenParty();
  ui.Tap("SearchPartyBtn");
  ui.WaitForShown("SearchPartyWindow");
  ASSERT_TRUE(ui.Shows("Bobby"));
  EXPECT_EQ(ui.TextOf("SearchPartyWindow/PartyCount"), "(1/5)");
  EXPECT_FALSE(ui.Get<Button>("SearchOkBtn").Interactable());
  ui.TapText("Bobby");
  EXPECT_TRUE(ui.IsShown("SearchPartyWindow/SelectObj"));
  ui.Screenshot("party_search");

  // A refresh is locked for ten seconds; a second press within them sends nothing.
  ui.Tap("SearchRefreshBtn");
  ui.Run(1);
  EXPECT_EQ(ui.TextOf("SearchRemainTime"), "You can search again in 8s.");
  EXPECT_FALSE(ui.Get<Button>("SearchRefreshBtn").Interactable());
  ui.Run(10);
  EXPECT_TRUE(ui.Get<Button>("SearchRefreshBtn").Interactable());
  EXPECT_EQ(Script().Received<CTS_PARTY_FIND_REQ>().size(), 2u);

  ui.TapText("Bobby");
  ui.Tap("SearchOkBtn");
  const auto signUp = _Bobby->Await<STC_PARTY_SIGNUP_MASTER_NTF>();
  EXPECT_EQ(signUp.ReqCharName, "Anna");
  EXPECT_EQ(signUp.CharIndex, kFighter);
  ASSERT_EQ(Party().GetReqListCount(), 1);
  EXPECT_TRUE(
      Party().IsExistReqList("PartySeq_" + std::to_string(Script().Received<CTS_PARTY_SIGNUP_REQ>()[0].ValueIndex)));
  // Asking again while the first waits is refused here.
  ui.Tap("SearchOkBtn");
  ui.WaitForText("You have already asked them.");
  EXPECT_EQ(Script().Received<CTS_PARTY_SIGNUP_REQ>().size(), 1u);

  _Bobby->Send(CTS_PARTY_MASTER_ACCEPT_REQT{.InviteIndex = signUp.InviteIndex, .Flag = true});
  ui.WaitUntil([] { return Party().IsExistparty(); }, "the party");
  EXPECT_FALSE(ui.IsShown("SearchPartyWindow"));
  EXPECT_EQ(Party().PartyMasterName.Get(), "Bobby");
  EXPECT_FALSE(Party().IsPartyMaster());
  // A member's own row, below the invite row; Bobby leads as 1.
  ui.Step(2);
  ASSERT_TRUE(Row("Bobby") && Row("Anna")) << RowOrder();
  EXPECT_EQ(Row("Bobby")->Record()->Number, 1);
  EXPECT_EQ(Row("Anna")->Record()->Number, 2);
  EXPECT_EQ(RowOrder().substr(0, 22), "1:Bobby 6 7:Anna 9 9 ");
  // A member has no menu for the others.
  ui.Tap(*Row("Bobby")->Object().Find("PartyMemberBtn"));
  EXPECT_FALSE(Row("Bobby")->Object().Find("HiddenMenu")->ActiveSelf());
}

// An invitation that comes in waits in its popup, which shows the next one when it is answered or runs out.
TEST_F(PartyScenario, InvitationsThatComeInAreAnsweredOneByOne) {
  Meet();
  OpenParty();
  const auto invite = [](OtherPlayer& inviter) {
    inviter.Send(CTS_PARTY_INVITE_REQT{.ResCharName = "Anna"});
    inviter.Await<STC_PARTY_INVITE_ACK>();
  };
  ItemTooltipUIController::Instance()->OpenItemTooltipCenter(kRecruitSword, 0);
  for (OtherPlayer* inviter : {&*_Bobby, &*_Cyd}) {
    inviter->Send(CTS_PARTY_CREATE_REQT{});
    inviter->Await<STC_PARTY_CREATE_ACK>();
    invite(*inviter);
  }
  ui.WaitForShown("ReceivePartyWindow");
  EXPECT_EQ(ui.TextOf("RecInviteDesc"), "Bobby invites you to a party.");
  // It comes unasked, and stands above an item's card that was open.
  const std::string screen = ui.ScreenText();
  ASSERT_NE(screen.find("Recruit's Sword"), std::string::npos);
  EXPECT_GT(screen.find("Bobby invites you to a party."), screen.find("Recruit's Sword"));
  ui.Screenshot("party_invitation_over_a_card");
  ItemTooltipUIController::Instance()->CloseItemTooltip();
  ui.Run(2);
  EXPECT_LT(ui.Get<Image>("RecInviteLimitTime").FillAmount(), 1.0f);
  ui.Tap("RecInviteCancelBtn");
  ui.WaitUntil([this] { return !Script().Received<CTS_PARTY_ACCEPT_REQ>().empty(); }, "the answer");
  EXPECT_FALSE(Script().Received<CTS_PARTY_ACCEPT_REQ>().back().Flag);
  EXPECT_TRUE(ui.IsShown("ReceivePartyWindow"));
  EXPECT_EQ(ui.TextOf("RecInviteDesc"), "Cyd invites you to a party.");

  // One that nobody answers is gone after its time, and its popup with it.
  ui.Run(TableManager::Vars()->Party_InviteCollTime);
  EXPECT_FALSE(ui.IsShown("ReceivePartyWindow"));
  EXPECT_EQ(Party().PartyRecDictionary().Count(), 0);

  invite(*_Bobby);
  ui.WaitForShown("ReceivePartyWindow");
  ui.Tap("RecInviteOkBtn");
  ui.WaitUntil([] { return Party().IsExistparty(); }, "Bobby's party");
  EXPECT_FALSE(ui.IsShown("ReceivePartyWindow"));
  EXPECT_EQ(Party().PartyMasterName.Get(), "Bobby");
  EXPECT_FALSE(_Bobby->Received<STC_PARTY_ACCEPT_TO_REQUESTER_NTF>().empty());
  ui.Step(2);
  EXPECT_EQ(RowOrder().substr(0, 22), "1:Bobby 6 7:Anna 9 9 ");

  // A party that fills up drops what waits, and a request that comes after shows at once.
  Script().Push(STC_PARTY_INVITE_TO_RESPONSER_NTFT{.InviteIndex = 998, .ReqCharName = "Eve"});
  ui.WaitForShown("ReceivePartyWindow");
  for (const char* joiner : {"Dag", "Eli", "Fay"}) {
    Script().Push(STC_PARTY_ADD_BRCT{.PartherData = FarlandProtocol::PartyPartherInfoT{
                                         .CharName = joiner, .CharacterIndex = kFighter, .ConnectedIndex = 9}});
  }
  ui.WaitUntil([] { return Party().PartyMemberDictionary().Count() == 5; }, "a full party");
  EXPECT_FALSE(ui.IsShown("ReceivePartyWindow"));
  EXPECT_EQ(Party().PartyRecDictionary().Count(), 0);
  Script().Push(STC_PARTY_INVITE_TO_RESPONSER_NTFT{.InviteIndex = 999, .ReqCharName = "Gus"});
  ui.WaitForShown("ReceivePartyWindow");
  EXPECT_EQ(ui.TextOf("RecInviteDesc"), "Gus invites you to a party.");
}

// Tapping another player in the field offers what one may do with them.
TEST_F(PartyScenario, AnotherPlayerInTheFieldCanBeAskedAboutAParty) {
  Meet();
  TapBobby();
  EXPECT_EQ(ui.TextOf("TargetInfo/TargetName"), "Bobby");
  EXPECT_EQ(TargetInfo::Instance()->TargetEntityId(), _Bobby->EntityId());
  for (const char* button : {"TargetInfo/Party", "TargetInfo/Friend", "TargetInfo/Whisper", "TargetInfo/Block"}) {
    ExpectLabelFits(button);
  }
  ui.Screenshot("other_player");

  // Without a party of his own there is nothing to join, and the refusal says how to have him instead.
  ui.Tap("TargetInfo/Party");
  ui.WaitForText("There is no such party. To invite a player, create a party of your own first.");
  ui.Screenshot("other_player_without_a_party");
  const auto asked = Script().Received<CTS_PARTY_SIGNUP_REQ>();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].ReqFlag);
  EXPECT_EQ(asked[0].ValueIndex, _Bobby->EntityId());

  // His party takes anyone who asks.
  _Bobby->Send(CTS_PARTY_CREATE_REQT{});
  _Bobby->Await<STC_PARTY_CREATE_ACK>();
  _Bobby->Send(CTS_PARTY_SETTING_REQT{.SettingPartyData = FarlandProtocol::SettingPartyInfoT{.AutoAccept = true}});
  _Bobby->Await<STC_PARTY_SETTING_ACK>();
  ui.Tap("TargetInfo/Party");
  ui.WaitUntil([] { return Party().IsExistparty(); }, "Bobby's party");
  EXPECT_EQ(Party().PartyMasterName.Get(), "Bobby");
  EXPECT_TRUE(Party()._IsPartyAuto);
  ui.WaitForText("You asked to join the party.");

  // In a party, the same button invites by name, and the server turns away one who is already in a party.
  const int32_t waiting = Party().GetReqListCount();
  ui.Tap("TargetInfo/Party");
  ui.WaitForText("That player is already in a party.");
  const auto invited = Script().Received<CTS_PARTY_INVITE_REQ>();
  ASSERT_EQ(invited.size(), 1u);
  EXPECT_EQ(invited[0].ResCharName, "Bobby");
  EXPECT_EQ(Party().GetReqListCount(), waiting);
  // A friend is asked for by name.
  ui.Tap("TargetInfo/Friend");
  ui.WaitForText("Bobby is now on your friend list.");
}

// Other players stand named as the options say, party or not; with the names switched off, only a tapped one is.
TEST_F(PartyScenario, OtherPlayersNamesFollowTheOption) {
  Meet();
  sandbox::Staging(World(), _Bobby->Character()).Place(Me().Position() + Vec3(2.5f, 0, -1.5f));
  const Ref<Unit2D> bobby = WaitForUnit(_Bobby->EntityId());
  ui.Run(1);
  const auto named = [&] { return bobby->TitleUI()->Object().Find("Base")->ActiveSelf(); };
  EXPECT_TRUE(named());
  ui.Screenshot("other_player_named");

  ui.Tap("ExtendBtn");
  ui.TapText("Options");
  ui.WaitForShown("OptionTabs");
  ui.Tap("ToggleOutput");
  ui.Tap("OtherPCNameOff");
  ui.Tap("CloseBtn");
  EXPECT_EQ(OptionManager::Instance()->outputOption.otherPCName, 0);
  EXPECT_FALSE(named());
  TapUnit(*bobby);
  ui.WaitForShown("TargetInfo/HideRoot");
  EXPECT_TRUE(named());
}

// The panel of a tapped player stays up while the party's dialogs open, and they stand above it: the switch of the
// settings, at its right edge, is where the panel lies.
TEST_F(PartyScenario, ThePartysDialogsStandAboveATappedPlayersPanel) {
  Meet();
  TapBobby();
  OpenParty();
  ui.Tap("MakePartyBtn");
  ui.WaitUntil([] { return Party().IsExistparty(); }, "the new party");
  ui.Tap(*Row("Anna")->Object().Find("SettingBtn"));
  ui.WaitForShown("SettingPartyWindow");
  ASSERT_TRUE(ui.IsShown("TargetInfo/HideRoot"));
  ui.Tap("AutoOn");
  EXPECT_TRUE(ui.Get<Toggle>("AutoOn").IsOn());
  ui.Screenshot("party_settings_beside_a_tapped_player");
}

// Anna leads Bobby and Cyd, shares a target, hands over the lead, sees Cyd kicked, and leaves.
TEST_F(PartyScenario, TheLeadShareTheTargetAndLeaveAsTheyPlease) {
  Meet();
  FoundWithBobby();
  InviteCyd();

  // Party talk reaches the party's chat, and the speaker's balloon.
  _Bobby->Send(CTS_PARTY_CHAT_NTFT{.Message = "Slimes to the east!"});
  ui.WaitUntil(
      [] {
        return Chatting::Instance()->Box(TBL::ChattingType_Party).Text().find("Slimes to the east!") !=
               std::string::npos;
      },
      "the party line");

  // An invitation left over from before is answered as an invitation, though she is in a party by now.
  const size_t answers = Script().Received<CTS_PARTY_ACCEPT_REQ>().size();
  Script().Push(STC_PARTY_INVITE_TO_RESPONSER_NTFT{.InviteIndex = 999, .ReqCharName = "Eve"});
  ui.WaitForShown("ReceivePartyWindow");
  ui.Tap("RecInviteCancelBtn");
  ui.WaitUntil([&] { return Script().Received<CTS_PARTY_ACCEPT_REQ>().size() > answers; }, "the answer");
  EXPECT_EQ(Script().Received<CTS_PARTY_ACCEPT_REQ>().back().InviteIndex, 999);
  EXPECT_TRUE(Script().Received<CTS_PARTY_MASTER_ACCEPT_REQ>().empty());

  // The master's target becomes the party's, marked on every client.
  const sandbox::Staging here(World(), *_Anna);
  const int32_t slimeId = here.Spawn(kSlime, {4, 0, 0}).id;
  const Ref<Unit2D> slime = WaitForUnit(slimeId);
  ui.Run(0.5);
  TapUnit(*slime);
  ui.WaitUntil([&] { return Controller().ClickUnit() == slime; }, "the slime chosen");
  EXPECT_TRUE(ui.IsShown("PartyTarget"));
  // No kind of guard is offered to the party.
  for (const TBL::UnitType guard :
       {TBL::UnitType_Guard, TBL::UnitType_GoodGuard, TBL::UnitType_BadGuard, TBL::UnitType_WickedGuard}) {
    const TBL::UnitType kind = std::exchange(slime->UnitType, guard);
    const size_t shared = Script().Received<CTS_PARTY_TARGET_ATTACK_REQ>().size();
    ui.Tap("PartyTarget");
    ui.Run(0.3);
    slime->UnitType = kind;
    EXPECT_EQ(Script().Received<CTS_PARTY_TARGET_ATTACK_REQ>().size(), shared)
        << "guard kind " << static_cast<int>(guard);
  }
  ui.Tap("PartyTarget");
  EXPECT_EQ(_Bobby->Await<STC_PARTY_TARGET_ATTACK_BRC>().TargetID, slimeId);
  ui.WaitUntil([&] { return Party().PartyTarget() == slime; }, "the party's target");
  EXPECT_TRUE(ui.IsShown("PartyTargetOn"));

  // The master lets sign-ups in without asking.
  ui.Tap(*Row("Anna")->Object().Find("SettingBtn"));
  ui.WaitForShown("SettingPartyWindow");
  EXPECT_FALSE(ui.Get<Toggle>("AutoOn").IsOn());
  ui.Tap("AutoOn");
  ui.Tap("SettingOkBtn");
  EXPECT_FALSE(ui.IsShown("SettingPartyWindow"));
  ui.WaitUntil([] { return Party()._IsPartyAuto; }, "the setting");
  EXPECT_TRUE(Script().Received<CTS_PARTY_SETTING_REQ>().back().SettingPartyData->AutoAccept);

  // Anna hands the lead to Bobby: the target is dropped, and only he may share the next.
  ui.Tap(*Row("Bobby")->Object().Find("PartyMemberBtn"));
  ui.Tap(*Row("Bobby")->Object().Find("DelegateBtn"));
  Confirm();
  ui.WaitUntil([] { return Party().PartyMasterName.Get() == "Bobby"; }, "the new master");
  EXPECT_FALSE(Party().IsPartyMaster());
  EXPECT_EQ(Row("Bobby")->Record()->Number, 1);
  EXPECT_FALSE(ui.IsShown("PartyTarget"));
  _Cyd->Await<STC_PARTY_CHANGE_MASTER_BRC>();
  _Bobby->Send(CTS_PARTY_TARGET_ATTACK_REQT{.TargetID = slimeId});
  ui.WaitUntil([&] { return Party().PartyTarget() == slime; }, "Bobby's target");

  // Bobby removes Cyd.
  _Bobby->Send(CTS_PARTY_KICK_REQT{.KickCharName = "Cyd"});
  ui.WaitForText("Cyd has been removed from the party.");
  EXPECT_EQ(Row("Cyd"), nullptr);
  EXPECT_TRUE(_Cyd->Await<STC_PARTY_KICK_BRC>().KickCharName == "Cyd");
  ui.Screenshot("party_lead");

  // Anna leaves: the list, the buff and the target go with the party.
  ui.Tap(*Row("Anna")->Object().Find("OutBtn"));
  Confirm();
  ui.WaitForShown("MakePartyObj");
  EXPECT_FALSE(Party().IsExistparty());
  EXPECT_EQ(Party().BuffPartyCount.Get(), 0);
  EXPECT_EQ(Party().PartyTarget(), nullptr);
  for (const int32_t buff :
       {TableManager::Vars()->Party_BuffBonus_Cnt_2, TableManager::Vars()->Party_BuffBonus_Cnt_3}) {
    EXPECT_EQ(BuffManager::Instance()->GetBuff(static_cast<int32_t>(buff)), nullptr);
  }
  // Bobby, alone, has no party left.
  _Bobby->Await<STC_PARTY_DESTROY_BRC>();
}

// From the friend list, a friend is invited into a party that is made for the purpose.
TEST_F(PartyScenario, AFriendIsInvitedIntoAPartyMadeForThem) {
  Meet();
  FriendManager::Instance()->AddFriendInfo(
      Share(FriendInfoData{.CharNick = "Bobby", .CharClass = kGunner, .Answer = true, .OnLine = true}));
  TopMenuController::Instance()->Open(TBL::MenuBtnType_Friend);
  ui.WaitForShown("FriendContent");
  ui.Tap(*FriendUI::Instance()
              ->Friends()
              .RowOf(FriendUI::Instance()->Friends().Items().front())
              ->Object()
              .Find("SelectBtn"));
  ui.Tap("FriendPartyBtn");
  EXPECT_EQ(_Bobby->Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>().ReqCharName, "Anna");
  EXPECT_TRUE(Party().IsPartyMaster());
  EXPECT_TRUE(Party().IsExistReqList("Bobby"));
}

// A guildmate keeps a guildmate's look over the head, but not the party's number once out of it: Bobby going from a
// party of three, and Cyd as the party ends.
TEST_F(PartyScenario, OneOutOfThePartyLosesTheNumberOverTheHead) {
  Meet();
  _Bobby->Send(CTS_GUILD_CREATE_REQT{.GuildName = "Hawks", .EmblemIndex = 5, .AutoJoinFlag = true});
  _Bobby->Await<STC_GUILD_CREATE_ACK>();
  _Cyd->Send(CTS_GUILD_SIGNUP_REQT{.GuildName = "Hawks", .GuildLevel = 1});
  _Cyd->Await<STC_GUILD_SIGNUP_ACK>();
  if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
  ui.TapText("Guild");
  ui.WaitForShown("Guild");
  ui.Type("SearchInputField", "Hawks");
  ui.Tap("SearchBtn");
  ui.WaitUntil([] { return GuildManager::Instance()->GetGuildJoinRequestDictionary().Count() == 1; }, "the search");
  ui.Run(0.2);
  ui.Tap("RequestBtn");
  ui.WaitForShown("AttendanceCloseBtn");
  ui.Tap("AttendanceCloseBtn");
  ui.Tap("CloseMenuBtn");

  FoundWithBobby();
  InviteCyd();
  sandbox::Staging(World(), _Cyd->Character()).Place(Me().Position() + Vec3(-2.5f, 0, -1.5f));
  const Ref<Unit2D> bobby = WaitForUnit(_Bobby->EntityId());
  const Ref<Unit2D> cyd = WaitForUnit(_Cyd->EntityId());
  const auto number = [](const Ref<Unit2D>& unit) {
    const Ref<SceneObject> label = unit->TitleUI()->Object().Find("PartyNumber");
    return label->ActiveSelf() ? label->Get<Text>()->GetText() : std::string();
  };
  ui.WaitUntil([&] { return number(bobby) == "2P" && number(cyd) == "3P"; }, "the numbers over their heads");

  _Bobby->Send(CTS_PARTY_LEAVE_REQT{});
  ui.WaitUntil([] { return Row("Bobby") == nullptr; }, "Bobby gone from the list");
  EXPECT_EQ(number(bobby), "");
  EXPECT_EQ(bobby->TitleUI()->GetGuildName(), "Hawks");
  ui.WaitUntil([&] { return number(cyd) == "2P"; }, "Cyd second");

  ui.Tap(*Row("Anna")->Object().Find("OutBtn"));
  Confirm();
  ui.WaitForShown("MakePartyObj");
  EXPECT_EQ(number(cyd), "");
  EXPECT_EQ(number(EntityManager::MyUnit()), "");
}

}  // namespace
}  // namespace farland
