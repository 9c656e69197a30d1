#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "tests/driver/ui_driver.h"

namespace farland {

class WindowBase;

// Why a way that a road drew could not be done; none where it was.
using Undone = std::optional<std::string>;

// A road chosen by a seed. Each choice is drawn from it and written down, so that a road that fails can be told and
// walked again from its seed. A choice is drawn from the seed, its name and how many times it was made before, so that
// a chance taken more or less often (as a talk lasts longer) leaves the other choices of the road as they were.
class Road {
 public:
  explicit Road(uint32_t seed) : _Seed(seed), _Told(std::getenv("FARLAND_ROAD_SEED") != nullptr) {}

  // One of `ways`, by its place in the list, made as it is drawn: written down as "what: way", and walked.
  size_t Choose(std::string_view what, std::initializer_list<std::string_view> ways) {
    return Choose(what, std::span(ways.begin(), ways.size()));
  }
  size_t Choose(std::string_view what, std::span<const std::string_view> ways);
  // Yes once in `times`, made as it is drawn; a yes is written down as `what`, and walked.
  bool OnceIn(std::string_view what, int times);
  // One of `ways`, or a yes once in `times`, written down as drawn: it is walked only once `Did(what)` says that it
  // was done. A way that could not be done is told by `CouldNot`, and the road draws again.
  size_t Draw(std::string_view what, std::initializer_list<std::string_view> ways) {
    return Draw(what, std::span(ways.begin(), ways.size()));
  }
  size_t Draw(std::string_view what, std::span<const std::string_view> ways);
  bool DrawOnceIn(std::string_view what, int times);
  // One of `count` alike (the spots of a screen), by its place, drawn and written down: none of them a way of the
  // road's.
  size_t Among(std::string_view what, size_t count);
  // The way last drawn for `what` was done; or it could not be, for that reason, and is not walked.
  void Did(std::string_view what);
  void CouldNot(std::string_view what, std::string_view why);
  // Written down among the choices, without one: what the road met and did.
  void Note(std::string_view what);
  // Written down as `what`, and a way walked that the road came to rather than chose: it is offered only where it is
  // met, and a suite's seed can be chosen to walk it.
  void Met(std::string_view what);
  uint32_t Seed() const { return _Seed; }
  // The seed and every choice made so far, in order.
  std::string Told() const;
  // The ways that the road offered, and those that it took: "what: way" for a choice, "what" for a chance.
  const std::set<std::string>& Offered() const { return _Offered; }
  const std::set<std::string>& Walked() const { return _Walked; }
  // Why each way drawn and not done could not be, the last time; none for a way not drawn.
  std::string WhyNot(const std::string& way) const {
    const auto why = _WhyNot.find(way);
    return why == _WhyNot.end() ? std::string() : why->second;
  }

 private:
  // The draw for the next making of that choice.
  std::mt19937 Next(std::string_view what);

  uint32_t _Seed;
  std::map<std::string, uint32_t> _Made;
  // Told as they are taken, for a seed that the environment names.
  bool _Told;
  std::vector<std::string> _Taken;
  std::set<std::string> _Offered, _Walked;
  // The ways drawn and not yet done, by what was drawn.
  std::map<std::string, std::string> _Drawn;
  std::map<std::string, std::string> _WhyNot;
};

// The seeds that the environment's FARLAND_ROAD_SEED names, for a road walked again or one of many: none without it.
std::vector<uint32_t> GivenRoadSeeds();

// What must hold at every frame of a road, checked after each of them. A fault is written down once for each kind of
// thing that went wrong, with the game time at which it was found; a state that a frame or two passes through on its
// way elsewhere is no fault, so each must last for `kGrace` of game time.
//
// - A frame stands with its dim, its line and its hand, the hand on the framed control (or on the next button that its
//   line names), and the hand and the line beside it name the same control.
// - An open window shows a way to close it, its close button closes it (but while a step's overlay stands, which may
//   hold the window; the X of a held window brings its step back), and a panel that hides with its window does not
//   stand once the window is closed, for a window built with the scene or on demand.
// - A tap on the dim is taken by it alone: no window opens or closes with it, no panel shows or hides, the hero does
//   not walk and nothing is asked of the server.
// - A talk line gives way to the next only after a tap on the talk: a tap on a window over it, or on nothing, leaves
//   the line where it is.
// - A map's start closes the windows that it closes and leaves the others open until the map has settled.
// - A step comes up with its guide: within `kStepComes` of its start its dim, frame, line and hand stand together for
//   the grace, unless the road tapped its dim away first.
//
// Each check is armed when it runs where its fault could show (a tap on the dim with a control under it; a window
// closed that has a panel to leave behind): a road that never arms a check proves nothing of it. The roads make checks
// of their own through `Expect`, which arms them too. `Checks()` names them all; a name that it lacks is a mistake.
class RoadWatch : public Lifetime {
 public:
  static constexpr double kGrace = 0.3;
  // How long a step may take to show its guide once it starts.
  static constexpr double kStepComes = 2.0;
  // How long the windows of a map that has started stand still before it counts as settled.
  static constexpr double kSettles = 1.0;

