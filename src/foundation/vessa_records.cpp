/*
 * Formats the option and coupon records as single tagged lines of text; the option's channel
 * prints as its number, while its type goes to the formatter as it is.
 */
#include "foundation/vessa_records.h"

#include <fmt/format.h>

#include "support/text_format.h"

namespace farland {

std::string VessaChannelOption::ToString() const {
  return fmt::format("[VessaChannelOptionType] Type({}), PlayerID({}), Channel({}), ChannelID({})", type, playerID,
                     static_cast<int>(channel), channelID);
}

std::string VessaCouponInfo::ToString() const {
  return FormatText("[VessaCouponInfo] Key({0}), Item({1}), IsConsumed({2}), Msg({3})", mCouponKey, mRewardItemIndex,
                    mIsConsumed, mRewardItemMessage);
}

}  // namespace farland
