#pragma once

#include <string>
#include <vector>

#include "foundation/vessa_records.h"
#include "platform/native/vessa_bridge.h"

namespace farland {

class VessaCoupon {
 public:
  using DelegateCouponList = DelegateOf<std::vector<VessaCouponInfo>>;
  using DelegateCoupon = DelegateOf<VessaCouponInfo>;

  // The SDK's own window for entering a coupon.
  static void ShowCouponView(const std::string& szTitle, bool bWithConsume, DelegateCouponList callback);
  static void GetRemainTransaction(bool bWithConsume, DelegateCouponList callback);
  static void VerifyCoupon(int64_t nCouponKey, DelegateCoupon callback);
  static void ConsumeCoupon(int64_t nCouponKey, DelegateCoupon callback);
};

}  // namespace farland
