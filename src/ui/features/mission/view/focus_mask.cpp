#include "ui/features/mission/view/focus_mask.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"
#include "engine/canvas/window_frame.h"
#include "engine/rx/timers.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"
#include "support/strings.h"
#include "ui/features/mission/view/guide_focus_effect.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

// The pick waits this long, so that a window that has just opened has laid itself out.
constexpr double kLiftDelay = 0.25;

// The list's shown row of that number, counted from 1 in the order in which the rows stand; a scroll view's rows are
// those of its content.
Ref<SceneObject> RowOf(const SceneObject& list, std::string_view number) {
  int left = ParseNumber<int>(number).value_or(0);
  if (left < 1) return nullptr;
  const ScrollView* view = list.Peek<ScrollView>();
  for (SceneObject* row : (view ? view->Content() : list).Children()) {
    if (row->ActiveSelf() && --left == 0) return row;
  }
  return nullptr;
}

// Canvas units between a laid piece and what it keeps clear of, and from the screen's edges.
constexpr float kGap = 8;
// Canvas units of a control's edge that a banner may touch without covering it.
constexpr float kTouch = 4;

double Area(const Rect& rect) { return rect.Empty() ? 0 : static_cast<double>(rect.width) * rect.height; }

// How much it weighs to cover a screen point of each kind of thing. What must stay in sight weighs so much that a
// place clear of it always wins; the pictures of a lifted control are worth less to the hand, which points in among
// them; the labels dimmed under the mask least, so that a place clear of them wins where there is one.
constexpr double kMust = 1e6, kPicture = 1e2, kDimmed = 1;
// What a screen point further from where a piece would rather stand weighs.
constexpr double kAway = 1e-2;
// The names and balloons over the world are drawn at this order, under every panel and window.
constexpr int kWorldTextOrder = 5;

// What a laid piece should not cover, each thing with its weight.
class Keep {
 public:
  void Add(const Rect& rect, double weight) {
    if (!rect.Empty()) _Kept.push_back({rect, weight});
  }
  void AddAll(const Keep& other) { _Kept.insert(_Kept.end(), other._Kept.begin(), other._Kept.end()); }
  // What a piece at that place would cover; what it leaves of the screen weighs as what must stay in sight.
  double Cost(const Rect& place) const {
    const Vec2 size = Canvas::Size() * Canvas::Scale();
    const float edge = kGap * Canvas::Scale();
    double cost = (Area(place) - Area(place.Intersection({edge, edge, size.x - 2 * edge, size.y - 2 * edge}))) * kMust;
    for (const auto& [rect, weight] : _Kept) cost += Area(place.Intersection(rect)) * weight;
    return cost;
  }

 private:
  std::vector<std::pair<Rect, double>> _Kept;
};

// What a lifted control shows, but for the frame's own: its labels, and, with their own weight, its pictures and
// controls, and the labels of the framed control, if one is named.
void AddShownIn(SceneObject& lifted, const SceneObject& frame, Keep& keep, double pictures,
                const SceneObject* framed = nullptr) {
  for (SceneObject* object : lifted.Subtree()) {
    if (object->IsWithin(frame)) continue;
    const Text* text = object->Peek<Text>();
    const Image* image = object->Peek<Image>();
    const bool label = text && !text->GetText().empty();
    if (!label && !(image && image->HasPicture()) && !object->Peek<Widget>()) continue;
    RectTransform& rect = RectTransform::Of(*object);
    const bool own = framed && object->IsWithin(*framed);
    if (rect.IsShown()) keep.Add(rect.VisibleRect(), label && !own ? kMust : pictures);
  }
}

// The outermost window that holds the control, or all that the control stands in. A panel at the screen's side that
// is lifted whole with the control has nothing of its own round it, but the screen beside it: then what is round it is
// all that it stands in, as for a panel of no window.
SceneObject& WindowOf(SceneObject& control, const SceneObject* sub) {
  SceneObject* window = &control.Root();
  for (SceneObject* object = &control; object; object = object->Parent()) {
    if (object->Peek<WindowBase>()) window = object;
  }
  const WindowFrame* frame = sub ? sub->Peek<WindowFrame>() : nullptr;
  const bool sidePanelLifted = frame && frame->PanelSide() != WindowFrame::Side::None && sub->Parent() == window;
  return sidePanelLifted ? control.Root() : *window;
}

