/*
 * Plays the client's field against a scripted server: how targets are ranked, how items, skills,
 * teleports and field entry are requested, and what follows a refusal or a cut connection. Two
 * plain tests check static arithmetic. The rest share BattleTest, whose EnterMeadow must come
 * first, since what follows works on the entered character. Tests then place entities that only
 * the client knows, edit its tables or script the server's answers, run frames through ui, and
 * look at the screen, the managers and the counts of received requests.
 */
#include <cmath>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/render/sprite_renderer.h"
#include "field/field_scene.h"
#include "field/search_ui.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/field.h"
#include "protocol/messages/unit_state.h"
#include "startup/scene_names.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/framework/battle_ui_controller.h"
#include "world/entities/item_entity.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

// Each band is 45 degrees wide and centred on a multiple of 45, so the edges lie at 22.5, 67.5 and
// so on. 22.4 is still band 2 and 22.6 is band 3, while 337.6 has wrapped round to band 2 again.
TEST(Battle, TheJoystickHasEightBandsClockwiseFromUpLeft) {
  const std::pair<float, int32_t> cases[] = {{0, 2},   {22.4f, 2}, {22.6f, 3},  {90, 4},     {135, 5},   {180, 6},
                                             {225, 7}, {270, 8},   {292.6f, 1}, {337.4f, 1}, {337.6f, 2}};
  for (const auto& [degrees, direction] : cases) {
    const float angle = glm::radians(degrees);
    // Sine goes to x and cosine to y, so the angle starts at up and grows clockwise. The factor of
    // 50 gives the stick a length, and the band depends on the angle.
    EXPECT_EQ(Battle::JoystickDirection(Vec2(std::sin(angle), std::cos(angle)) * 50.f), direction) << degrees;
  }
}

TEST(Battle, CellsTruncateAndDistancesRoundToEven) {
  // The fraction is cut towards zero and half a cell is added away from it: -2.3 becomes -2 and
  // then -2.5, and 4.9 becomes 4 and then 4.5. The height of 7 is replaced by 0.1.
  EXPECT_EQ(Battle::ChangeGridPos({-2.3f, 7, 4.9f}), Vec3(-2.5f, 0.1f, 4.5f));
  // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Height is left out, and the
  // length is not Euclidean, as 2.5 and 0.4 would then make about 2.53 and round to 3. The same
  // spot counts as 1, not 0.
  EXPECT_EQ(Battle::GetNodeDistance(Vec3(0), {2.5f, 9, 0.4f}), 2);
  EXPECT_EQ(Battle::GetNodeDistance(Vec3(0), {3.5f, 0, 0}), 4);
  EXPECT_EQ(Battle::GetNodeDistance(Vec3(0), Vec3(0)), 1);
}

class BattleTest : public FieldScenario {
 protected:
  using Ids = std::vector<int32_t>;

  // Anna is staged before she enters, and the wait keeps a test from giving orders while she
  // cannot act yet. The staging is returned for tests that change her on the server's side later,
  // such as with SetHp.
  sandbox::Staging EnterMeadow() {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    const sandbox::Staging staging = StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    return staging;
  }

  // The server knows nothing of it, so it neither moves nor fights.
  static Ref<Entity> Conjure(int32_t id, int32_t index, float cellsAway, int32_t hp = 10) {
    // The entity is put on the player's x axis, so cellsAway is also its distance from the player
    // as long as the player stands still.
    const int32_t pos = VectorXZ::ToInt(Me().Position() + Vec3(cellsAway, 0, 0));
    return EntityManager::Instance()->CreateEntity(
        GenerateNPCInfo{.EntityId = id, .UnitIndex = index, .Pos = pos, .Hp = hp, .Maxhp = 10});
  }

  // Asks for the automatic order afresh on each call, so a change to an option or a unit shows in
  // the next result.
  static Ids Candidates() {
    Ids ids;
    for (const auto& entity : Controller().CallEntityAutoOrder2()) ids.push_back(entity->EntityId);
    return ids;
  }

