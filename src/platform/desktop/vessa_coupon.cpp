/*
 * Lists, checks and redeems the player's coupons through the SDK's API server, and opens the
 * coupon page. Each request gives VessaSession::Post one function that reads the answer into a
 * shared result and another that hands this result to the caller with the outcome.
 */
#include "platform/desktop/vessa_coupon.h"

#include "platform/desktop/strict_json.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"
#include "platform/desktop/vessa_web_view.h"

namespace farland::VessaDesktop {
namespace {

using namespace VessaMetaData;

// The path is held as a view until the answer has been read, so it must point at text that lasts,
// not at a temporary string.
void AskAboutCoupon(std::string_view path, int64_t key, VessaCoupon::DelegateCoupon callback) {
  // Shared, because both functions below outlive this call and must see the same coupon. It starts
  // with the key alone, so the caller learns which coupon a failure concerns.
  const auto coupon = std::make_shared<VessaCouponInfo>(VessaCouponInfo{key});
  // The new value is built in full before it is assigned: a missing member throws and leaves the
  // coupon as it was. The third value is true just for the consume path.
  const auto read = [=](const Json& answer) {
    *coupon = {key, RequireNumber(answer, "MailBoxIndex"), path == API_COUPON_CONSUME, RequireText(answer, "Message")};
  };
  VessaSession::Post(VessaConfig::GetAPIServer(path),
                     {{"PlayerID", VessaSession::GetPlayerID()}, {"Key", std::to_string(key)}}, read,
                     [=](VessaResult result) { callback(result, *coupon); });
}

}  // namespace

void VessaCoupon::GetRemainTransaction(DelegateShowCoupon callback) {
  const auto coupons = std::make_shared<std::vector<VessaCouponInfo>>();
  const auto read = [=](const Json& answer) {
    for (const Json& record : RequireRecords(answer, "CouponList", "KEY")) {
      // The key needs 64 bits; RequireNumber would otherwise read an int32_t.
      coupons->push_back({RequireNumber<int64_t>(record, "KEY")});
    }
  };
  VessaSession::Post(VessaConfig::GetAPIServer(API_COUPON_REMAIN), {{"PlayerID", VessaSession::GetPlayerID()}}, read,
                     [=](VessaResult result) {
                       // A bad record may come after good ones have been added, so a failure hands
                       // over an empty list and not a part of one.
                       if (result != VessaResult::SUCCESS) coupons->clear();
                       callback(result, *coupons);
                     });
}

void VessaCoupon::VerifyCoupon(int64_t key, DelegateCoupon callback) {
  AskAboutCoupon(API_COUPON_VERIFY, key, std::move(callback));
}

void VessaCoupon::ConsumeCoupon(int64_t key, DelegateCoupon callback) {
  AskAboutCoupon(API_COUPON_CONSUME, key, std::move(callback));
}

void VessaCoupon::ShowCouponView(std::string title, DelegateShowCoupon callback) {
  // The id is encoded because a character such as "&" in it would end the parameter early.
  const std::string page =
      VessaConfig::GetAPIServer(API_COUPON_VIEW) + "?PlayerID=" + PercentEncode(VessaSession::GetPlayerID());
  // The page itself passes no coupons on: when the view calls back, the list is asked for afresh,
  // and that answer goes to the caller.
  VessaWebView::Instance()->OpenView(std::move(title), page, [callback] { GetRemainTransaction(callback); });
}

}  // namespace farland::VessaDesktop
