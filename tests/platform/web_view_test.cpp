/*
 * Opens the notice and promotion pages through the fixture's UI and server, with `closes` counting
 * the runs of the close callback, and checks what plain text the desktop view draws from a page's
 * markup.
 */
#include "platform/phone/web_view.h"

#include "platform/web_view/web_view_manager.h"
#include "tests/platform/platform_fixture.h"

namespace farland {
namespace {

class WebViewTest : public PlatformFixture {
 protected:
  WebViewTest() { LoadTexts(); }
  void ShowPromotion() {
    WebViewManager::ShowPromotionView("Event", server.Url() + "v1/notice", owner, [this] { ++closes; });
    ui.Step();
  }

  int closes = 0;
};

TEST_F(WebViewTest, ANoticeShowsItsPageAndTheBackKeyClosesItOnce) {
  WebViewManager::ShowNoticeView("Terms", server.Url() + "nowhere");
  ui.WaitForText("could not be loaded");
  WebViewManager::ShowNoticeView("Terms", server.Url() + "web/terms_conditions.html", owner, [this] { ++closes; });
  ui.WaitForText("Nothing in it costs money.");
  ui.Run(0.5);
  ui.Screenshot("web_notice");
  // The second press finds no notice left, so the count must stay at 1. The first notice was shown
  // without a callback and adds nothing.
  ui.PressBack();
  ui.PressBack();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ui.IsShown("NoticeFrame"));
}

TEST_F(WebViewTest, APromotionCanBeSilencedUntilTheNextDay) {
  ShowPromotion();
  ui.WaitForText("Welcome");
  ui.Run(0.5);
  ui.Tap("DontShowToday");
  ui.Screenshot("web_promotion");
  ui.Tap("ClosePromotion");
  // This call shows no frame yet still runs the callback: one count from the tap, one from here.
  ShowPromotion();
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(ui.IsShown("PromotionFrame"));

  // A whole day passes the next midnight whatever the hour is now.
  Engine::Current().Tick(24 * 3600);
  ShowPromotion();
  EXPECT_TRUE(ui.IsShown("PromotionFrame"));
}

TEST(DesktopWebViewTest, ShowsOnlyWhatAReaderWouldSee) {
  EXPECT_EQ(DesktopWebView::TextOfPage(
                "<head><title>x</title></head><H1 a=b>Fish &amp;\n <b>chips</b></H1>Hot<br/>now<script>y</script><p"),
            "Fish & chips\n\nHot\n\nnow");
}

}  // namespace
}  // namespace farland
