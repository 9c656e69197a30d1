#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "data/state/ability_data.h"
#include "data/tables/animation_event_times.h"
#include "data/tables/table_enums.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "protocol/messages/enums.h"
#include "rules/entity_enums.h"
#include "solo/ai_occupied.h"
#include "solo/battle_nodes.h"
#include "solo/damage_info.h"
#include "solo/execute_type.h"
#include "solo/tiny_buff.h"
#include "solo/tiny_skill.h"
#include "solo/tiny_state_entity.h"
#include "solo/use_skill_info.h"
#include "solo/user_input.h"
#include "support/ordered_map.h"
#include "support/shared_record.h"
#include "world/units/unit_2d.h"

namespace FarlandProtocol {
struct BattleBuffInfoT;
}  // namespace FarlandProtocol

namespace farland {
struct ItemInfo;
}  // namespace farland

namespace farland::solo {

class tiny_net_processor;

// Why an entity leaves the dungeon.
enum class EEntityRemoveType : int32_t { None = 0, Die = 1, Delete = 2 };

// What the player's state did with the input of one step.
enum class InputActionType : int32_t {
  JoystickMove = 0,
  JoystickStop = 1,
  TargetPosMove = 2,
  TargetEntityClick = 3,
  None = 4
};

// One actor of a solo dungeon: the player's own character, a monster, an NPC or a dropped item. It is the local
// stand-in for the game server's field object: identity, unit data, hit points and mana, its agent on the grid, its
// target and aggro, its skills and buffs, and the flags of its AI states.
//
// Files: tiny_net_entity.cpp (data, life and the frame update), _movement.cpp (the agent and player input),
// _targets.cpp (targets, aggro and the look list), _damage.cpp (damage intake, death and revival), _combat.cpp (the
// helpers of the AI states); skills, abilities and buffs in the files named in their block below.
class tiny_net_entity : public tiny_state_entity {
 public:
  using AggroList = OrderedMap<int32_t, int64_t>;
  using ExpiryList = OrderedMap<int32_t, float>;

  tiny_net_entity(int32_t modeType = 0, bool isNPC = false);
  ~tiny_net_entity() override;

  // Data and life: tiny_net_entity.cpp.

  // Fills the entity from the tables. The factory calls it once, after setting up the agent, EntityId, Entitykind and
  // Npc, and before `parent`.
  void Initialize(int32_t entityType, int32_t level, int32_t size, bool npc);
  void SetDataFromUnitTable();
  void StartSpawn();
  bool IsSpawning() const;
  void EntityUpdate(float elapsedTime) override;
  // Tells every entity that this one has targeted that it is gone, and withdraws its enemy search. The processor
  // calls it before removing the entity.
  void Exit();
  // Taken out of its dungeon, though something may still hold it in memory for a while.
  bool IsRemoved() const;
  NetServerState GetCurrentState();
  bool IsEnableToAction(tiny_net_entity* atkTarget);
  void ProcessReadyToChangeState();
  int32_t GetWeaponIndex() const;
  int32_t GetWeaponRange() const;
  int32_t GetPetIndex() const;
  void SetPetIndex(int32_t index) { PetIndex = index; }
  void SetAnimationTime(const AnimationEventTimes& time) { aniEventTimes = time; }
  // Sectors send packets only to such members.
  bool IsSendPacket() const { return !Npc; }
  // The player's own entity: loot lying on the ground is no NPC either, but it is no player.
  bool IsPlayer() const { return !Npc && Entitykind == farland::EEntityKind::Pc; }
  bool IsRangeAttackUnit();
  EAttackType GetNormalAttackType();
  int32_t GetBulletSpeed(uint32_t abilityIndex) const;
  int32_t GetHP() const { return CurHP; }
  void SetHP(int32_t hp) { CurHP = hp; }
  int32_t GetMP() const { return CurMP; }
  void SetMP(int32_t mp) { CurMP = mp; }
  void DidLevelUp();
  // The monster's or NPC's own value plus its buffs'; the character's summed value for the player.
  int32_t GetAbility(TBL::AbilityType abilityType) const;
  tiny_net_entity* OwnerUnit() { return this; }
  const UseSkillInfo& useSkillInfo() const { return _useSkillInfo; }
  // The player's world unit; null for others and once the unit is gone.
  Unit2D* MyUnit() const { return MyUnit2D.Get(); }

