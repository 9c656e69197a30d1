#include <gmock/gmock.h>

#include <memory>

#include "data/state/option_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "sandbox/messages/quests.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kElder = 30002, kSmith = 30003, kMerchant = 30001;

// Other players about Anna in the hunting field, each named over his head while the option says so (it does at first).
class NamePlates : public FieldScenario {
 protected:
  void Meet(const std::vector<std::string>& nicks, Vec3 offset) {
    sandbox::Character& anna = Stage(kFighter, "Anna");
    StageInEmptyMeadow(anna);
    EnterWorld(anna);
    WaitUntilFree();
    for (const std::string& nick : nicks) {
      _Others.push_back(std::make_unique<OtherPlayer>(ui, sandbox, kGunner, nick));
      sandbox::Staging(World(), _Others.back()->Character()).MoveToMap(kMeadow);
      _Others.back()->EnterWorld();
      sandbox::Staging(World(), _Others.back()->Character()).Place(Me().Position() + offset);
      WaitForUnit(_Others.back()->EntityId());
    }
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

  std::vector<std::unique_ptr<OtherPlayer>> _Others;
};

// What is drawn of a title bar, on the screen, and the body it stands over.
struct Drawn {
  std::string whose;
  Rect name;      // empty where it is not drawn
  Rect natural;   // where the name would stand, unsettled, with the bars under it
  Vec2 moved{0};  // how far the name and its bars stand from there
  std::optional<Rect> bars;
  std::vector<Rect> marks;  // drawn
  std::optional<Rect> balloon;
  bool tailed = false;
  bool named = false;  // its style shows its name, drawn or not
  float tailX = 0;
  float feetX = 0;
  Rect body;
};

// The unit's hit box on the screen: it covers the body's first picture.
Rect BodyOf(const Unit2D& unit) {
  const Ref<BoxCollider>& box = unit.GetCollider();
  if (!box) return {};
  const Vec3 half = box->Size() / 2.f;
  const Vec2 low = Camera::Main()->WorldToScreen(box->Object().ToWorld(box->Center() - Vec3(half.x, half.y, 0)));
  const Vec2 high = Camera::Main()->WorldToScreen(box->Object().ToWorld(box->Center() + Vec3(half.x, half.y, 0)));
  const Vec2 min = glm::min(low, high), max = glm::max(low, high);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Drawn DrawnOf(const Unit2D& unit) {
  UnitTitleUI& bar = *unit.TitleUI();
  Drawn drawn{.whose = unit.NickName,
              .named = bar.Object().Find("Base")->ActiveSelf(),
              .feetX = bar.Anchor() ? bar.Anchor()->x * Canvas::Scale() : 0,
              .body = BodyOf(unit)};
  const auto shown = [&](const char* part) -> RectTransform* {
    const Ref<SceneObject> object = bar.Object().Find(part);
    return object && RectTransform::Of(*object).IsShown() ? &RectTransform::Of(*object) : nullptr;
  };
  if (RectTransform* plate = shown("Plate")) drawn.name = plate->ScreenRect();
  if (const auto footprint = bar.Footprint()) drawn.natural = footprint->Name;
  if (RectTransform* bars = shown("Bars")) drawn.bars = bars->ScreenRect();
  if (!drawn.name.Empty())
    drawn.moved = (drawn.bars ? drawn.name.Union(*drawn.bars) : drawn.name).Min() - drawn.natural.Min();
  for (const char* mark : {"NpcMark", "QuestMark", "SubQuestMark", "MainQuestMonster", "StoryQuestMonster",
                           "SubQuestMonster", "RedTeam", "BlueTeam"}) {
    if (RectTransform* at = shown(mark)) drawn.marks.push_back(at->ScreenRect());
  }
  if (RectTransform* balloon = shown("Balloon")) {
    drawn.balloon = balloon->ScreenRect();
    if (RectTransform* tail = shown("BalloonPoint")) {
      drawn.tailed = true;
      drawn.tailX = tail->ScreenRect().Center().x;
    }
  }
  return drawn;
}

// How far apart two rects stand, in pixels: 0 where they meet.
float Apart(const Rect& a, const Rect& b) {
  const float x = std::max({a.x - b.Max().x, b.x - a.Max().x, 0.f});
  const float y = std::max({a.y - b.Max().y, b.y - a.Max().y, 0.f});
  return std::hypot(x, y);
}

// Whether two rects share more than a sliver: an edge's antialiasing, or a name's blank end over a shoulder.
bool Covers(const Rect& a, const Rect& b) {
  const float x = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
  const float y = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
  return x > 4 && y > 2;
}

// Whether `part` stands on `body` or just over it, within its own height: there it reads as that unit's.
bool OnOrOver(const Rect& part, const Rect& body) {
  return Covers(part, {body.x, body.y, body.width, body.height + part.height});
}

// Of every unit with a title bar, on the screen or not: each name over its own unit's feet, near its middle, and no
// further than two names over where it would stand (none stands on the player's own spot, over whose name a name rises
// as far as it must); a name moved from where it would stand lands on no other unit; each unit's bars and balloon drawn
// only with its name, where its style names it; each mark over its own name; each balloon on no other unit, over its
// own speaker, no higher than its own height over the name and marks, its tail over its speaker with nothing of another
// unit's between them, or tailless level with its speaker's name, beside it, and neither on nor just over another
// unit.
void ExpectEachByItsOwnUnit() {
  std::vector<Drawn> drawn;
  for (const Ref<Unit2D>& unit : EntityManager::Instance()->Units()) {
    if (unit && unit->TitleUI()) drawn.push_back(DrawnOf(*unit));
  }
  const auto onAnother = [&](const Drawn& each, const Rect& part, auto meets) -> const Drawn* {
    for (const Drawn& other : drawn) {
      if (&other != &each && meets(part, other.body)) return &other;
    }
    return nullptr;
  };
  for (const Drawn& each : drawn) {
    SCOPED_TRACE(each.whose);
    Rect head = each.name;
    if (each.bars) EXPECT_FALSE(each.name.Empty()) << "its bars drawn without its name";
    if (!each.name.Empty()) {
      EXPECT_LE(each.name.x, each.feetX) << "the name stands over its unit's feet";
      EXPECT_GE(each.name.Max().x, each.feetX) << "the name stands over its unit's feet";
      EXPECT_LE(std::abs(each.name.Center().x - each.feetX), each.name.width / 4 + 1)
          << "the name's middle " << each.name.Center().x - each.feetX << " px aside of its unit";
      EXPECT_LE(each.moved.y, 2 * (each.natural.height + 2) + 1)
          << "lifted " << each.moved.y << " px over where it would stand";
      const bool moved = std::abs(each.moved.x) > 1 || std::abs(each.moved.y) > 1;
      if (const Drawn* other = moved ? onAnother(each, each.name, Covers) : nullptr) {
        ADD_FAILURE() << "the name, moved from where it would stand, on " << other->whose;
      }
    }
    for (const Rect& mark : each.marks) {
      ASSERT_FALSE(each.name.Empty()) << "a mark over a name that is not drawn";
      const bool over = mark.y >= each.name.Max().y - 1 && mark.y <= each.name.Max().y + mark.height &&
                        mark.Center().x >= each.name.x && mark.Center().x <= each.name.Max().x;
      EXPECT_TRUE(over) << "a mark at " << mark.x << "," << mark.y << " by the name at " << each.name.x << ","
                        << each.name.y;
      head = head.Empty() ? mark : head.Union(mark);
    }
    if (!each.balloon) continue;
    const Rect balloon = *each.balloon;
    if (each.named) EXPECT_FALSE(each.name.Empty()) << "its balloon drawn without its name";
    for (const Drawn& other : drawn) {
      if (&other == &each || !other.balloon) continue;
      EXPECT_FALSE(balloon.Overlaps(*other.balloon)) << "its balloon over " << other.whose << "'s";
    }
    if (const Drawn* other = onAnother(each, balloon, Covers)) ADD_FAILURE() << "its balloon on " << other->whose;
    if (!each.tailed) {
      EXPECT_TRUE(!head.Empty() && balloon.y <= head.Center().y) << "a tailless balloon stands level with the name";
      if (each.name.Empty()) continue;
      EXPECT_LE(Apart(balloon, each.name), 12)
          << "a tailless balloon " << Apart(balloon, each.name) << " px from its speaker's name";
      for (const Drawn& other : drawn) {
        if (&other == &each || other.name.Empty()) continue;
        EXPECT_GT(Apart(balloon, other.name), Apart(balloon, each.name))
            << "a tailless balloon nearer " << other.whose << "'s name";
      }
      if (const Drawn* other = onAnother(each, balloon, OnOrOver)) {
        ADD_FAILURE() << "a tailless balloon on or just over " << other->whose;
      }
      continue;
    }
    if (head.Empty()) head = each.natural;
    EXPECT_LE(balloon.y - head.Max().y, balloon.height) << "its balloon " << balloon.y - head.Max().y << " px over it";
    EXPECT_LT(std::abs(each.tailX - each.feetX), head.width / 2) << "the tail over its speaker";
    // Between the tail and the speaker's own name and marks.
    const Rect under{each.tailX - 10, head.Max().y, 20, std::max(balloon.y - head.Max().y, 0.f)};
    for (const Drawn& other : drawn) {
      if (&other == &each) continue;
      if (!other.name.Empty()) EXPECT_FALSE(under.Overlaps(other.name)) << "its tail on " << other.whose << "'s name";
      for (const Rect& mark : other.marks)
        EXPECT_FALSE(under.Overlaps(mark)) << "its tail on " << other.whose << "'s mark";
    }
  }
}

TEST_F(NamePlates, PlayersOnOneSpotAreEachNamed) {
  Meet({"Bobby", "Carla", "Dario"}, Vec3(0));
  ui.Screenshot("names_on_one_spot");
  EXPECT_THAT(Named(), testing::ElementsAre("Bobby", "Carla", "Dario"));
}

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
// with the quest tracker beside him; or Anna hearing the elder's closing words from afar, his quest mark over his name
// under the top row of buttons. Every name stands over its own unit, its marks over its name, its bars and balloon with
// it, and every balloon by its speaker, its tail over its speaker's name with no other name or mark under it; where the
// room runs out, a name gives way with its marks, bars and balloon, rather than stand by another's unit, and only
// there.
struct Crowd {
  const char* name;
  int by;  // the townsman whom Anna stands by
  Vec3 offset;
  std::vector<std::tuple<std::string, int, Vec3>> players;  // each by a townsman
  bool party = false;                                       // the first player is in Anna's party
  bool lines = false;                                       // the players say a line
  bool chat = false;                                        // and Anna too, with the chat open
  bool talk = false;                                        // Anna hears the elder, his quest mark shown
  // The players named over their heads: the others find no room by their units, clear of the panels and the other
  // names and bodies, within two names' rise.
  std::vector<std::string> named;
};

void PrintTo(const Crowd& crowd, std::ostream* out) { *out << (crowd.name[0] ? crowd.name : "players"); }

class NamePlatesInACrowd : public NamePlates, public testing::WithParamInterface<Crowd> {
 protected:
  void JoinTheFirstsParty() {
    OtherPlayer& leader = *_Others.front();
    leader.Send(CTS_PARTY_CREATE_REQT{});
    leader.Await<STC_PARTY_CREATE_ACK>();
    leader.Send(CTS_PARTY_INVITE_REQT{.ResCharName = "Anna"});
    ui.WaitForShown("RecInviteOkBtn");
    ui.Tap("RecInviteOkBtn");
    ui.WaitUntil([] { return PartyManager::Instance()->IsExistparty(); }, "the party");
  }
  void SayLines() {
    for (const auto& other : _Others) other->Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Anyone for the crypt tonight?"});
  }
  void SayOwnLine() {
    ui.Tap("ChattingBtn");
    ui.WaitForShown("ChattingInputField");
    ui.Type("ChattingInputField", "Count me in.");
    ui.Tap("SendBtn");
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
  for (const auto& [nick, by, offset] : crowd.players) {
    _Others.push_back(std::make_unique<OtherPlayer>(ui, sandbox, kGunner, nick));
    _Others.back()->EnterWorld();
    sandbox::Staging(World(), _Others.back()->Character()).Place(townsman(by)->Position() + offset);
    WaitForUnit(_Others.back()->EntityId());
  }
  ui.Run(1);
  if (crowd.party) JoinTheFirstsParty();
  if (crowd.lines || crowd.chat) SayLines();
  if (crowd.chat) SayOwnLine();
  if (crowd.talk) HearTheEldersClosingWords(anna, *elder);
  ui.Run(1.5);
  ui.Screenshot(std::string("names_in_a_crowd") + (crowd.name[0] ? "_" : "") + crowd.name);

  if (crowd.talk) EXPECT_TRUE(elder->TitleUI()->IsShowMainQuestMark()) << "his quest mark during the talk";
  EXPECT_THAT(Named(), testing::UnorderedElementsAreArray(crowd.named));
  ExpectEachByItsOwnUnit();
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
                          .lines = true,
                          .named = {"Bobby", "Carla", "Dario"}},
                    Crowd{.name = "party",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kSmith, {-0.2f, 0, -0.3f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true,
                          .named = {"Bobby", "Carla"}},
                    Crowd{.name = "party_under_the_tracker",
                          .by = kSmith,
                          .offset = {0.8f, 0, -0.8f},
                          .players = {{"Bobby", kElder, {0.2f, 0, 0.2f}}, {"Carla", kSmith, {0.3f, 0, 0.6f}}},
                          .party = true,
                          .lines = true,
                          .named = {"Carla"}},
                    Crowd{.name = "chat",
                          .by = kSmith,
                          .offset = {0.7f, 0, -0.6f},
                          .players = {{"Bobby", kSmith, {0.4f, 0, 0.4f}}, {"Carla", kElder, {0.5f, 0, -0.3f}}},
                          .chat = true,
                          .named = {}},
                    Crowd{.name = "tracker",
                          .by = kElder,
                          .offset = {3.2f, 0, -2.2f},
                          .players = {{"Bobby", kElder, {-0.4f, 0, 0.3f}}, {"Carla", kSmith, {-0.3f, 0, 0.4f}}},
                          .party = true,
                          .lines = true,
                          .named = {"Bobby"}},
                    Crowd{.name = "talk",
                          .by = kElder,
                          .offset = {-6, 0, -2},
                          .players = {{"Bobby", kElder, {-5.4f, 0, -1.4f}}, {"Carla", kElder, {-6.6f, 0, -1.5f}}},
                          .talk = true,
                          .named = {"Bobby", "Carla"}}),
    [](const testing::TestParamInfo<Crowd>& info) { return info.param.name[0] ? info.param.name : "Players"; });

}  // namespace
}  // namespace farland
