/*
 * Opens and closes the full item panels, the compact cards and the sources view, and offers the
 * cards to the framework's tooltip manager. ItemTooltipLock, switched by a tutorial hold, makes
 * the opening calls and the right panel's close return early. Opening a side panel hides the card
 * of that side, and ShowSimpleCard leaves a card alone while the panel of its side is open. The
 * centre panel also drives a blocking button, whose click closes it.
 */
#include "ui/features/items/view/item_tooltip_ui_controller.h"

#include "engine/canvas/button.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "ui/features/items/view/item_description.h"
#include "ui/features/items/view/item_detail_description.h"
#include "ui/features/items/view/item_simple_tooltip.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

ItemTooltipUIController::ItemTooltipUIController()
    : ItemTooltip_Right(this, "ItemPanelRight"),
      ItemTooltip_Left(this, "ItemPanelLeft"),
      ItemTooltip_Center(this, "ItemPanelCenter"),
      ItemTooltip_Detail(this, "ItemSources"),
      ItemTooltip_Block(this, "ItemPanelBlock", &ItemTooltipUIController::CloseItemTooltipCenter),
      _CardLeft(this, "ItemCardLeft"),
      _CardRight(this, "ItemCardRight") {}

// The framework's simple item tooltips are these cards, and its reward slots show items as item slots do.
void ItemTooltipUIController::OnCreate() {
  // The base runs first because it settles whether this object is the singleton; a duplicate must
  // neither listen nor offer its cards.
  if (Singleton::OnCreate(); !IsInstance()) return;
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    if (held.hold == TutorialHold::ItemTooltips) ItemTooltipLock = held.on;
  });
  RewardDisplayer::OfferItemFace(this, [](SceneObject& slot, const std::string& sprite, const std::string& atlas,
                                          int32_t level, int64_t amount, int32_t index) {
    const auto face = slot.Get<ViewItemSlot>();
    if (!face) return;
    // A negative index names no item, so the face is drawn from the sprite and atlas given; from 0
    // up, index, level and amount are enough.
    if (index < 0) return face->Init(sprite, level, amount, index, atlas);
    face->Show(index, level, amount);
  });
  // ShowSlot goes through ShowSimpleCard and its checks, while ShowItem, which has no slot to
  // follow, goes straight to the card.
  TooltipManager::OfferItemCards(
      this, {.ShowSlot = [this](bool left, Ref<BaseItemSlot> slot) { ShowSimpleCard(left, std::move(slot)); },
             .ShowItem = [this](bool left, int32_t index, int32_t level,
                                int64_t seq) { SimpleCard(left).ShowTooltip(index, level, seq); }});
}

void ItemTooltipUIController::OpenItemTooltipRight(BaseItemSlot& itemSlot) {
  // A locked call changes nothing at all, so a card already on show stays too.
  if (ItemTooltipLock) return;
  ItemTooltip_Right->ShowTooltip(itemSlot);
  _CardRight->Hide();
}

void ItemTooltipUIController::OpenItemTooltipRight(int32_t itemIndex, int32_t itemLv, int64_t itemSeq,
                                                   bool isCollection, bool isAnotherItem, bool isAnotherItemHave) {
  if (ItemTooltipLock) return;
  // The 1 stands where a slot would give its amount: an item named by index is shown as a single
  // piece.
  ItemTooltip_Right->ShowBaseTooltip(itemIndex, itemLv, 1, itemSeq, isCollection, isAnotherItem, isAnotherItemHave);
  _CardRight->Hide();
}

void ItemTooltipUIController::OpenItemTooltipLeft(BaseItemSlot& itemSlot) {
  if (ItemTooltipLock) return;
  // The right and centre panels take the slot itself; the left one gets only these four values
  // from it.
  ItemTooltip_Left->ShowBaseTooltip(itemSlot.ItemIndex, itemSlot.LV(), itemSlot.Amount(), itemSlot.ItemSeq);
  _CardLeft->Hide();
}

void ItemTooltipUIController::OpenItemTooltipLeft(int32_t itemIndex, int32_t itemLv, int64_t itemSeq) {
  if (ItemTooltipLock) return;
  ItemTooltip_Left->ShowBaseTooltip(itemIndex, itemLv, 1, itemSeq);
  _CardLeft->Hide();
}

void ItemTooltipUIController::OpenItemTooltipCenter(BaseItemSlot& itemSlot) {
  if (ItemTooltipLock) return;
  ItemTooltip_Center->ShowTooltip(itemSlot);
  // Read after the show call, so that the block follows what the panel really did and stays down
  // if no detail opened.
  OnBlock(ItemTooltip_Center->IsDetailItemOpen);
}

void ItemTooltipUIController::OpenItemTooltipCenter(int32_t itemIndex, int32_t itemLv, int64_t itemSeq,
                                                    bool isCollection) {
  if (ItemTooltipLock) return;
  ItemTooltip_Center->ShowBaseTooltip(itemIndex, itemLv, 1, itemSeq, isCollection);
  OnBlock(ItemTooltip_Center->IsDetailItemOpen);
}

void ItemTooltipUIController::OpenItemTooltipDetail(int32_t itemIndex) {
  if (ItemTooltipLock) return;
  ItemTooltip_Detail->SetActive(true);
  ItemTooltip_Detail->Init(itemIndex);
}

// Works under the lock as well, which holds only the right panel open.
void ItemTooltipUIController::CloseItemTooltipLeft() {
  ItemTooltip_Left->HideTooltip();
  _CardLeft->Hide();
}

void ItemTooltipUIController::CloseItemTooltipRight() {
  if (ItemTooltipLock) return;
  ItemTooltip_Right->HideTooltip();
  _CardRight->Hide();
}

// There is no centre card, so the right one is hidden here, even while the lock keeps the right
// panel open.
void ItemTooltipUIController::CloseItemTooltipCenter() {
  ItemTooltip_Center->HideTooltip();
  _CardRight->Hide();
}

void ItemTooltipUIController::CloseItemTooltipDetail() { ItemTooltip_Detail->SetActive(false); }

// Under the lock the first call returns at once, so the right panel stays while the left and
// centre ones close. The sources view is left to CloseItemTooltipDetail.
void ItemTooltipUIController::CloseItemTooltip() {
  CloseItemTooltipRight();
  CloseItemTooltipLeft();
  CloseItemTooltipCenter();
}

void ItemTooltipUIController::ShowSimpleCard(bool left, Ref<BaseItemSlot> slot) {
  // During a tutorial the whole request is dropped, even one without a slot, so a card on show is
  // not hidden either.
  if (const auto tutorial = TutorialUI::Instance(); tutorial && tutorial->isTutorialDoing()) return;
  if (!slot) return SimpleCard(left).Hide();
  // The full panel of that side stands in the card's place and already says more.
  if (!(left ? ItemTooltip_Left : ItemTooltip_Right)->IsDetailItemOpen) SimpleCard(left).Follow(slot);
}

void ItemTooltipUIController::OnBlock(bool value) { ItemTooltip_Block->SetActive(value); }

FARLAND_COMPONENT(ItemTooltipUIController);

}  // namespace farland