  // Movement and player input: tiny_net_entity_movement.cpp.

  Vec3 POS() const { return _curPos; }
  // Moves the entity to another sector once it is past the border margin of its own.
  void SetPOS(Vec3 value);
  void SetChangeGridNodeEvent();
  void OnChangedGridNode(const GridNode& node);
  virtual void SetActivePathfind(bool flag);
  virtual void RefreshPathfinderData(bool checkMovable);
  virtual void SetEnableToSearch(bool flag);
  virtual void SetEnableToSearchAndStop(bool flag);
  bool IsPathfinderMovable() const;
  void CheckMovable();
  int32_t nowZoneType() const;
  int32_t GetNodeIndexForPath() const;
  void MoveStop(bool bEnable) { IsWanderUnit = bEnable; }
  // A newer input replaces one that was not consumed yet.
  void SetUserInput(int32_t angle, Vec3 pos, int32_t targetID, bool isForceMove, int32_t rot,
                    std::function<void()> arrived);
  // A scripted walk.
  void MoveTo(Vec3 pos, int32_t rot, std::function<void()> arrived);
  void ClearUserInput() { userInput.Init(); }
  void ApplyUserInput(bool& isForceMove, int32_t& rot);
  InputActionType ProcessPlayerExecute(bool& isForceMove, int32_t& rot);
  bool HasPosition() const { return _hasPosition; }
  void SetHasPosition(bool value);
  // Shows or hides the player's tap marker.
  void OnChangedTargetPosition(bool hasTargetPosition, Vec3 targetPos);
  // Whether the straight line from the agent's node to `destPos` crosses a missing or blocked node. With
  // `checkNotExistEntity` it looks no farther than the first entity on the line.
  bool IsExistUnwalkableNodeToTarget(Vec3 destPos, bool checkNotExistEntity);
  bool IsExistUnwalkableNodeToTarget(const tiny_net_entity* target, bool useNetPosition, bool checkNotExistEntity);
  void Teleport(Vec3 pos, bool clearPath);
  // The agent's node, and its exact position.
  Vec3 netPosition() const;
  Vec3 position() const;
  bool IsPathfinderMoving() const;
  void PathfinderStop(std::function<void()> stopped);

  // Targets, aggro and the look list: tiny_net_entity_targets.cpp.

  virtual void SetTargetEntity(tiny_net_entity* kTarget, bool processStateChange);
  virtual bool CheckEnableTarget(tiny_net_entity* /*kTarget*/) { return true; }
  virtual bool IsEnableToChangeAttackState(tiny_net_entity* /*target*/) { return true; }
  virtual void ClearTargetIfSame(tiny_net_entity* entity);
  // Lets go of an entity that has left the dungeon and that no other attacker replaced as the target.
  void ClearTargetIfRemoved(const tiny_net_entity* removed);
  void ClearTarget(bool notifyClear);
  void CheckAggro(int32_t entity_id, EAttackType atkType, int32_t amount);
  void RemoveAggroTarget(int32_t entity_id);
  bool CheckNextAggroTarget();
  void ClearAggroList() { _aggroList.clear(); }
  void AddToAggroExceptList(int32_t entity_id);
  void CheckRemoveAggroExceptList();
  void AddToSeekExceptList(tiny_net_entity* target);
  bool IsExistSeekExceptList(int32_t entityID) const { return _seekExceptList.contains(entityID); }
  void CheckSeekExceptList();
  virtual void AddLookList(int32_t entityID);
  virtual void RemoveLookList(int32_t entityID) { _lookList.erase(entityID); }
  virtual void ClearLookList() { _lookList.clear(); }
  void RegisterDeathNotify(int32_t key);
  void UnregisterDeathNotify(int32_t key);
  int32_t GetDeathNotifyCount() const { return static_cast<int32_t>(deathNotifyList.size()); }
  void BroadcastEntityDeath();
  void OnTargetDeath(int32_t EntityId);
  void OnFoundEnemy(tiny_net_entity* kTarget);
  void SetEnemyFinding(bool flag) { m_isFindingEnemy = flag; }
  void FindEnemy();
  // The current target, or null.
  tiny_net_entity* Target() const { return target.Get(); }
  const AggroList& Aggro() const { return _aggroList; }
  bool IsInLookList(int32_t entityID) const { return _lookList.contains(entityID); }
  const std::vector<int32_t>& DeathNotifyList() const { return deathNotifyList; }

