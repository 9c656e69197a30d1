#include <gmock/gmock.h>

#include <fmt/format.h>

#include <optional>

#include "data/state/option_manager.h"
#include "engine/canvas/rect_transform.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/party_member.h"
#include "sandbox/messages/quests.h"
#include "tests/scenarios/meeting_scenario.h"
#include "tests/scenarios/title_bars.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kElder = 30002, kSmith = 30003, kMerchant = 30001;

// Other players about Anna in the hunting field, each named over his head while the option says so (it does at first).
class NamePlates : public MeetingScenario {
 protected:
  void Meet(const std::vector<std::string>& nicks, Vec3 offset) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    for (const std::string& nick : nicks) Bring(kGunner, nick, Me().Position() + offset, true);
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

// Players stacked on one spot, each named over the one below: whoever of them says a line nearby, Anna (with the chat
// still open, or closed after it) or one of the others, at the bottom, in the middle or at the top of the stack, it
// stands by its speaker on Anna's phone, as it does on each of theirs, where another of them is the one at the bottom:
// over his name with its tail over him and no other name between, or level with his name and beside it, with no other
// name near it at its height.
struct Stack {
  std::vector<std::string> others;
  size_t speaker;  // 0 for Anna, else the other player of that number
  bool chatOpen = false;
};

std::string NameOf(const Stack& stack) {
  return fmt::format("Of{}By{}{}", stack.others.size() + 1, stack.speaker, stack.chatOpen ? "WithTheChatOpen" : "");
}

void PrintTo(const Stack& stack, std::ostream* out) { *out << NameOf(stack); }

class BalloonsInAStack : public NamePlates, public testing::WithParamInterface<Stack> {
 protected:
  // The other players' names that stand at the balloon's height, within 24 px of its side.
  std::vector<std::string> NamesLevelWith(const Rect& balloon, const Unit2D& speaker) const {
    std::vector<std::string> level;
    for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
      if (!unit || !unit->TitleUI() || unit.Get() == &speaker) continue;
      RectTransform& plate = RectTransform::Of(*unit->TitleUI()->Object().Find("Plate"));
      if (!plate.IsShown()) continue;
      const Rect name = plate.ScreenRect();
      const float aside = std::max({name.x - balloon.Max().x, balloon.x - name.Max().x, 0.f});
      if (aside < 24 && name.y < balloon.Max().y && balloon.y < name.Max().y) level.push_back(unit->NickName);
    }
    return level;
  }
};

TEST_P(BalloonsInAStack, ALineSaidNearbyStandsByItsSpeaker) {
  const Stack& stack = GetParam();
  Meet(stack.others, Vec3(0));
  ui.WaitForHidden("MapBanner");
  ASSERT_THAT(Named(), testing::UnorderedElementsAreArray(stack.others));
  const std::string line = "Anyone for the crypt tonight?";
  if (stack.speaker == 0) {
    OpenTheChat();
    SayNearby(line);
    ui.Run(0.3);
    if (!stack.chatOpen) ui.Tap("BtnClose");
  } else {
    OtherPlayer& other = *_Others[stack.speaker - 1];
    other.Send(CTS_NORMAL_CHATTING_NTFT{.Message = line});
    EXPECT_EQ(other.Await<STC_NORMAL_CHATTING_BRC>().Message, line) << "the field hears it";
  }
  const Ref<Unit2D> speaker =
      stack.speaker == 0 ? EntityManager::MyUnit() : EntityManager::FindUnit(_Others[stack.speaker - 1]->EntityId());
  ASSERT_TRUE(speaker);
  // A bar makes its balloon as it first shows one.
  const auto part = [&](const char* name) { return speaker->TitleUI()->Object().Find(name); };
  ui.WaitUntil([&] { return part("Balloon") && part("Balloon")->ActiveSelf(); }, "the line's balloon");
  ui.Run(0.5);
  ui.Screenshot("balloon_in_a_stack_" + NameOf(stack));
  RectTransform& balloon = RectTransform::Of(*part("Balloon"));
  ASSERT_TRUE(balloon.IsShown()) << "the balloon is drawn";
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(stack.others));
  for (const std::string& astray : TitleBarsAstray()) ADD_FAILURE() << astray;
  if (!RectTransform::Of(*part("BalloonPoint")).IsShown()) {
    EXPECT_THAT(NamesLevelWith(balloon.ScreenRect(), *speaker), testing::IsEmpty()) << "a tailless balloon";
  }
}

