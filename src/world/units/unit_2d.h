#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/state/buff_info.h"
#include "data/tables/animation_event_times.h"
#include "engine/animation/animator.h"
#include "engine/rx/observable.h"
#include "engine/scene/control.h"
#include "support/enum_names.h"
#include "world/entities/spawn_records.h"
#include "world/entities/state_entity.h"
#include "world/units/unit_stat_data.h"

namespace farland {

class BoxCollider;
class Effect;
class Pet2D;
class SpriteRenderer;
class UnitShaderController;
class UnitTitleUI;
class UnitTrailEffect;
struct AnimatorController;

// A buff as the field shows it.
struct BuffData : BuffInfo {
  Ref<Effect> Object_Effect;
  Scope EffectLoad;  // Ends when the effect that is being loaded is no longer wanted.
};

// What a unit is and does at present. Each life of the pooled object starts from these values.
struct UnitState {
  enum class AnimationState : uint8_t { Idle, Move, Damaged, Attack, Die, Skill, Buff, Waiting, SpecialMotion };

  // From the unit table.
  TBL::UnitType UnitType{};
  TBL::SpeciesType SpeciesType{};
  TBL::EnemyGroupType EnemyGroupType{};
  bool FirstAttack = false;  // It attacks unprovoked.

  std::string NickName;
  std::string GraveName;  // The effect that marks where a player fell.
  int32_t TeamType = 0;   // 1 red, 2 blue.
  UnitStatData Stat;

  // Below 1, each of these is none. After a change, call CheckChangePoly or CheckChangePet.
  uint32_t PolyTableIndex = 0;
  int32_t PolyUnitIndex = -1;
  int32_t PetIndex = -1;
  int32_t WeaponIndex = -1;
  int32_t WeaponRange = 0;
  uint32_t Remote = 0;  // The bullet of its ranged attack.
  int32_t RemoteSpeed = 0;
  int32_t PolyBulletSpeed = 0;

  // Movement; more of it is kept with what each frame reads, below.
  Vec3 m_netDestPosition{0};  // Where it is heading; read only with `prediction`.
  double StateTime = 0;       // When m_serverState last changed.
  bool IsBuffMovable = true;
  bool isEnableToRotation = true;

  // Combat.
  Ref<Unit2D> ServerTargetUnit;
  int32_t AttackerId = -1;  // The last one.
  int32_t AggroID = -1;     // The attacker whose prey it is,
  double AggroTime = 0;     // until this Clock::Now().
  bool IsDieReserved = false;
  float CastSpeed = 0;
  // The skill last ordered.
  uint32_t CurrentSkillIndex = 0;
  TBL::ApplyAbilityType CurrentApplyAbility{};
  Vec3 CurrentSkillPos{0};

  float UnitHeight = 1;
  float BulletPositionWidth = 0;  // The width of its hit box.

 protected:
  struct EffectAttachable {
    std::string effectName;
    double expireTime;
  };

  Ref<SceneObject> _CollisionProbe;
  Checked<const TBL::FLM_Resource::Ani> _UnitResource;
  double _spawnEndTime = 0;

  AnimationEventTimes aniEventTimes;
  bool m_bChangeAttackType = false;  // The next attack takes the next variant, not the first.
  double m_fAnimationChangedTime = 0;
  double m_fNoMoveAnimationChangedTime = 0;
  double lastIdlePlayTime = 0;
  double m_fSpecialMotionCooltime = 0;

  int16_t _firstNodeIndex = 0;
  int16_t _secondNodeIndex = 0;

  std::vector<std::shared_ptr<BuffData>> m_buffList;
  Ref<Effect> _CriticalEffect;
  Ref<Effect> _MissEffect;
  Ref<Effect> _DeathEffect;
  Ref<Effect> _rootPolyEffect;

  Subscription _SpawnTimer;
  RoutineHandle _DieDelay;
  RoutineHandle m_DissoveCoroutine;
  RoutineHandle _Flash;

 public:
  // What the passes of every frame read comes last, walking before standing, so that a standing unit's step and
  // frame read the last two cache lines, which it shares with the attributes that follow in Unit2D: a crowd's units
  // are too many to stay cached from one frame to the next.
  bool IsAttackAnimationPlaying = false;
  bool IsSkillPlaying = false;

