#include "ui/features/character/state/restoration_manager.h"

namespace farland {

// A character choice resets the restoration after the shops.
FARLAND_SESSION_STORE(RestorationManager, "ShopManager");

}  // namespace farland
