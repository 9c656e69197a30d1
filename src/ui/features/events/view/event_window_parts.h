#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

class WindowBase;

// What the windows of one event share.
namespace event_windows {

// The glow of a reward that may be claimed.
inline constexpr const char* kSlotEffectName = "effect_select_character2";

// The rewards of "index:level:count" entries from the last entry to the first, each at level 0: an entry with fewer
// fields is passed over, and an unknown item ends the list.
std::vector<ReceiveItemInfo> RewardsFromLast(const std::vector<std::string>& entries);
// A reward's slot shows without its background, and glows while it may be claimed.
void StyleRewardSlot(ViewItemSlot& slot);
// Shows the rewards in the list's slots, which glow while they may be claimed and show without their background.
void ShowRewards(BoundList<ViewItemSlot>& list, const std::vector<ReceiveItemInfo>& rewards);
// Greys the slots or not, and lights their glow or not.
void ShowRewardSlots(const std::vector<Ref<ViewItemSlot>>& slots, bool greyed, bool glowing);
void ShowRewardSlots(const BoundList<ViewItemSlot>& list, bool greyed, bool glowing);

// The event's picture, and its name and period when the event store holds its schedule; nothing without an event.
void ShowEvent(Checked<const TBL::FLM_Event::EventControl> event, Text& title, Text& period, Ref<Image> picture);
// The event's name and description in a help panel, which it shows.
void ShowHelp(Checked<const TBL::FLM_Event::EventControl> event, Text& title, Text& description, SceneObject& panel);
// The embers behind the events window and the mailbox, made once while the window is open.
void ShowBackgroundEffect(SceneObject& parent, Ref<SceneObject>& instance);
void ReleaseBackgroundEffect(Ref<SceneObject>& instance);
// Closes the window and opens the events window.
void BackToEvents(WindowBase& window);

}  // namespace event_windows
}  // namespace farland
