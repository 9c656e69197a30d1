#include "ui/framework/row_copies.h"

#include "engine/scene/layout.h"
#include "engine/scene/layout_node.h"
#include "support/strings.h"

namespace farland {

RowCopies& RowCopies::Get() {
  if (const Ref<RowCopies> instance = Instance()) return *instance;
  return SceneObject::Create("RowCopies").Add<RowCopies>();
}

SceneObject& RowCopies::Make(const std::shared_ptr<const Template>& layout, SceneObject& parent) {
  return Get().MakeFrom(layout, parent);
}

void RowCopies::MakeOriginal(const std::shared_ptr<const Template>& layout, SceneObject& parent) {
  RowCopies& copies = Get();
  Original& original = copies._Originals[layout.get()];
  if (original.copies && !original.built)
    copies.BuildOriginal(original, layout, parent).SetParent(&copies.Object(), false);
}

SceneObject& RowCopies::BuildOriginal(Original& original, const std::shared_ptr<const Template>& layout,
                                      SceneObject& parent) {
  original.layout = layout;
  SceneObject& built = layout->InstantiateInactive(&parent);
  original.built = built;
  return built;
}

SceneObject& RowCopies::MakeFrom(const std::shared_ptr<const Template>& layout, SceneObject& parent) {
  Original& original = _Originals[layout.get()];
  if (!original.copies) return layout->Instantiate(&parent);
  if (original.built) {
    if (SceneObject* copy = original.built->CopyBuilt(&parent)) return *copy;
    original.copies = false;
    original.built->Destroy();
    return layout->Instantiate(&parent);
  }
  // The first is built where it is wanted; it becomes the original if it can be copied, and the row itself if not,
  // so that a layout that cannot be copied costs no more than before.
  SceneObject& built = BuildOriginal(original, layout, parent);
  if (SceneObject* copy = built.CopyBuilt(&parent)) {
    built.SetParent(&Object(), false);
    return *copy;
  }
  original.built = {};
  original.copies = false;
  const std::string* active = layout->Expanded()->Get("active");
  if (!active || ParseBool(*active).value_or(true)) built.SetActive(true);
  return built;
}

}  // namespace farland
