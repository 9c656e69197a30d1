#pragma once

#include <string>
#include <vector>

#include "foundation/vessa_records.h"
#include "platform/desktop/vessa_result.h"

namespace farland::VessaDesktop {

// The player's coupons, which the platform keeps. On failure a coupon carries only its key.
class VessaCoupon {
 public:
  using DelegateShowCoupon = Delegate<std::vector<VessaCouponInfo>>;
  using DelegateCoupon = Delegate<VessaCouponInfo>;

  // The coupons that are still open.
  static void GetRemainTransaction(DelegateShowCoupon callback);
  static void VerifyCoupon(int64_t key, DelegateCoupon callback);
  static void ConsumeCoupon(int64_t key, DelegateCoupon callback);
  // Shows the coupon page, and lists the open coupons once the player has closed it.
  static void ShowCouponView(std::string title, DelegateShowCoupon callback);
};

}  // namespace farland::VessaDesktop
