#include "tests/scenarios/random_road.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/window.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

bool Shown(SceneObject& object) { return RectTransform::Of(object).IsShown(); }

// Every component of that kind in the scene.
template <class T>
std::vector<Ref<T>> AllOf() {
  std::vector<Ref<T>> all;
  for (SceneObject* root : SceneObject::Roots()) {
    for (Ref<T>& found : root->GetAllInChildren<T>()) all.push_back(std::move(found));
  }
  return all;
}

// A close, back, cancel, exit, skip or restart button, by its name.
bool IsClose(const Button& button) {
  std::string name = button.Object().Name();
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("close") != std::string::npos || name.find("back") != std::string::npos ||
         name.find("cancel") != std::string::npos || name.find("exit") != std::string::npos ||
         name.find("skip") != std::string::npos || name.find("restart") != std::string::npos;
}

// What closes a panel: its own close button, shown and taking taps.
bool ShowsAWayToClose(SceneObject& panel) {
  return std::ranges::any_of(panel.GetAllInChildren<Button>(), [](const Ref<Button>& button) {
    return IsClose(*button) && button->Interactable() && Shown(button->Object());
  });
}

Ref<SceneObject> ShownChild(SceneObject& parent, std::string_view name) {
  for (SceneObject* part : parent.Subtree()) {
    if (part->Name() == name && Shown(*part)) return part;
  }
  return nullptr;
}

bool Within(SceneObject& object, const Ref<SceneObject>& around) { return around && object.IsWithin(*around); }

// The line shown in a frame: the text of its shown box.
std::string LineIn(SceneObject& frame) {
  for (SceneObject* part : frame.Subtree()) {
    if (!part->Name().ends_with("Desc") || !Shown(*part)) continue;
    if (const auto text = part->Peek<Text>(); text && !text->PlainText().empty()) return text->PlainText();
  }
  return "";
}

}  // namespace

// A way as the table of seeds names it: without the indent that a choice within a choice is told with.
std::string WayOf(std::string_view what, std::string_view way = {}) {
  while (what.starts_with(' ')) what.remove_prefix(1);
  return way.empty() ? std::string(what) : fmt::format("{}: {}", what, way);
}

std::mt19937 Road::Next(std::string_view what) {
  const std::string name = WayOf(what);
  // The name's FNV-1a hash.
  uint32_t hash = 2166136261U;
  for (const unsigned char c : name) hash = (hash ^ c) * 16777619U;
  std::seed_seq seeds{_Seed, hash, _Made[name]++};
  return std::mt19937(seeds);
}

size_t Road::Draw(std::string_view what, std::span<const std::string_view> ways) {
  std::mt19937 draw = Next(what);
  const size_t way = std::uniform_int_distribution<size_t>(0, ways.size() - 1)(draw);
  for (const std::string_view offered : ways) _Offered.insert(WayOf(what, offered));
  _Drawn[WayOf(what)] = WayOf(what, ways[way]);
  Note(fmt::format("{}: {}", what, ways[way]));
  return way;
}

bool Road::DrawOnceIn(std::string_view what, int times) {
  std::mt19937 draw = Next(what);
  const bool yes = std::uniform_int_distribution<int>(1, times)(draw) == 1;
  _Offered.insert(WayOf(what));
  if (yes) {
    _Drawn[WayOf(what)] = WayOf(what);
    Note(what);
  }
  return yes;
}

size_t Road::Among(std::string_view what, size_t count) {
  std::mt19937 draw = Next(what);
  const size_t at = std::uniform_int_distribution<size_t>(0, count - 1)(draw);
  Note(fmt::format("{}: {} of {}", what, at + 1, count));
  return at;
}

size_t Road::Choose(std::string_view what, std::span<const std::string_view> ways) {
  const size_t way = Draw(what, ways);
  Did(what);
  return way;
}

bool Road::OnceIn(std::string_view what, int times) {
  const bool yes = DrawOnceIn(what, times);
  if (yes) Did(what);
  return yes;
}

void Road::Did(std::string_view what) {
  const auto drawn = _Drawn.find(WayOf(what));
  if (drawn == _Drawn.end()) throw std::logic_error(fmt::format("the road drew nothing for \"{}\"", what));
  _Walked.insert(drawn->second);
  _Drawn.erase(drawn);
}

void Road::CouldNot(std::string_view what, std::string_view why) {
  const auto drawn = _Drawn.find(WayOf(what));
  if (drawn == _Drawn.end()) throw std::logic_error(fmt::format("the road drew nothing for \"{}\"", what));
  std::string indent;
  for (const char c : what) {
    if (c != ' ') break;
    indent += c;
  }
  Note(fmt::format("{}could not do \"{}\": {}", indent, drawn->second, why));
  _WhyNot[drawn->second] = why;
  _Drawn.erase(drawn);
}