  // Whether a line of a step names that control; none for a line it does not know.
  using LineNames = std::function<std::optional<bool>(std::string_view line, SceneObject& control)>;
  // Whether a map's start closes the window of that name.
  using MapStartCloses = std::function<bool(std::string_view window)>;

  RoadWatch(UiDriver& ui, LineNames lines, MapStartCloses closes = nullptr);

  // Every check that the watch and the roads make, as they are armed.
  static std::span<const std::string_view> Checks();
  // How many times each check was armed.
  const std::map<std::string, int>& Armed() const { return _Armed; }
  // Armed; a fault when it does not hold.
  void Expect(std::string_view check, bool holds, const std::string& detail);
  void Arm(std::string_view check);
  // How many requests the server has heard, for a tap on the dim that must ask for nothing, and those from the one of
  // that count on, told.
  void CountRequestsBy(std::function<size_t()> count, std::function<std::string(size_t from)> told) {
    _Requests = std::move(count);
    _RequestsTold = std::move(told);
  }

  // Whether a map has started and not yet settled, while the windows that it keeps must stand.
  bool MapStarting() const { return _MapStart.has_value(); }
  // The windows open at the last frame, in the order in which they were first seen open, whoever opened them: the back
  // key answers the last.
  const std::vector<std::string>& OpenOrder() const { return _OpenOrder; }

  // Whether that window was built on demand, the first time it was asked for.
  bool BuiltOnDemand(const std::string& window) const { return _OnDemand.contains(window); }

  // When the step that stands came up; none without one.
  std::optional<double> StepCameUp() const { return _Step > 0 ? std::optional(_StepCameUp) : std::nullopt; }

  // Whether the road tapped the dim of the step that stands, which puts the step away until the road brings it back.
  bool StepTappedAway() const { return _StepTappedAway; }

  const std::vector<std::string>& Faults() const { return _Faults; }
  // Frames, and frames with a step's hand and line, that were looked at, to show that the checks ran.
  int Frames() const { return _Frames; }
  int FramesLooked() const { return _FramesLooked; }

 private:
  struct Press {
    Ref<SceneObject> hit;
    bool onTheDim = false;
    // Whether a step's touch block took it, in the dim's place.
    bool onTheBlock = false;
    // Whether the dim caught it there.
    bool caughtByTheDim = false;
    std::set<std::string> openWindows;
    // What a tap on the dim must leave as it was.
    std::set<std::string> shownPanels;
    std::optional<Vec3> hero;
    // What lies under the dim where it was tapped, if a control does.
    Ref<SceneObject> under;
    size_t requests = 0;
    // The open window whose close button it hit.
    std::optional<std::string> closing;
    // That window was held open by a step; a step's overlay stood at the tap.
    bool heldByAStep = false;
    bool stepShown = false;
    double at = 0;
  };

  void Check();
  void CheckFrames();
  void CheckHand(SceneObject& frame, SceneObject& target, SceneObject& hand, const std::string& line);
  void CheckWindows();
  void CheckTalk();
  void CheckMapStart();
  void CheckTheStepsStart();
  // What a tap did, once its answer has come; whether another tap followed it meanwhile.
  void Settle(const Press& press, bool followed);
  // Written down when it has held for the grace, once for each kind.
  void Suspect(const std::string& kind, bool holds, const std::string& detail);
  void Fault(const std::string& kind, const std::string& detail);
  std::set<std::string> ShownPanels() const;

