#pragma once

#include <functional>
#include <string>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class AblilityData;
class BaseItemSlot;
class BuffSimpleTooltip;

// The small hints of the world's interface. A bubble shows above the element that asked for it, whole on the screen.
class TooltipManager : public SingletonClassWithoutDontDestroy<TooltipManager> {
 public:
  TooltipManager();

  // Both go by themselves after a moment. The short one stays on one line; the other wraps.
  void ShowTooltip_ShortText(SceneObject& caller, std::string text);
  void ShowTooltip_DynamicText(SceneObject& caller, std::string text, float offSetX = 0, float offSetY = 0);
  void HideTooltip() { Hide(_tooltipShortText); }
  void HideTooltipDynamic() { Hide(_tooltipDynamicText); }
  // Names the slot's item; any item slot serves.
  template <class Slot>
  void ShowSlotToolTip(const Slot& slot) {
    ShowItemNameTooltip(slot.Object(), slot.ItemIndex, slot.LV());
  }
  void ShowItemNameTooltip(SceneObject& caller, int32_t itemIndex, int32_t itemLv);

  // The compact item card of one side. The first form keeps up with the slot. The item feature's cards answer, once
  // they have offered themselves.
  void ShowTooltip_SimpleItemTooltip(bool open, bool left, Ref<BaseItemSlot> slot = nullptr);
  void ShowTooltip_SimpleItemTooltip(bool open, bool left, int32_t itemindex, int32_t itemLv, int64_t itemSeq);
  struct ItemCards {
    // A null slot hides that side's card.
    std::function<void(bool left, Ref<BaseItemSlot> slot)> ShowSlot;
    std::function<void(bool left, int32_t itemIndex, int32_t itemLv, int64_t itemSeq)> ShowItem;
  };
  static void OfferItemCards(Owner cards, ItemCards show);
  // "Title : base (gain)", with the gain from enchanting in green.
  static std::string MakeItemDataString(const std::string& title, const AblilityData& baseData,
                                        const AblilityData& addEnchant, TBL::AbilityType type);

  // The ring that fills over a slot while it is held, until its long press: a slot that describes itself on a long
  // press shows it as the press starts and hides it as the press ends. Neither does anything outside the world.
  static void ShowLongTouchProgressObject(SceneObject& held);
  static void HideLongTouchProgress();

  void ShowBuffToolTip(uint32_t buffIndex);
  void OffBuffToolTip();

  // Whether the first finger is on the interface.
  static bool IsOnUI();

 private:
  struct Bubble {
    Bubble(Component* owner, const std::string& name);

    Control<SceneObject> Panel;
    Control<Text> Label;
    Subscription AutoHide;
  };

  void Show(Bubble& bubble, SceneObject& caller, std::string text, Vec2 offset);
  static void Hide(Bubble& bubble);

  Bubble _tooltipShortText;
  Bubble _tooltipDynamicText;
  Control<BuffSimpleTooltip> _buffSimpleTooltip;
  Control<SceneObject> _tooltipProgress{this, "Progress"};
};

}  // namespace farland