  // Only the client's tables change.
  template <class Row>
  static Row& Edit(Checked<const Row> row) {
    // Nothing here undoes an edit, so a test that needs the old value later in its run has to put
    // it back itself.
    return const_cast<Row&>(*row);
  }

  Ids Listed() const {
    Ids ids;
    for (const auto& slot : ui.Find("TargetRoot").GetAllInChildren<SearchSlot>()) {
      // Slots without a target are passed over, so the result holds just the filled ones, in the
      // order of the slots.
      if (slot->CheckExistTarget()) ids.push_back(slot->EntityId);
    }
    return ids;
  }
};

TEST_F(BattleTest, TheSearchesRankTheirCandidates) {
  EnterMeadow();
  enum { kNear = 901, kFierce, kAttacker, kFar, kTownsman, kMyLoot, kOthersLoot };
  Unit2D& near = *Conjure(kNear, kSlime, 1)->AsUnit();
  Conjure(kFierce, kGoblin, 3);
  Unit2D& attacker = *Conjure(kAttacker, kSlime, 4)->AsUnit();
  Conjure(kFar, kSlime, 16);
  Conjure(kTownsman, kMerchant, 2);
  EXPECT_EQ(Candidates(), Ids{}) << "all are still fading in";
  WaitForUnit(kTownsman);
  WaitForUnit(kFar);
  // This is what lifts the slime at 4 cells above the goblin at 3 and the other slime at 1 in the
  // lists below.
  attacker.ServerTargetUnit = Me();
  Conjure(kMyLoot, kPotion, 5, 0);
  // The two potions differ only in Hp. With 0 the loot is a candidate, and with 987654 it is left
  // out.
  Conjure(kOthersLoot, kPotion, 5, 987654);
  // Loot leads, then the unit that targets the player. The goblin at 3 cells comes before the
  // slime at 1, so distance does not decide alone. The slime at 16 cells and the merchant are left
  // out.
  EXPECT_EQ(Candidates(), (Ids{kMyLoot, kAttacker, kFierce, kNear}));

  OptionManager& options = *OptionManager::Instance();
  // Three options change at once, and each shows in the next list: itemOrder 0 moves the loot
  // behind the nearby monsters, autoDistance 2 lets in the slime at 16 cells, and mannderMode 1
  // drops the unit whose aggro belongs to someone else.
  options.itemOption.itemOrder = 0;
  options.autoOption.autoDistance = 2;
  options.autoOption.mannderMode = 1;
  near.AggroID = 77;
  // The aggro time lies a minute ahead so that the claim does not run out during the test.
  near.AggroTime = Clock::Now() + 60;
  EXPECT_EQ(Candidates(), (Ids{kAttacker, kFierce, kMyLoot, kFar}));

  // The window goes by its own priorities. A pinned unit keeps its place, and a dead one leaves.
  ui.Tap("Search");
  // Neither loot nor aggro counts in the window: the potion is missing and kNear is listed in
  // spite of its AggroID.
  EXPECT_EQ(Listed(), (Ids{kAttacker, kFierce, kNear, kFar}));
  // The slots are numbered from 1, so this pins kFierce, the second unit in the list above.
  ui.Tap("Slot2/Pin");
  // With this type the slime at 1 cell moves to the front, while the pinned goblin is still in
  // Slot2 after the new search.
  options.searchOption.searchType = 1;
  ui.Run(1.1);
  ui.Tap("Search");
  EXPECT_EQ(ui.Get<SearchSlot>("Slot1").EntityId, kNear);
  EXPECT_EQ(ui.Get<SearchSlot>("Slot2").EntityId, kFierce);
  Controller().DieEntity(kFierce, 0, 0, 0);
  EXPECT_EQ(Listed(), (Ids{kNear, kAttacker, kFar}));

  // The change-target button steps through those on the screen.
  ui.Run(0.5);
  // kFar is in the window's list too, but at 16 cells it is not among those that the button steps
  // through here.
  for (const int32_t next : {kNear, kAttacker}) {
    ui.Tap("ChangeTarget");
    EXPECT_EQ(Controller().SelectTarget.Get(), next);
  }

  // The server has never heard of it, so it goes.
  ui.Tap("Attack");
  ui.WaitUntil([] { return !EntityManager::FindUnit(kAttacker); }, "the removal");
  EXPECT_EQ(Listed(), (Ids{kNear, kFar}));

  BattleUIController::Instance()->ShowDarkUI(true);
  options.autoOption.mannderMode = 0;
  // The dark UI narrows the search: kFar, 16 cells away, is gone again. kNear is back because
  // mannderMode 0 takes no notice of its aggro, which has not run out.
  EXPECT_EQ(Candidates(), Ids{kNear});
}

