/*
 * Carries a teleport from the request to the arrival. ReqMoveServer checks the conditions and
 * ReviveMoveServer skips most of them; both halt my unit and then send through DelayReqMoveServer.
 * The unit is hidden while the server decides. A move within this map is finished here, where the
 * unit is shown again, and a refusal or an error shows it too. Other parts of the program learn of
 * each stage through the published facts.
 */
#include <optional>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/quest_progress.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/death_facts.h"
#include "field/field_scene.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "platform/screen_prompts.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/server_move.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

namespace {

using Teleport = TBL::FLM_Teleport::Teleport;

// Always as a player notice, wherever the tables would put the key's other lines.
bool Forbid(std::string_view key, int32_t level) {
  // Without a prompt window the notice is lost, but the travel is still refused.
  if (const auto popups = WorldPrompts::Shown()) popups->AddMsg("", ToLocales(key, true, level));
  return false;
}

bool MayTravel(int32_t telePortIndex) {
  const auto row = TableManager::GetTeleport(telePortIndex);
  const auto character = CharacterInfo::Instance();
  // An unknown teleport or a missing character refuses without a notice.
  if (!row || !character) return false;
  const int32_t level = character->CharInfo.CharLv.Get();
  // Both level limits are inclusive: with 10 and 20 in the table, levels 10 and 20 may travel, 9
  // and 21 may not.
  if (level < row->Level) return Forbid("SystemMsg_Teleport_MinLevel", row->Level);
  if (row->MaxLevel < level) return Forbid("SystemMsg_Teleport_MaxLevel", level);
  // About a player without a guild the server decides.
  if (const auto guildLevel = UnitRelations::GuildLevel(); guildLevel && *guildLevel < row->GuildLevel) {
    return Forbid("SystemMsg_Teleport_GuildLevel", row->GuildLevel);
  }
  return true;
}

bool IsOnThisMap(const Teleport& teleport) {
  return static_cast<int64_t>(teleport.StageIndex) == NetworkClient::Instance()->MapIndex;
}

// Another map, or the way back to town (0), whose map the server chooses; nothing for a teleport the tables lack.
std::optional<bool> LeavesMap(int32_t telePortIndex) {
  if (telePortIndex == 0) return true;
  const auto asked = TableManager::GetTeleport(telePortIndex);
  if (!asked) return std::nullopt;
  return !IsOnThisMap(*asked);
}

void ShowMyUnit(bool shown) {
  if (const auto me = EntityManager::MyUnit()) me->ShowSprite(shown);
}

}  // namespace

// Conditions come first, so a refused request leaves the player's walk and target untouched. An
// index of 0 or less skips the travel check and only halts the unit, with no request sent.
// enableDie lets a dead or dying unit through.
void Battle::ReqMoveServer(int32_t telePortIndex, bool enableDie) {
  if (telePortIndex > 0 && !MayTravel(telePortIndex)) return;
  const auto me = EntityManager::MyUnit();
  if (!me || (!enableDie && (me->IsDeath() || me->IsDieReserved))) return;
  if (const auto scene = BattleSceneController::Instance(); scene && scene->IsPrison.Get()) {
    return ShowMessage("SystemMsg_Prison_01");
  }
  OnUseTeleport(me);
  if (telePortIndex > 0) DelayReqMoveServer(telePortIndex);
}

void Battle::CheckTriggerMoveServer(int32_t telePortIndex) {
  if (IsTriggerEnalbeInput()) ReqMoveServer(telePortIndex, false);
}

// Meant to work for the dead, so neither death nor the travel conditions are tested. An index of 0
// is sent as well, unlike in ReqMoveServer.
void Battle::ReviveMoveServer(int32_t telePortIndex) {
  if (const auto stage = FieldScene::Stage(); stage && stage->ModeType == TBL::ModeType_Prison) return;
  OnUseTeleport(EntityManager::MyUnit());
  DelayReqMoveServer(telePortIndex);
}

