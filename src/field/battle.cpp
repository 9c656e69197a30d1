#include "field/battle.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/option_manager.h"
#include "data/state/storage_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/stage_table.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/action_button.h"
#include "field/buff_manager.h"
#include "field/field_entry_facts.h"
#include "field/field_scene.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_facts.h"
#include "net/client/session_screens.h"
#include "platform/screen_prompts.h"
#include "protocol/messages/field.h"
#include "rules/classifications.h"
#include "solo/tiny_net_processor.h"
#include "world/entities/entity_manager.h"
#include "world/input/left_joystick.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/map_load_state.h"
#include "world/map/path_guider_painter.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/visuals/picture_placing.h"

namespace farland {

FARLAND_COMPONENT(Battle);

namespace {

constexpr double kPingReportSeconds = 30;
constexpr double kSettleSeconds = 2;

// What the solo simulation asks of the field.
solo::tiny_net_processor::FieldSide SoloFieldSide() {
  return {.takeFirstTeleport =
              [] {
                const auto battle = Battle::InPlay();
                return battle ? battle->TakeFirstTeleport() : 0;
              },
          .teleportAway =
              [](int32_t teleportIndex) {
                if (const auto battle = Battle::InPlay()) battle->ReqMoveServer(teleportIndex, false);
              },
          .endOwnBuff =
              [](uint32_t buffIndex) {
                const auto buffs = BuffManager::Instance();
                if (buffs && buffs->IsHavaBuffIndex(buffIndex)) buffs->ChangeBuff(buffIndex, 0, {}, 0, 0);
              }};
}

}  // namespace

Ref<Battle> Battle::InPlay() {
  const Ref<Battle> battle = Instance();
  return battle && battle->GameStart ? battle : nullptr;
}

Ref<ActionButton> Battle::GetActionButton() const { return ActionButton::Instance(); }

void Battle::Configure(LayoutReader& layout) {
  layout.Read("IsFollowCamera", IsFollowCamera);
  layout.Read("JoystickSensitivity", _JoystickSensitivity);
  layout.Read("useEightDirJoystick", _useEightDirJoystick);
}

void Battle::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  // The world's units, triggers and title bars read the targets and ask the controller through these.
  Hold(this,
       {
           .SetAttackTarget = [this](Ref<Entity> target) { SetAttackTarget(std::move(target)); },
           .SetClickUnit = [this](Ref<Unit2D> unit) { SetClickUnit(std::move(unit)); },
           .ReserveChangeTarget = [this](Ref<Unit2D> unit) { OnReserveChangeTargetFromInput(std::move(unit)); },
           .DropMovePosition = [this] { SetHasMovePosition(false); },
           .ReserveMovePos = [this](Vec3 pos, bool clear) { OnReserveMovePosFromInput(pos, clear); },
           .StopMoving = [this] { StopMoving(); },
           .NpcClick = [this](int32_t npcIndex, int32_t entityId,
                              bool isMainQuestNpc) { NpcClickProcess(npcIndex, entityId, isMainQuestNpc); },
           .MoveServer = [this](int32_t teleportIndex, bool enableDie) { ReqMoveServer(teleportIndex, enableDie); },
           .TriggerMoveServer = [this](int32_t teleportIndex) { CheckTriggerMoveServer(teleportIndex); },
           .UseTeleport = [this](Ref<Unit2D> unit) { OnUseTeleport(std::move(unit)); },
           .IsPlayerInput = [this] { return IsPlayerInput(); },
           .EnableAttack = &EnableAttack,
           .FindRandomSearchForSkill = [this](const Unit2D& owner,
                                              const Ability& ability) { FindRandomSearchForSkill(owner, ability); },
           .SendUserSkill = [this](int32_t targetId, int32_t skillIndex,
                                   bool isAuto) { return SendUserSkill(targetId, skillIndex, isAuto); },
       });
  UserInfo::Instance()->IsGetDataFinish = false;
  if (const auto client = NetworkClient::Instance(); client && !client->IsConnected()) client->Connect();
  Every(this, kPingReportSeconds, &SendPingInfo);
  NetworkClient::OfferFieldPlay(this, [this] { return GameStart; });
  Hear<SessionResumed>(this, [this] { ResumeEntry(); });
  // Play stops on the old map until the new one is entered.
  Hear<ServerMoveLoggedIn>(this, [this] { GameStart = false; });
}

// The camera and the joystick come from other layouts, which are all awake by now.
void Battle::OnStart() {
  const auto options = OptionManager::Instance();
  UsePostEffect(options->environmentOption.postEffect != 0);
  InitControl();
  if (_LeftJoystick) _LeftJoystick->SetActive(options->controlOption.virtualPad == 1);
}

void Battle::OnDestroy() { ReleasePostProfile(); }

void Battle::ProgressBattle() {
  if (const auto entities = EntityManager::Instance(); entities && GameStart) entities->UpdateEntities();
}

void Battle::Init() {
  _Entry.Stop();
  _Entering = true;
  MapStartPending().Set(true);
  FieldInfo_Req();
  CancelCurrentPathRequest();
  if (const auto scene = BattleSceneController::Instance()) scene->InitBattleSceneController();
  StorageManager::Instance()->ResetManager();
  SetHasMovePosition(false);
  if (const auto buttons = GetActionButton()) buttons->SetButtonEffect(false, false);
  // The menus close before anything that waited for the new map opens.
  Publish(MapStartBegun{});
  Publish(MapStartCleared{});
  MoveStop = false;
  LastBattleTime = Clock::Now();
}

void Battle::FieldInfo_Req() { Send(CTS_FIELD_INFO_REQT{}); }