TEST_F(BattleTest, RefusedAndBrokenRequestsLeaveThePlayerAbleToGoOn) {
  const sandbox::Staging staging = EnterMeadow();
  const auto isVisible = [] { return Me().CharacterSprite()->IsActiveAndEnabled(); };

  // A potion has its delay, and an automatic use is not told so.
  staging.SetHp(5);
  ui.Run(1.1);
  const auto potion = ItemManager::Instance()->GetItemByIndex(kPotion);
  // The amount is read before the use, and the drop by one is waited for, because it does not come
  // with the call itself.
  const int64_t held = potion->ItemAmount;
  EXPECT_TRUE(Controller().DoUseItem(potion->ItemSeq, false));
  ui.WaitUntil([&] { return potion->ItemAmount == held - 1; }, "the drink");
  // The automatic use has to be tried first. The manual one puts the message on the screen, after
  // which its absence could no longer be checked.
  EXPECT_FALSE(Controller().DoUseItem(potion->ItemSeq, true));
  EXPECT_FALSE(ui.Shows(ToLocales("SystemMsgType_SkillCooltime")));
  EXPECT_FALSE(Controller().DoUseItem(potion->ItemSeq, false));
  ui.WaitForText(ToLocales("SystemMsgType_SkillCooltime"));

  // Loot is asked for once at a time, and vanishes when the server says that it is gone.
  const Ref<Entity> loot = Conjure(900, kPotion, 1, 0);
  Controller().SendGetItemToServer(loot, 1);
  Controller().SendGetItemToServer(loot, 1);
  // The Ref turns empty once its entity is gone, which makes it a test for the removal.
  ui.WaitUntil([&] { return !loot; }, "the loot's removal");
  EXPECT_EQ(Script().Count(PacketID::CTS_EAT_ITEM_REQ), 1);

  // A refused skill ends the wait for its answer.
  Script().Refuse(PacketID::CTS_NEW_USE_SKILL_REQ, ErrorCode::eFailure_Skill_ConditionCheckFail_MP);
  // Band 2 is up on the joystick, yet the request below carries TargetDir 6, so the two do not
  // share one numbering.
  Controller().NowJoystickDir = 2;
  EXPECT_TRUE(Controller().SendUserSkill(0, SkillManager::Instance()->MakeSkillList().at(0), false));
  // While an answer is awaited this holds a time in the future. The refusal must set it back to 0,
  // or the client would go on waiting for an answer that has already come.
  EXPECT_GT(SkillManager::Instance()->WaitSkillReqTime, Clock::Now());
  ui.WaitForText(RefusalText(ErrorCode::eFailure_Skill_ConditionCheckFail_MP));
  EXPECT_EQ(SkillManager::Instance()->WaitSkillReqTime, 0);
  EXPECT_EQ(Script().Received<CTS_NEW_USE_SKILL_REQ>().at(0).TargetDir, 6);

  // A level above the character's makes the client turn the teleport down by itself, so no request
  // is counted.
  Edit(TableManager::GetTeleport(kTown)).Level = 2;
  Controller().ReqMoveServer(kTown, false);
  ui.WaitForText(ToLocales("SystemMsg_Teleport_MinLevel", true, 2));
  EXPECT_EQ(Script().Count(PacketID::CTS_MOVE_SERVER_REQ), 0);
  // The later steps teleport to kTown, so its level has to be put back first.
  Edit(TableManager::GetTeleport(kTown)).Level = 1;

  // A teleport hides the unit until it is over, however it ends.
  Controller().ReqMoveServer(kMeadow, false);
  EXPECT_FALSE(isVisible());
  // Being visible would not prove an arrival, since the unit is shown again after a refusal too.
  // The position tells the two apart.
  ui.WaitUntil([&] { return isVisible() && Me().Position().x < -22; }, "the arrival on the same map");
  Script().Refuse(PacketID::CTS_MOVE_SERVER_REQ, ErrorCode::eFailure_Move_server);
  Controller().ReqMoveServer(kTown, false);
  ui.WaitUntil(isVisible, "the unit after a refusal");
  Script().CutOn(PacketID::CTS_MOVE_SERVER_REQ);
  Controller().ReqMoveServer(kTown, false);
  ui.TapWhenReady("GlobalOk");
  EXPECT_TRUE(isVisible());
  ui.Run(1);

  // Neither a broken entry nor a refused one leaves the loading screen up for ever.
  Script().CutOn(PacketID::CTS_ENTER_FIELD_REQ);
  Controller().ReqMoveServer(kTown, false);
  ui.TapWhenReady("GlobalOk");
  ui.WaitForField();
  // The cut struck the entry and not the move, so after the reconnection the player stands in the
  // town that was asked for.
  EXPECT_EQ(Controller().MapModeType, TBL::ModeType_Town);
  Script().Refuse(PacketID::CTS_ENTER_FIELD_REQ, ErrorCode::eFailure_Move_server);
  Controller().ReqMoveServer(kMeadow, false);
  ui.WaitForShown("GlobalOk", 30);
  ui.TapWhenReady("GlobalOk");
  // A refused entry ends at the login scene, unlike the cut one above, which led on into the
  // field.
  ui.WaitForScene(scene_names::kLogin);
}