void Road::Met(std::string_view what) {
  _Offered.insert(WayOf(what));
  _Walked.insert(WayOf(what));
  Note(what);
}

void Road::Note(std::string_view what) {
  _Taken.emplace_back(what);
  // A seed walked on its own tells its road as it goes, which a crash would otherwise take with it.
  if (_Told) std::cout << fmt::format("  {:3}. {}", _Taken.size(), what) << std::endl;
}

std::string Road::Told() const {
  std::string told = fmt::format("road of seed {}:", _Seed);
  for (size_t at = 0; at < _Taken.size(); ++at) told += fmt::format("\n  {:3}. {}", at + 1, _Taken[at]);
  return told;
}

void ReportTheRoad(const Road& road, const RoadWatch* watch, std::string_view replay) {
  if (watch) {
    for (const std::string& fault : watch->Faults()) ADD_FAILURE() << fault;
  }
  if (::testing::Test::HasFailure()) {
    std::cout << road.Told() << "\n  walk it again: scripts/roads " << replay << "--seed " << road.Seed() << "\n";
  }
}

std::vector<uint32_t> GivenRoadSeeds() {
  const char* given = std::getenv("FARLAND_ROAD_SEED");
  if (!given) return {};
  std::vector<uint32_t> seeds;
  std::istringstream words(given);
  for (uint32_t seed = 0; words >> seed;) seeds.push_back(seed);
  return seeds;
}

std::set<std::string> OpenWindows() {
  // A window shows what it shows in its Base: open is what the player sees of it, whatever its own flag says.
  std::vector<Ref<SceneObject>> bases;
  std::map<const SceneObject*, std::string> windowOf;
  for (const Ref<WindowBase>& window : WindowBase::AllBuilt()) {
    const Ref<SceneObject> base = window ? window->Object().Find("Base") : nullptr;
    if (!base) continue;
    bases.push_back(base);
    windowOf[base.Get()] = window->Object().Name();
  }
  std::set<std::string> open;
  for (const Ref<SceneObject>& base : UiDriver::DrawnAmong(bases)) open.insert(windowOf[base.Get()]);
  return open;
}

std::string WhatIsSeen() {
  std::vector<std::string> seen;
  if (const std::set<std::string> open = OpenWindows(); !open.empty()) {
    seen.push_back(fmt::format("open: {}", fmt::join(open, ", ")));
  }
  if (const std::string line = TalkLine(); !line.empty()) seen.push_back(fmt::format("a talk says \"{}\"", line));
  if (RewardDisplayer::IsOpen()) seen.push_back("the rewards stand");
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  if (tutorial && tutorial->IsTutorialOn()) {
    const Ref<SceneObject> target = tutorial->FocusTarget();
    Ref<SceneObject> frame;
    for (SceneObject* child : target ? target->Children() : std::vector<SceneObject*>{}) {
      if (child->Name() == "FocusEffect" && Shown(*child)) frame = child;
    }
    const Ref<SceneObject> mask = tutorial->Object().Find("Mask");
    seen.push_back(fmt::format(
        "a step's dim {}{}", mask && Shown(*mask) ? "stands" : "is put away",
        frame ? fmt::format(", its frame on {} with \"{}\"", target->Path(), LineIn(*frame)) : std::string()));
  }
  return fmt::format("{}", fmt::join(seen, "; "));
}

void ExpectSeen(std::string_view check, bool holds, const std::string& detail) {
  if (holds) return;
  const std::string seen = WhatIsSeen();
  ADD_FAILURE() << fmt::format("{}: {}; the player sees {}", check, detail, seen.empty() ? "the field alone" : seen);
}

bool SeenWithin(UiDriver& ui, const std::function<bool()>& holds, double seconds) {
  try {
    ui.WaitUntil(holds, "", seconds);
    return true;
  } catch (const DriverError&) {
    return false;
  }
}

std::vector<Ref<SceneObject>> ControlsUnderTheDim() {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  std::vector<Ref<SceneObject>> under;
  for (const Ref<Button>& button : AllOf<Button>()) {
    SceneObject& control = button->Object();
    if (!button->Interactable() || !Shown(control)) continue;
    if (tutorial && (control.IsWithin(tutorial->Object()) || Within(control, tutorial->FocusTarget()) ||
                     Within(control, tutorial->FocusSub()))) {
      continue;
    }
    under.emplace_back(&control);
  }
  return under;
}

Ref<SceneObject> ControlAt(const std::vector<Ref<SceneObject>>& controls, Vec2 point) {
  for (const Ref<SceneObject>& control : controls) {
    if (control && ShownRect(*control).Contains(point)) return control;
  }
  return nullptr;
}

