/*
 * Tests the code that talks to web services against an HTTP server on the loopback address, run by
 * the fixture on a thread of its own. Log records arrive at its /log handler and are queued for
 * the test thread, while look-ups and translations get canned answers. Tests point the settings at
 * the server, start a query, and then tick frames until the answer or the record is in.
 */
#include <httplib.h>

#include "engine/device/device.h"
#include "engine/http/http.h"
#include "foundation/log_helper.h"
#include "foundation/monitor_queue.h"
#include "foundation/network_queries.h"
#include "foundation/settings.h"
#include "foundation/user_log_records.h"
#include "foundation/vessa_translator.h"
#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using testing::ElementsAre;

class WebTest : public FoundationTest {
 protected:
  WebTest() {
    server.Post("/log", [this](const httplib::Request& request, httplib::Response& response) {
      // Runs on a server thread, which is why the queue is a locked one and the status atomic. The
      // body is kept even when the status refuses it, so retries can be counted.
      posts.Put(request.body);
      response.status = status;
    });
    server.Get("/ip/(.*)", [](const httplib::Request& request, httplib::Response& response) {
      // The line break at the end must be trimmed by the look-up, as the expected addresses have
      // none.
      response.set_content(request.matches[1].str() + "\r\n", "text/plain");
    });
    server.Get("/json", [](auto&, httplib::Response& response) { response.body = R"({"countryCode":"TH"})"; });
    server.Get("/large", [](auto&, httplib::Response& response) {
      // Announces a length beyond 32 bits without holding such a body; the provider gives up as
      // soon as content is asked of it.
      response.set_content_provider(5'000'000'000, "text/plain", [](size_t, size_t, auto&) { return false; });
    });
    server.Get("/translate_a/single", [](const httplib::Request& request, httplib::Response& response) {
      // Echoes the target language and the text as two segments, so the expected translation shows
      // both what was sent and that the segments are joined.
      response.body =
          WriteJson({{{request.get_param_value("tl"), 0}, {request.get_param_value("q"), 0}, {"", 0, 0}}, 0});
    });
    // One request a connection, so that no idle connection keeps a server thread busy.
    server.set_keep_alive_max_count(1);
    server.set_socket_options([](socket_t) {});
    // Binding comes before the thread starts, as the port it picks is needed for the address.
    url = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    // The constructor then waits until the server runs, so no test sends a request, or stops the
    // server, too early.
    thread = std::jthread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    Settings::Set("log.address", url + "/log");
  }
  // Makes the listening call return; otherwise joining the thread, which follows as the members
  // are destroyed, would never end.
  ~WebTest() override { server.stop(); }

  // Ticks up to 3000 frames, waiting at most 10 ms for an answer in each, so about 30 seconds in
  // all. The condition is tested before the first frame, so one that already holds costs none. A
  // failed assertion leaves only this function, and the caller goes on.
  void WaitUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 3000 && !done(); ++frame) {
      Http::WaitForAnswer(std::chrono::milliseconds(10));
      Pass();
    }
    ASSERT_TRUE(done());
  }

  template <class T>
  static Routine Keep(RoutineOf<T> query, std::optional<T>& answer) {
    answer = co_await std::move(query);
  }
  template <class T>
  T Await(RoutineOf<T> query) {
    std::optional<T> answer;
    // Declared after the answer and so destroyed before it, as the routine writes to the answer by
    // reference.
    const Scope scope;
    RunRoutine(scope, Keep(std::move(query), answer));
    WaitUntil([&] { return answer.has_value(); });
    return answer.value();
  }

  // Ships what is queued, and gives one member of each record that arrived.
  std::vector<int> Shipped(std::string_view member) {
    WaitUntil([] { return LogHelper::Instance()->IsIdle(); });
    std::vector<int> values;
    while (const std::optional<std::string> body = posts.Pop()) {
      // Parsed twice, since the record is a JSON text within the JSON envelope.
      values.push_back(JsonGet<int>(*ParseJson(JsonGet<std::string>(*ParseJson(*body), "data")), member));
    }
    return values;
  }

  // The element is optional so that popping an empty queue can give nullopt, which ends the loop
  // in Shipped.
  MonitorQueue<std::optional<std::string>> posts;
  std::atomic<int> status = 200;
  httplib::Server server;
  std::string url;
  // Last, so that it is joined first, while the server and the queue that its handlers use still
  // exist.
  std::jthread thread;
};

