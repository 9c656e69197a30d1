// On a desk the window stands for the phone's screen: put away, the game goes to the background, as a phone's app does.

#include <SDL.h>

#include <string>
#include <vector>

#include "data/tables/locale_text.h"
#include "net/client/network_client.h"
#include "protocol/messages/battle_system.h"
#include "sandbox/game/script.h"
#include "tests/scenarios/scenario.h"

namespace farland {
namespace {

class WindowBackground : public Scenario {
 protected:
  void WindowChanges(SDL_WindowEventID change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    ui.App().Frame(0);
  }

  // What the server was told of the trips to the background, in order: true for away, false for back.
  std::vector<bool> Told() {
    std::vector<bool> told;
    for (const auto& notice : Script().Received<CTS_BACKGROUND_NTF>()) told.push_back(notice.EnterFalg);
    return told;
  }
};

TEST_F(WindowBackground, AWindowPutAwayIsToldAsTheBackgroundAndFiveMinutesAwayEndTheSession) {
  PlayAs(kFighter);
  ui.App().Frame(0);  // The window opens, and its own first events send nothing.
  ASSERT_TRUE(Told().empty());
  struct Trip {
    std::string name;
    SDL_WindowEventID away, back;
  };
  const std::vector<Trip> trips = {
      {"minimised, then restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"hidden, then shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"minimised, then maximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
  };
  for (const auto& [name, away, back] : trips) {
    SCOPED_TRACE(name);
    const size_t before = Told().size();
    WindowChanges(away);
    ui.Run(1);
    EXPECT_EQ(Told().size(), before + 1) << "the server was not told of the trip away";
    ui.Run(298, 1);  // a second short of five minutes away
    WindowChanges(back);
    ui.Run(1);
    const std::vector<bool> told = Told();
    EXPECT_EQ(std::vector(told.begin() + std::min(before, told.size()), told.end()), std::vector({true, false}))
        << "what the server was told of the trip, away and back";
    EXPECT_TRUE(NetworkClient::Instance()->IsConnected()) << "five minutes away or less ended the session";
  }

  WindowChanges(SDL_WINDOWEVENT_MINIMIZED);
  ui.Run(301, 1);
  WindowChanges(SDL_WINDOWEVENT_RESTORED);
  ui.WaitForText(ToLocales("SystemMsg_TimeOver_LogOut"));
  EXPECT_FALSE(NetworkClient::Instance()->IsConnected());
}

}  // namespace
}  // namespace farland
