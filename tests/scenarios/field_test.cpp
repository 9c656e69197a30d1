#include "protocol/messages/field.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/server_move.h"
#include "rules/classifications.h"
#include "startup/loading/loading_ui.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/character/view/battle_power_view.h"
#include "ui/features/mission/view/contents_unlock_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/top_menu_controller.h"
#include "world/entities/item_entity.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

int64_t Held(int32_t itemIndex) { return ItemManager::Instance()->GetItemCountByIndex(itemIndex); }
int64_t Gold() { return ItemManager::Instance()->Zen().Get(); }

// The share of the pixels about a unit's feet, up to its height, that change when its body is hidden: how much of it
// the screen shows.
double FigureShown(UiDriver& ui, Unit2D& unit) {
  const Vec2 feet = Camera::Main()->WorldToScreen(unit.Position());
  const Vec2 head = Camera::Main()->WorldToScreen(unit.Position() + Vec3(0, unit.UnitHeight, 0));
  const float tall = std::abs(head.y - feet.y);
  const Rect box{feet.x - tall / 4, std::min(feet.y, head.y), tall / 2, tall};
  const Bitmap shown = ui.Capture();
  unit.CharacterSprite()->Object().SetActive(false);
  const Bitmap hidden = ui.App().Capture();
  unit.CharacterSprite()->Object().SetActive(true);

  int changed = 0, measured = 0;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(shown.height, static_cast<int>(box.y + box.height));
       ++y) {
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(shown.width, static_cast<int>(box.x + box.width));
         ++x) {
      const Pixel a = shown.At(x, shown.height - 1 - y), b = hidden.At(x, hidden.height - 1 - y);
      changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24;
      ++measured;
    }
  }
  return measured ? static_cast<double>(changed) / measured : 0;
}

// How far the screen changes within `area` when `plate` is hidden: the brightest channel of the difference, which stays
// low where whatever stands over the plate hides it.
int ReadsThrough(UiDriver& ui, SceneObject& plate, const Rect& area) {
  const Bitmap shown = ui.Capture();
  plate.SetActive(false);
  const Bitmap hidden = ui.App().Capture();
  plate.SetActive(true);
  int brightest = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
      const Pixel a = shown.At(x, shown.height - 1 - y), b = hidden.At(x, hidden.height - 1 - y);
      brightest = std::max({brightest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  }
  return brightest;
}

// What a player reads over the units, under the head-up panels that are drawn over them: every name and mark shown
// whose unit stands far enough in from the screen's sides stands within them, and no balloon that has room over it up
// to the screen's top stands on a name or on another balloon.
// The blank margin at either end of a name's plate, in canvas units (world/title_bar/player.xml).
constexpr float kBlankEnds = 8;

void ExpectWorldTextClear(size_t fewestNames = 4) {
  const Vec2 screen = Screen::Size();
  struct Name {
    std::string whose;
    Rect plate;
    bool inFromTheSides = false;  // its unit stands so far in that its name comes in whole
    Rect letters;                 // what it draws: a name's blank ends may meet what stands beside it
  };
  std::vector<Name> names;
  std::vector<std::pair<std::string, Rect>> balloons;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    const Ref<UnitTitleUI> bar = unit->TitleUI();
    if (!bar) continue;
    RectTransform& plate = RectTransform::Of(*bar->Object().Find("Plate"));
    // A name's middle stays within a quarter of its width of its unit's feet.
    const float feet = Camera::Main()->WorldToScreen(unit->Position()).x, reach = plate.ScreenRect().width * 0.75f + 4;
    const bool inFromTheSides = feet >= reach && feet <= screen.x - reach;
    const Rect whole = plate.ScreenRect(), letters{whole.x + kBlankEnds * Canvas::Scale(), whole.y,
                                                   whole.width - 2 * kBlankEnds * Canvas::Scale(), whole.height};
    if (plate.IsShown()) names.push_back({bar->Object().Name(), whole, inFromTheSides, letters});
    // The marks over a name, as the name.
    for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark"}) {
      const Ref<SceneObject> shown = bar->Object().Find(mark);
      if (shown && RectTransform::Of(*shown).IsShown()) {
        const Rect at = RectTransform::Of(*shown).ScreenRect();
        names.push_back({bar->Object().Name() + "'s " + mark, at, inFromTheSides, at});
      }
    }
    const Ref<SceneObject> balloon = bar->Object().Find("Balloon");
    const Rect at = balloon ? RectTransform::Of(*balloon).ScreenRect() : Rect{};
    if (balloon && RectTransform::Of(*balloon).IsShown() && at.Max().y + at.height <= screen.y) {
      balloons.emplace_back(bar->Object().Name(), at);
    }
  }
  EXPECT_GE(names.size(), fewestNames);
  for (const auto& [name, plate, inFromTheSides, letters] : names) {
    if (inFromTheSides) {
      EXPECT_GE(plate.x, 0) << name << " within the screen's sides";
      EXPECT_LE(plate.Max().x, screen.x) << name << " within the screen's sides";
    }
    for (const auto& [speaker, balloon] : balloons)
      EXPECT_FALSE(letters.Overlaps(balloon)) << speaker << " on " << name;
  }
  for (size_t each = 0; each < balloons.size(); ++each) {
    for (size_t other = each + 1; other < balloons.size(); ++other) {
      EXPECT_FALSE(balloons[each].second.Overlaps(balloons[other].second))
          << balloons[each].first << "'s balloon on " << balloons[other].first << "'s";
    }
  }
}