Ref<SceneObject> ControlUnderTheDim(Vec2 point) { return ControlAt(ControlsUnderTheDim(), point); }

namespace {

// Whether `hit` is drawn under the step's dim: the last graphic of it, or of what holds it, comes before the dim's.
bool DrawnUnder(SceneObject& hit, SceneObject& dim) {
  int at = 0, hitAt = -1, dimAt = -1;
  CanvasWalk::ForEachGraphic([&](Graphic& graphic, Vec2, const DrawState&) {
    SceneObject& object = graphic.Object();
    if (&object == &dim || object.IsWithin(dim)) dimAt = at;
    if (&object == &hit || object.IsWithin(hit) || hit.IsWithin(object)) hitAt = at;
    ++at;
  });
  return dimAt >= 0 && hitAt < dimAt;
}

}  // namespace

bool OnTheTouchBlock(const Ref<SceneObject>& hit) {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  const Ref<SceneObject> block = tutorial ? tutorial->Object().Find("TouchBlock") : nullptr;
  return hit && block && Shown(*block) && (hit == block || hit->IsWithin(*block));
}

bool OnTheDimmedScreen(Vec2 point) {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  if (!tutorial || !tutorial->IsTutorialOn()) return false;
  const Ref<SceneObject> mask = tutorial->Object().Find("Mask");
  if (!mask || !Shown(*mask)) return false;
  for (const Ref<SceneObject>& lifted : {tutorial->FocusTarget(), tutorial->FocusSub()}) {
    if (lifted && Shown(*lifted) && ShownRect(*lifted).Contains(point)) return false;
  }
  const Ref<SceneObject> dim = tutorial->Object().Find("MaskBtn");
  for (const Ref<Button>& button : tutorial->Object().GetAllInChildren<Button>()) {
    SceneObject& own = button->Object();
    if (&own != dim && !OnTheTouchBlock(&own) && button->Interactable() && Shown(own) &&
        ShownRect(own).Contains(point)) {
      return false;
    }
  }
  const Ref<SceneObject> hit = HitTestUi(point);
  return !hit || (dim && (hit == dim || hit->IsWithin(*dim))) || OnTheTouchBlock(hit) ||
         (!hit->IsWithin(tutorial->Object()) && DrawnUnder(*hit, *mask));
}

std::vector<std::string> RewardCellsShown() {
  std::vector<std::string> cells;
  if (!RewardDisplayer::IsOpen()) return cells;
  for (SceneObject* cell : RewardDisplayer::Instance()->Object().Subtree()) {
    if (cell->Name() != "RewardSlot") continue;
    const Ref<SceneObject> icon = cell->Find("Icon");
    const auto image = icon ? icon->Peek<Image>() : nullptr;
    std::string read = fmt::format("icon {}", image && image->GetSprite() ? image->GetSprite()->Name() : "none");
    // What it shows once it has come in: the cells come in one after another.
    for (const char* part : {"Amount", "Level"}) {
      const Ref<SceneObject> shown = cell->Find(part);
      if (const auto text = shown && shown->ActiveSelf() ? shown->Peek<Text>() : nullptr;
          text && !text->PlainText().empty()) {
        read += " " + text->PlainText();
      }
    }
    cells.push_back(std::move(read));
  }
  std::ranges::sort(cells);
  return cells;
}

std::vector<Vec2> RewardSpots(std::string_view part) {
  std::vector<Vec2> spots;
  if (!RewardDisplayer::IsOpen()) return spots;
  SceneObject& shown = RewardDisplayer::Instance()->Object();
  const Ref<SceneObject> list = shown.Find("Rewards"), panel = shown.Find("ListBg"), title = shown.Find("Top");
  const Ref<SceneObject> close = shown.Find("CloseBtn");
  if (!list || !panel || !title || !close) return spots;
  std::vector<Rect> cells;
  for (SceneObject* cell : list->Subtree()) {
    if (cell->Name() == "RewardSlot" && Shown(*cell)) cells.push_back(RectTransform::Of(*cell).VisibleRect());
  }
  const Rect listed = RectTransform::Of(*list).VisibleRect(), framed = ShownRect(*panel), titled = ShownRect(*title);
  const auto onACell = [&](Vec2 at) {
    return std::ranges::any_of(cells, [&](const Rect& cell) { return cell.Contains(at); });
  };
  const auto lands = [&](Vec2 at, const SceneObject& on) {
    const Ref<SceneObject> hit = HitTestUi(at);
    return hit && (hit == &on || hit->IsWithin(on));
  };
  if (part == "a cell") {
    for (const Rect& cell : cells) {
      if (!cell.Empty() && lands(cell.Center(), shown)) spots.push_back(cell.Center());
    }
    return spots;
  }
  // The list and the panel by a fine grid, the screen round them by a coarse one.
  const float step = part == "the close" ? 40 : 10;
  for (float y = step / 2; y < 720; y += step) {
    for (float x = step / 2; x < 1280; x += step) {
      const Vec2 at{x, y};
      const bool on = part == "the list"    ? listed.Contains(at) && !onACell(at)
                      : part == "the panel" ? framed.Contains(at) && !listed.Contains(at)
                                            : !framed.Contains(at) && !titled.Contains(at);
      if (on && lands(at, part == "the close" ? *close : shown)) spots.push_back(at);
    }
  }
  return spots;
}

