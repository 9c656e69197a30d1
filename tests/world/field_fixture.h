/*
 * Sets up the sample game's entities for a test and gives it short ways to act as the server. The
 * constructor wires the engine, installs content and tables, and then instantiates the scene
 * layouts that the entity manager is reached through. From then on each frame run through `ui`
 * also updates the entities, while the helpers create units at once, without the spawn queue.
 */
#pragma once

#include <gtest/gtest.h>

#include "app/wiring.h"
#include "data/state/option_manager.h"
#include "engine/scene/layout.h"
#include "foundation/vector_xz.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/driver/ui_driver.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

// The entities of the sample game, with no map, no server and no field controller: a test plays the server's part.
class FieldFixture : public testing::Test {
 protected:
  static constexpr int32_t kMe = 1;
  static constexpr int32_t kFighter = 10001, kGunner = 10004, kGun = 10010104;
  static constexpr int32_t kSlime = 20001, kGoblin = 20002, kSkeleton = 20003, kBoss = 20010;
  static constexpr int32_t kMerchant = 30001, kElder = 30002, kSmith = 30003, kKeeper = 30004;
  static constexpr int32_t kFox = 101, kPotion = 11010101;

  FieldFixture() {
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
    OptionManager::MakeInstance();
    for (const char* layout : {"world/scene/effects", "world/scene/entities"}) Instantiate(layout);
    // Makes id 1 the player's own, which is why SpawnMe uses kMe and other units need other ids.
    Entities().MyEntityId = kMe;
    EveryFrame(Entities(), [] { Entities().UpdateEntities(); });
    ui.Step();
  }

  static EntityManager& Entities() { return *EntityManager::Instance(); }
  static int32_t At(float x, float z) { return VectorXZ::ToInt(x, z); }

  static GenerateUserInfo PlayerRecord(int32_t id, int32_t pos, int32_t unitIndex = kFighter) {
    return {.EntityId = id, .NickName = "Ann", .UnitIndex = unitIndex, .Pos = pos, .Hp = 100, .Speed = 100};
  }
  static Ref<Unit2D> Spawn(const GenerateUserInfo& record) { return Entities().CreateEntity(record, 0).As<Unit2D>(); }
  static Ref<Unit2D> SpawnMe() { return Spawn(PlayerRecord(kMe, At(0.5f, 0.5f))); }
  static Ref<Unit2D> SpawnNpc(int32_t id, int32_t unitIndex, int32_t pos, int32_t hp = 40) {
    const GenerateNPCInfo record{.EntityId = id, .UnitIndex = unitIndex, .Pos = pos, .Hp = hp, .Rotation = 225};
    return Entities().CreateEntity(record).As<Unit2D>();
  }

  static void Attack(Unit2D& attacker, Unit2D& target, int32_t hpLeft, DamageType kind = DamageType::Normal,
                     float speed = 100) {
    // The last argument is the damage, worked out from the HP at the time of the call: a target at
    // 40 left with 17 takes 23, and one left with all it has takes 0.
    attacker.DoNewAttackOrder(target, At(1, 1), kind, speed, hpLeft, 0, target.Stat.CurHP - hpLeft);
  }
  static void Tick(Unit2D& unit, Vec3 position, NetServerState state = NetServerState::Move) {
    unit.ReceiveUnitPosition(position);
    unit.CheckServerState(state);
  }

  // Built before the constructor's body runs, so the body can already step a frame.
  UiDriver ui;
};

}  // namespace farland