INSTANTIATE_TEST_SUITE_P(OnOneSpot, BalloonsInAStack,
                         testing::Values(Stack{{"Bobby"}, 0}, Stack{{"Bobby"}, 0, true}, Stack{{"Bobby"}, 1},
                                         Stack{{"Bobby", "Carla"}, 0}, Stack{{"Bobby", "Carla"}, 0, true},
                                         Stack{{"Bobby", "Carla"}, 1}, Stack{{"Bobby", "Carla"}, 2}),
                         [](const testing::TestParamInfo<Stack>& info) { return NameOf(info.param); });

// A townsman, a quest giver or a merchant, keeps his name and the marks over it where they would stand though a head-up
// panel is drawn over part of them: the elder by the quest tracker as Anna arrives, the merchant by the minimap when
// Anna stands off the elder. Only another name would move them.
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
  EnterAndSettle(anna);
  EntityManager& units = *EntityManager::Instance();
  if (spot.offset) {
    sandbox::Staging(World(), anna).Place(units.GetEntityByUnitIndex(kElder)->Position() + *spot.offset);
    ui.Run(1.5);
  }
  const Ref<Unit2D> townsman = units.GetEntityByUnitIndex(spot.townsman);
  ASSERT_TRUE(townsman);
  ui.Screenshot(std::string("townsman_by_a_panel_") + spot.name);
  UnitTitleUI& bar = *townsman->TitleUI();
  RectTransform& plate = RectTransform::Of(*bar.Object().Find("Plate"));
  ASSERT_TRUE(plate.IsShown()) << "his name";
  const std::optional<PlateFootprint> unmoved = bar.Footprint();
  ASSERT_TRUE(unmoved);
  const Rect whole = unmoved->Name.Union(unmoved->Marks);
  const auto under = [&](const char* panel) { return RectTransform::Of(ui.Find(panel)).ScreenRect().Overlaps(whole); };
  EXPECT_TRUE(under("LeftBase") || under("MiniMapPanel")) << "a panel covers part of his name or marks";
  EXPECT_NEAR(plate.ScreenRect().x, unmoved->Name.x, 1) << "not moved aside";
  EXPECT_NEAR(plate.ScreenRect().y, unmoved->Name.y, 1) << "nor down";
  for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark"}) {
    const Ref<SceneObject> shown = bar.Object().Find(mark);
    if (shown && shown->ActiveSelf()) EXPECT_TRUE(RectTransform::Of(*shown).IsShown()) << mark;
  }
  EXPECT_FALSE(unmoved->Marks.Empty()) << "his marks";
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
// others or under the quest tracker's edge; everyone saying a line, Anna too, with the chat open; Anna by the elder
// with the quest tracker beside him; Anna hearing the elder's closing words from afar, his quest mark over his name
// under the top row of buttons; or a player standing behind the merchant, his name over where her balloon stands
// while she speaks by herself. Every player is named over his own unit, the names that would cover each other stacked
// in a column, every mark over its name, the bars with it, and every line said stands in a balloon over its
// speaker's name, with its tail over him.
struct Crowd {
  const char* name;
  int by;  // the townsman whom Anna stands by
  Vec3 offset;
  std::vector<std::tuple<std::string, int, Vec3>> players;  // each by a townsman
  bool party = false;                                       // the first player is in Anna's party
  bool lines = false;                                       // the players say a line
  bool chat = false;                                        // and Anna too, with the chat open
  bool talk = false;                                        // Anna hears the elder, his quest mark shown
};

void PrintTo(const Crowd& crowd, std::ostream* out) { *out << (crowd.name[0] ? crowd.name : "players"); }

