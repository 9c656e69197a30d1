/*
 * Drives the desktop SDK's free functions against a local HTTP server and checks the callback
 * strings they send back. A test sets the server's answer, makes a call through Await and compares
 * the string that the Bridge component receives; Asked then gives the requests the server
 * recorded. A callback string is a row of fields ended by $: the caller's own number, a result
 * code, then numbers and texts, each text preceded by its length. The channel, billing and coupon
 * flows begin with SignIn, and buying also needs the billing service to be created first.
 */
#include "engine/device/device.h"
#include "engine/scene/component.h"
#include "platform/desktop/safe_player_prefs.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_player_activity.h"
#include "platform/desktop/vessa_social.h"
#include "sandbox/web/http_server.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"

namespace farland::VessaDesktop::VessaPlayerActivity {
namespace {

using namespace VessaMetaData;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::MatchesRegex;

constexpr int kSteam = 6;
constexpr const char* kConfiguration = R"({"Zone": "test", "GameCode": "far", "GameTitle": "Farland", "Market": "steam",
    "UseLog": "TRUE", "HttpTimeOutSec": "5", "MaxGameLogDataCount": 9, "SendGameLogDataIntervalMin": 1,
    "UseFacebook": false, "UseKakao": false, "UseNaver": false})";

// Its scene object must carry the name passed to createSession, since the SDK's messages are
// addressed to that name.
class Bridge : public Component {
 public:
  void Expect(std::string_view method) {
    OnMessage<std::string>(std::string(method), [this](const std::string& text) { received = text; });
  }
  std::optional<std::string> received;
};

class DesktopSdkTest : public ::testing::Test {
 protected:
  DesktopSdkTest() {
    vessa_session_createSession("Bridge", kConfiguration);
    vessa_config_set_custom_sdk_url(server.Url() + "/");
    vessa_config_set_custom_billing_sdk_url(server.Url() + "/billing/");
  }

  // Paths that start with "inapp" go under /billing, matching the two custom addresses set in the
  // constructor. A path without an answer of its own gets the server's default, a bare Result of
  // 0.
  void Answer(std::string_view path, std::string body, int status = 200) {
    server.Replace((path.starts_with("inapp") ? "/billing/v01/" : "/v01/") + std::string(path),
                   {status, std::move(body)});
  }
  // Makes a call and gives the callback string that answers it.
  std::string Await(std::string_view method, const std::function<void()>& call) {
    bridge.Expect(method);
    // Cleared before the call, so that an earlier answer cannot end the wait and one that arrives
    // during the call is not lost.
    bridge.received.reset();
    call();
    ui.WaitUntil([&] { return bridge.received.has_value(); }, method);
    return *bridge.received;
  }
  // Taking the requests also empties the record, so a bare Asked() is used to discard what came
  // before the step under test.
  std::vector<std::string> Asked() {
    std::vector<std::string> targets;
    for (const WebRequest& request : server.TakeRequests()) targets.push_back(request.Target);
    return targets;
  }
  // The links are pasted in as raw JSON. The player's name has a space, so it shows up as P%201 in
  // addresses and with length 3 in callbacks.
  std::string SignIn(const std::string& links = "null") {
    Answer(API_USER_SIGNIN, R"({"Result": 0, "PlayerID": "P 1", "GameToken": "t", "ChannelInfo": )" + links + "}");
    return Await(CALLBACK_LOGIN_SESSION, [] { vessa_session_loginSession(12); });
  }

  // Members are built in this order and destroyed in reverse, so the UI driver exists before the
  // scene object is created and outlives the server.
  UiDriver ui;
  Bridge& bridge = SceneObject::Create("Bridge").Add<Bridge>();
  HttpServer server{[](const WebRequest&) { return WebAnswer{.Body = R"({"Result": 0})"}; }};
};

