/*
 * Keeps two rows of quick slots in step, the bar used in play and its twin in the setting view,
 * and reports changes to the server. Configure numbers the slots, OnCreate wires the events and
 * fills the slots once the character has arrived, and OnStart subscribes to items, skills and
 * battle and starts the repeated auto-use check. Content changes go through ForBothRows, while
 * cooling and skill use are told to the bar alone. ReqQuickSlot and ReqRemoveSlot change the rows
 * first and then send, without waiting for an answer.
 */
#include "ui/features/items/view/quick_slot_controller.h"

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/character_arrival.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "protocol/messages/inventory.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bottom_menu_ui.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/snap_scroll.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// Ten passes a second, so a slot that becomes usable is noticed within about 0.1 seconds.
constexpr double kAutoCheckSeconds = 0.1;

// Without an option manager, paging counts as on.
bool IsPagingOff() {
  const auto options = OptionManager::Instance();
  return options && options->controlOption.quickslotDrag != 0;
}

void SendSlot(int slotNumber, QuickSlotType slotType, int64_t itemSeq, int32_t itemIndex, bool isAuto) {
  Send(CTS_QUICK_SLOT_REQT{.QuickSlotData = QuickSlotInfoT{.SlotIndex = static_cast<int8_t>(slotNumber),
                                                           .SlotType = slotType,
                                                           .QuickIndex = itemSeq,
                                                           .ItemIndex = itemIndex,
                                                           .IsAuto = isAuto}});
}

}  // namespace

QuickSlotController::QuickSlotController()
    : _Pager01(this, "Pager01"),
      _Pager02(this, "Pager02"),
      CloseSetting(this, "CloseSetting", &QuickSlotController::OnClick_Close) {}

// The same number means the same slot in both lists, so one HasSlot test serves for both; a number
// without a slot does nothing.
template <class F>
void QuickSlotController::ForBothRows(int number, F change) {
  if (!HasSlot(number)) return;
  change(*quickSlotViewList[number]);
  change(*settingSlotViewList[number]);
}

// A skill slot keeps its skill's index where an item slot keeps a sequence, so the two must never be compared.
template <class F>
void QuickSlotController::ForItemSlots(int64_t itemSeq, F change) {
  // The same item may sit in several slots, so the loop goes on after a match.
  for (const auto& slot : quickSlotViewList) {
    if (slot->SlotType == QuickSlotType::Item && slot->SlotObjSeq == itemSeq) ForBothRows(slot->SlotNumber, change);
  }
}

void QuickSlotController::Configure(LayoutReader& reader) {
  // With unequal rows, ForBothRows would index past the end of the shorter one.
  if (quickSlotViewList.Count() != settingSlotViewList.Count() || quickSlotViewList.Count() > MAX_SLOT) {
    reader.Fail("the bar and the setting view must have the same slots, and no more than the server keeps");
  }
  reader.Read("deleteLock", QuickSlotDeleteLock);
  for (int number = 0; HasSlot(number); ++number) {
    ForBothRows(number, [number](QuickSlotView& slot) {
      // The number is the place in the list, from 0, and also the index sent to the server. The
      // third slot gets 2 and the name QuickSlot_2.
      slot.SlotNumber = number;
      slot.Object().SetName("QuickSlot_" + std::to_string(number));
    });
    // Set outside ForBothRows because the bar's slot must keep its own mode.
    settingSlotViewList[number]->eQuickSlotType = QuickSlotView::EQuickSlotModeType::Setting;
  }
}

void QuickSlotController::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<ItemCoolTimeStarted>(
      this, [this](const ItemCoolTimeStarted& started) { UpdateCoolTime(started.itemType, started.seconds); });
  // The stored list is read only now, on arrival, and not at creation. Its auto flag is a number,
  // of which only 1 means on.
  Hear<CharacterArrived>(this, [this] {
    for (const QuickSlotDataInfo& slot : UserInfo::Instance()->QuickSlotList) {
      AddQuickSlot(slot.SlotIndex, slot.SlotType, slot.QuickIndex, slot.ItemIndex, slot.IsAuto == 1);
    }
  });
  // The index asked for plays no part. The answer may be a filled slot, since GetEmptySlot falls
  // back to the last one it looked at.
  AnswerShowing(this, Showing::EmptyQuickSlot, [this](int32_t) {
    const auto slot = GetEmptySlot();
    return slot ? Ref<SceneObject>(slot->Object()) : nullptr;
  });
  AnswerShowing(this, Showing::QuickSlotBeingSet, [this](int32_t) { return GetSettingQuickSlot(); });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    using enum TutorialHold;
    // The hold says "stop" where the method takes "allowed", so the flag is turned round; the two
    // locks below take it as it is.
    if (held.hold == QuickSlotScroll) OnQuickSlotListScroll(!held.on);
    if (held.hold == QuickSlotSelect) QuickSlotSelectSlotLock = held.on;
    if (held.hold == QuickSlotDelete) QuickSlotDeleteLock = held.on;
  });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::CloseQuickSlotSetting) OnClick_Close();
  });
}

