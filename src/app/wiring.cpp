#include "app/wiring.h"

#include "assets/atlas_manager.h"
#include "assets/bundle_asset_loader.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text_keys.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "net/client/network_chat.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "rules/item_texts.h"
#include "startup/loading/loading_ui.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/features/character/state/stat_allocation_store.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/state/friend_manager.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/events/state/event_manager.h"
#include "ui/features/events/state/event_quest_manager.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/events/state/market_content_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/map/view/mini_map_helper.h"
#include "ui/features/options/state/option_alerts.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/top_menu_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {

void ConnectEngineToGame() {
  TextKeys::Install([](const std::string& key) -> std::optional<std::string> {
    if (!TableManager::GetLocale(key)) return std::nullopt;
    return TableManager::GetLocaleMessage(key);
  });
  Localization::Changed().Subscribe(Engine::Current(), [] { TextKeys::Refresh(); });
  Hear<PreviousSceneUnloaded>(Engine::Current(), [] { MiniMapHelper::ClearMinimapImage(); });
  Helpers::OfferStagesOfUnit(&MiniMapHelper::GetStageArrangeUnit);
  OfferReturnToLogin([](bool directly) { LoadingUI::ChangeToLoginScene(directly); });
}

void MakePersistentManagers() {
  AtlasManager::MakeInstance();
  SoundManager::MakeInstance();
  NetworkClient::MakeInstance();
  NetworkChat::MakeInstance();

  // Choosing a character resets the session stores in the order they are made here.
  UserInfo::MakeInstance();
  RankingManager::MakeInstance();
  QuestManager::MakeInstance();
  ShopManager::MakeInstance();
  CashShopManager::MakeInstance();
  CollectionManager::MakeInstance();
  RestorationManager::MakeInstance();
  StatAllocationStore::MakeInstance();
  PvpManager::MakeInstance();
  SpecialDungeonManager::MakeInstance();
  BossDungeonMatchManager::MakeInstance();
  MailManager::MakeInstance();
  EventManager::MakeInstance();
  EventQuestManager::MakeInstance();
  EventRewardManager::MakeInstance();
  PartyManager::MakeInstance();
  GuildManager::MakeInstance();
  FriendManager::MakeInstance();
  ChatManager::MakeInstance();
  OptionManager::MakeInstance();
  OptionAlerts::MakeInstance();

  TopMenuController::SetButtonFilter(&MarketContentHelper::CheckCBTButton);
  Instantiate(GlobalPopup::kLayout);
  Instantiate(LoadingUI::kLayout);
}

void StartGame() {
  ConnectEngineToGame();
  // The first text that is asked for fixes the language, so the choice of languages has to stand by then.
  LocalizeManager::RegisterLocales();
  MakePersistentManagers();
  Scenes::Load(scene_names::kInit);
}

}  // namespace farland
