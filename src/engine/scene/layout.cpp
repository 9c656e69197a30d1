/*
 * Turns a parsed layout into scene objects in two steps: expansion rewrites a copy of the tree
 * until its includes are resolved, then LayoutBuilder builds from the result. A Template expands
 * on first need and keeps the outcome, which the built objects refer to as their origin. Clone
 * builds afresh from that origin, while CopyBuilt copies the object as it stands.
 */
#include "engine/scene/layout.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scene/layout_builder.h"
#include "support/absent_error.h"

namespace farland {
namespace {

// These bound a layout that includes itself, once or many times over.
constexpr int kMaxDepth = 96;
constexpr int kMaxElements = 200'000;

constexpr std::string_view kOnDemand = "onDemand";

// An inactive object that stands in for the layout (engine/scene/on_demand.h).
LayoutNode StandIn(const LayoutNode& site, const LayoutNode& root, const std::string& key) {
  LayoutNode stand{.tag = "Object", .file = site.file, .line = site.line};
  const std::string* name = root.Get("name");
  stand.Set("name", (name ? *name : key) + " (waiting)");
  stand.Set("active", "false");
  stand.Set("component", "OnDemandLayout");
  stand.Set("layout", key);
  return stand;
}

LayoutNode Included(const LayoutNode& site) {
  LayoutNode given = site;
  // Taking the key out leaves in `given` just what the site adds to the root, which the test for a
  // plain include below relies on.
  const std::string key = given.Take("layout");
  const auto layout = Resources::Load<Template>(key);
  if (!layout) site.Fail("cannot load '" + key + "'");
  // Only a plain include waits: one that adds to the root is built with its scene.
  const std::string* onDemand = layout->Root().Get(kOnDemand);
  if (onDemand && *onDemand == "true" && given.attributes.empty() && given.children.empty()) {
    return StandIn(site, layout->Root(), key);
  }
  LayoutNode node = layout->Root();
  node.Take(kOnDemand);
  // The site wins: a root named "Door" included with name="Gate" becomes "Gate". Children given at
  // the site follow the root's own.
  for (auto& attribute : given.attributes) node.Set(std::move(attribute.name), std::move(attribute.value));
  std::ranges::move(given.children, std::back_inserter(node.children));
  return node;
}

std::vector<LayoutNode> IncludesOfFolder(const LayoutNode& site) {
  const std::string* folder = site.Get("folder");
  if (!folder) site.Fail("needs 'folder'");
  std::vector<LayoutNode> includes;
  for (const std::string& path : Resources::List(*folder)) {
    if (!path.ends_with(".xml")) continue;
    includes.push_back({.tag = "Include", .file = site.file, .line = site.line});
    includes.back().Set("layout", path.substr(0, path.rfind('.')));
  }
  return includes;
}

void ListFolders(LayoutNode& node) {
  auto& children = node.children;
  for (auto at = children.begin();
       (at = std::ranges::find(at, children.end(), "IncludeAll", &LayoutNode::tag)) != children.end();) {
    const std::vector<LayoutNode> includes = IncludesOfFolder(*at);
    // Both calls can invalidate iterators, so the search goes on from the one `insert` returns:
    // the first new Include, or the next sibling when the folder gave none.
    at = children.insert(children.erase(at), includes.begin(), includes.end());
  }
}

void Expand(LayoutNode& node, int depth, int& budget) {
  // The depth alone would not do: a layout that includes itself twice doubles at each level. The
  // budget is shared by the whole tree and stops that early.
  if (depth > kMaxDepth || --budget < 0) node.Fail("includes without end");
  if (node.tag == "Include") {
    // The included root may be an Include itself, so the node is expanded again in its new form.
    node = Included(node);
    return Expand(node, depth + 1, budget);
  }
  // Folders come first and the tag's own expansion second, so that the loop below also visits the
  // children these add.
  ListFolders(node);
  if (const ElementKind* kind = FindElement(node.tag); kind && kind->expand) kind->expand(node);
  for (LayoutNode& child : node.children) Expand(child, depth + 1, budget);
}

SceneObject& Place(const std::shared_ptr<const LayoutNode>& node, SceneObject* parent) {
  SceneObject& object = LayoutBuilder::Build(node, parent);
  LayoutBuilder::Activate(std::array{&object});
  return object;
}

}  // namespace

std::shared_ptr<Template> Template::Decode(std::string bytes, const std::string& path) {
  return std::make_shared<Template>(LayoutNode::Parse(bytes, path));
}

std::shared_ptr<const Template> Template::Require(std::string_view key) {
  auto layout = Resources::Load<Template>(key);
  if (!layout) throw LayoutError("cannot load the layout '" + std::string(key) + "'");
  return layout;
}

const std::shared_ptr<const LayoutNode>& Template::Expanded() const {
  if (!_Expanded) {
    auto root = std::make_shared<LayoutNode>(_Root);
    root->Take(kOnDemand);
    int budget = kMaxElements;
    Expand(*root, 0, budget);
    // Stored only once expansion has succeeded; after a throw the next call starts again from
    // `_Root`.
    _Expanded = std::move(root);
  }
  return _Expanded;
}

SceneObject& Template::Instantiate(SceneObject* parent) const { return Place(Expanded(), parent); }

SceneObject& Template::InstantiateInactive(SceneObject* parent) const {
  return LayoutBuilder::Build(Expanded(), parent);
}

SceneObject* SceneObject::CopyBuilt(SceneObject* parent) const { return LayoutBuilder::Copy(*this, parent); }

SceneObject& SceneObject::Clone(SceneObject* parent) const {
  if (!_Origin) throw AbsentError("'" + _Name + "' comes from no layout and cannot be cloned");
  SceneObject& clone = LayoutBuilder::Build(_Origin, parent);
  // Unlike Instantiate, this activates the clone even if its element says active="false".
  clone.SetActive(true);
  return clone;
}

}  // namespace farland
