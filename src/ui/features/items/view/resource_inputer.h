#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/image.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/features/items/state/select_resource.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A hidden stand-in that receives the icon of one option (ui/items/option_icon), so that a picture that loads later
// still arrives somewhere alive: the dropdown lists the options itself.
class ResourceOptionIcon : public Component {
 public:
  void SettingView(int32_t itemIndex);
  SpritePtr Icon() const;
};

// Lets the player choose which of several resources pays a cost. It spends nothing: the asking window sends its own
// request with the answer.
class ResourceInputer : public SingletonClassWithoutDontDestroy<ResourceInputer, Component> {
 public:
  using Answer = std::function<void(const SelectResource&)>;

  // Ignored while shown, and for empty lists or lists of different lengths. The answer is skipped once `target` is
  // gone, and an empty one sends none.
  void CallResourceInputer(Owner target, Answer answer, std::string titleStr, std::vector<int32_t> itemIndexList,
                           std::vector<int64_t> itemValue);
  bool Opened() const;
  const SelectResource& Selected() const { return _SelectResourceValue; }

 private:
  void OnStart() override;
  void SelectOption(int index);
  void Close();
  void OnClick_Ok();
  void OnClick_Cancel() { Close(); }

  Control<SceneObject> _Base{this, "Base"};
  Control<Text> _TitleText{this, "Title"};
  Control<Dropdown> _SelectDropdownMenu{this, "Choices"};
  Control<Image> _HaveResourceIcon{this, "HaveIcon"};
  Control<Text> _HaveResource{this, "Have"};
  Control<Button> _Ok{this, "Ok", &ResourceInputer::OnClick_Ok};
  Control<Button> _Cancel{this, "Cancel", &ResourceInputer::OnClick_Cancel};
  BoundList<ResourceOptionIcon> _OptionIcons{this, "OptionIcons", "ui/items/option_icon"};

  Owner _Target;
  Answer _Answer;
  SelectResource _SelectResourceValue;
  std::vector<int32_t> MemoryItemIndexList;
  std::vector<int64_t> MemoryItemValue;
};

}  // namespace farland
