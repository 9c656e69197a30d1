#include <gmock/gmock.h>

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <optional>
#include <tuple>

#include "data/state/option_manager.h"
#include "engine/canvas/rect_transform.h"
#include "protocol/messages/field_social.h"
#include "sandbox/messages/quests.h"
#include "tests/scenarios/meeting_scenario.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

// The longest wait of the townsfolk's idle lines after one is said, in seconds (content/tables).
constexpr float kLongestReplay = 8;
constexpr int kElder = 30002, kSmith = 30003, kMerchant = 30001, kKeeper = 30004, kTamsin = 10011;

// Other players about Anna in the hunting field, each named over his head while the option says so (it does at first).
class NamePlates : public MeetingScenario {
 protected:
  void Meet(const std::vector<std::string>& nicks, Vec3 offset) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    for (const std::string& nick : nicks) Come(nick, kGunner, Me().Position() + offset, kMeadow);
    ui.Run(1);
  }
  // Whose name is drawn over his head, not only listed somewhere.
  std::vector<std::string> Named() const {
    std::vector<std::string> named;
    for (const auto& other : _Others) {
      const Ref<Unit2D> unit = EntityManager::FindUnit(other->EntityId());
      if (unit && RectTransform::Of(*unit->TitleUI()->Object().Find("Plate")).IsShown()) {
        named.push_back(other->Character().nick);
      }
    }
    return named;
  }
};

TEST_F(NamePlates, PlayersOnOneSpotAreEachNamed) {
  Meet({"Bobby", "Carla", "Dario"}, Vec3(0));
  ui.Screenshot("names_on_one_spot");
  EXPECT_THAT(Named(), testing::ElementsAre("Bobby", "Carla", "Dario"));
}

// Thirty players on one spot, all but Anna saying a line: more plates than a crowd stacks, but every speaker's is
// stacked with Anna's, each line on its speaker's name and no name across another's, while the lines stand and once
// they have gone, when only 24 of the names are stacked and the rest are left out where they would cover them
// (TitleBarWatch).
TEST_F(NamePlates, ThirtySpeakersOnOneSpotEachStandOnTheirOwnNames) {
  std::vector<std::string> nicks;
  for (int each = 1; each < 30; ++each) nicks.push_back(fmt::format("Crier{:02}", each));
  Meet(nicks, Vec3(0));
  ui.WaitForHidden("MapBanner");
  WatchEveryFrame();
  for (const std::string& nick : nicks) Say(nick, "Fresh bread!");
  ui.WaitUntil([&] { return HeardLines() == nicks.size(); }, "every line heard");
  ui.Run(0.5);
  ui.Screenshot("thirty_speakers_on_one_spot");
  ui.Run(TableManager::Vars()->Chatting_NormalPlayTime - 1);
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(nicks));
  ui.Run(2);
  ui.Screenshot("thirty_on_one_spot_after_their_lines");
  StopWatching();
}

// Players stacked on one spot, each named over the one below: whoever of them says a line nearby, Anna (with the chat
// still open, or closed after it) or one of the others, at the bottom, in the middle or at the top of the stack, it
// stands on its speaker's name on Anna's phone for its whole time, as it does on each of theirs, where another of them
// is the one at the bottom.
struct Stack {
  std::vector<std::string> others;
  size_t speaker;  // 0 for Anna, else the other player of that number
  bool chatOpen = false;
};

std::string NameOf(const Stack& stack) {
  return fmt::format("Of{}By{}{}", stack.others.size() + 1, stack.speaker, stack.chatOpen ? "WithTheChatOpen" : "");
}

void PrintTo(const Stack& stack, std::ostream* out) { *out << NameOf(stack); }

class BalloonsInAStack : public NamePlates, public testing::WithParamInterface<Stack> {};

