/*
 * Poses a figure's bones for one shot and flattens its parts into coloured patches, ordered from
 * back to front. PaintFigure runs a painter that places the bones, sorts the visible parts by
 * depth and draws them in turn. Geometry keeps its three dimensions until it is flattened into an
 * outline, where y turns downwards.
 */
#include "content/packer/figures/figure_painter.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <stdexcept>

namespace farland {
namespace {

// Parts are placed in the viewer's space: pixels, y up, z away.
using Place = glm::mat4;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// About z, then x, then y, as in the engine.
Place Turned(const Place& place, glm::vec3 degrees) {
  const glm::vec3 angles = glm::radians(degrees);
  return glm::rotate(glm::rotate(glm::rotate(place, angles.y, kY), angles.x, kX), angles.z, kZ);
}

glm::vec3 Apply(const Place& place, glm::vec3 point) { return place * glm::vec4(point, 1); }
glm::vec2 Flatten(glm::vec3 point) { return {point.x, -point.y}; }
Place Mirrored(const Place& place, bool mirrored) { return mirrored ? glm::scale(place, {-1, 1, 1}) : place; }

// From `from` to `to` radians around an ellipse with these two half axes, finely enough to look round.
void AppendArc(Outline& outline, glm::vec3 center, glm::vec3 a, glm::vec3 b, float from = 0, float to = 2 * kPi) {
  const float radius = std::max(glm::length(a), glm::length(b));
  // A full circle of radius 15 takes 1 + int(20.1) = 21 points. The point at `to` is left out, so
  // a circle has no doubled point and joined arcs supply each other's ends.
  const int steps = 1 + static_cast<int>(std::abs(to - from) * 0.8f * std::sqrt(radius + 1));
  for (int i = 0; i < steps; ++i) {
    const float angle = glm::mix(from, to, static_cast<float>(i) / steps);
    outline.push_back(Flatten(center + a * std::cos(angle) + b * std::sin(angle)));
  }
}

// A unit ball at some place, with the direction in its own space that points at the viewer.
struct Globe {
  explicit Globe(const Place& place)
      : center(place[3]), axes(place), viewer(glm::normalize(glm::inverse(axes) * -kZ)) {}

  // A direction square to `axis`, as near to `wish` as can be.
  static glm::vec3 Across(glm::vec3 axis, glm::vec3 wish) {
    const glm::vec3 rest = wish - axis * glm::dot(wish, axis);
    // A wish along the axis leaves nothing to normalise, so another is tried: axis and wish both
    // (0, 1, 0) lead to (1.3, 0, 0) and the result (1, 0, 0).
    return glm::length(rest) > 1e-3f ? glm::normalize(rest) : Across(axis, {axis.y + 0.3f, axis.z, -axis.x});
  }

  Outline Rim() const {
    const glm::vec3 up = Across(viewer, kY);
    Outline outline;
    AppendArc(outline, center, axes * up, axes * glm::cross(viewer, up));
    return outline;
  }

  // What shows of all that lies within `angle` radians of `pole`.
  std::vector<Outline> Cap(glm::vec3 pole, float angle) const {
    const float tilt = std::acos(std::clamp(glm::dot(pole, viewer), -1.f, 1.f));
    // A cap of 30 degrees tilted 130 from the viewer starts at 100, past the horizon at 90, so
    // nothing shows. One of 120 degrees tilted 20 covers the whole visible half.
    if (tilt - angle >= kPi / 2) return {};
    if (angle - tilt >= kPi / 2) return {Rim()};

    const glm::vec3 nearward = Across(pole, viewer), side = glm::cross(pole, nearward);
    const auto appendEdge = [&](Outline& outline, float reach) {
      AppendArc(outline, center + axes * pole * std::cos(angle), axes * nearward * std::sin(angle),
                axes * side * std::sin(angle), -reach, reach);
    };
    Outline outline;
    // The whole edge is in view here. With angle 120 and tilt 170 degrees the cap wraps round from
    // behind, so the edge becomes a hole in the rim.
    if (tilt + angle <= kPi / 2 || tilt + angle >= 3 * kPi / 2) {
      appendEdge(outline, kPi);
      return angle < kPi / 2 ? std::vector<Outline>{outline} : std::vector<Outline>{Rim(), outline};
    }
    // The edge runs over the horizon, and the ball's own rim closes the patch.
    appendEdge(outline, std::acos(std::clamp(-1 / (std::tan(angle) * std::tan(tilt)), -1.f, 1.f)));
    // At tilt 90 and angle 30 degrees this is acos(0.866) = 30. The rim runs backwards from 30 to
    // -30, starting where the edge stopped and ending where it began, which closes the loop.
    const float reach = std::acos(std::clamp(std::cos(angle) / std::sin(tilt), -1.f, 1.f));
    AppendArc(outline, center, axes * Across(viewer, pole), axes * side, reach, -reach);
    return {outline};
  }

