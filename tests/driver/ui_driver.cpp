#include "tests/driver/ui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/pointer_router.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/http/http.h"
#include "engine/render/atlas.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_graph.h"
#include "support/strings.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

using namespace std::chrono_literals;
using RealClock = std::chrono::steady_clock;

constexpr auto kLongestHold = 5s;
// Only a wait that is about to fail lasts this long.
constexpr auto kRealPatience = 10s;

bool IsOnScreen(SceneObject& object) {
  if (RectTransform* rect = object.Peek<RectTransform>()) return rect->IsShown();
  return object.ActiveInHierarchy();
}

// With `shown`, only those on the screen.
void CollectNamed(SceneObject& object, std::span<const std::string> path, std::vector<Ref<SceneObject>>& found,
                  bool shown = true) {
  // An object switched off hides all below it, so the walk stops here.
  if (shown && !object.ActiveSelf()) return;
  if (object.Name() == path.front()) {
    // A step of the path is used up by an object of its name, and the next may match at any depth
    // below: "Mail/Close" finds Mail/Panel/Close. The last step is not used up, so a Close inside
    // a Close is found as well.
    if (path.size() > 1) {
      path = path.subspan(1);
    } else if (!shown || IsOnScreen(object)) {
      found.emplace_back(object);
    }
  }
  for (SceneObject* child : object.Children()) CollectNamed(*child, path, found, shown);
}

// Why no shown control answers to that name: none of that name is in the scene, or what hides the first that is.
std::string WhyNotShown(std::string_view name) {
  std::vector<Ref<SceneObject>> found;
  for (SceneObject* root : EngineLocal<SceneGraph>().roots) CollectNamed(*root, Split(name, '/'), found, false);
  if (found.empty()) return fmt::format("'{}' is not shown: there is none", name);
  // The outermost that hides it.
  SceneObject* hiding = nullptr;
  // Goes up to the root and lets each hidden ancestor replace the last, so the one nearest the
  // root is named: switching on an inner one alone would still show nothing.
  for (SceneObject* at = found.front().Get(); at; at = at->Parent()) {
    if (!at->ActiveSelf()) hiding = at;
  }
  if (hiding == found.front().Get()) return fmt::format("'{}' is not shown: it is hidden", name);
  if (hiding) return fmt::format("'{}' is not shown: {} is hidden", name, hiding->Path());
  return fmt::format("'{}' is not shown: it is not drawn there (faded out, or off the screen)", name);
}

template <class T>
std::vector<T*> Drawn() {
  std::vector<T*> drawn;
  CanvasWalk::ForEachGraphic([&](Graphic& graphic, Vec2 size, const DrawState& state) {
    T* wanted = dynamic_cast<T*>(&graphic);
    if (wanted && graphic.Alpha() > 0 && PixelBounds(state.ToPixels, glm::max(size, 1.0f)).Overlaps(state.Clip)) {
      drawn.push_back(wanted);
    }
  });
  return drawn;
}

// Relative luminance and contrast ratio as screen-readers measure them, from 1 (none) to 21 (black on white).
float Luminance(Color color) {
  const auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(color.r) + 0.7152f * channel(color.g) + 0.0722f * channel(color.b);
}

float Contrast(Color a, Color b) {
  // std::minmax of two temporaries would hand back references to them.
  const float first = Luminance(a), second = Luminance(b);
  const float dark = std::min(first, second), light = std::max(first, second);
  // Luminances of 0.5 and 0.2 give 0.55 / 0.25 = 2.2, which is under the least that Blemishes
  // accepts.
  return (light + 0.05f) / (dark + 0.05f);
}

// The nearly opaque look that a text stands on, tinted as its image draws it.
std::optional<Color> Backdrop(const Text& text) {
  constexpr float kOpaque = 0.8f;
  for (SceneObject* object = text.Object().Parent(); object; object = object->Parent()) {
    const Ref<Image> image = object->Get<Image>();
    const Look* look = image && image->Alpha() > 0 ? image->GetLook() : nullptr;
    // Both ends of the look must be nearly opaque, but its From colour alone stands for the
    // backdrop. The nearest such image counts; fainter ones are passed over.
    if (look && look->From.a >= kOpaque && look->To.a >= kOpaque) return look->From * image->GetColor();
  }
  return std::nullopt;
}