TEST_F(FieldScenario, ANewcomerWalksThroughTheTownAndTakesThePortal) {
  sandbox::Character& anna = PlayAs(kFighter);
  const sandbox::Staging staging(World(), anna);
  EXPECT_EQ(NetworkClient::Instance()->MapIndex, kTown);
  EXPECT_EQ(OwnPicturesWaiting(), 0) << "her first pictures, as the loading screen goes";
  EXPECT_TRUE(EntityManager::Instance()->GetEntityByUnitIndex(kMerchant));
  WaitUntilFree();

  WalkTo({1.5f, 0, -2.5f});
  EXPECT_LT(glm::distance(staging.Self().position, Me().Position()), 0.1f);
  EXPECT_FALSE(Controller().HasMovePosition());
  ui.Run(3);
  ui.Screenshot("town");
  ExpectWorldTextClear();
  // The status panel's help, read on its own balloon.
  ui.Tap("OnTipBtn");
  ui.Run(0.3);
  ASSERT_TRUE(ui.IsShown("Tip"));
  ui.Screenshot("status_tip");

  // Straight up on the screen is toward +x and +z. The direction is repeated while held, and released once.
  const Vec3 start = Me().Position();
  const size_t earlier = Script().Received<CTS_NEW_MOVE_POS_REQ>().size();
  const Vec2 stick = RectTransform::Of(ui.Find("Joystick")).ScreenRect().Center();
  Input::InjectTouchDown(0, stick);
  ui.Step();
  Input::InjectTouchMove(0, stick + Vec2(0, 60));
  ui.Run(0.7);
  Input::InjectTouchUp(0, stick + Vec2(0, 60));
  ui.Run(1);
  std::vector<int32_t> angles;
  for (const auto& move : Script().Received<CTS_NEW_MOVE_POS_REQ>()) angles.push_back(move.Angle);
  EXPECT_EQ(std::vector(angles.begin() + earlier, angles.end()), (std::vector{2, 2, 2, 2, 0}));
  EXPECT_GT(Me().Position().x, start.x + 1);
  EXPECT_GT(Me().Position().z, start.z + 1);

  for (const float x : {7.5f, 12.5f}) WalkTo({x, 0, 0.5f});
  // Just behind the portal, her name where its title stands.
  staging.Place({18.5f, 0, 0.5f});
  ui.Run(1.5);
  ui.Screenshot("town_portal");
  ExpectWorldTextClear(3);
  staging.Place({12.5f, 0, 0.5f});
  ui.Run(1);
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the portal");
  ui.WaitForField();
  EXPECT_EQ(OwnPicturesWaiting(), 0) << "on the new map";
  EXPECT_EQ(Controller().MapModeType, TBL::ModeType_Filed);
  EXPECT_FALSE(EntityManager::Instance()->GetEntityByUnitIndex(kMerchant));
  EXPECT_TRUE(EntityManager::Instance()->GetEntityByUnitIndex(kSlime));
  const auto entries = Script().Received<CTS_ENTER_FIELD_REQ>();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].CharacterSelectEnter);
  EXPECT_FALSE(entries[1].CharacterSelectEnter);
  WaitUntilFree();
  // Her first steps on the new map draw her body in every frame.
  ui.TapAt(OnScreen({-19.5f, 0, 0.5f}));
  EXPECT_EQ(FramesLeavingHerOut(2), 0);
  WalkTo({-19.5f, 0, 0.5f});
}