TEST_F(WebTest, ARecordTravelsAsATextInsideItsEnvelope) {
  Settings::Set("lookups.addressEchoes", Json::array({url + "/ip/9.9.9.9"}));
  Device::Facts().Id = "id";
  user_patch_end::send(1, 2, 3);
  WaitUntil([&] { return posts.Count() > 0; });
  EXPECT_EQ(posts.Pop(), R"({"collection":"user_log","data":"{\"elapsed_sec\":1,\"file_count\":2,\"file_bytes\":3,)"
                         R"(\"ip\":\"9.9.9.9\",\"server_name\":\"\",\"user_seq\":0,\"char_seq\":0,\"uuid\":\"id\",)"
                         R"(\"retryCount\":0,\"type\":10000}"})");
}

TEST_F(WebTest, RecordsWaitTheirTurnHoweverSlowThePostBeforeThem) {
  for (int files : {1, 2, 3}) user_patch_start::send(0, files, 0);
  // Time runs on before any answer is waited for, and still the records must arrive once each and
  // in order.
  Pass(1);
  EXPECT_THAT(Shipped("total_file_count"), ElementsAre(1, 2, 3));
}

TEST_F(WebTest, ARefusedRecordGetsTwoRetriesAndAnImmediateOneNone) {
  status = 500;
  user_patch_start::send(0, 0, 0);
  // One record, posted three times: the first try and two retries, each telling its number.
  EXPECT_THAT(Shipped("retryCount"), ElementsAre(0, 1, 2));

  LogHelper::Instance()->SendLogForce(std::make_shared<user_logout>(), true);
  LogHelper::Instance()->SendLogForce(std::make_shared<user_login>(), true);
  // Two records go in, yet a single post arrives, and it isn't repeated although the server still
  // answers 500.
  EXPECT_THAT(Shipped("type"), ElementsAre(10005));
}

TEST_F(WebTest, UnsetServicesFailWithoutAFramePassing) {
  EXPECT_EQ(Await(Utility::GetCountryCode()), "US");
  EXPECT_EQ(Await(Utility::GetPublicIP(false)), "");
  EXPECT_EQ(Await(Utility::GetPublicIP(true)), Utility::GetPrivateIP());
  EXPECT_FALSE(Await(Utility::IsInternetUsable()));
  // With nothing configured the fallbacks must come back at once: a routine that waited even one
  // frame would have moved the counter.
  EXPECT_EQ(Clock::Frame(), 0);
}

TEST_F(WebTest, LookUpsAskTheConfiguredServices) {
  Settings::Set("lookups", {{"geolocation", url}, {"addressEchoes", {url + "/ip/1", url + "/ip/2", url + "/none"}}});
  EXPECT_EQ(Await(Utility::GetCountryCode()), "TH");
  // The third address has no handler and fails; the answer is that of the last one that succeeds,
  // not of the first.
  EXPECT_EQ(Await(Utility::GetPublicIP(true)), "2");
  EXPECT_EQ(Await(Utility::GetWebFileSize(url + "/large")), 5'000'000'000);
  EXPECT_EQ(Await(Utility::GetWebFileSize(url + "/none")), -1);
  EXPECT_EQ(Utility::GetHostIP("127.0.0.1"), "127.0.0.1");
  EXPECT_TRUE(Utility::IsIPv6MappedToIPv6(Utility::MapToIPv6("10.0.0.1")));
}

TEST_F(WebTest, AFailedTranslationGivesTheTextBack) {
  // The leading digit is the success flag. The ampersand shows that the text is escaped in the
  // query, as otherwise it would end at "a".
  for (const auto& [service, expected] : {std::pair(url, "1koa&b"), std::pair(url + "/none", "0a&b")}) {
    Settings::Set("lookups.translation", service);
    std::string outcome;
    VessaTranslator::Translate(engine, "auto", "koKR", "a&b",
                               [&](bool ok, const std::string& text) { outcome = std::to_string(ok) + text; });
    WaitUntil([&] { return !outcome.empty(); });
    EXPECT_EQ(outcome, expected);
  }
}

}  // namespace
}  // namespace farland
