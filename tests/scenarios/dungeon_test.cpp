#include "protocol/messages/dungeon.h"

#include <algorithm>
#include <set>

#include "data/state/item_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "field/buff_tooltips.h"
#include "field/field_entry_facts.h"
#include "net/client/network_client.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/boss_dungeon.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/inventory.h"
#include "protocol/messages/party.h"
#include "protocol/messages/server_move.h"
#include "protocol/messages/snake_tower.h"
#include "sandbox/field/death.h"
#include "sandbox/messages/pets.h"
#include "sandbox/messages/quests.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/guide_overlay.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/dungeon/state/snake_tower_manager.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/result_single_dungeon_displayer.h"
#include "ui/features/dungeon/view/special_dungeon_challenge_ui.h"
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"
#include "ui/features/dungeon/view/special_dungeon_enter_ui.h"
#include "ui/features/dungeon/view/special_dungeon_helper_ui.h"
#include "ui/features/dungeon/view/special_dungeon_party_ui.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/features/dungeon/view/team_match_ui.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/quest/view/left_menu_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

using ::testing::HasSubstr;

constexpr int kZen = 11040101, kDiamond = 11040102;
constexpr int kGoldVault = 3001, kSnakeTower = 3101, kBossArena = 140001, kTitan = 20012;

class DungeonScenario : public FieldScenario {
 protected:
  // With `questing`, she is on the main quests, as a player who has just left the guided ones: the tracker shows one.
  sandbox::Character& Enter(int64_t diamonds = 50, bool questing = false) {
    sandbox::Character& anna = Stage(kFighter, "Anna", questing);
    if (questing) sandbox::SkipOpeningQuest(World(), anna);
    const sandbox::Staging stage(World(), anna);
    stage.SetLevel(20);
    stage.GrantItem(kZen, 5000);
    stage.GrantItem(kDiamond, diamonds);
    EnterWorld(anna);
    WaitUntilFree();
    return anna;
  }

  // Anna of that class, at level 20, enters wearing that form as her look and abilities.
  void EnterInForm(int32_t unit, int32_t form) {
    sandbox::Character& anna = Stage(unit, "Anna");
    sandbox::Collection& forms = sandbox::CollectionOf(anna);
    forms.forms[form] = {.count = 1};
    forms.view = forms.ability = form;
    sandbox::Staging(World(), anna).SetLevel(20);
    EnterWorld(anna);
    WaitUntilFree();
  }

  void OpenDungeons() {
    TopMenuController::Instance()->Open(TBL::MenuBtnType_Dungeon);
    ui.WaitUntil([] { return SpecialDungeonUI::IsOpen(); }, "the dungeon window");
    ui.WaitUntil([] { return SpecialDungeonManager::Instance()->StageDungeonDictionary().Count() > 0; }, "the list");
    ui.Run(0.5);
  }

  void WaitForMap(int stage) {
    ui.WaitUntil([&] { return NetworkClient::Instance()->MapIndex == stage; }, "another map", 20);
    ui.WaitForField();
    WaitUntilFree();
  }

  static Ref<SpecialDungeonSlot> Cell(uint32_t group) {
    const SpecialDungeonUI& window = *SpecialDungeonUI::Instance();
    const auto normal = window.NormalPanel().CellOf(group);
    return normal ? normal : window.DayPanel().CellOf(group);
  }

  // The label of that floor in the tower's list.
  Ref<SceneObject> FloorLabel(int32_t floor) const {
    for (const Ref<SceneObject>& label : ui.FindAll("FloorText")) {
      if (label->Get<Text>()->PlainText() == ToLocales("SnakeTowerMainUI_001", floor)) return label;
    }
    return nullptr;
  }

  SceneObject* FloorRow(int32_t floor) const {
    SceneObject* slot = FloorLabel(floor).Get();
    while (slot && !slot->Get<SnakeTowerFloorSlot>()) slot = slot->Parent();
    return slot;
  }
  // Whether a floor's row shows the light of the floor next to play.
  bool FloorLit(int32_t floor) const {
    SceneObject* slot = FloorRow(floor);
    return slot && slot->Find("effect_ui_snaketower_01")->ActiveSelf();
  }
  // The parts that a floor's row shows, by name.
  std::vector<std::string> FloorParts(int32_t floor) const {
    std::vector<std::string> parts;
    if (SceneObject* slot = FloorRow(floor)) {
      for (SceneObject* part : slot->Subtree()) {
        if (part != slot && part->ActiveInHierarchy()) parts.emplace_back(part->Name());
      }
    }
    return parts;
  }

  // What each reward cell of a reward list says it gives.
  std::vector<std::string> Amounts(std::string_view list) const {
    std::vector<std::string> amounts;
    for (const SceneObject* cell : ui.Get<ScrollView>(list).Content().Children()) {
      const Ref<SceneObject> amount = cell->Find("Amount");
      amounts.push_back(amount && amount->ActiveInHierarchy() ? amount->Get<Text>()->PlainText() : "");
    }
    return amounts;
  }

  // Which shown reward cells of a reward list stand greyed beside their done mark.
  std::vector<bool> Done(std::string_view list) const {
    std::vector<bool> done;
    for (const SceneObject* cell : ui.Get<ScrollView>(list).Content().Children()) {
      if (!cell->ActiveSelf()) continue;
      const bool marked = cell->Find("Done")->ActiveSelf(), grey = cell->Find("Icon")->Get<Image>()->IsGrey();
      EXPECT_EQ(marked, grey) << cell->Path();
      done.push_back(marked && grey);
    }
    return done;
  }

  static SnakeTowerManager& Tower() { return *SnakeTowerManager::Instance(); }
  static SpecialDungeonChallengeDetailUI& TowerDetail() { return *SpecialDungeonChallengeDetailUI::Instance(); }

  // The monsters of the floor, alive.
  static std::vector<solo::tiny_net_entity*> Alive() {
    std::vector<solo::tiny_net_entity*> alive;
    if (!solo::tiny_net_processor::IsOn()) return alive;
    for (const auto& entity : solo::tiny_net_processor::Instance()->Entities()) {
      if (entity->Npc && !entity->IsDeath()) alive.push_back(entity.get());
    }
    return alive;
  }

