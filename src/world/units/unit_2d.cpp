/*
 * Brings a unit into the field, keeps it up to date there and strips it for the pool. Both Init
 * overloads run the same course: reset the state, fill in identity and stats, make the title, then
 * EnterField, which reads all of these. EnterField settles form, pet, collider and facing and ends
 * with the spawn fade. After that EntityUpdate steps the extras, OnFixedStep moves the unit, and
 * Release undoes what the life attached. The player's own unit takes separate branches throughout,
 * chosen by IsMyEntity.
 */
#include "world/units/unit_2d.h"

#include "data/state/quest_progress.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "foundation/master_pool.h"
#include "foundation/offered.h"
#include "rules/classifications.h"
#include "rules/scene_layers.h"
#include "world/entities/entity_manager.h"
#include "world/entities/pet_2d.h"
#include "world/targeting/field_targets.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_effects.h"
#include "world/units/unit_relations.h"
#include "world/units/unit_shader_controller.h"
#include "world/units/unit_trail_effect.h"
#include "world/visuals/picture_placing.h"

namespace farland {
namespace {

// MakeDirection turns 225 into sector 4, as (225 - 67.5) / 45 is 3.5 rounded up, and FacingVector
// gives (0, -1) for it: down the screen.
constexpr int kFacingTheViewer = 225;

struct OwnUnitPosition {
  Vec3 value{0};
};

struct PlacedFacings : Offered<std::function<bool()>> {};

// False as well when nothing has been offered, so that EnterField then picks a random facing.
bool FacingsArePlaced() {
  const auto* placed = EngineLocal<PlacedFacings>().Get();
  return placed && (*placed)();
}

}  // namespace

FARLAND_COMPONENT(Unit2D);

Unit2D::Unit2D() = default;

// Hands out a reference, through which EnterField writes the place of the player's own unit.
Vec3& Unit2D::MyEntityPos() { return EngineLocal<OwnUnitPosition>().value; }

void Unit2D::OfferPlacedFacings(Owner standIn, std::function<bool()> placed) {
  EngineLocal<PlacedFacings>().Set(std::move(standIn), std::move(placed));
}

void Unit2D::Configure(LayoutReader& layout) {
  layout.Read("syncType", syncType);
  layout.Read("prediction", prediction);
  layout.Read("networkPositionLerpLate", networkPositionLerpLate);
  layout.Read("netMovementThreshold", netMovementThreshold);
}

std::unique_ptr<Component> Unit2D::MakeCopy() const { return std::make_unique<Unit2D>(); }

// Carries over the same four settings that Configure reads. A setting added there must be added
// here too, or copied units keep its default.
void Unit2D::TakeCopy(const Component& original, const ObjectCopies&) {
  const auto& from = static_cast<const Unit2D&>(original);
  syncType = from.syncType;
  prediction = from.prediction;
  networkPositionLerpLate = from.networkPositionLerpLate;
  netMovementThreshold = from.netMovementThreshold;
}

void Unit2D::OnCreate() {
  StateEntity::OnCreate();
  _ShaderController = Object().Get<UnitShaderController>();
  _trailEffect = Object().Get<UnitTrailEffect>();
}

void Unit2D::Init(const GenerateUserInfo& fieldUserInfo, int32_t mp) {
  InitializeVariable();
  NickName = fieldUserInfo.NickName;
  WeaponIndex = fieldUserInfo.Weapon;
  if (const auto weapon = TableManager::GetItem(WeaponIndex)) WeaponRange = weapon->AtkRange;
  // With an index of 0 or below, or one that the table lacks, the poly fields stay as the reset
  // left them.
  if (const auto poly = TableManager::GetPoly(fieldUserInfo.TransformIndex); poly && fieldUserInfo.TransformIndex > 0) {
    PolyTableIndex = poly->Index;
    PolyUnitIndex = static_cast<int32_t>(poly->PolyUnitIndex);
  }
  PetIndex = fieldUserInfo.PetIndex;
  Tend.Set(fieldUserInfo.Tend);
  TakeStats(fieldUserInfo.Hp, mp);
  SetUnitTitle(&fieldUserInfo);
  EnterField(fieldUserInfo.Speed, fieldUserInfo.AtkSpeed, fieldUserInfo.Rotation, fieldUserInfo.BuffList);
}

void Unit2D::Init(const GenerateNPCInfo& fieldNpcInfo) {
  InitializeVariable();
  // An NPC goes by its entity id, so entity 1234 is named "1234", and the party and guild lookups
  // by name use that text.
  NickName = std::to_string(fieldNpcInfo.EntityId);
  PetIndex = WeaponIndex = 0;
  Tend.Set(0);
  TakeStats(fieldNpcInfo.Hp, 1);
  SetUnitTitle(nullptr);
  EnterField(fieldNpcInfo.Speed, fieldNpcInfo.AtkSpeed, fieldNpcInfo.Rotation, fieldNpcInfo.BuffList);
}

// Must run before anything else in Init, since it overwrites the whole UnitState part with a
// default one. The unit must already have its position and EntityType: the first seeds the network
// positions, so that syncing starts with no distance to make up, and the second picks the table
// row.
void Unit2D::InitializeVariable() {
  static_cast<UnitState&>(*this) = UnitState();
  NetPosition = m_netSyncStartPosition = position();
  if (const auto row = TableManager::GetUnit(EntityType)) {
    UnitType = row->UnitType;
    SpeciesType = row->SpeciesType;
    EnemyGroupType = row->EnemyGroupType;
    FirstAttack = row->IsFirstAtk;
  }
  if (const auto grave = TableManager::GetDefaultEmoticon(TBL::EmoticonType_GraveStone)) {
    GraveName = grave->EmoticonEffect;
  }
  // A pooled picture may still carry the fade, outline or shader of its last life, so each is put
  // back here.
  _characterSprite->SetEnabled(true);
  _characterSprite->SetAlpha(1);
  _characterSprite->SetOutline(kClear);
  _characterSprite->SetSortOrder(0);
  StopHitShader();
  DoRewindDeathShader();
}

// Health and mana are set before the lookup, so a unit without a table row still has them, but its
// stats and Remote stay as they were.
void Unit2D::TakeStats(int32_t hp, int32_t mp) {
  Stat.CurHP = hp;
  Stat.CurMP = mp;
  const auto data = TableManager::GetUnitData(EntityType);
  if (!data) return;
  Stat.SetDataFromTable(*data);
  Remote = data->Remote;
  RemoteSpeed = TableManager::GetRemoteSpeed(Remote);
}

void Unit2D::EnterField(float speed, float atkSpeed, int32_t rotation, std::span<const GenerateBuffInfo> buffs) {
  if (IsMyEntity()) {
    MyEntityPos() = position();
    // Release cancels the placing, so a reused unit registers again here, while one that enters
    // anew without a release does not register twice.
    if (!_BodyPlacing.Active()) _BodyPlacing = PlacePicturesAtOnce(this, _characterSprite);
  }
  CheckChangePoly();
  CheckChangePet();
  InitStateMachine();
  // With true, IsMyEntity also accepts the attack target and the clicked unit, so these get the
  // same shader flag as the player's own.
  ChangeShader(IsMyEntity(true), IsDeath());
  SetCollider();

  // Townsfolk skip all of this: they keep the rotation they were sent and get no speeds from here.
  if (!FLM_Extentions::IsTownNPC(SpeciesType)) {
    if (_unitTitleUI) _unitTitleUI->OnTargeted(false);
    SetMoveSpeed(speed);
    SetAttackSpeed(atkSpeed);
    // The solo simulation gives each unit the facing of its placement.
    if (IsMyEntity()) {
      rotation = kFacingTheViewer;
    } else if (!FacingsArePlaced()) {
      rotation = Random().Range(0, 360);
    }
  }
  SetDirection({0, rotation, 0});

  for (const GenerateBuffInfo& buff : buffs) UpdateBuffData(buff, true);
  if (const auto quests = QuestProgress::Kept()) quests->ClearReceiveAndCompleteList(EntityType);
  StartSpawn();
}

// A unit has no states: the server's messages and its animator drive it.
void Unit2D::AddStates() {
  // A unit that arrives with health below 1 goes straight to its death; a block does not, whatever
  // its health.
  if (UnitType != TBL::UnitType_Block && Stat.CurHP < 1) ProcessDirectNewUnitDeath();
}

// Taps pass through the player's own unit. It carries the probe that map triggers react to instead.
void Unit2D::SetCollider() {
  _Collider->SetEnabled(!IsMyEntity() && !IsDeath());
  // The probe is made once and kept, so a later call for the same unit only sets the collider
  // again.
  if (!IsMyEntity() || _CollisionProbe) return;
  _CollisionProbe = SceneObject::Create("CollisionCheck_" + Object().Name(), &Object());
  _CollisionProbe->SetLayer(LayerNumber(SceneLayer::PlayerCollisionCheck));
  auto& probe = _CollisionProbe->Add<CapsuleCollider>();
  probe.Center = {0, 0.25f, 0};
  probe.Radius = 0.25f;
}

void Unit2D::StartSpawn() {
  if (_UnitResource) ShowEffect(_UnitResource->SpawnPrefab, position(), nullptr, UnitHeight);
  // Without a spawn time there is no fade to wait for, so the quest marks are refreshed at once.
  if (!_UnitResource || _UnitResource->SpawnPrefabTime == 0) return RefreshQuestMarks(false);
  // The table holds milliseconds: 800 gives 0.8 seconds.
  const float seconds = static_cast<float>(_UnitResource->SpawnPrefabTime) * 0.001f;
  _spawnEndTime = Clock::Now() + seconds;
  // An older fade or timer would work against this one, so both are stopped before their
  // successors start.
  KillTweens(*_characterSprite);
  _characterSprite->SetAlpha(0);
  _characterSprite->FadeTo(1, seconds);
  _SpawnTimer.Cancel();
  _SpawnTimer = After(this, seconds, [this] { OnSpawnFinished(); });
}

void Unit2D::OnSpawnFinished() {
  _characterSprite->SetAlpha(1);
  RefreshQuestMarks(false);
}

// Goes by the clock and not by the timer, so it turns false on time even if the timer was
// cancelled.
bool Unit2D::IsSpawning() const { return Clock::Now() < _spawnEndTime; }

void Unit2D::Release() {
  // Back in the pool it may come out as anyone's unit.
  _BodyPlacing.Cancel();
  EndDeathEffect();
  DestroyEffect(_rootPolyEffect);
  ClearBuff(false);
  ReleasePet();
  ReleaseController();
  if (_trailEffect) _trailEffect->Clear();
  KillTweens(*_characterSprite);
  KillTweens(_characterSprite->Object());
  _characterSprite->SetSprite(nullptr);
  // The member is emptied first, so that code that looks for the title during the teardown finds
  // none. The bar's object is taken before the title is released, because the pool gets the object
  // and not the component.
  if (const Ref<UnitTitleUI> title = std::exchange(_unitTitleUI, nullptr)) {
    const Ref<SceneObject> bar = title->Object();
    title->Release();
    MasterPool::Recycle(bar);
  }
  Entity::Release();
}

// Its machine has no states (AddStates), so there is nothing of it to step. Without a special motion, attached
// effects or a pet it rests: each of the three wakes it when it comes.
void Unit2D::EntityUpdate() {
  if (HasSpecialMotion) OnCheckSpecialMotion();
  if (!m_kEffectAttachable.empty()) OnCheckEffectAttachable();
  if (MyPet) {
    // The pet is stepped by its owner, which therefore cannot rest while it has one.
    MyPet->EntityUpdate();
  } else if (!HasSpecialMotion && m_kEffectAttachable.empty()) {
    RestUpdates();
  }
}

void Unit2D::OnFixedStep() { SyncPosition(Clock::Delta()); }

// Keeps a pet that already matches. Otherwise the old one goes first, and an index of 0 leaves the
// unit without any.
void Unit2D::CheckChangePet() {
  if (MyPet && MyPet->EntityType == PetIndex) return;
  ReleasePet();
  const auto manager = EntityManager::Instance();
  if (PetIndex > 0 && manager) manager->CreatePet(PetIndex, "Pet", *this);
}

void Unit2D::ReleasePet() {
  if (const Ref<Pet2D> pet = std::exchange(MyPet, nullptr)) pet->Release();
}

bool Unit2D::IsMyEntity(bool checkForShader) const {
  if (const auto manager = EntityManager::Instance(); manager && manager->MyEntityId == EntityId) return true;
  if (!checkForShader) return false;
  const auto targets = FieldTargets::Held();
  return targets && (targets->AttackTarget() == this || targets->ClickUnit() == this);
}

bool Unit2D::IsMyParty() const { return UnitRelations::InParty(NickName); }

bool Unit2D::IsMyGuild() const { return UnitRelations::InGuild(NickName); }

// The guild's name is read from the title, so a unit without a title is never an enemy guild's.
bool Unit2D::IsEnemyGuild() const { return _unitTitleUI && UnitRelations::IsEnemyGuild(_unitTitleUI->GetGuildName()); }

}  // namespace farland
