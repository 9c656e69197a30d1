#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/rx/observable.h"
#include "engine/scene/routine.h"
#include "field/use_item_checker.h"
#include "foundation/singleton.h"
#include "protocol/packet_id.h"
#include "support/shared_record.h"
#include "world/targeting/field_targets.h"

namespace FarlandProtocol {
struct BattleBuffInfo;
struct UpdateItemInfo;
}  // namespace FarlandProtocol

namespace farland {

class ActionButton;
class Entity;
class FollowCamera;
class ItemEntity;
class LeftJoystick;
class PathSearch;
class PostEffect;
class Unit2D;
struct ItemInfo;
struct Path;
struct PathRequest;
struct PostProfile;

// Fact: the server's answer to a move is done with, on this map for the player's own request and on any map for one
// that no request awaited; a quest talk that waited for it may now play.
struct MovedOnMap {};
// Facts of the item answers: a skill book taught its skills, which the skill store now holds (the head-up panel hears
// it for the battle power); the server refused an item's use (a tutorial step that waits for one gives up).
struct SkillBookLearned {};
struct ItemUseRefused {};
// Fact: the server says that a unit of the field has died. The search list drops it; the player's own death brings the
// minimap back in place of the search list.
struct FieldUnitDied {
  int32_t EntityId = 0;
  bool Mine = false;
};
// Fact: the player touched the field, in or out of a window; the power-saving screen counts its idle time afresh.
struct FieldTouched {};

// Stat points that the player has chosen to spend.
struct AddStatInfo {
  TBL::AbilityType StatType{};
  int32_t StatCount = 0;
};

// The field controller: everything that the player does on a map goes through it, and it applies what the server
// reports. One serves every map of the world scene. It only ever asks; units move when the server says that they have.
// Attributes: `IsFollowCamera`, `JoystickSensitivity`, `useEightDirJoystick`.
class Battle : public SingletonClassWithoutDontDestroy<Battle>, public FieldTargets {
 public:
  using Ability = TBL::FLM_ApplyAbility::Ability;

  // What the automatic search gives a candidate before its distance is taken off.
  static constexpr int32_t SEARCH_LEVEL01 = 1000;
  static constexpr int32_t SEARCH_LEVEL02 = 1005;
  static constexpr int32_t SEARCH_LEVEL03 = 1010;
  static constexpr int32_t SEARCH_LEVEL04 = 1015;
  static constexpr int32_t SEARCH_LEVEL05 = 1020;
  static constexpr int32_t SEARCH_LEVEL06 = 1025;
  // The angle of a move request that names a place or a target instead of a joystick direction.
  static constexpr int32_t kNoDirection = INT32_MAX;

  // The controller while a field is in play, and empty at any other time.
  static Ref<Battle> InPlay();

  // Entering a map (battle.cpp).

  // After each map load.
  void Init();
  // Takes one part of the field's information, and after the last asks to enter.
  void CreateFieldInfoDelay2(const STC_FIELD_INFO_NTF& notice);
  // After a quick re-login: an entry that the lost connection cut short starts again, and a walk is asked afresh.
  void ResumeEntry();
  void LeaveField_Req();
  Ref<ActionButton> GetActionButton() const;
  void Configure(LayoutReader& layout) override;

  bool GameStart = false;  // The field's information is complete.
  TBL::ModeType MapModeType{};

  // Once for each character, and the connection's upkeep (battle_upkeep.cpp).

  // A step of the first entry's data fetch owes one more answer (field/first_entry_steps.h).
  void LockReqDefaultFunction() { ++_AnswersOwed; }
  // Every answer to one of the lists asked for on the first entry must call this, also a refusal or an error.
  void ReleaseReqDefaultFunction() { _AnswersOwed = std::max(0, _AnswersOwed - 1); }
  static bool IsNewBie();
  static void CheckPromotionView();

  // Touch and joystick (battle_input.cpp).

