#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/render/material.h"
#include "engine/scene/control.h"
#include "world/entities/entity.h"

namespace farland {

class SpriteRenderer;
class Template;

// Loot on the ground. Attributes: `BaseMaterial`, `OutLineMaterial`, `outline` (a colour), and `label`, the layout of
// the name that floats over it.
class ItemEntity : public Entity {
 public:
  EEntityKind GetEntityKind() const override { return EEntityKind::Item; }

  // Shows the item that EntityType names. Its label goes on the canvas `labels`, if there is one.
  void Init(SceneObject* labels);
  void SetItemData(int32_t itemIndex);
  void Release() override;

  // A character sequence; 0 or less when anybody may take it. Another's loot is drawn grey.
  int32_t OwnerID() const { return ownerId; }
  void SetOwnerID(int32_t owner);
  bool IsPickupPossible(int64_t char_seq) const { return ownerId < 1 || ownerId == char_seq; }

  void OnTitle(bool value);
  void OnTargeted(bool value);
  // Empty without a label.
  const Ref<Text>& Label() const { return UnitTitle_Name; }

  void Configure(LayoutReader& layout) override;

  int32_t ItemIndex = -1;
  int32_t ItemCount = 0;
  int32_t ItemLevel = 0;
  bool IsEat = false;  // A request to pick it up is under way.

 private:
  void OnLateFrame() override;
  void PlaceLabel();
  void ChangeOwnerId();

  Control<SpriteRenderer> ItemSprite{this, "Icon"};
  Ref<Text> UnitTitle_Name;
  std::shared_ptr<const Template> _LabelTemplate;
  Material BaseMaterial;
  Material OutLineMaterial;
  Color _Outline = kClear;
  int32_t ownerId = -1;
};

}  // namespace farland
