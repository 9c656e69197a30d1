/*
 * Draws one piece of loot as an icon with an optional name label above it, and colours both by
 * whether the player may take it. Init comes first: it resets the fields of the last drop, takes a
 * label from the pool, then fills in icon and text. SetOwnerID recolours afterwards, and the
 * late-frame hook keeps the label over the icon. Release hands the label back, so the methods that
 * use it test whether it is there.
 */
#include "world/entities/item_entity.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "foundation/master_pool.h"
#include "rules/item_texts.h"
#include "support/log.h"

namespace farland {
namespace {

constexpr Color kOthersLoot{0.5f, 0.5f, 0.5f, 1};
constexpr Vec3 kLabelLift{0, 0.8f, 0};

}  // namespace

FARLAND_COMPONENT(ItemEntity);

void ItemEntity::Configure(LayoutReader& layout) {
  BaseMaterial.Read(layout, "BaseMaterial");
  OutLineMaterial.Read(layout, "OutLineMaterial");
  layout.Read("outline", _Outline);
  if (const auto key = layout.Get("label")) _LabelTemplate = Template::Require(*key);
}

void ItemEntity::Init(SceneObject* labels) {
  ItemCount = ItemLevel = 0;
  ownerId = -1;
  IsEat = false;
  if (labels) UnitTitle_Name = MasterPool::Spawn<Text>(_LabelTemplate, labels);
  OnTargeted(false);
  SetItemData(EntityType);
}

// The text is built from ItemLevel and ItemCount as they stand now, so set both before the call.
// An unknown index still updates the label, but leaves the icon's sprite as it was.
void ItemEntity::SetItemData(int32_t itemIndex) {
  ItemIndex = itemIndex;
  const auto item = TableManager::GetItem(itemIndex);
  if (UnitTitle_Name) UnitTitle_Name->SetText(Helpers::GetItemNameCount(item, ItemLevel, ItemCount));
  if (!item) return LogWarning("A dropped item has the unknown index {}", itemIndex);
  VessaAddressableManager::SetRendererSprite(ItemSprite, "atlas_item", item->IconImgName);
}

void ItemEntity::Release() {
  ItemSprite->SetSprite(nullptr);
  if (UnitTitle_Name) MasterPool::Recycle(Ref(UnitTitle_Name->Object()));
  UnitTitle_Name = nullptr;
  Entity::Release();
}

void ItemEntity::SetOwnerID(int32_t owner) {
  ownerId = owner;
  ChangeOwnerId();
}

void ItemEntity::ChangeOwnerId() {
  // Without a user the sequence is 0, which passes only for loot with an ownerId below 1. For
  // ownerId 7, the player with sequence 7 sees the icon in the label's colour; others see it grey
  // under a half-transparent label.
  const auto user = UserInfo::Instance();
  const bool mine = IsPickupPossible(user ? user->SelectCharSeq : 0);
  const Color label = UnitTitle_Name ? UnitTitle_Name->GetColor() : kWhite;
  ItemSprite->SetColor(mine ? label.WithAlpha(1) : kOthersLoot);
  if (UnitTitle_Name) UnitTitle_Name->SetAlpha(mine ? 1 : 0.5f);
}

void ItemEntity::OnTitle(bool value) {
  if (!UnitTitle_Name) return;
  UnitTitle_Name->SetActive(value);
  // PlaceLabel skips a hidden label, so one just shown would stay at its old spot until the late
  // frame.
  PlaceLabel();
}

void ItemEntity::OnTargeted(bool value) {
  ItemSprite->SetMaterial(value ? OutLineMaterial : BaseMaterial);
  ItemSprite->SetOutline(value ? _Outline : kClear);
}

void ItemEntity::OnLateFrame() { PlaceLabel(); }

void ItemEntity::PlaceLabel() {
  if (!UnitTitle_Name || !UnitTitle_Name->ActiveSelf()) return;
  if (const auto camera = Camera::Main()) {
    RectTransform::Of(*UnitTitle_Name).MoveTo(camera->WorldToScreen(position() + kLabelLift));
  }
}

}  // namespace farland