// The bag's button reads its weight in a strip of its own beside the bag, from a light bag to a full one; a penalty's
// line hangs under the button, clear of the minimap.
TEST_F(FieldScenario, TheBagButtonReadsItsWeightBesideTheBag) {
  PlayAs(kFighter);
  ui.WaitUntil([] { return UserInfo::Instance()->IsCharacterLoadDone; }, "the entry's settle");
  ui.WaitForHidden("MapBanner");
  SceneObject& bag = TopMenuController::Instance()->GetInventoryBtn();
  const auto rect = [](SceneObject& object) { return RectTransform::Of(object).ScreenRect(); };
  const Rect button = rect(bag), icon = rect(bag.Get<Button>()->Icon().Object());
  const Rect minimap = rect(ui.Find("MiniMap"));
  for (const float ratio : {0.18f, 0.6f, 0.9f, 1.f}) {
    SCOPED_TRACE(ratio);
    TopMenuController::Instance()->CheckWeight(ratio);
    ui.Run(0.2);
    EXPECT_EQ(ui.TextOf("WeightRatio"), fmt::format("{}%", static_cast<int>(std::lround(ratio * 100))));
    const Rect percent = rect(ui.Find("WeightRatio")), gauge = rect(*ui.Find("WeightFill").Parent());
    for (const Rect& part : {percent, gauge}) {
      EXPECT_FALSE(part.Overlaps(icon)) << "over the bag";
      EXPECT_FALSE(part.Overlaps(rect(bag.Get<Button>()->Label().Object()))) << "over the bag's name";
      EXPECT_EQ(part.Intersection(button), part) << "out of the button";
    }
    EXPECT_FALSE(percent.Overlaps(gauge));
    if (ui.IsShown("WeightPenalty")) EXPECT_FALSE(rect(ui.Find("WeightPenalty")).Overlaps(minimap));
    EXPECT_EQ(ui.IsShown("WeightPenalty"), ratio * 100 >= TableManager::Vars()->DeBuff_Weight_Lv1_Per);
    ui.Screenshot(fmt::format("bag_weight_{}", static_cast<int>(ratio * 100)));
  }
}

// Beside the chat panel and the bag, under the bell and by the search list and the chat line, the town's names and
// balloons stand clear of each other, the panels drawn over them.
TEST_F(FieldScenario, TheTownsTextStandsClearBesideTheSidePanelsTheBellTheSearchListAndTheChatLine) {
  sandbox::Character& anna = PlayAs(kFighter);
  const sandbox::Staging staging(World(), anna);
  WaitUntilFree();
  staging.Place({4.5f, 0, -4.5f});
  ui.Run(3);
  ui.Tap("ChattingBtn");
  ui.WaitForShown("ChattingInputField");
  ui.Run(0.5);
  ui.Screenshot("town_beside_the_chat");
  ExpectWorldTextClear(2);
  ui.Tap("BtnClose");
  ui.WaitForHidden("ChattingInputField");
  // The bag stands at the other side.
  ui.WaitForHidden("MapBanner");
  ui.Tap("InventoryBtn");
  ui.WaitForShown("Inventory/Base");
  ui.Run(0.5);
  ui.Screenshot("town_beside_the_bag");
  ExpectWorldTextClear(2);
  ui.PressBack();
  ui.WaitForHidden("Inventory/Base");

  OtherPlayer bobby(ui, sandbox, kGunner, "Bobby");
  bobby.EnterWorld();
  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Anyone for the meadow?"});
  ui.WaitForShown("CenterChatObj");
  ui.TapWhenReady("SearchToggle");
  ui.WaitForShown("SearchWindow/Base");
  ui.Run(1);
  ui.Screenshot("town_by_the_search_list");
  ASSERT_TRUE(ui.IsShown("CenterChatObj"));
  ExpectWorldTextClear(2);
}

// A level's banner, the battle power's toast, the bag's weight penalty and the notice of what a level has unlocked
// stand over the world for a while: the names, marks and balloons of the town's square stay where they stand under
// them, as under any panel.
TEST_F(FieldScenario, TheNamesStayUnderALevelsBannerThePowersToastAndTheWeightPenalty) {
  sandbox::Character& anna = PlayAs(kFighter);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const Ref<Unit2D> merchant = EntityManager::Instance()->GetEntityByUnitIndex(kMerchant);
  ASSERT_TRUE(merchant);
  sandbox::Staging(World(), anna).Place(merchant->Position() + Vec3(0, 0, -2.5f));
  ui.Run(2);
  // Level 10 opens the crypt: its notice comes a moment after the banner, which still shows.
  BattleUIController::Instance()->PlayLevelEffect(10, 9);
  ContentsUnlockUI::Instance()->UpdateLV(10);
  ui.Run(1.2);
  TopMenuController::Instance()->CheckWeight(0.6f);
  BattlePowerView::Instance()->SettingView(750, 697, 0.1f, 53);
  ui.Run(0.85);
  ui.Screenshot("names_under_the_notices");
  for (const char* notice : {"LevelBanner", "BattlePowerBase", "WeightPenalty", "ContentsUnlock/BaseTop"}) {
    ASSERT_TRUE(ui.IsShown(notice)) << notice;
  }
  ExpectWorldTextClear(2);
}

