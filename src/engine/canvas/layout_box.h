#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <limits>
#include <optional>
#include <vector>

namespace farland {

inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

enum class Flow : uint8_t { Box, Row, Column, Grid };
enum class Align : uint8_t { Start, Center, End, Stretch };
enum class Justify : uint8_t { Start, Center, End, Between };

// Where an element that is out of the flow is pinned to its parent, on each axis.
struct Anchor {
  Align X = Align::Center;
  Align Y = Align::Center;

  bool operator==(const Anchor&) const = default;
};

struct Insets {
  float Top = 0, Right = 0, Bottom = 0, Left = 0;

  glm::vec2 Start() const { return {Left, Top}; }
  glm::vec2 Total() const { return {Left + Right, Top + Bottom}; }
  bool operator==(const Insets&) const = default;
};

// docs/layouts.md explains these under their attribute names.
struct LayoutRules {
  std::optional<float> Width, Height;
  glm::vec2 MinSize{0};
  glm::vec2 MaxSize{kUnbounded};
  float Grow = 0;
  Insets Margin;
  std::optional<Align> AlignSelf;
  std::optional<Anchor> Pin;

  Flow ChildFlow = Flow::Box;
  Insets Padding;
  float Gap = 0;
  std::optional<Align> AlignChildren;
  Justify JustifyChildren = Justify::Start;
  int Columns = 0;
  glm::vec2 Cell{0};
  bool OverflowX = false;  // A box whose children may be wider or higher than itself: a scroll view's window.
  bool OverflowY = false;

  bool operator==(const LayoutRules&) const = default;
};

// One rectangle of a layout tree. Widths are settled first and heights after them, so that text can wrap. Results are
// kept until something in the node changes, and a node that is merely moved does not lay its children out again.
// Positions count from the parent's top left corner, y down.
class LayoutBox {
 public:
  virtual ~LayoutBox() = default;

  const LayoutRules& Rules() const { return _Rules; }
  void SetRules(const LayoutRules& rules);

  // Call when the content's size may have changed.
  void InvalidateLayout();

  float PreferredWidth();
  float PreferredHeight(float width);
  void Arrange(glm::vec2 position, glm::vec2 size);

  // The outcome of the last Arrange.
  glm::vec2 ArrangedPosition() const { return _Position; }
  glm::vec2 ArrangedSize() const { return _Size; }

  // Nodes that have placed their children on this thread so far.
  static uint64_t ArrangeCount();

 protected:
  // Call when the set or order of shown children has changed.
  void InvalidateChildren();
  const std::vector<LayoutBox*>& LayoutChildren();

  // A change inside a pinned child does not concern its parent, so whoever needs the child's place calls this.
  void ArrangePinned(LayoutBox& child) const;
  bool IsArranged() const { return _Arranged; }

  // The node's place or size changed, or will when it is next laid out.
  virtual void OnLayoutChanged() {}
  virtual LayoutBox* LayoutParent() const = 0;
  virtual void CollectChildren(std::vector<LayoutBox*>& children) const = 0;
  // What the node itself shows (a text, a picture), without padding.
  virtual float ContentWidth() { return 0; }
  virtual float ContentHeight(float /*width*/) { return 0; }

 private:
  struct Placement;

  std::vector<Placement> InFlowChildren();
  float ChildrenWidth();
  float PlaceChildren(std::vector<Placement>& children, float width, std::optional<float> height);
  float PlaceInBox(std::vector<Placement>& children, float width, std::optional<float> height);
  float PlaceInRow(std::vector<Placement>& children, float width, std::optional<float> height);
  float PlaceInColumn(std::vector<Placement>& children, float width, std::optional<float> height);
  float PlaceInGrid(std::vector<Placement>& children, float width);
  void ShareOut(std::vector<Placement>& children, int axis, float room) const;

  LayoutRules _Rules;
  std::vector<LayoutBox*> _Children;
  std::optional<float> _PreferredWidth;
  std::optional<glm::vec2> _HeightAtWidth;
  glm::vec2 _Position{0};
  glm::vec2 _Size{0};
  bool _ChildrenKnown = false;
  bool _Arranged = false;
};

}  // namespace farland