  // Each wave, as it has come in, falls at once.
  void ClearWaves() {
    const int32_t total = static_cast<int32_t>(Tower().TotalWaveCount());
    for (int32_t wave = 1; wave <= total; ++wave) {
      const auto arrived = [&] {
        return Tower().WaveCount() == wave && Tower().StateType() == SnakeTowerProcessType::Wave && !Alive().empty();
      };
      ui.WaitUntil(arrived, "a wave", 30);
      if (wave == 2) {
        // The first of two falls while the second is still coming in: the wave is not over yet.
        ASSERT_EQ(Alive().size(), 1u);
        ASSERT_EQ(Tower().UnitCreateCount(), 1);
        Alive().front()->SetDeath();
        ui.Step();
        EXPECT_EQ(Tower().WaveCount(), 2);
        ui.WaitUntil(arrived, "the rest of the wave", 30);
      }
      ui.Run(0.5);
      // They come in at the hall's far side, where the map names their spawn group, not at its middle.
      for (solo::tiny_net_entity* monster : Alive()) {
        const Vec3 at = monster->netPosition();
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(3.5f, -3.5f)), 3.5f) << at.x << ", " << at.z;
      }
      if (wave == 2) {
        EXPECT_TRUE(ui.Shows("Wave 2 of 3"));
        EXPECT_TRUE(ui.Shows("Wave 2 is coming!"));
        ExpectAboveMyName(ui.Find("Announcement"));
        ui.Screenshot("snake_tower_run");
      }
      for (solo::tiny_net_entity* monster : Alive()) monster->SetDeath();
    }
  }

  void OpenTower(std::string_view picture = {}) {
    OpenDungeons();
    ui.Tap("Toggle_Challenge");
    ui.Run(0.3);
    if (!picture.empty()) ui.Screenshot(picture);
    ui.TapText("Details");
    ui.WaitUntil([] { return TowerDetail().IsShown(); }, "the tower");
    ui.Run(0.3);
  }

  // How far the player reaches on the tower's first floor, in the form given.
  int32_t ReachInTheTower(int unitIndex, int32_t form) {
    EnterInForm(unitIndex, form);
    EXPECT_GE(Me().PolyUnitIndex, 1);
    OpenTower();
    EnterFloor(1);
    solo::tiny_net_entity* me = solo::tiny_net_processor::Instance()->myEntity;
    return me ? me->GetFindAttackRange(false) : -1;
  }
  // For `latePictures` seconds after the floor is made, her first pictures of it are not ready, as on a phone's slow
  // first frames: frames of a quarter second, the atlas emptied before each, and the loading screen waits for them.
  void EnterFloor(int32_t floor, double latePictures = 0) {
    TowerDetail().SetFloor(static_cast<uint32_t>(floor));
    ui.Run(0.2);
    ui.Tap("TowerEnterBtn");
    if (latePictures > 0) {
      ui.WaitUntil([] { return solo::tiny_net_processor::IsOn(); }, "the floor made", 20);
      constexpr double kSlowFrame = 0.25;
      for (double late = 0; late < latePictures; late += kSlowFrame) {
        EngineLocal<Atlas>().Clear();
        ui.Run(kSlowFrame, kSlowFrame);
      }
      ASSERT_TRUE(MapStartPending().Get()) << "her pictures were ready all the same";
    }
    WaitForMap(kSnakeTower);
    // The map's name comes in first; the start banner, where it stood, takes its place.
    int mapNamed = 0, overlaid = 0;
    const auto banners = [&] {
      const bool named = ui.IsShown("MapBanner"), started = ui.IsShown("StartBanner");
      mapNamed += named;
      overlaid += named && started &&
                  RectTransform::Of(ui.Find("MapBanner"))
                      .ScreenRect()
                      .Overlaps(RectTransform::Of(ui.Find("StartBanner")).ScreenRect());
    };
    ui.WaitUntil([&] { return banners(), Tower().IsPlaying(); }, "the floor's start", 10);
    // The lead-in: the left menu makes room, the mission stands at the first wave, the banner plays, the clock starts.
    EXPECT_FALSE(ui.IsShown("LeftBase"));
    ui.WaitUntil([&] { return banners(), SpecialDungeonHelperUI::Instance()->IsOpen(); }, "the floor's clock", 10);
    EXPECT_GT(mapNamed, 0);
    EXPECT_EQ(overlaid, 0) << "frames with the floor's start over the map's name";
    EXPECT_TRUE(ui.IsShown("StartBanner"));
    EXPECT_TRUE(ui.Shows("Wave 1 of "));
    EXPECT_TRUE(SpecialDungeonHelper::IsInsideSpecialDungeon());
  }

  // The run is over: its panel and clock are gone and the left menu is back.
  void ExpectRunEnded() {
    EXPECT_FALSE(SpecialDungeonHelperUI::Instance()->IsOpen());
    EXPECT_FALSE(SpecialDungeonHelper::IsInsideSpecialDungeon());
    EXPECT_TRUE(ui.IsShown("LeftBase"));
  }

  // Anna founds a party, invites each of them, and each joins it.
  void FoundParty(std::initializer_list<OtherPlayer*> members) {
    for (OtherPlayer* member : members) {
      PartyUI::Instance()->Open();
      ui.Run(0.3);
      ui.Tap(*PartyUI::Instance()->FindPartyMember("")->Object().Find("InvitePartyBtn"));
      ui.WaitForShown("InvitePartyWindow");
      ui.Type("InputFieldInviteParty", member->Character().nick);
      ui.Tap("InvitePartyOkBtn");
      const auto invitation = member->Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>();
      member->Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = invitation.InviteIndex, .Flag = true});
      ui.WaitUntil([&] { return PartyManager::Instance()->IsMyparty(member->Character().nick); }, "a new member");
    }
    PartyUI::Instance()->Close();
  }

  // Anna, the party's master, queues it and is asked whether to go in.
  void FindMatch() {
    TeamMatchUI::Instance()->Init();
    ui.Run(0.5);
    ui.Tap("Matching");
    ui.WaitUntil([] { return BossDungeonMatchManager::Instance()->Matching.Get(); }, "the queue");
    ui.WaitForText("A match for Arena of Titans was found");
    ui.Run(0.3);
  }

  void LeaveResult(std::string_view button) {
    ui.WaitUntil([] { return ResultSingleDungeonDisplayer::Instance()->Opened(); }, "the result", 20);
    ui.WaitUntil([&] { return ui.CanTap(button); }, "the result's buttons", 5);
    ui.Tap(button);
  }
};

