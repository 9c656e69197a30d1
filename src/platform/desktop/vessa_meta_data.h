#pragma once

#include <string_view>

namespace farland::VessaDesktop {

namespace VessaMetaData {

inline constexpr std::string_view TAG = "VessaSDK";

// The paths of the web API. Those of the store go to the billing server.
inline constexpr std::string_view API_USER_SIGNIN = "session/signIn";
inline constexpr std::string_view API_INQUIRY_CHANNEL = "channel/inquiry";
inline constexpr std::string_view API_INQUIRIES_CHANNEL = "channel/inquiries";
inline constexpr std::string_view API_LOAD_CHANNEL = "channel/load";
inline constexpr std::string_view API_CONNECT_CHANNEL = "channel/connect";
inline constexpr std::string_view API_DISCONNECT_CHANNEL = "channel/disconnect";
inline constexpr std::string_view API_SEND_GCM = "push/send";
inline constexpr std::string_view API_SET_PUSH = "push/set";
inline constexpr std::string_view API_GET_PUSH = "push/get";
inline constexpr std::string_view API_CS_INQUIRY = "webView/inquiries";
inline constexpr std::string_view API_COUPON_VIEW = "webView/coupon";
inline constexpr std::string_view API_COUPON_REMAIN = "coupon/remain";
inline constexpr std::string_view API_COUPON_VERIFY = "coupon/verify";
inline constexpr std::string_view API_COUPON_CONSUME = "coupon/consume";
inline constexpr std::string_view API_GET_NOTICE = "notice";
inline constexpr std::string_view API_GET_PROMOTIONS = "promotions";
inline constexpr std::string_view API_IAP_STATUS = "inapp/status";
inline constexpr std::string_view API_IAP_SKU_LIST = "inapp/skulist";
inline constexpr std::string_view API_IAP_BUY = "inapp/buy";
inline constexpr std::string_view API_IAP_REGISTER = "inapp/register";
inline constexpr std::string_view API_IAP_VERIFY = "inapp/verify";
inline constexpr std::string_view API_IAP_CONSUME = "inapp/consume";
inline constexpr std::string_view API_IAP_REMAIN_TRANSACTION = "inapp/remainTransaction";
inline constexpr std::string_view API_LOG_WRITE = "log/write";

// The messages that carry results to the game's callback object.
inline constexpr std::string_view CALLBACK_PERMISSION_ACCOUNT = "vessa_permission_account_callback";
inline constexpr std::string_view CALLBACK_LOGIN_SESSION = "vessa_login_session_callback";
inline constexpr std::string_view CALLBACK_CONNECT_CHANNEL = "vessa_connect_channel_callback";
inline constexpr std::string_view CALLBACK_SELECT_CHANNEL = "vessa_select_channel_callback";
inline constexpr std::string_view CALLBACK_DISCONNECT_CHANNEL = "vessa_disconnect_channel_callback";
inline constexpr std::string_view CALLBACK_SEND_GAME_LOG = "vessa_send_game_log_callback";
inline constexpr std::string_view CALLBACK_SEND_GCM = "vessa_send_gcm_callback";
inline constexpr std::string_view CALLBACK_SET_PUSH = "vessa_set_use_push_callback";
inline constexpr std::string_view CALLBACK_GET_PUSH = "vessa_get_use_push_callback";
inline constexpr std::string_view CALLBACK_SHOW_NOTICE = "vessa_show_notice_callback";
inline constexpr std::string_view CALLBACK_SHOW_PROMOTION = "vessa_show_promotion_callback";
inline constexpr std::string_view CALLBACK_SHOW_AGREEMENT = "vessa_show_agreement_callback";
inline constexpr std::string_view CALLBACK_SHOW_CS_INQUIRY = "vessa_show_cs_inquiry_callback";
inline constexpr std::string_view CALLBACK_SHOW_BASE = "vessa_show_base_callback";
inline constexpr std::string_view CALLBACK_SHOW_COUPON = "vessa_show_coupon_callback";
inline constexpr std::string_view CALLBACK_COUPON_REMAIN_TRAN = "vessa_get_coupon_remain_transaction_callback";
inline constexpr std::string_view CALLBACK_COUPON_VERIFY = "vessa_verify_coupon_callback";
inline constexpr std::string_view CALLBACK_COUPON_CONSUME = "vessa_consume_coupon_callback";
inline constexpr std::string_view CALLBACK_GPGS_SIGN_IN = "vessa_gpgs_sign_in_callback";
inline constexpr std::string_view CALLBACK_GPGS_DISCONNECTED = "vessa_gpgs_disconnected";
inline constexpr std::string_view CALLBACK_APGC_SIGN_IN = "vessa_apgc_sign_in_callback";
inline constexpr std::string_view CALLBACK_FB_MY_PROFILE = "vessa_facebook_request_my_profile_callback";
inline constexpr std::string_view CALLBACK_FB_GAME_FRIENDS = "vessa_facebook_request_game_friends_callback";
inline constexpr std::string_view CALLBACK_FB_INVITE_FRIENDS = "vessa_facebook_request_invite_friends_callback";
inline constexpr std::string_view CALLBACK_FB_INVITERS = "vessa_facebook_request_inviters_callback";
inline constexpr std::string_view CALLBACK_FB_POST_STATUS = "vessa_facebook_post_status_update_callback";
inline constexpr std::string_view CALLBACK_IAP_CREATE = "vessa_iap_createIAP_callback";
inline constexpr std::string_view CALLBACK_IAP_STATUS = "vessa_iap_status_callback";
inline constexpr std::string_view CALLBACK_IAP_BUY_ITEM = "vessa_iap_buy_item_callback";
inline constexpr std::string_view CALLBACK_IAP_BUY_RESULT_ITEM = "vessa_iap_buy_result_item_callback";
inline constexpr std::string_view CALLBACK_CONSUME_BUY_ITEM = "vessa_iap_consume_item_callback";
inline constexpr std::string_view CALLBACK_VERIFY_ITEM = "vessa_iap_verify_item_callback";
inline constexpr std::string_view CALLBACK_IAP_REMAIN_TRANSACTION = "vessa_iap_get_remain_transaction_callback";
inline constexpr std::string_view CALLBACK_IAP_SET_SKU_LIST = "vessa_iap_set_sku_list_callback";
inline constexpr std::string_view CALLBACK_IAP_SKU_LIST = "vessa_iap_get_sku_list_callback";
inline constexpr std::string_view CALLBACK_IAP_STORE_LOGIN = "vessa_iap_store_login_callback";
inline constexpr std::string_view CALLBACK_DIALOG_RESULT = "vessa_dialog_result_callback";
inline constexpr std::string_view CALLBACK_SHOW_REWARD_VIDEO = "vessa_advertisement_show_reward_video_callback";

// Stored keys and the extras of push messages.
inline constexpr std::string_view PROPERTY_DEVICE_ID = "vessa_uuid";
inline constexpr std::string_view PROPERTY_IS_FIRST = "vessa_firstExecute";
inline constexpr std::string_view PROPERTY_LOCAL_PUSH = "vessa_local_push_id";
inline constexpr std::string_view PROPERTY_APP_TOKEN = "vessa_apptoken";
inline constexpr std::string_view PROPERTY_NONE_APP_TOKEN = "vessa_apptoken_none";
inline constexpr std::string_view PUSH_DEFAULT_CHANNELID = "vessa_push_default_channel_id";
inline constexpr std::string_view PUSH_DEFAULT_CHANNELNAME = "vessa_push_default_channel_name";
inline constexpr std::string_view PUSH_TITLE_EXTRA_KEY = "title";
inline constexpr std::string_view PUSH_MSG_EXTRA_KEY = "body";
inline constexpr std::string_view PUSH_SOUND_EXTRA_CODE = "sound";
inline constexpr std::string_view PROPERTY_GCM_APP_TOKEN = "vessa_gcm_app_token";
inline constexpr std::string_view PROPERTY_APP_VERSION = "vessa_gcm_app_version";
inline constexpr std::string_view PROPERTY_NOTICE_DAILY = "vessa_noticeview_dailyshow";
inline constexpr std::string_view PROPERTY_PROMOTION_DAILY = "vessa_promotionview_show";
inline constexpr std::string_view PROPERTY_AGREE_DID = "vessa_agreeview_didagree";

}  // namespace VessaMetaData

}  // namespace farland::VessaDesktop
