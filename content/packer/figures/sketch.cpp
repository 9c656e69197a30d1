/*
 * Writes a sketch as SVG text and supplies the outline tools that drawings are made with: a convex
 * hull and a reader of simple path data. ToSvg settles the frame first, because path coordinates
 * are measured from its corner, then collects gradients and paths side by side and joins them at
 * the end.
 */
#include "content/packer/figures/sketch.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace farland {
namespace {

// Coordinates are whole numbers of these steps to a pixel, which keeps the thousands of frames short.
constexpr int kSteps = 4;
constexpr std::string_view kInk = "#1b1522";
// Lower patches are too small for shading to show.
constexpr float kLeastShadedHeight = 9;

// The lowest byte, opacity, is left out: 0x11223344 gives (17, 34, 51).
glm::vec3 Channels(uint32_t rgba) { return {rgba >> 24, rgba >> 16 & 255, rgba >> 8 & 255}; }

std::string Hex(glm::vec3 channels) {
  const glm::ivec3 bytes(channels);
  return fmt::format("#{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b);
}

// Light from above and shade below, the same from either side so that a picture can be mirrored.
std::string Gradient(size_t id, uint32_t rgba) {
  const glm::vec3 color = Channels(rgba);
  // A red of 100 becomes 137 at the top, stays 100 at 45% and falls to 80 at the bottom.
  return fmt::format(R"(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/>)"
                     R"(<stop offset=".45" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)",
                     id, Hex(glm::mix(color, glm::vec3(255, 248, 230), 0.24f)), Hex(color),
                     Hex(color * glm::vec3(0.80f, 0.70f, 0.74f)));
}

// Needs at least one point, since the bounds start from the first.
Sketch::Frame Extent(const Outline& points) {
  glm::vec2 low = points.front(), high = low;
  for (const glm::vec2& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low, high - low};
}

Sketch::Frame CloseFrame(const Sketch& sketch) {
  // Starting from the origin keeps the feet inside the frame and gives an empty sketch a frame
  // too.
  Outline points{glm::vec2(0)};
  for (const Patch& patch : sketch.patches)
    points.insert(points.end(), patch.outlines[0].begin(), patch.outlines[0].end());
  const Sketch::Frame extent = Extent(points);
  const float margin = sketch.inkWidth / 2 + 1;
  // With ink 1.25 wide the margin is 1.625, so a lowest x of -10.2 becomes -11.825 and the corner
  // lands on -12.
  const glm::vec2 corner = glm::floor(extent.corner - margin);
  return {corner, glm::ceil(extent.corner + extent.size + margin) - corner};
}

void AppendOutline(std::string& svg, const Outline& outline, glm::vec2 origin) {
  glm::ivec2 pen(0);
  for (size_t i = 0; i < outline.size(); ++i) {
    // Points are rounded before the differences are taken, so rounding errors do not add up along
    // the outline. From origin 0 the points (1, 1) and (2, 1.5) give M4 4l4 2z.
    const glm::ivec2 point(glm::round((outline[i] - origin) * static_cast<float>(kSteps)));
    svg += i == 0 ? 'M' : i == 1 ? 'l' : ' ';
    svg += std::to_string(point.x - pen.x);
    svg += ' ';
    svg += std::to_string(point.y - pen.y);
    pen = point;
  }
  svg += 'z';
}

float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

}  // namespace

std::string Sketch::ToSvg(const std::optional<Frame>& frame) const {
  const Frame box = frame ? Frame{glm::round(frame->corner), glm::round(frame->size)} : CloseFrame(*this);
  std::vector<uint32_t> shaded;
  std::string gradients, paths;
  for (const Patch& patch : patches) {
    std::string fill = Hex(Channels(patch.rgba));
    if (patch.inked && Extent(patch.outlines[0]).size.y >= kLeastShadedHeight) {
      // A colour's index in `shaded` is also its gradient's id. A colour not found gets the index
      // one past the end, which is where it is then added, so patches of one colour share a
      // gradient.
      const size_t id = std::ranges::find(shaded, patch.rgba) - shaded.begin();
      if (id == shaded.size()) gradients += Gradient(id, shaded.emplace_back(patch.rgba));
      fill = fmt::format("url(#{})", id);
    }
    paths += "<path fill=\"" + fill + '"';
    if (!patch.inked) paths += R"( stroke="none")";
    if ((patch.rgba & 255) < 255) paths += fmt::format(R"( opacity="{:.2f}")", (patch.rgba & 255) / 255.0);
    paths += " d=\"";
    for (const Outline& outline : patch.outlines) AppendOutline(paths, outline, box.corner);
    paths += "\"/>";
  }
  // The pivot is where the feet lie in the picture: a corner of (-12, -40) puts it at 12 40. Ink
  // is widened by kSteps because the view box is in steps, and the even-odd rule makes a second
  // outline a hole.
  return fmt::format(
      R"(<svg width="{}" height="{}" viewBox="0 0 {} {}" data-pivot="{} {}" data-unit="{}"><defs>{}</defs>)"
      R"(<g stroke="{}" stroke-width="{}" stroke-linejoin="round" fill-rule="evenodd">{}</g></svg>)",
      box.size.x, box.size.y, box.size.x * kSteps, box.size.y * kSteps, -box.corner.x, -box.corner.y, pixelsPerUnit,
      gradients, kInk, inkWidth * kSteps, paths);
}

// Andrew's monotone chain.
Outline ConvexHull(Outline points) {
  std::ranges::sort(points, [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  Outline hull;
  for (int side = 0; side < 2; ++side) {
    // The second pass builds the other side on top of the first, and `start` stops it from
    // removing points of the finished side. Points in line with their neighbours make no turn and
    // are dropped.
    const size_t start = hull.size();
    for (const glm::vec2& point : points) {
      while (hull.size() >= start + 2 && Turn(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
      hull.push_back(point);
    }
    // The last point of this side is also the first of the other, so it is kept once.
    hull.pop_back();
    std::ranges::reverse(points);
  }
  return hull;
}

Outline ParsePath(const std::string& data) {
  constexpr int kCurveSteps = 5;
  std::istringstream stream(data);
  const auto next = [&] {
    glm::vec2 point(0);
    // Numbers are parted by white space; a comma fails the read and throws.
    if (!(stream >> point.x >> point.y)) throw std::runtime_error("a number is missing in the path " + data);
    return point;
  };

  Outline outline;
  for (char command; stream >> command && command != 'Z';) {
    if (command == 'M' || command == 'L') {
      outline.push_back(next());
    } else if (command == 'Q' && !outline.empty()) {
      const glm::vec2 from = outline.back(), control = next(), to = next();
      for (int step = 1; step <= kCurveSteps; ++step) {
        const float t = static_cast<float>(step) / kCurveSteps;
        // The start is already in the outline, so t runs from 0.2 to 1. From (0, 0) by (5, 0) to
        // (5, 5) the first point is (1.8, 0.2).
        outline.push_back(glm::mix(glm::mix(from, control, t), glm::mix(control, to, t), t));
      }
    } else {
      throw std::runtime_error("only M, L, Q and Z can be used in the path " + data);
    }
  }
  if (outline.size() < 3) throw std::runtime_error("the path " + data + " encloses nothing");
  return outline;
}

}  // namespace farland