// The town's name stands at the top of the screen for a few seconds on arrival: the townsfolk who speak meanwhile show
// their balloons over their names, and the names stay where they stand, the map's name over them.
TEST_F(FieldScenario, TheNamesAndBalloonsStayUnderTheMapsName) {
  PlayAs(kFighter);
  ui.WaitForShown("MapBanner");
  std::vector<std::string> named;
  const auto namesShown = [&] {
    named.clear();
    for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
      const Ref<UnitTitleUI> bar = unit->TitleUI();
      if (unit->Npc && bar && RectTransform::Of(*bar->Object().Find("Plate")).IsShown()) {
        named.push_back(bar->Object().Name());
      }
    }
    std::ranges::sort(named);
    return named;
  };
  const std::vector<std::string> before = namesShown();
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit->Npc && unit->TitleUI()) unit->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 30);
  }
  ui.Run(0.5);
  ASSERT_TRUE(ui.IsShown("MapBanner"));
  ui.Screenshot("town_balloons_by_the_maps_name");
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    const Ref<UnitTitleUI> bar = unit->TitleUI();
    if (!unit->Npc || !bar || !bar->Anchor()) continue;
    const Ref<SceneObject> balloon = bar->Object().Find("Balloon");
    EXPECT_TRUE(balloon && RectTransform::Of(*balloon).IsShown()) << bar->Object().Name();
  }
  EXPECT_EQ(namesShown(), before);
  ExpectWorldTextClear();
}

// The rewards' dim puts the world to rest: the townsfolk's names and balloons stay, dimmed with the world.
TEST_F(FieldScenario, TheRewardsDimCoversTheTownsNamesAndBalloons) {
  PlayAs(kFighter);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  std::vector<Ref<SceneObject>> balloons;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (!unit->Npc || !unit->TitleUI()) continue;
    unit->TitleUI()->AddTalk("Steel for the road, sharpened this morning.", 30);
    balloons.push_back(unit->TitleUI()->Object().Find("Balloon"));
  }
  const auto shown = [&] {
    return std::ranges::count_if(
        balloons, [](const Ref<SceneObject>& balloon) { return balloon && RectTransform::Of(*balloon).IsShown(); });
  };
  ui.Run(0.5);
  const auto before = shown();
  ASSERT_GE(before, 2);

  RewardDisplayer& rewards = *RewardDisplayer::Instance();
  bool closed = false;
  rewards.AddReceiveItemList(std::vector<ReceiveItemInfo>{{0, kPotion, 0, 3}});
  rewards.CallRewardDisplayerList([&](bool) { closed = true; });
  ui.Run(1);
  ASSERT_TRUE(rewards.Opened());
  ui.Screenshot("rewards_over_the_town");
  EXPECT_EQ(shown(), before);
  ExpectWorldTextClear();

  ui.TapAt({640, 100});
  ui.WaitUntil([&] { return closed; }, "the rewards to close");
  ui.Run(0.5);
  EXPECT_EQ(shown(), before);
}

// Where the player stands so that the unit's feet come to `feet` on the screen, to the nearest half cell.
Vec3 StandingFor(const Unit2D& unit, Vec2 feet) {
  const Unit2D& me = *EntityManager::MyUnit();
  const Vec3 at = unit.Position();
  const Vec2 now = Camera::Main()->WorldToScreen(at);
  const Vec2 alongX = Vec2(Camera::Main()->WorldToScreen(at + Vec3(1, 0, 0))) - now;
  const Vec2 alongZ = Vec2(Camera::Main()->WorldToScreen(at + Vec3(0, 0, 1))) - now;
  // The camera follows her: the unit moves on the screen against her steps.
  const glm::mat2 steps(alongX, alongZ);
  const Vec2 step = glm::inverse(steps) * (now - feet);
  const Vec3 from = me.Position();
  return {std::round((from.x + step.x) * 2) / 2, 0, std::round((from.z + step.y) * 2) / 2};
}