  // Damage, death and revival: tiny_net_entity_damage.cpp.

  // A normal attack's hit; a fatal one takes effect `dieReserveTime` seconds later.
  TakenDamage TakeAttackDamage(int32_t damage, int32_t attacker, DamageType dmgType, EAttackType atkType,
                               float dieReserveTime);
  TakenDamage TakeDamage(int32_t damage, int32_t attacker, DamageType dmgType, EAttackType atkType) override;
  // Negative amounts heal.
  TakenDamage TakeSkillDamage(int32_t damageHP, int32_t damageMP, int32_t attacker, uint32_t abilityIndex,
                              DamageType dmgType, EAttackType atkType) override;
  bool CheckEnableDamageStiffness(tiny_net_entity* attacker, bool isCritical, EAttackType attackType);
  void ProcessDamageStiffness();
  void CheckHarmDelay();
  bool IsIgnoreHarmDelay();
  void SetDieReserved(float reservedTime);
  bool IsDeath() const override;
  bool IsDieReserved(bool checkTime) const;
  void ClearDieReserved();
  bool IsDieReservedOrDeath() const;
  void NotifyHPMP();
  void SetDeath();
  virtual void SetRevive();
  void ResetCC() { m_stunTime = m_stunableTime = 0; }
  float StunTime() const { return m_stunTime; }
  bool IsHarmDelay() const { return m_isHarmDelay; }

  // Helpers of the AI states: tiny_net_entity_combat.cpp.

  int32_t GetFindAttackRange(bool includeSkillRange);
  // In nodes; the largest int without a target.
  int32_t GetNodeDistance(const tiny_net_entity* target, bool useNetPosition) const;
  bool IsAttackableDistance(tiny_net_entity* target, bool useNetPosition);
  bool IsSkillUseDistance(tiny_net_entity* target, bool useNetPosition, float range, bool ignoreWall);
  bool IsTargetDeath() const;
  bool IsEnableToAttack(tiny_net_entity* atkTarget);
  bool IsEnableToSkill(Checked<const TBL::FLM_ApplyAbility::Ability> ability, tiny_net_entity* atkTarget);
  bool CheckUseNpcSkill();
  void ChangeSkillState(TBL::ApplyAbilityType applyAbilityType);
  // Checks, in a fixed order, whether the skill may be used on the target, and pays for it unless only checking.
  ErrorCode CheckUsableSkill(Checked<const TBL::FLM_Skill::Skill> kSkill,
                             Checked<const TBL::FLM_ApplyAbility::Ability> kApplyAbility, int32_t targetEntityId,
                             bool onlyCheckUsable, tiny_net_entity*& targetEntity, int32_t& needHP, int32_t& needMP,
                             int32_t& curHP, int32_t& curMP);
  void SendSkillReserve(bool isReserve, int32_t skillIndex, int32_t targetIdx, int32_t range);
  // The farthest free point before the first blocked one along the direction.
  bool FindPositionForBackStep(int32_t targetDir, int32_t range, Vec3& foundPos);
  bool FindPositionForBackStep(Vec3 kTargetDir, int32_t range, Vec3& foundPos);
  bool FindPositionForRush(tiny_net_entity* kTarget, Vec3& foundPos);
  float CalculateBulletHitLength(tiny_net_entity* selectTarget, float hitTime) const;
  TakenDamage ProcessDamageAction(const DamageInfo& dmgInfo, float dieReserveTime);
  bool ProcessMagicCounter();
  const AnimationEventTime* GetAnimationEventTime(Unit2D::AnimationState state) const;

  // Fields. Times are game seconds.