// A point at which a finger lands on the control, or on the row or button that it is a part of.
std::optional<Vec2> PointOn(SceneObject& control) {
  RectTransform* rect = control.Peek<RectTransform>();
  if (!rect || !rect->IsShown()) return std::nullopt;
  const Rect area = rect->VisibleRect();
  if (area.Empty()) return std::nullopt;
  std::optional<Vec2> onInnerControl;
  // Tries nine points, the centre first, so that a control covered in the middle can still be
  // touched near an edge.
  for (const float y : {0.5f, 0.15f, 0.85f}) {
    for (const float x : {0.5f, 0.15f, 0.85f}) {
      const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
      const Ref<SceneObject> hit = HitTestUi(point);
      const Ref<SceneObject> pressed = PointerRouter::PressTarget(hit.Get());
      // A press that goes to the control, or to something that holds it, settles the point. Where
      // the press goes elsewhere but the hit lies within the control, the first such point is
      // kept, and serves only if none of the nine does better.
      if (pressed && control.IsWithin(*pressed)) return point;
      if (hit && hit->IsWithin(control) && !onInnerControl) onInnerControl = point;
    }
  }
  return onInnerControl;
}

void ScrollIntoView(SceneObject& control) {
  // Works outwards from the innermost scroll view, so that a list inside a list is moved in each.
  for (SceneObject* above = control.Parent(); above; above = above->Parent()) {
    ScrollView* view = above->Peek<ScrollView>();
    if (view && view->Enabled() && control.IsWithin(view->Content())) view->Reveal(control);
  }
}

bool LooksLikeKey(std::string_view text) {
  const auto isKeyLetter = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
  // The underscore is sought first, so front is never asked of an empty text. "mail_title" passes
  // for a key; "mail title_" does not, because of its space.
  return text.find('_') != text.npos && std::isalpha(static_cast<unsigned char>(text.front())) &&
         std::ranges::all_of(text, isKeyLetter);
}

}  // namespace

ApplicationOptions UiDriver::DefaultOptions() {
  using namespace std::chrono;
  return {.engine = {.seed = 1, .wallClock = sys_days(2024y / March / 6) + 12h}, .headless = true};
}

UiDriver::UiDriver(const ApplicationOptions& options) : _App(options) {
  Resources::SetBuiltInFolder(BuildFolder() / "content/builtin");
}

SceneObject& UiDriver::Stage() {
  if (!_Stage) _Stage = Canvas::Create("Stage").Object();
  return *_Stage;
}

SceneObject& UiDriver::Show(std::string_view layoutKey) {
  const Ref<SceneObject> object = Instantiate(layoutKey, &Stage());
  Step();
  return *object;
}

SceneObject& UiDriver::ShowXml(std::string_view xml) {
  const Ref<SceneObject> object = Template(LayoutNode::Parse(xml, "test.xml")).Instantiate(&Stage());
  Step();
  return *object;
}

void UiDriver::Step(int frames) { Run(frames * kFrameSeconds); }

void UiDriver::Run(double seconds, double frameSeconds) {
  // Rounds up to whole frames: 0.05 seconds at 0.02 are 2.5 and give three. The small allowance
  // keeps a quotient that floating point has pushed just over a whole number, such as
  // 3.0000000001, from costing one frame more.
  for (auto frames = static_cast<int64_t>(std::ceil(seconds / frameSeconds - 1e-6)); frames > 0; --frames) {
    Http::WaitForAnswer(2ms);
    Tick(frameSeconds);
  }
}

void UiDriver::Tick(double seconds) {
  // Three frames in a row: the second keeps what it draws and the third draws that, or checks it.
  constexpr int64_t kDrawnPeriod = 30, kDrawnFrames = 3;
  // A figure of the world is drawn once the atlas's thread has made its picture, which a loaded machine does frames
  // later: here it is always made before the next frame, as a phone that keeps up makes it.
  EngineLocal<Atlas>().FinishAsked();
  _App.Tick(seconds);
  // Ticks 1 and 2 are drawn, then 30 to 32, 60 to 62 and so on. While composing is off, or every
  // frame is composed, the count stands still.
  if (_Composing && (_EveryFrame || ++_Ticks % kDrawnPeriod < kDrawnFrames)) _Device.Draw(Screen::Compose());
  std::erase_if(_FrameChecks, [](const auto& check) { return !check.first; });
  // The size is read anew at each turn, so a check that another adds already runs in this frame.
  // The owner is tested again because an earlier check may have ended it.
  for (size_t at = 0; at < _FrameChecks.size(); ++at) {
    if (_FrameChecks[at].first) _FrameChecks[at].second();
  }
}

