#include <gmock/gmock.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "protocol/messages/field_social.h"
#include "tests/scenarios/meeting_scenario.h"
#include "tests/scenarios/title_bars.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/party/state/party_manager.h"

namespace farland {
namespace {

constexpr int kMira = 30001, kTamsin = 10011;

// Where players meet in town: by the fountain, by Mira's stall, by the portal to the fields and by Tamsin at the gate;
// and, where nobody else stands, on open ground in the fields.
struct Spot {
  const char* name;
  const char* picture;
  int by;   // the townsman whom they stand in front of, or 0
  Vec3 at;  // from him, or on the map
  bool field = false;
};

constexpr Spot kSpots[] = {{"Fountain", "by_the_fountain", 0, {-1, 0, -1}},
                           {"Mira", "by_mira", kMira, {-0.8f, 0, -0.8f}},
                           {"Portal", "by_the_portal", 0, {14.5f, 0, 0.5f}},
                           {"Gate", "by_the_gate", kTamsin, {-0.8f, 0, -0.8f}},
                           {"OpenField", "in_the_open_field", 0, {-10.5f, 0, 0.5f}, true}};

// Players come up to a spot a step apart, as taps on it leave them.
struct Player {
  const char* nick;
  int unitIndex;
  Vec3 step;
  const char* line;
};

constexpr Player kPlayers[] = {{"Anna", kFighter, {0, 0, 0}, "Anyone for the crypt tonight?"},
                               {"Bobby", kGunner, {0.3f, 0, -0.2f}, "Count me in."},
                               {"Carla", kDancer, {-0.2f, 0, 0.3f}, "Meet you by the gate at dusk."}};

// Two or three of them on a spot, in a party or not, seen on the phone of one of them; the others come as the servers
// send them.
struct Meeting {
  Spot spot;
  int players;
  bool party;
  int phone;
};

std::string NameOf(const Meeting& meeting) {
  return fmt::format("{}_{}{}_On{}sPhone{}", meeting.spot.name, meeting.players == 2 ? "Two" : "Three",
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
  return meetings;
}

// Each of them says a line in Nearby, a moment after the one before: on the first one's phone with the chat left open
// over the quest tracker, on the others' with the chat closed after the line, the tracker shown.
// From the first line to the end of the last one's balloon, at every frame, every name, bar and mark that a unit's
// style shows is drawn and every line's balloon for its whole time, each by its own unit (TitleBarsAstray).
class TownMeetings : public MeetingScenario, public testing::WithParamInterface<Meeting> {
 protected:
  std::span<const Player> Crowd() const { return std::span(kPlayers).first(GetParam().players); }
  const Player& Own() const { return kPlayers[GetParam().phone]; }

  Vec3 SpotOnTheMap() const {
    const Spot& spot = GetParam().spot;
    if (!spot.by) return spot.at;
    const Ref<Unit2D> townsman = EntityManager::Instance()->GetEntityByUnitIndex(spot.by);
    EXPECT_TRUE(townsman) << spot.by;
    return townsman ? townsman->Position() + spot.at : spot.at;
  }

  void Meet(sandbox::Character& own) {
    const Vec3 spot = SpotOnTheMap();
    sandbox::Staging(World(), own).Place(spot + Own().step);
    for (const Player& player : Crowd()) {
      if (&player != &Own()) Bring(player.unitIndex, player.nick, spot + player.step, GetParam().spot.field);
    }
  }

  // The first of the others founds a party and invites everyone else, who accepts.
  void FormAParty() {
    OtherPlayer& leader = *_Others.front();
    std::vector<std::string> invited;
    for (const Player& player : Crowd()) {
      if (player.nick != leader.Character().nick) invited.emplace_back(player.nick);
    }
    MeetingScenario::FormAParty(leader, invited);
  }

  void Say(const Player& player) {
    if (&player != &Own()) {
      Other(player.nick).Send(CTS_NORMAL_CHATTING_NTFT{.Message = player.line});
      return;
    }
    SayNearby(player.line);
    if (GetParam().phone == 0) return;
    ui.Tap("BtnClose");
    ui.WaitForShown("QuestHelper");
  }
};

TEST_P(TownMeetings, EveryNameBarAndBalloonStandsByItsOwnUnit) {
  const Meeting& meeting = GetParam();
  sandbox::Character& own = Stage(Own().unitIndex, Own().nick);
  if (meeting.spot.field) StageInEmptyMeadow(own);
  EnterAndSettle(own);
  Meet(own);
  if (meeting.party) FormAParty();
  OpenTheChat();
  ui.Run(1);

  // When the phone heard each line, which its balloon then shows for its whole time.
  const double playTime = TableManager::Vars()->Chatting_NormalPlayTime;
  std::map<std::string, double> heard;
  Scope watching;
  ChatManager::Instance()->Heard.Subscribe(&watching, [&](const ChatHeard& line) {
    if (line.Type == TBL::ChattingType_Normal) heard.try_emplace(line.Sender, Clock::UnscaledNow());
  });
  // What stands astray, with the first time it did since the first line, how far then, and at how many frames.
  struct Astray {
    double since = 0;
    int frames = 0;
    std::string far;
  };
  std::map<std::string, Astray> astray;
  int frames = 0;
  const double start = Clock::UnscaledNow();
  ui.AfterEachFrame(&watching, [&] {
    const double now = Clock::UnscaledNow();
    std::set<std::string> speaking;
    // Shown from the frame that hears it, gone as its time ends.
    for (const auto& [nick, at] : heard) {
      if (now >= at + 0.05 && now <= at + playTime - 0.1) speaking.insert(nick);
    }
    ++frames;
    for (const std::string& told : TitleBarsAstray(speaking)) {
      // "Mira's balloon stands down on the names of its column (30 px)": one fault, however far.
      const std::string what = told.substr(0, told.find(" ("));
      ++astray.try_emplace(what, Astray{.since = now - start, .far = told.substr(what.size())}).first->second.frames;
    }
  });
  for (const Player& player : Crowd()) {
    Say(player);
    ui.Run(0.4);
  }
  ui.WaitUntil([&] { return heard.size() == Crowd().size(); }, "every line heard");
  ui.Run(playTime / 2);
  if (meeting.players == 3 && meeting.phone == 0) {
    ui.Screenshot(fmt::format("players_meeting_{}{}", meeting.spot.picture, meeting.party ? "_in_a_party" : ""));
  }
  double last = 0;
  for (const auto& [nick, at] : heard) last = std::max(last, at);
  ui.Run(last + playTime - Clock::UnscaledNow());
  watching.Reset();

  for (const Player& player : Crowd()) EXPECT_TRUE(heard.contains(player.nick)) << player.nick << "'s line is heard";
  for (const auto& [what, seen] : astray) {
    ADD_FAILURE() << fmt::format("{} on {}'s phone at {:.1f} s{}, and at {} of {} frames", what, Own().nick, seen.since,
                                 seen.far, seen.frames, frames);
  }
}

INSTANTIATE_TEST_SUITE_P(OnOneSpot, TownMeetings, testing::ValuesIn(Meetings()),
                         [](const testing::TestParamInfo<Meeting>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace farland