 protected:
  Ref<UnitTitleUI> _unitTitleUI;

 public:
  // Read while it walks.
  Direction Dir = Direction::None;  // None until it has turned toward something.

 protected:
  bool HasRun = false;
  Vec3 m_netSyncStartPosition{0};
  float m_netSpeed = 0;
  double m_netLastSynchronizationTime = 0;
  float m_netSyncDelay = 0;
  // Cycles of the walk and of the run to a cell.
  float _fastSpeed = 1;
  float _fastRunSpeed = 1;
  float _Yaw = 0;
  Vec2 _Facing{-1};
  Vec3 LastLookAtPos{0};

  // Read by every unit in each step and frame.
  float m_fEffectAttachableCheckTime = 0;
  std::vector<EffectAttachable> m_kEffectAttachable;

 public:
  Ref<Pet2D> MyPet;
  Vec3 NetPosition{0};  // Where the server last put it.
  NetServerState m_serverState = NetServerState::Idle;
  // The animator's state behaviours keep these. The unit does not glide during an action.
  bool IsActionAnimationPlaying = false;
  bool IsSkillAnimationPlaying = false;
  bool IsDamagedAni = false;

 protected:
  bool isDeathUnit = false;
  AnimationState m_eAnimationState = AnimationState::Idle;
  bool HasSpecialMotion = false;
  // The ActionType that the animator was last given; 0 when it is not known.
  int8_t _shownActionType = 0;
  float m_netSyncTime = 0;
  float m_fSyncDeltaTime = 0;
  // Where in the cycles of the walk and of the run it stands.
  float m_moveNormalize = 0;
  float m_runNormalize = 0;
};

// A player, monster or townsperson in the field. It shows what the server reports and decides nothing.
// Attributes: `syncType`, `prediction`, `networkPositionLerpLate`, `netMovementThreshold`.
class Unit2D : public StateEntity, public UnitState {
 public:
  FARLAND_NESTED_ENUM(SyncType, int32_t, Lerp, Normal, SLerp, SyncBuffer, None);
  enum class SkillTargetType { AttackTarget, ClickTarget, Self };
  using Ability = TBL::FLM_ApplyAbility::Ability;
  using Skill = TBL::FLM_Skill::Skill;
  using ControllerPtr = std::shared_ptr<const AnimatorController>;

  static constexpr float WARP_DISTANCE = 10;

  Unit2D();

  // Where the player's own unit stood at the last fixed step.
  static Vec3& MyEntityPos();
  // A stand-in for the server that places each unit with its facing (the solo simulation) says so while it stands;
  // otherwise a unit comes into the field facing a random way.
  static void OfferPlacedFacings(Owner standIn, std::function<bool()> placed);

  // Life (unit_2d.cpp). The manager sets EntityId, EntityType and Npc first.

  void Init(const GenerateUserInfo& fieldUserInfo, int32_t mp);
  void Init(const GenerateNPCInfo& fieldNpcInfo);
  void Release() override;
  void EntityUpdate() override;
  void Configure(LayoutReader& layout) override;
  // While it fades in it cannot be targeted.
  bool IsSpawning() const;
  // Makes the pet match PetIndex.
  void CheckChangePet();

  EEntityKind GetEntityKind() const override { return Npc ? EEntityKind::Npc : EEntityKind::Pc; }
  Unit2D* AsUnit() final { return this; }
  // With `checkForShader`, also true for the unit that the player attacks or has clicked.
  bool IsMyEntity(bool checkForShader = false) const;
  bool IsMyParty() const;
  bool IsMyGuild() const;
  bool IsEnemyGuild() const;

  // Movement and facing (unit_movement.cpp).

  Vec3 Position() const { return position(); }
  void SetPosition(Vec3 position) { Object().SetPosition(position); }
  Vec3 unitPosition() const override { return NetPosition; }
  void SetStartPos(Vec3 position) override { NetPosition = position; }
  // Starts a glide, or warps when it is more than WARP_DISTANCE away.
  void ReceiveUnitPosition(Vec3 kPos);
  void CheckServerState(NetServerState stateValue);
  void SetNodeIndex(int16_t firstNodeIndex, int16_t secondNodeIndex);
  // Puts it on NetPosition at once.
  void RefreshPos();
  bool IsMoving() const;
  bool IsStateMoving() const { return m_serverState == NetServerState::Move; }
  bool IsWaitLimitTime() const;
  // One frame of an easing toward NetPosition, for a caller that drives the unit itself. True while it moves.
  bool InterpolatePosition();
  // Takes up the walk that an action interrupted; for the player's own unit.
  void CheckHaveToMoveNextPosition();

