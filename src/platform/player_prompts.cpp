#include "platform/player_prompts.h"

#include "data/tables/locale_text.h"
#include "platform/screen_prompts.h"

namespace farland {

void ShowPlatformSpinner(bool show) {
  if (const auto popup = SessionPrompts::Shown()) popup->OnServerProgress(show);
}

bool ShowPlatformNotice(Owner owner, std::string_view key, std::function<void()> onDismissed) {
  const auto popup = SessionPrompts::Shown();
  if (!popup) return false;
  popup->OnYesPopup(ToLocales(key), [=](bool) {
    if (owner && onDismissed) onDismissed();
  });
  return true;
}

}  // namespace farland
