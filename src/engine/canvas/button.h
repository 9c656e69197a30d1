#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"

namespace farland {

// What buttons and toggles share: a background, an icon and a label. An empty icon or label takes no room.
class LabelledWidget : public Widget {
 public:
  void SetText(std::string text);
  void SetKey(std::string key);
  void SetIcon(std::string_view name);
  void SetSprite(SpritePtr sprite);
  // Of the label and of a font icon.
  void SetTextColor(Color color);
  // Replaces the background by another of the theme's looks.
  void SetLook(std::string_view look) { Background().SetLook(look); }

  // Asking for the label or the icon shows it.
  Text& Label();
  Image& Icon();
  Image& Background() const { return Object().GetOrAdd<Image>(); }

  void Configure(LayoutReader& reader) override;

 protected:
  const Color& TextColor() const { return _TextColor; }
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  Ref<Text> _Label;
  Ref<Image> _Icon;
  Color _TextColor;
};

class Button : public LabelledWidget {
 public:
  Subject<> Clicked;
  // While this has an observer, a long press is no click.
  Subject<> LongPressed;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Clicked.Subscribe(std::move(owner), std::move(observer));
  }

  // As if the player had tapped it: nothing happens unless it accepts input.
  void Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }
  bool OnLongPress(const PointerEvent&) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
};

}  // namespace farland