bool UiDriver::IsBusy() const {
  return Http::InFlight() > 0 || std::ranges::any_of(_BusyChecks, [](const auto& busy) { return busy(); });
}

void UiDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds,
                         double frameSeconds) {
  // The limit is in game time. The condition is tested before the first frame, so one that already
  // holds costs none.
  const double end = Clock::UnscaledNow() + seconds;
  RealClock::time_point lastIdle = RealClock::now();
  RealClock::time_point lastAdvance = lastIdle;
  while (!condition()) {
    const RealClock::time_point now = RealClock::now();
    if (!IsBusy()) lastIdle = now;
    // lastIdle stands still while something is busy, so game time is held for the first five real
    // seconds of a busy spell. If the spell lasts seven, frames advance again for the last two.
    const bool held = lastIdle != now && now - lastIdle < kLongestHold;
    // Once game time is spent, frames without length still take in what a slow thread delivers.
    const bool advance = !held && !Clock::Reached(end, TimeKind::Unscaled);
    if (advance) lastAdvance = now;
    // Counts real time since the last frame that moved game time. A hold ends after five seconds,
    // short of these ten, so a wait fails only once its game time is spent.
    if (now - lastAdvance > kRealPatience) Fail(fmt::format("Waited in vain for {}", what));
    std::this_thread::sleep_for(advance ? 200us : 1ms);
    Tick(advance ? frameSeconds : 0);
  }
}

void UiDriver::WaitForShown(std::string_view name, double seconds) {
  WaitUntil([&] { return IsShown(name); }, fmt::format("'{}' to show", name), seconds);
}

void UiDriver::WaitForHidden(std::string_view name, double seconds) {
  WaitUntil([&] { return !IsShown(name); }, fmt::format("'{}' to go", name), seconds);
}

void UiDriver::WaitForText(std::string_view part, double seconds) {
  WaitUntil([&] { return Shows(part); }, fmt::format("the text \"{}\"", part), seconds);
}

std::vector<Ref<SceneObject>> UiDriver::FindAll(std::string_view name) const {
  const std::vector<std::string> path = Split(name, '/');
  std::vector<Ref<SceneObject>> found;
  for (SceneObject* root : EngineLocal<SceneGraph>().roots) CollectNamed(*root, path, found);
  return found;
}

SceneObject& UiDriver::Find(std::string_view name) const {
  const std::vector<Ref<SceneObject>> found = FindAll(name);
  if (found.empty()) Fail(WhyNotShown(name));
  return *found.front();
}

std::string UiDriver::TextOf(std::string_view name) const {
  std::vector<std::string> texts;
  for (const Ref<Text>& text : Find(name).GetAllInChildren<Text>()) {
    if (text->IsActiveAndEnabled() && !text->GetText().empty()) texts.push_back(text->PlainText());
  }
  return Join(texts, " ");
}

std::string UiDriver::ScreenText() const {
  std::string lines;
  for (const Text* text : Drawn<Text>()) {
    if (!text->GetText().empty()) lines += text->PlainText() + '\n';
  }
  return lines;
}

std::vector<Ref<SceneObject>> UiDriver::DrawnAmong(const std::vector<Ref<SceneObject>>& objects) {
  std::set<const SceneObject*> drawn;
  for (const Graphic* graphic : Drawn<Graphic>()) {
    // Marks the graphic's object and those above it. An object already marked has had its
    // ancestors marked too, so the walk can stop there.
    for (const SceneObject* at = &graphic->Object(); at && drawn.insert(at).second; at = at->Parent()) {
    }
  }
  std::vector<Ref<SceneObject>> among;
  for (const Ref<SceneObject>& object : objects) {
    if (object && drawn.contains(object.Get())) among.push_back(object);
  }
  return among;
}

bool UiDriver::CanTap(std::string_view name) const {
  return std::ranges::any_of(FindAll(name),
                             [](const Ref<SceneObject>& control) { return PointOn(*control).has_value(); });
}

