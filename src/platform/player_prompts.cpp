#include "platform/player_prompts.h"

#include "data/tables/locale_text.h"
#include "ui/framework/global_popup.h"

namespace farland {

void ShowPlatformSpinner(bool show) {
  if (const Ref<GlobalPopup> popup = GlobalPopup::Instance()) popup->OnServerProgress(show);
}

bool ShowPlatformNotice(Owner owner, std::string_view key, std::function<void()> onDismissed) {
  const Ref<GlobalPopup> popup = GlobalPopup::Instance();
  if (!popup) return false;
  popup->OnYesPopup(ToLocales(key), [=](bool) {
    if (owner && onDismissed) onDismissed();
  });
  return true;
}

}  // namespace farland
