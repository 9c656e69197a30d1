#include "platform/desktop/vessa_string_util.h"

#include "support/strings.h"
#include "support/utf16.h"

namespace farland::VessaDesktop {

void VessaStringUtil::Add(std::string_view text) {
  const std::string escaped = Replace(text, "$", "#@#");
  _Text += fmt::format("{}${}$", Utf16Length(escaped), escaped);
}

void VessaStringUtil::Add(const VessaChannelInfo& info) { AddAll(info.channel, info.channelID); }

void VessaStringUtil::Add(const VessaChannelOption& option) {
  AddAll(option.channel, option.type, option.channelID, option.playerID);
}

void VessaStringUtil::Add(const VessaCouponInfo& coupon) {
  AddAll(coupon.mCouponKey, coupon.mRewardItemIndex, coupon.mIsConsumed, coupon.mRewardItemMessage);
}

void VessaStringUtil::Add(const VessaPurchaseItem& purchase) {
  // The phones' stores fill these; the desktop's have no such thing.
  const std::string packageName, originalJson, signature;
  const int64_t purchaseTime = 0;
  AddAll(purchase.mPlayerID, purchase.mOrderID, packageName, purchase.mProductID, purchaseTime, purchase.mPurchaseState,
         purchase.mToken, originalJson, signature);
}

void VessaStringUtil::Add(const VessaSkuItem& sku) {
  AddAll(sku.mItemType, sku.mProductID, sku.mInAppCode, sku.mType, sku.mPrice, sku.mPriceCent, sku.mTitle,
         sku.mDescription, sku.mJsonRawData);
}

}  // namespace farland::VessaDesktop