  Vec3 _curPos{};
  int32_t RemoteSpeed = 0;
  float m_stunTime = 0;
  float m_stunableTime = 0;
  bool m_isHarmDelay = false;
  bool m_isSkillPlaying = false;
  bool m_IsAttacking = false;
  bool m_isFindingEnemy = false;
  ExpiryList _seekExceptList;
  std::vector<int32_t> deathNotifyList;
  AggroList _aggroList;
  ExpiryList _aggroExceptList;
  OrderedMap<int32_t, bool> _lookList;
  std::vector<int32_t> _aggroRemoveList;
  float _prevCheckedAggroTime = 0;
  bool m_isDieReserved = false;
  float m_fDieReservedTime = 0;
  bool m_isDeath = false;
  bool m_isAlreadyDeath = false;
  NetServerState m_ePrevState = NetServerState::Attack;
  Unit2D::AnimationState m_eAnimationState = Unit2D::AnimationState::Idle;
  Unit2D::AnimationState animationState = Unit2D::AnimationState::Idle;
  bool IsBuffMovable = true;
  tiny_net_processor* parent = nullptr;
  uint16_t EntityId = 0;
  int32_t Entity = 0;
  farland::EEntityKind Entitykind = farland::EEntityKind::Pc;
  UserInput userInput;
  int32_t ClickId = -1;
  int32_t GroupIndex = 0;
  int32_t EntityType = 0;
  int32_t EntityLevel = 1;
  uint8_t EntitySize = 1;
  std::vector<Vec3> RepawnPositions;
  Vec3 StartPosition{};
  int32_t Rot = 0;
  int32_t DirAngle = -1;
  int32_t DeathCount = 0;
  int32_t BattleSeq = 0;
  ETeamType TeamType = ETeamType::None;
  EEntityRemoveType RemoveType = EEntityRemoveType::None;
  TBL::UnitType UnitType{};
  TBL::SpeciesType UnitSpeciesType{};
  bool Npc = false;
  std::unique_ptr<AIOccupied> Pathfinder;
  bool IsFirstAttack = false;
  bool IsChangeAttack = false;
  bool IsWanderUnit = false;
  int32_t RespawnTime = 0;
  int32_t ReturnRange = 0;
  int32_t RecognitionRange = 0;
  int32_t IdleMoveSpeed = 0;
  bool IsMovableState = true;
  uint16_t netMoveSpeed = 0;
  HarmDelayPercentage _aniRate;
  Ref<tiny_net_entity> target;
  Vec3 TargetPosition{};
  int32_t LastTargetId = 0;
  bool _hasPosition = false;
  float SpawnPrefabTime = 0;
  float _spawnEndTime = 0;
  int32_t AutoAttack = 0;
  Ref<Unit2D> MyUnit2D;
  AnimationEventTimes aniEventTimes;
  AblilityData _ability;
  int32_t CurHP = 0;
  int32_t CurMP = 0;

 protected:
  static float Now();

 private:
  // Whether the player is in the tutorial, where it keeps at least 1 HP.
  bool KeepsLastHP() const;
  // A fatal blow: remembers the killer and reserves the death, or keeps 1 HP when entities are undying.
  void OnFatalDamage(int32_t attacker, bool setAttackerIfSelf, bool undyingKeepsOne, float reserveTime);
  // The nodes one unit apart between the two ends, the ends left out.
  bool IsWallOnLine(Vec3 from, Vec3 to, bool checkNotExistEntity) const;
  // What is left of a blow after the tower bonus, aggro, damage-ignoring buffs and a mana shield.
  TakenDamage ShieldBlow(int32_t damage, int32_t attacker, EAttackType atkType);
  void TakeMana(int32_t& damageMP);

 public:
  // ---- Skills, abilities and buffs (tiny_net_entity_skill.cpp, _ability.cpp, _buff.cpp, _ai.cpp) ----
  using AbilityRow = Checked<const TBL::FLM_ApplyAbility::Ability>;
  using SkillHitList = std::vector<Pooled<SkillHitData>>;

