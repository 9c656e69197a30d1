#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/state/item_info.h"
#include "protocol/messages/dungeon.h"
#include "support/date_time.h"

namespace farland {

namespace TBL::FLM_Stage {
struct Colosseum;
}

// The start of the next full hour when it is one of the colosseum's opening hours: a colosseum is entered only in the
// hour before it opens.
std::optional<DateTime> NextColosseumOpening(const TBL::FLM_Stage::Colosseum& colosseum, DateTime now);
// The minutes of notice whose notice falls in the minute `now`: those `c` for which now is 59 - c minutes into the
// hour before an opening.
std::vector<uint32_t> ColosseumNoticesDue(const TBL::FLM_Stage::Colosseum& colosseum, DateTime now);
// The colosseum's notices go to players of its levels, both ends included.
bool IsColosseumLevel(const TBL::FLM_Stage::Colosseum& colosseum, int32_t level);

// The price of entering: the fare of the colosseum's teleport row, 0 without one.
int32_t ColosseumEnterPrice(const TBL::FLM_Stage::Colosseum& colosseum);
// Why the player may not enter, as a message key, or null: below the lowest level, or short of the price. The highest
// level is the server's to check.
const char* ColosseumJoinRefusal(const TBL::FLM_Stage::Colosseum& colosseum, int32_t level, int64_t zen);

// The items a match's result brings, those without an item left out.
std::vector<ReceiveItemInfo> ColosseumRewardItems(const FarlandProtocol::STC_COLOSSEUM_RESULT_NTFT& result);

}  // namespace farland