  // Speeds are in hundredths.
  void SetMoveSpeed(float mspeed);
  // Only chooses between walking and running.
  void SetBattleMoveSpeed(float mspeed);
  void SetAttackSpeed(float aspeed);
  void ApplyAttackSpeed();
  void SetCastingSpeed(float castSpeed);

  // The way it faces, as Euler angles. The object's own rotation has no part in that.
  Vec3 Rotation() const { return {0, _Yaw, 0}; }
  void SetDirection(Vec3 euler);
  // Unless forced, it turns neither during an action nor twice from one server position.
  void LookAt(Vec3 point, bool force);
  void LookAt(const Ref<Unit2D>& target, bool force);
  void LookReverseAt(Vec3 point, bool force);

  // Animation (unit_animation.cpp).

  void PlayAnimation(AnimationState state);
  void ReplayAnimation();
  void InitAnimationState() { m_eAnimationState = AnimationState::Idle; }
  AnimationState GetAnimationState() const { return m_eAnimationState; }
  // Also give the seconds since the state changed, and since it last began to move.
  AnimationState GetAnimationState(float& stateTime) const;
  bool IsMoveState(float& noMoveStateTime) const;
  void InitMoveAniChangeTime();
  // It has stood for three seconds although it could move.
  bool IsNeedToAutoMoveFinishedCheck() const;
  bool IsEnableToMoveAnimation() const { return !IsDeath() && !IsActionAnimationPlaying; }
  bool IsEnableToPlayAnimation(AnimationState state) const;
  // An attack has been ordered that the animator has not yet begun.
  bool IsAttacking() const;
  const AnimationEventTime& GetAnimationEventTime(AnimationState state) const;
  void SetAnimationTime(AnimationEventTimes times) { aniEventTimes = std::move(times); }
  void ChangeActionSpeed(float speed);
  void ResetDamageAni();
  void StopAttackAnimation();

  // Its body (unit_appearance.cpp).

  const Ref<SpriteRenderer>& CharacterSprite() const { return _characterSprite; }
  const Ref<Animator>& GetAnimator() const { return _animator; }
  const Ref<BoxCollider>& GetCollider() const { return _Collider; }
  Checked<const TBL::FLM_Resource::Ani> UnitResource() const { return _UnitResource; }
  // Takes the look of its present form and weapon.
  virtual void CheckChangePoly();
  // The title bar goes and comes with the body.
  void ShowSprite(bool show);
  void ChangeSortingOrder(int orderCount);
  virtual void StartHitShader(bool isCritical);
  virtual void StopHitShader();
  void ShowRushEffect();
  void ShowBackStepEffect();
  // Towers only.
  void WeakShake();

  // Title bar and selection (unit_selection.cpp).

  // Empty when it has none.
  const Ref<UnitTitleUI>& TitleUI() const { return _unitTitleUI; }
  // Chooses the bar's style again, after the unit's relation to the player has changed.
  void OnUnitTitleUICheck();
  void OnClickted(bool value);
  virtual void OnTargeted(bool value);
  void OnAttacked(bool value);
  bool CheckEnableTarget() const;
  // Sets the maxima with `refreshMaxMp`, else the current values.
  void SetPartyHpMp(int32_t hp, int32_t mp, bool refreshMaxMp, int32_t maxHp, int32_t maxMp);

  // Quest marks (unit_quest_marks.cpp).

  void CheckQuestMark(bool ignoreDeath);
  // Tells the quest store what this NPC offers, and shows the mark for it.
  void CheckAssociateSubQuest();
  // False for the player's own unit, which bears no marks.
  bool OnQuestAssociated(bool isOn, TBL::QuestType questType);
  // Whether a running quest is about this unit.
  bool CheckAssociateQuest() const;
  bool IsCatchUnitInQuest(const TBL::FLM_Quest::Quest& quest) const;
  void DeleteQuestTargetMark(int32_t deletedQuestIndex);

