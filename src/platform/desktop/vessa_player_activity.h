#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The face that the desktop SDK turns to the game: the same calls as the phone's SDK. An operation with a `handler`
// answers, at once or later, with a message to the callback object, whose text begins with that handler and a result.
namespace farland::VessaDesktop::VessaPlayerActivity {

// Dropped while there is no callback object.
void SendCallbackMessage(std::string_view method, std::string text);

void vessa_session_createSession(const std::string& callbackObject, const std::string& configuration);
void vessa_session_resetSession();
void vessa_session_loginSession(int handler);
std::string vessa_session_getPlayerID();
std::string vessa_session_makePlayerID();
std::string vessa_session_getGameToken();
std::string vessa_session_getApplicationToken();
void vessa_session_setApplicationToken(const std::string& token);
std::string vessa_session_getChannelID(int channel);

void vessa_channel_connectChannel(int handler, int channel);
void vessa_channel_selectChannel(int handler, int channel, int optionType, const std::string& channelID,
                                 const std::string& playerID);
void vessa_channel_disconnectChannel(int handler, int channel);

void vessa_config_set_zone(const std::string& zone);
void vessa_config_set_custom_sdk_url(const std::string& address);
void vessa_config_set_custom_billing_sdk_url(const std::string& address);

void vessa_iap_createIAP(int handler, int storeType, const std::string& storeKey);
void vessa_iap_status(int handler, int storeType);
void vessa_iap_buy_item(int handler, const std::string& productID);
void vessa_iap_buy_item_with_orderid(int handler, const std::string& productID, const std::string& orderID);
void vessa_iap_buy_item_result(int handler, const std::string& orderID, bool isCancel);
void vessa_iap_verify_item(int handler, const std::string& orderID);
void vessa_iap_consume_item(int handler, const std::string& orderID, bool reportToServer);
void vessa_iap_get_remain_transaction(int handler);
void vessa_iap_get_sku_list(int handler);
void vessa_iap_store_login(int handler);

void vessa_show_coupon(int handler, const std::string& title, bool withConsume);
void vessa_get_coupon_remain_transaction(int handler, bool withConsume);
void vessa_verify_coupon(int handler, int64_t key);
void vessa_consume_coupon(int handler, int64_t key);

void vessa_show_base(int handler, const std::string& title, const std::string& address, bool spinner, bool cancelable);
std::string vessa_api_address_log();
void vessa_send_game_log(int handler, const std::string& logKey, const std::string& database, const std::string& table,
                         const std::string& log);

}  // namespace farland::VessaDesktop::VessaPlayerActivity
