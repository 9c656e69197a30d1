/*
 * Tests the game's wrappers around the native SDK by installing a recorder in its place. A wrapper
 * call ends in RecordedSdk::Invoke, which notes the entry point and arguments and returns a
 * prepared result. The test then plays the SDK's part and sends a callback string through
 * VessaBridge, led by the request number taken from the last call. Log records also need engine
 * time, which Run supplies in small ticks.
 */
#include "platform/native/vessa_coupon.h"
#include "platform/native/vessa_crash_report.h"
#include "platform/native/vessa_dialog.h"
#include "platform/native/vessa_game_services.h"
#include "platform/native/vessa_iap.h"
#include "platform/native/vessa_json_wrapper.h"
#include "platform/native/vessa_session.h"
#include "platform/native/vessa_utils.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using namespace ::testing;

struct RecordedSdk : NativeSdk {
  NativeValue Invoke(std::string_view entryPoint, const std::vector<NativeValue>& arguments) override {
    calls.emplace_back(entryPoint);
    last = arguments;
    // An entry point with no prepared result gets a default NativeValue, which the map creates on
    // first use.
    return results[calls.back()];
  }
  bool HasClass(std::string_view) const override { return true; }

  std::vector<std::string> calls;
  std::vector<NativeValue> last;
  std::map<std::string, NativeValue> results;
};

class NativeSdkTest : public Test {
 protected:
  // Install takes ownership; the raw pointer is kept only to read the record and must not be
  // deleted here.
  NativeSdkTest() { NativeSdk::Install(std::unique_ptr<NativeSdk>(sdk)); }

  // Answers the last call.
  void Answer(std::string_view receiver, std::string_view fields) {
    // The first argument of an asynchronous call is its request number. It has to be the latest
    // call, and std::get throws if that argument is not an int32_t.
    VessaBridge::Controller().Receive(receiver, fmt::format("{}${}", std::get<int32_t>(sdk->last.at(0)), fields));
  }
  void Run(double seconds) {
    // Rounding keeps a quotient that falls just short of a whole number from losing a tick: 0.9
    // seconds is 45 ticks.
    for (int i = 0; i < std::lround(seconds / 0.02); ++i) engine.Tick(0.02);
  }

  Engine engine;
  RecordedSdk* sdk = new RecordedSdk;
};

TEST(VessaParamParserTest, ReadsTextsByTheirLengthInUtf16Units) {
  // Lengths count the escaped form, so a#@#b is 5, and UTF-16 units, so the emoji counts 2 and its
  // text 3. The character after a text is skipped whatever it is, as the X shows. Reading the 7
  // next proves that the parser stopped in the right place.
  const std::pair<const char*, const char*> cases[] = {
      {"0$$7$", ""}, {"5$a#@#b$7$", "a$b"}, {"3$abcX7$", "abc"}, {"3$용😀$7$", "용😀"}};
  for (const auto& [source, text] : cases) {
    VessaParamParser parser(source);
    EXPECT_EQ(parser.GetStringValue(), text);
    EXPECT_EQ(parser.GetIntValue(), 7);
    EXPECT_EQ(parser.GetIntValue(-1), -1);
  }
  // In turn: a length that is no number, one beyond the end, a missing closing $ and a negative
  // length.
  for (const char* broken : {"x$", "9$abc$", "3$abc", "-1$abc$"})
    EXPECT_ANY_THROW(VessaParamParser(broken).GetStringValue());
}

TEST_F(NativeSdkTest, AnAnswerReachesOnlyTheCallbackThatAskedForIt) {
  std::vector<VessaResult> results;
  VessaIAP::StoreLogin([&](VessaResult result) { results.push_back(result); });
  Answer("vessa_iap_store_login_callback", "0$");
  Answer("vessa_iap_store_login_callback", "4242$");
  // An answer with no result code is told as UNKNOWN. The same callback has now been called three
  // times, so an answer does not use it up.
  Answer("vessa_iap_store_login_callback", "");
  Answer("vessa_iap_status_callback", "0$");
  ExpectLoggedError("not a number");
  Answer("vessa_iap_store_login_callback", "x$");
  // A later request without a callback: its answer must be harmless and must not fall to the
  // earlier callback.
  VessaIAP::StoreLogin({});
  Answer("vessa_iap_store_login_callback", "0$");
  VessaBridge::Controller().Receive("vessa_iap_store_login_callback", "");
  EXPECT_THAT(results, ElementsAre(VessaResult::SUCCESS, VessaResult{4242}, VessaResult::UNKNOWN));
}

