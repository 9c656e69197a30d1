#pragma once

#include "ui/features/items/view/slot_face.h"

namespace farland {

struct ReceiveItemInfo;

// Shows a table item, such as a reward: <Include layout="ui/items/view_slot" component="ViewItemSlot"/>. A tap names
// the item and a long press describes it. Attributes: `tooltip` (center, right, left, none), `allAmounts`.
class ViewItemSlot : public SlotFace {
 public:
  enum class TooltipSide { Center, Right, Left, None };

  // The sprite is used only with the index -1; an item shows its own.
  void Init(const std::string& spriteName, int32_t itemLv, int64_t amount, int32_t itemIndex,
            const std::string& atlasName = kItemAtlas);
  void Show(int32_t itemIndex, int32_t itemLv = 0, int64_t amount = 1) { Init({}, itemLv, amount, itemIndex); }
  // A reward as a row of a list; an item the tables do not know leaves the slot empty.
  void SettingView(const ReceiveItemInfo& reward);
  void NeedItemSetting(const std::string& atlasName, const std::string& spriteName, int32_t itemLv,
                       const std::string& amount, int32_t itemIndex, bool have);

  void OnHideSlotImg(bool hide);
  void OnDisableSlot(bool disabled);
  void OnCompleteSlot(bool value) { ShowMark(completeimage, value); }
  void SetBG(bool enabled);

  // Names the extra effect that OnSlotEffect shows.
  void AttachSlotEffect(std::string effectName) { slotEffectName = std::move(effectName); }
  void OnSlotEffect(bool value);
  void RemoveSlotEffect();

  void SetEffectMaskSize(int32_t width, int32_t height);
  void SetSize(int32_t width, int32_t height);

  void Configure(LayoutReader& reader) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  bool IsAllAmountView = false;  // Shows 0 and 1 too.
  TooltipSide TooltipPos = TooltipSide::Center;

 protected:
  // A glow asked for while the slot was off screen, or put away when it left the screen, shows once it is back.
  void OnEnable() override;
  void OnDisable() override { _EffectInst.Clear(); }
  void LongPointerDown() override;
  void PointerClick() override;
  void ChangeAmount() override { ShowAmount(IsAllAmountView || Amount() > 1); }
  // A copy of a built slot takes what its layout said; the rest it is shown later.
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  Control<Image> slotImage{this, "Frame", kOptional};
  Control<SceneObject> completeimage{this, "Complete", kOptional};
  Control<SceneObject> slotEffectParent{this, "Effect", kOptional};
  std::string slotEffectName;
  SlotEffect _EffectInst;
  bool _EffectWanted = false;  // shown by OnSlotEffect, neither hidden nor removed since
  Color disabledColor{1, 1, 1, 1};
};

}  // namespace farland