TEST_F(BattleTest, AnItemIsUsedByItsTypeOrRefusedWithItsReason) {
  using Item = TBL::FLM_Item::Item;
  EnterMeadow();
  const auto held = ItemManager::Instance()->GetItemByIndex(kPotion);
  Item& row = Edit(TableManager::GetItem(kPotion));
  // A copy and not a reference: row is the live table entry that the cases change, and this is
  // what it is restored from.
  const Item potion = row;
  // The order matters: the row is restored and the lock cleared before arrange runs, so that one
  // case's changes to them do not leak into the next. Changes elsewhere, such as IsReturn or the
  // boost, stay. The pause comes first because a use soon after another could be refused for its
  // delay, which would hide the reason under test.
  const auto use = [&](TBL::ItemType type, const std::function<void()>& arrange, bool isAuto) {
    ui.Run(1.1);
    row = potion;
    row.ItemType = type;
    held->ItemLock = 0;
    if (arrange) arrange();
    return Controller().DoUseItem(held->ItemSeq, isAuto);
  };

  const struct {
    TBL::ItemType type;
    std::function<void()> arrange;
    const char* reason;
  } refused[] = {
      {TBL::ItemType_Potion, [&] { row.UseLevel = 2; }, "SystemMsg_ItemUseLevel"},
      {TBL::ItemType_Potion, [&] { held->ItemLock = 1; }, "Inventory_Rock_Msg"},
      {TBL::ItemType_BuffPotion, [&] { row.UseComQuestIndex = {77}; }, "SystemMsg_UseItem"},
      {TBL::ItemType_ReturnScroll, [] { Edit(FieldScene::Stage()).IsReturn = false; }, "SystemMsg_FailureReturn"},
      {TBL::ItemType_SkillBook, [&] { row.SkillLearn = SkillManager::Instance()->MakeSkillList().at(0); },
       "SystemMsg_SkillLearn_01"},
      {TBL::ItemType_Booster,
       [] { CharacterInfo::Instance()->CharInfo.Boost.Set(TableManager::Vars()->ExpBoost_MaxCnt); },
       "SystemMsg_Booster_01"},
  };
  for (const auto& [type, arrange, reason] : refused) {
    EXPECT_FALSE(use(type, arrange, false)) << reason;
    ui.WaitForText(ToLocales(reason, true, ToLocales(row.NameLocale)));
  }
  // The cases above were all turned down by the client, so the server has seen no request to use
  // an item.
  EXPECT_EQ(Script().Count(PacketID::CTS_USE_ITEM_REQ), 0);
  EXPECT_FALSE(use(TBL::ItemType_PolyScroll, {}, true)) << "no form was ever chosen";
  EXPECT_FALSE(use(TBL::ItemType_PetScroll, {}, true)) << "nor a pet";

  const std::pair<TBL::ItemType, PacketID> sent[] = {
      {TBL::ItemType_Box, PacketID::CTS_USE_GACHABOX_REQ},
      {TBL::ItemType_CollectionPet, PacketID::CTS_USE_PET_GET_REQ},
      {TBL::ItemType_BuffPolyScroll, PacketID::CTS_DISPOSABLE_POLY_CHANGE_REQ},
      {TBL::ItemType_BuffPetScroll, PacketID::CTS_DISPOSABLE_PET_SUMMON_REQ},
  };
  for (const auto& [type, request] : sent) {
    // Each type has its own request. As the server ignores it, the count rests on what the client
    // sends and no answer changes the item for the next case.
    Script().Ignore(request);
    EXPECT_TRUE(use(type, {}, false));
    ui.Step(3);
    EXPECT_EQ(Script().Count(request), 1) << EnumName(type);
  }
}