class NamePlatesInACrowd : public NamePlates, public testing::WithParamInterface<Crowd> {
 protected:
  void SayLines() {
    for (const auto& other : _Others) other->Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Anyone for the crypt tonight?"});
  }
  void SayOwnLine() {
    OpenTheChat();
    SayNearby("Count me in.");
  }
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
  EnterAndSettle(anna);
  EntityManager& units = *EntityManager::Instance();
  const auto townsman = [&](int index) {
    const Ref<Unit2D> unit = units.GetEntityByUnitIndex(index);
    EXPECT_TRUE(unit) << index;
    return unit;
  };
  const Ref<Unit2D> smith = townsman(kSmith), merchant = townsman(kMerchant), elder = townsman(kElder);
  ASSERT_TRUE(smith && merchant && elder);
  sandbox::Staging(World(), anna).Place(townsman(crowd.by)->Position() + crowd.offset);
  for (const auto& [nick, by, offset] : crowd.players) Bring(kGunner, nick, townsman(by)->Position() + offset);
  ui.Run(1);
  if (crowd.party) FormAParty(*_Others.front(), {"Anna"});
  if (crowd.lines || crowd.chat) SayLines();
  if (crowd.chat) SayOwnLine();
  if (crowd.talk) HearTheEldersClosingWords(anna, *elder);
  ui.Run(1.5);
  ui.Screenshot(std::string("names_in_a_crowd") + (crowd.name[0] ? "_" : "") + crowd.name);

  if (crowd.talk) EXPECT_TRUE(elder->TitleUI()->IsShowMainQuestMark()) << "his quest mark during the talk";
  std::vector<std::string> players;
  for (const auto& other : _Others) players.push_back(other->Character().nick);
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(players));
  for (const std::string& astray : TitleBarsAstray()) ADD_FAILURE() << astray;
  // Every line said nearby stands over its speaker's name, Anna's own too.
  if (!crowd.lines && !crowd.chat) return;
  std::vector<Ref<Unit2D>> speakers;
  for (const auto& other : _Others) speakers.push_back(EntityManager::FindUnit(other->EntityId()));
  if (crowd.chat) speakers.push_back(EntityManager::MyUnit());
  for (const Ref<Unit2D>& unit : speakers) {
    ASSERT_TRUE(unit);
    const Ref<SceneObject> balloon = unit->TitleUI()->Object().Find("Balloon");
    EXPECT_TRUE(balloon && RectTransform::Of(*balloon).IsShown()) << unit->NickName << "'s line";
  }
}

INSTANTIATE_TEST_SUITE_P(
    TheSquare, NamePlatesInACrowd,
    testing::Values(Crowd{.name = "",
                          .by = kSmith,
                          .offset = {0.6f, 0, -0.4f},
                          .players = {{"Bobby", kSmith, {-0.3f, 0, 0.5f}},
                                      {"Carla", kSmith, {0.2f, 0, 0.9f}},
                                      {"Dario", kMerchant, {-0.4f, 0, -0.5f}},
                                      {"Erika", kElder, {0.1f, 0, 0.6f}}},
                          .lines = true},
                    Crowd{.name = "party",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kSmith, {-0.2f, 0, -0.3f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true},
                    Crowd{.name = "party_under_the_tracker",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kElder, {0.2f, 0, 0.2f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true,
                          .lines = true},
                    Crowd{.name = "chat",
                          .by = kSmith,
                          .offset = {0.7f, 0, -0.6f},
                          .players = {{"Bobby", kSmith, {0.4f, 0, 0.4f}}, {"Carla", kElder, {0.5f, 0, -0.3f}}},
                          .chat = true},
                    Crowd{.name = "tracker",
                          .by = kElder,
                          .offset = {3.2f, 0, -2.2f},
                          .players = {{"Bobby", kElder, {-0.4f, 0, 0.3f}}, {"Carla", kSmith, {-0.3f, 0, 0.4f}}},
                          .party = true,
                          .lines = true},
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

}  // namespace
}  // namespace farland