void QuickSlotController::OnStart() {
  BottomMenuUI::Offer(this, "QuickSlotSetting", [this] { OpenQuickSetting(); });
  TopMenuController::ExtendMenuOpened().Subscribe(this, [this] { OnInsertOkEffect(false); });
  using Record = Shared<ItemInfo>;
  const ItemManager& items = *ItemManager::Instance();
  items.ItemInfoDictionary().Added.Subscribe(this, [this](int64_t, const Record& item) { OnItemAdded(*item); });
  items.ItemInfoDictionary().Removed.Subscribe(this, [this](int64_t itemSeq, const Record&) {
    ForItemSlots(itemSeq, [](QuickSlotView& slot) { slot.RemoveItem(); });
  });
  // A changed record is matched by sequence, so other stacks of the same item leave these slots
  // alone.
  items.ItemSubject().Subscribe(this, [this](const Record& item) {
    ForItemSlots(item->ItemSeq, [&](QuickSlotView& slot) { slot.UpdateItem(*item); });
  });

  if (const auto skills = SkillManager::Instance()) {
    skills->SkillUseSubject().Subscribe(this, [this](int32_t skillIndex) {
      const auto skill = TableManager::GetSkill(skillIndex);
      if (!skill) return;
      // Each bar slot hears of the use together with the cool-time group, since the use of one
      // skill can matter to others of its group.
      for (const auto& slot : quickSlotViewList) slot->NotifySkillUse(skillIndex, skill->CoolTimeGroup);
    });
  }
  if (const auto battle = Battle::Instance()) {
    battle->BehaviorSubject().Subscribe(this, [this](float time) { UpdateBehavior(time); });
  }
  Every(this, kAutoCheckSeconds, [this] { CheckAutoSlot(); });
  // Applies the saved paging option from the start: with quickslotDrag at 1 this passes false and
  // locks both pagers.
  OnQuickSlotListScroll(!IsPagingOff());
  // Hands in the present time as a behaviour would, so that the idle wait counts from the start of
  // the bar.
  UpdateBehavior(static_cast<float>(Clock::Now()));
}

// Puts newly gained items back into slots that ran out. The new record may have another sequence,
// so the slot is found by item index and a count of 0 or less, and the server is then told the new
// sequence. Slots still in stock keep the item they have.
void QuickSlotController::OnItemAdded(const ItemInfo& item) {
  for (const auto& slot : quickSlotViewList) {
    if (slot->SlotType != QuickSlotType::Item || slot->SlotObjIndex != item.ItemIndex || slot->SlotObjCount > 0)
      continue;
    ForBothRows(slot->SlotNumber, [&](QuickSlotView& view) { view.UpdateItem(item); });
    // The slot's own auto setting is passed on, so that refilling does not switch it.
    ReqQuickSlot(slot->SlotNumber, item.ItemIndex, item.ItemSeq, QuickSlotType::Item, slot->SlotIsAuto());
  }
}

// For a skill, `itemIndex` carries the skill's index and the sequence is not used. Types other
// than skill and item change nothing.
void QuickSlotController::AddQuickSlot(int slotIndex, QuickSlotType slotType, int64_t itemSeq, int32_t itemIndex,
                                       bool isAuto) {
  ForBothRows(slotIndex, [&](QuickSlotView& slot) {
    if (slotType == QuickSlotType::Skill) slot.AddQuickSlotSkill(itemIndex, isAuto);
    if (slotType != QuickSlotType::Item) return;
    if (const auto item = ItemManager::Instance()->GetItem(itemSeq)) return slot.AddQuickSlot(*item, isAuto);
    // An item that the player does not hold still takes its slot, by index alone.
    slot.AddQuickSlot(itemIndex, isAuto);
  });
}

void QuickSlotController::ReqQuickSlot(int slotNumber, int32_t itemIndex, int64_t itemSeq, QuickSlotType slotType,
                                       bool isAuto) {
  if (isAuto) Publish(TutorialEvent{TutorialType::CLICKQUICKSLOTAUTO});
  for (const auto& slot : quickSlotViewList) {
    // Turning auto on takes it away from slots with the same type and sequence. With sequence 70
    // in slots 1 and 4, auto at 4 clears it at 1. A sequence of 0 or less names no particular item
    // and clears nothing.
    const bool twin = isAuto && itemSeq > 0 && slot->SlotType == slotType && slot->SlotObjSeq == itemSeq;
    if (twin) ForBothRows(slot->SlotNumber, [](QuickSlotView& view) { view.SetSlotIsAuto(false); });
  }
  // Must follow the loop, which may just have cleared this slot too.
  ForBothRows(slotNumber, [isAuto](QuickSlotView& view) { view.SetSlotIsAuto(isAuto); });
  SendSlot(slotNumber, slotType, itemSeq, itemIndex, isAuto);
}