// The labels and buttons of the window round the framed control, dimmed under the mask; not those of the framed or
// lifted control, nor the overlay's own, nor a backdrop that spans the framed control (such as the touch block over a
// step's dim in its first moment).
void AddDimmedRound(SceneObject& target, const SceneObject* sub, const SceneObject& overlay, Keep& keep) {
  const Rect framed = RectTransform::Of(target).ScreenRect();
  for (SceneObject* object : WindowOf(target, sub).Subtree()) {
    const Text* text = object->Peek<Text>();
    if (!(text && !text->GetText().empty()) && !object->Peek<LabelledWidget>()) continue;
    if (object->IsWithin(target) || object->IsWithin(overlay) || (sub && object->IsWithin(*sub))) continue;
    RectTransform& rect = RectTransform::Of(*object);
    if (!rect.IsShown()) continue;
    const Rect shown = rect.VisibleRect();
    if (shown.Intersection(framed) != framed) keep.Add(shown, kDimmed);
  }
}

// The order that a control is drawn in: that of the nearest canvas round it with an order of its own.
int DrawOrderOf(const SceneObject& control) {
  for (const SceneObject* object = &control; object; object = object->Parent()) {
    if (const Canvas* canvas = object->Peek<Canvas>(); canvas && canvas->HasOwnOrder()) return canvas->SortOrder();
  }
  return 0;
}

// The shown labels of the head-up panels and the open windows anywhere on the screen, dimmed under the mask, the lines
// that a tapped control has just opened among them (a skill's brief); not the names that stand over the world below
// them, nor the framed or lifted control's, nor the overlay's own.
std::vector<Ref<SceneObject>> DimmedLabels(const SceneObject& target, const SceneObject* sub,
                                           const SceneObject& overlay) {
  std::vector<Ref<SceneObject>> labels;
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      const Text* text = object->Peek<Text>();
      if (!text || text->GetText().empty() || DrawOrderOf(*object) <= kWorldTextOrder) continue;
      if (object->IsWithin(target) || object->IsWithin(overlay) || (sub && object->IsWithin(*sub))) continue;
      if (RectTransform::Of(*object).IsShown()) labels.emplace_back(object);
    }
  }
  return labels;
}

// The places of a piece's size beside `around`, `gap` away: below, above, right and left, each both lined up with
// where the piece stands and centred on `around`.
std::vector<Rect> PlacesBeside(const Rect& around, const Rect& piece, float gap) {
  const Vec2 size = piece.Size();
  std::vector<Rect> places;
  for (const float x : {piece.x, around.Center().x - size.x / 2}) {
    places.push_back({x, around.y - gap - size.y, size.x, size.y});
    places.push_back({x, around.Max().y + gap, size.x, size.y});
  }
  for (const float y : {piece.y, around.Center().y - size.y / 2}) {
    places.push_back({around.Max().x + gap, y, size.x, size.y});
    places.push_back({around.x - gap - size.x, y, size.x, size.y});
  }
  return places;
}

// Slid along the screen's edge until it lies whole on the screen, as far as it fits.
Rect OnScreen(Rect place) {
  const Vec2 size = Canvas::Size() * Canvas::Scale();
  const float edge = kGap * Canvas::Scale();
  place.x = std::clamp(place.x, edge, std::max(edge, size.x - edge - place.width));
  place.y = std::clamp(place.y, edge, std::max(edge, size.y - edge - place.height));
  return place;
}

void MoveBy(RectTransform& rect, Vec2 delta) { rect.MoveTo(rect.ScreenPosition() + delta); }

