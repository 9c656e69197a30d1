#pragma once

#include "app/wiring.h"
#include "engine/http/http.h"
#include "engine/scene/layout.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/api_web_request.h"
#include "sandbox/web/platform_server.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"
#include "ui/framework/global_popup.h"

namespace farland {

// The platform services, talking to the sandbox's web server.
class PlatformFixture : public ::testing::Test {
 protected:
  PlatformFixture() {
    ConnectEngineToGame();
    APIWebRequest::SetURL(server.Url());
    APIWebRequest::SetAPIKey(PlatformServer::kApiKey);
  }

  static void LoadTexts() {
    InstallSampleContent();
    LoadSampleTables();
  }
  static GlobalPopup& AddPopup() {
    LoadTexts();
    return Instantiate<GlobalPopup>(GlobalPopup::kLayout);
  }

  template <class T>
  T Await(const Pending<T>& answer) {
    ui.WaitUntil([&] { return answer.IsDone(); }, "an answer");
    return answer.Result();
  }
  // Runs until nothing has been on the wire for a few frames.
  void Settle() {
    int quietFrames = 0;
    ui.WaitUntil(
        [&] {
          const int64_t frame = Clock::Frame();
          if (Http::InFlight() > 0)
            quietFrames = 0;
          else if (std::exchange(_LastFrame, frame) != frame)
            ++quietFrames;
          return quietFrames > 8;
        },
        "the requests to end");
  }
  // The last part of each path that was asked for since the last call.
  std::vector<std::string> Asked() {
    std::vector<std::string> names;
    for (const WebRequest& request : server.Http().TakeRequests())
      names.push_back(request.Path.substr(request.Path.rfind('/') + 1));
    return names;
  }

  PlatformServer server;
  UiDriver ui;
  Scope owner;

 private:
  int64_t _LastFrame = -1;
};

}  // namespace farland
