#include "field/battle.h"
#include "ui/features/quest/left_menu_ui.h"
#include "ui/features/quest/quest_event_ui.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/stage_table.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "field/action_button.h"
#include "field/buff_manager.h"
#include "field/field_scene.h"
#include "field/hud_control_ui.h"
#include "field/search_ui.h"
#include "net/client/network_client.h"
#include "net/client/request.h"
#include "net/client/session_screens.h"
#include "protocol/messages/field.h"
#include "rules/classifications.h"
#include "solo/tiny_net_processor.h"
#include "startup/loading/loading_ui.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/character/player_data_ui.h"
#include "ui/features/dungeon/result_single_dungeon_displayer.h"
#include "ui/features/dungeon/snake_tower_manager.h"
#include "ui/features/dungeon/special_dungeon_helper_ui.h"
#include "ui/features/dungeon/special_dungeon_manager.h"
#include "ui/features/items/inventory.h"
#include "ui/features/map/mini_map_helper.h"
#include "ui/features/map/mini_map_ui.h"
#include "ui/features/map/right_menu_ui.h"
#include "ui/features/options/option_manager.h"
#include "ui/features/pvp/colosseum_ui.h"
#include "ui/features/pvp/tower_mode_ui.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "world/entities/entity_manager.h"
#include "world/input/left_joystick.h"
#include "world/map/battle_scene_controller.h"
#include "world/map/path_guider_painter.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(Battle);

namespace {

constexpr double kPingReportSeconds = 30;
constexpr double kSettleSeconds = 2;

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
  UserInfo::Instance()->IsGetDataFinish = false;
  if (const auto client = NetworkClient::Instance(); client && !client->IsConnected()) client->Connect();
  Every(this, kPingReportSeconds, &SendPingInfo);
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
  FieldInfo_Req();
  CancelCurrentPathRequest();
  if (const auto scene = BattleSceneController::Instance()) scene->InitBattleSceneController();
  if (const auto towers = TowerModeUI::Instance()) towers->InitTowerModeUI();
  if (const auto panel = PlayerDataUI::Instance()) panel->OnBottomContents(true);
  if (const auto menu = LeftMenuUI::Instance()) menu->CheckUIEanble();
  StorageManager::Instance()->ResetManager();
  SetHasMovePosition(false);
  if (const auto search = SearchUI::Instance()) search->Init(true);
  // A map starts with its minimap, not with the emptied list of the last search.
  if (const auto menu = RightMenuUI::Instance()) menu->OnMiniMapToggle();
  if (const auto buttons = GetActionButton()) buttons->SetButtonEffect(false, false);
  if (const auto ui = BattleUIController::Instance()) ui->CloseAllOpenMenu();
  if (const auto result = ResultSingleDungeonDisplayer::Instance()) result->CheckSnakeTowerUI();
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->ClearQuestIcon();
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
  co_await Until([] { return !LoadingUI::InstanceExists() || !LoadingUI::Instance()->IsProgressLoading(); });
  EnterField_Req(UserInfo::Instance()->IsSelectSceneEnter);
}

void Battle::EnterField_Req(bool selectSceneEnter) {
  if (const auto tower = SnakeTowerManager::Instance()) tower->EndPlay();
  Request(this, CTS_ENTER_FIELD_REQT{.CharacterSelectEnter = selectSceneEnter})
      .OnAck([this](const STC_ENTER_FIELD_ACK& ack) {
        _Entering = false;
        if (const auto dungeons = SpecialDungeonManager::Instance()) {
          dungeons->SetDungeonRemainSec(ack.DungeonRemainSec());
          dungeons->SetColosseumRound();
        }
        if (const auto clock = SpecialDungeonHelperUI::Instance()) {
          clock->SetStageDungeonRemainSec(ack.DungeonRemainSec());
          clock->Open();
          clock->SetRound(ack.ColosseumRoundIndex(), ack.DungeonRemainSec(), true);
        }
        EntityManager::Instance()->MyEntityId = ack.UserData()->CommonInfo()->EntityId();
        EnterFieldMyEntity(ack);
        if (const auto talk = QuestEventUI::Instance()) talk->CheckQuestEvent(talk->LastCompleteQuest());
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
    solo::tiny_net_processor::CreateDungeon(NetworkClient::Instance()->MapIndex);
    if (MapModeType == TBL::ModeType_Town) OptionManager::Instance()->AutoSetting.Set(false);
    if (const auto buttons = GetActionButton()) buttons->CheckAutoAlready();
  }
  PlayBGM();
  if (const auto hud = HudControlUI::Instance()) {
    hud->isSoundPlay = false;
    hud->UpdateHpWarnning();
  }
  StartRoutine(FinishMapStart());
}

Routine Battle::FinishMapStart() {
  const auto user = UserInfo::Instance();
  if (!user->IsFirstConnect) {
    EventLoggingGameLogin();
    co_await ReqGetDataFunctions();
  }

  if (const auto talk = QuestEventUI::Instance()) talk->DrawDestPositionForWalkType();
  FieldScene::StopPathGuide();
  if (const auto stage = FieldScene::Stage()) {
    if (const auto popups = PopupController::Instance()) popups->SetWorldMapName(ToLocales(stage->Locale));
    MiniMapHelper::LoadMiniMap(stage);
  }
  if (const auto menu = LeftMenuUI::Instance()) menu->CheckPartyEanble();
  ResetFindEnemy();
  StopTeleport();
  if (const auto loading = LoadingUI::Instance()) loading->HideLoading();

  if (!user->IsCharacterLoadDone) {
    co_await Seconds(kSettleSeconds);
    SettleFirstEntry();
  }
  if (IsInventoryFull()) ShowMessage("SystemMsg_InventoryMail");
  OnAckEnterField_ProcessMinigameReward();
  CashShopManager::Instance()->CheckConsumeItemsOnce();
  if (const auto colosseum = ColosseumUI::Instance()) colosseum->CheckColosseumUI();
}

void Battle::SettleFirstEntry() {
  UserInfo::Instance()->IsCharacterLoadDone = true;
  if (const auto bag = Inventory::Instance()) {
    bag->ChangeWeightNotice();
    if (const auto menu = TopMenuController::Instance())
      menu->CheckWeight(ItemManager::Instance()->WeightRatio().Get());
  }
  if (const auto panel = PlayerDataUI::Instance()) {
    const CharInfoClient& info = CharacterInfo::Instance()->CharInfo;
    panel->CheckTendBuff(info.CharTend.Get());
    panel->UpdatePower(info.CharPower.Get());
  }
}

}  // namespace farland