// The piece goes where it covers least of what it keeps clear of: where its layout put it, or beside one of `arounds`,
// of equals the one nearest to `near`. The pieces after it keep clear of it.
Rect PlaceClear(SceneObject& piece, Vec2 home, const std::vector<Rect>& arounds, const Keep& keep,
                std::optional<Vec2> near = {}) {
  RectTransform& rect = RectTransform::Of(piece);
  rect.SetOffset(home);
  const Rect at = rect.ScreenRect();
  Rect best = at;
  double lowest = keep.Cost(at);
  for (const Rect& around : arounds) {
    for (const Rect& beside : PlacesBeside(around, at, kGap * Canvas::Scale())) {
      const Rect place = OnScreen(beside);
      const double cost = keep.Cost(place) + glm::distance(place.Center(), near.value_or(at.Center())) * kAway;
      if (cost < lowest) std::tie(best, lowest) = std::tuple(place, cost);
    }
  }
  MoveBy(rect, best.Min() - at.Min());
  return rect.ScreenRect();
}

// A piece that still covers something moves to the nearest place on the screen, in steps of a few units, where it
// covers less.
Rect SlideClear(SceneObject& piece, const Keep& keep) {
  constexpr float kStep = 12;
  RectTransform& rect = RectTransform::Of(piece);
  const Rect at = rect.ScreenRect();
  double lowest = keep.Cost(at);
  if (lowest == 0) return at;
  const Vec2 screen = Canvas::Size() * Canvas::Scale();
  const float step = kStep * Canvas::Scale(), edge = kGap * Canvas::Scale();
  Rect best = at;
  for (float y = edge; y + at.height <= screen.y - edge; y += step) {
    for (float x = edge; x + at.width <= screen.x - edge; x += step) {
      const Rect place{x, y, at.width, at.height};
      const double cost = keep.Cost(place) + glm::distance(place.Center(), at.Center()) * kAway;
      if (cost < lowest) std::tie(best, lowest) = std::tuple(place, cost);
    }
  }
  MoveBy(rect, best.Min() - at.Min());
  return rect.ScreenRect();
}

// The other controls on the screen that a hand might seem to point at, all that takes a tap but a list that scrolls:
// every shown one but the framed control, what
// it holds and what holds it, the overlay's own, a backdrop that spans the framed control, and those that the window
// round the framed control, or else the control lifted behind it, hides beneath it.
std::vector<Rect> ControlsBeside(SceneObject& target, SceneObject* sub, const Rect& held, const SceneObject& overlay) {
  SceneObject* window = &target;
  while (window && !window->Peek<WindowBase>()) window = window->Parent();
  if (!window) window = sub;
  const Rect hiding = window ? ShownRect(*window) : Rect{};
  std::vector<Rect> controls;
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      if (!object->Peek<PointerHandler>() || object->Peek<ScrollView>() || DrawOrderOf(*object) <= kWorldTextOrder) {
        continue;
      }
      if (object->IsWithin(target) || target.IsWithin(*object) || object->IsWithin(overlay)) continue;
      RectTransform& rect = RectTransform::Of(*object);
      if (!rect.IsShown()) continue;
      const Rect shown = rect.VisibleRect();
      if (shown.Empty() || shown.Intersection(held) == held) continue;
      if (!(window && object->IsWithin(*window)) && hiding.Contains(shown.Center())) continue;
      controls.push_back(shown);
    }
  }
  return controls;
}

// A hand at that place reads as pointing at another control where it covers one as much as the framed control, or
// covers one at all while it only touches the framed control.
bool Misleads(const Rect& place, const Rect& held, const std::vector<Rect>& controls) {
  const double own = Area(place.Intersection(held));
  return std::ranges::any_of(controls, [&](const Rect& control) {
    const Rect both = place.Intersection(control);
    return both.width > 4 && both.height > 4 && Area(both) >= own;
  });
}