// The elder's head just under the tabs left when the tracker is folded: a townsman's name stands where it stands over
// him in the open, the tabs over part of it, neither brought down onto his hat nor given up. His icon goes with his
// name, over it.
TEST_F(FieldScenario, ANameUnderTheTrackersTabsStaysOverItsUnitsHead) {
  sandbox::Character& anna = PlayAs(kFighter);
  const sandbox::Staging staging(World(), anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  SceneObject& trackers = ui.Find("LeftMenu/Trackers");
  ui.Tap("LeftMenu/FoldBtn");
  ui.WaitUntil([&] { return !trackers.ActiveSelf(); }, "the fold");
  constexpr int kElder = 30002;
  const Ref<Unit2D> elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(elder);
  RectTransform& name = RectTransform::Of(*elder->TitleUI()->Object().Find("Plate"));
  RectTransform& icon = RectTransform::Of(*elder->TitleUI()->Object().Find("NpcMark"));
  const auto overFeet = [&] { return name.ScreenRect().y - OnScreen(elder->Position()).y; };
  const Rect tabs = RectTransform::Of(ui.Find("QuestToggle")).ScreenRect();
  staging.Place(StandingFor(*elder, {Screen::Size().x / 2 - 200, Screen::Size().y / 2}));
  ui.Run(1.5);
  ASSERT_TRUE(name.IsShown());
  const float inTheOpen = overFeet();
  for (const float below : {10.f, 30.f, 50.f, 70.f}) {
    SCOPED_TRACE(below);
    staging.Place(StandingFor(*elder, {tabs.Center().x, tabs.y - below - 100}));
    ui.Run(1.5);
    ui.Screenshot("elder_under_the_tabs_" + std::to_string(static_cast<int>(below)));
    ASSERT_TRUE(name.IsShown());
    EXPECT_NEAR(overFeet(), inTheOpen, 1);
    ASSERT_TRUE(icon.IsShown()) << "the icon with his name";
    EXPECT_GE(icon.ScreenRect().y, name.ScreenRect().Max().y - 1) << "over it";
  }
}

TEST_F(FieldScenario, AHunterKillsLootsAndOutlastsALostConnection) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 5);
  const Observable<uint64_t>& exp = CharacterInfo::Instance()->CharInfo.CharExp;

  // The first tap only selects.
  const auto slime = WaitForUnit(staging.Spawn(kSlime, {3, 0, 0}).id);
  const uint64_t expBefore = exp.Get();
  const int64_t goldBefore = Gold();
  TapUnit(*slime);
  ui.Run(0.5);
  EXPECT_EQ(Controller().SelectTarget.Get(), slime->EntityId);
  EXPECT_EQ(staging.Self().targetId, 0);
  TapUnit(*slime);
  WaitForDeath(slime);
  ui.Run(1);
  EXPECT_GT(exp.Get(), expBefore);
  EXPECT_GT(Gold(), goldBefore);
  EXPECT_FALSE(Controller().AttackTarget());

  // Loot by a tap, and by the button.
  staging.Here().drops.clear();
  const int64_t potions = Held(kPotion);
  const int32_t drop = staging.DropItem(kPotion, 2, {-3, 0, 0}).id;
  ui.Run(1);
  ui.TapAt(OnScreen(EntityManager::Instance()->GetEntity(drop)->position()));
  ui.WaitUntil([&] { return Held(kPotion) == potions + 2; }, "the tapped potions");
  staging.DropItem(kPotion, 1, {3, 0, 0});
  ui.Run(1);
  ui.Tap("PickUp");
  ui.WaitUntil([&] { return Held(kPotion) == potions + 3; }, "the potion");

  // The auto-hunt takes one after the other, and their loot.
  const auto first = WaitForUnit(staging.Spawn(kGoblin, {-4, 0, 3}).id);
  const auto second = WaitForUnit(staging.Spawn(kSlime, {4, 0, -3}).id);
  ui.Tap("Search");
  EXPECT_FALSE(ui.IsShown("AutoNotice"));
  ui.Tap("Auto");
  EXPECT_TRUE(ui.IsShown("AutoNotice"));
  ui.WaitUntil([&] { return first->Stat.CurHP < first->Stat.MaxHP; }, "a hit");
  ui.Run(0.1);
  ui.Screenshot("combat");
  WaitForDeath(first);
  WaitForDeath(second);
  ui.WaitUntil([&] { return staging.Here().drops.empty(); }, "the loot", 30);

  const int32_t last = staging.Spawn(kGoblin, {2, 0, 0}).id;
  const auto goblin = WaitForUnit(last);
  ui.WaitUntil([&] { return goblin->Stat.CurHP < goblin->Stat.MaxHP; }, "a hit", 30);
  Script().Cut();
  ui.TapWhenReady("GlobalOk");
  ui.WaitUntil([&] { return !staging.Here().Find(last) || !staging.Here().Find(last)->IsAlive(); }, "the kill", 60);
  WaitForDeath(EntityManager::FindUnit(last));
  ui.Run(0.5);
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharHp.Get(), anna.hp);
}

