#include "app/wiring.h"

#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text_keys.h"
#include "engine/scene/engine.h"

namespace farland {

void ConnectEngineToGame() {
  TextKeys::Install([](const std::string& key) -> std::optional<std::string> {
    if (!TableManager::GetLocale(key)) return std::nullopt;
    return TableManager::GetLocaleMessage(key);
  });
  Localization::Changed().Subscribe(Engine::Current(), [] { TextKeys::Refresh(); });
}

}  // namespace farland