// Inside its hours a dungeon is entered from its detail, with its clock running; outside them it cannot be.
TEST_F(DungeonScenario, ADungeonIsEnteredInsideItsHoursOnly) {
  sandbox::Character& anna = Enter();
  OpenDungeons();
  ASSERT_TRUE(Cell(1));
  EXPECT_TRUE(Cell(1)->CanEnter());
  ui.Screenshot("dungeon_list");

  // The grotto opens only at weekends; this is a Wednesday.
  ui.Tap("Toggle_Day");
  ui.Run(0.3);
  ASSERT_TRUE(Cell(2));
  EXPECT_FALSE(Cell(2)->CanEnter());
  EXPECT_TRUE(ui.Shows("Sat 20:00 ~ Sun 2:59"));

  ui.Tap("Toggle_Normal");
  ui.Run(0.3);
  ui.TapText("Details");
  ui.WaitUntil([] { return SpecialDungeonDetailUI::Instance()->IsShown(); }, "the detail");
  EXPECT_EQ(SpecialDungeonDetailUI::Instance()->ToggleCount(), 2);
  ui.Run(0.3);
  ui.Screenshot("dungeon_detail");

  // A monster buff names itself when tapped and explains itself when held.
  ui.Tap("BuffSlot");
  EXPECT_EQ(ui.TextOf("ShortText"), ToLocales("Buff_Weight1"));
  ui.LongPress("BuffSlot");
  EXPECT_THAT(ui.TextOf("BuffValues"), HasSubstr(ToLocales("Buff_Weight1_Des")));
  BuffTooltipController::Instance()->CloseBuffTooltip();
  ui.Run(0.2);

  // The second difficulty wants level 30. Its entry may be paid in more than one way, and the choice leaves the
  // detail's buttons their whole labels.
  ui.TapText("Difficulty 2");
  ui.Run(0.2);
  EXPECT_FALSE(ui.Get<Button>("JoinBtn").Interactable());
  ASSERT_TRUE(ui.IsShown("DetailPanel/Dropdown"));
  for (const char* button : {"AllDifficultiesBtn", "DetailBackBtn", "JoinBtn"}) ExpectLabelFits(button);
  ui.Screenshot("dungeon_detail_costs");
  ui.TapText("Difficulty 1");
  ui.Run(0.2);

  // Side by side, the second difficulty is locked by its level.
  ui.Tap("AllDifficultiesBtn");
  ui.WaitUntil([] { return SpecialDungeonEnterUI::Instance()->IsShown(); }, "the entry popup");
  ui.Run(0.3);
  ui.Screenshot("dungeon_entry");
  // The entry item is offered by its icon and amount.
  for (const auto& dropdown : ui.FindAll("Dropdown")) {
    for (const DropdownOption& option : dropdown->Get<Dropdown>()->Options()) {
      EXPECT_TRUE(option.Picture) << option.Label;
    }
  }
  EXPECT_TRUE(ui.Get<Button>("EnterPopupBtn").Interactable());
  ui.Tap("EnterCloseBtn");
  ui.WaitUntil([] { return !SpecialDungeonEnterUI::Instance()->IsShown(); }, "the popup closed");

  // The grotto's detail offers no entry, and the server would refuse one.
  ui.Tap("DetailCloseBtn");
  ui.Tap("Toggle_Day");
  ui.Run(0.3);
  ui.Tap(*Cell(2)->Object().Find("Detail"));
  ui.WaitUntil([] { return SpecialDungeonDetailUI::Instance()->IsShown(); }, "the grotto's detail");
  EXPECT_FALSE(ui.Get<Button>("JoinBtn").Interactable());
  SpecialDungeonHelper::ReqJoinStageDungeon(201, 0);
  ui.WaitForText(RefusalText(ErrorCode::eFailure_DungeonNotEnter));
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, kTown);
  ui.Tap("DetailCloseBtn");
  ui.Tap("Toggle_Normal");
  ui.Run(0.3);
  ui.TapText("Details");
  ui.WaitUntil([] { return SpecialDungeonDetailUI::Instance()->IsShown(); }, "the vault's detail");

  // Bought time adds to the opening.
  ui.Tap("ChargeBtn");
  ui.WaitForText("Buy more play time");
  ui.Run(0.3);
  const int64_t diamonds = anna.inventory.CountOf(kDiamond);
  ui.Tap("Button_Accept");
  ui.WaitUntil([] { return SpecialDungeonManager::Instance()->StageDungeonDictionary().At(1)->UseCount == 1; },
               "the time charge");
  EXPECT_FLOAT_EQ(SpecialDungeonManager::Instance()->StageDungeonDictionary().At(1)->UseRemainSec, 2400);
  EXPECT_EQ(anna.inventory.CountOf(kDiamond), diamonds - 10);
  ui.WaitForHidden("NeedResourceWindow");

  const int64_t zen = anna.inventory.CountOf(kZen);
  ui.Tap("JoinBtn");
  // The accepted entry folds the windows away and waits for the server's move under the loading screen.
  ui.WaitUntil([] { return LoadingUI::Instance()->IsShown(); }, "the loading screen", 5);
  EXPECT_FALSE(SpecialDungeonUI::IsOpen());
  WaitForMap(kGoldVault);
  EXPECT_EQ(anna.inventory.CountOf(kZen), zen - 100);
  ui.WaitUntil([] { return SpecialDungeonHelperUI::Instance()->IsOpen(); }, "the dungeon clock");
  EXPECT_GT(SpecialDungeonManager::Instance()->GetRemainSecond(), 2000);
  EXPECT_TRUE(SpecialDungeonHelper::IsInsideSpecialDungeon());
  ui.Tap("Auto");
  EXPECT_EQ(FramesLeavingHerOut(3), 0) << "in the vault's auto-hunt";
}

// The first cell of a tab: the colour of its hours while it may not be entered, then while it may.
template <class Cell>
std::pair<Color, Color> HoursColours(GameDriver& ui, const char* tab, const char* panel, const char* hours) {
  // The party tab is hidden in play; its panel still answers when its toggle is switched on.
  SpecialDungeonUI::Instance()->Object().Find(tab)->Get<Toggle>()->SetOn(true);
  ui.Run(0.3);
  const auto cells = ui.Find(panel).GetAllInChildren<Cell>();
  if (cells.empty()) return {};
  const Ref<Text> text = cells.front()->Object().Find(hours)->template Get<Text>();
  cells.front()->SetEnterBtn(false);
  const Color closed = text->GetColor();
  cells.front()->SetEnterBtn(true);
  return {closed, text->GetColor()};
}