std::string RewardCellOf(int32_t index, int64_t count, int32_t level) {
  const auto row = index > 0 ? TableManager::GetItem(index) : nullptr;
  std::string read = fmt::format("icon {}", index < 0 ? "icon_exp" : row ? row->IconImgName : "none");
  if (count > 1) read += " " + Helpers::ChangeMoney(count);
  if (index > 0 && level > 0) read += fmt::format(" +{}", level);
  return read;
}

std::string TalkLine() {
  const Ref<QuestEventUI> talk = QuestEventUI::Instance();
  if (!talk || !talk->IsPlayingTalkEvent()) return "";
  for (const char* speech : {"SpeechYouText", "SpeechMyText", "SpeechSelectText"}) {
    const Ref<SceneObject> shown = ShownChild(talk->Object(), speech);
    if (shown) return shown->Get<Text>()->PlainText();
  }
  return "";
}

namespace {

constexpr std::string_view kChecks[] = {
    // At every frame of a step.
    "a frame without its dim",
    "a frame without its line",
    "a frame without its hand",
    "a hand away from the control that its step frames",
    "a line that names no control the road knows",
    "the hand and the line name two controls",
    // The windows, at every frame and at each tap.
    "a window stands without a way to close it",
    "a panel stands while its window is closed",
    "a panel of a window built on demand stands while it is closed",
    "a close button left its window open",
    "a held window's X showed no step",
    // A tap on the dim, where a control lies under it and where the field does.
    "a tap on the dim reached the control under it",
    "a tap on the dim reached the field under it",
    "a tap meant for another window skipped a talk line",
    "a tap on the rewards left them standing",
    "a map start left open a window that it closes",
    "a map start closed a window that it keeps",
    "a step came up without its guide",
    // The newcomer's road.
    "no spot of the dim to tap",
    "a quest's reward is not what its table names",
    "a quest's reward is not shown",
    "a quest paid without its giver's talk",
    "a name, mark, bar or balloon stands by another unit",
    "a tap on the quick bar under a talk was not the talk's",
    "a tap in a step's first second put it away",
    "the back key under a step's frame reached a window that stood before it",
    "the tracker tapped away from its quest's map led nowhere",
    "a window opened during a step left it otherwise than it stood",
    "a locked button did not tell the level that it needs",
    "a journey's Cancel took the journey",
    "a used item told its step nothing",
    "a step walked as it leads stopped short of its end",
    "an unfolded menu's entry lies under a window, out of reach",
    // The menus' road.
    "the back key left the window on top",
    "the back key closed a window under the top",
    "the back key with no window open did something",
    "a menu entry opened another window than its own",
    "the market's list dragged to its end showed other than the server's next page",
    "a refused keep-tend switch moved, or its refusal went untold",
    "a claim of the PvP settlements did not take each into the bag",
    // The paid buttons, the journey's Accept, the merchant's and those of the menus' windows, tapped twice at once or
    // once.
    "a double tap sent two requests",
    "a double tap charged twice",
    "a single tap sent other than one request",
    "a single tap charged other than once",
    "a paid button's result is not shown",
};

std::optional<Vec3> HeroAt() {
  const Ref<Unit2D> hero = EntityManager::MyUnit();
  return hero ? std::optional(hero->Position()) : std::nullopt;
}

}  // namespace

std::span<const std::string_view> RoadWatch::Checks() { return kChecks; }

void RoadWatch::Arm(std::string_view check) {
  if (std::ranges::find(kChecks, check) == std::end(kChecks)) {
    throw std::logic_error(fmt::format("the watch knows no check \"{}\"", check));
  }
  ++_Armed[std::string(check)];
}

void RoadWatch::Expect(std::string_view check, bool holds, const std::string& detail) {
  Arm(check);
  if (!holds) Fault(std::string(check), detail);
}