Vec2 UiDriver::Reach(const std::vector<Ref<SceneObject>>& candidates, std::string_view name) {
  if (candidates.empty() || !IsOnScreen(*candidates.front())) Fail(WhyNotShown(name));
  // All candidates are tried as they stand before any list is moved, so a control already within
  // reach leaves the scroll positions alone.
  for (const bool scroll : {false, true}) {
    for (const Ref<SceneObject>& control : candidates) {
      if (scroll) ScrollIntoView(*control);
      if (const std::optional<Vec2> point = PointOn(*control)) return *point;
    }
  }
  const Rect area = RectTransform::Of(*candidates.front()).VisibleRect();
  if (area.Empty()) Fail(fmt::format("'{}' has no room on the screen", name));
  const Ref<SceneObject> hit = HitTestUi(area.Center());
  Fail(fmt::format("A tap on '{}' lands on {}", name, hit ? hit->Path() : "nothing"));
}

std::vector<Ref<SceneObject>> UiDriver::Carriers(std::string_view text) const {
  std::vector<Ref<SceneObject>> carriers;
  for (SceneObject* root : EngineLocal<SceneGraph>().roots) {
    for (const Ref<Text>& candidate : root->GetAllInChildren<Text>()) {
      if (candidate->Transform().IsShown() && candidate->PlainText() == text)
        carriers.emplace_back(candidate->Object());
    }
  }
  return carriers;
}

void UiDriver::TapText(std::string_view text) { TapAt(Reach(Carriers(text), text)); }

bool UiDriver::CanTapText(std::string_view text) const {
  return std::ranges::any_of(Carriers(text),
                             [](const Ref<SceneObject>& carrier) { return PointOn(*carrier).has_value(); });
}

void UiDriver::TapAt(Vec2 screenPoint, double holdSeconds) {
  Input::InjectTouchDown(0, screenPoint);
  // The finger stays down for at least one frame, so that press and release come in separate
  // frames. The Step after the release lets the game take it in before the caller looks.
  Run(kFrameSeconds + holdSeconds);
  Input::InjectTouchUp(0, screenPoint);
  Step();
}

void UiDriver::Drag(std::string_view name, Vec2 distance, double seconds) {
  const Vec2 from = Reach(FindAll(name), name);
  DragBetween(from, from + distance, seconds);
}

void UiDriver::Drag(SceneObject& control, Vec2 distance, double seconds) {
  const Vec2 from = Reach({control}, control.Name());
  DragBetween(from, from + distance, seconds);
}

void UiDriver::DragBetween(Vec2 from, Vec2 to, double seconds) {
  Input::InjectTouchDown(0, from);
  Step();
  // The usual 0.2 seconds make ten moves, each a tenth of the way, and the last lands on the end.
  // At least one move is made, even when no time is given.
  const int frames = std::max(static_cast<int>(std::lround(seconds / kFrameSeconds)), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    Input::InjectTouchMove(0, glm::mix(from, to, static_cast<float>(frame) / frames));
    Step();
  }
  Input::InjectTouchUp(0, to);
  Step();
}

void UiDriver::Slide(std::string_view slider, float value) {
  const Vec2 from = Reach(FindAll(slider), slider);
  // The slider above the object hit tells where on the screen the value lies, and a drag of one
  // frame's length makes a single move straight there.
  DragBetween(from, HitTestUi(from)->GetInParents<Slider>()->ScreenPointOf(value), kFrameSeconds);
}

void UiDriver::Choose(std::string_view dropdown, int index) {
  Tap(dropdown);
  // The option is looked for among what is shown, so the list must be up by the end of the first
  // tap's frames.
  Tap(fmt::format("DropdownList/Option{}", index));
}

void UiDriver::Type(std::string_view field, std::string text) {
  Tap(field);
  const Ref<TextInput> input = TextInput::FocusedInput();
  if (!input) Fail(fmt::format("'{}' takes no text", field));
  const auto strike = [](Key key) {
    Input::InjectKeyDown(key);
    Input::InjectKeyUp(key);
  };
  strike(Key::End);
  for (size_t i = 0; i < input->GetText().size(); ++i) strike(Key::Backspace);
  Input::InjectText(std::move(text));
  Step();
}

void UiDriver::PressKey(Key key) {
  Input::InjectKeyDown(key);
  Step();
  Input::InjectKeyUp(key);
  Step();
}