TEST_F(DesktopSdkTest, SignsInAsANewPlayerOnceAndReconnectsTheLinkedChannel) {
  VessaSteam::Instance().InitializedSteam("abc", "ticket");
  // Reads as call 12, result 0, one channel: number 6 with the 3-character ID "abc". Of the three
  // entries sent, neither channel 2 nor the empty one is reported, and a channel number given as a
  // string is accepted.
  EXPECT_EQ(SignIn(R"([{"ChannelNum": "6", "ChannelID": "abc"}, {"ChannelNum": 2, "ChannelID": "x"}, {}])"),
            "12$0$1$6$3$abc$");
  EXPECT_EQ(vessa_session_getChannelID(kSteam), "abc");
  EXPECT_EQ(SignIn(), "12$0$0$");
  EXPECT_EQ(vessa_session_getChannelID(kSteam), "");
  // The first request carries a generated ID of 32 hex digits and the first-run flag; the second
  // carries the PlayerID that the server answered with.
  EXPECT_THAT(Asked(), ElementsAre(MatchesRegex(R"(/v01/session/signIn\?PlayerID=[0-9A-F]{32}&IsFirstCreated=1&.*)"),
                                   "/v01/session/signIn?PlayerID=P%201&IsFirstCreated=0&AppToken=vessa_apptoken_none"
                                   "&OSType=0&CountryCode=US&LanguageCode=en"));
  EXPECT_FALSE(Preferences::HasKey(std::string(PROPERTY_DEVICE_ID)));
  // Once the preferences are initialized with this key, the player stored earlier reads as absent
  // instead of failing.
  SafePlayerPrefs::Initialize(std::string(32, 'k'));
  EXPECT_EQ(vessa_session_getPlayerID(), "");
}

// A reset before the session exists leaves the stored player alone; one after forgets them and asks for a first run.
TEST_F(DesktopSdkTest, ResetsOnlyASessionThatExists) {
  SafePlayerPrefs::SetString(PROPERTY_DEVICE_ID, "KEPT");
  // The constructor's createSession does not count as a session here; only the sign-in further
  // down makes the reset take effect.
  vessa_session_resetSession();
  EXPECT_EQ(vessa_session_getPlayerID(), "KEPT");
  SignIn();
  vessa_session_resetSession();
  EXPECT_EQ(vessa_session_getPlayerID(), "");
  EXPECT_EQ(SafePlayerPrefs::GetInt(PROPERTY_IS_FIRST, 0), 1);
}

TEST_F(DesktopSdkTest, EveryKindOfFailureReachesTheCallbackAsACode) {
  // HTTP status, body and expected callback. A numeric string is a valid Result; a body that is
  // not JSON, a fractional Result and a success without a PlayerID all give 6, while an HTTP error
  // gives 99999999.
  const std::tuple<int, const char*, const char*> cases[] = {
      {200, R"({"Result": "10003"})", "1$10003$0$"}, {200, "<html>", "1$6$0$"},  {200, R"({"Result": 1.5})", "1$6$0$"},
      {200, R"({"Result": 0})", "1$6$0$"},           {500, "", "1$99999999$0$"},
  };
  const auto signIn = [] { vessa_session_loginSession(1); };
  for (const auto& [status, body, expected] : cases) {
    Answer(API_USER_SIGNIN, body, status);
    EXPECT_EQ(Await(CALLBACK_LOGIN_SESSION, signIn), expected) << body;
  }
  // Nothing is expected to listen on this port, and a failed connection has its own code, 4, apart
  // from that of an HTTP error.
  vessa_config_set_custom_sdk_url("http://127.0.0.1:1/");
  EXPECT_EQ(Await(CALLBACK_LOGIN_SESSION, signIn), "1$4$0$");

  // Announced before the call, because the error is logged while the session is created. The
  // market is still taken from the incomplete configuration.
  ExpectLoggedError("UseLog is missing");
  AllowLoggedError("JsonData");
  vessa_session_createSession("Bridge", R"({"Zone": "dev", "GameCode": "c", "GameTitle": "t", "Market": "m"})");
  EXPECT_EQ(VessaConfig::GetMarket(), "m");
  EXPECT_THROW(vessa_iap_status(1, 3), std::invalid_argument);
}

