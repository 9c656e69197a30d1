#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/widgets.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/layout_node.h"
#include "engine/scene/on_demand.h"
#include "protocol/messages/ranking.h"
#include "sandbox/messages/guild.h"
#include "sandbox/messages/quests.h"
#include "support/type_name.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

constexpr double kFrameSeconds = 1 / 60.0;
// An opening's frames: the one that opens it, the answers to what it asked for, and its slide.
constexpr int kOpeningFrames = 30;
// The level ranking at its full size, in the server's pages of a hundred; and a guild as full as it may be.
constexpr int kRanked = 10000, kRankingPage = 100;
constexpr int kGuildLevel = 10, kGuildMembers = 60;
constexpr int kGunner = 10004;
constexpr int kAttempts = 3;

// The level ranking of a class, as the server sends it: pages of a hundred, each but the last to be continued.
void AnswerLevelRanking(sandbox::Call& call) {
  const int32_t unitIndex = call.Read<CTS_LEVEL_RANKING_LIST_REQ>().CharacterIndex();
  for (int start = 0; start < kRanked; start += kRankingPage) {
    STC_LEVEL_RANKING_LIST_NTFT page{.Continue = start + kRankingPage < kRanked};
    for (int rank = start + 1; rank <= start + kRankingPage; ++rank) {
      page.RankingList.push_back(
          FarlandProtocol::BaseRankingInfoT{.CharacterNick = fmt::format("Player{:05}", rank),
                                            .Characterindex = unitIndex != 0 ? unitIndex : 10001 + rank % 6,
                                            .Ranking = rank,
                                            .GuildName = rank % 3 != 0 ? fmt::format("Guild {}", rank % 97) : "",
                                            .GuildEmblem = rank % 3 != 0 ? 1 + rank % 8 : 0,
                                            .PreRanking = std::max(0, rank + rank % 5 - 2)});
    }
    call.Send(page);
  }
}

std::string ClassName(const Component& component) {
  const std::string full = TypeName(typeid(component));
  return full.substr(full.rfind(':') == std::string::npos ? 0 : full.rfind(':') + 1);
}

Ref<WindowBase> FindWindow(const std::string& name) {
  for (SceneObject* root : SceneObject::Roots()) {
    for (const Ref<WindowBase>& window : root->GetAllInChildren<WindowBase>()) {
      if (ClassName(*window) == name) return window;
    }
  }
  return nullptr;
}

// A window of the world, built or waiting to be built on its first opening (unless another built it meanwhile).
struct Shut {
  std::string name;
  Ref<WindowBase> built;
  Ref<OnDemandLayout> waiting;

  WindowBase* Reach() {
    if (!built) built = waiting ? waiting->Build().GetInChildren<WindowBase>() : FindWindow(name);
    return built.Get();
  }
};

// Every window of the world scene, in the order of its scene.
std::vector<Shut> Windows() {
  std::vector<Shut> windows;
  for (SceneObject* root : SceneObject::Roots()) {
    for (const Ref<WindowBase>& window : root->GetAllInChildren<WindowBase>())
      windows.push_back({.name = ClassName(*window), .built = window});
  }
  for (const Ref<OnDemandLayout>& stand : OnDemandLayout::Waiting()) {
    const std::string* components = stand->Root().Get("component");
    if (!components) continue;
    windows.push_back({.name = components->substr(0, components->find(' ')), .waiting = stand});
  }
  return windows;
}

// One frame of the client, up to the finished triangles, with `work` at its start; the sandbox's share is done first.
double Frame(GameDriver& ui, const std::string& part, const std::function<void()>& work) {
  ui.SandboxAhead(kFrameSeconds);
  return Timed(part.c_str(), [&] {
    if (work) work();
    ui.App().Tick(kFrameSeconds);
    Screen::Compose();
  });
}

// The same with the device's pass: the system's events and the finished triangles handed to the renderer, with the
// textures' new pictures. The showing follows, outside the timing, on a viewport of one pixel, as the software
// renderer's rasterising is not a phone's.
double DeviceFrame(GameDriver& ui, const std::string& part, const std::function<void()>& work) {
  ui.SandboxAhead(kFrameSeconds);
  const double time = Timed(part.c_str(), [&] {
    if (work) work();
    ui.App().Frame(kFrameSeconds);
  });
  ui.App().Present();
  return time;
}

// The game's renderer draws into a corner of its window only. The window is made by the first frame with the device.
void ShowCorner() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id); window && SDL_GetRenderer(window)) {
      const SDL_Rect corner{0, 0, 1, 1};
      SDL_RenderSetViewport(SDL_GetRenderer(window), &corner);
    }
  }
}

