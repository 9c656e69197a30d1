#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"

namespace farland {

struct DropdownOption {
  std::string Label;  // "@Key" follows the language.
  SpritePtr Picture;
};

class Dropdown : public Widget {
 public:
  // Only on a change, whether the player or the code made it.
  Subject<int> Changed;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Changed.Subscribe(std::move(owner), std::move(observer));
  }

  const std::vector<DropdownOption>& Options() const { return _Options; }
  // These keep the value within the new options, silently.
  void SetOptions(const std::vector<std::string>& labels);
  void AddOption(std::string label, SpritePtr picture = {});
  void ClearOptions() { SetOptions({}); }
  // For a picture that arrives after its option was added.
  void SetOptionPicture(size_t index, SpritePtr picture);

  int Value() const { return _Value; }
  void SetValue(int index);
  void SetValueSilently(int index);
  Text& Label() const { return *_Label; }

  // The open list's rows are named "Option0", "Option1" and so on. While it is open, the arrow points up.
  void Open();
  void Close();
  bool IsOpen() const { return static_cast<bool>(_List); }

  void Configure(LayoutReader& reader) override;
  void OnPointerClick(const PointerEvent&) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  // A copy holds the same options and value; its list is closed.
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void OnDisable() override;

  std::vector<DropdownOption> _Options;
  int _Value = 0;
  Ref<Text> _Label;
  Ref<Image> _Icon;
  Ref<Image> _Arrow;
  Ref<SceneObject> _List;
};

}  // namespace farland
