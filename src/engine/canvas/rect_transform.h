#pragma once

#include <glm/mat3x2.hpp>

#include "engine/canvas/layout_box.h"
#include "engine/scene/component.h"

namespace farland {

class Canvas;
class CanvasGroup;
class ClipMask;
class Graphic;
class PaintRecording;

// Maps an element's own units (from its top left corner, y down) to pixels from the screen's top left corner.
using Affine = glm::mat3x2;

// Where an element's drawing lies in what an element above it keeps: the quads [Begin, End) of that keeping.
struct KeptShare {
  uint64_t Keeping = 0;  // none
  uint32_t Begin = 0, End = 0;
};

// The rectangle of an interface element. Layout places it; the object's local position, scale and z rotation then
// move it from there. Sizes are in canvas units; screen points are pixels from the bottom left, like the input's.
class alignas(64) RectTransform : public Component, public LayoutBox {
 public:
  static RectTransform& Of(SceneObject& object) { return object.GetOrAdd<RectTransform>(); }
  static RectTransform& Of(const Component& component) { return Of(component.Object()); }

  // Out of line, for what it keeps.
  RectTransform();
  ~RectTransform() override;

  // These lay out first if they have to.
  Vec2 Size();
  Vec2 PreferredSize();
  Rect ScreenRect();
  // What clipping and the screen's edges leave of ScreenRect.
  Rect VisibleRect();
  bool Contains(Vec2 screenPoint);
  void RebuildLayout();

  // No value: fit the content.
  void SetWidth(std::optional<float> width);
  void SetHeight(std::optional<float> height);
  void SetSize(Vec2 size);
  // No value: back into the parent's flow.
  void SetAnchor(std::optional<Anchor> anchor);
  // For any other rule: `EditRules([](LayoutRules& rules) { rules.Columns = 5; })`.
  template <class F>
  void EditRules(F edit) {
    LayoutRules rules = Rules();
    edit(rules);
    SetRules(rules);
  }

  // From where the layout put it, y up.
  Vec2 Offset() const { return Object().LocalPosition(); }
  void SetOffset(Vec2 offset) { Object().SetLocalPosition({offset, 0}); }
  Vec2 Pivot() const { return _Pivot; }
  void SetPivot(Vec2 pivot);

  // Where the pivot is.
  Vec2 ScreenPosition() { return LocalToScreen({0, 0}); }
  // Sets the offset so that the pivot lies on the point.
  void MoveTo(Vec2 screenPoint) { SetOffset(OffsetAt(screenPoint)); }
  // The offset that MoveTo would set: the goal for a tween.
  Vec2 OffsetAt(Vec2 screenPoint);
  // Shifts it until it is whole on the screen, `margin` units from the edges.
  void KeepOnScreen(float margin = 8);
  // Local points count units from the pivot, y up.
  Vec2 ScreenToLocal(Vec2 screenPoint);
  Vec2 LocalToScreen(Vec2 localPoint);

  bool Clips() const { return _Clips; }
  void SetClips(bool clips);
  bool BlocksPointer() const { return _BlocksPointer; }
  void SetBlocksPointer(bool blocks) { _BlocksPointer = blocks; }
  // Tints or greys the element with all that is in it. Controls show their pressed and disabled states this way.
  void SetShade(Color shade, bool grey = false);

  // Active, under enabled canvases, and not faded out.
  bool IsShown();

  // Keeps what it draws with all that is in it, and draws that again as a copy while nothing in it changes but the
  // place of the whole, by whole pixels: for small things that a crowd carries about, such as name plates.
  void SetKeepsDrawing(bool keeps);
  bool KeepsDrawing() const { return _Kept != nullptr; }
  // Something in it now looks different: what it and the elements around it keep is drawn afresh. Elements, graphics
  // and groups say so themselves; a component that draws in another way must call this when it changes.
  void Redraw();

  void Configure(LayoutReader& reader) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  friend class Canvas;
  friend class CanvasGroup;
  friend class CanvasWalk;
  friend class ClipMask;
  friend class Graphic;

  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;
  void OnMoved() override;
  void OnLayoutChanged() override { Redraw(); }

  LayoutBox* LayoutParent() const override;
  void CollectChildren(std::vector<LayoutBox*>& children) const override;
  float ContentWidth() override;
  float ContentHeight(float width) override;

  RectTransform* ParentRect() const;
  void ForgetHiddenLayout();
  void LayOutPath();
  void LayOutIfPinned(const RectTransform& parent) {
    if (!IsArranged()) parent.ArrangePinned(*this);
  }
  void ConnectToCanvas();
  void HoldCanvas(Canvas& canvas);
  void HearPose();
  bool IsUnderEnabledCanvases() const;
  Vec2 PivotPoint() const { return ArrangedSize() * Vec2(_Pivot.x, 1 - _Pivot.y); }
  Affine Within(const Affine& parent) const;
  Affine ToPixels() const;
  Affine ParentToPixels() const;

  // What the walk reads of each element in every frame, and what a move of it reads, lie in one cache line together
  // with where the layout put it (the class is aligned for that), so that a crowd's kept elements cost a line each.
  bool _HasCanvas = false;  // _Canvas was set: without it, the walk need not look there
  bool _Plain = true;       // neither scaled nor turned, as its moves tell
  bool _PoseHeard = false;
  bool _Grey = false;
  bool _Shaded = false;  // _Shade is not white
  float _Fade = 1;       // the alpha of the group on it, while that is enabled
  Vec2 _Place{0};        // the object's local position, as its moves tell
  std::unique_ptr<PaintRecording> _Kept;
  mutable Ref<RectTransform> _ParentRect;
  // The parent that had no rectangle when it was last looked at, and how many rectangles had been made by then: the
  // top of every element's path up is such a parent, and looking at it means asking each of its components.
  mutable const SceneObject* _Unboxed = nullptr;
  mutable uint64_t _UnboxedAt = 0;

  Color _Shade;
  bool _Clips = false;
  // The neighbours on this object that drawing needs, kept so that a frame does no searching.
  Ref<Canvas> _Canvas;
  std::vector<Ref<Graphic>> _Graphics;
  Ref<CanvasGroup> _Group;
  KeptShare _Share;
  Vec2 _Pivot{0.5f};
  bool _BlocksPointer = false;
  Ref<ClipMask> _MaskedBy;
};

}  // namespace farland