// A monster's body lies a while after its fall and then burns away; the server lets it go only once it has, so that
// it never vanishes halfway.
TEST_F(FieldScenario, AFallenMonsterBurnsAwayBeforeItLeaves) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  const sandbox::Staging staging = EnterEmptyMeadow(anna, 5);
  const int32_t id = staging.Spawn(kSlime, {3, 0, 0}).id;
  const auto slime = WaitForUnit(id);
  TapUnit(*slime);
  ui.Run(0.3);
  TapUnit(*slime);
  WaitForDeath(slime);
  const double fell = Clock::Now();
  float dissolved = 0;
  double burning = 0;
  ui.WaitUntil(
      [&] {
        const auto body = EntityManager::FindUnit(id);
        if (!body) return true;
        const float level = body->CharacterSprite()->Dissolve();
        if (level > 0 && dissolved == 0) burning = Clock::Now() - fell;
        dissolved = std::max(dissolved, level);
        return false;
      },
      "the slime gone");
  EXPECT_NEAR(burning, 2.5, 0.1) << "the body lies this long before it burns";
  EXPECT_EQ(dissolved, 1) << "the slime left with its body burnt only this far";
}

TEST_F(FieldScenario, AnotherPlayerComesWalksAndGoes) {
  PlayAs(kFighter);
  OtherPlayer bobby(ui, sandbox, kGunner, "Bobby");
  bobby.EnterWorld();
  const auto unit = WaitForUnit(bobby.EntityId());
  EXPECT_EQ(unit->NickName, "Bobby");
  const Vec3 goal{1.5f, 0, -2.5f};
  bobby.Send(CTS_NEW_MOVE_POS_REQT{.Pos = VectorXZ::ToInt(goal), .Angle = Battle::kNoDirection});
  ui.WaitUntil([&] { return glm::distance(unit->Position(), goal) < 0.1f; }, "his arrival");
  EXPECT_GT(FigureShown(ui, *unit), 0.2) << "he shows as a name without a body";

  // Outside a match, taps select a player but never attack.
  TapUnit(*unit);
  TapUnit(*unit);
  EXPECT_EQ(Controller().SelectTarget.Get(), bobby.EntityId());
  EXPECT_FALSE(Controller().isChaseTarget);

  bobby.Send(CTS_MOVE_SERVER_REQT{.TeleportIndex = kMeadow});
  ui.WaitUntil([&] { return !unit; }, "his departure");
  EXPECT_EQ(Controller().SelectTarget.Get(), 0);
}

// A move to another server that names none is logged once and changes nothing: the hero, the NPCs and the other
// players stay, and the hero still walks.
TEST_F(FieldScenario, AMoveToAnotherServerThatNamesNoneLeavesTheWorldAsItWas) {
  PlayAs(kFighter);
  WaitUntilFree();
  OtherPlayer bobby(ui, sandbox, kGunner, "Bobby");
  bobby.EnterWorld();
  const Ref<Unit2D> other = WaitForUnit(bobby.EntityId());
  const Ref<Unit2D> merchant = EntityManager::Instance()->GetEntityByUnitIndex(kMerchant);
  const Ref<Unit2D> me = EntityManager::MyUnit();
  ASSERT_TRUE(merchant);

  ExpectLoggedError("absent");
  Script().Push(STC_MOVE_SERVER_NTFT{.IsMoveServer = true});
  ui.Run(1);
  EXPECT_TRUE(me && other && merchant) << "the world was emptied";
  EXPECT_EQ(EntityManager::MyUnit(), me);
  EXPECT_EQ(Script().Count(PacketID::CTS_MOVE_SERVER_LOGIN_REQ), 0);
  EXPECT_FALSE(LoadingUI::Instance()->IsShown());
  const std::string logged = LoggedText();
  int lines = 0;
  for (size_t at = logged.find("absent"); at != std::string::npos; at = logged.find("absent", at + 1)) ++lines;
  EXPECT_EQ(lines, 1) << logged;

  WalkTo({1.5f, 0, -2.5f});
  ui.Screenshot("move_without_server");
}

