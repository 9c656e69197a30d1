#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/log.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"
#include "tests/scenarios/other_player.h"

namespace farland {

struct SoakPlan {
  double gameMinutes = 480;
  int mapChanges = 200;
  int cuts = 200;
  // Midnights crossed, each with the attendance board's next day, and mails that the sandbox sends meanwhile.
  int midnights = 4;
  int mails = 40;
  uint32_t seed = 14;
  // When the heap is first measured, once every map has been loaded and every cache has filled.
  double markMinutes = 10;
  // Composes every frame, as a window does, and not only now and then.
  bool everyFrame = true;
  // Bytes that the run itself keeps a game hour, as a leak would: to show that the figures catch one. 0 in earnest.
  size_t leakPerHour = 0;
};

struct SoakResult {
  // What was wrong at the end, one line each.
  std::vector<std::string> faults;
  // The error lines of the log.
  std::vector<std::string> errors;
  // What the run did, to show that it did it.
  double gameMinutes = 0;
  int mapChanges = 0;
  int cuts = 0;
  // Of those, the cuts made between the step through a portal and the end of the next map's loading, and those made
  // in place of a request's answer.
  int cutsOnTheWay = 0;
  int cutsOnARequest = 0;
  // Errands that a cut broke off.
  int errandsCut = 0;
  int deaths = 0;
  int64_t expGained = 0;
  int purchases = 0;
  int sales = 0;
  int mailsTaken = 0;
  // Claimed on the attendance board, as the sandbox counts them.
  int attendanceDays = 0;
  int questsTaken = 0;
  int questsGivenUp = 0;
  int questsClaimed = 0;
  int partiesJoined = 0;
  // The rows of the bag, the quest book and the mailbox that were compared with the sandbox's.
  size_t itemRows = 0;
  size_t questRows = 0;
  size_t mailRows = 0;
  // Measured at the mark and at the end, both in the town and just after the graphics device was reset, once the view
  // has been drawn again: the heap, and what the device holds for the textures.
  size_t heapAtMark = 0;
  size_t heapAtEnd = 0;
  size_t texturesAtMark = 0;
  size_t texturesAtEnd = 0;
  // The same just before the reset, as the run left the atlas: with a page or two, and the loading screen's pictures
  // or not, by when it last started afresh.
  size_t heapHeldAtMark = 0;
  size_t heapHeldAtEnd = 0;
  size_t texturesHeldAtMark = 0;
  size_t texturesHeldAtEnd = 0;
  // The clones out of the master pool, at the mark and at the end: both in the town, so the same again.
  int clonesAtMark = 0;
  int clonesAtEnd = 0;
  // The heap on each departure from the town from the mark on: game minutes from the start, bytes.
  std::vector<std::pair<double, size_t>> heapOnLeaving;
  double GrowthPercent() const;
  // The heap's steady climb a game hour over the departures: what a growth that never stops would show.
  double ClimbPerHour() const;
  double TextureGrowthPercent() const;
  // What it did, in a line.
  std::string Summary() const;
  // The most that either may grow from the mark to the end.
  static constexpr double kMostGrowthPercent = 5;
};

// One character who plays for a long while on the injected clock. It hunts between the town, the meadow and the
// crypt, and on each stay in the town it buys and sells, takes its mail, follows its quests and claims its
// achievements, and joins or leaves a party with a friend who waits there. The attendance board comes at each
// midnight. At moments drawn from the seed it changes map and loses its game connection: at once, or in place of the
// answer to its next request. At the end nothing may wait on screen, its bag, quests, mail and party must be the
// sandbox's, every packet must be back in the pool, and the log must hold no error.
class Soak {
 public:
  explicit Soak(SoakPlan plan);

  SoakResult Play();

 private:
  // An errand that a cut broke off.
  struct Interrupted {};

  // Hunts, or idles in the town, until that time, cutting the connection when one is due.
  void PlayUntil(double end);
  bool CutIsDue() const;
  // Now, or in place of the next request's answer.
  void Cut();
  void CutNow();
  // Before a tap that sends a request: a cut that is due falls on that request.
  void BeforeRequest();
  bool Dropped() const;
  // Back from a cut, however it came.
  void Reconnect();
  // Midnights and mails of the sandbox that are due.
  void LetTheWorldMove();
  // Back to the town, as a fallen player chooses.
  bool ReviveIfFallen();
  // What comes up by itself: picture guides and the attendance board.
  void CloseGuides();
  void CloseBoard();
  void ChangeMap();
  // From a spot of that map, by a tap on the portal within `reach` of that point.
  void Travel(Vec3 standAt, Vec3 portal, float reach, int32_t destination);
  // On the field, once the stop after an entry is over and no other map is on its way.
  void WaitUntilFree();
  void SetAuto(bool on);
  static bool InHuntingGround();

  // The errands of a stay in the town. Each gives up when a cut breaks it off, and the player closes what it left.
  void RunErrands();
  void Errand(void (Soak::*errand)());
  void Shop();
  void Mail();
  void Quests();
  void Party();
  void LeaveWindows();
  // As a player waits: until the condition holds, or the connection drops, which ends the errand.
  void Await(const std::function<bool()>& condition, std::string_view what, double seconds = 10);
  // Confirms the question of a popup, whose button sends the request.
  void Confirm(std::string_view question);
  void DismissRewards();
  void OpenQuests();

  void Check(SoakResult& result);
  // The heap and the textures at one end, measured alike at both; the first two as the run left them.
  struct Measure {
    size_t heapHeld, texturesHeld, heap, textures;
  };
  Measure MeasureAtRest();
  // What the plan's leak has kept by now.
  void Leak();

  SoakPlan _Plan;
  std::mt19937 _Random;
  std::vector<std::string> _Errors;
  LogListener _Listener;
  Sandbox _Sandbox{{.content = BuildFolder() / "content"}};
  GameDriver _Ui{_Sandbox};
  std::optional<OtherPlayer> _Friend;
  sandbox::Character* _Character = nullptr;
  // Game times from the start, latest first.
  std::vector<double> _Cuts;
  std::vector<double> _Changes;
  std::vector<double> _Midnights;
  std::vector<double> _Mails;
  // A cut made at once and not yet met, and one waiting for the next request.
  bool _CutMade = false;
  bool _CutArmed = false;
  bool _BoardSeen = false;
  SoakResult _Done;
  int _Departures = 0;  // from the town, which alternate between the meadow and the crypt
  double _Start = 0;
  double _MarkAt = 0;
  std::vector<std::vector<char>> _Leaked;
  size_t _LeakedBytes = 0;
};

// Where a player taps a portal: on the point, or else up to `reach` beside it, where no unit stands and no loot lies
// over it. A tap on either goes to it and not through the portal, and loot that a heavy bag cannot take stays where
// it fell.
Vec2 ClearSpotOn(Vec3 point, float reach);

// Heap in use now, in bytes, also the blocks that are mapped apart.
size_t HeapInUse();

}  // namespace farland
