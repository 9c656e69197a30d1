/*
 * Plays scripted sequences from the directing table, each a chain of rows linked by NextIndex.
 * RunDireting admits a first row by number and either starts the Play routine or queues the
 * number, so one routine at a time drives everything. For each row PlayStep sets the shared
 * pauses, announces the step, carries out its action and waits for what the listening screens
 * show. Play then waits out the row's delay and moves along the chain, or to the queue once the
 * chain ends. Requests come from quest triggers, from the start of a quest and from direct calls.
 */
#include "ui/features/quest/view/tiny_event_manager.h"

#include <stdexcept>

#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/layout_registry.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "solo/directing_pauses.h"
#include "solo/tiny_net_processor.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/quest/state/directing_facts.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/tutorial_event.h"
#include "world/camera/camera_shake.h"
#include "world/camera/follow_camera.h"
#include "world/entities/entity_manager.h"
#include "world/map/map_controller.h"
#include "world/map/map_facts.h"
#include "world/map/path_guider_painter.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

using solo::tiny_net_processor;

// Finds the first object of that name among the map's event objects. Null means no map or no
// match; a camera move then returns to its usual target, and the other steps do nothing.
Ref<SceneObject> EventObject(const std::string& name) {
  const auto map = MapController::current();
  if (!map) return nullptr;
  for (const Ref<SceneObject>& object : map->EventObject) {
    if (object && object->Name() == name) return object;
  }
  return nullptr;
}

// A teleport row's point on this map, if it lies here.
std::optional<Vec3> PointHere(uint32_t teleportIndex) {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const int32_t map = NetworkClient::Instance()->MapIndex;
  // The sign is tested before the cast, since a map index of -1 would turn into 4294967295 and be
  // compared as a stage. Only the first point of the row is used.
  if (!teleport || teleport->Point.empty() || map < 0 || teleport->StageIndex != static_cast<uint32_t>(map)) {
    return std::nullopt;
  }
  return solo::ParsePoint(teleport->Point.front());
}

}  // namespace

FARLAND_COMPONENT(TinyEventManager);

// The flags live in DirectingPauses rather than in this object, so these calls work without an
// instance.
bool TinyEventManager::LogicPause() { return DirectingPauses::Get().LogicPause; }
void TinyEventManager::SetLogicPause(bool value) { DirectingPauses::Get().LogicPause = value; }
bool TinyEventManager::InputPause() { return DirectingPauses::Get().InputPause; }

void TinyEventManager::OnCreate() {
  // The base call decides whether this object is the instance. Any other one leaves here, before
  // it can hear triggers and play sequences a second time.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  EngineLocal<OfferedScenePlaying>().Set(this, [this] { return _NowProcessing; });
  // After the quest store has asked for the trigger's quest.
  Hear<QuestTriggerReached>(this, [this](const QuestTriggerReached& reached) {
    if (reached.eventIndex != 0) RunDireting(static_cast<uint32_t>(reached.eventIndex));
  });
  // The one place here where the end-game switches are cleared. Forgetting the played numbers as
  // well lets each sequence run again after the manager is created anew.
  DirectingPauses::Get() = {};
  UsePreIndex = true;
  ProgressDic.clear();
  // A main quest taken plays its middle sequence.
  Hear<QuestStarted>(this, [this] {
    // A quest without a middle sequence carries 0, which RunDireting ignores.
    if (const auto now = QuestManager::Instance()->GetNowQuest()) RunDireting(now->MiddleDirectingIndex);
  });
}

void TinyEventManager::RunDireting(uint32_t eventNumber) {
  if (eventNumber == 0 || !TableManager::GetDirection(eventNumber) || ProgressDic.contains(eventNumber)) return;
  // Recorded when asked for, not when played, so a number still waiting cannot be queued twice. If
  // 10 is asked for twice while 5 plays, it enters the queue once.
  ProgressDic.insert(eventNumber);
  if (_NowProcessing) {
    ProgressQueue.push_back(eventNumber);
  } else {
    StartRoutine(Play(eventNumber));
  }
}

Routine TinyEventManager::Play(uint32_t eventNumber) {
  // From here until Finish, RunDireting queues new requests instead of starting a second routine.
  _NowProcessing = true;
  auto row = TableManager::GetDirection(eventNumber);
  // Even this early way out goes through Finish. With the flag left on, later requests would be
  // queued and never played.
  if (!row) co_return Finish();
  LastViewTinyEvent = eventNumber;
  while (row) {
    co_await PlayStep(*row);
    // NextDelay is in milliseconds. Dividing by 1000.0 keeps the fraction: 1500 waits 1.5 seconds,
    // where a whole-number division would give 1.
    co_await Seconds(row->NextDelay / 1000.0);
    uint32_t next = row->NextIndex;
    // 0 ends a chain, and the same routine goes on with the queue. With rows 10 to 11 to 0 and 20
    // queued, it plays 10, 11, 20, and LastViewTinyEvent reads 10, then 20; row 11 is never noted
    // there, nor in ProgressDic.
    if (next == 0) {
      if (ProgressQueue.empty()) break;
      next = ProgressQueue.front();
      ProgressQueue.pop_front();
      LastViewTinyEvent = next;
    }
    // A next row that is missing ends the sequence; what is queued waits for the next one to end.
    row = TableManager::GetDirection(next);
    // Gives up at least one frame per row, so that a chain of rows without delay does not run
    // through in a single frame.
    co_await NextFrame();
  }
  Finish();
}