RoadWatch::RoadWatch(UiDriver& ui, LineNames lines, MapStartCloses closes)
    : _Ui(ui), _Lines(std::move(lines)), _MapStartCloses(std::move(closes)) {
  AnyPointerDown().Subscribe(this, [this](const PointerEvent& event) {
    Press press{.hit = event.Hit, .at = Clock::UnscaledNow()};
    // What the player closes after a map's start is hers, not the start's.
    _MapStart.reset();
    const Ref<TutorialUI> tutorial = TutorialUI::Instance();
    const Ref<SceneObject> dim = tutorial ? tutorial->Object().Find("MaskBtn") : nullptr;
    // A tap on the dimmed screen is the dim's, whether its tap catcher lies there or not.
    press.caughtByTheDim = event.Hit && dim && (event.Hit == dim || event.Hit->IsWithin(*dim));
    // The touch block of a step's first moment takes the tap in the dim's place, and leaves the step standing.
    press.onTheBlock = OnTheTouchBlock(event.Hit);
    press.onTheDim = !press.onTheBlock && (press.caughtByTheDim || OnTheDimmedScreen(event.Position));
    if (_StepStarted && _GuideSince) {
      // The road acts on a guide that it sees.
      _StepStarted.reset();
    }
    if (press.onTheDim || press.onTheBlock) {
      _StepTappedAway = _StepTappedAway || press.onTheDim;
      press.shownPanels = ShownPanels();
      press.hero = HeroAt();
      press.requests = _Requests ? _Requests() : 0;
      const Ref<SceneObject> under = ControlUnderTheDim(event.Position);
      const char* check =
          under ? "a tap on the dim reached the control under it" : "a tap on the dim reached the field under it";
      Arm(check);
      press.under = under;
      // What lies under the dim takes the tap itself, whatever it does with it.
      if (press.onTheDim && !press.caughtByTheDim) {
        Fault(check, fmt::format("a tap on the dimmed screen at {:.0f},{:.0f} landed on {}", event.Position.x,
                                 event.Position.y, event.Hit ? event.Hit->Path() : std::string("the field")));
      }
    }
    const Ref<QuestEventUI> talk = QuestEventUI::Instance();
    // The last tap before a line gives way is the one that moved it on.
    if (event.Hit && talk && event.Hit->IsWithin(talk->Object())) {
      _TappedBesideTheTalk.reset();
    } else if (!_TalkLine.empty()) {
      _TappedBesideTheTalk = event.Hit ? event.Hit->Path() : "nothing";
      Arm("a tap meant for another window skipped a talk line");
    }
    press.openWindows = OpenWindows();
    press.stepShown = tutorial && tutorial->IsTutorialOn();
    if (const Ref<Button> button = event.Hit ? event.Hit->GetInParents<Button>() : nullptr;
        button && IsClose(*button)) {
      for (SceneObject* at = &button->Object(); at; at = at->Parent()) {
        const auto window = at->Peek<WindowBase>();
        if (!window) continue;
        if (window->Opened()) press.closing = at->Name();
        press.heldByAStep = window->IsHeldOpen();
        if (press.closing && press.heldByAStep) Arm("a held window's X showed no step");
        if (press.closing && !press.heldByAStep && !press.stepShown) Arm("a close button left its window open");
        break;
      }
    }
    _Presses.push_back(std::move(press));
  });
  // The windows that stood open as the map began to start, for the frames after it to compare until it has settled.
  Hear<MapStartBegun>(this, [this] {
    if (!_MapStart) _MapStart = MapStart{.before = _OpenLastFrame, .began = Clock::UnscaledNow()};
  });
  Hear<MapStartFinished>(this, [this] {
    if (_MapStart) _MapStart->finished = true;
  });
  _Ui.AfterEachFrame(this, [this] { Check(); });
  _Ui.TellWhatIsSeen(this, [] { return WhatIsSeen(); });
}

void RoadWatch::Check() {
  ++_Frames;
  _Touched.clear();
  CheckFrames();
  CheckWindows();
  CheckTalk();
  if (Input::WasPressed(Key::Back)) _MapStart.reset();
  CheckMapStart();
  CheckTheStepsStart();
  _OpenLastFrame = OpenWindows();
  std::erase_if(_OpenOrder, [this](const std::string& name) { return !_OpenLastFrame.contains(name); });
  for (const std::string& name : _OpenLastFrame) {
    if (std::ranges::find(_OpenOrder, name) == _OpenOrder.end()) _OpenOrder.push_back(name);
  }
  // A state not looked at this frame no longer holds: it starts its grace afresh when it is seen again.
  std::erase_if(_Since, [this](const auto& since) { return !_Touched.contains(since.first); });
  // A tap's answer has come within half a second.
  while (!_Presses.empty() && Clock::UnscaledNow() - _Presses.front().at > 0.5) {
    Settle(_Presses.front(), _Presses.size() > 1);
    _Presses.erase(_Presses.begin());
  }
}

