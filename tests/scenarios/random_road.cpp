#include "tests/scenarios/random_road.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/canvas/button.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/scene/clock.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/framework/window.h"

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

// The line shown in a frame: the text of its shown box.
std::string LineIn(SceneObject& frame) {
  for (SceneObject* part : frame.Subtree()) {
    if (!part->Name().ends_with("Desc") || !Shown(*part)) continue;
    if (const auto text = part->Peek<Text>(); text && !text->PlainText().empty()) return text->PlainText();
  }
  return "";
}

}  // namespace

size_t Road::Choose(std::string_view what, std::initializer_list<std::string_view> ways) {
  const size_t way = std::uniform_int_distribution<size_t>(0, ways.size() - 1)(_Random);
  Note(fmt::format("{}: {}", what, *(ways.begin() + way)));
  return way;
}

bool Road::OnceIn(std::string_view what, int times) {
  const bool yes = std::uniform_int_distribution<int>(1, times)(_Random) == 1;
  if (yes) Note(what);
  return yes;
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
  std::set<std::string> open;
  for (const Ref<WindowBase>& window : AllOf<WindowBase>()) {
    if (window->Opened()) open.insert(window->Object().Name());
  }
  return open;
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

RoadWatch::RoadWatch(UiDriver& ui, LineNames lines) : _Ui(ui), _Lines(std::move(lines)) {
  AnyPointerDown().Subscribe(this, [this](const PointerEvent& event) {
    Press press{.hit = event.Hit, .at = Clock::UnscaledNow()};
    const Ref<TutorialUI> tutorial = TutorialUI::Instance();
    const Ref<SceneObject> dim = tutorial ? tutorial->Object().Find("MaskBtn") : nullptr;
    press.onTheDim = event.Hit && dim && (event.Hit == dim || event.Hit->IsWithin(*dim));
    const Ref<QuestEventUI> talk = QuestEventUI::Instance();
    // The last tap before a line gives way is the one that moved it on.
    if (event.Hit && talk && event.Hit->IsWithin(talk->Object())) {
      _TappedBesideTheTalk.reset();
    } else if (!_TalkLine.empty()) {
      _TappedBesideTheTalk = event.Hit ? event.Hit->Path() : "nothing";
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
        break;
      }
    }
    _Presses.push_back(std::move(press));
  });
  _Ui.AfterEachFrame(this, [this] { Check(); });
}

void RoadWatch::Check() {
  ++_Frames;
  _Touched.clear();
  CheckFrames();
  CheckWindows();
  CheckTalk();
  // A state not looked at this frame no longer holds: it starts its grace afresh when it is seen again.
  std::erase_if(_Since, [this](const auto& since) { return !_Touched.contains(since.first); });
  // A tap's answer has come within half a second.
  while (!_Presses.empty() && Clock::UnscaledNow() - _Presses.front().at > 0.5) {
    Settle(_Presses.front());
    _Presses.erase(_Presses.begin());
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
  Suspect("a frame without its dim", !(mask && Shown(*mask)), "round " + target->Name());
  const std::string line = LineIn(*frame);
  const Ref<SceneObject> hand = frame->Find("Hand");
  if (line.empty() || !hand || !Shown(*hand)) return;
  ++_FramesLooked;
  const std::optional<bool> named = _Lines ? _Lines(line, *target) : std::nullopt;
  if (!named) {
    Suspect("a line that names no control the road knows", true, fmt::format("\"{}\" over {}", line, target->Name()));
  } else {
    Suspect("the hand and the line name two controls", !*named,
            fmt::format("the hand at {}, the line \"{}\"", target->Name(), line));
  }
}

void RoadWatch::CheckWindows() {
  // Windows are built as the scene is, or on demand: a look for new ones each second is soon enough.
  if (Clock::UnscaledNow() - _WindowsFound > 1) {
    _Windows = AllOf<WindowBase>();
    _WindowsFound = Clock::UnscaledNow();
  }
  for (const Ref<WindowBase>& window : _Windows) {
    if (!window) continue;
    SceneObject& root = window->Object();
    bool shown = false, closes = false;
    for (SceneObject* panel : root.Children()) {
      const std::string where = root.Name() + "/" + panel->Name();
      if (!Shown(*panel)) {
        if (!window->Opened()) _ClosingPanels.insert(where);
        continue;
      }
      shown = true;
      closes = closes || ShowsAWayToClose(*panel);
      if (window->Opened()) _ShownOpen.insert(where);
      // What the window shows while closed, as the chat's centre lines do, is no panel of its; a panel that was shown
      // with its window open and hidden with it closed, and stands now that it is closed, has been left behind. A side
      // panel slides out before it hides: give it a second.
      Suspect("a panel stands while its window is closed",
              !window->Opened() && _ClosingPanels.contains(where) && _ShownOpen.contains(where), where);
    }
    // Its panels close with it.
    Suspect("a window stands without a way to close it", window->Opened() && shown && !closes, root.Name());
  }
}

void RoadWatch::Settle(const Press& press) {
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
  if (press.onTheDim) {
    std::vector<std::string> changed;
    std::ranges::set_symmetric_difference(press.openWindows, now, std::back_inserter(changed));
    if (!changed.empty()) {
      Fault("a tap on the dim was taken by another window too",
            fmt::format("{} opened or closed with it", fmt::join(changed, ", ")));
    }
  }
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
  _Faults.push_back(fmt::format("at {:.1f} s, {}: {}", Clock::UnscaledNow(), kind, detail));
}

}  // namespace farland