  // Members are initialised in this order and viewer is computed from axes, so axes must stay
  // above it.
  glm::vec3 center;
  glm::mat3 axes;
  glm::vec3 viewer;
};

// One painter serves one Paint: bones are appended without clearing and the patches are moved out.
// It keeps references, so figure and shot must outlive it.
class FigurePainter {
 public:
  FigurePainter(const Figure& figure, const Shot& shot) : _Figure(figure), _Shot(shot) {}

  Sketch Paint() {
    PlaceBones();
    std::vector<std::pair<float, const Part*>> order;
    for (const Part& part : _Figure.parts) {
      const bool spans = part.kind == Part::Kind::Limb || part.kind == Part::Kind::Drum;
      const glm::vec3 middle = Apply(PlaceOf(part), spans ? (part.at + part.to) / 2.f : part.at);
      // Rounded, so that parts at one depth keep the order in which they are written.
      if (Shows(part)) order.emplace_back(std::round((middle.z / _Shot.scale - part.front) * 8), &part);
    }
    // Greater z is farther, so nearer parts are drawn later and cover it. Depths 0.30 and 0.27
    // become 2.4 and 2.16, both round to 2 and stay as written.
    std::ranges::stable_sort(order, std::greater(), &std::pair<float, const Part*>::first);
    for (const auto& [depth, part] : order) Draw(*part);
    return {std::move(_Patches), 1.25f * std::sqrt(_Shot.scale), _Figure.height * _Shot.scale};
  }

 private:
  const Pose& PoseNamed(const std::string& name) const {
    const auto found = _Figure.poses.find(name);
    if (found == _Figure.poses.end()) throw std::runtime_error("no pose \"" + name + '"');
    return found->second;
  }

  void PlaceBones() {
    Posture posture = PoseNamed(_Shot.pose).At(_Shot.time, PoseNamed("stance").At(0, {}));
    // These act on a point from the last written to the first: squash, move, heading, pitch,
    // scale. Squash is an offset from 1, so zero leaves the size alone.
    Place stage = glm::rotate(glm::scale(Place(1), glm::vec3(_Shot.scale)), glm::radians(-_Shot.pitch), kX);
    stage = glm::translate(glm::rotate(stage, glm::radians(_Shot.heading), kY), posture["move"]);
    stage = glm::scale(stage, 1.f + posture["squash"]);

    glm::vec4 origin(0);
    for (const Bone& bone : _Figure.bones) {
      // A parent must come before its children in the list, since its place is looked up among the
      // bones placed so far.
      const Place& parent = bone.parent < 0 ? stage : _Bones[bone.parent];
      _Bones.push_back(Turned(glm::translate(parent, bone.at), posture[bone.name]));
      if (bone.name == _Shot.focus) origin = glm::vec4(glm::vec3(_Bones.back()[3]), 0);
    }
    // Bones ahead of the focus are placed before its position is known, so the shift waits until
    // the end.
    for (Place& place : _Bones) place[3] -= origin;
  }

  Place PlaceOf(const Part& part) const { return Mirrored(_Bones[part.bone], part.mirrored); }