TEST_F(NativeSdkTest, ChannelsAreConnectedChosenAndThenUsable) {
  EXPECT_FALSE(VessaGooglePlus::ReportScore("board", 1));
  VessaGooglePlus::SignIn({});
  VessaGooglePlus::SignIn({});
  // The session is created once, ahead of the first sign-in. The refused score does not appear, as
  // it never reached the SDK.
  EXPECT_THAT(sdk->calls, ElementsAre("vessa_session_createSession", "vessa_gpgs_signin", "vessa_gpgs_signin"));

  VessaSession& session = *VessaSession::GetInstance();
  session.ConnectChannel(VessaChannel::GooglePlus, [&](VessaResult, const auto& options) {
    ASSERT_THAT(options, SizeIs(1));
    session.SelectChannelOption(options[0], {});
  });
  // After result 12 comes a count of 2000000000, but only one option follows. The list must end
  // where the text does and not trust the count.
  Answer("vessa_connect_channel_callback", "12$2000000000$3$2$2$g1$4$p001$");
  EXPECT_EQ(sdk->last, (std::vector<NativeValue>{0, 3, 2, "g1", "p001"}));

  // The SDK's consent is not enough: the score is refused until the session also has a channel ID.
  sdk->results["vessa_gpgs_report_score"] = true;
  EXPECT_FALSE(VessaGooglePlus::ReportScore("board", 1));
  sdk->results["vessa_session_getChannelID"] = "g1";
  EXPECT_TRUE(VessaGooglePlus::ReportScore("board", 1));
}

TEST_F(NativeSdkTest, OnlyASuccessfulSkuAnswerIsKept) {
  std::vector<std::vector<VessaSkuItem>> lists;
  const auto keep = [&](VessaResult, const std::vector<VessaSkuItem>& skus) { lists.push_back(skus); };
  VessaIAP::CreateIAP(VessaStoreType::GooglePlay, "key", {});
  // The failure carries no list, and its callback gets an empty one. The success that follows is
  // what later price lookups use.
  for (const char* answer : {"7000$", "0$1$1$a$3$gem$1$c$1$t$2$1€$100$1$T$1$d$1$r$"}) {
    VessaIAP::GetSkuList(keep);
    Answer("vessa_iap_get_sku_list_callback", answer);
  }
  EXPECT_EQ(VessaIAP::GetSkuPriceByProductID("gem", "none"), "1€");
  EXPECT_EQ(VessaIAP::GetSkuPriceByProductID("other", "none"), "none");

  VessaIAP::SetSkulList({{"gem_1", "1001"}, {"gem_2", "1002"}}, keep);
  EXPECT_EQ(sdk->last.at(1), NativeValue("gem_1$1001,gem_2$1002"));
  // The same item as above, but here the title precedes the price, so the two answers need
  // different reading orders to give equal items.
  Answer("vessa_iap_set_sku_list_callback", "0$1$1$a$3$gem$1$c$1$t$1$T$2$1€$100$1$d$1$r$");
  ASSERT_THAT(lists, ElementsAre(IsEmpty(), SizeIs(1), SizeIs(1)));
  EXPECT_EQ(lists[1], lists[2]);
}

TEST_F(NativeSdkTest, RemainingCouponsWithoutAKeyAreLeftOut) {
  std::vector<VessaCouponInfo> coupons;
  VessaCoupon::GetRemainTransaction(false, [&](VessaResult, const auto& list) { coupons = list; });
  // Three coupons with the keys 0, 5000000000 and -2; only the positive one is kept. The others
  // must still be read to their end to find the next.
  Answer("vessa_get_coupon_remain_transaction_callback", "0$3$0$1$false$0$$5000000000$9$true$2$hi$-2$1$false$0$$");
  EXPECT_THAT(coupons, ElementsAre(FieldsAre(5000000000, 9, true, "hi")));
}

