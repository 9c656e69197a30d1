#include "platform/player_prompts.h"

#include "data/tables/locale_text.h"
#include "ui/framework/global_popup.h"

namespace farland {

void ShowPlatformSpinner(bool show) {
  if (const auto popup = GlobalPopup::Instance()) popup->OnServerProgress(show);
}

bool ShowPlatformNotice(Owner owner, std::string_view key, std::function<void()> onDismissed) {
  const auto popup = GlobalPopup::Instance();
  if (!popup) return false;
  popup->OnYesPopup(ToLocales(key), [owner = std::move(owner), onDismissed = std::move(onDismissed)](bool) {
    if (owner && onDismissed) onDismissed();
  });
  return true;
}

}  // namespace farland