// The hand points right from the frame's left, as its layout put it. Where it would cover less elsewhere, it points
// from the right, from below or from above, turned towards the frame and as far from it; on each side it may slide
// along the frame as far as its middle still faces it, and reach into the frame's margin up to the control. Where
// other controls stand close round the framed one, as the slots of a bag do, it stands on one of the control's corners
// instead, turned aslant towards its middle, so that it covers more of the framed control than of any other. A place
// that reads as pointing at another control, or that covers half of the framed one, is taken only where no other is
// left, and one that leaves the screen never while one on it is left.
// The hand's layout puts it beside its frame; `framed` is what it points at, the frame or another control, and the
// hand starts beside that as it would beside the frame.
Rect PointHand(SceneObject& hand, Vec2 home, const Rect& frame, const Rect& framed, const Rect& held, const Keep& keep,
               const std::vector<Rect>& controls) {
  RectTransform& rect = RectTransform::Of(hand);
  const Vec3 axis(0, 0, 1);
  const Quat none(1, 0, 0, 0), quarter = glm::angleAxis(glm::half_pi<float>(), axis);
  rect.SetOffset(home);
  hand.SetLocalRotation(none);
  hand.SetLocalScale(Vec3(1));
  MoveBy(rect, {framed.x - frame.x, framed.Center().y - frame.Center().y});
  const Rect at = rect.ScreenRect();
  const float reach = framed.x - at.Max().x;
  const Vec2 size = at.Size(), margin = glm::max((framed.Size() - held.Size()) / 2.F, Vec2(0));
  struct Pose {
    Quat turn;
    Vec3 scale;
  };
  struct Choice {
    Pose pose;
    Vec2 corner;  // Of the unturned hand's box.
    double cost;
  };
  // Leaving the screen weighs more than anything it may cover; pointing elsewhere or hiding the control it points at,
  // as much as covering what must stay in sight.
  const Vec2 screen = Canvas::Size() * Canvas::Scale();
  const auto costOf = [&](const Rect& place) {
    const bool whole = place.x >= 0 && place.y >= 0 && place.Max().x <= screen.x && place.Max().y <= screen.y;
    const bool hides = Area(place.Intersection(held)) * 2 >= Area(held);
    return keep.Cost(place) + (Misleads(place, held, controls) || hides ? Area(place) * kMust : 0) +
           (whole ? 0 : Area(place) * kMust * kMust);
  };
  Choice chosen{{none, Vec3(1)}, at.Min(), costOf(at)};
  const auto consider = [&](const Pose& pose, Vec2 corner, const Rect& place) {
    const double cost = costOf(place);
    if (cost < chosen.cost) chosen = {pose, corner, cost};
  };
  struct Side {
    Vec2 corner;
    Pose pose;
    Vec2 toward;  // From the hand to the frame.
  };
  const Vec2 middle = framed.Center() - size / 2.F;
  const Side sides[] = {
      {at.Min(), {none, Vec3(1)}, {1, 0}},
      {{framed.Max().x + reach, at.y}, {none, Vec3(-1, 1, 1)}, {-1, 0}},
      {{middle.x, framed.y - reach - size.y}, {quarter, Vec3(1)}, {0, 1}},
      {{middle.x, framed.Max().y + reach}, {glm::inverse(quarter), Vec3(1)}, {0, -1}},
  };
  for (const Side& side : sides) {
    const Vec2 slide(std::abs(side.toward.y), std::abs(side.toward.x));
    const float room = glm::dot(framed.Size(), slide) / 2, into = glm::dot(margin, glm::abs(side.toward));
    for (const float in : {0.F, into}) {
      for (const float along : {0.F, size.x / 2, -size.x / 2, room, -room}) {
        if (std::abs(along) > room) continue;
        const Vec2 place = side.corner + slide * along + side.toward * in;
        consider(side.pose, place, {place.x, place.y, size.x, size.y});
      }
    }
  }
  // On a corner the turned hand's box is centred on the control's corner, its finger inside the control: from a corner
  // on the left the hand is turned an eighth up or down, from one on the right it is mirrored first.
  const float eighth = glm::quarter_pi<float>(), aslant = size.x * std::numbers::sqrt2_v<float>;
  const struct {
    Vec2 corner;
    Pose pose;
  } corners[] = {
      {held.Min(), {glm::angleAxis(eighth, axis), Vec3(1)}},
      {{held.x, held.Max().y}, {glm::angleAxis(-eighth, axis), Vec3(1)}},
      {held.Max(), {glm::angleAxis(eighth, axis), Vec3(-1, 1, 1)}},
      {{held.Max().x, held.y}, {glm::angleAxis(-eighth, axis), Vec3(-1, 1, 1)}},
  };
  // At the screen's edge it slides in, further over the control; where that covers half of it, it is taken only
  // where no other place is left.
  for (const auto& [corner, pose] : corners) {
    const Rect place = OnScreen({corner.x - aslant / 2, corner.y - aslant / 2, aslant, aslant});
    consider(pose, place.Center() - size / 2.F, place);
  }
  hand.SetLocalRotation(chosen.pose.turn);
  hand.SetLocalScale(chosen.pose.scale);
  // A turned hand turns about its middle: the middle goes where the unturned box's middle would stand.
  const Vec2 centre = chosen.corner + size / 2.F;
  MoveBy(rect, centre - rect.ScreenRect().Center());
  return rect.ScreenRect();
}