void Battle::DelayReqMoveServer(int32_t telePortIndex) {
  Publish(TeleportBegun{});
  // Hidden until an answer comes. The refusal, the error and FinishTeleportOnMap each show it
  // again; a move to another map does not.
  ShowMyUnit(false);
  NetworkClient::Instance()->TeleportIndex = telePortIndex;
  Request(this, CTS_MOVE_SERVER_REQT{.TeleportIndex = telePortIndex})
      .OnAck([this, telePortIndex](const STC_MOVE_SERVER_ACK& ack) {
        // Judged by the index asked for, while the arrival below goes by the index the server
        // returned.
        Publish(MoveServerAnswered{.LeavesMap = LeavesMap(telePortIndex)});
        if (FinishTeleportOnMap(ack.TeleportIndex())) {
          if (const auto services = ServiceManager::Instance()) {
            services->EventLog().Log("moveMap", {{"mapIndex", NetworkClient::Instance()->MapIndex}});
          }
          Publish(MovedOnMap{});
        }
        // Runs for both kinds of move.
        EntityManager::Instance()->ResetServerTargetAll();
      })
      .OnNak([](ErrorCode code) {
        MapMoveTold().Emit(MapMove::Refused);
        ShowMyUnit(true);
        ShowRefusal(code);
      })
      .OnError([] {
        ShowMyUnit(true);
        // The way back was lost with the connection: one who is still down is offered it again.
        if (const auto me = EntityManager::MyUnit(); me && me->IsDeath()) {
          Publish(DeathWindowDue{});
        }
      });
}

bool Battle::FinishTeleportOnMap(int32_t telePortIndex) {
  const auto row = TableManager::GetTeleport(telePortIndex);
  // False means the move was not completed on this map, and nothing has been changed.
  if (!row || !IsOnThisMap(*row)) return false;
  ShowServerProgress(false);
  Publish(TeleportedOnMap{});
  TeleportDungeonProcess();
  // The position is refreshed before the unit is shown and the camera follows last, so that
  // neither appears at the old place.
  if (const auto me = EntityManager::MyUnit()) me->RefreshPos();
  ShowMyUnit(true);
  RefreshCamera();
  return true;
}

int32_t Battle::TakeFirstTeleport() {
  // Works once per flag: the exchange lowers it, so later calls give 0, as does a lack of quest
  // progress.
  if (!std::exchange(moveFisrtTeleport, false)) return 0;
  const QuestProgress* quests = QuestProgress::Kept();
  return quests ? quests->GetCurrentMainQuestTeleportIndex() : 0;
}

void Battle::OnUseTeleport(Ref<Unit2D> unit) {
  if (!unit) return;
  // Unmarked while the reference still exists, since the next line drops it.
  if (unit->ServerTargetUnit) unit->ServerTargetUnit->OnTargeted(false);
  unit->ServerTargetUnit = nullptr;
  // For units other than mine, losing the server target is all that happens.
  if (!unit->IsMyEntity()) return;
  Halt();
  // Halt has just set MoveStop, so this goes out with angle 0 and resets JoystickAngle to 0.
  SendUserPos(-1);
  SendStopPos();
  if (const auto skills = SkillManager::Instance()) skills->ResetWait();
}

void Battle::StopTeleport() {
  Halt();
  SendStopPos();
  LastBattleTime = 0;
}

// Announces the departure and halts my unit, but sends no move request itself.
void Battle::TeleportLobbyProcess() {
  Publish(TeleportBegun{.ToTown = true});
  OnUseTeleport(EntityManager::MyUnit());
}

void Battle::TeleportDungeonProcess() {
  const auto me = EntityManager::MyUnit();
  if (!me) return;
  FieldScene::ShowEffect("effect_teleport", *me);
  // On arrival this runs a second time, clearing whatever target or walk was taken up while the
  // request was pending.
  OnUseTeleport(me);
}

}  // namespace farland