TEST_F(DesktopSdkTest, OffersAndLinksAChannelAndReportsWhatTheServerRefuses) {
  SignIn();
  const auto connect = [] { vessa_channel_connectChannel(2, kSteam); };
  // Steam has not been initialized yet, so the result is 2 with no options.
  EXPECT_EQ(Await(CALLBACK_CONNECT_CHANNEL, connect), "2$2$0$");
  VessaSteam::Instance().InitializedSteam("s", "ticket");
  Answer(API_INQUIRY_CHANNEL, R"({"Result": 10004, "PlayerID": null})");
  // Result 13 with three options, each made of channel, option type, channel ID and player ID. The
  // first is 6, 1, "s", "P 1"; the second has type 3 and an empty player; the last has type 0.
  EXPECT_EQ(Await(CALLBACK_CONNECT_CHANNEL, connect), "2$13$3$6$1$1$s$3$P 1$6$3$1$s$0$$6$0$1$s$3$P 1$");
  Answer(API_INQUIRY_CHANNEL, R"({"Result": 0, "PlayerID": "Q"})");
  EXPECT_THAT(Await(CALLBACK_CONNECT_CHANNEL, connect), ::testing::StartsWith("2$12$4$6$2$1$s$1$Q$"));

  const auto select = [&](int type) {
    return Await(CALLBACK_SELECT_CHANNEL, [=] { vessa_channel_selectChannel(3, kSteam, type, "s", ""); });
  };
  Answer(API_CONNECT_CHANNEL, R"({"Result": 0, "PlayerID": null})");
  EXPECT_EQ(select(1), "3$0$6$1$1$s$0$$");
  EXPECT_EQ(vessa_session_getChannelID(kSteam), "s");

  Answer(API_DISCONNECT_CHANNEL, R"({"Result": 10006})");
  EXPECT_EQ(Await(CALLBACK_DISCONNECT_CHANNEL, [] { vessa_channel_disconnectChannel(4, kSteam); }),
            "4$10006$6$0$0$$3$P 1$");
  EXPECT_THAT(Asked().back(), EndsWith("?ChannelType=Steam&ChannelID=s&PlayerID=P%201"));

  // Loading succeeds, so the 10000 reported for type 2 can only come from the sign-in that follows
  // it.
  Answer(API_LOAD_CHANNEL, R"({"Result": 0, "PlayerID": "Q"})");
  Answer(API_USER_SIGNIN, R"({"Result": 10000})");
  EXPECT_EQ(select(2), "3$10000$6$2$1$s$0$$");
  Asked();
  // Type 3 goes straight to a sign-in and asks nothing of the channel addresses.
  EXPECT_EQ(select(3), "3$10000$6$3$1$s$0$$");
  EXPECT_THAT(Asked(), ElementsAre(::testing::HasSubstr("signIn")));
}

TEST_F(DesktopSdkTest, BuysThroughTheBillingServer) {
  SignIn();
  VessaSteam::Instance().InitializedSteam("s", "ticket");
  const auto buy = [] { vessa_iap_buy_item(3, "gems"); };
  // Nothing can be bought before the billing service is created, which gives 7002; reporting on an
  // order that is not known gives 7006.
  EXPECT_EQ(Await(CALLBACK_IAP_BUY_ITEM, buy), "3$7002$");
  EXPECT_EQ(Await(CALLBACK_IAP_CREATE, [] { vessa_iap_createIAP(1, 1, ""); }), "1$10$");
  EXPECT_EQ(Await(CALLBACK_IAP_CREATE, [] { vessa_iap_createIAP(1, 4, ""); }), "1$0$");
  EXPECT_EQ(Await(CALLBACK_IAP_BUY_ITEM, [] { vessa_iap_buy_item_with_orderid(3, "gems", "o"); }), "3$7004$");
  const auto report = [] { vessa_iap_buy_item_result(4, "o1", false); };
  EXPECT_EQ(Await(CALLBACK_IAP_BUY_RESULT_ITEM, report), "4$7006$");

  // The empty entry is dropped, leaving a count of 1. The price "$9.90" has its $ escaped as #@#,
  // and its length counts the escaped form: 3 + 4 = 7.
  Answer(API_IAP_SKU_LIST, R"({"Result": 0, "SkuList": [{}, {"ProductID": "gems", "InAppCode": "g",
                               "PriceForDisplay": "$9.90", "PriceCent": "990", "Title": "보석"}]})");
  EXPECT_THAT(Await(CALLBACK_IAP_SKU_LIST, [] { vessa_iap_get_sku_list(2); }),
              ::testing::StartsWith("2$0$1$0$$4$gems$1$g$0$$7$#@#9.90$990$2$보석$2$보석$"));
  Answer(API_IAP_REGISTER, R"({"Result": 0, "InAppCode": "g", "OrderID": "o1"})");
  EXPECT_EQ(Await(CALLBACK_IAP_BUY_ITEM, buy), "3$0$3$P 1$2$o1$0$$4$gems$0$0$0$$0$$0$$");
  Answer(API_IAP_BUY, R"({"Result": 0, "ProductID": "gems", "PurchaseToken": "paid"})");
  Asked();
  // The order of the two reports matters: the first has no purchase token to send, and the second
  // sends the "paid" that the first was answered with. GameToken is the Steam ticket, not the "t"
  // from the sign-in.
  Await(CALLBACK_IAP_BUY_RESULT_ITEM, report);
  Await(CALLBACK_IAP_BUY_RESULT_ITEM, report);
  EXPECT_EQ(Await(CALLBACK_CONSUME_BUY_ITEM, [] { vessa_iap_consume_item(5, "o1", true); }), "5$0$");
  EXPECT_THAT(Asked(), ElementsAre(EndsWith("buy?OrderID=o1&PurchaseToken=&IsCancel=0&GameToken=ticket"),
                                   EndsWith("buy?OrderID=o1&PurchaseToken=paid&IsCancel=0&GameToken=ticket"),
                                   "/billing/v01/inapp/consume?OrderID=o1&GameToken=ticket"));
  // Consuming the order forgets it, so a further report is refused as it was before the purchase.
  EXPECT_EQ(Await(CALLBACK_IAP_BUY_RESULT_ITEM, report), "4$7006$");
}

