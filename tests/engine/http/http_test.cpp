/*
 * Runs the client against an httplib server on a thread of its own, and checks what each transfer
 * ends with: its body, file, status or kind of failure. Transfers finish as the engine ticks, so a
 * test sends, lets Settle tick until nothing is in flight, and only then reads the result.
 * Handlers that hold back their answer wait on a shared flag that the teardown raises. One test
 * also puts a function in the place of the server and expects equal results.
 */
#include "engine/http/http.h"

#include <httplib.h>

#include "engine/scene/engine.h"
#include "support/crypto.h"
#include "support/files.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

using namespace std::chrono_literals;

class HttpTest : public testing::Test {
 protected:
  HttpTest() {
    const auto echo = [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("Set-Cookie", "seen=yes");
      // Method, note, cookie and body, joined by commas: a bare GET reads "GET,,,".
      response.set_content(request.method + "," + request.get_header_value("X-Note") + "," +
                               request.get_header_value("Cookie") + "," + request.body,
                           "text/plain");
    };
    server.Get("/echo", echo).Post("/echo", echo);
    server.Get("/silent", [this](const auto&, auto&) { finished.wait(false); });
    server.Get("/moved", [](const auto&, httplib::Response& response) { response.set_redirect("/echo", 307); });
    // A gigabyte announced, a kilobyte sent.
    server.Get("/huge", [this](const auto&, httplib::Response& response) {
      // Returning false ends the answer short of the length announced, once the teardown has
      // raised the flag.
      response.set_content_provider(size_t{1} << 30, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(1024, 'x').data(), 1024);
        finished.wait(false);
        return false;
      });
    });
    // No length announced, and no end.
    server.Get("/endless", [this](const auto&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        const std::string chunk(64 << 10, 'x');
        return !finished && sink.write(chunk.data(), chunk.size());
      });
    });
    server.set_keep_alive_max_count(1);
    server.set_socket_options([](socket_t) {});
    // Bound before the thread starts, so the url already holds the port that the system picked.
    url = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  // The flag goes up first: a handler still waiting on it would keep its server thread busy, and
  // the join would not return.
  ~HttpTest() override {
    finished = true;
    finished.notify_all();
    server.stop();
    thread.join();
  }

  // At most 2000 frames, each with a wait of up to 10 ms, so a transfer that hangs fails the
  // assertion after some 20 s.
  void Settle() {
    for (int frame = 0; frame < 2000 && Http::InFlight() > 0; ++frame) {
      engine.Tick(0.02);
      Http::WaitForAnswer(10ms);
    }
    ASSERT_EQ(Http::InFlight(), 0);
  }

  HttpResponse Fetch(HttpRequest request) {
    // Held while settling, since a transfer ends when its handle goes.
    const HttpTransfer transfer = Http::Send(std::move(request));
    Settle();
    return transfer.Result();
  }

  httplib::Server server;
  std::atomic<bool> finished = false;
  std::thread thread;
  std::string url;
  TempFolder folder;
  Engine engine;
};

TEST_F(HttpTest, CarriesMethodHeadersBodyAndCookies) {
  const HttpRequest post{
      .Url = url + "/echo", .Method = "POST", .Headers = {{"X-Note", "a\r\nb"}}, .Body = "hi", .UseCookies = true};
  // The line break is dropped from the header. The first answer sets the cookie, the second
  // request returns it, and the third, which does not ask for cookies, sends none.
  EXPECT_EQ(Fetch(post).Body, "POST,ab,,hi");
  EXPECT_EQ(Fetch(post).Body, "POST,ab,seen=yes,hi");
  EXPECT_EQ(Fetch({.Url = url + "/echo"}).Body, "GET,,,");

  const HttpResponse head = Fetch({.Url = url + "/echo", .Method = "HEAD"});
  // The length of "HEAD,,,", announced though no body follows.
  EXPECT_EQ(head.Header("content-length"), "7");
  EXPECT_EQ(head.Body, "");
}

TEST_F(HttpTest, ADownloadLeavesAWholeFileOrNone) {
  const std::filesystem::path file = folder / "new" / "file";
  EXPECT_EQ(Fetch({.Url = url + "/echo", .DownloadTo = file}).Sha256, ToHex(Sha256("GET,,,")));
  EXPECT_EQ(ReadFile(file), "GET,,,");

  // The file from the first download is still there, and a failed one to the same path must take
  // it away.
  const HttpResponse missing = Fetch({.Url = url + "/missing", .DownloadTo = file});
  EXPECT_TRUE(missing.IsHttpError());
  EXPECT_EQ(missing.Status, 404);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HttpTest, TellsFailuresApart) {
  EXPECT_EQ(Fetch({.Url = url + "/silent", .TimeoutSeconds = 0.05}).Failure, HttpFailure::Timeout);
  EXPECT_EQ(Fetch({.Url = url + "/echo", .MaxBodyBytes = 3}).Failure, HttpFailure::TooLarge);
  // /dev/null is no folder, so nothing can be created beneath it.
  EXPECT_EQ(Fetch({.Url = url + "/echo", .DownloadTo = "/dev/null/file"}).Failure, HttpFailure::Disk);
  EXPECT_EQ(Fetch({.Url = "file:///etc/hostname"}).Failure, HttpFailure::Network);
}