  // Directions run clockwise from 1, up and to the left; 0 is a release. An unchanged one repeats every `cooltime`.
  void RegisterJoystickChangeEvent(std::function<void(int32_t)> callback, float cooltime);
  void RegisterJoystickEvent();
  static int32_t JoystickDirection(Vec2 drag);
  // -1 while the joystick is idle.
  float GetJoystickAngle() const { return _LeftJoystickAngle; }
  // The control page shows and hides it at once; a new field follows the stored choice.
  void ShowLeftJoystick(bool show);
  // A finger has been down for more than a second.
  bool isTouching() const;
  void SetTouching(bool down);
  bool IsPlayerInput() const;
  // The player is steering, or is close to the tapped spot: walking into a trigger is meant.
  bool IsTriggerEnalbeInput() const;
  void ProcessClick(Vec3 hitPoint, SceneObject* hitObject);
  void ProcessClickUnit(Ref<Unit2D> findUnit);
  // Emits the game time whenever the player acts.
  const Subject<float>& BehaviorSubject() const { return _BehaviorSubject; }

  int32_t NowJoystickDir = -1;
  Vec3 ClickPos{0};         // The cell last tapped.
  bool InputBlock = false;  // A held touch does nothing.
  bool MoveBlock = false;   // Only the tutorial's tile takes taps.

  // Moving (battle_movement.cpp).

  void OnReserveMovePosFromInput(Vec3 pos, bool clearClickTarget);
  void OnMovePosFromInput(Vec3 pos, bool clearClickTarget);
  void SendUserPos(int32_t angle);
  void ReqSendMovePosOrTarget(int32_t targetSeq, Vec3 pos, int32_t angle);
  void SendStopPos();
  void SendAutoMovePos(Vec3 pos);
  // Also ends the auto-hunt and drops every target.
  void StopMoving();
  // With false it also forgets the destination and hides its marker; SetHasMovePos changes the flag alone.
  void SetHasMovePosition(bool value);
  static bool playingImmovableAction();
  // The centre of the cell.
  static Vec3 ChangeGridPos(Vec3 pos);
  static Vec3 RandomPoint(Vec3 center, float range);
  // Stops the path guide when there is no way to its destination.
  Routine CheckPathGuiderStop(Ref<Unit2D> kMyUnit);

  bool MoveStop = false;  // The joystick and attacks are ignored until the next search pass.
  // Why the next accepted destination gets no marker.
  bool AutoMoveSend = false;
  bool UnwalkableMoveSend = false;

  // Teleports (battle_teleport.cpp).

  // An index below 1 only freezes the player's unit.
  void ReqMoveServer(int32_t telePortIndex, bool enableDie);
  void CheckTriggerMoveServer(int32_t telePortIndex);
  // Without any of the checks, so also for the dead.
  void ReviveMoveServer(int32_t telePortIndex);
  // Ends a teleport whose row is on this map; false, having done nothing, for any other.
  bool FinishTeleportOnMap(int32_t telePortIndex);
  void OnUseTeleport(Ref<Unit2D> unit);
  void StopTeleport();
  void TeleportLobbyProcess();
  void TeleportDungeonProcess();
  // The first time only: the teleport of the main quest still open, where a solo map first puts the player; 0 when
  // there is none, and on every later call.
  int32_t TakeFirstTeleport();

  // What the server reports of entities (battle_entity_events.cpp).

  void ReceivePos(int32_t entityId, float posX, float posZ, int32_t eventValue, int16_t firstNodeIndex = 0,
                  int16_t secondNodeIndex = 0);
  void UseSkill(int32_t entityId, int32_t targetSeq, int32_t skillIndex, float posX, float posZ, int32_t castSpeed);
  void DieEntity(int32_t entityId, int32_t attackerId, int32_t tend, int32_t graveIndex);
  void DieTaunt(int32_t entityId, int32_t performanceIndex);
  void ReviveEntity(int32_t entityId, int32_t hp, int32_t teamType, Vec3 pos);
  void BuffEntity(int32_t entityId, const FarlandProtocol::BattleBuffInfo& info);
  void ChangeBattleStatInfo(const STC_CHANGE_STATINFO_BRC& packet);
  void NpcClickProcess(int32_t npcIndex, int32_t entityId, bool isMainQuestNpc);

  // Camera, post-processing and music (battle_presentation.cpp).

  // Empty before the first entry.
  const Ref<FollowCamera>& GetFollowCamera() const { return _FollowCamera; }
  void SetCameraTarget(SceneObject& targetObject);
  void ReturnCameraTarget();
  void ChangeFreeCamera();
  void ChangeForcusCamera();
  static void UsePostEffect(bool bEnable);
  Routine ChangePostProfile(int32_t mapIndex);
  static void PlayBGM();
  // A hit between the player and another player starts the battle music, or makes it last longer.
  void CheckPlayBattleSound(int32_t attackerID, int32_t targetID);