using FrameOf = double (*)(GameDriver&, const std::string&, const std::function<void()>&);

// The worst of the frames from `open` on, while what it asked for comes and the window settles.
double WorstOpening(GameDriver& ui, const std::string& part, const std::function<void()>& open, FrameOf frame = Frame) {
  double worst = frame(ui, part, open);
  for (int next = 1; next < kOpeningFrames; ++next) worst = std::max(worst, frame(ui, part, nullptr));
  return worst;
}

// The pages of a window that a player opens after it, by the toggle that shows each.
struct Page {
  std::string window, toggle, name;
};
const Page kPages[] = {{"GuildUI", "Toggle_MemberManage", "GuildUI_Members"}};

Ref<SceneObject> PageToggle(const Page& page, WindowBase& window) { return window.Object().Find(page.toggle); }

// The sandbox's sample for a gunner of level 70 at the head of a full guild, the level ranking ten thousand long;
// the client signed in as her, in the town, with what opens by itself on entry (the attendance board) put away.
class WorldSession {
 public:
  WorldSession() {
    _Sandbox.Script().StopRecording();
    _Ui.LaunchToTitle();
    const std::string playerId = _Ui.SignInAsGuest();
    sandbox::World& world = _Sandbox.World();
    sandbox::Character& anna = world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
    anna.level = 70;
    sandbox::FinishMainQuests(world, anna);
    sandbox::StageGuild(world, anna, "Iron Guard", kGuildLevel, kGuildMembers);
    _Ui.GoToCharacters();
    _Ui.EnterAs(anna.nick);
    _Ui.Run(3);
    for (Shut& window : Windows()) {
      if (window.built && window.built->Opened()) window.built->Close();
    }
    _Ui.Run(1);
    for (int request = 0; request < 16; ++request) {
      _Sandbox.Script().Answer(PacketID::CTS_LEVEL_RANKING_LIST_REQ, AnswerLevelRanking);
    }
  }

  GameDriver& Ui() { return _Ui; }

  // Frames with the device until it holds what the town shows, so that an opening's frames hand it only their own;
  // and until the letters that the loading screen had made ahead are made, as a player who opens a window has been in
  // the town a while (under callgrind, whose threads take turns, that thread's work would count in the openings).
  void SettleDevice() {
    CanvasRenderer::FinishLetters();
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
      _Ui.SandboxAhead(kFrameSeconds);
      _Ui.App().Frame(kFrameSeconds);
      ShowCorner();
      _Ui.App().Present();
    }
  }

 private:
  static constexpr int kSettlingFrames = 5;

  Sandbox _Sandbox{{.content = BuildFolder() / "content"}};
  GameDriver _Ui{_Sandbox};
};

