// Coupon codes: one that each character may redeem once, and one that was used up long ago.

#include <set>
#include <string>

#include "protocol/messages/growth.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

constexpr const char* kWelcomeCoupon = "FARLAND-WELCOME";
constexpr const char* kSpentCoupon = "FARLAND-BETA";

struct RedeemedCoupons {
  std::set<std::string> codes;
};

}  // namespace

SANDBOX_HANDLER(CTS_COUPON_USE_REQ, call, request) {
  const std::string code = request.CouponCode();
  Require(code != kSpentCoupon, ErrorCode::eFailure_CouponFail02);
  Require(code == kWelcomeCoupon, ErrorCode::eFailure_CouponFail01);
  auto& redeemed = call.Player().Get<RedeemedCoupons>().codes;
  Require(!redeemed.contains(code), ErrorCode::eFailure_CouponFail02);
  redeemed.insert(code);
  call.Reply(STC_COUPON_USE_ACKT{});
}

}  // namespace farland::sandbox