// A cell's hours are white while its dungeon may be entered and red while it may not, in every tab alike.
TEST_F(DungeonScenario, ACellsHoursAreWhiteWhileItMayBeEnteredAndRedWhileNot) {
  Enter();
  OpenDungeons();
  const std::pair<Color, Color> expected{Color::Bytes(220, 30, 0), Color::Bytes(255, 255, 255)};
  EXPECT_EQ(HoursColours<SpecialDungeonSlot>(ui, "Toggle_Normal", "NormalPanel", "PeriodText"), expected);
  EXPECT_EQ(HoursColours<SpecialDungeonChallengeSlot>(ui, "Toggle_Challenge", "ChallengePanel", "PeriodText"),
            expected);
  EXPECT_EQ(HoursColours<SpecialDungeonPartySlot>(ui, "Toggle_Party", "PartyPanel", "OpenTimeText"), expected);
}

// Entered from the side-by-side entry popup, the dungeon takes the popup along: the window opened again, and any of
// its tabs, shows no popup of the last entry.
TEST_F(DungeonScenario, TheEntryPopupGoesWithTheEntry) {
  Enter();
  OpenDungeons();
  ui.TapText("Details");
  ui.WaitUntil([] { return SpecialDungeonDetailUI::Instance()->IsShown(); }, "the detail");
  ui.Tap("AllDifficultiesBtn");
  ui.WaitUntil([] { return SpecialDungeonEnterUI::Instance()->IsShown(); }, "the entry popup");
  ui.Run(0.3);
  ui.Tap("EnterPopupBtn");
  WaitForMap(kGoldVault);
  OpenDungeons();
  EXPECT_FALSE(SpecialDungeonEnterUI::Instance()->IsShown());
  ui.Screenshot("dungeons_after_an_entry");

  // A tab change closes the popup as it closes the detail under it.
  ui.TapText("Details");
  ui.WaitUntil([] { return SpecialDungeonDetailUI::Instance()->IsShown(); }, "the detail again");
  ui.Tap("AllDifficultiesBtn");
  ui.WaitUntil([] { return SpecialDungeonEnterUI::Instance()->IsShown(); }, "the entry popup again");
  SpecialDungeonUI::Instance()->SelectDayTab();
  ui.Run(0.3);
  EXPECT_FALSE(SpecialDungeonEnterUI::Instance()->IsShown());
  EXPECT_FALSE(SpecialDungeonDetailUI::Instance()->IsShown());
}

// A tall form carries the player's name and bars higher: the floor's start and its announcements go up with them.
TEST_F(DungeonScenario, TheFloorsBannersStandAboveATallFormsName) {
  constexpr int32_t kAbyssDemonForm = 314, kDemonUnit = 20010;
  EnterInForm(kFighter, kAbyssDemonForm);
  ASSERT_EQ(Me().PolyUnitIndex, kDemonUnit);
  OpenTower();
  EnterFloor(1);
  ExpectAboveMyName(ui.Find("StartBanner"));
  ui.WaitForText("Wave 1 is coming!");
  ui.Run(0.3);
  ExpectAboveMyName(ui.Find("Announcement"));
  ui.Screenshot("snake_tower_tall_form");
}

// Pictures that come late keep the loading screen up, and the floor waits for it to go: the map's name is seen
// first and the start banner follows it. Before, the floor started behind the screen and its banner took the name's
// place unseen.
TEST_F(DungeonScenario, TheFloorsNameIsSeenThoughItsPicturesComeLate) {
  Enter();
  OpenTower();
  EnterFloor(1, 2);
}

// A floor's start that the server never answers gives up after its time: the spinner goes, the player is sent back out
// and told. Before, she stayed on the floor behind the spinner for as long as she waited.
TEST_F(DungeonScenario, AFloorStartThatIsNeverAnsweredSendsThePlayerBackOut) {
  Enter();
  const int32_t town = NetworkClient::Instance()->MapIndex;
  OpenTower();
  Script().Ignore(PacketID::CTS_SNAKE_TOWER_START_REQ);
  TowerDetail().SetFloor(1);
  ui.Run(0.2);
  ui.Tap("TowerEnterBtn");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kSnakeTower; }, "the floor", 20);
  ui.WaitUntil([this] { return Script().Count(PacketID::CTS_SNAKE_TOWER_START_REQ) == 1; }, "the floor's start", 10);
  ui.WaitForShown("SimpleServerProgress");
  ui.WaitForText("The floor could not be started.", 15);
  EXPECT_FALSE(ui.IsShown("SimpleServerProgress"));
  EXPECT_FALSE(Tower().IsPlaying());
  ui.Run(0.5);
  ui.Screenshot("snake_tower_start_unanswered");
  WaitForMap(town);
}

// A form fights as its unit does: a gunner in the Gunner Form keeps her gun's reach in the tower, and a fighter in
// a townsman's form her sword's.
TEST_F(DungeonScenario, AFormKeepsTheWeaponsReach) {
  constexpr int32_t kGunnerForm = 309, kGunReach = 6;
  EXPECT_EQ(ReachInTheTower(kGunner, kGunnerForm), kGunReach);
}

TEST_F(DungeonScenario, ATownsmansFormKeepsTheWeaponsReach) {
  constexpr int32_t kMerchantForm = 303, kSwordReach = 1;
  EXPECT_EQ(ReachInTheTower(kFighter, kMerchantForm), kSwordReach);
}

