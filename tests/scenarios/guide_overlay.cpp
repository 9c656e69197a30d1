#include "tests/scenarios/guide_overlay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

struct Piece {
  std::string name;
  Rect rect;
  bool label = false;
  bool framed = false;  // The framed control's own.
  const SceneObject* object = nullptr;
};

bool Shown(SceneObject& object) { return RectTransform::Of(object).IsShown(); }

// More than a touch at the edge. A label's box holds no ink in the quarter of its height above and below its letters.
bool Covers(const Rect& a, const Rect& b, bool label = false) {
  const Rect both = a.Intersection(b);
  return both.width > 4 && both.height > (label ? std::max(4.F, b.height / 4) : 4.F);
}

std::string Told(const Piece& piece) {
  return fmt::format("{} ({:.0f}, {:.0f} {:.0f}x{:.0f})", piece.name, piece.rect.x, piece.rect.y, piece.rect.width,
                     piece.rect.height);
}

// What the overlay lays out on the screen for this focus.
std::vector<Piece> PiecesOf(SceneObject& overlay, SceneObject& target) {
  std::vector<Piece> pieces;
  const auto add = [&](std::string name, SceneObject& object) {
    pieces.push_back({std::move(name), RectTransform::Of(object).ScreenRect()});
  };
  for (SceneObject* child : target.Children()) {
    if (child->Name() != "FocusEffect" || !Shown(*child)) continue;
    if (const auto hand = child->Find("Hand"); hand && Shown(*hand)) add("the hand", *hand);
    for (SceneObject* part : child->Subtree()) {
      if (part != child && part->Name().ends_with("Guide") && Shown(*part)) add(part->Name(), *part);
    }
  }
  if (const auto title = overlay.Find("TutorialTitle")) {
    if (Shown(*title) && !title->Get<Text>()->GetText().empty()) add("the title", *title->Parent());
  }
  if (const auto next = overlay.Find("NextTouchObj"); next && Shown(*next)) {
    for (const Ref<Button>& button : next->GetAllInChildren<Button>()) {
      if (Shown(button->Object())) add(button->Object().Name(), button->Object());
    }
  }
  return pieces;
}

// What the lifted control behind the framed one shows: its labels, pictures and controls, but for the frame's own.
std::vector<Piece> ShownIn(SceneObject& sub, const SceneObject& frame, const SceneObject& target) {
  std::vector<Piece> shown;
  for (SceneObject* object : sub.Subtree()) {
    if (object->IsWithin(frame) || !Shown(*object)) continue;
    const auto text = object->Peek<Text>();
    const auto image = object->Peek<Image>();
    const bool label = text && !text->GetText().empty();
    if (label || (image && image->HasPicture()) || object->Peek<Widget>()) {
      const Rect rect = RectTransform::Of(*object).VisibleRect();
      if (!rect.Empty()) shown.push_back({object->Path(), rect, label, object->IsWithin(target)});
    }
  }
  return shown;
}

// The order of the nearest canvas round it with an order of its own.
int DrawOrderOf(const SceneObject& object) {
  for (const SceneObject* at = &object; at; at = at->Parent()) {
    if (const Canvas* canvas = at->Peek<Canvas>(); canvas && canvas->HasOwnOrder()) return canvas->SortOrder();
  }
  return 0;
}

// Every other shown control that a hand could seem to point at, all that takes a tap but a list that scrolls: not the
// framed one, what it holds or what holds it,
// the overlay's own, nor a backdrop that spans the framed control.
std::vector<Piece> ControlsBeside(const SceneObject& overlay, SceneObject& target, const Rect& held, SceneObject* sub) {
  // The window round the framed control, and the control lifted behind it, hide what stands beneath them.
  SceneObject* window = &target;
  while (window && !window->Peek<WindowBase>()) window = window->Parent();
  if (!window) window = sub;
  const Rect hiding = window ? ShownRect(*window) : Rect{};
  std::vector<Piece> controls;
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      if (!object->Peek<PointerHandler>() || object->Peek<ScrollView>() || !Shown(*object)) continue;
      if (DrawOrderOf(*object) <= 5) continue;
      if (object->IsWithin(target) || target.IsWithin(*object) || object->IsWithin(overlay)) continue;
      const Rect rect = RectTransform::Of(*object).VisibleRect();
      if (rect.Empty() || rect.Intersection(held) == held) continue;
      if (!(window && object->IsWithin(*window)) && hiding.Contains(rect.Center())) continue;
      controls.push_back({.name = object->Path(), .rect = rect, .object = object});
    }
  }
  return controls;
}

double Area(const Rect& rect) { return rect.Empty() ? 0 : static_cast<double>(rect.width) * rect.height; }

