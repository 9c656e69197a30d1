#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ref.h"

// The platform's use of the global popup, which may not exist yet.
namespace farland {

void ShowPlatformSpinner(bool show);

// Shows the text of a key over one button. False, and no call follows, when there is no popup to show it in.
bool ShowPlatformNotice(Owner owner, std::string_view key, std::function<void()> onDismissed = {});

}  // namespace farland
