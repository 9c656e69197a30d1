#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/state/item_info.h"

namespace farland::event_rewards {

// The bag test that fails first, in the order the caller gives, as its message key; empty when everything fits.
enum class Check { Booster, Weight, Slots };
std::string_view FailedCheck(std::span<const ReceiveItemInfo> rewards, std::initializer_list<Check> order);

// Whether the immediate boost among these "index:level:count" entries stays within the boost limit. Entries with
// fewer than three fields, or whose item is unknown, are passed over.
bool IsWithinBoostCap(const std::vector<std::string>& entries);

// Shows what a claim brought at once, or gathers it for a claim-all run.
void ShowOrGather(const std::vector<ReceiveItemInfo>& received, bool gathering);
// Ends a claim-all run: shows what was gathered, if anything.
void ShowGathered();

}  // namespace farland::event_rewards
