#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/render/sprite.h"

namespace farland {

struct Look;

// The edge that a partly filled image grows from; radial fills start at the top and turn clockwise, or the reverse.
enum class Fill : uint8_t { None, Left, Right, Top, Bottom, Radial, RadialReverse };

// Shows a sprite or an icon of the icon font, over a look of the theme; or the look alone. The colour tints the
// topmost of these. With none of them it draws nothing.
class Image : public Graphic, public SpriteView {
 public:
  // How `sprite="name"` and LoadSprite find a picture. The game installs one that also knows its bundles.
  using SpriteSource = std::function<SpritePtr(const std::string& name)>;
  static void InstallSpriteSource(SpriteSource source);

  const SpritePtr& GetSprite() const { return _Settings.Sprite; }
  // A sprite and an icon replace each other. Null or an empty name clears both.
  void SetSprite(SpritePtr sprite);
  void LoadSprite(const std::string& name);
  void SetIcon(std::string_view name);
  // "none" clears it.
  void SetLook(std::string_view name);
  const Look* GetLook() const { return _Settings.ThemeLook; }
  bool HasPicture() const { return _Settings.Sprite || _Settings.Icon; }
  char32_t IconCode() const { return _Settings.Icon; }
  // The name that LoadSprite last failed to find, while nothing has replaced it.
  const std::string& MissingSprite() const { return _Settings.MissingSprite; }

  void SetFill(Fill fill);
  float FillAmount() const { return _Settings.Amount; }
  // Kept within 0 to 1.
  void SetFillAmount(float amount);
  Tween FillTo(float amount, float seconds);

  bool IsGrey() const { return _Settings.Grey; }
  void SetGrey(bool grey);
  void SetKeepAspect(bool keep);
  // The border, in the sprite's pixels, that does not stretch; the sprite's own unless set.
  void SetSlice(Insets slice);
  // Fixes the element's size to the sprite's.
  void SetNativeSize();

  void ShowFrame(const SpritePtr& sprite, bool mirrored) override;
  void Configure(LayoutReader& reader) override;
  void Paint(Painter& painter, Vec2 size) override;
  float ContentWidth() override;
  float ContentHeight(float width) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  void SetPicture(SpritePtr sprite, char32_t icon);
  Vec2 NaturalSize() const;
  void PaintSprite(Painter& painter, const Rect& area) const;

  // What the layout and the setters give; a copy takes it whole.
  struct Settings {
    SpritePtr Sprite;
    std::string MissingSprite;
    const Look* ThemeLook = nullptr;
    char32_t Icon = 0;
    std::optional<Insets> Slice;
    Fill FillKind = Fill::None;
    float Amount = 1;
    bool KeepAspect = true;
    bool Grey = false;
    bool Mirrored = false;
  };
  Settings _Settings;
};

}  // namespace farland
