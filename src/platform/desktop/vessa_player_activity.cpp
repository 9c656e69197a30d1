#include "platform/desktop/vessa_player_activity.h"

#include "foundation/debug.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_iap.h"
#include "platform/desktop/vessa_log.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"
#include "platform/desktop/vessa_string_util.h"
#include "platform/desktop/vessa_web_view.h"

namespace farland::VessaDesktop::VessaPlayerActivity {
namespace {

using namespace VessaMetaData;

struct Receiver {
  Ref<SceneObject> mCallbackObject;
};

// A callback for any operation: it sends the handler, the result, the operation's payload, and then `echoed`.
template <class... Echoed>
auto Report(std::string_view method, int handler, Echoed... echoed) {
  return [=](VessaResult result, const auto&... payload) {
    SendCallbackMessage(method, VessaStringUtil::Write(handler, result, payload..., echoed...));
  };
}

}  // namespace

void SendCallbackMessage(std::string_view method, std::string text) {
  if (const auto target = EngineLocal<Receiver>().mCallbackObject) target->Send(method, std::move(text));
}

void vessa_session_createSession(const std::string& callbackObject, const std::string& configuration) {
  Ref<SceneObject>& target = EngineLocal<Receiver>().mCallbackObject;
  target = SceneObject::FindAnywhere(callbackObject);
  if (!target) Debug::LogErrorFormat("Cannot found callback object!! => {0}", callbackObject);
  VessaSession::CreateSession(configuration);
}

// Before any session exists there is no player to forget, and none is made up for the purpose.
void vessa_session_resetSession() {
  if (VessaSession::InstanceExists()) VessaSession::ResetSession();
}

void vessa_session_loginSession(int handler) {
  VessaSession::Instance().SignInSession(true, Report(CALLBACK_LOGIN_SESSION, handler));
}

std::string vessa_session_getPlayerID() { return VessaSession::GetPlayerID(); }

std::string vessa_session_makePlayerID() { return VessaSession::MakePlayerID(); }

std::string vessa_session_getGameToken() { return VessaSession::GetGameToken(); }

std::string vessa_session_getApplicationToken() { return VessaSession::Instance().GetApplicationToken(); }

void vessa_session_setApplicationToken(const std::string& token) {
  VessaSession::Instance().SetApplicationToken(token);
}

std::string vessa_session_getChannelID(int channel) {
  return VessaSession::Instance().GetChannelID(VessaChannel(channel));
}

void vessa_channel_connectChannel(int handler, int channel) {
  VessaSession::Instance().ConnectChannel(VessaChannel(channel), Report(CALLBACK_CONNECT_CHANNEL, handler));
}

void vessa_channel_selectChannel(int handler, int channel, int optionType, const std::string& channelID,
                                 const std::string& playerID) {
  const VessaChannelOption option{VessaChannel(channel), VessaChannelOptionType(optionType), channelID, playerID};
  VessaSession::Instance().SelectChannel(option, Report(CALLBACK_SELECT_CHANNEL, handler, option));
}

void vessa_channel_disconnectChannel(int handler, int channel) {
  const VessaChannelOption option{VessaChannel(channel), VessaChannelOptionType::Cancel, "",
                                  VessaSession::GetPlayerID()};
  VessaSession::Instance().DisconnectChannel(option.channel, Report(CALLBACK_DISCONNECT_CHANNEL, handler, option));
}

void vessa_config_set_zone(const std::string& zone) { VessaConfig::SetZone(zone); }

void vessa_config_set_custom_sdk_url(const std::string& address) { VessaConfig::SetCustomURL(address); }

void vessa_config_set_custom_billing_sdk_url(const std::string& address) { VessaConfig::SetBillingURL(address); }

void vessa_iap_createIAP(int handler, int storeType, const std::string& /*storeKey*/) {
  VessaIAP::Instance().CreateIAP(StoreType(storeType), Report(CALLBACK_IAP_CREATE, handler));
}

void vessa_iap_status(int handler, int storeType) {
  VessaIAP::Instance().StatusIAP(StoreType(storeType), Report(CALLBACK_IAP_STATUS, handler));
}

void vessa_iap_buy_item(int handler, const std::string& productID) {
  VessaIAP::Instance().BuyItem(productID, Report(CALLBACK_IAP_BUY_ITEM, handler));
}

void vessa_iap_buy_item_with_orderid(int handler, const std::string& productID, const std::string& orderID) {
  VessaIAP::Instance().BuyItemWithOrderID(productID, orderID, Report(CALLBACK_IAP_BUY_ITEM, handler));
}

void vessa_iap_buy_item_result(int handler, const std::string& orderID, bool isCancel) {
  VessaIAP::Instance().BuyResultItem(orderID, isCancel, Report(CALLBACK_IAP_BUY_RESULT_ITEM, handler));
}

void vessa_iap_verify_item(int handler, const std::string& orderID) {
  VessaIAP::Instance().VerifyItem(orderID, Report(CALLBACK_VERIFY_ITEM, handler));
}

void vessa_iap_consume_item(int handler, const std::string& orderID, bool reportToServer) {
  VessaIAP::Instance().ConsumeItem(orderID, reportToServer, Report(CALLBACK_CONSUME_BUY_ITEM, handler));
}

void vessa_iap_get_remain_transaction(int handler) {
  VessaIAP::Instance().GetRemainTransaction(Report(CALLBACK_IAP_REMAIN_TRANSACTION, handler));
}

void vessa_iap_get_sku_list(int handler) { VessaIAP::Instance().GetSkuList(Report(CALLBACK_IAP_SKU_LIST, handler)); }

void vessa_iap_store_login(int handler) { VessaIAP::Instance().StoreLogin(Report(CALLBACK_IAP_STORE_LOGIN, handler)); }

void vessa_show_coupon(int handler, const std::string& title, bool /*withConsume*/) {
  VessaCoupon::ShowCouponView(title, Report(CALLBACK_SHOW_COUPON, handler));
}

void vessa_get_coupon_remain_transaction(int handler, bool /*withConsume*/) {
  VessaCoupon::GetRemainTransaction(Report(CALLBACK_COUPON_REMAIN_TRAN, handler));
}

void vessa_verify_coupon(int handler, int64_t key) {
  VessaCoupon::VerifyCoupon(key, Report(CALLBACK_COUPON_VERIFY, handler));
}

void vessa_consume_coupon(int handler, int64_t key) {
  VessaCoupon::ConsumeCoupon(key, Report(CALLBACK_COUPON_CONSUME, handler));
}

void vessa_show_base(int handler, const std::string& title, const std::string& address, bool /*spinner*/,
                     bool /*cancelable*/) {
  VessaWebView::Instance()->OpenView(
      title, address, [handler] { SendCallbackMessage(CALLBACK_SHOW_BASE, VessaStringUtil::Write(handler)); });
}

std::string vessa_api_address_log() { return VessaConfig::GetAPIServer(API_LOG_WRITE); }

void vessa_send_game_log(int handler, const std::string& logKey, const std::string& database, const std::string& table,
                         const std::string& log) {
  VessaLog::SendGameLog(database, table, log, Report(CALLBACK_SEND_GAME_LOG, handler, logKey));
}

}  // namespace farland::VessaDesktop::VessaPlayerActivity