TEST_P(BalloonsInAStack, ALineSaidNearbyStandsByItsSpeaker) {
  const Stack& stack = GetParam();
  Meet(stack.others, Vec3(0));
  ui.WaitForHidden("MapBanner");
  ASSERT_THAT(Named(), testing::UnorderedElementsAreArray(stack.others));
  const std::string speaker = stack.speaker == 0 ? "Anna" : stack.others[stack.speaker - 1];
  WatchEveryFrame();
  Say(speaker, "Anyone for the crypt tonight?", stack.chatOpen);
  ui.WaitUntil([&] { return Heard(speaker); }, "the line heard");
  ui.Run(0.5);
  ui.Screenshot("balloon_in_a_stack_" + NameOf(stack));
  RunOutTheLines();
  StopWatching();
  EXPECT_THAT(_Watch.Spoke(), testing::ElementsAre(speaker));
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(stack.others));
}

INSTANTIATE_TEST_SUITE_P(OnOneSpot, BalloonsInAStack,
                         testing::Values(Stack{{"Bobby"}, 0}, Stack{{"Bobby"}, 0, true}, Stack{{"Bobby"}, 1},
                                         Stack{{"Bobby", "Carla"}, 0}, Stack{{"Bobby", "Carla"}, 0, true},
                                         Stack{{"Bobby", "Carla"}, 1}, Stack{{"Bobby", "Carla"}, 2}),
                         [](const testing::TestParamInfo<Stack>& info) { return NameOf(info.param); });

// A townsman, a quest giver or a merchant, keeps his name and the marks over it at his height though a head-up panel
// is drawn over part of them: the elder by the quest tracker as Anna arrives, the merchant by the minimap when Anna
// stands off the elder, neither lifted nor brought down, while the other townsfolk keep their idle lines to themselves.
struct ByAPanel {
  const char* name;
  std::optional<Vec3> offset;  // from the elder, where Anna stands
  int townsman;
};

void PrintTo(const ByAPanel& spot, std::ostream* out) { *out << spot.name; }

class TownsmenByThePanels : public NamePlates, public testing::WithParamInterface<ByAPanel> {};

TEST_P(TownsmenByThePanels, KeepTheirNamesAndMarksWhereTheyStand) {
  const ByAPanel& spot = GetParam();
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  EntityManager& units = *EntityManager::Instance();
  if (spot.offset) {
    sandbox::Staging(World(), anna).Place(units.GetEntityByUnitIndex(kElder)->Position() + *spot.offset);
    ui.Run(1.5);
  }
  const Ref<Unit2D> townsman = units.GetEntityByUnitIndex(spot.townsman);
  ASSERT_TRUE(townsman);
  // The others keep their idle lines to themselves, whose balloons he would rise over: a word said for no time ends
  // the talk of each.
  for (const int other : {kElder, kSmith, kMerchant, kKeeper}) {
    const Ref<Unit2D> unit = units.GetEntityByUnitIndex(other);
    if (unit && unit != townsman) unit->TitleUI()->AddTalk("Hm.", 0);
  }
  ui.Run(0.2);
  ui.Screenshot(std::string("townsman_by_a_panel_") + spot.name);
  UnitTitleUI& bar = *townsman->TitleUI();
  RectTransform& plate = RectTransform::Of(*bar.Object().Find("Plate"));
  ASSERT_TRUE(plate.IsShown()) << "his name";
  const std::optional<Rect> height = NameByItsHeight(*townsman);
  ASSERT_TRUE(height);
  Rect whole = plate.ScreenRect();
  for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark"}) {
    const Ref<SceneObject> shown = bar.Object().Find(mark);
    if (!shown || !shown->ActiveSelf()) continue;
    EXPECT_TRUE(RectTransform::Of(*shown).IsShown()) << mark;
    whole = whole.Union(RectTransform::Of(*shown).ScreenRect());
  }
  EXPECT_GT(whole.height, plate.ScreenRect().height) << "his marks";
  const auto under = [&](const char* panel) { return RectTransform::Of(ui.Find(panel)).ScreenRect().Overlaps(whole); };
  EXPECT_TRUE(under("LeftBase") || under("MiniMapPanel")) << "a panel covers part of his name or marks";
  EXPECT_NEAR(plate.ScreenRect().Center().x, height->Center().x, 2) << "not moved aside";
  EXPECT_NEAR(plate.ScreenRect().y, height->y, 2) << "neither lifted nor brought down";
  for (const std::string& astray : TitleBarsAstray()) ADD_FAILURE() << astray;
}

