#include "platform/native/vessa_coupon.h"

namespace farland {
namespace {

VessaCouponInfo ReadCoupon(VessaParamParser& answer) {
  return {answer.GetInt64Value(), answer.GetIntValue(), answer.GetBoolValue(), answer.GetStringValue()};
}

std::vector<VessaCouponInfo> ReadKeyedCoupons(VessaParamParser& answer) {
  std::vector<VessaCouponInfo> coupons = answer.GetList(ReadCoupon);
  std::erase_if(coupons, [](const VessaCouponInfo& coupon) { return coupon.mCouponKey <= 0; });
  return coupons;
}

}  // namespace

void VessaCoupon::ShowCouponView(const std::string& szTitle, bool bWithConsume, DelegateCouponList callback) {
  VessaBridge::Ask("vessa_show_coupon", "vessa_show_coupon_callback", ResultAnd(ListOf(ReadCoupon)), callback, szTitle,
                   bWithConsume);
}

void VessaCoupon::GetRemainTransaction(bool bWithConsume, DelegateCouponList callback) {
  VessaBridge::Ask("vessa_get_coupon_remain_transaction", "vessa_get_coupon_remain_transaction_callback",
                   ResultAnd(ReadKeyedCoupons), callback, bWithConsume);
}

void VessaCoupon::VerifyCoupon(int64_t nCouponKey, DelegateCoupon callback) {
  VessaBridge::Ask("vessa_verify_coupon", "vessa_verify_coupon_callback", ResultAnd(ReadCoupon), callback, nCouponKey);
}

void VessaCoupon::ConsumeCoupon(int64_t nCouponKey, DelegateCoupon callback) {
  VessaBridge::Ask("vessa_consume_coupon", "vessa_consume_coupon_callback", ResultAnd(ReadCoupon), callback,
                   nCouponKey);
}

}  // namespace farland
