#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "engine/canvas/widgets.h"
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

// The worst of the frames from `open` on, while what it asked for comes and the window settles.
double WorstOpening(GameDriver& ui, const std::string& part, const std::function<void()>& open) {
  double worst = Frame(ui, part, open);
  for (int frame = 1; frame < kOpeningFrames; ++frame) worst = std::max(worst, Frame(ui, part, nullptr));
  return worst;
}

// The pages of a window that a player opens after it, by the toggle that shows each.
struct Page {
  std::string window, toggle, name;
};
const Page kPages[] = {{"GuildUI", "Toggle_MemberManage", "GuildUI_Members"}};

// Opens every window of the world in turn, each for the first time, with the sample's data; the level ranking has
// ten thousand rows and the player's guild its sixty members. Reports each window's worst frame as
// "window_open_<Name>_ms", and the worst of them all as "window_open_worst_ms".
void OpenEveryWindow(benchmark::State& state) {
  for (auto _ : state) {
    Sandbox sandbox{{.content = BuildFolder() / "content"}};
    sandbox.Script().StopRecording();
    GameDriver ui{sandbox};
    ui.LaunchToTitle();
    const std::string playerId = ui.SignInAsGuest();
    sandbox::World& world = sandbox.World();
    sandbox::Character& anna = world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
    anna.level = 70;
    sandbox::FinishMainQuests(world, anna);
    sandbox::StageGuild(world, anna, "Iron Guard", kGuildLevel, kGuildMembers);
    ui.GoToCharacters();
    ui.EnterAs(anna.nick);
    // What opens by itself on entry, such as the attendance board, is put away first.
    ui.Run(3);
    std::vector<Shut> windows = Windows();
    for (Shut& window : windows) {
      if (window.built && window.built->Opened()) window.built->Close();
    }
    ui.Run(1);
    for (int request = 0; request < 16; ++request) {
      sandbox.Script().Answer(PacketID::CTS_LEVEL_RANKING_LIST_REQ, AnswerLevelRanking);
    }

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
        const Ref<SceneObject> toggle = page.window == window.name ? opened->Object().Find(page.toggle) : nullptr;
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

}  // namespace
}  // namespace farland
