#include "ui/features/cash_shop/state/cash_shop_manager.h"

#include <utility>

#include "data/state/character_info.h"
#include "engine/scene/engine.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"

namespace farland {

FARLAND_SESSION_STORE(CashShopManager, "UserInfo");

namespace {

struct ConsumeChecked {
  bool value = false;
};

}  // namespace

void CashShopManager::OnCreate() {
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<MapStartFinished>(this, [this] { CheckConsumeItemsOnce(); });
}

void CashShopManager::CheckConsumeItemsOnce() {
  if (std::exchange(EngineLocal<ConsumeChecked>().value, true)) return;
  CheckConsumeItems();
}

void CashShopManager::Init() {
  _Storage.Clear();
  _StorageNew.Set(false);
  _Buying = _StorePurchasing = _CeilingRequesting = false;
}

// The store keeps it with the purchase and gives it back with a pending one, so a purchase belongs to the character it
// names.
std::string CashShopManager::Payload() {
  const auto character = CharacterInfo::Instance();
  return character ? character->CharInfo.CharNickName : std::string();
}

}  // namespace farland