// The hand's finger points where its turn and its mirroring face.
void ExpectHandPointsAt(SceneObject& hand, const Piece& piece, const Rect& framed, const Rect& held,
                        const std::vector<Piece>& controls) {
  const Rect& at = piece.rect;
  const Vec2 apart = glm::max(glm::max(framed.Min() - at.Max(), at.Min() - framed.Max()), Vec2(0));
  EXPECT_LE(glm::length(apart), 3.F) << Told(piece) << " stands away from the frame";
  const Vec3 facing = hand.LocalRotation() * Vec3(hand.LocalScale().x < 0 ? -1 : 1, 0, 0);
  const Vec2 toward = glm::normalize(Vec2(facing));
  bool aimed = false;
  for (float along = 0; along < 3 * at.width && !aimed; along += 2) {
    const Vec2 point = at.Center() + toward * along;
    aimed = point.x >= framed.x - 1 && point.y >= framed.y - 1 && point.x <= framed.Max().x + 1 &&
            point.y <= framed.Max().y + 1;
  }
  EXPECT_TRUE(aimed) << Told(piece) << " points (" << toward.x << ", " << toward.y << ") away from the frame";
  // A hand that covers another control as much as the framed one reads as pointing there; one that covers half of
  // the framed control hides it.
  const double own = Area(at.Intersection(held));
  EXPECT_LT(own, Area(held) / 2) << Told(piece) << " hides " << Told({"the framed control", held});
  for (const Piece& control : controls) {
    if (Covers(at, control.rect)) {
      EXPECT_LT(Area(at.Intersection(control.rect)), own) << Told(piece) << " points at " << Told(control);
    }
  }
}

// The shown labels of the panels and windows on the screen, above the names over the world: not the overlay's own,
// nor the framed or lifted control's.
std::vector<Ref<SceneObject>> LabelsShown(const SceneObject& overlay, const SceneObject& target,
                                          const SceneObject* sub) {
  std::vector<Ref<SceneObject>> labels;
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      const auto text = object->Peek<Text>();
      if (!text || text->GetText().empty() || DrawOrderOf(*object) <= 5 || !Shown(*object)) continue;
      if (object->IsWithin(overlay) || object->IsWithin(target) || (sub && object->IsWithin(*sub))) continue;
      labels.emplace_back(object);
    }
  }
  return labels;
}

// Where the banner of the step with that title stood for the step's last control, in this test: the next test's
// driver may stand where the last one stood.
struct Banner {
  const testing::TestInfo* test = nullptr;
  const UiDriver* ui = nullptr;
  std::string title;
  Rect rect;
};
Banner lastBanner;

}  // namespace