// The pauses keep the last row's values, and the end-game switches hold until the scene starts again.
void TinyEventManager::Finish() { _NowProcessing = false; }

Routine TinyEventManager::PlayStep(const DirectingRow& row) {
  // Auto play is only switched off; no step turns it back on.
  if (row.IsAutoStop) {
    if (const auto button = ActionButton::Instance()) button->SetAuto(false);
  }
  DirectingPauses& pauses = DirectingPauses::Get();
  // Both flags are overwritten by every row, so a pause lasts through the row's delay and goes on
  // only if the next row asks for it too.
  pauses.LogicPause = row.IsBattleStop;
  pauses.InputPause = row.IsCharMoveStop;
  currentDirType = row.DirectingType;
  // WaitFor accepts routines only between these two assignments. The listeners therefore have to
  // call it while the step is being published, not later.
  _HearingStep = true;
  Publish(DirectingStepStarted{row, [this](Routine showing) { WaitFor(std::move(showing)); }});
  _HearingStep = false;
  const auto battle = Battle::Instance();
  switch (row.DirectingType) {
    case TBL::DirectingType_InGameCameraMove:
      if (!battle) break;
      if (const Ref<SceneObject> target = EventObject(row.ScenesObjectName)) {
        battle->SetCameraTarget(*target);
      } else {
        battle->ReturnCameraTarget();
      }
      break;
    case TBL::DirectingType_InGameCameraBasic:
      if (battle) battle->ReturnCameraTarget();
      break;
    case TBL::DirectingType_InGamePcMove: co_await WalkPlayer(row.MoveTeleportIndex); break;
    case TBL::DirectingType_InGameUnitMove:
      if (const std::optional<Vec3> point = PointHere(row.MoveTeleportIndex)) {
        // The stop comes first, as it would otherwise end the move just ordered. The step does not
        // wait for the unit to arrive.
        tiny_net_processor::UnitMoveStop(row.UnitIndex);
        tiny_net_processor::UnitMoveTo(row.UnitIndex, *point);
      }
      break;
    case TBL::DirectingType_ScenesObjectOff:
    case TBL::DirectingType_ScenesObjectOn:
      if (const Ref<SceneObject> object = EventObject(row.ScenesObjectName)) {
        object->SetActive(row.DirectingType == TBL::DirectingType_ScenesObjectOn);
      }
      break;
    case TBL::DirectingType_InGameUnitSpawn: tiny_net_processor::CreateUnitObjects(row.UnitIndex); break;
    case TBL::DirectingType_InGameUnitDel: tiny_net_processor::DeleteObjects(row.UnitIndex); break;
    case TBL::DirectingType_InGameUnitDeath: tiny_net_processor::DieObjects(row.UnitIndex); break;
    case TBL::DirectingType_InGameGroupUnitSpawn: tiny_net_processor::CreateGroupObjects(row.UnitGroupIndex); break;
    case TBL::DirectingType_InGameGroupUnitDel: tiny_net_processor::DeleteGroupObjects(row.UnitGroupIndex); break;
    case TBL::DirectingType_InGameGroupUnitDeath: tiny_net_processor::DieGroupObjects(row.UnitGroupIndex); break;
    case TBL::DirectingType_InGameSkill: tiny_net_processor::GroupNpcSkill(row.UnitGroupIndex); break;
    case TBL::DirectingType_Teleport:
      // Announced before the move is requested, so that listeners can react while the player is
      // still here.
      Publish(DirectedTeleportAsked{});
      if (battle) battle->ReqMoveServer(static_cast<int32_t>(row.MoveTeleportIndex), false);
      break;
    case TBL::DirectingType_EndGameStart:
      pauses.NpcSkillPause = true;
      pauses.SinglePacketBlock = true;
      break;
    case TBL::DirectingType_InGameCameraZoomIn: co_await Zoom({10, -7, 10}); break;
    case TBL::DirectingType_InGameCameraZoomOut: co_await Zoom({-15, 10, -15}); break;
    case TBL::DirectingType_InGameCameraZoomBasic: co_await Zoom({0, 0, 0}); break;
    case TBL::DirectingType_InGameCameraShake:
      if (const auto shake = CameraShake::Instance()) co_await shake->DelayShake();
      break;
    // The unit's lines go out at once and the step moves on, while the player's lines below hold
    // it until the last pause is over.
    case TBL::DirectingType_InGameUnitSpeak: UnitSpeak(row.UnitIndex); break;
    case TBL::DirectingType_InGameCharSpeak: co_await CharSpeak(); break;
    case TBL::DirectingType_ObjectAniPlay:
      if (const Ref<SceneObject> object = EventObject(row.ScenesObjectName)) {
        if (const auto animator = object->Get<Animator>()) animator->SetTrigger("Play");
      }
      break;
    case TBL::DirectingType_InGameAllCharHide:
      if (const auto entities = EntityManager::Instance()) entities->HideAllEntity();
      if (const auto painter = PathGuiderPainter::Instance()) painter->Erase(true);
      break;
    default: break;
  }
  // What the screens that heard the step show of it: a talk, a film.
  std::vector<Routine> shows = std::exchange(_StepShows, {});
  // Waited for after the step's own action, one after another in the order handed over. The
  // exchange has already emptied _StepShows, so the next step starts with none of these.
  for (Routine& show : shows) co_await std::move(show);
}

