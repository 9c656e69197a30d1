#include "platform/player_prompts.h"

namespace farland {

// TODO(framework): call GlobalPopup::OnServerProgress when the popup exists.
void ShowPlatformSpinner(bool) {}

// TODO(framework): call GlobalPopup::OnYesPopup(ToLocales(key)) and give true when the popup exists.
bool ShowPlatformNotice(Owner, std::string_view, std::function<void()>) { return false; }

}  // namespace farland
