/*
 * Shows an item, a reward or a cost that the player can look at but not use. Init and its
 * relatives fill the slot, a tap shows the item's name, and a long press opens the full tooltip on
 * the side set in the layout. The optional slot effect is kept as a wish, so that it can appear
 * later if the slot is hidden when it is asked for.
 */
#include "ui/features/items/view/view_item_slot.h"

#include "data/state/item_info.h"
#include "data/state/power_saving.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/framework/tooltip_manager.h"

namespace farland {

void ViewItemSlot::Configure(LayoutReader& reader) {
  using enum TooltipSide;
  reader.Read("allAmounts", IsAllAmountView);
  reader.Choose("tooltip", TooltipPos, {{"center", Center}, {"right", Right}, {"left", Left}, {"none", None}});
}

std::unique_ptr<Component> ViewItemSlot::MakeCopy() const { return std::make_unique<ViewItemSlot>(); }

// Only the two layout settings are carried over. A copy starts without the original's item, level
// and amount.
void ViewItemSlot::TakeCopy(const Component& original, const ObjectCopies& /*copies*/) {
  const auto& slot = static_cast<const ViewItemSlot&>(original);
  IsAllAmountView = slot.IsAllAmountView;
  TooltipPos = slot.TooltipPos;
}

void ViewItemSlot::Init(const std::string& spriteName, int32_t itemLv, int64_t amount, int32_t itemIndex,
                        const std::string& atlasName) {
  // An index of -1 stands for a picture without an item and is the only case that uses spriteName.
  // Otherwise the icon comes from the item's table row.
  if (itemIndex == -1) {
    ShowIcon(atlasName, spriteName);
  } else if (const auto row = TableManager::GetItem(itemIndex)) {
    iconName = row->IconImgName;
    IconCount = row->SpecialImgCnt;
    // Setting the same grade again would run the grade hook for nothing.
    if (std::cmp_not_equal(row->Grade, Grade())) SetGrade(static_cast<int32_t>(row->Grade));
    ShowIcon(atlasName, iconName);
  }
  // The index goes before the level, because SlotFace::ChangeLevel shows a level only for an index
  // of at least 1.
  ItemIndex = itemIndex;
  SetLV(itemLv);
  SetAmount(amount);
}

void ViewItemSlot::SettingView(const ReceiveItemInfo& reward) {
  // A reward whose item is not in the table leaves the slot as it was.
  if (TableManager::GetItem(reward.ItemIndex)) Show(reward.ItemIndex, reward.ItemLevel, reward.ItemCount);
}

void ViewItemSlot::NeedItemSetting(const std::string& atlasName, const std::string& spriteName, int32_t itemLv,
                                   const std::string& amount, int32_t itemIndex, bool have) {
  ShowIcon(atlasName, spriteName);
  ItemIndex = itemIndex;
  SetLV(itemLv);
  // This comes last, since it replaces the amount text and its colour.
  ShowNeed(amount, have);
}

void ViewItemSlot::OnHideSlotImg(bool hide) {
  // Only the alpha changes, so the image's object stays active.
  if (slotImage) slotImage->SetColor(Color{1, 1, 1, hide ? 0.0f : 1.0f});
}

void ViewItemSlot::OnDisableSlot(bool disabled) {
  image->SetGrey(disabled);
  // Enabling also undoes the dimming that ShowNeed leaves on the icon.
  if (!disabled) image->SetColor(normalColor);
  if (amountText) amountText->SetColor(disabled ? disabledColor : normalColor);
}

void ViewItemSlot::SetBG(bool enabled) {
  if (const auto background = Object().Get<Image>()) background->SetEnabled(enabled);
}

void ViewItemSlot::OnSlotEffect(bool value) {
  if (!slotEffectParent) return;
  slotEffectParent->SetActive(value);
  // The wish is stored before the checks below. If the parent is not active in the scene, nothing
  // is shown yet, and OnEnable tries again.
  _EffectWanted = value;
  if (!value) return _EffectInst.Clear();
  // An effect that is already there is kept, so repeated calls do not stack or restart it.
  if (!slotEffectName.empty() && slotEffectParent->ActiveInHierarchy() && !_EffectInst.Instance()) {
    _EffectInst.Show(slotEffectName, *slotEffectParent);
  }
}

void ViewItemSlot::OnEnable() {
  if (_EffectWanted) OnSlotEffect(true);
}

void ViewItemSlot::RemoveSlotEffect() {
  // Without this, the next OnEnable would bring the effect back.
  _EffectWanted = false;
  _EffectInst.Clear();
  if (slotEffectParent) slotEffectParent->DestroyChildren();  // The slot's effect, not a list.
}

// Works only on a grade effect that exists at this moment. The size is not remembered, so a call
// before the effect is there has no result.
void ViewItemSlot::SetEffectMaskSize(int32_t width, int32_t height) {
  const auto effect = itemGradeEffect.Instance();
  if (const auto view = effect ? effect->Get<SlotGradeEffectView>() : nullptr) {
    view->ChangeMaskSize(static_cast<float>(width), static_cast<float>(height));
  }
}

// Resizes the icon only, not the slot around it.
void ViewItemSlot::SetSize(int32_t width, int32_t height) { image->Transform().SetSize(Vec2(width, height)); }

void ViewItemSlot::OnPointerDown(const PointerEvent&) {
  // An empty slot, or one with a bare picture, shows no progress ring for the hold.
  if (ItemIndex > 0) TooltipManager::ShowLongTouchProgressObject(image->Object());
}

void ViewItemSlot::OnPointerUp(const PointerEvent&) { TooltipManager::HideLongTouchProgress(); }

// The name needs a table row, so a slot without a known item ignores the tap.
void ViewItemSlot::PointerClick() {
  const auto row = TableManager::GetItem(ItemIndex);
  if (const auto hints = TooltipManager::Instance(); hints && row)
    hints->ShowTooltip_ShortText(image->Object(), Helpers::GetItemName(row, LV()));
}

// With the side set to None the long press does nothing, while a tap still shows the name.
void ViewItemSlot::LongPointerDown() {
  if (PowerSaving::IsOn()) return;
  const auto tooltips = ItemTooltipUIController::Instance();
  if (!tooltips) return;
  switch (TooltipPos) {
    case TooltipSide::Center: return tooltips->OpenItemTooltipCenter(ItemIndex, LV());
    case TooltipSide::Right: return tooltips->OpenItemTooltipRight(ItemIndex, LV());
    case TooltipSide::Left: return tooltips->OpenItemTooltipLeft(ItemIndex, LV());
    case TooltipSide::None: return;
  }
}

FARLAND_COMPONENT(ViewItemSlot);

}  // namespace farland
