#include "tests/scenarios/guide_overlay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"
#include "ui/features/mission/focus_mask.h"

namespace farland {
namespace {

struct Piece {
  std::string name;
  Rect rect;
  bool label = false;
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
std::vector<Piece> ShownIn(SceneObject& sub, const SceneObject& frame) {
  std::vector<Piece> shown;
  for (SceneObject* object : sub.Subtree()) {
    if (object->IsWithin(frame) || !Shown(*object)) continue;
    const auto text = object->Peek<Text>();
    const auto image = object->Peek<Image>();
    const bool label = text && !text->GetText().empty();
    if (label || (image && image->HasPicture()) || object->Peek<Widget>()) {
      const Rect rect = RectTransform::Of(*object).VisibleRect();
      if (!rect.Empty()) shown.push_back({object->Path(), rect, label});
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

// The labels that the panels and windows show under the mask, above the names over the world: not the overlay's
// own, nor those of the framed or lifted control.
std::vector<Piece> DimmedLabels(const SceneObject& overlay, const SceneObject& target, const SceneObject* sub) {
  constexpr int kWorldTextOrder = 5;
  std::vector<Piece> labels;
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      const auto text = object->Peek<Text>();
      if (!text || text->GetText().empty() || !Shown(*object) || DrawOrderOf(*object) <= kWorldTextOrder) continue;
      if (object->IsWithin(overlay) || object->IsWithin(target) || (sub && object->IsWithin(*sub))) continue;
      const Rect rect = RectTransform::Of(*object).VisibleRect();
      if (!rect.Empty()) labels.push_back({object->Path(), rect, true});
    }
  }
  return labels;
}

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
  const Rect framed = RectTransform::Of(*frame()).ScreenRect(), held = RectTransform::Of(*target).ScreenRect();
  // The frame shows whole, also round a control in a list that clips.
  const Rect seen = RectTransform::Of(*frame()).VisibleRect();
  EXPECT_TRUE(seen.width >= framed.width - 1 && seen.height >= framed.height - 1)
      << "the frame shows " << seen.width << "x" << seen.height << " of " << framed.width << "x" << framed.height;
  const Rect screen{0, 0, Canvas::Size().x * Canvas::Scale(), Canvas::Size().y * Canvas::Scale()};
  const std::vector<Piece> behind = sub ? ShownIn(*sub, *frame()) : std::vector<Piece>{};
  // A title that stands over the lifted control is drawn over it, not hidden beneath.
  if (const auto title = root->Find("TutorialTitleObj"); sub && title && Shown(*title)) {
    if (Covers(RectTransform::Of(*title).ScreenRect(), ShownRect(*sub))) {
      EXPECT_GT(DrawOrderOf(*title), DrawOrderOf(*sub)) << "the title is hidden under " << sub->Name();
    }
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    EXPECT_TRUE(piece.rect.x >= -0.5F && piece.rect.y >= -0.5F && piece.rect.Max().x <= screen.Max().x + 0.5F &&
                piece.rect.Max().y <= screen.Max().y + 0.5F)
        << Told(piece) << " leaves the screen";
    // The hand may reach into the frame's margin, up to the control.
    const Rect& kept = piece.name == "the hand" ? held : framed;
    EXPECT_FALSE(Covers(piece.rect, kept)) << Told(piece) << " covers the framed " << target->Name();
    // The hand points in among the lifted control's pictures and buttons, but hides none of its labels.
    for (const Piece& shown : behind) {
      if (piece.name == "the hand" && !shown.label) continue;
      EXPECT_FALSE(Covers(piece.rect, shown.rect, shown.label)) << Told(piece) << " covers " << Told(shown);
    }
    // The title stands clear of the labels round it, such as a tooltip that the last tap opened where it would stand.
    if (piece.name == "the title") {
      for (const Piece& label : DimmedLabels(*root, *target, sub.Get())) {
        EXPECT_FALSE(Covers(piece.rect, label.rect, true)) << Told(piece) << " covers " << Told(label);
      }
    }
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(Covers(piece.rect, pieces[j].rect)) << Told(piece) << " covers " << Told(pieces[j]);
    }
  }
}

}  // namespace farland