TEST_F(FieldScenario, TheAutoHuntGoesOnUnattended) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  const sandbox::Staging staging(World(), anna);
  staging.MoveToMap(kMeadow);
  staging.SetLevel(20);
  EnterWorld(anna);
  ui.Tap("Auto");
  const Observable<uint64_t>& exp = CharacterInfo::Instance()->CharInfo.CharExp;
  for (int kills = 0; kills < 6; ++kills) {
    ui.WaitUntil([&, before = exp.Get()] { return exp.Get() != before; }, "the next kill", 60);
  }
}

TEST_F(FieldScenario, AnEmptySearchClosesByItsButtonTheBackKeyADeathAndAMapChange) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();
  const auto open = [&] {
    ui.TapWhenReady("SearchToggle");
    ui.Run(0.3);
    EXPECT_TRUE(ui.Shows("Tap the radar"));
  };
  const auto expectClosed = [&](std::string_view how) {
    ui.Run(0.3);
    EXPECT_FALSE(ui.Shows("Tap the radar")) << how;
    EXPECT_TRUE(ui.IsShown("MiniMap/Map")) << how;
  };

  open();
  ui.Screenshot("search_empty");
  ui.Tap("SearchToggle");
  expectClosed("by the button");
  open();
  ui.PressBack();
  expectClosed("by the back key");
  ui.PressBack();
  expectClosed("by a second back key");

  open();
  staging.SetHp(0);
  ui.WaitForShown("Restart", 30);
  expectClosed("by a death");
  ui.Tap("Restart");
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town");
  ui.WaitForField();
  WaitUntilFree();

  staging.Place({11.5f, 0, 0.5f});
  ui.Run(1);
  open();
  ui.TapAt(OnScreen({16.5f, 0, 0.5f}));
  ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kMeadow; }, "the meadow", 20);
  ui.WaitForField();
  expectClosed("by a change of map");
}

// Before its first search the list says how to search, not that nothing is near. A monster that leaves the world
// without dying leaves the list with it, and the list says that the search found nothing more.
TEST_F(FieldScenario, AMonsterThatLeavesIsDroppedFromTheSearchList) {
  sandbox::Character& anna = Stage(kFighter, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();
  const int32_t goblin = WaitForUnit(staging.Spawn(kGoblin, {3, 0, 0}).id)->EntityId;
  ui.TapWhenReady("SearchToggle");
  ui.Run(0.3);
  ui.Screenshot("search_before_the_radar");
  EXPECT_FALSE(ui.Shows("No targets")) << "a goblin stands beside her";
  EXPECT_TRUE(ui.Shows("Tap the radar"));
  ui.Tap("Search");
  ui.Run(0.3);
  EXPECT_FALSE(ui.Shows("No targets"));
  EXPECT_FALSE(ui.Shows("Tap the radar"));

  Script().Push(STC_LEAVE_FIELD_BRCT{.DeleteList = {goblin}});
  ui.WaitUntil([&] { return !EntityManager::FindUnit(goblin); }, "the goblin gone");
  ui.Run(0.3);
  EXPECT_TRUE(ui.Shows("No targets"));
}

// The world's labels lie under the display: one that passes under the stick or a menu button is all but hidden by it.
// On arrival the map's name stands over the world for a few seconds: the names under it stay where they are, and do
// not read through its letters.
TEST_F(FieldScenario, TheMapsNameCoversTheNamesUnderIt) {
  PlayAs(kFighter);
  ui.WaitForShown("MapBanner");
  ui.Run(0.7);  // it fades in
  // A name by the fountain, where Anna's and the smith's stack, under the map's name.
  const Rect banner = RectTransform::Of(ui.Find("MapBannerBg")).ScreenRect();
  SceneObject* plate = nullptr;
  std::string whose;
  Rect under;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    const Ref<UnitTitleUI> bar = unit->TitleUI();
    SceneObject* name = bar ? bar->Object().Find("Plate").Get() : nullptr;
    if (!name || !RectTransform::Of(*name).IsShown()) continue;
    const Rect covered = RectTransform::Of(*name).ScreenRect().Intersection(banner);
    if (covered.width * covered.height <= under.width * under.height) continue;
    plate = name;
    whose = bar->Object().Name();
    under = covered;
  }
  ASSERT_TRUE(plate) << "no name stands under the map's name";
  ASSERT_GT(under.width * under.height, 200) << "a name stands under the map's name";
  ui.Screenshot("map_name_over_a_name");
  EXPECT_LT(ReadsThrough(ui, *plate, under), 48) << whose << "'s name reads through the map's";
}