  bool Shows(const Part& part) const {
    const bool inTime = _Shot.time >= part.during.x && _Shot.time <= part.during.y;
    if (inTime && std::ranges::count(part.unless, _Shot.pose) > 0) return false;
    return part.when.empty() || (inTime && std::ranges::count(part.when, _Shot.pose) > 0);
  }

  void Add(std::vector<Outline> outlines, uint32_t rgba, bool inked) {
    // A cap that is out of sight arrives as an empty list and is dropped here. ToSvg relies on
    // outlines having a first point.
    if (!outlines.empty() && outlines[0].size() >= 3) _Patches.push_back({std::move(outlines), rgba, inked});
  }

  void Draw(const Part& part) {
    const Place place = PlaceOf(part);
    const Place own = Turned(glm::translate(place, part.at), part.turn);
    if (part.kind == Part::Kind::Ball) return DrawBall(part, glm::scale(own, part.radius));
    if (part.kind == Part::Kind::Plate) return DrawPlate(part, own);

    Outline points;
    // The hull of the two ends, ball rims for a limb and flat ellipses for a drum, outlines the
    // body stretched between them.
    for (const auto& [end, radius] : {std::pair(part.at, part.radius), std::pair(part.to, part.toRadius)}) {
      if (part.kind == Part::Kind::Limb) {
        const Outline rim = Globe(glm::scale(glm::translate(place, end), radius)).Rim();
        points.insert(points.end(), rim.begin(), rim.end());
      } else {
        AppendArc(points, Apply(place, end), place[0] * radius.x, place[2] * radius.z);
      }
    }
    Add({ConvexHull(std::move(points))}, part.rgba, part.inked);
  }

  void DrawBall(const Part& ball, const Place& place) {
    Add({Globe(place).Rim()}, ball.rgba, ball.inked);
    for (const Part& mark : ball.marks) {
      if (!Shows(mark)) continue;
      const Place surface = Mirrored(place, mark.mirrored);
      const Place aim = Turned(Place(1), {-mark.toward.y, mark.toward.x, 0});
      const glm::vec3 pole = aim[2];
      if (mark.kind == Part::Kind::Cap) {
        Add(Globe(glm::scale(surface, glm::vec3(mark.scale))).Cap(pole, glm::radians(mark.angle)), mark.rgba,
            mark.inked);
      } else if (glm::dot(pole, Globe(surface).viewer) > 0.22f) {
        // The plate shows while its pole is within about 77 degrees of the viewer. Dividing by the
        // radius undoes the ball's scale, so on a round ball of radius 2 it keeps its own size.
        DrawPlate(mark, glm::scale(glm::translate(surface * aim, kZ), glm::vec3(1 / ball.radius.x)));
      }
    }
  }

  void DrawPlate(const Part& plate, const Place& place) {
    glm::vec2 across = Flatten(place[0]);
    const glm::vec2 up = Flatten(place[1]);
    // A swivelling plate keeps its full width however far the figure turns. The sign follows the
    // old direction so that a mirrored plate stays mirrored, and an `up` seen end on gives no
    // direction to use.
    if (plate.swivels && glm::length(up) > 1e-3f) {
      const glm::vec2 square = glm::normalize(glm::vec2(-up.y, up.x)) * _Shot.scale;
      across = glm::dot(square, across) < 0 ? -square : square;
    }
    for (const ShapeLayer& layer : plate.shape) {
      Outline outline = layer.outline;
      for (glm::vec2& point : outline) point = Flatten(place[3]) + (across * point.x - up * point.y) * plate.scale;
      Add({std::move(outline)}, layer.rgba, layer.inked);
    }
  }

  const Figure& _Figure;
  const Shot& _Shot;
  std::vector<Place> _Bones;
  std::vector<Patch> _Patches;
};

}  // namespace

Sketch PaintFigure(const Figure& figure, const Shot& shot) { return FigurePainter(figure, shot).Paint(); }

}  // namespace farland