// An emptied slot is sent as type Close with zeros, not left out, so that the server learns of it.
void QuickSlotController::ReqRemoveSlot(int slotNumber) {
  ForBothRows(slotNumber, [](QuickSlotView& slot) { slot.InitQuickSlot(); });
  SendSlot(slotNumber, QuickSlotType::Close, 0, 0, false);
}

void QuickSlotController::UpdateCoolTime(TBL::ItemType itemType, float coolTime) {
  for (const auto& slot : quickSlotViewList) {
    // Cooling goes by item type, not by sequence, so slots with different items of one type cool
    // together. Skill slots are ruled out first.
    if (slot->SlotType == QuickSlotType::Item && slot->ItemType == itemType) slot->UpdateCoolTime(coolTime);
  }
}

// Works as a switch: called while the view is open, it closes it.
void QuickSlotController::OpenQuickSetting() {
  if (IsOpenQuickSetting()) {
    BattleUIController::Instance()->CloseUIProcess(UIType::LEFT);
    return OnClick_Close();
  }
  BattleUIController::Instance()->OpenUIProcess(UIType::LEFT);
  SettingObject->SetActive(true);
  // The hiding step is handed over at opening, so the menu manager has what it needs to close the
  // view.
  menuOpenCloseManager->OpenMenu([this] { HideSetting(); });
  if (const auto skills = SkillUIController::Instance()) skills->HideBrief();
  // A null slot hides the right card, which belongs to the bag's selection.
  if (const auto tooltips = ItemTooltipUIController::Instance()) tooltips->ShowSimpleCard(false, nullptr);
  Publish(TutorialEvent{TutorialType::OPENQUICKSLOTSETTING});
}

void QuickSlotController::OnClick_Close() {
  // The test lets the button, the tutorial and the switch above all call this without sending a
  // second close.
  if (IsOpenQuickSetting()) menuOpenCloseManager->CloseMenu([this] { HideSetting(); });
}

void QuickSlotController::OnInsertOkEffect(bool value) {
  for (int number = 0; HasSlot(number); ++number) {
    ForBothRows(number, [value](QuickSlotView& slot) { slot.OnInsertOkEffect(value); });
  }
}

// True allows scrolling. The drag lock follows the request alone, but the pagers also stay locked
// when the player's option turns paging off, so the end of a tutorial hold does not override that
// choice.
void QuickSlotController::OnQuickSlotListScroll(bool value) {
  QuickSlotDragLock = !value;
  for (const auto* pager : {&_Pager01, &_Pager02}) (*pager)->SetLocked(!value || IsPagingOff());
}

// Turns the first pager only; locking is left to OnQuickSlotListScroll.
void QuickSlotController::MoveScrollPageAndLock(int number) { _Pager01->GotoPage(number); }

// Searches only the pages in view, the first pager's before the second's. With no empty slot
// there, it gives the last one seen, so a caller must expect a filled slot; null comes back only
// if neither page has slots.
Ref<QuickSlotView> QuickSlotController::GetEmptySlot() const {
  Ref<QuickSlotView> last;
  for (const auto* pager : {&_Pager01, &_Pager02}) {
    for (const auto& slot : (*pager)->CurrentPage().GetAllInChildren<QuickSlotView>()) {
      if (slot->IsEmpty()) return slot;
      last = slot;
    }
  }
  return last;
}

// Searches the whole setting row in order and, unlike GetEmptySlot, gives null when no slot is
// empty.
Ref<SceneObject> QuickSlotController::GetSettingQuickSlot() const {
  const auto slot = std::ranges::find_if(settingSlotViewList, [](const auto& each) { return each->IsEmpty(); });
  return slot == settingSlotViewList.end() ? nullptr : &(*slot)->Object();
}

// Reads the first slot with this index only. The -1 tells "in no slot" apart from a slot whose
// count is 0.
int64_t QuickSlotController::GetSlotItemCount(int32_t itemIndex) const {
  const auto slot =
      std::ranges::find(quickSlotViewList, itemIndex, [](const auto& each) { return each->SlotObjIndex; });
  return slot == quickSlotViewList.end() ? -1 : (*slot)->SlotObjCount;
}

FARLAND_COMPONENT(QuickSlotController);

}  // namespace farland