// Three floors are climbed in turn, the fourth is lost by dying, and the highest cleared is swept.
TEST_F(DungeonScenario, TheSnakeTowerIsClimbedLostAndSwept) {
  sandbox::Character& anna = Enter();
  OpenTower("dungeon_challenge");
  EXPECT_EQ(TowerDetail().CurFloor(), 1);
  ui.Screenshot("snake_tower");
  // The floor next to play glows over its row, yet its label reads however bright the glow breathes.
  const Ref<SceneObject> next = FloorLabel(1);
  ASSERT_TRUE(next);
  for (int moment = 0; moment < 4; ++moment, ui.Run(0.3)) EXPECT_GE(ui.ShownContrast(*next), 4.5f) << moment;
  // Its light stays within its row: the floor above and the gap between them look as they would without it.
  SceneObject& glow = ui.Find("effect_ui_snaketower_01");
  const Rect row = RectTransform::Of(glow).ScreenRect();
  const Rect list = RectTransform::Of(ui.Find("SnakeTowerFloorContent")).ScreenRect();
  for (int moment = 0; moment < 3; ++moment, ui.Run(0.4)) EXPECT_EQ(DrawnOutside(glow, row, list), 0) << moment;
  // Before any floor is cleared there is nothing to sweep, and the sweep offers nothing.
  EXPECT_EQ(ui.TextOf("SweepTitle"), "Sweep");
  EXPECT_TRUE(ui.IsShown("NoSweep"));
  EXPECT_EQ(Amounts("SweepContent"), std::vector<std::string>{});
  EXPECT_EQ(Amounts("ClearContent"), (std::vector<std::string>{"1K", "3"}));
  EXPECT_EQ(Done("ClearContent"), (std::vector<bool>{false, false}));

  for (int32_t floor = 1; floor <= 3; ++floor) {
    if (floor > 1) {
      ui.WaitUntil([] { return TowerDetail().IsShown(); }, "the tower again", 20);
      EXPECT_EQ(TowerDetail().CurFloor(), floor);
      // The new map closed its menus first, so the page keeps the screen to itself.
      EXPECT_FALSE(BattleUIController::BottomContentsShown().Get());
    }
    EnterFloor(floor);
    EXPECT_EQ(Tower().CurFloor(), static_cast<uint32_t>(floor));
    ClearWaves();
    if (floor == 1) {
      ui.WaitUntil([] { return ResultSingleDungeonDisplayer::Instance()->Opened(); }, "the result", 20);
      ui.Run(1.6);
      ui.Screenshot("dungeon_result");
      EXPECT_TRUE(ui.Shows("Clear time"));
    }
    const size_t moves = Script().Received<CTS_MOVE_SERVER_REQ>().size();
    LeaveResult("ChallengeBtn");
    if (floor == 1) EXPECT_GT(ResultSingleDungeonDisplayer::Instance()->RewardCount(), 0);
    // The server moves the player out by itself; the client only waits under its loading screen.
    ui.WaitUntil([] { return LoadingUI::Instance()->IsShown(); }, "the loading screen", 5);
    WaitForMap(kTown);
    EXPECT_EQ(Script().Received<CTS_MOVE_SERVER_REQ>().size(), moves);
    ASSERT_FALSE(Tower().IsPlaying());
    ExpectRunEnded();
  }
  const auto ends = Script().Received<CTS_SNAKE_TOWER_END_REQ>();
  ASSERT_EQ(ends.size(), 3u);
  // The floors' rewards are in the bag as the player sees it, not only on the server.
  for (const int item : {kZen, kPotion}) {
    EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(item), anna.inventory.CountOf(item)) << item;
  }
  EXPECT_GT(ends.back().PlayTimeMilliSec, 0);

  // The fourth floor: the player falls.
  ui.WaitUntil([] { return TowerDetail().IsShown(); }, "the tower again", 20);
  EXPECT_EQ(TowerDetail().LastClearFloor(), 3);
  // The next floor is on display, but a sweep takes the third: its rewards are the third floor's, under its name,
  // and every reward says how many it gives, one included.
  EXPECT_EQ(TowerDetail().CurFloor(), 4);
  EXPECT_EQ(ui.TextOf("SweepTitle"), "Sweep: Floor 3");
  EXPECT_FALSE(ui.IsShown("NoSweep"));
  EXPECT_EQ(Amounts("SweepContent"), (std::vector<std::string>{"900", "1"}));
  ui.Screenshot("snake_tower_sweep");
  // A cleared floor's first-clear rewards are greyed beside their marks; the next floor's are not.
  ui.Tap("PreviousFloorBtn");
  EXPECT_EQ(TowerDetail().CurFloor(), 3);
  EXPECT_EQ(Done("ClearContent"), (std::vector<bool>{true, true}));
  // Only the fourth floor, next to play, is lit; the third, whose details show, looks like any floor played before.
  ui.Run(0.3);
  EXPECT_TRUE(FloorLit(4));
  EXPECT_FALSE(FloorLit(3));
  ASSERT_FALSE(FloorParts(2).empty());
  EXPECT_EQ(FloorParts(3), FloorParts(2));
  ui.Screenshot("snake_tower_floor_below_shown");
  ui.Tap("NextFloorBtn");
  EXPECT_EQ(TowerDetail().CurFloor(), 4);
  EXPECT_EQ(Done("ClearContent"), (std::vector<bool>{false, false}));
  // The free entries are spent; one more is bought with diamonds.
  EXPECT_FALSE(ui.Get<Button>("TowerEnterBtn").Interactable());
  const int64_t diamonds = anna.inventory.CountOf(kDiamond);
  ui.Tap("TowerChargeBtn");
  ui.WaitForText("Buy one more entry");
  ui.Run(0.3);
  ui.Tap("Button_Accept");
  ui.WaitUntil([&] { return anna.inventory.CountOf(kDiamond) == diamonds - 20; }, "the bought entry");
  ui.WaitForHidden("NeedResourceWindow");
  // A day reset, told while the tower is open, gives its free entries back.
  const int64_t free = TableManager::Vars()->SnakeTower_FreeEnterCnt;
  const std::string full = "Enter (" + std::to_string(free) + "/" + std::to_string(free) + ")";
  EXPECT_FALSE(ui.Shows(full));
  anna.Send(STC_DAY_RESET_BY_LOGIN_NTFT{});
  ui.WaitForText(full);
  EnterFloor(4);
  ui.WaitUntil([] { return !Alive().empty(); }, "a wave", 30);
  solo::tiny_net_processor::Instance()->myEntity->SetDeath();
  ui.WaitUntil([] { return ResultSingleDungeonDisplayer::Instance()->Opened(); }, "the result", 20);
  ui.Run(2);
  ui.Screenshot("dungeon_result_defeat");
  EXPECT_TRUE(ui.Shows("You were defeated."));
  // The reason stands centred under the stamp.
  Text& reason = ui.Get<Text>("Default_2_Point");
  const Rect line = RectTransform::Of(reason.Object()).ScreenRect();
  const float toPixels = line.width / reason.Transform().Size().x;
  const float middle =
      line.x + toPixels * (reason.CaretPosition(0).x + reason.CaretPosition(reason.CharacterCount()).x) / 2;
  EXPECT_NEAR(middle, RectTransform::Of(ui.Find("Default_1_Icon")).ScreenRect().Center().x, 2);
  EXPECT_EQ(ResultSingleDungeonDisplayer::Instance()->RewardCount(), 0);
  // A refused booking takes the loading screen down again and leaves the player on the floor, with its way out.
  Script().Refuse(PacketID::CTS_SNAKE_TOWER_END_REQ, ErrorCode::State_Error);
  const int bookings = Script().Count(PacketID::CTS_SNAKE_TOWER_END_REQ);
  ui.Tap("ReturnToTownBtn");
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_SNAKE_TOWER_END_REQ) == bookings + 1; }, "the booking");
  ui.WaitUntil([] { return !LoadingUI::Instance()->IsShown(); }, "the loading screen to go", 5);
  ui.WaitForText(RefusalText(ErrorCode::State_Error));
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, kSnakeTower);
  ui.Tap("LeaveDungeon");
  ui.TapWhenReady("YesOrNotWindow/Button_OK");
  WaitForMap(kTown);
  EXPECT_EQ(Script().Received<CTS_SNAKE_TOWER_END_REQ>().back().PlayTimeMilliSec, 0);
  ExpectRunEnded();

  // A sweep pays the third floor's sweep rewards, which its question names, from whichever floor is on display.
  OpenTower();
  ui.Tap("NextFloorBtn");
  EXPECT_EQ(TowerDetail().CurFloor(), 5);
  EXPECT_EQ(Amounts("SweepContent"), (std::vector<std::string>{"900", "1"}));
  const int64_t zen = anna.inventory.CountOf(kZen);
  ui.Tap("SweepBtn");
  ui.WaitForText("Sweep Floor 3, your highest cleared floor");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  ui.WaitUntil([&] { return anna.inventory.CountOf(kZen) == zen + 900; }, "the sweep");
  // The reward popup tells what the sweep gained, nothing more.
  ui.WaitForShown("Rewards");
  ui.Run(1);
  EXPECT_EQ(Amounts("Rewards").front(), "900");
  const auto sweeps = Script().Received<CTS_SNAKE_TOWER_SWEEP_REQ>();
  ASSERT_EQ(sweeps.size(), 1u);
  EXPECT_EQ(sweeps.front().SnakeTowerIndex, 503);
}

