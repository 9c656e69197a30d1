/*
 * Reads the figure files into a library of XML nodes and builds a Figure from one of them. Every
 * file has to be added before Assemble runs, because a figure names its rig, outfits, symbols and
 * moves, and these are looked up by kind and name across all files. Assembler fills the figure in
 * a fixed order: colours and bones come first, since each part looks up both. Input that cannot be
 * resolved throws, and the caller reports it. Pose::At later turns the stored keys into the
 * posture of one moment.
 */
#include "content/packer/figures/figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "support/strings.h"

namespace farland {
namespace {

[[noreturn]] void Unknown(std::string_view kind, std::string_view name) {
  throw std::runtime_error(fmt::format("unknown {} \"{}\"", kind, name));
}

Part::Kind KindOf(std::string_view tag) {
  static constexpr std::string_view kTags[] = {"Ball", "Limb", "Drum", "Plate", "Cap"};
  const auto found = std::ranges::find(kTags, tag);
  if (found == std::end(kTags)) Unknown("part", tag);
  // The place in kTags is the value of the kind, so both lists must keep the same order: "Drum" is
  // at 2, as is Kind::Drum.
  return static_cast<Part::Kind>(found - kTags);
}

Outline Ellipse(pugi::xml_node node) {
  constexpr int kCorners = 12;
  const glm::vec2 center(node.attribute("cx").as_float(), node.attribute("cy").as_float());
  const glm::vec2 radius(node.attribute("rx").as_float(), node.attribute("ry").as_float());
  Outline outline;
  // The corners are 30 degrees apart, from 0 to 330. The first is not repeated at the end.
  for (int i = 0; i < kCorners; ++i) {
    const float angle = glm::radians(360.f * i / kCorners);
    outline.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return outline;
}

Pose ReadPose(pugi::xml_node node) {
  Pose pose{.additive = node.attribute("add").as_bool()};
  for (const pugi::xml_node key : node.children("Key")) {
    Posture& posture = pose.keys.emplace_back(key.attribute("at").as_float(), Posture()).second;
    // Every attribute is read as a vector, "at" too, which is no bone and is therefore erased
    // again. Keys stay in the order of the file and nothing sorts them, so they must be written by
    // rising time for Pose::At.
    for (const pugi::xml_attribute attribute : key.attributes()) posture[attribute.name()] = ReadVector(attribute);
    posture.erase("at");
  }
  if (pose.keys.empty())
    throw std::runtime_error(fmt::format("the pose {} has no key", node.attribute("name").value()));
  return pose;
}

class Assembler {
 public:
  Assembler(const FigureLibrary& library, Figure& figure) : _Library(library), _Figure(figure) {}

  void AddColors(pugi::xml_node node) {
    // A later call replaces a colour of the same name, which lets a figure override the shared
    // ones.
    for (const pugi::xml_attribute color : node.attributes()) _Colors[color.name()] = color.value();
  }

  // A bone whose name ends in R brings its twin on the left.
  void AddBones(pugi::xml_node rig) {
    for (const pugi::xml_node node : rig.children("Bone")) {
      const std::string name = node.attribute("name").value();
      const std::string parent = node.attribute("parent").value();
      const glm::vec3 at = ReadVector(node.attribute("at"));
      // BoneIndex sees only the bones added so far, so a parent must stand before its children in
      // the rig.
      _Figure.bones.push_back({name, parent.empty() ? -1 : BoneIndex(parent), at});
      // "HandR" at "5 60 0" under "ArmR" also gives "HandL" at "-5 60 0" under "ArmL". A parent
      // without the final R, such as "Chest", is shared by both. The twin has no case for an empty
      // parent, so a bone ending in R must name one.
      if (name.ends_with('R')) _Figure.bones.push_back({Twin(name), BoneIndex(Twin(parent)), {-at.x, at.y, at.z}});
    }
  }

  // Parts are added in the order of the file. What a "Wear" node names goes into the same list at
  // that point, while the children of a part go into its own marks, through ReadPart.
  void Dress(pugi::xml_node outfit, std::vector<Part>& parts) {
    for (const pugi::xml_node node : outfit.children()) {
      const std::string_view tag = node.name();
      if (tag == "Colors") continue;
      if (tag == "Wear") {
        for (const std::string& name : ReadWords(node.attribute("outfits")))
          Dress(_Library.Require("Outfit", name), parts);
        continue;
      }
      parts.push_back(ReadPart(node, node.attribute("mirrored").as_bool()));
      // The second of a pair is always the mirrored one, on the twin of the bone.
      if (node.attribute("pair").as_bool()) parts.push_back(ReadPart(node, true));
    }
  }

 private:
  static std::string Twin(std::string name) {
    if (name.ends_with('R')) name.back() = 'L';
    return name;
  }

  int BoneIndex(const std::string& name) const {
    const auto found = std::ranges::find(_Figure.bones, name, &Bone::name);
    if (found == _Figure.bones.end()) Unknown("bone", name);
    return static_cast<int>(found - _Figure.bones.begin());
  }

  uint32_t ColorOf(const std::string& name) const {
    // A name is looked up once; a text that is no known name must itself be a colour. "#102030"
    // becomes 0x102030ff, opaque, while nine characters bring their own alpha.
    const auto named = _Colors.find(name);
    const std::string& text = named == _Colors.end() ? name : named->second;
    uint32_t value = 0;
    if ((text.size() != 7 && text.size() != 9) || std::sscanf(text.c_str(), "#%x", &value) != 1)
      Unknown("colour", name);
    return text.size() == 7 ? value << 8 | 255 : value;
  }

  // A layer of the class "color" takes the colour of the part.
  std::vector<ShapeLayer> ReadShape(pugi::xml_node symbol, const Part& part) const {
    std::vector<ShapeLayer> layers;
    for (const pugi::xml_node node : symbol.children()) {
      const std::string color = node.attribute("class").value();
      // A node without "d" is read as an ellipse. A "stroke" attribute turns `inked` off whatever
      // its value.
      layers.push_back({node.attribute("d") ? ParsePath(node.attribute("d").value()) : Ellipse(node),
                        color == "color" ? part.rgba : ColorOf(color), !node.attribute("stroke")});
    }
    return layers;
  }

  Part ReadPart(pugi::xml_node node, bool mirrored) {
    const std::string bone = node.attribute("bone").as_string("root");
    const bool held = node.attribute("held").as_bool();
    // Twin leaves a bone without the final R as it is, so a mirrored part on "root" stays on
    // "root".
    Part part{.kind = KindOf(node.name()), .bone = BoneIndex(mirrored ? Twin(bone) : bone), .mirrored = mirrored};
    part.at = ReadVector(node.attribute("at"));
    part.to = ReadVector(node.attribute("to"));
    // What a hand holds points forward, with its right side up.
    part.turn = ReadVector(node.attribute("turn"), held ? glm::vec3(0, 90, 90) : glm::vec3(0));
    // "3" gives 3, 3, 3, but "3 4" gives 3, 4, 0.
    part.radius = ReadVector(node.attribute("r"), glm::vec3(1), true);
    // Needs `radius` to be read already: without "toR" both ends are equally thick.
    part.toRadius = ReadVector(node.attribute("toR"), part.radius, true);
    part.toward = ReadVector(node.attribute("toward"));
    part.angle = node.attribute("angle").as_float();
    part.scale = node.attribute("scale").as_float(1);
    part.front = node.attribute("front").as_float();
    // Must come before ReadShape, which copies it into layers.
    part.rgba = ColorOf(node.attribute("color").as_string("#ffffff"));
    part.inked = node.attribute("inked").as_bool(true);
    part.swivels = held || node.attribute("swivel").as_bool();
    part.when = ReadWords(node.attribute("when"));
    part.unless = ReadWords(node.attribute("unless"));
    // Only the first two numbers are kept; the default is the whole pose, 0 to 1.
    part.during = ReadVector(node.attribute("during"), {0, 1, 0});
    if (part.kind == Part::Kind::Plate)
      part.shape = ReadShape(_Library.Require("symbol", node.attribute("shape").value()), part);
    Dress(node, part.marks);
    return part;
  }

  const FigureLibrary& _Library;
  Figure& _Figure;
  std::map<std::string, std::string> _Colors;
};

}  // namespace

Posture Pose::At(float time, const Posture& stance) const {
  // Lays a key over the stance, so that bones the key leaves out keep their place. With 10 in the
  // stance and 5 in the key, the result is 15 if additive and 5 if not.
  const auto complete = [&](const Posture& key) {
    Posture posture = stance;
    for (const auto& [name, value] : key) posture[name] = additive ? posture[name] + value : value;
    return posture;
  };
  // Finds the first key strictly later than `time`. Before the first key and from the last one on,
  // that key holds still. There must be at least one key, which ReadPose ensures.
  const auto after = std::ranges::find_if(keys, [&](const auto& key) { return key.first > time; });
  if (after == keys.begin()) return complete(keys.front().second);
  if (after == keys.end()) return complete(keys.back().second);

  const auto before = std::prev(after);
  // Eases in and out of each key. Between keys at 0 and 0.5, the time 0.125 is a quarter of the
  // way, and the later key weighs about 0.16.
  const float blend = glm::smoothstep(before->first, after->first, time);
  Posture posture = complete(before->second);
  // The weights add up to 1. A bone found in only one of the two postures counts as 0 in the
  // other.
  for (auto& [name, value] : posture) value *= 1 - blend;
  for (const auto& [name, value] : complete(after->second)) posture[name] += value * blend;
  return posture;
}

void FigureLibrary::Add(const std::string& xml) {
  // The nodes in _Definitions point into these documents. A list never moves its elements as it
  // grows, so they stay valid.
  pugi::xml_document& document = _Documents.emplace_back();
  const pugi::xml_parse_result parsed = document.load_string(xml.c_str());
  if (!parsed) {
    throw std::runtime_error(fmt::format("line {}: {}", 1 + std::count(xml.begin(), xml.begin() + parsed.offset, '\n'),
                                         parsed.description()));
  }
  for (const pugi::xml_node node : document.document_element().children()) {
    // An "id" goes before a "name". Nodes with neither share the empty name, so there can be just
    // one of each kind.
    const std::string name = node.attribute(node.attribute("id") ? "id" : "name").value();
    if (!_Definitions.emplace(std::pair(node.name(), name), node).second) {
      throw std::runtime_error(fmt::format("a second {} \"{}\"", node.name(), name));
    }
  }
}

std::vector<pugi::xml_node> FigureLibrary::All(const std::string& kind) const {
  std::vector<pugi::xml_node> nodes;
  // The map is sorted, so the nodes come by name and not by file. For "Colors" this decides which
  // of two equal names wins: the later set.
  for (const auto& [key, node] : _Definitions) {
    if (key.first == kind) nodes.push_back(node);
  }
  return nodes;
}

pugi::xml_node FigureLibrary::Require(const std::string& kind, const std::string& name) const {
  const auto found = _Definitions.find({kind, name});
  if (found == _Definitions.end()) Unknown(kind, name);
  return found->second;
}

Figure FigureLibrary::Assemble(pugi::xml_node node) const {
  Figure figure{.name = node.attribute("name").value(),
                .kind = node.attribute("kind").value(),
                .height = node.attribute("height").as_float(100),
                .detail = node.attribute("detail").as_float(1),
                .zoom = node.attribute("zoom").as_float(1),
                .books = ReadWords(node.attribute("books"))};
  Assembler assembler(*this, figure);
  for (const pugi::xml_node colors : All("Colors")) assembler.AddColors(colors);
  assembler.AddColors(node.child("Colors"));
  assembler.AddBones(Require("Rig", node.attribute("rig").value()));
  assembler.Dress(node, figure.parts);
  for (const std::string& moves : ReadWords(node.attribute("moves"))) {
    for (const pugi::xml_node pose : Require("Moves", moves).children("Pose")) {
      // A pose named "walk run" is stored under both names, and a later one of the same name
      // replaces it.
      for (const std::string& name : ReadWords(pose.attribute("name"))) figure.poses[name] = ReadPose(pose);
    }
  }
  return figure;
}

std::vector<std::string> ReadWords(pugi::xml_attribute attribute) {
  return Split(attribute.value(), ' ', EmptyParts::Drop);
}

glm::vec3 ReadVector(pugi::xml_attribute attribute, glm::vec3 fallback, bool spread) {
  // Only a missing attribute gives the fallback; one that is present but empty throws below.
  if (!attribute) return fallback;
  glm::vec3 vector(0);
  const int count = std::sscanf(attribute.value(), "%f %f %f", &vector.x, &vector.y, &vector.z);
  if (count < 1) throw std::runtime_error(fmt::format("{}=\"{}\" is no number", attribute.name(), attribute.value()));
  return count == 1 && spread ? glm::vec3(vector.x) : vector;
}

}  // namespace farland
