#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/singleton.h"

namespace farland {

class Template;

// The rows and cells of lists, made as copies of one built from their layout and kept aside, inactive, for as long as
// the scene lasts: reading a row's layout of a hundred objects again is most of what making the row costs. A layout
// with a part that cannot be copied (SceneObject::CopyBuilt) is built each time, as before.
class RowCopies final : public SingletonClassWithoutDontDestroy<RowCopies> {
 public:
  // A new row of `layout` under `parent`, active as its layout says.
  static SceneObject& Make(const std::shared_ptr<const Template>& layout, SceneObject& parent);
  // Builds the original of `layout` now, as if under `parent`, unless it stands: for a list that will want rows, in a
  // frame where nothing else waits. Whether it can be copied is found at the first Make.
  static void MakeOriginal(const std::shared_ptr<const Template>& layout, SceneObject& parent);

 private:
  struct Original {
    std::shared_ptr<const Template> layout;  // kept, so that the key is not another layout's later
    Ref<SceneObject> built;
    bool copies = true;
  };

  static RowCopies& Get();
  SceneObject& MakeFrom(const std::shared_ptr<const Template>& layout, SceneObject& parent);
  SceneObject& BuildOriginal(Original& original, const std::shared_ptr<const Template>& layout, SceneObject& parent);

  std::unordered_map<const Template*, Original> _Originals;
};

}  // namespace farland