// A felled monster of a floor stays down, however long the rest of the floor takes: the floor is cleared with none of
// its monsters standing, none stands up behind the result screen, and a fall of the player's after the clear, by a
// blow already on its way, leaves the floor cleared with its time.
TEST_F(DungeonScenario, AFloorIsClearedOnlyWithAllItsMonstersDown) {
  Enter();
  OpenTower();
  EnterFloor(1);
  const int32_t total = static_cast<int32_t>(Tower().TotalWaveCount());
  ASSERT_GE(total, 2);
  // By entity id, which the simulation never gives twice.
  std::set<int32_t> felled;
  for (int32_t wave = 1; wave <= total; ++wave) {
    ui.WaitUntil([&] { return Tower().WaveCount() == wave && Tower().StateType() == SnakeTowerProcessType::Wave; },
                 "a wave", 30);
    ui.Run(0.5);
    std::vector<int32_t> coming;
    for (const solo::tiny_net_entity* monster : Alive()) {
      EXPECT_FALSE(felled.contains(monster->EntityId)) << "a felled monster stood up again in wave " << wave;
      if (!felled.contains(monster->EntityId)) coming.push_back(monster->EntityId);
    }
    // Longer than a field monster lies dead before it stands up again.
    if (wave == total) ui.Run(12);
    for (solo::tiny_net_entity* monster : Alive()) {
      if (std::ranges::find(coming, monster->EntityId) == coming.end()) continue;
      // As a blow fells it, through its death state, where a field monster's rising again is timed.
      monster->SetDieReserved(0);
      felled.insert(monster->EntityId);
    }
  }
  ui.WaitUntil([] { return Tower().StateType() == SnakeTowerProcessType::End; }, "the clear", 5);
  EXPECT_TRUE(Alive().empty()) << Alive().size() << " monsters stand at the clear";
  ui.WaitUntil([] { return ResultSingleDungeonDisplayer::Instance()->Opened(); }, "the result", 20);
  ui.Run(12);
  EXPECT_TRUE(Alive().empty()) << "monsters stand behind the result screen";
  solo::tiny_net_processor::Instance()->myEntity->SetDeath();
  ui.Run(4);
  EXPECT_TRUE(ui.Shows("Clear time"));
  EXPECT_FALSE(ui.Shows("You were defeated."));
  ui.Screenshot("snake_tower_cleared_after_fall");
  LeaveResult("ChallengeBtn");
  ui.WaitUntil([&] { return Script().Count(PacketID::CTS_SNAKE_TOWER_END_REQ) == 1; }, "the booking");
  EXPECT_GT(Script().Received<CTS_SNAKE_TOWER_END_REQ>().back().PlayTimeMilliSec, 0) << "booked as a loss";
}

// Each frame of a floor draws the player's own body: on entry, and through the auto-hunt's first runs and blows, each
// of which shows a picture of hers for the first time on the map. Such a frame had left her out until the atlas's
// thread had rasterised the picture, so that her name, bars and shadow stood there alone.
TEST_F(DungeonScenario, EveryFrameOfAFloorDrawsThePlayersBody) {
  Enter();
  OpenTower();
  ui.ComposeEveryFrame();
  EnterFloor(1);
  EXPECT_EQ(FramesLeavingHerOut(1), 0) << "on entry";
  ui.WaitUntil([] { return !Alive().empty(); }, "a wave", 30);
  ui.Tap("Auto");
  EXPECT_EQ(FramesLeavingHerOut(8), 0) << "under the auto-hunt";
  EXPECT_TRUE(Tower().IsPlaying());
}