TEST_F(BattleTest, AFollowUpSkillIsOfferedForAWhileAndWaitsOutItsDelay) {
  EnterMeadow();
  const int32_t skill = SkillManager::Instance()->MakeSkillList().at(0);
  auto& row = Edit(TableManager::GetSkill(skill));
  // The skill is made its own follow-up, so one known skill is enough for the test.
  row.ViewSkillIndex = skill;
  row.ViewTime = 2;
  Edit(TableManager::Vars()).SkillDelay_Linker = 1000;
  CharacterInfo::Instance()->TotalAbility.SetAblilityTy(TBL::AbilityType_SkillCoolTime, 80);
  EXPECT_FALSE(ui.IsShown("Combo"));

  // The 80 per cent are capped at 50.
  SkillManager::Instance()->Use(skill);
  ui.Run(0.2);
  // The cut leaves 500 of the 1000 milliseconds. After 0.2 seconds 0.3 remain, and the fill of 0.3
  // shows that they are measured against the full second, not the halved delay. An uncapped 80 per
  // cent would leave 200 milliseconds, already over by now.
  EXPECT_NEAR(ui.Get<Image>("ComboCoolTime").FillAmount(), 0.3f, 0.03f);
  ui.Run(1.7);
  // 1.9 of the two seconds of ViewTime have passed here, and 2.1 at the last check.
  EXPECT_TRUE(ui.CanTap("Combo"));
  ui.Run(0.2);
  EXPECT_FALSE(ui.IsShown("Combo"));
}

TEST_F(BattleTest, MoreThanFiveMinutesInTheBackgroundEndTheSession) {
  EnterMeadow();
  const auto stayAway = [&](double seconds) {
    Engine::Current().SetPaused(true);
    ui.Run(seconds, 1);
    Engine::Current().SetPaused(false);
    ui.Run(0.5);
  };
  // Exactly 300 seconds are still allowed, so the limit itself does not end the session.
  stayAway(300);
  EXPECT_TRUE(NetworkClient::Instance()->IsConnected());
  stayAway(301);
  ui.WaitForText(ToLocales("SystemMsg_TimeOver_LogOut"));
  EXPECT_FALSE(NetworkClient::Instance()->IsConnected());
  ui.Tap("GlobalOk");
  ui.WaitForScene(scene_names::kLogin);
}