  bool IsFollowCamera = true;  // While set, the joystick pans the camera instead of steering.

  // Loot and rewards (battle_loot.cpp).

  void DoPickUp();
  void ItemClickProcess(const ItemEntity& item);
  Ref<Entity> FindCanGetItem() const;
  void SendGetItemToServer(Ref<Entity> kEntity, int32_t itemCount);
  // Queues the effect of an item's arrival.
  void RunEatItem(int64_t itemSeq, int32_t itemIndex, int64_t count);
  static void DelayEffectItem(int64_t count, int32_t itemIndex);
  static void GetRewardProcess(int64_t money, int64_t exp);
  void MakeDropItem(int32_t itemNumber, float x, float z);

  // The selected unit and the target (battle_targeting.cpp).

  void SetClickUnit(Ref<Unit2D> unit);
  void SetAttackTarget(Ref<Entity> target);
  // The first tap on a unit selects it and the second attacks it.
  void OnChangeTargetFromInput(Ref<Unit2D> unit, bool forceChase);
  void OnReserveChangeTargetFromInput(Ref<Unit2D> unit);
  static bool IsEnableToChaseTarget(const Unit2D& unit);
  // Fills the search window, from around the finger with `dragSearch`.
  void FindBunttonSearch(bool dragSearch);
  // These select the next nearest unit on the screen.
  void FindRandomSearch();
  void FindRandomSearchForSkill(const Unit2D& owner, const Ability& ability);

  int32_t MenualTarget = -1;  // The last target chosen by hand.
  Ref<Unit2D> OldTargetUnit;  // The unit of the previous tap.
  bool isChaseTarget = false;

  // The auto-hunt (battle_auto_search.cpp).

  void ResetFindEnemy();
  // The candidates, best first.
  std::vector<Ref<Entity>> CallEntityAutoOrder2() const;
  // Every entity, nearest first, with its distance as its SearchPoint.
  static std::vector<Ref<Entity>> CalEntitySearchPointOnlyDistance();
  bool IsSearchPathDone() const;
  // In cells, and never below 1.
  static int32_t GetNodeDistance(Vec3 from, Vec3 to);

  bool reservedFindTarget = false;  // Lets one pass look for a monster although the auto-hunt is off.

  // Attacks and skills (battle_attack.cpp).

  // An attack is a move request that names its target; with -1 it is a walk to PlayerDestination.
  bool SendUserAttack(int32_t targetId);
  void DoAttack();
  void DoAttackFromButton();
  // True when the request was sent.
  bool SendUserSkill(int32_t targetId, int32_t skillIndex, bool isAuto);
  // Applies an accepted skill, also when the answer comes later and without the request's tag.
  static void OnSkillAccepted(const STC_NEW_USE_SKILL_ACK& ack);
  // False while badly overweight.
  static bool EnableAttack();
  // Replays the tap that came during an action.
  bool PlayReserveAction();
  // Plays a skill without the server.
  void UseSkillTest(int32_t entityId, int32_t targetId, int32_t skillIndex, float x, float z, int32_t castSpeed);

  float NextActionDelay = 0.1f;

  // Using items (battle_item_use.cpp, battle_item_requests.cpp).

  // True when a request was sent or the item's window opened. An automatic use is told few of the reasons why not.
  bool DoUseItem(int64_t itemSeq, bool isAuto);
  static bool ItemUseQuestCheck(const TBL::FLM_Item::Item& item);
  static bool CheckAllHaveEmotion(int32_t itemIndex);
  static bool IsInventoryFull();
  // Starts the delay of the item's type, and unless `onlyCheck` shows it on the quick slots.
  void UpdateCoolTime(int32_t itemIndex, bool onlyCheck);
  // Shows that somebody has used an item.
  void UseItemClient(int32_t entityId, int32_t itemIndex);
  void CheckConsumeItems();

  UseItemChecker useItemChecker;

  // Equipment, the bag and stats (battle_equipment.cpp). The answers come as notices.