void ExpectGuideClear(UiDriver& ui, std::string_view overlay, Ref<SceneObject> target, Ref<SceneObject> sub,
                      std::string_view picture) {
  ASSERT_TRUE(target);
  SCOPED_TRACE(target->Name());
  // The frame goes up a moment after the pick.
  const auto frame = [&]() -> SceneObject* {
    for (SceneObject* child : target->Children()) {
      if (child->Name() == "FocusEffect" && Shown(*child)) return child;
    }
    return nullptr;
  };
  for (int wait = 0; wait < 20 && !frame(); ++wait) ui.Run(0.05);
  ASSERT_TRUE(frame()) << "no frame over " << target->Name();
  if (!picture.empty()) ui.Screenshot(picture);
  const Ref<SceneObject> root = SceneObject::FindAnywhere(overlay);
  ASSERT_TRUE(root) << overlay;
  const std::vector<Piece> pieces = PiecesOf(*root, *target);
  // A frame stands with its overlay's dim round it; the tutorial's never on a control that takes no tap (a greyed
  // button), which the content guides may show before its turn.
  if (const auto mask = root->Find("Mask")) EXPECT_TRUE(Shown(*mask)) << "a frame without its dim";
  if (const auto* widget = target->Peek<Widget>(); widget && overlay == "Tutorial") {
    EXPECT_TRUE(widget->Interactable()) << "a greyed control framed";
  }
  const Rect framed = RectTransform::Of(*frame()).ScreenRect(), held = RectTransform::Of(*target).ScreenRect();
  // The frame shows whole, also round a control in a list that clips.
  const Rect seen = RectTransform::Of(*frame()).VisibleRect();
  EXPECT_TRUE(seen.width >= framed.width - 1 && seen.height >= framed.height - 1)
      << "the frame shows " << seen.width << "x" << seen.height << " of " << framed.width << "x" << framed.height;
  const Rect screen{0, 0, Canvas::Size().x * Canvas::Scale(), Canvas::Size().y * Canvas::Scale()};
  const std::vector<Piece> behind = sub ? ShownIn(*sub, *frame(), *target) : std::vector<Piece>{};
  // A title that stands over the lifted control is drawn over it, not hidden beneath.
  if (const auto title = root->Find("TutorialTitleObj"); sub && title && Shown(*title)) {
    if (Covers(RectTransform::Of(*title).ScreenRect(), ShownRect(*sub))) {
      EXPECT_GT(DrawOrderOf(*title), DrawOrderOf(*sub)) << "the title is hidden under " << sub->Name();
    }
  }
  const Rect lifted = sub ? framed.Union(ShownRect(*sub)) : framed;
  // A line that says to tap the next button ("Tap Next.") has the hand point at the button, and keep off the framed
  // control, which the line tells of.
  Ref<SceneObject> next;
  if (const auto shown = root->Find("NextTouchObj"); shown && Shown(*shown)) {
    for (const Ref<Button>& button : shown->GetAllInChildren<Button>()) {
      const auto label = button->Object().GetInChildren<Text>();
      const bool named = label && std::ranges::any_of(frame()->Subtree(), [&](SceneObject* box) {
                           const auto line = box->Name().ends_with("Desc") && Shown(*box) ? box->Peek<Text>() : nullptr;
                           return line && line->PlainText().find(label->PlainText()) != std::string::npos;
                         });
      if (Shown(button->Object()) && named) next = &button->Object();
    }
  }
  for (const Piece& piece : pieces) {
    if (piece.name == "the hand" && next) {
      const Rect button = ShownRect(*next);
      ExpectHandPointsAt(*frame()->Find("Hand"), piece, button, button, ControlsBeside(*root, *next, button, nullptr));
      EXPECT_FALSE(Covers(piece.rect, framed)) << Told(piece) << " covers the framed " << target->Name();
    } else if (piece.name == "the hand") {
      ExpectHandPointsAt(*frame()->Find("Hand"), piece, framed, ShownRect(*target),
                         ControlsBeside(*root, *target, held, sub.Get()));
    }
    // The step's banner keeps its place from control to control, unless that place would cover this one, what is
    // lifted with it, or a label of the panels and windows round it (a tooltip, a popup, whether it was up when the
    // step began or opened since), none of which it ever covers.
    if (piece.name != "the title") continue;
    const std::string title = root->Find("TutorialTitle")->Get<Text>()->GetText();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (lastBanner.test != test || lastBanner.ui != &ui || lastBanner.title != title) {
      lastBanner = {test, &ui, title, piece.rect};
    }
    std::vector<Piece> labels;
    for (const Ref<SceneObject>& label : LabelsShown(*root, *target, sub.Get())) {
      labels.push_back({label->Path(), RectTransform::Of(*label).VisibleRect(), true});
      EXPECT_FALSE(Covers(piece.rect, labels.back().rect, true)) << Told(piece) << " covers " << Told(labels.back());
    }
    // Nor does it lie over the controls shown round the framed one, which the step may need next (the quick bar's
    // other slots); over a window lifted whole it may stand, drawn above it.
    for (const Piece& control : ControlsBeside(*root, *target, framed, sub.Get())) {
      if (sub && control.object->IsWithin(*sub)) continue;
      EXPECT_FALSE(Covers(piece.rect, control.rect)) << Told(piece) << " covers " << Told(control);
    }
    const bool clear = std::ranges::none_of(
        labels, [&](const Piece& label) { return Covers(lastBanner.rect, label.rect, label.label); });
    if (clear && !Covers(lastBanner.rect, lifted)) {
      EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(piece.rect.Min() - lastBanner.rect.Min()), Vec2(1))))
          << Told(piece) << " has left " << Told({"its place", lastBanner.rect});
    }
    lastBanner.rect = piece.rect;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    EXPECT_TRUE(piece.rect.x >= -0.5F && piece.rect.y >= -0.5F && piece.rect.Max().x <= screen.Max().x + 0.5F &&
                piece.rect.Max().y <= screen.Max().y + 0.5F)
        << Told(piece) << " leaves the screen";
    // The hand points at the framed control from one of its sides or corners; the rest keep off it.
    if (piece.name != "the hand") {
      EXPECT_FALSE(Covers(piece.rect, framed)) << Told(piece) << " covers the framed " << target->Name();
    }
    // The hand points in among the lifted control's pictures and buttons, but hides none of its labels but the framed
    // control's own, over whose corner it may stand, and those beside the framed control where it points from beside
    // rather than hide it (a window's close button in the screen's corner, its count to the left and a tab below).
    const bool besideOnly = piece.name == "the hand" && !Covers(piece.rect, held);
    for (const Piece& shown : behind) {
      if (piece.name == "the hand" && (!shown.label || shown.framed || besideOnly)) continue;
      EXPECT_FALSE(Covers(piece.rect, shown.rect, shown.label)) << Told(piece) << " covers " << Told(shown);
    }
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      // The hand may stand on a corner of the next button that it points at.
      const bool pointedAt = next && piece.name == "the hand" && pieces[j].name == next->Name();
      if (!pointedAt) EXPECT_FALSE(Covers(piece.rect, pieces[j].rect)) << Told(piece) << " covers " << Told(pieces[j]);
    }
  }
}

void ForgetTheTitlesPlace() { lastBanner = {}; }

}  // namespace farland
