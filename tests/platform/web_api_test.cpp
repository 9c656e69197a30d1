/*
 * Tests the web API client from the request it sends to the answer its caller gets, using the
 * sandbox platform server. A request whose token is rejected triggers a renewal and is then sent
 * again; other failures are retried, or offered to the player when a popup exists. Tests replace,
 * stall or restore single server paths, and read the recorded requests to see what was sent and
 * how often. The count of open requests must return to zero however a request ends.
 */
#include <optional>

#include "data/tables/locale_text.h"
#include "engine/device/device.h"
#include "foundation/settings.h"
#include "platform/web_api/vessa_http_util.h"
#include "platform/web_api/vessa_sdk_manager.h"
#include "tests/platform/platform_fixture.h"

namespace farland {
namespace {

using namespace ::testing;

class WebApiTest : public PlatformFixture {
 protected:
  static constexpr char kTokenInfo[] = "/api/v1/auth/tokenInfo";

  // The request is tied to the fixture's owner, so resetting that scope drops the answer.
  Pending<ApiResult> AskTokenInfo() {
    const Pending<ApiResult> answer;
    VessaSDKManager::Instance()->ReqTokenInfo(owner, answer);
    return answer;
  }
};

TEST_F(WebApiTest, ARejectedTokenIsRenewedOutOfTheCallersSight) {
  server.AddGameServer("Dawn", "127.0.0.1", 7001);
  const Pending<VessaAPIs::ServerList::Result> list;
  VessaSDKManager::Instance()->ReqServerList(owner, list, false);
  EXPECT_THAT(Await(list).slist, ElementsAre(FieldsAre(1, "Dawn", "127.0.0.1", 7001, 1000, 0, 1)));

  const std::vector<WebRequest> requests = server.Http().TakeRequests();
  // The list asked without a token, the token request, and the list again. With no token held the
  // header is the text "null"; the token request has no such header at all.
  ASSERT_THAT(requests, SizeIs(3));
  EXPECT_EQ(requests[0].Target, "/api/v1/game/slist?");
  EXPECT_EQ(requests[0].Headers.at("authorization"), "null");
  EXPECT_FALSE(requests[1].Headers.contains("authorization"));
  EXPECT_EQ(requests[2].Headers.at("authorization"), VessaSDKManager::Instance()->currentToken);
  EXPECT_TRUE(requests[2].Headers.contains("gameversion"));

  server.ExpireTokens();
  EXPECT_TRUE(Await(AskTokenInfo()).Succeeded());
  EXPECT_THAT(Asked(), ElementsAre("tokenInfo", "token", "tokenInfo"));
  // The renewal must balance what the rejected request counted, or the client would seem busy for
  // ever.
  EXPECT_EQ(APIWebRequest::Instance()->ReqCounts.Get(), 0);
}

// A renewal answered without a token ends the rejected request: neither of its handlers runs, and the login screen is
// not asked for its servers again.
TEST_F(WebApiTest, ARenewalWithoutATokenEndsTheRejectedRequestUnanswered) {
  int listings = 0;
  APIWebRequest::OfferServerList(owner, [&] { ++listings; });
  server.Http().Replace("/api/v1/auth/token", {.Body = R"({"code": 203})"});
  const Pending<ApiResult> answer;
  bool failed = false;
  APIWebRequest::Instance()->SendWebRequest<VessaAPIs::TokenInfo>(owner, {}, answer, [&](int64_t) { failed = true; });
  Settle();
  // Settle returns after a few quiet frames; the longer run would also catch a retry that waits
  // before it is sent.
  ui.Run(3);
  EXPECT_FALSE(answer.IsDone());
  EXPECT_FALSE(failed);
  EXPECT_EQ(listings, 0);
  EXPECT_THAT(Asked(), ElementsAre("tokenInfo", "token"));
  EXPECT_EQ(APIWebRequest::Instance()->ReqCounts.Get(), 0);
}

// The zone list may name any host: a token would then be in the clear between here and there.
TEST_F(WebApiTest, ATokenNeverLeavesOverPlainHttpForAnotherHost) {
  // The host is from a range reserved for documentation, so nothing real is contacted even if the
  // check fails.
  APIWebRequest::SetURL("http://192.0.2.7:8101/");
  ExpectLoggedError("auth/tokenInfo was not sent: it carries a token, and 192.0.2.7 is reached over plain HTTP");
  EXPECT_FALSE(Await(AskTokenInfo()).Succeeded());
  EXPECT_THAT(server.Http().TakeRequests(), IsEmpty());
  EXPECT_THAT(LoggedText(), Not(HasSubstr(APIWebRequest::VessaAPIKey())));

  // Said once, and not offered again: the same address would refuse it again.
  AddPopup();
  const Pending<ApiResult> answer = AskTokenInfo();
  ui.WaitForText("address is not a secure one");
  ui.Tap("GlobalOk");
  // OK only closes the matter here: the request ends in failure with nothing sent, unlike the
  // popup for a server failure.
  EXPECT_FALSE(Await(answer).Succeeded());
  EXPECT_THAT(server.Http().TakeRequests(), IsEmpty());
}

// Where a redirect leads is not checked as the first address is: it might be plain HTTP to anyone.
TEST_F(WebApiTest, ATokenFollowsNoRedirect) {
  // The target is on the same server, so a redirect that was followed would be recorded as
  // "elsewhere".
  server.Http().Replace(kTokenInfo, {.Status = 307, .Location = server.Url() + "api/v1/auth/elsewhere"});
  EXPECT_FALSE(Await(AskTokenInfo()).Succeeded());
  EXPECT_THAT(Asked(), AllOf(::testing::Contains("tokenInfo"), Not(::testing::Contains("elsewhere"))));
  EXPECT_THAT(LoggedText(), HasSubstr("a redirect not followed"));
}

TEST_F(WebApiTest, SignInSendsItsFieldsEncodedAndInOrder) {
  Settings::Set("lookups.geolocation", server.Http().Url());
  Device::Facts().Language = "Czech";
  ServiceManager::Instance();
  ui.Step();
  const Pending<VessaAPIs::SignIn::Result> answer;
  VessaSDKManager::Instance()->SignIn(owner, "a&b c", 0, answer);
  EXPECT_EQ(Await(answer).playerId, "a&b c");
  // Unencoded, the & in the player's name would end playerId and begin another parameter. The app
  // token is matched only by its form, 64 hex digits, while the order of the fields is fixed.
  EXPECT_THAT(
      server.Http().TakeRequests().back().Target,
      MatchesRegex(
          "/api/v1/session/"
          "signIn\\?playerId=a%26b%20c&firstCreated=0&appToken=[0-9a-f]{64}&osType=1&countryCode=NZ&languageCode=HK"));
}

TEST_F(WebApiTest, WithoutAPopupEveryLastingFailureEndsInAnAnswerAndLogsNoSecret) {
  const WebAnswer failures[] = {{.Status = 500}, {.Status = 401}, {.Body = "<html>"}};
  for (const WebAnswer& failure : failures) {
    server.Http().Replace(kTokenInfo, failure);
    EXPECT_EQ(Await(AskTokenInfo()).code, VessaCode::SERVER_ERROR);
    // A refusal or an unreadable body is tried three times. A 401 reaches nine, because a rejected
    // request is also sent again after a token renewal.
    EXPECT_THAT(Asked(), testing::Contains("tokenInfo").Times(failure.Status == 401 ? 9 : 3));
  }

  server.Http().Restore(kTokenInfo);
  server.ExpireTokens();
  // Here the renewal is itself rejected, which must end in an answer and not in renewing without
  // end.
  server.Http().Replace("/api/v1/auth/token", {.Status = 401});
  EXPECT_EQ(Await(AskTokenInfo()).code, VessaCode::SERVER_ERROR);
  EXPECT_EQ(APIWebRequest::Instance()->ReqCounts.Get(), 0);
  EXPECT_THAT(LoggedText(),
              Not(AnyOf(HasSubstr(PlatformServer::kApiKey), HasSubstr(VessaSDKManager::Instance()->currentToken))));
}

TEST_F(WebApiTest, ThePopupSendsAgainOnItsButtonAndOnTheBackKey) {
  AddPopup();
  server.Http().Replace(kTokenInfo, {.Status = 500});
  const Pending<ApiResult> answer = AskTokenInfo();
  ui.WaitForShown("GlobalOk");
  ui.Run(3);
  // While the popup is open nothing is sent on its own, even after the extra wait.
  EXPECT_THAT(Asked(), SizeIs(1));
  // The back key sends the request once more. It fails again, because the server still answers
  // 500.
  ui.PressBack();
  Settle();
  EXPECT_THAT(Asked(), SizeIs(1));

  // From here on the request can succeed, so that the button's resend ends the wait.
  server.Http().Replace(kTokenInfo, {.Body = "{}"});
  ui.Tap("GlobalOk");
  EXPECT_EQ(Await(answer).code, VessaCode::SUCCESS) << "an answer without a code is a success";
}

// No answer, a refusal and an answer that cannot be read are told in the same words, which fit each of them, and OK
// sends the request again.
TEST_F(WebApiTest, EveryFailureIsToldInTheSameWords) {
  AddPopup();
  // With a token, so that the stalled answer is the request's own and no rejection.
  ASSERT_TRUE(Await(AskTokenInfo()).Succeeded());
  const std::string told = ToLocales("SystemMsg_Start_001");
  EXPECT_EQ(told, "Something went wrong while talking to the server.");
  const struct {
    std::string_view what;
    std::optional<WebAnswer> answer;  // none: the answer stalls and its connection is then cut
  } failures[] = {{"no answer", std::nullopt},
                  {"a refusal", WebAnswer{.Status = 500}},
                  {"an answer that cannot be read", WebAnswer{.Body = "<html>"}}};
  for (const auto& [what, answer] : failures) {
    SCOPED_TRACE(what);
    if (answer) {
      server.Http().Replace(kTokenInfo, *answer);
    } else {
      server.Http().Stall(kTokenInfo);
    }
    const Pending<ApiResult> answered = AskTokenInfo();
    if (!answer) {
      // Gives the request time to reach the stalled server before the connection is cut.
      ui.Run(0.5);
      // Ends the stall; without this the request would hang and the popup would not be due yet.
      server.Http().Restore(kTokenInfo);
    }
    ui.WaitForShown("GlobalOk");
    EXPECT_TRUE(ui.Shows(told)) << ui.ScreenText();
    if (!answer) ui.Screenshot("web_api_failure");
    // The server must be well again before OK is tapped, since the tap sends the same request
    // again.
    server.Http().Restore(kTokenInfo);
    ui.Tap("GlobalOk");
    EXPECT_TRUE(Await(answered).Succeeded());
  }
}

TEST_F(WebApiTest, AnAnswerIsDroppedWithItsOwner) {
  const Pending<ApiResult> answer = AskTokenInfo();
  // Reset while the request is still under way. Settle then waits until its answer has come and
  // gone, so an unset result means that it was dropped.
  owner.Reset();
  Settle();
  EXPECT_FALSE(answer.IsDone());
}

TEST_F(WebApiTest, JsonPostsTellTheirOutcomeThroughTheQueue) {
  // The outcome is handed to this component, so it must be in the scene for the wait in post to
  // end.
  auto& queue = SceneObject::Create("Queue").Add<DoOnMainThread>();
  const auto post = [&](const std::string& url) {
    const Pending<VessaResult> result;
    VessaHttpUtil::DoRequest(queue, url, R"({"name":"용사"})",
                             [=](VessaResult code, const std::string&) { result(code); });
    return Await(result);
  };
  EXPECT_EQ(post(server.Url() + "api/client/log"), VessaResult::SUCCESS);
  EXPECT_THAT(server.TakeLogRecords(), ElementsAre(Json{{"name", "용사"}}));
  // A path the server does not know and a server that cannot be reached are told apart: UNKNOWN
  // for the first, SERVER_ERROR for the second.
  EXPECT_EQ(post(server.Url() + "nowhere"), VessaResult::UNKNOWN);
  EXPECT_EQ(post("http://127.0.0.1:1/"), VessaResult::SERVER_ERROR);
}

}  // namespace
}  // namespace farland
