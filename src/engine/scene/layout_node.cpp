/*
 * Parses XML into a tree of LayoutNode and provides the lookups and edits that expansion and
 * building make on it. Every node keeps its file and line, so Fail can name the place long after
 * the XML document has gone. Repeated attributes, loose text and excessive nesting are refused
 * with a LayoutError.
 */
#include "engine/scene/layout_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <utility>

namespace farland {
namespace {

constexpr int kMaxDepth = 64;

class Converter {
 public:
  Converter(std::string_view xml, const std::string& file) : _Xml(xml), _File(file) {}

  // Offsets must come in rising order, as they do in a walk of the document.
  int LineAt(ptrdiff_t offset) {
    // An offset behind the last one, or a negative one, is raised to it and gives the current
    // line. Counting on from there reads the text once in all, not once per element.
    const size_t end = std::clamp<ptrdiff_t>(offset, _Offset, _Xml.size());
    _Line += static_cast<int>(std::count(_Xml.begin() + _Offset, _Xml.begin() + end, '\n'));
    _Offset = end;
    return _Line;
  }

  LayoutNode Convert(pugi::xml_node element, int depth) {
    // The line is taken before the children are visited, which keeps the offsets rising.
    LayoutNode node{.tag = element.name(), .file = _File, .line = LineAt(element.offset_debug())};
    if (depth > kMaxDepth) node.Fail("is nested too deeply");
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (node.Get(attribute.name())) node.Fail(fmt::format("has '{}' twice", attribute.name()));
      node.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (const pugi::xml_node child : element.children()) {
      // The default parse options drop comments, declarations and blank text, so what remains here
      // is real text or CDATA.
      if (child.type() != pugi::node_element) node.Fail("holds loose text");
      node.children.push_back(Convert(child, depth + 1));
    }
    return node;
  }

 private:
  std::string_view _Xml;
  const std::string& _File;
  size_t _Offset = 0;
  int _Line = 1;
};

}  // namespace

LayoutNode LayoutNode::Parse(std::string_view xml, const std::string& file) {
  Converter converter(xml, file);
  pugi::xml_document document;
  // `load_buffer` parses a copy, so the converter can still count lines in the untouched `xml`.
  const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) throw LayoutError(fmt::format("{}:{}: {}", file, converter.LineAt(result.offset), result.description()));
  return converter.Convert(document.document_element(), 0);
}

const std::string* LayoutNode::Get(std::string_view name) const {
  for (const Attribute& attribute : attributes) {
    if (attribute.name == name) return &attribute.value;
  }
  return nullptr;
}

void LayoutNode::Set(std::string name, std::string value) {
  // A replaced attribute moves to the end of the list and loses any mark of being a default.
  Take(name);
  attributes.push_back({std::move(name), std::move(value)});
}

void LayoutNode::SetDefault(std::string name, std::string value) {
  // The last field marks the value as a default; one already present wins.
  if (!Get(name)) attributes.push_back({std::move(name), std::move(value), true});
}

std::string LayoutNode::Take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  // A missing attribute and an empty one look alike here; Get tells them apart.
  if (found == attributes.end()) return {};
  std::string value = std::move(found->value);
  attributes.erase(found);
  return value;
}

const LayoutNode* LayoutNode::Find(std::string_view name) const {
  // The search goes depth first from the node itself, so the first match in document order wins.
  if (const std::string* own = Get("name"); own && *own == name) return this;
  for (const LayoutNode& child : children) {
    if (const LayoutNode* found = child.Find(name)) return found;
  }
  return nullptr;
}

LayoutNode* LayoutNode::Find(std::string_view name) { return const_cast<LayoutNode*>(std::as_const(*this).Find(name)); }

void LayoutNode::Fail(std::string_view problem) const {
  // Reads like "shop.xml:12: <IncludeAll> needs 'folder'", so `problem` should continue a sentence
  // that begins with the tag.
  throw LayoutError(fmt::format("{}:{}: <{}> {}", file, line, tag, problem));
}

}  // namespace farland