INSTANTIATE_TEST_SUITE_P(InTown, TownsmenByThePanels,
                         testing::Values(ByAPanel{"elder_by_the_tracker", std::nullopt, kElder},
                                         ByAPanel{"merchant_by_the_minimap", Vec3(3.2f, 0, -2.2f), kMerchant}),
                         [](const testing::TestParamInfo<ByAPanel>& info) { return info.param.name; });

// The search numbers the players it finds; a later search that finds none of them takes the numbers away, not the
// names.
TEST_F(NamePlates, APlayerLeftOutOfTheSearchKeepsHisName) {
  Meet({"Bobby", "Carla"}, Vec3(3, 0, 0));
  ui.Tap("Search");
  ui.Run(1);
  ASSERT_TRUE(ui.Shows("1 Bobby") || ui.Shows("1\nBobby")) << "the search lists the players";
  OptionManager::Instance()->searchOption.player = 0;
  ui.Tap("Search");
  ui.Run(1);
  ui.Screenshot("names_after_search");
  EXPECT_THAT(Named(), testing::ElementsAre("Bobby", "Carla"));

  // With the option off, a player is named only while he is picked out.
  OptionManager::Instance()->ShowOtherPlayerTitles(false);
  ui.Run(0.5);
  EXPECT_THAT(Named(), testing::IsEmpty());
}

// A crowd in the town's square, where the smith, the merchant and the elder stand near each other: Anna by one of them
// and players about the three, a few words apart: one of them in Anna's party, with his bar under his name, by the
// others or under the quest tracker's edge; Anna saying a line too, with the chat open; Anna by the elder with the
// quest tracker beside him; Anna hearing the elder's closing words from afar, his quest mark over his name under the
// top row of buttons; or a player standing behind the merchant, his name over where her balloon stands while she
// speaks by herself. Every player says a line, and at every frame of their balloons every player is named over his own
// unit, the names that would cover each other stacked in a column, every mark over its name, the bars with it, and
// every line said on its speaker's name (TitleBarWatch).
struct Crowd {
  const char* name;
  int by;  // the townsman whom Anna stands by
  Vec3 offset;
  std::vector<std::tuple<std::string, int, Vec3>> players;  // each by a townsman
  bool party = false;                                       // the first player is in Anna's party
  bool chat = false;                                        // Anna says a line too, with the chat open
  bool talk = false;                                        // Anna hears the elder, his quest mark shown
};

void PrintTo(const Crowd& crowd, std::ostream* out) { *out << (crowd.name[0] ? crowd.name : "players"); }

class NamePlatesInACrowd : public NamePlates, public testing::WithParamInterface<Crowd> {
 protected:
  void WaitForTheTyping() {
    ui.WaitUntil([] { return !QuestEventUI::Instance()->IsTutorialEventPlaying(); }, "the typing");
  }
  // The elder's closing words on the slime hunt, which Anna has just finished where she stands, with his quest mark
  // still over his name: she went to him during the hunt.
  void HearTheEldersClosingWords(sandbox::Character& anna, const Unit2D& elder) {
    ui.WaitUntil([&] { return elder.TitleUI()->IsShowMainQuestMark(); }, "the elder's quest mark");
    const Vec3 there = Me().Position();
    sandbox::Staging(World(), anna).Place(elder.Position() + Vec3(1, 0, -1));
    ui.Run(1);
    TapUnit(elder);
    ui.Run(0.5);
    sandbox::Staging(World(), anna).Place(there);
    ui.Run(1);
    sandbox::AdvanceQuests(World(), anna, TBL::ChallengeType_Kill, kSlime, 5);
    ui.WaitForText("The fields are quiet again.");
    WaitForTheTyping();
  }
};

