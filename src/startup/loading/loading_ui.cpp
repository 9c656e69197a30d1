#include "startup/loading/loading_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/session_facts.h"
#include "solo/tiny_net_processor.h"
#include "ui/features/dungeon/state/dungeon_facts.h"
#include "ui/features/dungeon/state/snake_tower_facts.h"
#include "ui/features/quest/state/directing_facts.h"
#include "ui/framework/global_popup.h"
#include "world/map/map_controller.h"
#include "world/map/map_facts.h"
#include "world/map/zone_data.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Closes the game connection without an offer to take it up again, and then goes on.
void LeaveWorld(std::function<void()> then) {
  SoundManager::Clear();
  const Ref<NetworkClient> client = NetworkClient::Instance();
  if (!client || !client->IsConnected()) return then();
  client->ForcedDisconnect = true;
  client->Disconnect([then](bool) { then(); });
}

void LeaveForLogin() {
  LeaveWorld([] { LoadingUI::ChangeToLoginScene(true); });
}

// A map whose bundles the server could not bring again either: the start-up runs again, and its patch says why.
void LeaveForPatch() {
  GlobalPopup::Instance()->OnYesPopup(ToLocales("PatchUI_MapUnavailable"),
                                      [](bool) { LeaveWorld([] { Scenes::Load(scene_names::kLogo); }); });
}

}  // namespace

FARLAND_COMPONENT(LoadingUI);

void LoadingUI::ChangeToLoginScene(bool forceSceneManagerLoading) {
  const Ref<LoadingUI> loading = Instance();
  if (loading && !forceSceneManagerLoading) return loading->ChangeToDefaultScene(scene_names::kLogin);
  // Nothing on the login screen would take the panel away.
  if (loading) loading->HideLoading();
  Scenes::Load(scene_names::kLogin);
}

void LoadingUI::ChangeScene(std::string sceneName) { StartRoutine(LoadScene(std::move(sceneName), true)); }

void LoadingUI::ChangeToDefaultScene(std::string sceneName) { StartRoutine(LoadScene(std::move(sceneName), false)); }

void LoadingUI::StartPreLoading(std::string sceneName) {
  if (_preloadingAO) return;
  _preloadingAO = Scenes::Load(std::move(sceneName));
  _preloadingAO->SetHeld(true);
}

void LoadingUI::OnCreate() {
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  // The world scene's own map holds the field's entry too.
  Hear<WorldMapLoading>(this, [this](const WorldMapLoading& map) {
    if (IsInstance()) SetNowLoadingFlag(map.loading);
  });
}

bool LoadingUI::IsShown() const { return _Base->ActiveInHierarchy(); }

// A snake tower floor's end is booked under the screen, and the move out of the floor that follows takes it down; a
// booking that fails, after which nothing moves, takes it down at once.
void LoadingUI::OnStart() {
  Hear<SnakeTowerEndBooking>(this, [this] { ShowLoading(); });
  Hear<SnakeTowerEndFailed>(this, [this] { HideLoading(); });
  // An accepted stage dungeon entry waits here for the server's move into the dungeon.
  Hear<StageDungeonJoined>(this, [this] { ShowLoading(); });
  Hear<DirectedTeleportAsked>(this, [this] { ShowLoading(); });
  // The field takes the screen down once the map it brought in is shown.
  MapStartPending().Changed().Subscribe(this, [this](bool pending) {
    if (!pending) HideLoading();
  });
  // A teleport: up for another map as the server accepts it, down once it ends on this map or is refused.
  Hear<MoveServerAnswered>(this, [this](const MoveServerAnswered& answered) {
    if (answered.LeavesMap) *answered.LeavesMap ? ShowLoading() : HideLoading();
  });
  Hear<TeleportedOnMap>(this, [this] { HideLoading(); });
  Hear<ServerMoveLoggedIn>(this, [this] { ShowLoading(); });
  MapMoveTold().Subscribe(this, [this](MapMove move) {
    if (move == MapMove::Refused) return HideLoading();
    ShowLoading();
    ChangeScene(scene_names::kWorld);
  });
}

void LoadingUI::ShowLoading() {
  if (IsShown()) return;
  Init();
  _Base->SetActive(true);
}

void LoadingUI::HideLoading() {
  ReleaseTip();
  _Base->SetActive(false);
}

Routine LoadingUI::LoadScene(std::string sceneName, bool withMap) {
  // Only the world has a map to change in place; any other scene that is asked for again starts afresh.
  if (!withMap || Scenes::Active() != sceneName) {
    ShowLoading();
    StartPreLoading(sceneName);
    const SceneChange load = *_preloadingAO;
    co_await Until([load] { return load.Progress() >= 0.9f; });
    load.SetHeld(false);
    co_await load;
    _preloadingAO.reset();
    // A scene that came took the map added beside the last one with it; one that did not come (it could not be read)
    // left the world and its map standing, for the next map load to take away rather than add another beside it.
    if (load.Result()) VessaAddressableManager::ClearPrevAdditiveScene();
  }
  if (!withMap) {
    // The character screen lifts the panel itself, once it has something to show.
    if (sceneName != scene_names::kSelectCharacter) HideLoading();
    co_return;
  }
  if (!co_await LoadMap()) co_return;
  if (const auto battle = Battle::Instance()) battle->Init();
}

RoutineOf<bool> LoadingUI::LoadMap() {
  if (const auto map = MapController::current(); map && map->MapName == mapName) map->DestroyTrigger();
  TableManager::LoadTable();
  const auto stage = TableManager::GetStage(NetworkClient::Instance()->MapIndex);
  if (!stage) {
    LeaveForLogin();
    co_return false;
  }

  SetNowLoadingFlag(true);
  solo::tiny_net_processor::DestroyDungeon();
  if (!co_await VessaAddressableManager::LoadSceneAdditive(stage->MapFileName)) {
    SetNowLoadingFlag(false);
    HideLoading();
    LeaveForPatch();
    co_return false;
  }
  mapName = stage->MapFileName;
  co_await LoadExtraDataAfterSceneLoad(stage);
  SetNowLoadingFlag(false);
  if (const auto battle = Battle::Instance()) {
    co_await battle->StartRoutine(battle->ChangePostProfile(static_cast<int32_t>(stage->Index)));
  }
  co_return true;
}

Routine LoadingUI::LoadExtraDataAfterSceneLoad(Checked<const TBL::FLM_Stage::Stage> stage) {
  _NowMapData = MapController::Activate(stage->MapFileName);
  // By then the map has started, which loads its graph once more.
  co_await EndOfFrame();
  ApplyZoneFile(stage->ZoneSettingFileName, stage->MapFileName);
}

}  // namespace farland