  // Skills.
  void InitSkill();
  // `cooltime` in whole seconds; negative for none.
  void AddSkill(uint32_t skillIndex, tiny_net_entity* kGiver, int32_t cooltime);
  void UpdateSkill(float elapsedTime);
  // 0 when accepted, also for a player's skill that first walks into range; else the refusal's ErrorCode.
  int32_t UseSkill(uint32_t skillIndex, int32_t targetEntityId, int32_t targetDir, int64_t tag);
  // Tells a player's client what a paid cast cost; a monster's casts go unanswered.
  void AnswerSkillUse(uint32_t skillIndex, int32_t needHP, int32_t needMP, int32_t curHP, int32_t curMP, int64_t tag);
  bool UseRandomSkill(tiny_net_entity* owner, tiny_net_entity* target);
  bool DoUseNpcSkill();
  void ApplyCooltime(const tiny_skill& kSkill);
  void ExecuteSkill(uint32_t skillIndex, int32_t targetEntityId);
  bool IsSkillUsable() const;
  bool HasApplyAbility(std::span<const TBL::ApplyAbilityType> kinds) const;
  bool HasApplyAbilityType(TBL::ApplyAbilityType type) const;
  bool HasEquipItemTypes(std::span<const TBL::ItemType> types) const;
  // The first equipment slot that holds the item; empty when none does.
  // The first worn piece of that index.
  Shared<ItemInfo> FindItembyIndex(uint32_t itemIndex) const;
  int GetUsableSkillDistance(int origin) const;
  bool IsSkillState() const;
  UseSkillInfo& useSkillInfo() { return _useSkillInfo; }
  const std::vector<tiny_skill*>& SkillList() const { return _skillList; }
  // The first record of that skill, or null.
  tiny_skill* GetSkill(uint32_t skillIndex) const;

  // Abilities.
  std::vector<tiny_net_entity*> FindApplyAbilityUserList(tiny_net_entity* target, AbilityRow kAbility);
  bool IsValidApplyAbilityTarget(tiny_net_entity* abilityTarget, tiny_net_entity* target, AbilityRow ability);
  bool IsEnableToPvP(const tiny_net_entity* targetEntity) const;
  bool IsEnableToTownNpcAtk(const tiny_net_entity* targetEntity) const;
  bool IsGuardAtk(const tiny_net_entity* targetEntity) const;
  void ApplyAbility(int32_t ownerEntityId, tiny_net_entity* giver, AbilityRow kAbility, tiny_net_entity* applyTarget,
                    ExecuteType eType);
  bool ProcessAbility(int32_t ownerEntityId, tiny_net_entity* kGiver, tiny_net_entity* applyTarget, AbilityRow kAbility,
                      ExecuteType eType);
  bool IsEnableToUpgradeAbility(AbilityRow kAbility) const;
  tiny_net_entity* FindOwner(int32_t ownerEntityID);
  // Whether the entity fights with a weapon; `attackRange` gets its attack range.
  bool HasWeapon(int& attackRange);
  void SetTargetEntityIfNone(tiny_net_entity* target);
  int GetDirection() const;