TEST_P(NamePlatesInACrowd, EachNameMarkBarAndBalloonStandsByItsOwnUnit) {
  const Crowd& crowd = GetParam();
  sandbox::Character& anna = Stage(kFighter, "Anna", crowd.talk);
  if (crowd.talk) sandbox::SkipOpeningQuest(World(), anna);
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  EntityManager& units = *EntityManager::Instance();
  const auto townsman = [&](int index) {
    const Ref<Unit2D> unit = units.GetEntityByUnitIndex(index);
    EXPECT_TRUE(unit) << index;
    return unit;
  };
  const Ref<Unit2D> smith = townsman(kSmith), merchant = townsman(kMerchant), elder = townsman(kElder);
  ASSERT_TRUE(smith && merchant && elder);
  sandbox::Staging(World(), anna).Place(townsman(crowd.by)->Position() + crowd.offset);
  for (const auto& [nick, by, offset] : crowd.players) Come(nick, kGunner, townsman(by)->Position() + offset);
  ui.Run(1);
  if (crowd.party) FormAParty(*_Others.front(), std::vector<std::string>{"Anna"});
  if (crowd.talk) HearTheEldersClosingWords(anna, *elder);
  WatchEveryFrame();
  for (const auto& other : _Others) Say(other->Character().nick, "Anyone for the crypt tonight?");
  if (crowd.chat) Say("Anna", "Count me in.", true);
  ui.WaitUntil([&] { return HeardLines() == _Others.size() + crowd.chat; }, "every line heard");
  ui.Run(1.5);
  ui.Screenshot(std::string("names_in_a_crowd") + (crowd.name[0] ? "_" : "") + crowd.name);
  if (crowd.talk) EXPECT_TRUE(elder->TitleUI()->IsShowMainQuestMark()) << "his quest mark during the talk";
  std::vector<std::string> players;
  for (const auto& other : _Others) players.push_back(other->Character().nick);
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(players));
  RunOutTheLines();
  StopWatching();
}