std::vector<std::string_view> WhatTheGuideLacks() {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  const Ref<SceneObject> target = tutorial ? tutorial->FocusTarget() : nullptr;
  const Ref<SceneObject> mask = tutorial ? tutorial->Object().Find("Mask") : nullptr;
  std::vector<std::string_view> lacks;
  if (!tutorial || !tutorial->IsTutorialOn() || !mask || !Shown(*mask)) lacks.emplace_back("dim");
  Ref<SceneObject> frame;
  for (SceneObject* child : target ? target->Children() : std::vector<SceneObject*>{}) {
    if (child->Name() == "FocusEffect" && Shown(*child)) frame = child;
  }
  if (!frame) {
    lacks.insert(lacks.end(), {"frame", "line", "hand"});
    return lacks;
  }
  if (LineIn(*frame).empty()) lacks.emplace_back("line");
  if (const Ref<SceneObject> hand = frame->Find("Hand"); !hand || !Shown(*hand)) lacks.emplace_back("hand");
  return lacks;
}

// A step that starts shows its dim, frame, line and hand within its time, and they stand for the grace; a tap of the
// road's on its dim puts it away, and the road brings it back.
void RoadWatch::CheckTheStepsStart() {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  const int32_t step = tutorial ? tutorial->NowTutorialIndex() : 0;
  const double now = Clock::UnscaledNow();
  if (step != _Step) {
    _Step = step;
    _StepTappedAway = false;
    _GuideSince.reset();
    _StepStarted.reset();
    if (step > 0) {
      _StepStarted = _StepCameUp = now;
      Arm("a step came up without its guide");
    }
  }
  if (!_StepStarted) return;
  const std::vector<std::string_view> lacks = WhatTheGuideLacks();
  if (lacks.empty()) {
    if (!_GuideSince) _GuideSince = now;
    if (now - *_GuideSince >= kGrace) _StepStarted.reset();
    return;
  }
  _GuideSince.reset();
  if (_StepTappedAway) {
    _StepStarted.reset();
  } else if (now - *_StepStarted > kStepComes) {
    Fault("a step came up without its guide", fmt::format("step {} started {:.1f} s ago, and shows no {} of its guide",
                                                          step, now - *_StepStarted, fmt::join(lacks, ", ")));
    _StepStarted.reset();
  }
}

void RoadWatch::CheckFrames() {
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  const Ref<SceneObject> target = tutorial ? tutorial->FocusTarget() : nullptr;
  if (!target) return;
  // The frame goes over the control that it lifts.
  Ref<SceneObject> frame;
  for (SceneObject* child : target->Children()) {
    if (child->Name() == "FocusEffect" && Shown(*child)) frame = child;
  }
  if (!frame) return;
  const Ref<SceneObject> mask = tutorial->Object().Find("Mask");
  Arm("a frame without its dim");
  Suspect("a frame without its dim", !(mask && Shown(*mask)), "round " + target->Name());
  // Every frame has its line and its hand, and the hand points at the framed control; what the line names is
  // looked at where it has one.
  const std::string line = LineIn(*frame);
  Arm("a frame without its line");
  Suspect("a frame without its line", line.empty(), "over " + target->Name());
  const Ref<SceneObject> hand = frame->Find("Hand");
  Arm("a frame without its hand");
  const bool handShown = hand && Shown(*hand);
  Suspect("a frame without its hand", !handShown, fmt::format("\"{}\" over {}", line, target->Name()));
  if (!handShown) return;
  ++_FramesLooked;
  CheckHand(*frame, *target, *hand, line);
  if (line.empty()) return;
  const std::optional<bool> named = _Lines ? _Lines(line, *target) : std::nullopt;
  Arm("a line that names no control the road knows");
  if (!named) {
    Suspect("a line that names no control the road knows", true, fmt::format("\"{}\" over {}", line, target->Name()));
  } else {
    Arm("the hand and the line name two controls");
    Suspect("the hand and the line name two controls", !*named,
            fmt::format("the hand at {}, the line \"{}\"", target->Name(), line));
  }
}

// The hand touches the frame over its control; where the line names the next button ("Tap Next."), that button.
void RoadWatch::CheckHand(SceneObject& frame, SceneObject& target, SceneObject& hand, const std::string& line) {
  Rect aimed = RectTransform::Of(frame).ScreenRect();
  std::string at = target.Name();
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  if (const Ref<SceneObject> next = tutorial ? tutorial->Object().Find("NextBtn") : nullptr;
      next && Shown(*next) && line.find("Next") != std::string::npos) {
    aimed = ShownRect(*next);
    at = "the next button";
  }
  const Rect shown = RectTransform::Of(hand).ScreenRect();
  const Vec2 apart = glm::max(glm::max(aimed.Min() - shown.Max(), shown.Min() - aimed.Max()), Vec2(0));
  Arm("a hand away from the control that its step frames");
  Suspect("a hand away from the control that its step frames", glm::length(apart) > 3,
          fmt::format("the hand {:.0f} px from {} (\"{}\")", glm::length(apart), at, line));
}