void Battle::ResumeEntry() {
  // A walk asked for just before the cut may never have reached the server, so the same tap must ask again.
  PlayerDestination = Vec3(0);
  if (_Entering) FieldInfo_Req();
}

void Battle::CreateFieldInfoDelay2(const STC_FIELD_INFO_NTF& notice) {
  const bool delay = !FLM_Extentions::IsSingleDungeon(MapModeType) && !notice.FirstLoad();
  const auto entities = EntityManager::Instance();
  for (const auto& user : notice.FieldUserList()) entities->RegisterCreateEntity(user, delay);
  for (const auto& npc : notice.FieldNpcList()) entities->RegisterCreateEntity(npc, delay);

  const bool moreFollows = notice.NotifyData() && notice.NotifyData()->BContinue() != 0;
  if (!notice.FirstLoad() || moreFollows) return;
  GameStart = true;
  RestartRoutine(_Entry, EnterWhenLoaded());
}

Routine Battle::EnterWhenLoaded() {
  co_await Seconds(0.1);
  co_await Until([] { return !MapLoadInProgress(); });
  EnterField_Req(UserInfo::Instance()->IsSelectSceneEnter);
}

void Battle::EnterField_Req(bool selectSceneEnter) {
  Publish(FieldEntryAsked{});
  Request(this, CTS_ENTER_FIELD_REQT{.CharacterSelectEnter = selectSceneEnter})
      .OnAck([this](const STC_ENTER_FIELD_ACK& ack) {
        const int32_t myEntityId = ack.UserData()->CommonInfo()->EntityId();
        _Entering = false;
        Publish(FieldEntryAnswered{.DungeonRemainSec = ack.DungeonRemainSec(),
                                   .ColosseumRoundIndex = ack.ColosseumRoundIndex()});
        EntityManager::Instance()->MyEntityId = myEntityId;
        EnterFieldMyEntity(ack);
        Publish(FieldEntered{});
        UserInfo::Instance()->IsSelectSceneEnter = false;
      })
      // The loading screen covers the message lines, and without a unit there is nothing to play.
      .OnNak([](ErrorCode code) { DisconnectAndTell(RefusalText(code)); });
}

void Battle::LeaveField_Req() {
  Request(this, CTS_LEAVE_FIELD_REQT{}).OnAck([](const STC_LEAVE_FIELD_ACK&) {});
}

void Battle::EnterFieldMyEntity(const STC_ENTER_FIELD_ACK& ack) {
  const GenerateUserInfo record = GenerateUserInfo::Create(*ack.UserData()->CommonInfo());
  const int32_t mp = ack.UserData()->Mp();
  EntityManager::Instance()->CreateEntity(record, mp);
  FollowMyUnit();

  if (const auto me = EntityManager::MyUnit()) {
    const auto character = CharacterInfo::Instance();
    character->SetAblilityData(me->EntityType, character->CharInfo.CharLv.Get(), BuffManager::RunningBuffs());
    character->CharInfo.CharHp.Set(record.Hp);
    character->CharInfo.CharMp.Set(mp);
    FieldScene::ShowEffect("effect_teleport", *me);
    if (const auto painter = PathGuiderPainter::Instance()) painter->Attach(me->Object());
  }

  if (const auto stage = FieldScene::Stage()) {
    MapModeType = stage->ModeType;
    solo::tiny_net_processor::CreateDungeon(NetworkClient::Instance()->MapIndex, SoloFieldSide());
    if (MapModeType == TBL::ModeType_Town) OptionManager::Instance()->AutoSetting.Set(false);
    if (const auto buttons = GetActionButton()) buttons->CheckAutoAlready();
  }
  PlayBGM();
  StartRoutine(FinishMapStart());
}

Routine Battle::FinishMapStart() {
  const auto user = UserInfo::Instance();
  // Her first pictures of the map are made meanwhile, and the map is first seen with them placed.
  const auto me = EntityManager::MyUnit();
  const PicturesAhead ahead = me ? PicturesAhead(*me->CharacterSprite()) : PicturesAhead();
  // Names come into view by the hundred once it goes: their letters are made now, beside the atlas's thread.
  if (me && me->TitleUI()) Text::WarmLettersOf(me->TitleUI()->Object(), "Name");
  // The windows' letters are made meanwhile on a thread of their own, before the player opens one.
  Text::MakeLettersAhead();
  if (!user->IsFirstConnect) {
    EventLoggingGameLogin();
    co_await ReqGetDataFunctions();
  }
  // The figures of every kind that the field can show are read while her pictures are made, from the next frame on (the
  // screen stays up for her pictures, whatever the reading gave them), so that a crowd that comes at once reads none.
  if (const auto entities = EntityManager::Instance()) {
    co_await NextFrame();
    entities->ReadLooksAhead(FieldScene::Stage());
  }
  co_await ahead.Awaited();

  const auto stage = FieldScene::Stage();
  Publish(MapShown{.Stage = stage});
  FieldScene::StopPathGuide();
  if (stage) FieldScene::LoadMiniMap(stage);
  ResetFindEnemy();
  StopTeleport();
  // The loading screen goes once the map's name is set.
  MapStartPending().Set(false);

  if (!user->IsCharacterLoadDone) {
    co_await Seconds(kSettleSeconds);
    SettleFirstEntry();
  }
  if (IsInventoryFull()) ShowMessage("SystemMsg_InventoryMail");
  OnAckEnterField_ProcessMinigameReward();
  Publish(MapStartFinished{});
}

void Battle::SettleFirstEntry() {
  UserInfo::Instance()->IsCharacterLoadDone = true;
  Publish(FirstEntrySettled{});
}

}  // namespace farland
