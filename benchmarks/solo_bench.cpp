#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "app/wiring.h"
#include "assets/vessa_addressable_manager.h"
#include "benchmarks/figure.h"
#include "data/state/character_info.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/navigation/grid_graph.h"
#include "engine/navigation/navigation.h"
#include "engine/render/atlas.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "field/buff_manager.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

constexpr int32_t kCrypt = 1003, kGoblin = 20002, kSkeleton = 20003, kFighter = 10001;
constexpr double kTick = solo::tiny_net_processor::UPDATE_INTERVAL;

// The crypt with a crowd of monsters besides its own: most stand about the map, and a group round the player
// fights it.
class SoloCrowd {
 public:
  SoloCrowd(int monsters, int fighting) {
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
    MakePersistentManagers();
    NetworkClient::Instance()->MapIndex = kCrypt;
    Scenes::Load("Dungeon");
    _Engine.Tick(kTick);
    VessaAddressableManager::LoadSceneAdditive(_Engine, TableManager::GetStage(kCrypt)->MapFileName, [](auto...) {});
    for (int frame = 0; frame < 5; ++frame) _Engine.Tick(kTick);

    const Vec3 start(-12.5f, 0, -12.5f);
    EntityManager& entities = *EntityManager::Instance();
    entities.MyEntityId = 1;
    entities.CreateEntity(
        {.EntityId = 1, .NickName = "Anna", .UnitIndex = kFighter, .Pos = VectorXZ::ToInt(start), .Hp = 100000}, 100);
    // The player's own totals, from which its entity takes its maximum HP.
    CharacterInfo::Instance()->SetAblilityData(kFighter, 30, BuffManager::RunningBuffs());
    solo::tiny_net_processor::CreateDungeon(kCrypt);
    _Dungeon = solo::tiny_net_processor::Instance();
    solo::tiny_net_entity& me = *_Dungeon->myEntity;
    // The balance switch that keeps the player standing, so that the fight goes on for every tick measured.
    _Dungeon->balanceData.Undead = true;

    const std::vector<Vec3> ground = Walkable();
    // Archers on the cells nearest the player, one to a cell, all within their reach of it and angry with it.
    std::vector<Vec3> ring = ground;
    std::ranges::stable_sort(ring, {}, [&](Vec3 cell) { return glm::distance(cell, start); });
    const auto before = std::ssize(_Dungeon->Entities());
    for (int i = 0; i < monsters; ++i) {
      const bool fights = i < fighting;
      const Vec3 pos = fights ? ring[static_cast<size_t>(i) + 1] : ground[i * 7919 % ground.size()];
      solo::tiny_net_entity* monster = _Dungeon->CreateEntity(
          _Dungeon->CreateEntityID(), EEntityKind::Npc, fights ? kSkeleton : kGoblin, pos, true, 0, 1, 1, nullptr, 0);
      // Struck by the player, so that it keeps coming back at it.
      if (fights && monster) monster->CheckAggro(me.EntityId, EAttackType::Near, 100);
    }
    if (std::ssize(_Dungeon->Entities()) != before + monsters) throw std::runtime_error("the crowd did not stand up");
    for (int frame = 0; frame < 20; ++frame) _Engine.Tick(kTick);
    // Her poses are made on the atlas's thread after she comes, as in the game: the ticks measured start once it is
    // idle, so that under callgrind, whose threads take turns, none of its work falls in them, and once what it made
    // is placed, as the game's frames place it.
    EngineLocal<Atlas>().FinishRasterising();
    EngineLocal<Atlas>().PlaceRasterised();
  }

  // One frame of a tenth of a second: one server tick and every entity's step.
  void PlayTick() { _Engine.Tick(kTick); }

 private:
  static std::vector<Vec3> Walkable() {
    std::vector<Vec3> cells;
    for (const GridNode& node : Navigation::Graph()->Nodes()) {
      if (node.Walkable()) cells.push_back(node.Position());
    }
    return cells;
  }

  Engine _Engine{{.seed = 20240306}};
  solo::tiny_net_processor* _Dungeon = nullptr;
};

void SoloTick(benchmark::State& state) {
  SoloCrowd crowd(500, 50);
  const int ticks = CountsInstructions() ? 20 : 400;
  for (auto _ : state) {
    std::vector<double> times;
    for (int tick = 0; tick < ticks; ++tick) times.push_back(Timed("solo_500_tick", [&] { crowd.PlayTick(); }));
    ReportFigure("solo_500_tick_p99_ms", Quantile(times, 0.99));
    ReportFigure("solo_500_tick_median_ms", Median(times));
    ReportFigure("solo_500_tick_max_ms", *std::ranges::max_element(times));
  }
}
BENCHMARK(SoloTick)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
