#include <gmock/gmock.h>

#include <fmt/format.h>

#include <span>

#include "protocol/messages/field_social.h"
#include "tests/scenarios/meeting_scenario.h"
#include "ui/features/chat/view/chatting.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

constexpr int kMira = 30001, kBrann = 30003, kTamsin = 10011;
constexpr int kSmile = 10100101;

// Where players meet in town: by the fountain, by Mira's stall, by the portal to the fields and by Tamsin at the gate;
// just north of Mira and of Brann, behind them on the screen, while they say their idle lines; and, where nobody else
// stands, on open ground in the fields.
struct Spot {
  const char* name;
  const char* picture;
  int by;   // the townsman whom they stand in front of, or 0
  Vec3 at;  // from him, or on the map
  bool field = false;
  bool idle = false;  // he says his idle line meanwhile, which is watched for its whole time
};

constexpr Spot kSpots[] = {{"Fountain", "by_the_fountain", 0, {-1, 0, -1}},
                           {"Mira", "by_mira", kMira, {-0.8f, 0, -0.8f}},
                           {"Portal", "by_the_portal", 0, {14.5f, 0, 0.5f}},
                           {"Gate", "by_the_gate", kTamsin, {-0.8f, 0, -0.8f}},
                           {"OpenField", "in_the_open_field", 0, {-10.5f, 0, 0.5f}, true}};
constexpr Spot kBehind[] = {{"NorthOfMira", "north_of_mira", kMira, {0.5f, 0, 0.5f}, false, true},
                            {"NorthOfBrann", "north_of_brann", kBrann, {0.5f, 0, 0.5f}, false, true}};

// Players come up to a spot a step apart, as taps on it leave them. Anna says as long a line as the chat's input takes;
// the others play an emotion as they speak.
struct Player {
  const char* nick;
  int unitIndex;
  Vec3 step;
  const char* line;
};

constexpr Player kPlayers[] = {
    {"Anna",
     kFighter,
     {0, 0, 0},
     "Anyone for the crypt tonight? We need a healer and two more blades. Meet by the old gate at sundown!"},
    {"Bobby", kGunner, {0.3f, 0, -0.2f}, "Count me in."},
    {"Carla", kDancer, {-0.2f, 0, 0.3f}, "Meet you by the gate at dusk."}};
static_assert(std::string_view(kPlayers[0].line).size() == size_t{Chatting::kMaxInputLength});

// One, two or three of them on a spot, in a party or not, seen on the phone of one of them; the others come as the
// servers send them.
struct Meeting {
  Spot spot;
  int players;
  bool party;
  int phone;
};

std::string NameOf(const Meeting& meeting) {
  static constexpr const char* kCounts[] = {"", "One", "Two", "Three"};
  return fmt::format("{}_{}{}_On{}sPhone{}", meeting.spot.name, kCounts[meeting.players],
                     meeting.party ? "InAParty" : "", kPlayers[meeting.phone].nick,
                     meeting.phone == 0 ? "WithTheChatOpen" : "");
}

void PrintTo(const Meeting& meeting, std::ostream* out) { *out << NameOf(meeting); }

std::vector<Meeting> Meetings() {
  std::vector<Meeting> meetings;
  for (const Spot& spot : kSpots) {
    for (const int players : {2, 3}) {
      for (const bool party : {false, true}) {
        for (int phone = 0; phone < players; ++phone) meetings.push_back({spot, players, party, phone});
      }
    }
  }
  for (const Spot& spot : kBehind) meetings.push_back({spot, 1, false, 0});
  return meetings;
}

// Each of them says a line, in the party's chat where they are one, else in Nearby, a moment after the one before: on
// the first one's phone with the chat left open over the quest tracker, on the others' with the chat closed after the
// line, the tracker shown. From the first line to the end of the last balloon, and for ten seconds at least where three
// stand still in a party, at every frame, what each unit's style shows is drawn, each by its own unit, and every
// balloon on its speaker's name (TitleBarWatch).
class TownMeetings : public MeetingScenario, public testing::WithParamInterface<Meeting> {
 protected:
  std::span<const Player> Crowd() const { return std::span(kPlayers).first(GetParam().players); }
  const Player& Own() const { return kPlayers[GetParam().phone]; }

