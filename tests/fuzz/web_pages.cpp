// The pages that the game opens in its web view (the terms, the notices, the events' pages, the daily promotion) come
// from any web server, and on a desk the web view shows each as the text that a reader would see. Whatever a page
// holds, the notice shows the page's text in paragraphs, each without a tag of the page, without blank lines and
// without runs of spaces; a page without markup reads as its words; and the back key closes the notice once.
//
// The input is the page's body.

#include <cstdlib>
#include <optional>

#include "engine/canvas/text.h"
#include "engine/http/http.h"
#include "platform/phone/web_view.h"
#include "platform/web_view/web_view_manager.h"
#include "sandbox/web/http_server.h"
#include "support/strings.h"
#include "tests/driver/ui_driver.h"
#include "tests/fuzz/fuzzer_flags.h"

namespace {

using namespace farland;

constexpr std::string_view kPagePath = "/notice.html";
// The page is answered within a few frames on loopback, or the view hangs.
constexpr double kMostSeconds = 10;

struct Viewer {
  UiDriver ui;
  Scope owner;
  HttpServer server{[](const WebRequest&) { return WebAnswer{.Status = 404}; }};
};

Viewer* viewer = nullptr;  // lives as long as the process

std::string Words(std::string_view text) { return Join(Split(text, ' ', EmptyParts::Drop), " "); }

// Entities are read after the tags, so only a page without them keeps to the paragraphs' rules.
void CheckParagraphs(std::string_view page, const std::string& text) {
  if (Contains(page, "&")) return;
  if (Contains(text, "<")) std::abort();
  if (text.empty()) return;
  for (const std::string& paragraph : Split(text, "\n\n")) {
    if (paragraph.empty() || paragraph.front() == ' ' || paragraph.back() == ' ') std::abort();
    if (Contains(paragraph, "  ") || paragraph.find_first_of("\t\r\n\v\f") != std::string::npos) std::abort();
  }
  if (!Contains(page, "<")) {
    std::string spaced(page);
    for (char& letter : spaced) letter = kWhitespace.find(letter) == std::string_view::npos ? letter : ' ';
    if (text != Words(spaced)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kLongLivedFlags);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  viewer = new Viewer;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  UiDriver& ui = viewer->ui;
  viewer->server.Replace(std::string(kPagePath), {.Body = page, .ContentType = "text/html; charset=utf-8"});
  int closes = 0;
  WebViewManager::ShowNoticeView("Notice", viewer->server.Url() + std::string(kPagePath), viewer->owner,
                                 [&] { ++closes; });
  try {
    ui.WaitUntil([] { return Http::InFlight() == 0; }, "the page", kMostSeconds);
  } catch (const DriverError&) {
    std::abort();
  }
  ui.Step();

  const std::string shown = ui.Get<Text>("PageText").GetText();
  if (shown != DesktopWebView::TextOfPage(page)) std::abort();
  CheckParagraphs(page, shown);

  ui.PressBack();
  ui.Step();
  if (closes != 1 || ui.IsShown("NoticeFrame")) std::abort();
  viewer->server.TakeRequests();
  return 0;
}