TEST_F(NativeSdkTest, EachOpenDialogIsAnsweredOnce) {
  std::string answers;
  for (const int id : {1, 2}) {
    // A dialog is known by the number the SDK returns, not by a request number, so it must be
    // prepared before each call. In the results below, 0 means yes and 1 means no.
    sdk->results["vessa_dialog_show_select_dialog"] = id;
    VessaDialog::ShowSelectDialog("?", true, [&, id](bool yes) { answers += fmt::format("{}{} ", id, yes); });
  }
  for (const char* result : {"1$0$", "1$0$", "2$1$"})
    VessaBridge::Controller().Receive("vessa_dialog_result_callback", result);
  EXPECT_EQ(answers, "1true 2false ");
}

TEST_F(NativeSdkTest, LogRecordsGoOutInOrderAndAFailedOneAgainAfterASecond) {
  VessaConfigSetting::Instance().useLog = true;
  VessaLog& log = VessaBridge::Controller().mLogInstance;
  for (const char* contents : {"first", "second"}) log.AddLog({"db", "table", contents}, false);
  // Sending starts out paused, so a whole second passes without a call.
  Run(1);
  EXPECT_THAT(sdk->calls, IsEmpty());
  log.SetPauseSend(false);
  Run(1);
  Answer("vessa_send_game_log_callback", "4$");
  // 0.9 seconds after the failure there is still one call; the next 0.2 pass the one-second mark,
  // and the same record goes out again. The second record waits until the first succeeds.
  Run(0.9);
  EXPECT_THAT(sdk->calls, SizeIs(1));
  Run(0.2);
  EXPECT_EQ(sdk->last.back(), NativeValue("first"));
  Answer("vessa_send_game_log_callback", "0$");
  Run(0.2);
  EXPECT_THAT(sdk->calls, SizeIs(3));
  EXPECT_EQ(sdk->last.back(), NativeValue("second"));
}

TEST_F(NativeSdkTest, TheCrashReporterForwardsErrorsAndPutsTheInnermostCauseFirst) {
  VessaCrashReportAndroid::Init("game");
  ExpectLoggedError("boom");
  LogError("boom");
  EXPECT_THAT(sdk->calls, ElementsAre(EndsWith("VessaCrashReport.Initialize"), EndsWith(".LogHandledException")));

  ReportedException outer(std::logic_error("outer"));
  outer.Stack = "here";
  outer.Inner = std::make_shared<ReportedException>(std::range_error("inner"));
  // The inner exception has no stack, so its message is followed directly by the blank line that
  // separates the two.
  EXPECT_THAT(VessaCrashReportAndroid::StackTrace(outer),
              MatchesRegex(".*range_error : inner\r\n\r\n.*logic_error : outer\r\nhere"));
}

TEST(NullSdkTest, KnowsNothing) {
  // No recorder is installed here, and the calls still return plain failure values.
  Engine engine;
  EXPECT_EQ(VessaUtils::GetURLFileSize("x"), -1);
  EXPECT_EQ(VessaDialog::ShowSelectDialog("?", true, {}), -1);
  EXPECT_FALSE(VessaUtils::IsNetworkUsable());
  VessaCrashReportAndroid::Init("game");
  EXPECT_THAT(LoggedText(), HasSubstr("Unable to find class"));
}

TEST(VessaJsonWrapperTest, BothWritersEscapeAndKeepTheirOwnForms) {
  const auto write = [](auto writer) {
    writer.Add("a\"", "x\ny");
    writer.Add("ok", true);
    writer.Add("at", DateTime(2021, 3, 2, 14, 5, 9, 42));
    return writer.ToString();
  };
  // This form leaves True and $date unquoted, while the other turns both values into strings. The
  // 42 milliseconds are padded to 042 in each.
  EXPECT_EQ(write(VessaJsonWrapper()), R"({"a\"" : "x\ny","ok" : True,"at" : {$date:"2021-03-02T14:05:09.042Z"}})");
  // The text itself contains a parenthesis followed by a quote, which would end a raw string
  // without the extra dash.
  EXPECT_EQ(write(VessaJsonWrapperB()), R"-({"a\"":"x\ny","ok":"True","at":"ISODate(\"2021-03-02T14:05:09.042Z\")"})-");
}

}  // namespace
}  // namespace farland