// Opens every window of the world in turn, each for the first time, with the sample's data; the level ranking has
// ten thousand rows and the player's guild its sixty members. Reports each window's worst frame as
// "window_open_<Name>_ms", and the worst of them all as "window_open_worst_ms". A window opened after others finds
// what they made (their letters, their pictures): OpenEachWindowFirst times its opening in a session of its own.
void OpenEveryWindow(benchmark::State& state) {
  for (auto _ : state) {
    WorldSession session;
    GameDriver& ui = session.Ui();
    std::vector<Shut> windows = Windows();
    const Instrumented instrumented;

    std::string worstName;
    double worst = -1;
    const auto report = [&](const std::string& name, double time) {
      ReportFigure("window_open_" + name + "_ms", time);
      fmt::print("window {} opens in {:.2f} ms at worst\n", name, time);
      if (time > worst) worst = time, worstName = name;
    };
    for (Shut& window : windows) {
      report(window.name, WorstOpening(ui, "window_open_" + window.name, [&] {
               if (WindowBase* opened = window.Reach()) opened->Open();
             }));
      WindowBase* opened = window.Reach();
      if (!opened) continue;
      for (const Page& page : kPages) {
        const Ref<SceneObject> toggle = page.window == window.name ? PageToggle(page, *opened) : nullptr;
        if (!toggle) continue;
        report(page.name, WorstOpening(ui, "window_open_" + page.name, [&] { toggle->Get<Toggle>()->SetOn(true); }));
      }
      opened->Close();
      ui.Run(1);
    }
    ReportFigure("window_open_worst_ms", worst);
    fmt::print("worst window to open: {} ({:.2f} ms)\n", worstName, worst);
  }
}
BENCHMARK(OpenEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each window of the world opened as the first of a session, in a session of its own, as a player meets it: the
// frame that opens it and the 29 after it, each with the device's pass. A page is opened first in its window's
// session, once the window has settled. Reports "window_open_first_<Name>_ms" and the worst of them all as
// "window_open_first_worst_ms"; under callgrind, the parts "window_open_first_<Name>".
void OpenEachWindowFirst(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> names;
    {
      WorldSession listing;
      for (const Shut& window : Windows()) names.push_back(window.name);
    }
    std::string worstName;
    double worst = -1;
    const auto report = [&](const std::string& name, double time) {
      ReportFigure("window_open_first_" + name + "_ms", time);
      fmt::print("window {} opens first in {:.2f} ms at worst\n", name, time);
      if (time > worst) worst = time, worstName = name;
    };
    const auto open = [&](const std::string& name, const Page* page) {
      std::optional<WorldSession> made;
      for (int attempt = 1; !made; ++attempt) {
        try {
          made.emplace();
        } catch (const DriverError& error) {
          // A session's entry on a loaded machine now and then loses its connection: it is made again, as what it
          // does before the opening is not timed.
          if (attempt == kAttempts) throw;
          std::fprintf(stderr, "a session for %s did not start, so again: %s\n", name.c_str(), error.what());
        }
      }
      WorldSession& session = *made;
      GameDriver& ui = session.Ui();
      std::vector<Shut> windows = Windows();
      const auto shut = std::ranges::find(windows, name, &Shut::name);
      if (shut == windows.end()) throw std::runtime_error(fmt::format("no window {} in a new session", name));
      session.SettleDevice();
      if (!page) {
        const Instrumented instrumented;
        report(name, WorstOpening(
                         ui, "window_open_first_" + name,
                         [&] {
                           if (WindowBase* opened = shut->Reach()) opened->Open();
                         },
                         DeviceFrame));
        return;
      }
      WindowBase* opened = shut->Reach();
      if (!opened) return;
      opened->Open();
      ui.Run(1);
      session.SettleDevice();
      if (const Ref<SceneObject> toggle = PageToggle(*page, *opened)) {
        const Instrumented instrumented;
        report(page->name,
               WorstOpening(
                   ui, "window_open_first_" + page->name, [&] { toggle->Get<Toggle>()->SetOn(true); }, DeviceFrame));
      }
    };
    for (const std::string& name : names) {
      open(name, nullptr);
      for (const Page& page : kPages) {
        if (page.window == name) open(name, &page);
      }
    }
    ReportFigure("window_open_first_worst_ms", worst);
    fmt::print("worst window to open first: {} ({:.2f} ms)\n", worstName, worst);
  }
}

BENCHMARK(OpenEachWindowFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

// Taps of the tabs of the lists on the left, the party's and the quests' in turn, each released a frame after it came
// down, in the town after the entry; then taps of the ground beside the player. Each tap is timed over its frames until
// the next: the press, the click, and what the click and the touch's feedback play after them. Reports
// "tap_control_frame_ms" and "tap_ground_frame_ms", the median of their frames; under callgrind, the parts
// "tap_control_frame" and "tap_ground_frame".
void TapControls(benchmark::State& state) {
  constexpr int kTaps = 12, kFramesATap = 30;
  for (auto _ : state) {
    WorldSession session;
    GameDriver& ui = session.Ui();
    const auto centre = [&ui](const char* name) { return RectTransform::Of(ui.Find(name)).ScreenRect().Center(); };
    const auto tap = [&](const std::string& part, Vec2 at, std::vector<double>& times) {
      times.push_back(Frame(ui, part, [at] { Input::InjectTouchDown(0, at); }));
      times.push_back(Frame(ui, part, [at] { Input::InjectTouchUp(0, at); }));
      for (int frame = 2; frame < kFramesATap; ++frame) times.push_back(Frame(ui, part, nullptr));
    };
    // A first round, untimed, so that what a tap shows has been loaded once.
    for (const char* tab : {"PartyToggle", "QuestToggle"}) {
      ui.TapAt(centre(tab));
      ui.Run(0.5);
    }
    std::vector<double> controls, ground;
    const Instrumented instrumented;
    for (int round = 0; round < kTaps; ++round) {
      tap("tap_control_frame", centre(round % 2 == 0 ? "PartyToggle" : "QuestToggle"), controls);
    }
    const Vec2 screen = Screen::Size();
    for (int round = 0; round < kTaps; ++round) {
      tap("tap_ground_frame", {screen.x * (0.3f + 0.01f * (round % 4)), screen.y * 0.45f}, ground);
    }
    ReportFigure("tap_control_frame_ms", Median(controls));
    ReportFigure("tap_ground_frame_ms", Median(ground));
  }
}
BENCHMARK(TapControls)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