// Once it passes its limit, by the length that it announces or, without one, by the bytes that it sends, and what was
// read of it is let go.
TEST_F(HttpTest, AnAnswerTooLongIsRefusedAsSoonAsItPassesItsLimit) {
  constexpr int64_t kLimit = 1 << 20;
  for (const char* path : {"/huge", "/endless"}) {
    SCOPED_TRACE(path);
    const HttpTransfer transfer = Http::Send({.Url = url + path, .TimeoutSeconds = 10, .MaxBodyBytes = kLimit});
    Settle();
    EXPECT_EQ(transfer.Result().Failure, HttpFailure::TooLarge);
    EXPECT_EQ(transfer.Result().Body, "");
    // The first announces 2^30 bytes against a limit of 2^20 and is dropped before any body is
    // counted; the second is noticed only as its bytes arrive, so it may overshoot by one chunk of
    // 64 KiB.
    EXPECT_LE(transfer.DownloadedBytes(), std::string_view(path) == "/huge" ? 0 : kLimit + (64 << 10));
  }
  EXPECT_EQ(Fetch({.Url = url + "/huge", .DownloadTo = folder / "huge", .MaxBodyBytes = kLimit}).Failure,
            HttpFailure::TooLarge);
  EXPECT_FALSE(std::filesystem::exists(folder / "huge"));
}

TEST_F(HttpTest, ARedirectIsFollowedUnlessTheRequestSaysNot) {
  EXPECT_EQ(Fetch({.Url = url + "/moved"}).Body, "GET,,,");

  const HttpResponse stayed = Fetch({.Url = url + "/moved", .FollowRedirects = false});
  EXPECT_EQ(stayed.Failure, HttpFailure::Redirected);
  EXPECT_EQ(stayed.Status, 307);
  EXPECT_EQ(stayed.Body, "");
}

// The same server in the process, for what it answers to these paths and to no other.
HttpAnswer AnsweredInProcess(const HttpRequest& request) {
  // The search starts past the two slashes of the scheme, so it finds the one that opens the path.
  const std::string path = request.Url.substr(request.Url.find('/', std::string_view("http://").size()));
  if (path == "/echo") {
    const auto note = std::ranges::find(request.Headers, "X-Note", &std::pair<std::string, std::string>::first);
    std::string noted = note == request.Headers.end() ? "" : note->second;
    // Gives the note as the network server sees it, where the line break does not arrive.
    std::erase_if(noted, [](char c) { return c == '\r' || c == '\n'; });
    // The empty third field is the cookie, which none of the compared requests sends.
    return {.Body = request.Method + "," + noted + ",," + request.Body};
  }
  if (path == "/moved") return {.Status = 307, .Headers = {{"Location", "/echo"}}};
  return {.Status = 404, .Body = "Not found"};
}

// Whatever the request asks of its answer (a file, a limit, whether to follow), one from a server in the process ends
// as the same one from over the network: a transfer is done at the next frame and not before, the body arrives whole
// or its file does, and the limits and failures are the network's own.
TEST_F(HttpTest, AServerInTheProcessAnswersAsOneOverTheNetwork) {
  const std::filesystem::path file = folder / "file";
  const std::vector<HttpRequest> requests{
      {.Url = "/echo", .Method = "POST", .Headers = {{"X-Note", "a\r\nb"}}, .Body = "hi"},
      {.Url = "/echo", .DownloadTo = file},
      {.Url = "/missing", .DownloadTo = file},
      {.Url = "/echo", .MaxBodyBytes = 3},
      {.Url = "/echo", .DownloadTo = "/dev/null/file"},
      {.Url = "/moved"},
      {.Url = "/moved", .FollowRedirects = false},
  };
  Scope server;
  // Where nothing listens.
  const std::string here = "http://127.0.0.1:1";
  Http::AnswerInProcess(server, here, AnsweredInProcess);
  for (const HttpRequest& request : requests) {
    SCOPED_TRACE(request.Url);
    const auto fetch = [&](const std::string& origin) {
      HttpRequest sent = request;
      sent.Url = origin + request.Url;
      const HttpTransfer transfer = Http::Send(std::move(sent));
      EXPECT_FALSE(transfer.IsDone());
      Settle();
      // Noted and then removed, so that neither fetch finds the file of the other, whichever of
      // the two the comparison runs first.
      const bool kept = std::filesystem::exists(file);
      std::filesystem::remove(file);
      return std::tuple(transfer.Result().Failure, transfer.Result().Status, transfer.Result().Body,
                        transfer.Result().Sha256, kept);
    };
    EXPECT_EQ(fetch(here), fetch(url));
  }
  // It answers for its own address alone, and only while it lives.
  EXPECT_EQ(Fetch({.Url = here + "0/echo"}).Failure, HttpFailure::Refused);
  server.Reset();
  EXPECT_EQ(Fetch({.Url = here + "/echo"}).Failure, HttpFailure::Refused);
}

TEST_F(HttpTest, ATransferEndsWithItsOwnerOrItsHandle) {
  Scope owner;
  Http::Send(owner, {.Url = url + "/silent"}, [](const HttpResponse&) { ADD_FAILURE(); });
  // No handle is kept past this statement, and that alone must end the transfer, as /silent holds
  // its answer until the teardown.
  std::ignore = Http::Send({.Url = url + "/silent"});
  owner.Reset();
  Settle();
}

}  // namespace
}  // namespace farland
