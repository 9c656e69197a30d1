/*
 * Builds scene objects from expanded layout nodes and copies objects already built. Build fills a
 * whole tree under an inactive root, then configures its components, and leaves waking them to
 * Activate. Copy does not configure again: CopyInto makes the objects and components and records
 * each pair, TakeCopies binds and fills the new components from the old, and then the copy joins
 * its parent and wakes. CopyPart takes the same path for a part held back earlier, and finally
 * binds the controls that waited for it.
 */
#include "engine/scene/layout_builder.h"

#include <typeinfo>

#include "engine/scene/control.h"
#include "engine/scene/layout_registry.h"

namespace farland {
namespace {

// Room for the components of most layouts at once, rather than growing a list by doubling for each one made.
constexpr size_t kFewComponents = 16;

bool StartsActive(const LayoutNode& node) {
  const std::string* active = node.Get("active");
  // A missing value, or one that does not parse, counts as active.
  return !active || ParseBool(*active).value_or(true);
}

// A component's tag with a name is an object of its own; without one it joins the element around it.
bool MakesObject(const LayoutNode& node) {
  return FindElement(node.tag) || (FindComponentFactory(node.tag) && node.Get("name"));
}

Component& AttachNamed(std::string_view name, LayoutReader& reader) {
  const ComponentFactory factory = FindComponentFactory(name);
  if (!factory) reader.Fail("names the unknown component '" + std::string(name) + "'");
  return reader.Object().Attach(factory());
}

void ReadCommonAttributes(SceneObject& object, LayoutReader& reader) {
  if (auto name = reader.Get("name")) object.SetName(std::move(*name));
  if (auto tag = reader.Get("tag")) object.SetTag(std::move(*tag));
  if (const auto layer = reader.Get<int>("layer")) object.SetLayer(*layer);
  if (const auto position = reader.Get<Vec3>("position")) object.SetLocalPosition(*position);
  if (const auto rotation = reader.Get<Vec3>("rotation")) object.SetLocalRotation(FromEuler(*rotation));
  if (const auto scale = reader.Get<Vec3>("scale")) object.SetLocalScale(*scale);
  // The value is dropped because StartsActive takes it from the node; it is read here so that
  // RequireAllRead finds it claimed.
  reader.Get<bool>("active");
}

}  // namespace

SceneObject& LayoutBuilder::Build(const std::shared_ptr<const LayoutNode>& node, SceneObject* parent) {
  SceneObject& object = SceneObject::Create(node->tag, parent, false);
  try {
    LayoutBuilder builder(node);
    builder._Unconfigured.reserve(kFewComponents);
    builder.Fill(object, *node);
    builder.Configure();
  } catch (...) {
    // Fill may have made part of the tree by now; destroying the root takes that with it.
    object.DestroyNow();
    throw;
  }
  return object;
}

void LayoutBuilder::Activate(std::span<SceneObject* const> objects) {
  std::vector<Component*> affected;
  affected.reserve(kFewComponents);
  for (SceneObject* object : objects) {
    // The state comes from the element and not from the object copied: a copy of a root hidden
    // since it was built starts shown. Objects below the root keep the state CopyInto gave them.
    object->_ActiveSelf = StartsActive(*object->_Origin);
    object->PropagateActive(affected);
  }
  SceneObject::Awaken(affected);
}

SceneObject* LayoutBuilder::Copy(const SceneObject& original, SceneObject* parent, PartsCopied parts) {
  // The copy is made apart and joins its parent once whole, so that each of its objects does not tell its coming up
  // through the parent's whole chain. It takes the parent's layer as a built one does.
  SceneObject& root = SceneObject::Create(original._Name, nullptr, false);
  if (parent) root._Layer = parent->_Layer;
  try {
    // Shared, because a component may keep it from its TakeCopy to show parts later. If none does,
    // it goes at the end of this block.
    const std::shared_ptr<HiddenParts> hidden = parts == PartsCopied::Shown ? std::make_shared<HiddenParts>() : nullptr;
    ObjectCopies whole;
    ObjectCopies& copies = hidden ? hidden->_Copies : whole;
    // A plain pointer, since HiddenParts holds these copies itself and owning it from here would
    // keep it alive forever.
    copies._Hidden = hidden.get();
    std::vector<Copied> made;
    const bool copied = CopyInto(original, root, copies, made, hidden.get()) && TakeCopies(made, copies);
    if (hidden) {
      for (const auto [from, to] : made) {
        if (!from->_Extras || !to->_Extras) continue;
        const auto& theirs = from->_Extras->bound;
        const auto& mine = to->_Extras->bound;
        for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
          // Both lists are compared by position. If the original bound a title and a badge and the
          // copy only the title, the second entry shows that the badge is still to come. One such
          // control is enough to list the component, hence the break.
          if (mine[i].second || !theirs[i].second) continue;
          hidden->_Unbound.push_back({const_cast<Component*>(from), to});
          break;
        }
      }
    }
    if (!copied) {
      root.DestroyNow();
      return nullptr;
    }
    root.SetParent(parent, false);
  } catch (...) {
    root.DestroyNow();
    throw;
  }
  Activate(std::array{&root});
  return &root;
}