// The banner stands at `stay` while that covers nothing that it keeps clear of; else it moves where it covers less,
// beside the lifted control or near its layout's place, if there is such a place.
Rect LayBanner(SceneObject& banner, Vec2 home, Vec2 stay, const Rect& lifted, const Keep& keep) {
  RectTransform& rect = RectTransform::Of(banner);
  rect.SetOffset(stay);
  if (const double covered = keep.Cost(rect.ScreenRect()); covered > 0) {
    PlaceClear(banner, home, {lifted}, keep);
    if (keep.Cost(SlideClear(banner, keep)) >= covered) rect.SetOffset(stay);
  }
  return rect.ScreenRect();
}

// Whether a shown line of the frame names the control by its label.
bool LineNames(SceneObject& frame, SceneObject& control) {
  const Ref<Text> label = control.GetInChildren<Text>();
  if (!label || label->GetText().empty()) return false;
  for (SceneObject* box : frame.Subtree()) {
    if (!box->Name().ends_with("Guide") || !box->ActiveInHierarchy()) continue;
    const Ref<Text> line = box->GetInChildren<Text>();
    if (line && line->PlainText().find(label->PlainText()) != std::string::npos) return true;
  }
  return false;
}

// Back under the overlay, hidden, as laid out.
void PutFrameHome(SceneObject& frame, SceneObject& home) {
  frame.SetActive(false);
  frame.SetParent(&home);
  frame.SetLocalScale(Vec3(1));
}

void PlaceFrame(SceneObject& frame, SceneObject& target, Vec2 addSize) {
  frame.SetParent(&target);
  RectTransform& rect = RectTransform::Of(frame);
  rect.SetAnchor(Anchor{});
  rect.SetOffset({0, 0});
  frame.SetLocalScale(Vec3(1));
  rect.SetSize(RectTransform::Of(target).Size() + addSize);
  // Drawn apart, just above the control, so that a list that cuts off what leaves it does not cut the frame.
  frame.GetOrAdd<Canvas>().SetSortOrder(DrawOrderOf(target) + 1);
  // A control at the screen's edge is framed up to the edge.
  const Rect shown = rect.ScreenRect();
  const Vec2 screen = Canvas::Size() * Canvas::Scale();
  const Vec2 low = glm::max(-shown.Min(), Vec2(0)), high = glm::max(shown.Max() - screen, Vec2(0));
  if (low == Vec2(0) && high == Vec2(0)) return;
  rect.SetSize(rect.Size() - (low + high) / Canvas::Scale());
  rect.SetOffset((low - high) / 2.F / Canvas::Scale());
}

}  // namespace

Ref<SceneObject> FindControl(std::string_view path) {
  size_t slash = path.find('/');
  Ref<SceneObject> found = SceneObject::FindAnywhere(path.substr(0, slash));
  while (found && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    found = part.starts_with('#') ? RowOf(*found, part.substr(1)) : found->Find(part);
  }
  return found && found->ActiveInHierarchy() ? found : nullptr;
}

void FrameOver(SceneObject& frame, SceneObject& target, Vec2 addSize) {
  // The frame's animation starts over on each control that it lands on.
  const Ref<GuideFocusEffect> animation = frame.Get<GuideFocusEffect>();
  if (animation) animation->OffAni();
  PlaceFrame(frame, target, addSize);
  if (animation) animation->OnAni();
}

