#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>

#include "app/wiring.h"
#include "assets/vessa_addressable_manager.h"
#include "benchmarks/figure.h"
#include "data/tables/groups/stage_table.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "field/battle.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/format.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/field_unit.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
constexpr int kFramesPerTick = 3;
constexpr int kTicksPerBlow = 10;
constexpr int32_t kHuntingField = 1002;
constexpr uint32_t kSeed = 20240306;
constexpr int32_t kKinds[] = {10001, 20001, 10004, 20002, 10002, 20003};

// The hunting field with a crowd in view, each under its name. Half of it walks in circles; the rest fight in
// pairs.
class Crowd {
 public:
  explicit Crowd(int size) {
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
    MakePersistentManagers();
    // The messages come straight to their handlers, which would ignore them behind a closed connection.
    NetworkClient::DistroyInstance();
    Scenes::Load("Dungeon");
    _Engine.Tick(kFrameSeconds);
    VessaAddressableManager::LoadSceneAdditive(_Engine, TableManager::GetStage(kHuntingField)->MapFileName,
                                               [](auto...) {});
    for (int frame = 0; frame < 5; ++frame) _Engine.Tick(kFrameSeconds);
    EntityManager::Instance()->MyEntityId = 1;
    for (int32_t id = 1; id <= size; ++id) Spawn(id);
    Battle::Instance()->GameStart = true;
  }

  // The frames from one server tick to the next, up to the finished triangles.
  void PlayTick() {
    for (int frame = 0; frame < kFramesPerTick; ++frame) Frame();
  }
  // One frame, in milliseconds; the first of a tick takes the server's news.
  double Frame(const char* part = "crowd_frame") {
    return Timed(part, [&] {
      if (_Frame++ % kFramesPerTick == 0) ReceiveNews();
      _Engine.Tick(kFrameSeconds);
      DrawCalls = std::max(DrawCalls, Screen::Compose().Batches().size());
    });
  }

  size_t DrawCalls = 0;

 private:
  static bool Walks(int32_t id) { return (id - 1) / 2 % 2 == 1; }
  static int32_t Foe(int32_t id) { return id % 2 == 1 ? id + 1 : id - 1; }

  void Spawn(int32_t id) {
    const Vec3 anywhere(Random().Range(-5.f, 5.f), 0, Random().Range(-5.f, 5.f));
    _Homes.push_back(id == 1 ? Vec3(0) : id % 2 == 0 ? _Homes.back() + Vec3(1, 0, 0) : anywhere);
    const int32_t kind = kKinds[(id - 1) % std::size(kKinds)], pos = VectorXZ::ToInt(_Homes.back());
    EntityManager& entities = *EntityManager::Instance();
    if (id % 2 == 1) {
      entities.CreateEntity(
          {.EntityId = id, .NickName = fmt::format("Hero{}", id), .UnitIndex = kind, .Pos = pos, .Hp = 90}, 0);
    } else {
      entities.CreateEntity({.EntityId = id, .UnitIndex = kind, .Pos = pos, .Hp = 90});
    }
    entities.GetUnit(id)->TitleUI()->OnUnitTitle(true);
  }

  void ReceiveNews() {
    ++_Tick;
    STC_GAME_TICK_BRCT moves;
    STC_NEW_ATTACK_BRCT blows;
    for (int32_t id = 1; id <= std::ssize(_Homes); ++id) {
      const Vec3 home = _Homes[id - 1];
      if (Walks(id)) {
        const auto angle = static_cast<float>(_Tick + id) * 0.3f;
        moves.GameTickList.push_back(
            GameTickInfoT{.EntityId = id,
                          .Pos = VectorXZ::ToInt(home + Vec3(std::cos(angle), 0, std::sin(angle))),
                          .Rotation = NetworkServerState::ToNetServerState(NetServerState::Move, 100)});
      } else if ((_Tick + id) % kTicksPerBlow == 0) {
        blows.AttackList.push_back(NewAttackInfoT{.EntityID = id,
                                                  .Pos = VectorXZ::ToInt(home) | 1,
                                                  .TargetID = Foe(id),
                                                  .AtkSpeed = 100,
                                                  .DamageType = static_cast<uint8_t>(DamageType::Normal),
                                                  .RemainHP = 80 - _Tick % 50,
                                                  .DamageHP = 7});
      }
    }
    Dispatch(Helper::BUILD(moves));
    Dispatch(Helper::BUILD(blows));
  }

  static void Dispatch(const Packet& packet) { Register::GETINSTANCE().Find(packet->GetCode())(*packet); }

  Engine _Engine{{.seed = kSeed}};
  std::vector<Vec3> _Homes;
  int _Tick = 0;
  int _Frame = 0;
};

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void WalkAndFight(benchmark::State& state) {
  static double with100 = 0;
  const auto size = static_cast<int>(state.range());
  const bool counting = CountsInstructions();
  Crowd crowd(size);
  // The figures of the crowd have never been drawn: the first frames draw them.
  double firstSight = 0;
  for (int frame = 0; frame < (counting ? 6 : 30); ++frame) {
    firstSight = std::max(firstSight, crowd.Frame(size == 300 ? "crowd_300_first_sight" : "crowd_first_sight"));
  }
  for (int tick = 0; tick < 3 * kTicksPerBlow; ++tick) crowd.PlayTick();
  for (auto _ : state) crowd.PlayTick();
  std::vector<double> frames;
  const std::string part = fmt::format("crowd_{}_frame", size);
  for (int frame = 0; frame < (counting ? 9 : 150); ++frame) frames.push_back(crowd.Frame(part.c_str()));
  const double perFrame = Median(frames);
  if (size == 100) with100 = perFrame;
  if (size == 1000 && with100 > 0) ReportFigure("crowd_1000_vs_100", perFrame / with100);
  if (size != 300) return;
  ReportFigure("crowd_300_frame_median_ms", perFrame);
  ReportFigure("crowd_300_frame_p95_ms", Quantile(frames, 0.95));
  ReportFigure("first_sight_ms", firstSight);
  ReportFigure("first_sight_vs_steady", firstSight / Quantile(frames, 0.95));
  ReportFigure("crowd_draw_calls", static_cast<double>(crowd.DrawCalls));
  ReportFigure("crowd_rss_mb", PeakResidentMegabytes());
}
BENCHMARK(WalkAndFight)->Unit(benchmark::kMillisecond)->Iterations(30)->Arg(100)->Arg(300)->Arg(1000);

}  // namespace
}  // namespace farland