// The billing address comes with the zone list; a plain one that is not this machine never sees the game token, not
// even as where an allowed address sends it on.
TEST_F(DesktopSdkTest, SendsNoTokenToBillingOverPlainHttpToAnotherHost) {
  SignIn();
  VessaSteam::Instance().InitializedSteam("s", "ticket");
  EXPECT_EQ(Await(CALLBACK_IAP_CREATE, [] { vessa_iap_createIAP(1, 4, ""); }), "1$0$");
  const auto consume = [] { vessa_iap_consume_item(5, "o1", true); };
  // This machine still, but written as a number that is not plainly loopback.
  const std::string elsewhere = Replace(server.Url(), "127.0.0.1", "2130706433") + "/billing/";
  // The redirect leads back to this same server, so following it would show up as a second
  // recorded request.
  server.Replace("/billing/v01/inapp/consume", {.Status = 307, .Location = elsewhere + "v01/inapp/other"});
  Asked();
  EXPECT_EQ(Await(CALLBACK_CONSUME_BUY_ITEM, consume), "5$99999999$");
  EXPECT_THAT(Asked(), ElementsAre("/billing/v01/inapp/consume?OrderID=o1&GameToken=ticket"));

  // Now the address itself is refused before anything is sent. The code is 4, as for a failed
  // connection, whereas the redirect gave 99999999.
  vessa_config_set_custom_billing_sdk_url(elsewhere);
  ExpectLoggedError("carries a token, and that host is reached over plain HTTP");
  EXPECT_EQ(Await(CALLBACK_CONSUME_BUY_ITEM, consume), "5$4$");
  EXPECT_THAT(Asked(), ::testing::IsEmpty());
}

TEST_F(DesktopSdkTest, ListsCouponsAfterTheirPageUsesOneAndUploadsALog) {
  SignIn();
  std::string page;
  Device::UrlOpened().Subscribe(&bridge, [&](const std::string& url) { page = url; });
  // The key does not fit in 32 bits and comes as a string. The entry without a KEY is left out of
  // the list.
  Answer(API_COUPON_REMAIN, R"({"Result": 0, "CouponList": [{"KEY": "5000000000"}, {"X": 1}]})");
  const auto visit = [&] {
    vessa_show_coupon(6, "Coupons", false);
    ui.Step();
    ui.Tap("Close");
  };
  EXPECT_EQ(Await(CALLBACK_SHOW_COUPON, visit), "6$0$1$5000000000$0$false$0$$");
  EXPECT_THAT(page, EndsWith("/v01/webView/coupon?PlayerID=P%201"));

  Answer(API_COUPON_CONSUME, R"({"Result": 0, "MailBoxIndex": 3, "Message": "ok"})");
  EXPECT_EQ(Await(CALLBACK_COUPON_CONSUME, [] { vessa_consume_coupon(7, 17); }), "7$0$17$3$true$2$ok$");
  // Without a Message the answer counts as unreadable: the result is 6, and the mailbox index that
  // did arrive is reported as 0.
  Answer(API_COUPON_VERIFY, R"({"Result": 0, "MailBoxIndex": 3})");
  EXPECT_EQ(Await(CALLBACK_COUPON_VERIFY, [] { vessa_verify_coupon(7, 17); }), "7$6$17$0$false$0$$");

  // These characters have a meaning in a query, so the log survives in one piece only if it is
  // encoded.
  EXPECT_EQ(Await(CALLBACK_SEND_GAME_LOG, [] { vessa_send_game_log(8, "k", "db", "t", "a&b=#+"); }), "8$0$1$k$");
  EXPECT_EQ(server.TakeRequests().back().Query.at("Log"), "a&b=#+");
}

}  // namespace
}  // namespace farland::VessaDesktop::VessaPlayerActivity