// The dungeon guide frames the tabs, the first normal dungeon's buttons and then its detail's; the tower guide the
// challenge tab, the tower's slot and then the tower's rewards, sweep and entry. Each is paid once, on opening. At
// each step the hand, the line, the title and the next button leave the framed control and the lifted detail in sight.
TEST_F(DungeonScenario, TheDungeonAndTowerGuidesFrameTheirStepsInTurn) {
  constexpr int32_t kDungeonGuide = 1, kTowerGuide = 7;
  Enter();
  ContentQuest& guide = *ContentQuest::Instance();
  // The focus is on the control that ends the path, lifted above the mask.
  const auto framed = [&](std::string_view place, std::string_view name) {
    ui.WaitUntil(
        [&] {
          const Ref<SceneObject> target = guide.FocusTarget();
          return target && target->Name() == name && target->Path().find(place) != std::string::npos &&
                 target->Get<Canvas>() && target->Get<Canvas>()->SortOrder() == ContentQuest::kTargetOrder;
        },
        std::string(name));
    ExpectGuideClear(ui, "ContentGuide", guide.FocusTarget(), guide.FocusSub());
  };
  const auto next = [&] { ui.Tap("ContentGuide/NextBtn"); };
  const auto potions = [] { return ItemManager::Instance()->GetItemCountByIndex(kPotion); };

  int64_t before = potions();
  guide.PlayContentQuest(kDungeonGuide);
  OpenDungeons();
  framed("SpecialDungeon", "Toggle_Normal");
  ui.WaitUntil([&] { return potions() == before + 5; }, "the dungeon guide's potions");
  next();
  framed("SpecialDungeon", "Toggle_Day");
  next();
  framed("NormalPanel", "Detail");
  next();
  framed("NormalPanel", "EnterBtn");
  EXPECT_FALSE(ui.IsShown("ContentGuide/NextBtn"));  // the player must enter
  ui.Tap(*guide.FocusTarget());
  framed("DetailPanel", "JoinBtn");
  const Ref<SceneObject> detail = SpecialDungeonDetailUI::Instance()->Object().Find("SpecialDungeonDetailObj");
  EXPECT_EQ(detail->Get<Canvas>()->SortOrder(), ContentQuest::kSubOrder);
  ui.Screenshot("dungeon_guide");
  next();
  ui.Run(0.3);
  EXPECT_FALSE(guide.IsContentQuestDoing());
  EXPECT_FALSE(detail->Get<Canvas>() && detail->Get<Canvas>()->HasOwnOrder());
  ui.Tap("DetailCloseBtn");
  SpecialDungeonUI::Instance()->Close();
  ui.Run(0.5);

  before = potions();
  guide.PlayContentQuest(kTowerGuide);
  OpenDungeons();
  framed("SpecialDungeon", "Toggle_Challenge");
  ui.WaitUntil([&] { return potions() == before + 3; }, "the tower guide's potions");
  ui.Tap("Toggle_Challenge");
  framed("ChallengePanel", "EnterBtn");
  ui.Tap(*guide.FocusTarget());
  framed("TowerDetail", "SnakeTowerInfoObj");
  ui.Screenshot("tower_guide");
  next();
  framed("TowerDetail", "SweepBtn");
  next();
  framed("TowerDetail", "TowerEnterBtn");
  next();
  ui.Run(0.3);
  EXPECT_FALSE(guide.IsContentQuestDoing());
  EXPECT_EQ(potions(), before + 3);
}