  // Buffs.
  tiny_buff* AddBuff(int32_t buffIndex, tiny_net_entity* kGiver, int32_t remainTick, bool processInvoke);
  void ProcessGiveSkillBuff(bool isSkillHit, tiny_net_entity* kGiver, tiny_net_entity* applyTarget,
                            AbilityRow kAbility);
  void DoCheckBuffGroup(int32_t buffIndex, TBL::BuffGroup group);
  void InvokeChildBuffs(tiny_buff* parent, AbilityRow ability);
  int32_t CalculateAbilityLifeTime(AbilityRow kAbilityData, int32_t lifeTime) const;
  int32_t CalculateAbilityLifeCount(AbilityRow kAbilityData) const;
  void UpdateBuff(float elapsedTime);
  tiny_buff* GetBuffByIndex(uint32_t index) const;
  bool HasBuffByKind(TBL::BuffGroup eKind) const;
  bool IsExistBuff(uint32_t abilityIndex) const;
  bool IsExistDebuff_Weight_Lv2() const;
  bool IsIgnoreDamage() const;
  bool IsDamageToZero() const;
  bool RemoveBuffConditional(int32_t buffIndex, bool force);
  void RemoveAllBuffConditional();
  void RemoveBuffByIndex(int32_t index, EBuffRemoveType eRemoveType, bool forceRemove);
  void DecreaseBuffOverlapCount(uint32_t buffIndex, int32_t overlapCount);
  void OnBuffRemoved(tiny_buff* kBuff);
  // Drops every buff, as an NPC does when it revives.
  void ClearBuffs();
  void RefreshBuff();
  void Refresh(bool /*flag*/) { RefreshBuff(); }
  int32_t GetAddFactor(AbilityRow kAbility) const;
  int32_t GetBuffAddFactor(uint32_t abilityIndex) const;
  int32_t AddValueBuffAbilityIndex(uint32_t abilityIndex) const;
  void ProcessBuffAction_Attack(tiny_net_entity* targetEntity, bool isSkillAttack);
  void ProcessBuffAction_Damaged(tiny_net_entity* targetEntity, TBL::ApplyAbilityType abilityType);
  void ProcessBuffAction_Evaded(tiny_net_entity* targetEntity);
  void ProcessBuffAction_UseSkill(tiny_net_entity* targetEntity);
  void ProcessReduceBuffLifeCountBuff(TBL::LifeCntType type);
  bool IsEnableToInvokeAbility(AbilityRow kAbility, tiny_net_entity* applyTarget, ExecuteType eType);
  void ExecuteAbility(int32_t ownerEntityId, tiny_net_entity* giver, AbilityRow kAbility, tiny_net_entity* target,
                      ExecuteType eType);
  void OnChangedPolyIndex(int32_t polyIndex);
  void SetPolyIndex(int32_t poly);
  int32_t GetPolyIndex() const;
  std::vector<FarlandProtocol::BattleBuffInfoT> MakeBattleBuffList();
  const std::vector<tiny_buff*>& BuffList() const { return buffList; }
  const AblilityData& AbilityForBuff() const { return _abilityForBuff; }
  int32_t BuffBulletSpeed() const { return _BuffBulletSpeed; }

  // Helpers of the idle and seek states.
  void SetPathfinderMoveSpeed(bool _isBattleMove);
  bool IsEnableToWander() const;
  bool IsFirstAttackUnit() const;
  bool SetDestinationToTarget(tiny_net_entity* unitEntity);
  void NPCGoBackToOriginPos();

  int32_t PolyIndex = 0;
  int32_t PetIndex = 0;
  bool IsRecognizeGuard = false;

 private:
  void DoApplyAbility_RandomTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                     bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_TargetTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                     bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_TargetChangeTeleport(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                           bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Attack(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                             SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Steal(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                            SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Heal(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                           SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_AllCancel(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_UndeadKill(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility,
                                 bool isSkillHit, SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Damage(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                             SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Rush(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                           SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_EndGame(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                              SkillHitList& kSkillHitList, ExecuteType eType);
  void DoApplyAbility_Default(int32_t ownerEntityId, tiny_net_entity* applyTarget, AbilityRow kAbility, bool isSkillHit,
                              SkillHitList& kSkillHitList, ExecuteType eType);
  // Runs `step` on each held buff from the last to the first, re-reading the list so that buffs may leave it.
  template <class Step>
  void ForEachBuffBackwards(Step step);

  UseSkillInfo _useSkillInfo;
  std::vector<tiny_skill*> _skillList;
  std::vector<tiny_skill*> _skillListForCheck;
  float m_lastUpdateForSkill = 0;
  std::vector<tiny_buff*> buffList;
  std::vector<tiny_buff*> buffListForCheck;
  std::vector<tiny_buff*> _sendBuffList;
  AblilityData _abilityForBuff;
  float m_lastBuffUpdate = 0;
  int32_t _BuffBulletSpeed = 0;
  // The rows of the chains of linked abilities now running and of always-firing links now adding buffs, so that a
  // chain that leads back to itself ends at its first repeat.
  std::vector<uint32_t> _executingAbilities;
  std::vector<uint32_t> _invokingBuffs;
  // ---- end of skills, abilities and buffs ----
};

}  // namespace farland::solo