  // Puts on what is off, and takes off what is on.
  static void ReqEquipItem(const ItemInfo& item);
  static bool IsEnableEquipPolyItemType(uint32_t polyIndex, TBL::ItemType itemType);
  static bool IsCanEquipItemByClass(int32_t unitIndex, int32_t itemIndex);
  void UseEquipClient(int32_t entityId, int64_t itemSeq, TBL::EquipType equipType);
  static void ReqDeleteItem(int64_t itemSeq, int64_t count);
  static void ReqInvenItemMove(int64_t srcItemSeq, int64_t destItemSeq);
  static void ReqInvenItemLock(int64_t itemSeq, int32_t lockType);
  static void ReqInvenSlotExpansion();
  static void ReqStatUp(std::span<const AddStatInfo> stats);
  // `reset` runs once the server has given the points back: the one who offered the reset closes its question.
  void ReqStatReset(std::function<void()> reset);
  static void ReqTowerMatching();
  static void ReqTowerMatchingCancel();

 private:
  using UnitTest = std::function<bool(const Ref<Unit2D>&)>;
  struct ItemArrival {
    int32_t ItemIndex;
    int64_t Count;
  };

  static constexpr int32_t TRIGGER_DISTANCE = 3;
  static constexpr float WAIT_PATH = 3;   // Seconds for a path.
  static constexpr float WAIT_LIMIT = 5;  // Seconds without a search pass, after which the search restarts.
  static constexpr float _GetItemDistance = 2;
  // A candidate whose path has this many points beyond its straight distance is passed over.
  static constexpr int32_t kLongestDetour = 10;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override { ProgressBattle(); }
  void OnLateFrame() override { CheckFindTimeOver(); }
  void OnFixedStep() override { ReadJoystick(); }
  void OnPause(bool paused) override;
  void OnDestroy() override;

  void ProgressBattle();
  static void FieldInfo_Req();
  Routine EnterWhenLoaded();
  void EnterField_Req(bool selectSceneEnter);
  void EnterFieldMyEntity(const STC_ENTER_FIELD_ACK& ack);
  Routine FinishMapStart();
  static void SettleFirstEntry();

  Routine ReqGetDataFunctions();
  static void EventLoggingGameLogin();
  static void OnAckEnterField_ProcessMinigameReward();
  static void SendPingInfo();

  void InitControl();
  void ReadJoystick();
  void SteerByJoystick();
  void ReleaseJoystick();
  void OnJoystickChanged(int32_t direction);
  void OnTouchBegan(bool isOnGUI, Vec2 kPos);
  void OnTouchPressing(bool isOnGUI, Vec2 kPos);
  void OnTouchEnded() { SetTouching(false); }
  static bool ProcessTrigger(SceneObject* hitObject);
  void NoteBehavior();

  // Drops the walk and every target, and takes no new one until the next search pass.
  void Halt();
  // Asks again for the path guide's leg, which a walk asked for while halted did not get.
  void ResumeGuidedWalk();
  void CheckPositionMovable(Unit2D& kMyUnit);
  void CheckTargetMovable(Unit2D& kMyUnit);
  RoutineOf<Path> FindPath(PathRequest request);
  // Cells on which other units stand are blocked, except the target's and `freeCell`.
  RoutineOf<Path> FindPathAroundUnits(Ref<Unit2D> me, Vec3 destination, Ref<Entity> target, Vec3 freeCell);
  void CancelCurrentPathRequest();

  void DelayReqMoveServer(int32_t telePortIndex);
  static Routine PlayTauntEffect(Ref<Unit2D> unit, int32_t performanceIndex);
  // What a tap on an NPC of that kind opens, once no talk with an NPC stands.
  Routine AnswerNpcTap(int32_t npcIndex, int32_t entityId);

  void FollowMyUnit();
  void RefreshCamera();
  void PanCamera();
  static Ref<PostEffect> Volume();
  void ReleasePostProfile();
  void PlayBattleSound();
  Routine RollbackNormalSound();

  Routine FindItemAuto();
  static std::vector<Ref<Entity>> CalItemDistanceOrder(const Unit2D& me);
  static bool CheckSearchPoint_Item(ItemEntity& kTargetItem);
  Routine RunEatItemClientEffect();
  static void EatItemClientEffect(int32_t itemIndex, int64_t count);