Rect ShownRect(SceneObject& control) {
  for (SceneObject* child : control.Children()) {
    if (!child->ActiveSelf() || !child->Get<WindowFrame>()) continue;
    Rect panel;
    for (SceneObject* part : child->Children()) {
      if (part->ActiveSelf()) panel = panel.Union(RectTransform::Of(*part).ScreenRect());
    }
    if (!panel.Empty()) return panel;
  }
  return RectTransform::Of(control).ScreenRect();
}

void ClearOfFocus::Lay(SceneObject& frame, SceneObject& home, SceneObject& target, SceneObject* sub) {
  const Rect framed = RectTransform::Of(frame).ScreenRect();
  const Rect lifted = sub ? framed.Union(ShownRect(*sub)) : framed;
  // The title and the next button keep off the lifted control altogether; the hand points at the framed control and
  // the line's box stands beside it, in among what is lifted with it, and rather clear of what is dimmed round it.
  Keep laid, dimmed;
  laid.Add(framed, kMust);
  AddDimmedRound(target, sub, home, dimmed);
  // The next button would rather not lie over the panels' and windows' labels either, such as a tooltip that the last
  // tap opened at its place: it may step aside of what it would cover. The title does so only where it has to move.
  Keep labels;
  const std::vector<Ref<SceneObject>> shown = DimmedLabels(target, sub, home);
  for (const Ref<SceneObject>& label : shown) labels.Add(RectTransform::Of(*label).VisibleRect(), kDimmed);
  const auto layOff = [&](SceneObject& piece) {
    Keep keep = laid;
    keep.Add(lifted, kMust);
    keep.AddAll(labels);
    PlaceClear(piece, HomeOf(piece), {lifted}, keep);
    return SlideClear(piece, keep);
  };
  // A line that tells the player to tap the next button ("Tap Next.") has the hand point at that button rather than at
  // the framed control, which it keeps clear of; the button is laid first.
  const Ref<SceneObject> next = home.Find("NextTouchObj");
  Ref<Button> nextButton = next && next->ActiveInHierarchy() ? next->GetInChildren<Button>() : nullptr;
  if (nextButton && !LineNames(frame, nextButton->Object())) nextButton = nullptr;
  if (nextButton) laid.Add(layOff(*next), kMust);
  Rect pointer;
  if (const auto hand = frame.Find("Hand"); hand && hand->ActiveInHierarchy()) {
    // The hand points in among the lifted control's pictures, and rather hides none of its labels; it covers the
    // framed control only where it cannot point from beside it.
    SceneObject& aim = nextButton ? nextButton->Object() : target;
    const Rect held = ShownRect(aim);
    Keep keep = dimmed;
    keep.Add(held, kDimmed);
    if (sub) AddShownIn(*sub, frame, keep, kPicture, &target);
    if (nextButton) keep.Add(lifted, kMust);
    pointer = PointHand(*hand, HomeOf(*hand), framed, nextButton ? held : framed, held, keep,
                        ControlsBeside(aim, nextButton ? nullptr : sub, held, home));
    laid.Add(pointer, kMust);
  }
  if (!nextButton && next && next->ActiveInHierarchy()) laid.Add(layOff(*next), kMust);
  if (const auto title = home.Find("TutorialTitle"); title && !title->Get<Text>()->GetText().empty()) {
    // A step's banner stands in one place for the whole step: where it stood for the step's last control, while that
    // is clear of this one and of what is lifted with it. A new step's starts at its layout's place. It keeps clear,
    // too, of the labels of the panels and windows shown round it, such as a tooltip or a popup, whether it opened
    // before the step began or since, or a level-up banner, and of the controls shown on the screen, which the step
    // may need next (the quick bar's slots, beside the one framed).
    SceneObject& banner = *title->Parent();
    const std::string& text = title->Get<Text>()->GetText();
    const bool sameStep = _Banner.title == text;
    Keep keep = laid;
    keep.Add(lifted, kMust);
    for (const Ref<SceneObject>& label : shown) keep.Add(RectTransform::Of(*label).VisibleRect(), kMust);
    std::erase_if(_Notices, [](const Ref<SceneObject>& notice) { return !notice || !notice->ActiveInHierarchy(); });
    for (const Ref<SceneObject>& notice : _Notices) keep.Add(RectTransform::Of(*notice).ScreenRect(), kMust);
    // A control's box counts less its edge, so that a banner touching one still stands.
    const float edge = kTouch * Canvas::Scale();
    for (const Rect& control : ControlsBeside(target, sub, framed, home)) {
      keep.Add({control.x + edge, control.y + edge, control.width - 2 * edge, control.height - 2 * edge}, kMust);
    }
    const Vec2 laidOut = HomeOf(banner);
    laid.Add(LayBanner(banner, laidOut, sameStep ? _Banner.offset : laidOut, lifted, keep), kMust);
    _Banner.title = text;
    _Banner.offset = RectTransform::Of(banner).Offset();
  }
  for (SceneObject* box : frame.Subtree()) {
    if (box == &frame || !box->Name().ends_with("Guide") || !box->ActiveInHierarchy()) continue;
    Keep keep = laid;
    keep.AddAll(dimmed);
    if (sub) AddShownIn(*sub, frame, keep, kMust);
    // A line that leaves its place stands as close to what it tells of as it can.
    laid.Add(PlaceClear(*box, HomeOf(*box), {framed.Union(pointer), lifted.Union(pointer)}, keep, framed.Center()),
             kMust);
  }
}

