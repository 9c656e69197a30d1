#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"

namespace farland {

// An image, a renderer or an option, as the setters see it.
struct VessaAddressableManager::SpriteTarget {
  std::function<void(SpritePtr)> assign;
  std::function<bool()> hasSprite;
  Ref<SceneObject> object;  // an option has none
  bool changeActive = false;

  template <class View>
  static SpriteTarget Of(Ref<View> view, bool changeActive) {
    const auto assign = [view](SpritePtr sprite) {
      if (view) view->SetSprite(std::move(sprite));
    };
    return {assign, [view] { return view && view->GetSprite(); }, view->Object(), changeActive};
  }

  void Show(SpritePtr sprite) const {
    if (object) object->SetActive(true);
    assign(std::move(sprite));
  }
  void HideWhileEmpty() const {
    if (object && !hasSprite()) object->SetActive(false);
  }
  void ApplyChangeActive() const {
    if (object && changeActive) object->SetActive(hasSprite());
  }
};

void VessaAddressableManager::AddAtlas(const std::string& atlasName, AtlasPtr atlas) {
  Instance()->atlases[atlasName] = std::move(atlas);
}

void VessaAddressableManager::SetImageSprite(Ref<Image> image, const std::string& atlasName,
                                             const std::string& spriteName, bool changeActive, Done callback) {
  if (image) return Instance()->_SetSprite(SpriteTarget::Of(image, changeActive), atlasName, spriteName, callback);
  if (callback) callback();
}

void VessaAddressableManager::SetRendererSprite(Ref<SpriteRenderer> renderer, const std::string& atlasName,
                                                const std::string& spriteName, bool changeActive, Done callback) {
  if (renderer)
    return Instance()->_SetSprite(SpriteTarget::Of(renderer, changeActive), atlasName, spriteName, callback);
  if (callback) callback();
}

void VessaAddressableManager::SetDropDownSprite(DropdownOption* option, const std::string& atlasName,
                                                const std::string& spriteName, Done callback) {
  const auto assign = [option](SpritePtr sprite) { option->Picture = std::move(sprite); };
  if (option) return Instance()->_SetSprite({assign}, atlasName, spriteName, callback);
  if (callback) callback();
}

void VessaAddressableManager::SetImageSpriteWithoutCache(Ref<Image> image, const std::string& atlasName,
                                                         const std::string& spriteName, bool changeActive,
                                                         std::function<void(AtlasPtr)> callback) {
  if (!image) {
    if (callback) callback(nullptr);
    return;
  }
  const SpriteTarget target = SpriteTarget::Of(image, changeActive);
  target.HideWhileEmpty();
  LoadAsset<SpriteAtlas>(atlasName, [=](const AtlasPtr& atlas) {
    if (atlas) target.Show(atlas->GetSprite(spriteName));
    target.ApplyChangeActive();
    if (callback) callback(atlas);
  });
}

void VessaAddressableManager::_SetSprite(SpriteTarget target, const std::string& atlasName,
                                         const std::string& spriteName, Done callback) {
  if (const auto cached = cachedSprites.find(atlasName + spriteName); cached != cachedSprites.end()) {
    target.Show(cached->second);
    if (callback) callback();
    return;
  }

  const auto finish = [=, this](const AtlasPtr& atlas) {
    if (atlas) {
      atlases.try_emplace(atlasName, atlas);
      _SetFromAtlas(target, *atlas, atlasName, spriteName);
    }
    target.ApplyChangeActive();
    if (callback) callback();
  };
  if (const auto known = atlases.find(atlasName); known != atlases.end()) return finish(known->second);
  target.HideWhileEmpty();
  LoadAsset<SpriteAtlas>(atlasName, finish);
}

void VessaAddressableManager::_SetFromAtlas(const SpriteTarget& target, const SpriteAtlas& atlas,
                                            const std::string& atlasName, const std::string& spriteName) {
  const SpritePtr sprite = atlas.GetSprite(spriteName);
  if (sprite) cachedSprites.try_emplace(atlasName + spriteName, sprite);
  target.Show(sprite);
}

}  // namespace farland
