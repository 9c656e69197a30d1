#include "solo/tiny_net_processor.h"
#include "solo/directing_pauses.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "solo/ai_occupied.h"
#include "solo/ai_occupied_manager.h"
#include "solo/battle_calculator.h"
#include "solo/battle_nodes.h"
#include "solo/packet_buffer_builder.h"
#include "solo/sector_manager.h"
#include "solo/snake_tower_facts.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_net_entity.h"
#include "solo/tiny_skill.h"
#include "world/units/unit_2d.h"

namespace farland::solo {
namespace {

// What would be statics: the running dungeon and its object.
struct Running {
  tiny_net_processor* instance = nullptr;
  Ref<SceneObject> dungeon;
  tiny_net_processor::FieldSide field;
};

Running& Current() { return EngineLocal<Running>(); }

}  // namespace

tiny_net_processor::tiny_net_processor() : _occupiedManager(std::make_shared<AIOccupiedManager>()) {}

tiny_net_processor::~tiny_net_processor() {
  if (Current().instance == this) Current().instance = nullptr;
}

tiny_net_processor* tiny_net_processor::Instance() { return Current().instance; }

// The player's entity takes the character's new totals while a solo dungeon runs. The requests go through the
// simulation first, and units take the facing of their placement rather than a random one.
void tiny_net_processor::OnCreate() {
  Current().instance = this;
  Hear<AbilitiesSummed>(this, [] { RefreshStat(); });
  NetworkClient::OfferStandIn(this, &DoDispatch);
  Unit2D::OfferPlacedFacings(this, &IsOn);
}

void tiny_net_processor::OnDestroy() {
  m_initialized = false;
  _itemChanges.Cancel();
  // The entities go first, while the managers they lean on still stand.
  entity_dic.clear();
  myEntity = nullptr;
  std::vector<std::shared_ptr<tiny_net_entity>> entities = std::move(entity_list);
  entities.clear();
  _removed.clear();
  m_queue.clear();
  // The sectors' events go back to their pools now, while every pool still stands.
  _SectorManager.reset();
  if (Current().instance == this) Current().instance = nullptr;
}

void tiny_net_processor::CreateDungeon(int32_t mapIndex, FieldSide field) {
  DestroyDungeon();
  Current().field = std::move(field);
  BattleCalculator::SetTotalMyEntityDamage(0);
  const auto stage = TableManager::GetStage(mapIndex);
  if (!stage || !FLM_Extentions::IsSingleDungeon(stage->ModeType)) return;

  SceneObject& dungeon = SceneObject::Create("SingleDungeon");
  Current().dungeon = &dungeon;
  tiny_net_processor& processor = dungeon.Add<tiny_net_processor>();
  processor.InitDungeon(mapIndex);
  if (stage->ModeType == TBL::ModeType_SnakeTower) Publish(SnakeTowerFloorMade{processor});
}

void tiny_net_processor::DestroyDungeon() {
  Running& running = Current();
  if (!running.dungeon) return;
  if (running.instance) running.instance->DestroyBeginnerBuff();
  running.dungeon->DestroyNow();
  running.dungeon = nullptr;
  running.instance = nullptr;
}

void tiny_net_processor::InitDungeon(int32_t mapIndex) {
  const auto stage = TableManager::GetStage(mapIndex);
  if (!stage) return;
  MapMode = stage->ModeType;

  _PacketBufferBuilder = std::make_unique<PacketBufferBuilder>();
  _BattleNodeBuilder = std::make_unique<BattleNodeBuilder>();
  _SkillBuiler = std::make_unique<tiny_skill_builder>();
  _BuffBuiler = std::make_unique<tiny_buff_builder>();
  _SectorManager = std::make_unique<SectorManager>(static_cast<int32_t>(MapMode));

  LoadArrangeData(mapIndex);
  InitPathUtility();
  RegisterDispatchers();

  if (const auto items = ItemManager::Instance()) {
    for (const Shared<ItemInfo>& item : items->ItemInfoDictionary().Values()) {
      if (item) OnUpdateItem(*item, true);
    }
    _itemChanges = items->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) {
      if (item) OnUpdateItem(*item, false);
    });
  }
  m_initialized = true;
}

void tiny_net_processor::SetSectorManager(std::unique_ptr<SectorManager> sectorManager) {
  _SectorManager = std::move(sectorManager);
}

void tiny_net_processor::OnFrame() {
  if (DirectingPauses::Get().LogicPause) return;
  FrameStep(Clock::Delta());
}

void tiny_net_processor::FrameStep(float elapsedTime) {
  if (!m_initialized) return _removed.clear();
  RunBattleServer(elapsedTime);
  // The list may grow and shrink while it is walked: a spawned entity moves in the same frame, and an entity that
  // removes itself is kept alive until its update returns.
  for (size_t i = 0; i < entity_list.size(); ++i) {
    const std::shared_ptr<tiny_net_entity> entity = entity_list[i];
    entity->EntityUpdate(elapsedTime);
  }
  _removed.clear();
}

void tiny_net_processor::RunBattleServer(float elapsedTime) {
  m_tickTime += elapsedTime;
  if (m_tickTime < UPDATE_INTERVAL) return;
  if (_SectorManager) {
    _SectorManager->BroadcastGameTick(UPDATE_INTERVAL);
    _SectorManager->BroadcastSkillDataList();
    _SectorManager->BroadcastSkillHitDataList();
    _SectorManager->BroadcastAttackDataList();
    ProcessDamageAction();
    // Deaths of the damage just played out go in this same tick.
    _SectorManager->BroadcastDeathDataList();
  }
  m_tickTime -= UPDATE_INTERVAL;
}

int32_t tiny_net_processor::TakeFirstTeleport() {
  const auto& take = Current().field.takeFirstTeleport;
  return take ? take() : 0;
}

void tiny_net_processor::TeleportAway(int32_t teleportIndex) {
  if (const auto& teleportAway = Current().field.teleportAway) teleportAway(teleportIndex);
}

void tiny_net_processor::DestroyBeginnerBuff() {
  if (myEntity) myEntity->RemoveBuffConditional(kBeginnerBuff, true);
  if (const auto& endOwnBuff = Current().field.endOwnBuff) endOwnBuff(kBeginnerBuff);
}

}  // namespace farland::solo