void ClearOfFocus::KeepClearOf(Ref<SceneObject> notice) {
  if (notice && std::ranges::find(_Notices, notice) == _Notices.end()) _Notices.push_back(std::move(notice));
}

Vec2 ClearOfFocus::HomeOf(SceneObject& piece) {
  const auto known = std::ranges::find_if(_Homes, [&](const auto& home) { return home.first == &piece; });
  if (known != _Homes.end()) return known->second;
  return _Homes.emplace_back(&piece, RectTransform::Of(piece).Offset()).second;
}

void FocusMask::Pick(Ref<SceneObject> target, Ref<SceneObject> sub, std::function<void()> lifted) {
  Finish();
  // A focus that was not given back first is given back now, so that no lift is left behind.
  Lower(_Sub);
  Lower(_Target);
  _Target = {.object = target};
  _Sub = {.object = sub};
  _Down = false;
  _Pending = [this, lifted = std::move(lifted)] {
    if (!_Down) PutDown(false);
    if (lifted) lifted();
  };
  _Waiting = After(_Owner, kLiftDelay, [this] { Finish(); });
}

void FocusMask::Finish() {
  _Waiting.Cancel();
  if (auto pending = std::exchange(_Pending, nullptr)) pending();
}

void FocusMask::Return(bool reshow) {
  if (!_Target.object && !_Sub.object) return;
  Finish();
  Lower(_Sub);
  _Sub = {};
  const Ref<SceneObject> target = _Target.object;
  Lower(_Target);
  _Target = {};
  // A control that its window has hidden meanwhile (a side panel closed with its window) stays hidden.
  if (!target || !target->ActiveSelf()) return;
  if (!reshow) return;
  target->SetActive(false);
  target->SetActive(true);
}

void FocusMask::PutDown(bool down) {
  _Down = down;
  if (down) {
    Lower(_Sub, true);
    Lower(_Target, true);
  } else if (!_Pending) {
    if (_Sub.object) Raise(_Sub, _Orders.sub);
    if (_Target.object) Raise(_Target, _Orders.target);
  }
}

void FocusMask::Refresh() {
  if (_Target.lifted && _Target.object) Raise(_Target, _Orders.target);
}

void FocusMask::Raise(Lift& lift, int order) {
  if (!lift.lifted && !lift.added) {
    if (const auto own = lift.object->Get<Canvas>()) {
      if (own->HasOwnOrder()) lift.ownOrder = own->SortOrder();
    } else {
      lift.added = &lift.object->Add<Canvas>();
    }
  }
  lift.lifted = true;
  const Ref<Canvas> canvas = lift.added ? lift.added : lift.object->Get<Canvas>();
  if (canvas) canvas->SetSortOrder(order);
}