// A party of three finds a match, accepts it, fells the titan in the boss arena, sees its result and is taken out.
TEST_F(DungeonScenario, APartyIsMatchedForTheBossDungeonAndFinishesIt) {
  sandbox::Character& anna = Enter(50, true);
  OtherPlayer bobby(ui, sandbox, kGunner, "Bobby");
  bobby.EnterWorld();
  OtherPlayer cyd(ui, sandbox, kDoctor, "Cyd");
  cyd.EnterWorld();
  WaitUntilFree();

  TopMenuController::Instance()->Open(TBL::MenuBtnType_TeamMatch);
  ui.WaitUntil([] { return TeamMatchUI::Instance()->InfoShown(); }, "the matching panel");
  ui.Run(0.3);
  // Without a party there is only the player, where she stands; matching first asks to found one.
  ASSERT_EQ(ui.FindAll("TeamSlots/NickText").size(), 1u);
  EXPECT_EQ(ui.TextOf("TeamSlots/NickText"), "Anna") << "her name, as a member's slot shows it, not the account's id";
  EXPECT_EQ(ui.TextOf("TeamSlots/LocateText"), "Emberfall");
  const auto slots = [this] { return ui.Find("TeamSlots").GetAllInChildren<TeamSlot>(); };
  EXPECT_TRUE(slots().front()->ClassLiveImg()) << "her class's portrait";
  EXPECT_EQ(slots().front()->ClassOfPortrait(), kFighter);
  ui.Screenshot("boss_matching_alone");
  ui.Tap("Matching");
  ui.WaitForText("You need a party");
  ui.Run(0.3);
  ui.Tap("Button_OK");
  ui.WaitUntil([] { return PartyManager::Instance()->IsExistparty(); }, "the new party");
  EXPECT_TRUE(Script().Received<CTS_BOSS_DUNGEON_MATCHING_REQ>().empty());

  TeamMatchUI::Instance()->OnUI(false);
  FoundParty({&bobby, &cyd});
  ui.Tap("QuestToggle");
  ui.Run(0.5);
  ASSERT_TRUE(ui.IsShown("MainQuestBtnArea")) << "no quest in the tracker";
  // The party's news has faded before the panel is looked at.
  ui.Run(4);
  TeamMatchUI::Instance()->Init();
  ui.Run(0.5);
  // The party's records name no member's map: no slot keeps the one it showed before.
  ASSERT_EQ(ui.FindAll("TeamSlots/NickText").size(), 3u);
  for (const auto& place : ui.FindAll("TeamSlots/LocateText")) EXPECT_EQ(place->Get<Text>()->GetText(), "");
  // Each member shows a portrait of its class; shown again, a slot keeps the portrait it holds.
  std::multiset<int32_t> classes;
  std::vector<Ref<SceneObject>> portraits;
  for (const Ref<TeamSlot>& slot : slots()) {
    if (!slot->Object().ActiveSelf()) continue;
    classes.insert(slot->ClassOfPortrait());
    portraits.push_back(slot->ClassLiveImg());
    EXPECT_TRUE(slot->ClassLiveImg());
  }
  EXPECT_EQ(classes, (std::multiset<int32_t>{kFighter, kGunner, kDoctor}));
  TeamMatchUI::Instance()->Init();
  ui.Run(0.3);
  for (size_t at = 0; const Ref<TeamSlot>& slot : slots()) {
    if (slot->Object().ActiveSelf() && at < portraits.size()) EXPECT_EQ(slot->ClassLiveImg(), portraits[at++]);
  }
  // Given another class while a portrait is on its way, and the same one twice, a slot ends with one portrait: its
  // last class's.
  const Ref<TeamSlot> first = slots().front();
  const int32_t was = first->ClassOfPortrait();
  const int32_t other = was == kGunner ? kDoctor : kGunner;
  first->TeamSetting(was == kFighter ? kDoctor : kFighter, "Anna", 0);
  first->TeamSetting(other, "Anna", 0);
  first->TeamSetting(other, "Anna", 0);
  ui.Run(0.5);
  EXPECT_EQ(first->ClassOfPortrait(), other);
  EXPECT_EQ(first->Object().Find("ClassLiveImg")->ChildCount(), 1) << "portraits left behind in the slot";
  first->TeamSetting(was, "Anna", 0);
  ui.Run(0.5);
  ui.Tap("Matching");
  ui.WaitUntil([] { return BossDungeonMatchManager::Instance()->Matching.Get(); }, "the queue");
  EXPECT_TRUE(ui.IsShown("MatchingCancle"));
  EXPECT_TRUE(ui.IsShown("MatchBtn"));
  bobby.Await<STC_BOSS_DUNGEON_MATCHING_BRC>();
  ui.Run(0.2);
  ui.Screenshot("boss_matching");

  ui.WaitForText("A match for Arena of Titans was found");
  EXPECT_FALSE(ui.IsShown("MatchBtn"));
  ui.Run(0.3);
  ui.Tap("Button_OK");
  bobby.Await<STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF>();
  bobby.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  cyd.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = true});
  WaitForMap(kBossArena);
  ui.WaitUntil([] { return TeamUI::Instance()->Shown(); }, "the team panel");
  // The player's own entry has its place but no row.
  EXPECT_EQ(TeamUI::Instance()->ShownCount(), 2);
  // The trackers, which stand where the team's panel does, fold away for it; their tabs and the way out stay.
  const auto overlapsTeam = [&](std::string_view name) {
    const Rect team = RectTransform::Of(ui.Find("BossTeam/Base")).ScreenRect();
    return ui.IsShown(name) && RectTransform::Of(ui.Find(name)).ScreenRect().Overlaps(team);
  };
  ui.Run(1);
  EXPECT_FALSE(overlapsTeam("HelperContent"));
  EXPECT_TRUE(ui.IsShown("QuestToggle"));
  EXPECT_TRUE(ui.IsShown("LeftMenu/Exit"));

  // The titan waits in the arena, and nothing is won while it stands.
  sandbox::Field& arena = sandbox::Staging(World(), anna).Here();
  const auto titan = std::ranges::find(arena.npcs, kTitan, &sandbox::Actor::unitIndex);
  ASSERT_NE(titan, arena.npcs.end());
  const Ref<Unit2D> unit = WaitForUnit(titan->id);
  EXPECT_EQ(unit->NickName, "Korrath");
  ui.Run(10);
  EXPECT_FALSE(TeamMatchUI::Instance()->ResultShown()) << "a match won before any blow";
  ui.Screenshot("boss_arena");

  const int64_t potions = ItemManager::Instance()->GetItemCountByIndex(kPotion);
  sandbox::Fell(*titan, sandbox::ActorOf(World(), anna).id);
  ui.WaitUntil([] { return TeamMatchUI::Instance()->ResultShown(); }, "the result", 5);
  ui.Run(0.3);
  ui.Screenshot("boss_result");
  EXPECT_TRUE(ui.Shows("Victory"));
  EXPECT_FALSE(TeamUI::Instance()->Shown()) << "the team's panel outlived its match";
  EXPECT_FALSE(LeftMenuUI::Instance()->IsHideMenu()) << "the trackers stayed folded after the match";
  EXPECT_EQ(ItemManager::Instance()->GetItemCountByIndex(kPotion), potions + 1);
  EXPECT_EQ(anna.inventory.CountOf(kPotion), potions + 1);
  EXPECT_EQ(TeamMatchUI::Instance()->ResultRewardCount(), 2);
  // The rewards stand centred under the outcome.
  const auto& cells = ui.Get<ScrollView>("ResultRewards").Content().Children();
  const float rewardsMiddle =
      (RectTransform::Of(*cells.front()).ScreenRect().x + RectTransform::Of(*cells.back()).ScreenRect().Max().x) / 2;
  EXPECT_NEAR(rewardsMiddle, RectTransform::Of(ui.Find("TeamMatchResult")).ScreenRect().Center().x, 2);
  ui.Tap("CloseButton");
  ui.WaitUntil([] { return !TeamMatchUI::Instance()->ResultShown(); }, "the result closed");
  // A while after the end the team is taken back out.
  WaitForMap(kTown);

  // A defeat, or a result the client does not know, lists the defeat's own single reward, not the victory's two.
  for (const int8_t lost : {int8_t{2}, int8_t{0}}) {
    BossDungeonMatchManager::Instance()->SetResult({.Result = lost});
    ui.WaitUntil([] { return TeamMatchUI::Instance()->ResultShown(); }, "the defeat");
    ui.Run(0.2);
    EXPECT_EQ(TeamMatchUI::Instance()->ResultRewardCount(), 1) << int{lost};
    EXPECT_TRUE(ui.IsShown("TeamMatchResult/FailText"));
    ui.Tap("CloseButton");
    ui.WaitUntil([] { return !TeamMatchUI::Instance()->ResultShown(); }, "the defeat closed");
  }
}

// A member's no calls the match off: Anna, who had said yes, sees her panel offer the queue again, which it could not
// while the match waited for its answers.
TEST_F(DungeonScenario, AMatchThatAMemberDeclinesIsCalledOff) {
  Enter();
  OtherPlayer bobby(ui, sandbox, kGunner, "Bobby");
  bobby.EnterWorld();
  WaitUntilFree();
  PartyUI::Instance()->ReqMakeParty({});
  ui.WaitUntil([] { return PartyManager::Instance()->IsExistparty(); }, "the new party");
  FoundParty({&bobby});
  FindMatch();
  // While the members answer, the party is still queued: the panel keeps its cancel, though the top menu's way back
  // to the queue is gone.
  EXPECT_TRUE(ui.IsShown("MatchingCancle"));
  EXPECT_FALSE(ui.IsShown("Matching"));
  EXPECT_FALSE(ui.IsShown("MatchBtn"));
  ui.Tap("Button_OK");
  bobby.Await<STC_BOSS_DUNGEON_COMPLETED_MATCHING_NTF>();
  ui.WaitUntil([&] { return !Script().Received<CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQ>().empty(); }, "her yes");
  ui.Run(0.5);
  bobby.Send(CTS_BOSS_DUNGEON_ACCEPT_MATCHING_REQT{.AccpetFlag = false});
  ui.WaitUntil([&] { return ui.IsShown("Matching"); }, "the queue offered again");
  ui.Screenshot("boss_match_called_off");
  EXPECT_FALSE(ui.IsShown("MatchingCancle"));
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, kTown);
}

}  // namespace
}  // namespace farland
