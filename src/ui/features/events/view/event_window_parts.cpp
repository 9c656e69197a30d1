/*
 * Fills the pieces that the event windows share: reward slots, an event's picture and texts, the
 * help panel and the background effect. Reward strings become items in RewardsFromLast,
 * ShowRewards puts the items into a list and styles its slots, and ShowRewardSlots then greys or
 * lights them. Nothing is kept here between calls; the caller owns the effect's Ref and passes the
 * same one to make and to release it.
 */
#include "ui/features/events/view/event_window_parts.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/object_chores.h"
#include "support/strings.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/view/event_ui.h"
#include "ui/features/items/view/view_item_slot.h"

namespace farland::event_windows {
namespace {

constexpr const char* kBackgroundEffect = "effect_ui_fire seed_blue_00";

}  // namespace

void StyleRewardSlot(ViewItemSlot& slot) {
  slot.OnHideSlotImg(true);
  slot.AttachSlotEffect(kSlotEffectName);
}

std::vector<ReceiveItemInfo> RewardsFromLast(const std::vector<std::string>& entries) {
  std::vector<ReceiveItemInfo> rewards;
  // Walks backwards, so "5:1:10" followed by "7:1:2" gives two of item 7 first, then ten of item
  // 5.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const auto parts = Split(*entry, ':');
    if (parts.size() < 3) continue;
    const auto index = ParseNumber<int32_t>(parts[0]).value_or(0);
    // Entries nearer the front are dropped too: with A, B, C and B unknown, only C is returned.
    if (!TableManager::GetItem(index)) break;
    rewards.push_back({.ItemIndex = index, .ItemCount = ParseNumber<int64_t>(parts[2]).value_or(0)});
  }
  return rewards;
}

void ShowRewards(BoundList<ViewItemSlot>& list, const std::vector<ReceiveItemInfo>& rewards) {
  list.Show(rewards);
  // Styling follows Show, because the rows to style are those Show has filled.
  for (const Ref<ViewItemSlot>& slot : list.Rows()) StyleRewardSlot(*slot);
}

void ShowRewardSlots(const std::vector<Ref<ViewItemSlot>>& slots, bool greyed, bool glowing) {
  for (const Ref<ViewItemSlot>& slot : slots) {
    slot->OnDisableSlot(greyed);
    slot->OnSlotEffect(glowing);
  }
}

void ShowRewardSlots(const BoundList<ViewItemSlot>& list, bool greyed, bool glowing) {
  ShowRewardSlots(list.Rows(), greyed, glowing);
}

void ShowEvent(Checked<const TBL::FLM_Event::EventControl> selected, Text& title, Text& period, Ref<Image> picture) {
  if (!selected) return;
  VessaAddressableManager::SetImageSprite(picture, "atlas_specialdungeon", selected->BgImg);
  // The picture is already set here, so an event without a schedule changes its picture but leaves
  // both texts as they were.
  if (const auto info = EventManager::Instance()->GetEventInfo(selected->Index)) {
    title.SetText(ToLocales(selected->NameLocale));
    period.SetText(event_time::PeriodText(*info));
  }
}

void ShowHelp(Checked<const TBL::FLM_Event::EventControl> selected, Text& title, Text& description,
              SceneObject& panel) {
  if (selected) {
    title.SetText(ToLocales(selected->NameLocale));
    description.SetText(ToLocales(selected->DesLocale));
  }
  // The panel opens even without an event, and then keeps its earlier texts.
  panel.SetActive(true);
}

void ShowBackgroundEffect(SceneObject& parent, Ref<SceneObject>& instance) {
  // The callback writes through a reference, so the caller's Ref must outlive the load.
  Helpers::CreateEffect(kBackgroundEffect, parent, instance, {0, 0, 0.01f}, Vec3(0),
                        [&instance](Ref<SceneObject> effect) {
                          if (effect) instance = effect;
                        });
}

void ReleaseBackgroundEffect(Ref<SceneObject>& instance) {
  // The exchange empties the caller's Ref, which makes a second release do nothing.
  if (instance) VessaAddressableManager::ReleaseInstance(std::exchange(instance, nullptr), true);
}

void BackToEvents(WindowBase& window) {
  window.Close();
  if (const auto events = EventUI::Instance()) events->Open();
}

}  // namespace farland::event_windows