// A townsman's name stands where it would though the quest tracker's cards cover part of it: the cards hide what they
// cover, and his letters do not read through theirs.
TEST_F(FieldScenario, TheTrackersCardsCoverTheNamesUnderThem) {
  constexpr int kElder = 30002;
  PlayAs(kFighter);
  WaitUntilFree();
  WalkTo({1.5f, 0, -2.5f});
  ui.Run(1.5);
  const Ref<Unit2D> elder = EntityManager::Instance()->GetEntityByUnitIndex(kElder);
  ASSERT_TRUE(elder && elder->TitleUI());
  SceneObject& plate = *elder->TitleUI()->Object().Find("Plate");
  ASSERT_TRUE(RectTransform::Of(plate).IsShown()) << "his name";
  // The main quest's line and the entries under it.
  std::vector<Ref<SceneObject>> cards = ui.FindAll("MainQuestBtnArea");
  for (const Ref<SceneObject>& entry : ui.FindAll("SlotBtn")) cards.push_back(entry);
  Rect under{};
  for (const Ref<SceneObject>& card : cards) {
    const Rect covered = RectTransform::Of(plate).ScreenRect().Intersection(RectTransform::Of(*card).ScreenRect());
    if (covered.width * covered.height > under.width * under.height) under = covered;
  }
  ASSERT_GT(under.width * under.height, 200) << "the elder's name stands under a card";
  ui.Screenshot("name_under_a_card");
  EXPECT_LT(ReadsThrough(ui, plate, under), 48) << "his name reads through the card";
}

TEST_F(FieldScenario, LootLabelsPassUnderTheDisplay) {
  sandbox::Character& anna = Stage(kGunner, "Anna");
  const sandbox::Staging staging = StageInEmptyMeadow(anna);
  EnterWorld(anna);
  WaitUntilFree();

  // Screen points count up from the bottom, a picture's rows down from the top.
  const Vec3 me = Me().Position();
  const auto groundAt = [&](Vec2 screen) {
    Vec3 spot = me;
    for (float x = -16; x <= 16; x += 0.1f) {
      for (float z = -16; z <= 16; z += 0.1f) {
        const Vec3 p = me + Vec3(x, 0, z);
        if (glm::distance(OnScreen(p), screen) < glm::distance(OnScreen(spot), screen)) spot = p;
      }
    }
    return spot;
  };
  const auto labelOf = [&](int32_t drop) {
    const auto* loot = dynamic_cast<ItemEntity*>(EntityManager::Instance()->GetEntity(drop).Get());
    return loot ? loot->Label() : Ref<Text>();
  };
  // How far a label stands above its loot.
  const int32_t probe = staging.DropItem(kPotion, 1, {0, 0, 0}).id;
  ui.Run(1);
  ASSERT_TRUE(labelOf(probe));
  const Vec2 above = RectTransform::Of(labelOf(probe)->Object()).ScreenRect().Center() - OnScreen(me);
  labelOf(probe)->Object().SetActive(false);

  struct Case {
    std::string_view control;
    float reach;  // from the control's centre, where it covers the world
  };
  for (const Case& each : {Case{"Joystick", 84}, Case{"InventoryBtn", 1000}}) {
    SCOPED_TRACE(each.control);
    const Rect cover = RectTransform::Of(ui.Find(each.control)).ScreenRect();
    const Vec2 target = cover.Center() + (each.reach < 1000 ? Vec2(0, 50) : Vec2(0, 0));
    const int32_t drop = staging.DropItem(kPotion, 1, groundAt(target - above) - me).id;
    ui.Run(1);
    const Ref<Text> label = labelOf(drop);
    ASSERT_TRUE(label);
    ui.Screenshot(fmt::format("label_under_{}", each.control));

    const Rect box = RectTransform::Of(label->Object()).ScreenRect();
    const Bitmap shown = ui.Capture();
    label->Object().SetActive(false);
    const Bitmap hidden = ui.App().Capture();

    int measured = 0, brightest = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        const Vec2 point(x + 0.5f, y + 0.5f);
        if (!cover.Contains(point) || glm::distance(point, cover.Center()) > each.reach) continue;
        const Pixel a = shown.At(x, shown.height - 1 - y), b = hidden.At(x, hidden.height - 1 - y);
        brightest = std::max({brightest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        ++measured;
      }
    }
    EXPECT_GT(measured, 300) << "the label missed the control";
    EXPECT_LT(brightest, 48) << "a label under it reads through the display";
  }
}

}  // namespace
}  // namespace farland