  // Attacks and damage (unit_combat.cpp). `hp` and `mp` are what the target has left; `pos` is a VectorXZ.

  // Swings now and lands the hit at the right moment of the swing. With a `pos` of 0 there is no swing.
  void DoNewAttackOrder(Ref<Unit2D> kTargetUnit, int32_t pos, DamageType dmgType, float atkSpeed, int32_t hp,
                        int32_t mp, int32_t damage);
  void DoNewSkillOrder(Ref<Unit2D> kTargetEntity, Checked<const Skill> kSkill, Vec3 pos, float castSpeed);
  void DoSkillOrder(Ref<Unit2D> kTargetUnit, Checked<const Skill> kSkill);
  // Lands a hit of this unit now.
  void DoNewDamageAction(Ref<Unit2D> kTargetUnit, int32_t pos, uint32_t abilityIndex, DamageType dmgType, int32_t hp,
                         int32_t mp, int32_t damage, bool isBulletAttack);
  // On the unit that was hit.
  void SetDamage(int32_t attackerId, int32_t damageHP, int32_t hp, int32_t damageMP, int32_t mp, DamageType dmgType);
  void SetCurHP(int32_t hp) { Stat.CurHP = hp; }
  void SetDamageMP(int32_t mp) { Stat.CurMP = mp; }
  void ClearBattleData() { ServerTargetUnit = nullptr; }
  bool IsRangeAttack() const;
  uint32_t GetBullet() const;
  // Seconds of flight.
  float CalculateBulletHitLength(const Ref<Unit2D>& kTarget) const;

  // What a hit looks and sounds like (unit_hit_effects.cpp).

  void SetMiss();
  void SetCritical(DamageType dmgType);
  void OnHitEffect(Unit2D& target, bool critcial);
  void PlayAttackEffect(Unit2D& effectTarget, int attackType, bool isCritical);
  // With `isMiss` it is the sound of the swing or shot alone.
  void PlayHitSound(int attackType, bool isMiss);
  // Counts one more effect of that name on this unit; false when it has enough of them.
  bool CheckEffectAttachable(const std::string& effectName);
  bool IsSoundPlayableDistance() const;

  // Death (unit_death.cpp).

  bool IsDeath() const final { return isDeathUnit; }
  bool IsDeathOrDeathAnimation() const final { return isDeathUnit || m_eAnimationState == AnimationState::Die; }
  void SetDieDelay(float delay);
  void ProcessNewUnitDeath(bool force);
  void SetRevive(int32_t hp, int32_t teamType, Vec3 pos);
  void SetGrave(std::string graveName) { GraveName = std::move(graveName); }

  // Buffs (unit_buffs.cpp). A buff stays until the server ends it, with a time of 0.

  void UpdateBuffData(const GenerateBuffInfo& info, bool dontShowEffectIfNoLoop);
  void UpdateBuffData(const FarlandProtocol::BattleBuffInfo& info, bool dontShowEffectIfNoLoop);
  void UpdateBuff(int32_t buffIndex, int32_t buffTime, uint8_t overlapCount, uint8_t lifeCount,
                  bool dontShowEffectIfNoLoop);
  void DeleteBuff(int32_t buffIndex);
  void ClearBuff(bool changeShader);
  const std::vector<std::shared_ptr<BuffData>>& BuffList() const { return m_buffList; }
  bool HasBuff(uint32_t buffIndex) const;
  bool HasBuff(std::span<const uint32_t> buffIndexes) const;
  bool HasApplyAbilityType(std::span<const TBL::ApplyAbilityType> types) const;

  // Reach, and the player's own use of skills (unit_skill_checks.cpp).

  int32_t GetAttackRange() const;
  // In cells; the largest int without a target.
  int32_t GetNodeDistance(const Ref<Entity>& target) const;
  bool IsAttackableDistance(const Ref<Entity>& target, bool checkUnwalkable) const;
  // Checks the costs, picks a target and sends the request. Only a manual use is told why it was refused.
  bool RequestUseSkill(Checked<const Skill> skill, bool isAuto);
  // A target that is merely too far is valid, with `rangeFailed` set: the server decides about range.
  bool IsValidApplyAbilityTarget(const Ref<Unit2D>& target, const Ability& ability, SkillTargetType type, bool isAuto,
                                 bool ignoreRangeCheck, bool& rangeFailed) const;
  static bool CheckBuffTypeForUseSkill(const Ability& ability, const Ref<Unit2D>& skillTarget, SkillTargetType type,
                                       bool isAuto);
  bool IsEnableToUseBackStep(Vec3 kTargetDir, int32_t range) const;