INSTANTIATE_TEST_SUITE_P(
    TheSquare, NamePlatesInACrowd,
    testing::Values(Crowd{.name = "",
                          .by = kSmith,
                          .offset = {0.6f, 0, -0.4f},
                          .players = {{"Bobby", kSmith, {-0.3f, 0, 0.5f}},
                                      {"Carla", kSmith, {0.2f, 0, 0.9f}},
                                      {"Dario", kMerchant, {-0.4f, 0, -0.5f}},
                                      {"Erika", kElder, {0.1f, 0, 0.6f}}}},
                    Crowd{.name = "party",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kSmith, {-0.2f, 0, -0.3f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true},
                    Crowd{.name = "party_under_the_tracker",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kElder, {0.2f, 0, 0.2f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true},
                    Crowd{.name = "chat",
                          .by = kSmith,
                          .offset = {0.7f, 0, -0.6f},
                          .players = {{"Bobby", kSmith, {0.4f, 0, 0.4f}}, {"Carla", kElder, {0.5f, 0, -0.3f}}},
                          .chat = true},
                    Crowd{.name = "tracker",
                          .by = kElder,
                          .offset = {3.2f, 0, -2.2f},
                          .players = {{"Bobby", kElder, {-0.4f, 0, 0.3f}}, {"Carla", kSmith, {-0.3f, 0, 0.4f}}},
                          .party = true},
                    Crowd{.name = "behind_the_merchant",
                          .by = kMerchant,
                          .offset = {2, 0, 3.5f},
                          .players = {{"Bobby", kMerchant, {4.5f, 0, 7.2f}}}},
                    Crowd{.name = "talk",
                          .by = kElder,
                          .offset = {-6, 0, -2},
                          .players = {{"Bobby", kElder, {-5.4f, 0, -1.4f}}, {"Carla", kElder, {-6.6f, 0, -1.5f}}},
                          .talk = true}),
    [](const testing::TestParamInfo<Crowd>& info) { return info.param.name[0] ? info.param.name : "Players"; });

// Townsfolk by the screen's top, as Anna walks south of them: where their feet stand just over the top, their names
// stand over it too, off the screen, however many they are; where they stand just under it, with a player beside
// them saying a line, the column of their names comes down as a whole, and only as far as its top stays on the
// screen. Watched at every frame for as long as a townsman may stay silent and then say his idle line.
struct ByTheTop {
  const char* name;
  int townsman;
  float lowest, highest;  // how far over the screen's top his feet stand, in pixels; under it below 0
  bool player = false;    // Bobby stands just north of him, saying a line
};

void PrintTo(const ByTheTop& top, std::ostream* out) { *out << top.name; }

class NamesByTheScreensTop : public NamePlates, public testing::WithParamInterface<ByTheTop> {
 protected:
  // Anna stands south of him, down the screen from him, on the middle of a cell, so far that his feet stand between
  // `lowest` and `highest` over the top. The camera follows her: as she moves, he moves the other way on the screen.
  void StandSouthOf(sandbox::Character& anna, const Unit2D& townsman, float lowest, float highest) {
    const auto cell = [](Vec3 at) {
      const auto middle = [](float v) { return std::trunc(v) + (v >= 0 ? 0.5f : -0.5f); };
      return Vec3(middle(at.x), 0, middle(at.z));
    };
    const auto over = [&] { return OnScreen(townsman.Position()).y - Screen::Size().y; };
    const Vec3 start = cell(townsman.Position() - glm::normalize(Vec3(1, 0, 1)) * 14.f);
    sandbox::Staging(World(), anna).Place(start);
    ui.Run(1);
    const float there = over();
    const Vec2 perUnit(OnScreen(Me().Position() + Vec3(1, 0, 0)).y - OnScreen(Me().Position()).y,
                       OnScreen(Me().Position() + Vec3(0, 0, 1)).y - OnScreen(Me().Position()).y);
    Vec3 best = start;
    float nearest = std::numeric_limits<float>::max();
    for (int x = -3; x <= 3; ++x) {
      for (int z = -3; z <= 3; ++z) {
        const float off = std::abs(there - (x * perUnit.x + z * perUnit.y) - (lowest + highest) / 2);
        if (off < nearest) std::tie(nearest, best) = std::pair(off, start + Vec3(x, 0, z));
      }
    }
    sandbox::Staging(World(), anna).Place(best);
    ui.Run(1);
    ASSERT_TRUE(over() >= lowest && over() <= highest) << "his feet stand " << over() << " px over the top";
  }
};

TEST_P(NamesByTheScreensTop, StandOverItAndComeDownOnlyAsAWhole) {
  const ByTheTop& top = GetParam();
  sandbox::Character& anna = Stage(kFighter, "Anna");
  EnterWorld(anna);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  const Ref<Unit2D> townsman = EntityManager::Instance()->GetEntityByUnitIndex(top.townsman);
  ASSERT_TRUE(townsman);
  StandSouthOf(anna, *townsman, top.lowest, top.highest);
  WatchEveryFrame();
  if (top.player) {
    Come("Bobby", kGunner, townsman->Position() + Vec3(0.3f, 0, 0.3f));
    Say("Bobby", "Is the smith still open?");
  }
  ui.Run(2);
  ui.Screenshot(std::string("names_by_the_top_") + top.name);
  // As long as he may stay silent between two lines, the longest wait after one of his, and then say one.
  ui.Run(TableManager::Vars()->Npc_Speak_MaxAddTime + kLongestReplay + TableManager::Vars()->Npc_Speak_PlayTime);
  StopWatching();
}

INSTANTIATE_TEST_SUITE_P(InTown, NamesByTheScreensTop,
                         testing::Values(ByTheTop{"mira_and_tamsin_over_it", kMerchant, 2, 30},
                                         ByTheTop{"brann_over_it", kSmith, 2, 80},
                                         ByTheTop{"mira_under_it_with_a_player", kMerchant, -60, -20, true},
                                         ByTheTop{"tamsin_under_it_with_a_player", kTamsin, -40, -5, true}),
                         [](const testing::TestParamInfo<ByTheTop>& info) { return info.param.name; });

}  // namespace
}  // namespace farland