SceneObject* LayoutBuilder::CopyPart(const SceneObject& original, SceneObject& parent, int index, HiddenParts& parts) {
  SceneObject& root = SceneObject::Create(original._Name, nullptr, false);
  root._Layer = parent._Layer;
  // Kept apart from the copies made before, so that BindLate sees only what this part brings.
  ObjectCopies part;
  try {
    std::vector<Copied> made;
    // Without a HiddenParts to fill, hidden objects inside the part are made now as well.
    const bool copied = CopyInto(original, root, part, made, nullptr);
    // Merged before TakeCopies, as components in the part may name objects elsewhere in the copy.
    parts._Copies._Copies.insert(part._Copies.begin(), part._Copies.end());
    if (!copied || !TakeCopies(made, parts._Copies)) {
      root.DestroyNow();
      return nullptr;
    }
    root.SetParent(&parent, false);
    // The index counts the new parent's children, so the parent comes first. HiddenParts::Make has
    // already lowered it for parts not made: with 1 and 2 of four siblings hidden, making 2 first
    // gives index 1, between 0 and 3.
    root.SetSiblingIndex(index);
  } catch (...) {
    root.DestroyNow();
    throw;
  }
  // Entries stay listed after binding, since a component can wait for controls in several parts.
  for (const HiddenParts::Unbound& each : parts._Unbound) {
    if (each.original && each.copy) BindLate(*each.copy, *each.original, part);
  }
  Activate(std::array{&root});
  return &root;
}

// The controls are bound again, as a copy's are, to what the part holds of what they name; the others stay as they
// were bound, so that none hears its widget twice.
void LayoutBuilder::BindLate(Component& copy, const Component& original, const ObjectCopies& part) {
  if (!copy._Extras || !original._Extras) return;
  Component::Extras& extras = *copy._Extras;
  const auto before = std::exchange(extras.bound, {});
  extras.controls.clear();
  // Optional, because this part need not hold every object the component names.
  for (const auto& [control, object] : before) extras.controls.push_back({control, {}, Presence::Optional});
  if (!copy.BindCopiedControls(original, part)) {
    extras.controls.clear();
    // A failed attempt puts the earlier bindings back as they were.
    extras.bound = before;
    return;
  }
  for (size_t i = 0; i < before.size(); ++i) {
    // Example: before, the title was bound and the badge empty. Binding against the part fills the
    // badge and leaves the title empty, and this restores the title.
    if (!extras.bound[i].second) extras.bound[i] = before[i];
  }
}

bool LayoutBuilder::TakeCopies(const std::vector<Copied>& made, const ObjectCopies& copies) {
  for (const auto [from, to] : made) {
    if (!to->BindCopiedControls(*from, copies)) return false;
    // Controls are bound first, so TakeCopy can use them. With children listed before parents, a
    // parent's TakeCopy finds the components below it done.
    to->TakeCopy(*from, copies);
  }
  return true;
}