std::vector<std::string> UiDriver::Blemishes() const {
  std::vector<std::string> found;
  for (const Text* text : Drawn<Text>()) {
    const std::string shown = text->PlainText();
    if (text->Object().GetInParents<TextInput>() && text->Object().Name() == ".label") continue;
    // Three signs of a raw text: a key that TextKeys does not find, a text shaped like a key, and
    // a place left unfilled. "{0" is sought without its closing brace, so that "{0:n}" counts too.
    if ((!text->Key().empty() && !TextKeys::Find(text->Key())) || LooksLikeKey(shown) || Contains(shown, "{0")) {
      found.push_back(fmt::format("{} shows the raw text \"{}\"", text->Object().Path(), shown));
    }
  }
  // Below this even a short word is hard to read; an outlined text stands out from anything.
  constexpr float kLeastContrast = 2.5f;
  for (const Text* text : Drawn<Text>()) {
    const std::optional<Color> backdrop = Backdrop(*text);
    // A text with no nearly opaque image behind it has no known backdrop here and is passed over;
    // ShownContrast measures from the pixels instead.
    if (!backdrop || text->Outline().a > 0 || text->PlainText().empty()) continue;
    if (const float contrast = Contrast(text->GetColor(), *backdrop); contrast < kLeastContrast) {
      found.push_back(
          fmt::format("{} is hard to read on its background (contrast {:.1f})", text->Object().Path(), contrast));
    }
  }
  for (const Image* image : Drawn<Image>()) {
    if (image->MissingSprite().empty()) continue;
    found.push_back(fmt::format("{} lacks the picture '{}'", image->Object().Path(), image->MissingSprite()));
  }
  return found;
}

void UiDriver::ExpectClean() const {
  for (const std::string& blemish : Blemishes()) ADD_FAILURE() << blemish;
}

void UiDriver::Screenshot(std::string_view name) {
  MoveToWindow();
  // The picture is saved before the check, so it is there to look at when blemishes fail the test.
  _App.SaveScreenshot(SourceFolder() / "build/screens" / fmt::format("{}.png", name));
  ExpectClean();
}

Bitmap UiDriver::Capture() {
  MoveToWindow();
  return _App.Capture();
}

float UiDriver::ShownContrast(SceneObject& text) {
  const Bitmap screen = Capture();
  const Rect area = RectTransform::Of(text).VisibleRect().Intersection(
      {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
  // Screen points count from the bottom; the picture's rows from the top.
  const int top = screen.height - static_cast<int>(area.y + area.height);
  std::map<uint32_t, int> seen;
  for (int y = top; y < top + static_cast<int>(area.height); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      const Pixel& pixel = screen.At(x, y);
      ++seen[(uint32_t{pixel.r} << 16) | (uint32_t{pixel.g} << 8) | pixel.b];
    }
  }
  if (seen.empty()) Fail(fmt::format("{} is not on the screen", text.Path()));
  // The commonest colour is taken for the ground, which holds as long as the letters cover less
  // than what they stand on. Among equals the lowest packed value wins, as the map is sorted.
  const uint32_t backdrop = std::ranges::max_element(seen, {}, &std::pair<const uint32_t, int>::second)->first;
  const auto channel = [&](int shift) { return static_cast<float>((backdrop >> shift) & 0xFF) / 255.0f; };
  return Contrast(text.Get<Text>()->GetColor(), Color{channel(16), channel(8), channel(0), 1});
}

void UiDriver::MoveToWindow() {
  // The stand-in has taken the writes that the window's device never saw, so the atlas starts afresh and the window
  // meets every picture whole; a film's latest picture, which lives outside the atlas, comes back from the stand-in.
  _Device.HandOver();
  EngineLocal<Atlas>().Clear();
}

void UiDriver::Fail(std::string_view problem) const {
  std::string seen;
  // A teller whose owner has gone must not be called, since what it captured may be gone too. The
  // sweep happens in a const method, which is why _Seen is mutable.
  std::erase_if(_Seen, [](const auto& teller) { return !teller.first; });
  for (const auto& [owner, tell] : _Seen) {
    if (const std::string told = tell(); !told.empty()) seen += ". " + told;
  }
  throw DriverError(fmt::format("{}{}. The screen reads: {}", problem, seen, Replace(ScreenText(), "\n", " | ")));
}

}  // namespace farland