  // Next to what each step reads of UnitState, and so is the animator's reference that a walking step reads: all
  // in the unit's last two cache lines.
  SyncType syncType = SyncType::Normal;
  // Fixed by the layout: the speed that it leads a glide by is taken only while it is set.
  bool prediction = false;
  float networkPositionLerpLate = 15;
  float netMovementThreshold = 0.001f;

 protected:
  // A unit of another kind (a Unit3D) is not copied, and comes out built from its layout.
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;
  virtual void PlayDirection();
  // False, and logged, when the form has no resource.
  bool ChooseResource();
  void MakeRootEffect();

 private:
  struct Hit;

  void OnCreate() override;
  void OnDestroy() override { ReleaseController(); }
  void OnFixedStep() override;
  void AddStates() override;

  void InitializeVariable();
  void TakeStats(int32_t hp, int32_t mp);
  void EnterField(float speed, float atkSpeed, int32_t rotation, std::span<const GenerateBuffInfo> buffs);
  void SetCollider();
  void StartSpawn();
  void OnSpawnFinished();
  void ReleasePet();

  void SyncPosition(float deltaTime);
  void OnSyncPosition(float deltaTime);
  void Warp();
  void Arrived();
  void AdvanceWalkCycle();
  void Face(Vec3 direction);

  void ProcessChangeAttackType(bool changeAttackType);
  void ClearAnimationTriggers();
  void OnCheckSpecialMotion();

  void SettingUnitResource(int32_t key, int32_t itemIndex);
  void SetSize(float sizeX, float sizeY, float posY);
  void SetAniController(ControllerPtr controller);
  void ReleaseController();
  void ShowActionType(int8_t type);
  void ChangeShader(bool isMe, bool isDeath);
  void SetColliderResize();
  void SetOutline(bool shown, Color color);
  Routine FlashSprite(float seconds);

  void SetUnitTitle(const GenerateUserInfo* generateUserInfo);
  void ShowSelection(bool selected, Color outline);
  void ShowTitleAsSelected(bool selected);
  // Another player whose name the options show over its head whether or not it is picked out.
  bool IsOtherPlayerNamed() const;
  void RefreshQuestMarks(bool ignoreDeath);

  Routine LandHit(Hit hit, float hitTime);
  bool Shoot(const Hit& hit);
  void ShowHit(Unit2D& target, DamageType dmgType, bool isBulletAttack);
  void ShowNotice(const std::string& effectName, Ref<Effect>& slot);
  void PlaySound(const std::string& name);
  void PlayDamagedSound();
  void KnockBack(Vec3 direction, DamageType damageType);
  void OnCheckEffectAttachable();

  Routine DieDelay(float delay);
  void SetUnitDeath();
  void ProcessDirectNewUnitDeath();
  void LeaveCombat();
  void BecomeCorpse();
  Routine DissoveSprites();
  void DoRewindDeathShader();
  void EndDeathEffect();

  void ShowBuff(BuffData& buff, bool dontShowEffectIfNoLoop);
  void CheckBuffMovable();

  Control<Animator> _animator{this, "Body"};
  // Set at every step of a walk.
  AnimatorParameter _MoveSpeed{"MoveSpeed"};
  AnimatorParameter _RunSpeed{"RunSpeed"};
  Control<SpriteRenderer> _characterSprite{this, "Body"};
  Control<BoxCollider> _Collider{this, "HitBox"};
  ControllerPtr _Controller;  // Held until it is given back to the asset manager.
  Ref<UnitShaderController> _ShaderController;
  Ref<UnitTrailEffect> _trailEffect;
  Subscription _BodyPlacing;  // The player's own body does not wait for the atlas's thread.

 public:
  // The player's alignment. Subscribe with an owner that ends no later than the unit.
  Observable<int32_t> Tend;
};

}  // namespace farland