void FocusMask::Lower(Lift& lift, bool putDown) {
  if (!lift.object) return;
  if (lift.added) {
    lift.added->SetSortOrder(std::nullopt);
    // Put down for a moment, the control keeps the canvas that the lift gave it, which would go only at the frame's
    // end: a lift again in the same frame takes it up again rather than a canvas on its way out.
    if (!putDown) std::exchange(lift.added, nullptr)->DestroyComponent();
  } else if (const auto own = lift.object->Get<Canvas>(); own && lift.lifted) {
    own->SetSortOrder(lift.ownOrder);
  }
  lift.lifted = false;
}

void FrameKeeper::Keep(SceneObject& frame, SceneObject& home, std::function<void()> hidden) {
  _Frame = &frame;
  _Home = &home;
  _Hidden = std::move(hidden);
}

void FrameKeeper::Release() {
  _Frame = _Home = nullptr;
  _Hidden = nullptr;
  DestroyComponent();
}

void FrameKeeper::OnDisable() {
  if (_Frame && _Hidden) _Hidden();
}

void FrameKeeper::OnDestroy() {
  if (_Frame && _Home && _Frame->IsWithin(Object())) PutFrameHome(*_Frame, *_Home);
}

FramedFocus::FramedFocus(Component& owner, FocusMask::Orders orders, Control<SceneObject>& frame,
                         Control<SceneObject>& home)
    : _Mask(owner, orders), _Frame(frame), _Home(home) {
  Hear<HeadUpNoticeShown>(&owner, [this](const HeadUpNoticeShown& shown) {
    _Clear.KeepClearOf(shown.notice);
    if (_Mask.Target() && _Frame->ActiveSelf()) Lay();
  });
}

void FramedFocus::Pick(Ref<SceneObject> target, Ref<SceneObject> sub, bool withFrame, std::function<void()> framed) {
  if (!target) return;
  _FramePutAway = _PutAwayOnLift = false;
  BackButtonManager::Instance()->Lock();
  if (const auto keeper = std::exchange(_Keeper, nullptr)) keeper->Release();
  if (withFrame) {
    _Keeper = &target->Add<FrameKeeper>();
    _Keeper->Keep(*_Frame, *_Home, TargetHidden);
  }
  _Mask.Pick(target, sub, [this, target, withFrame, framed = std::move(framed)] {
    if (!withFrame || !target) return _Frame->SetActive(false);
    FrameOver(*_Frame, *target, AddSize);
    if (framed) framed();
    // An overlay put away before the lift keeps its frame until it is shown again.
    if (std::exchange(_PutAwayOnLift, false)) {
      _FramePutAway = true;
      return _Frame->SetActive(false);
    }
    _Frame->SetActive(true);
    Lay();
  });
}

void FramedFocus::ShowFrame(bool shown) {
  if (!_Mask.Target()) return;
  _Mask.PutDown(!shown);
  if (!shown) {
    _PutAwayOnLift = true;  // for a lift still to come
    if (_Frame->ActiveSelf()) {
      _FramePutAway = true;
      _Frame->SetActive(false);
    }
    return;
  }
  _PutAwayOnLift = false;
  if (std::exchange(_FramePutAway, false)) {
    _Frame->SetActive(true);
    Lay();
  }
}

void FramedFocus::Lay() { _Clear.Lay(*_Frame, *_Home, *_Mask.Target(), _Mask.Sub() ? &*_Mask.Sub() : nullptr); }

void FramedFocus::Return(bool reshow) {
  _FramePutAway = _PutAwayOnLift = false;
  BackButtonManager::Instance()->UnLock();
  if (!_Mask.Target()) return;
  _Mask.Finish();
  if (const auto keeper = std::exchange(_Keeper, nullptr)) keeper->Release();
  PutFrameHome(*_Frame, *_Home);
  _Mask.Return(reshow);
}

}  // namespace farland