std::set<std::string> RoadWatch::ShownPanels() const {
  std::set<std::string> shown;
  for (const Ref<WindowBase>& window : _Windows) {
    if (!window) continue;
    for (SceneObject* panel : window->Object().Children()) {
      if (Shown(*panel)) shown.insert(window->Object().Name() + "/" + panel->Name());
    }
  }
  return shown;
}

void RoadWatch::CheckWindows() {
  // Windows are built as the scene is, or on demand. One that waits to be built is remembered, for its panels are first
  // seen with it open.
  for (const Ref<OnDemandLayout>& waiting : OnDemandLayout::Waiting()) {
    if (const std::string* name = waiting->Root().Get("name")) _OnDemand.insert(*name);
  }
  _Windows = WindowBase::AllBuilt();
  for (const Ref<WindowBase>& window : _Windows) {
    if (!window) continue;
    SceneObject& root = window->Object();
    const bool onDemand = _OnDemand.contains(root.Name());
    bool shown = false, closes = false;
    const char* kind = onDemand ? "a panel of a window built on demand stands while it is closed"
                                : "a panel stands while its window is closed";
    for (SceneObject* panel : root.Children()) {
      const std::string where = root.Name() + "/" + panel->Name();
      // What the window shows while closed, as the chat's centre lines do, is no panel of its; a panel that was shown
      // with its window open and hidden with it closed, and stands now that it is closed, has been left behind. A side
      // panel slides out before it hides: give it a second.
      if (!window->Opened() && _ClosingPanels.contains(where) && _ShownOpen.contains(where)) Arm(kind);
      // A window built on demand is first seen open: a panel that it hides while open, as its results between their
      // moments, must not stand once it is closed either.
      if (!Shown(*panel)) {
        if (!window->Opened() || onDemand) _ClosingPanels.insert(where);
        continue;
      }
      // Every window hides its Base as it closes: a window built on demand, first seen open, shows it so.
      if (panel->Name() == "Base") _ClosingPanels.insert(where);
      shown = true;
      closes = closes || (window->Opened() && ShowsAWayToClose(*panel));
      if (window->Opened()) _ShownOpen.insert(where);
      Suspect(kind, !window->Opened() && _ClosingPanels.contains(where) && _ShownOpen.contains(where), where);
    }
    if (window->Opened() && shown) Arm("a window stands without a way to close it");
    // Its panels close with it.
    Suspect("a window stands without a way to close it", window->Opened() && shown && !closes, root.Name());
  }
}

// Soon after a map's start (a side panel slides out within the grace), the windows that stood open before it and that
// it closes are gone; those that it keeps stand open at every frame until the map has settled: its start finished, and
// the windows that stood still for `kSettles`.
void RoadWatch::CheckMapStart() {
  if (!_MapStart || !_MapStartCloses) {
    _MapStart.reset();
    return;
  }
  MapStart& start = *_MapStart;
  const double now = Clock::UnscaledNow();
  const std::set<std::string> open = OpenWindows();
  const bool slidOut = now - start.began >= kGrace;
  for (const std::string& window : start.before) {
    if (!_MapStartCloses(window)) {
      if (!start.looked) Arm("a map start closed a window that it keeps");
      continue;
    }
    if (slidOut && !start.lookedClosed) {
      Expect("a map start left open a window that it closes", !open.contains(window),
             fmt::format("{} stays open {:.1f} s after the start", window, now - start.began));
    }
  }
  start.looked = true;
  start.lookedClosed = start.lookedClosed || slidOut;
  for (const std::string& window : start.before) {
    if (_MapStartCloses(window) || open.contains(window) || !start.keptClosed.insert(window).second) continue;
    Fault("a map start closed a window that it keeps",
          fmt::format("{} closed {:.1f} s after the start{}", window, now - start.began,
                      start.finished ? ", once it had finished" : ""));
  }
  // What those windows show, and where: any move of theirs starts the stillness afresh.
  std::vector<std::string> standing;
  for (const Ref<WindowBase>& window : _Windows) {
    if (!window || !start.before.contains(window->Object().Name())) continue;
    for (SceneObject* panel : window->Object().Children()) {
      if (!Shown(*panel)) continue;
      const Rect at = RectTransform::Of(*panel).ScreenRect();
      standing.push_back(
          fmt::format("{}/{} {} {:.1f},{:.1f}", window->Object().Name(), panel->Name(), window->Opened(), at.x, at.y));
    }
  }
  if (standing != start.standing) {
    start.standing = std::move(standing);
    start.stillSince = now;
  }
  // A map whose start never finishes is the road's to find, by what it waits for.
  if ((start.finished && now - start.stillSince >= kSettles) || now - start.began > 60) _MapStart.reset();
}

