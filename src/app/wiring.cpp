/*
 * Joins the engine to the game and brings up what lasts beyond a single scene. StartGame sets the
 * order: hooks, languages, managers and stores, then the first scene. The hooks are functions
 * handed to code that calls back later, so they are in place before anything is built that might
 * use them.
 */
#include "app/wiring.h"

#include "assets/atlas_manager.h"
#include "assets/bundle_asset_loader.h"
#include "data/state/option_manager.h"
#include "data/state/session_store.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text_keys.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "field/field_scene.h"
#include "foundation/facts.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "rules/item_texts.h"
#include "startup/loading/loading_ui.h"
#include "tools/chat_cheats.h"
#include "ui/features/events/state/market_content_helper.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "ui/features/options/state/option_alerts.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/top_menu_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {

void ConnectEngineToGame() {
  TextKeys::Install([](const std::string& key) -> std::optional<std::string> {
    // A key without a locale entry gives nullopt, so that TextKeys can tell a missing text from
    // one that was found.
    if (!TableManager::GetLocale(key)) return std::nullopt;
    return TableManager::GetLocaleMessage(key);
  });
  Localization::Changed().Subscribe(Engine::Current(), [] { TextKeys::Refresh(); });
  Hear<PreviousSceneUnloaded>(Engine::Current(), [] { MiniMapHelper::ClearMinimapImage(); });
  Helpers::OfferStagesOfUnit(&MiniMapHelper::GetStageArrangeUnit);
  FieldScene::OfferMiniMapLoad(&MiniMapHelper::LoadMiniMap);
  OfferReturnToLogin([](bool directly) { LoadingUI::ChangeToLoginScene(directly); });
  OfferStopAllSound(&SoundManager::Clear);
  OfferChatCheats({ChatCheats(), &ChatCheatLines, &ShowEngineLog});
}

// The order matters: the network and sound managers exist before the session stores, and the
// options follow the stores.
void MakePersistentManagers() {
  AtlasManager::MakeInstance();
  SoundManager::MakeInstance();
  NetworkClient::MakeInstance();
  NetworkChat::MakeInstance();

  // Each store registers beside its definition, after the stores that it names (data/state/session_store.h).
  MakeSessionStores();
  OptionManager::MakeInstance();
  OptionAlerts::MakeInstance();

  // Set before the layouts below are made, so no menu built from here on misses the filter.
  TopMenuController::SetButtonFilter(&MarketContentHelper::CheckCBTButton);
  Instantiate(GlobalPopup::kLayout);
  Instantiate(LoadingUI::kLayout);
}

void StartGame() {
  ConnectEngineToGame();
  // The first text that is asked for fixes the language, so the choice of languages has to stand by then.
  LocalizeManager::RegisterLocales();
  MakePersistentManagers();
  // Loading comes last, because the scene may turn to any of the managers above.
  Scenes::Load(scene_names::kInit);
}

}  // namespace farland
