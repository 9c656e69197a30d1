#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/tables/table_set.h"
#include "engine/navigation/navigation.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "solo/battle_nodes.h"
#include "solo/packet_buffer_builder.h"
#include "solo/sector_manager.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_net_processor.h"
#include "solo/tiny_skill.h"
#include "tests/world/field_fixture.h"

namespace farland::solo {

// The pools of one dungeon. A base of the fixture, so that they outlive the processor and the records it holds.
struct SoloPools {
  tiny_skill_builder skills;
  tiny_buff_builder buffs;
  BattleNodeBuilder nodes;
  PacketBufferBuilder packets;
};

// Entities made by the processor's own factory on an open room of `size` cells, with no arrange data and no player.
class SoloFixture : private SoloPools, public FieldFixture {
 protected:
  explicit SoloFixture(int size = 12) {
    std::string rows = "corner 0 0\n";
    for (int z = 0; z < size; ++z) rows += std::string(static_cast<size_t>(size), '.') + "\n";
    Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("room", rows)));
    processor->SetSectorManager(std::make_unique<SectorManager>(static_cast<int32_t>(TBL::ModeType_Single)));
  }

  // Runs the dungeon's frame steps from now on, as a running dungeon does; without `ticks` the events stay in the
  // sectors for a test to read.
  void RunDungeon(bool ticks = true) {
    EveryFrame(*processor, [this, ticks] {
      if (ticks) processor->RunBattleServer(Clock::Delta());
      for (size_t i = 0; i < processor->Entities().size(); ++i) {
        const std::shared_ptr<tiny_net_entity> entity = processor->Entities()[i];
        entity->EntityUpdate(Clock::Delta());
      }
    });
  }

  static Vec3 Cell(int x, int z) { return {static_cast<float>(x) + 0.5f, 0, static_cast<float>(z) + 0.5f}; }

  tiny_net_entity& Monster(int id, int32_t unit, Vec3 at) {
    tiny_net_entity* made = processor->CreateEntity(id, EEntityKind::Npc, unit, at, true, 0, 1, 0, nullptr, 0);
    EXPECT_NE(made, nullptr);
    return *made;
  }

  // Abilities of an NPC exactly as given, and nothing from its unit row.
  static void SetAbilities(tiny_net_entity& entity,
                           std::initializer_list<std::pair<TBL::AbilityType, int32_t>> values) {
    entity._ability.Init();
    for (const auto& [type, value] : values) entity._ability.SetAblilityTy(type, value);
  }

  static void LoadAbilities(std::string_view rows) {
    TableSet::Current().Load("FLM_ApplyAbility", std::string(R"({"Ability": [)") + std::string(rows) + "]}");
  }
  static void LoadSkills(std::string_view rows) {
    TableSet::Current().Load("FLM_Skill", std::string(R"({"Skill": [)") + std::string(rows) + "]}");
  }

  tiny_net_processor* processor = &SceneObject::Create("Dungeon").Add<tiny_net_processor>();
};

}  // namespace farland::solo