bool LayoutBuilder::CopyInto(const SceneObject& original, SceneObject& copy, ObjectCopies& copies,
                             std::vector<Copied>& made, HiddenParts* hidden) {
  copy.SetTag(original._Tag);
  // Otherwise it takes its parent's, as a built one does.
  if (original._Origin && original._Origin->Get("layer")) copy.SetLayer(original.Layer());
  copy.SetLocalPosition(original.LocalPosition());
  copy.SetLocalRotation(original.LocalRotation());
  copy.SetLocalScale(original.LocalScale());
  copy._Origin = original._Origin;
  copies.Add(original, copy);
  std::vector<Copied> own;
  own.reserve(original._Components.size());
  // A crowd's copies are many small objects: their lists grow once, not a step at a time.
  copy._Components.reserve(copy._Components.size() + original._Components.size());
  copy._Children.reserve(copy._Children.size() + original._Children.size());
  for (const auto& component : original._Components) {
    // This `made` hides the list of the same name within the loop; the pairs are gathered in `own`
    // meanwhile.
    std::unique_ptr<Component> made = component->MakeCopy();
    // A kind that does not make its own copies would come out as the kind above it.
    if (!made) return false;
    const Component& kind = *made;
    const Component& source = *component;
    if (typeid(kind) != typeid(source)) return false;
    made->_Enabled = component->_Enabled;
    own.push_back({component.get(), &copy.Attach(std::move(made))});
  }
  for (size_t index = 0; index < original._Children.size(); ++index) {
    const SceneObject* child = original._Children[index];
    if (hidden && !child->_ActiveSelf) {
      // The whole subtree is skipped, so hidden objects deeper in it get no entry of their own.
      // The index is the one among the original's siblings, gaps included.
      hidden->_Parts.push_back({const_cast<SceneObject*>(child), &copy, static_cast<int>(index)});
      continue;
    }
    if (!CopyInto(*child, SceneObject::Create(child->_Name, &copy, child->_ActiveSelf), copies, made, hidden)) {
      return false;
    }
  }
  // Added after the recursion, which is what puts children before their parents.
  made.insert(made.end(), own.begin(), own.end());
  return true;
}

void LayoutBuilder::Fill(SceneObject& object, const LayoutNode& node) {
  // A deque keeps this reference, and the pointers to readers in `_Unconfigured`, valid while
  // nested calls append more.
  LayoutReader& reader = _Readers.emplace_back(node, object);
  // Points to this node but shares ownership of the whole tree, so Clone can rebuild any object
  // below the root even after its Template has gone.
  object._Origin = std::shared_ptr<const LayoutNode>(_Root, &node);
  ReadCommonAttributes(object, reader);
  if (const ElementKind* kind = FindElement(node.tag)) {
    if (kind->build) kind->build(object, reader);
  } else {
    AttachNamed(node.tag, reader);
  }
  if (const std::string* names = reader.Claim("component")) {
    // "A B" attaches A and then B, and both read from the element's own reader.
    ForEachPart(*names, ' ', [&](std::string_view name) {
      AttachNamed(name, reader);
      return true;
    });
  }

  std::vector<Unconfigured> attached;
  attached.reserve(object.Components().size() + node.children.size());
  // Listed before AddChildren, because components from child tags are attached to the same object
  // but must be paired with their own readers.
  for (const auto& component : object.Components()) attached.push_back({component.get(), &reader});
  AddChildren(reader, attached);
  // Nested Fill calls have added their components by now, so these come after those of the
  // children.
  _Unconfigured.insert(_Unconfigured.end(), attached.begin(), attached.end());
}

void LayoutBuilder::AddChildren(LayoutReader& reader, std::vector<Unconfigured>& attached) {
  for (size_t i = 0; i < reader.Node().children.size(); ++i) {
    const LayoutNode& child = reader.Node().children[i];
    if (MakesObject(child)) {
      Fill(SceneObject::Create(child.tag, &reader.Object(), StartsActive(child)), child);
    } else if (FindComponentFactory(child.tag)) {
      LayoutReader& own = _Readers.emplace_back(child, reader.Object());
      Component& component = AttachNamed(child.tag, own);
      component.SetEnabled(own.Get("enabled", true));
      attached.push_back({&component, &own});
    } else {
      // Left unmarked, so that a component can still claim the child while configuring;
      // RequireAllRead comes after that.
      continue;
    }
    reader._ChildRead.Set(i);
  }
}

void LayoutBuilder::Configure() {
  for (const auto& [component, reader] : _Unconfigured) {
    try {
      component->BindControls();
      component->Configure(*reader);
    } catch (const LayoutError&) {
      // A LayoutError passes unchanged; other exceptions go through the reader's Fail to become
      // layout errors.
      throw;
    } catch (const std::exception& error) {
      reader->Fail(error.what());
    }
  }
  // Has to wait for the last Configure, since components read their attributes there.
  for (const LayoutReader& reader : _Readers) reader.RequireAllRead();
}

}  // namespace farland