// The character window is shut through most of play, and a wealth stat that waited for it would leave the abilities
// summed without it.
TEST_F(BattleTest, TheWealthStatCountsWhileTheCharacterWindowIsShut) {
  EnterMeadow();
  ASSERT_FALSE(CharacterUIController::IsOpen());
  CharacterInfo& character = *CharacterInfo::Instance();
  // What the stat already adds is taken off, so the sum below holds whatever value it started
  // with.
  const int32_t without = character.GetAbility(TBL::AbilityType_Wealth) - character.CharExStatsData->StatExCha;
  Script().Push(STC_WEALTH_STAT_NTFT{.Value = 12});
  ui.WaitUntil([&] { return character.CharExStatsData->StatExCha == 12; }, "the wealth stat taken");
  EXPECT_EQ(character.GetAbility(TBL::AbilityType_Wealth), without + 12) << "the abilities were not summed again";
}

TEST_F(BattleTest, TheFieldIsEnteredOnceAfterTheLastPartOfItsInformation) {
  EnterMeadow();
  // Hands the notice to the client directly, without the server, and reports whether its unit
  // exists at once, before another frame runs.
  const auto push = [&](int32_t id, bool firstLoad, int8_t more) {
    NetworkClient::Instance()->OnReceivePacketForSingleDungeon(
        STC_FIELD_INFO_NTFT{.FirstLoad = firstLoad,
                            .NotifyData = BaseNotifyInfoT{.BContinue = more},
                            .FieldNpcList = {FieldNpcInfoT{.EntityId = id, .UnitIndex = kSlime, .Hp = 1}}});
    return static_cast<bool>(EntityManager::FindUnit(id));
  };
  Script().Ignore(PacketID::CTS_ENTER_FIELD_REQ);
  // The meadow has already been entered, so the flag is taken back to let a second entry show.
  Controller().GameStart = false;
  EXPECT_TRUE(push(901, true, 1));
  EXPECT_FALSE(push(902, false, 0)) << "a later notice queues its units";
  ui.Run(0.5);
  EXPECT_FALSE(Controller().GameStart);
  // The one request is the entry made by EnterMeadow. The later notice has no continuation either,
  // but as it is not a first load it does not set off an entry.
  EXPECT_EQ(Script().Count(PacketID::CTS_ENTER_FIELD_REQ), 1);
  EXPECT_TRUE(push(903, true, 0));
  ui.Run(0.5);
  EXPECT_TRUE(Controller().GameStart);
  EXPECT_EQ(Script().Count(PacketID::CTS_ENTER_FIELD_REQ), 2);
}

// Players in a later notice are all made in the frame that it comes, each with its plate, in the notice's order;
// only its NPCs wait their turn.
TEST_F(BattleTest, ALaterNoticesPlayersAreMadeAtOnceWithTheirPlatesInItsOrder) {
  EnterMeadow();
  // The ids are out of numerical order on purpose, so a list sorted by id would not pass for the
  // notice's order.
  const Ids players{707, 703, 705};
  STC_FIELD_INFO_NTFT notice{.FirstLoad = false,
                             .FieldNpcList = {FieldNpcInfoT{.EntityId = 901, .UnitIndex = kSlime, .Hp = 1}}};
  for (const int32_t id : players) {
    notice.FieldUserList.emplace_back(FieldUserInfoT{
        .EntityId = id, .NickName = fmt::format("Hero{}", id), .UnitIndex = kGunner, .Hp = 90, .Maxhp = 90});
  }
  // No frame is run between this call and the checks, since a frame could hide that something was
  // made late.
  NetworkClient::Instance()->OnReceivePacketForSingleDungeon(notice);

  Ids made;
  for (const Ref<Entity>& entity : EntityManager::Instance()->EntityList()) {
    if (std::ranges::count(players, entity->EntityId) == 0) continue;
    made.push_back(entity->EntityId);
    const Ref<UnitTitleUI>& plate = entity->AsUnit()->TitleUI();
    ASSERT_TRUE(plate) << entity->EntityId;
    EXPECT_EQ(plate->Object().Find("Name")->Get<Text>()->GetText(), fmt::format("Hero{}", entity->EntityId));
  }
  EXPECT_EQ(made, players);
  EXPECT_FALSE(EntityManager::FindUnit(901)) << "an NPC of a later notice is queued";
}

}  // namespace
}  // namespace farland
