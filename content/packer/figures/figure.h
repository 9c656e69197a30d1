#pragma once

#include <list>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "content/packer/figures/sketch.h"

namespace farland {

// A figure is a puppet of simple solids and flat shapes on a few bones. x is its right, y up and z its front; a person
// is 100 high. docs/figures.md describes the files.

struct Bone {
  std::string name;
  int parent = -1;  // always an earlier bone
  glm::vec3 at{0};
};

// Degrees by bone, and for the whole puppet "move" and "squash", which is added to a scale of 1.
using Posture = std::map<std::string, glm::vec3>;

struct Pose {
  std::vector<std::pair<float, Posture>> keys;  // by time, from 0 to 1
  bool additive = false;                        // adds to the stance instead of replacing it

  Posture At(float time, const Posture& stance) const;
};

struct ShapeLayer {
  Outline outline;
  uint32_t rgba;
  bool inked;
};

struct Part {
  enum class Kind { Ball, Limb, Drum, Plate, Cap };

  Kind kind = Kind::Ball;
  int bone = 0;
  glm::vec3 at{0}, to{0}, turn{0};
  glm::vec3 radius{1}, toRadius{1};
  glm::vec2 toward{0};  // on a ball: degrees around and up from its front
  float angle = 0;      // of a cap, from its middle to its rim
  float scale = 1;
  float front = 0;  // is sorted as if it were this much nearer
  uint32_t rgba = 0;
  bool inked = true;
  bool mirrored = false;
  bool swivels = false;  // a plate that turns about its length to face the viewer
  std::vector<ShapeLayer> shape;
  std::vector<std::string> when, unless;  // names of poses
  glm::vec2 during{0, 1};
  std::vector<Part> marks;  // caps and plates on a ball
};

struct Figure {
  std::string name;
  std::string kind;
  float height = 100;
  float detail = 1;  // more pixels for a figure that is shown large
  float zoom = 1;    // how large it stands in a frame of fixed size
  std::vector<Bone> bones;
  std::vector<Part> parts;
  std::map<std::string, Pose> poses;
  std::vector<std::string> books;
};

// All the definitions of the figure files, by kind and name.
class FigureLibrary {
 public:
  // Both throw on bad input.
  void Add(const std::string& xml);
  Figure Assemble(pugi::xml_node figure) const;

  std::vector<pugi::xml_node> All(const std::string& kind) const;
  pugi::xml_node Require(const std::string& kind, const std::string& name) const;

 private:
  std::list<pugi::xml_document> _Documents;
  std::map<std::pair<std::string, std::string>, pugi::xml_node> _Definitions;
};

std::vector<std::string> ReadWords(pugi::xml_attribute attribute);
// One number stands for all three when `spread`; otherwise the missing ones are 0.
glm::vec3 ReadVector(pugi::xml_attribute attribute, glm::vec3 fallback = glm::vec3(0), bool spread = false);

}  // namespace farland