  UiDriver& _Ui;
  LineNames _Lines;
  MapStartCloses _MapStartCloses;
  std::function<size_t()> _Requests;
  std::function<std::string(size_t)> _RequestsTold;
  std::map<std::string, double> _Since;
  std::map<std::string, int> _Armed;
  // The panels seen hidden while their window was closed, by their window's name and theirs.
  std::set<std::string> _ClosingPanels;
  // The panels seen shown while their window was open.
  std::set<std::string> _ShownOpen;
  // The windows that were first found built on demand, once they were asked for.
  std::set<std::string> _OnDemand;
  std::set<std::string> _Told;
  std::vector<std::string> _Faults;
  std::vector<Press> _Presses;
  std::vector<Ref<WindowBase>> _Windows;
  // The windows open at the last frame, and in the order in which they were first seen open.
  std::set<std::string> _OpenLastFrame;
  std::vector<std::string> _OpenOrder;
  // A map's start, from its beginning until it has settled or the player acts: the windows open as it began, whether
  // its start has finished, whether the windows it keeps and those it closes were looked at, those that it keeps that
  // were found closed, and what those windows show, and since when they have stood still.
  struct MapStart {
    std::set<std::string> before;
    double began = 0;
    bool finished = false, looked = false, lookedClosed = false;
    std::set<std::string> keptClosed;
    std::vector<std::string> standing;
    double stillSince = 0;
  };
  std::optional<MapStart> _MapStart;
  // The talk's line at the last frame, and the taps since it first showed: on the talk, and the last elsewhere.
  std::string _TalkLine;
  // The last tap since, where it was not on the talk.
  std::optional<std::string> _TappedBesideTheTalk;
  // The step that stands, whether the road tapped its dim, and since when it waits for its guide, and since when that
  // stands, until it has stood for the grace.
  int32_t _Step = 0;
  bool _StepTappedAway = false;
  std::optional<double> _StepStarted, _GuideSince;
  double _StepCameUp = 0;
  // The states looked at this frame.
  std::set<std::string> _Touched;
  int _Frames = 0;
  int _FramesLooked = 0;
};

// At a road's end: fails the test for each fault that the watch found, and prints the road of a test that failed, with
// the arguments of scripts/roads that walk it again (before --seed).
void ReportTheRoad(const Road& road, const RoadWatch* watch, std::string_view replay = {});

// The windows that the player sees open, by the names of their layouts' roots: those whose Base is drawn, whatever
// they say of themselves. One that slides out is still drawn until it has.
std::set<std::string> OpenWindows();
// What a player sees: the open windows, a talk's line, the rewards, a step's dim and frame.
std::string WhatIsSeen();
// A scenario's own check, told as the watch tells a fault: where it does not hold, the test fails by the check's words
// and what was found, with what the player sees.
void ExpectSeen(std::string_view check, bool holds, const std::string& detail);
// Frames until `holds` does, for at most `seconds` of game time; whether it did, for a check to tell what did not come.
bool SeenWithin(UiDriver& ui, const std::function<bool()>& holds, double seconds = 10);
// A shown control that takes taps at that point of the screen under the tutorial's dim, were the dim not there.
Ref<SceneObject> ControlUnderTheDim(Vec2 point);
// The same for many points: the shown controls under the dim, and the first of them at a point.
std::vector<Ref<SceneObject>> ControlsUnderTheDim();
Ref<SceneObject> ControlAt(const std::vector<Ref<SceneObject>>& controls, Vec2 point);
// Whether a step's touch block, which lies over its dim for a moment, took a tap that landed on `hit`.
bool OnTheTouchBlock(const Ref<SceneObject>& hit);
// Whether that point of the screen is dimmed by a step that stands: under its dim, beside what the step lifts and the
// step's own buttons, and where nothing drawn over the dim stands. A tap there is the dim's (or, in a step's first
// moment, its touch block's), whatever catches it.
bool OnTheDimmedScreen(Vec2 point);
// The cells of the rewards on show, as a player reads each once it has come in: its icon, and its count and level where
// they show; and how a cell reads for an item of the tables, or for the experience at index -1.
std::vector<std::string> RewardCellsShown();
std::string RewardCellOf(int32_t index, int64_t count, int32_t level = 0);
// The parts of the rewards that a player taps, each of which closes them: a cell, the list beside its cells, the panel
// round the list, and the close that spans the screen round them.
inline constexpr std::string_view kRewardParts[] = {"a cell", "the list", "the panel", "the close"};
// The spots of the screen where a tap lands on that part of the rewards on show; none while they are closed.
std::vector<Vec2> RewardSpots(std::string_view part);
// What a step's guide lacks of its dim, its frame, the frame's line and its hand, as they stand; none where it stands
// whole.
std::vector<std::string_view> WhatTheGuideLacks();
// The line that a talk shows now, typed out so far; empty without one.
std::string TalkLine();

}  // namespace farland