void RoadWatch::Settle(const Press& press, bool followed) {
  const std::set<std::string> now = OpenWindows();
  // A close button closes its window, but while a step's frame holds the window for what it waits for. The X of a
  // window that a step holds shows that step again, also after its dim was tapped away.
  const std::string tapped = press.hit ? press.hit->Path() : std::string();
  if (press.closing && !press.heldByAStep && !press.stepShown && now.contains(*press.closing)) {
    Fault("a close button left its window open", fmt::format("{} stays after a tap on {}", *press.closing, tapped));
  }
  const Ref<TutorialUI> tutorial = TutorialUI::Instance();
  if (press.closing && press.heldByAStep && now.contains(*press.closing) &&
      !(tutorial && tutorial->IsTutorialOn() && tutorial->FocusTarget())) {
    Fault("a held window's X showed no step", fmt::format("{} stays after a tap on {}", *press.closing, tapped));
  }
  // A tap on the touch block, which the road's next tap may follow at once where the block stands briefly after the
  // step moved on, answers for what followed only where no other tap did.
  if (!press.onTheDim && !(press.onTheBlock && !followed)) return;
  // What the tap did, if anything: it must have done nothing but put the step away.
  std::vector<std::string> did;
  std::vector<std::string> changed;
  std::ranges::set_symmetric_difference(press.openWindows, now, std::back_inserter(changed));
  if (!changed.empty()) did.push_back(fmt::format("{} opened or closed", fmt::join(changed, ", ")));
  changed.clear();
  std::ranges::set_symmetric_difference(press.shownPanels, ShownPanels(), std::back_inserter(changed));
  std::erase_if(changed, [&](const std::string& panel) {
    return std::ranges::any_of(now, [&](const std::string& window) { return panel.starts_with(window + "/"); }) ||
           std::ranges::any_of(press.openWindows,
                               [&](const std::string& window) { return panel.starts_with(window + "/"); });
  });
  if (!changed.empty()) did.push_back(fmt::format("{} showed or hid", fmt::join(changed, ", ")));
  if (const std::optional<Vec3> hero = HeroAt(); hero && press.hero && glm::distance(*hero, *press.hero) > 0.05f) {
    did.push_back(fmt::format("the hero walked {:.2f}", glm::distance(*hero, *press.hero)));
  }
  if (_Requests && _Requests() != press.requests) {
    did.push_back(fmt::format("the server was asked {}", _RequestsTold(press.requests)));
  }
  if (did.empty()) return;
  Fault(press.under ? "a tap on the dim reached the control under it" : "a tap on the dim reached the field under it",
        fmt::format("a tap on the dim{}: {}", press.under ? " over " + press.under->Path() : "", fmt::join(did, "; ")));
}

void RoadWatch::CheckTalk() {
  const std::string line = TalkLine();
  // The same line, typed on or whole; or hidden for a moment while its talk goes on.
  const Ref<QuestEventUI> talk = QuestEventUI::Instance();
  const bool hidden = line.empty() && talk && talk->IsPlayingTalkEvent();
  if (hidden || (line.starts_with(_TalkLine) && !(_TalkLine.empty() && !line.empty()))) {
    if (!hidden) _TalkLine = line;
    return;
  }
  if (!_TalkLine.empty() && _TappedBesideTheTalk) {
    Fault("a tap meant for another window skipped a talk line",
          fmt::format("\"{}\" gave way to \"{}\" after a tap on {}", _TalkLine, line, *_TappedBesideTheTalk));
  }
  _TalkLine = line;
  _TappedBesideTheTalk.reset();
}

void RoadWatch::Suspect(const std::string& kind, bool holds, const std::string& detail) {
  const std::string key = kind + detail;
  if (!holds) {
    _Since.erase(key);
    return;
  }
  _Touched.insert(key);
  const double now = Clock::UnscaledNow();
  const double since = _Since.try_emplace(key, now).first->second;
  const double grace = kind.starts_with("a panel stands") ? 1.0 : kGrace;
  if (now - since >= grace) Fault(kind, detail);
}

void RoadWatch::Fault(const std::string& kind, const std::string& detail) {
  if (!_Told.insert(kind).second) return;
  const std::string seen = WhatIsSeen();
  _Faults.push_back(fmt::format("at {:.1f} s, {}: {}; the player sees {}", Clock::UnscaledNow(), kind, detail,
                                seen.empty() ? "the field alone" : seen));
}

}  // namespace farland