  Ref<Unit2D> Townsman() const {
    const int by = GetParam().spot.by;
    return by ? EntityManager::Instance()->GetEntityByUnitIndex(by) : nullptr;
  }
  Vec3 SpotOnTheMap() const {
    const Spot& spot = GetParam().spot;
    if (!spot.by) return spot.at;
    const Ref<Unit2D> townsman = Townsman();
    EXPECT_TRUE(townsman) << spot.by;
    return townsman ? townsman->Position() + spot.at : spot.at;
  }

  void Meet(sandbox::Character& own) {
    const Vec3 spot = SpotOnTheMap();
    sandbox::Staging(World(), own).Place(spot + Own().step);
    for (const Player& player : Crowd()) {
      if (&player != &Own())
        Come(player.nick, player.unitIndex, spot + player.step, GetParam().spot.field ? kMeadow : 0);
    }
  }

  // The townsman's idle line, which comes within the most that he waits before it and stands for its whole time.
  void WatchTheIdleLine() {
    const Ref<Unit2D> townsman = Townsman();
    ASSERT_TRUE(townsman);
    const auto saying = [&] { return std::ranges::find(_Watch.Spoke(), townsman->NickName) != _Watch.Spoke().end(); };
    const double most = TableManager::Vars()->Npc_Speak_MaxAddTime;
    ui.WaitUntil(saying, townsman->NickName + "'s idle line drawn", most + 1);
    const Ref<SceneObject> balloon = townsman->TitleUI()->Object().Find("Balloon");
    ui.WaitUntil([&] { return !balloon->ActiveSelf(); }, "the end of the idle line",
                 TableManager::Vars()->Npc_Speak_PlayTime + most + 1);
  }
};

TEST_P(TownMeetings, EveryNameBarAndBalloonStandsByItsOwnUnit) {
  const Meeting& meeting = GetParam();
  sandbox::Character& own = Stage(Own().unitIndex, Own().nick);
  if (meeting.spot.field) StageInEmptyMeadow(own);
  EnterWorld(own);
  WaitUntilFree();
  ui.WaitForHidden("MapBanner");
  Meet(own);
  if (meeting.party) {
    std::vector<std::string> invited;
    for (const Player& player : Crowd()) invited.push_back(player.nick);
    OtherPlayer& leader = *_Others.front();
    std::erase(invited, leader.Character().nick);
    FormAParty(leader, invited);
  }
  ui.Tap("ChattingBtn");
  ui.WaitForShown("ChattingInputField");
  ui.Run(1);

  WatchEveryFrame();
  const double start = Clock::UnscaledNow();
  for (const Player& player : Crowd()) {
    Say(player.nick, player.line, meeting.phone == 0, meeting.party);
    if (&player != &Own()) Other(player.nick).Send(CTS_EMOTICON_USE_NTFT{.EmoticonIndex = kSmile});
    ui.Run(0.4);
  }
  ui.WaitUntil([&] { return HeardLines() == Crowd().size(); }, "every line heard");
  ui.Run(TableManager::Vars()->Chatting_NormalPlayTime / 2);
  if (meeting.players == 3 && meeting.phone == 0) {
    ui.Screenshot(fmt::format("players_meeting_{}{}", meeting.spot.picture, meeting.party ? "_in_a_party" : ""));
  }
  if (meeting.spot.idle) {
    ui.Screenshot(std::string("players_meeting_") + meeting.spot.picture);
    WatchTheIdleLine();
  }
  RunOutTheLines();
  if (meeting.party && meeting.players == 3) ui.Run(start + 10 - Clock::UnscaledNow());
  StopWatching();

  for (const Player& player : Crowd()) {
    EXPECT_TRUE(Heard(player.nick)) << player.nick << "'s line is heard";
    if (&player != &Own()) {
      EXPECT_THAT(_Watch.EmotedWhileSpeaking(), testing::Contains(player.nick)) << "his emotion with his balloon";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OnOneSpot, TownMeetings, testing::ValuesIn(Meetings()),
                         [](const testing::TestParamInfo<Meeting>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace farland
