#pragma once

#include <optional>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "support/enum_names.h"

namespace farland {

class RectTransform;

// A grid that is arranged on request. Use it for what <Grid> cannot do: filling by columns or from another corner.
// Attributes: `cell`, `spacing`, `columns` or `rows` (else as many as fit), `byColumns`, `fromRight`, `fromBottom`,
// `alignment` ("0 0" is top left, "1 1" bottom right), `fitWidth`, `fitHeight`; it obeys its element's padding.
class UICustomGridLayout : public Component {
 public:
  // With true it arranges now or, while it is inactive, when it is next shown.
  void SetDirty(bool flag);
  void DoArrange();
  void Configure(LayoutReader& layout) override;

  Vec2 cellSize{100};
  Vec2 spacing{0};

 private:
  void OnEnable() override { SetDirty(m_Dirty); }
  glm::ivec2 CellCounts(int children, Vec2 room) const;

  glm::ivec2 _Fixed{0};
  glm::bvec2 _Mirrored{false};
  glm::bvec2 _Fit{false};
  Vec2 _Alignment{0};
  bool _ByColumns = false;
  bool m_Dirty = false;
};

// Spreads the UICustomGridLayout of its object, while the object `subTarget` moves along.
// Attributes: `endSpacing`, `seconds`, `subTarget`, `subTargetEnd`.
class GridAnimation : public Component {
 public:
  void StartAnimation();
  void Configure(LayoutReader& layout) override;

  bool isPlaying = false;
  bool isEnded = false;

 private:
  Ref<SceneObject> subTarget;
  std::optional<Vec2> startOffset;
  Vec3 subTargetStartOffset{0};
  Vec2 _EndSpacing{0};
  Vec2 _SubTargetEnd{468, 0};
  float animationDuration = 0.6f;
};

// Keeps its element as large as the element `target`, plus `add`; for when the target is not inside it.
// Attributes: `resize` (width, height, both), `add`, `minimum`.
class UIContentSizeAdder : public Component {
 public:
  FARLAND_NESTED_ENUM(ResizeType, int32_t, Width, Height, Both);

  void SetDirty();
  void Configure(LayoutReader& layout) override;

 private:
  void OnLateFrame() override { SetDirty(); }

  Ref<RectTransform> _target;
  ResizeType _type = ResizeType::Both;
  Vec2 _Add{0};
  Vec2 _Minimum{0};
};

// Keeps its element beside the letters of the text `target`, however wide that text's own rectangle is.
// Attributes: `side` (left, right), `add`, `limit` (the x offset that it does not pass).
class UIAttacher : public Component {
 public:
  void Configure(LayoutReader& layout) override;

 private:
  void OnLateFrame() override;

  Ref<Text> TargetObject;
  float _Side = -1;
  Vec2 AddPosition{0};
  std::optional<float> _Limit;
};

}  // namespace farland