void TinyEventManager::WaitFor(Routine showing) {
  // A routine handed over too late would be awaited by a later step or not at all, so the call
  // throws instead.
  if (!_HearingStep) throw std::logic_error("a directing step is waited for only while its start is heard");
  _StepShows.push_back(std::move(showing));
}

Routine TinyEventManager::Zoom(Vec3 offset) {
  // Without a follow camera the routine ends at once and the sequence carries on.
  if (const auto camera = FollowCamera::OfMainCamera()) co_await camera->CameraZoom(offset);
}

// The unit's whole speak list at once, in the chat under its name and over its head.
void TinyEventManager::UnitSpeak(uint32_t unitIndex) {
  const auto entities = EntityManager::Instance();
  const auto unit = entities ? entities->GetEntityByUnitIndex(static_cast<int32_t>(unitIndex)) : nullptr;
  const auto row = TableManager::GetUnit(unitIndex);
  // Both are needed: the row for the name and the lines, the unit in the world for the balloon.
  if (!unit || !row) return;
  for (const auto& line : TableManager::GetSpeakList(row->SpeakIndex)) {
    Say(ToLocales(row->Name), ToLocales(line->Locale), unit->EntityId);
  }
}

// The player's own lines, one after another.
Routine TinyEventManager::CharSpeak() {
  const auto me = EntityManager::MyUnit();
  const auto row = me ? TableManager::GetUnit(me->EntityType) : nullptr;
  if (!row) co_return;
  // The pause is in seconds and follows every line, the last one too: three lines with a pause of
  // 2 hold the step for about 6 seconds.
  const double pause = TableManager::Vars()->Npc_Speak_PlayTime;
  for (const auto& line : TableManager::GetSpeakList(row->SpeakIndex)) {
    // The unit is looked up again for each line because it can disappear during a pause. That line
    // is then left out, but its pause still runs.
    if (const auto speaker = EntityManager::MyUnit())
      Say(speaker->NickName, ToLocales(line->Locale), speaker->EntityId);
    co_await Seconds(pause);
  }
}

void TinyEventManager::Say(const std::string& speaker, const std::string& text, int32_t entityId) {
  if (const auto chat = ChatManager::Instance()) {
    chat->Hear({.Sender = speaker, .Text = text, .Type = TBL::ChattingType_Normal, .Balloon = entityId});
  }
}

// Walks the player to a point on the current map and waits for the arrival. Any other destination
// is requested from the server without waiting, and only when the teleport asks for no item.
Routine TinyEventManager::WalkPlayer(uint32_t teleportIndex) {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto battle = Battle::Instance();
  if (!teleport || !battle) co_return;
  if (const std::optional<Vec3> point = PointHere(teleportIndex)) {
    // Cleared before the walk is ordered; a true left from an earlier walk would end the wait
    // below at once.
    battle->ArrivedCheck = false;
    // The step may just have set LogicPause from its row. It is lifted for the walk and afterwards
    // put back to the value it had.
    const bool paused = std::exchange(DirectingPauses::Get().LogicPause, false);
    battle->SendAutoMovePos(*point);
    // Also ends when the battle goes away, which would otherwise hold the sequence forever. The
    // instance is fetched anew on each check instead of using the one from before the wait.
    co_await Until([] { return !Battle::InstanceExists() || Battle::Instance()->ArrivedCheck; });
    DirectingPauses::Get().LogicPause = paused;
  } else if (teleport->ItemIndex == 0) {
    battle->ReqMoveServer(static_cast<int32_t>(teleport->Index), false);
  }
}

}  // namespace farland