  void MakeEntityQueue(bool init, bool checkWall, bool includePlayers);
  void MakeEntityQueueForSkill(const Unit2D& owner, const Ability& ability);
  void FillQueue(const Unit2D& me, const UnitTest& wanted);
  void SelectFirstOnScreen();

  Routine FindAutoTarget();
  Routine _FindAutoTarget();
  RoutineOf<bool> EngageFirstReachable(Ref<Unit2D> me);
  void Roam(const Unit2D& me);
  void CheckFindTimeOver();
  static int32_t SearchRadius(int32_t factor);
  static bool CheckSearchPoint_Unit(bool isMannerMode, const Unit2D& kMyUnit, Unit2D& kTargetUnit);
  // Whether any search may offer the unit.
  static bool IsFairGame(const Unit2D& unit);
  static bool IsAnothersPrey(const Unit2D& me, const Unit2D& target);

  void ChaseByHand(const Unit2D& unit);
  std::optional<int32_t> SkillDirection(int32_t range, bool isAuto) const;
  void UseSkill_Req(int32_t targetId, int32_t skillIndex, int32_t targetDir, bool isAuto);
  static Routine UseSkillEffectTest(Ref<Unit2D> target, float delay, uint32_t abilityIndex);

  std::optional<bool> InterceptUse(const ItemInfo& item, const TBL::FLM_Item::Item& row, bool isAuto);
  void OfferStatReset();
  bool UseConsumable(const ItemInfo& item, const TBL::FLM_Item::Item& row, bool isAuto);
  void ReqUseItem(const ItemInfo& item, bool isAuto);
  void ReqSkilBookItem(const ItemInfo& item, bool isAuto);
  void ReqEmoticonGetItem(const ItemInfo& item, bool isAuto);
  void ReqUseExstatUpItem(const ItemInfo& item, bool isAuto);
  void ReqUseStatResetItem(const ItemInfo& item, bool isAuto, std::function<void()> reset);
  void ReqUseBuffPoly(const ItemInfo& item);
  void ReqUseTenBox(const ItemInfo& item);
  void ReqDisposablePetSummon(const ItemInfo& item);
  static void ReqUseGachaBoxItem(const ItemInfo& item);
  static void ReqUsePolymorphItem(const ItemInfo& item);
  static void ReqUsePetAddItem(const ItemInfo& item);
  static void ReqUseBoostRefillItem(const ItemInfo& item);
  static bool ReqUsePoly(const ItemInfo& item);
  static bool ReqUsePet(const ItemInfo& item);
  void SpendItem(const FarlandProtocol::UpdateItemInfo& used);

  // The answers that the first entry's data fetch still waits for. An answer that comes when none is owed (a list sent
  // again later) changes nothing.
  int _AnswersOwed = 0;
  std::optional<Clock::WallTime> m_backroundTime;
  bool moveFisrtTeleport = true;
  bool _Entering = false;
  RoutineHandle _Entry;

  Ref<LeftJoystick> _LeftJoystick;
  float _JoystickSensitivity = 4;
  bool _useEightDirJoystick = false;
  Vec2 _LeftJoystickInput{0};
  float _LeftJoystickAngle = -1;
  bool _JoyStickMoved = false;
  int32_t JoystickAngle = -1;  // The direction last sent.
  std::function<void(int32_t)> m_callbackJoystickChanged;
  float m_callbackJoystickChangedCooltime = 0;
  double m_callJoystickChangedEventTime = 0;
  bool m_needToStopJoystickEvent = true;
  int32_t m_joystickLastDirection = -1;
  bool m_isTouching = true;
  double m_touchEnableTime = 0;
  double m_fPressableTime = 0;
  Subject<float> _BehaviorSubject;

  std::shared_ptr<PathSearch> _path;

  Ref<FollowCamera> _FollowCamera;
  std::shared_ptr<const PostProfile> loadedProfile;
  bool m_isPlayingBattleSound = false;
  double m_fBattleSound = 0;

  std::deque<ItemArrival> ItemEffectQueue;
  RoutineHandle _ItemEffects;

  Ref<Unit2D> reservedTargetUnit;
  Vec3 reservedMovePos{0};
  bool reservedClearClickTarget = false;
  std::deque<int32_t> m_entityFindQueue;
  double lastMakeQueueTime = 0;
  RoutineHandle RepeatFindEnemy;
  double lastFindTime = 0;
};

}  // namespace farland
