#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/ref.h"

// The platform's use of the global popup, which may not exist yet.
namespace farland {

void ShowPlatformSpinner(bool show);

// Shows the text of a key over one button. False, and no call follows, when there is no popup to show it in.
bool ShowPlatformNotice(Owner owner, std::string_view key, std::function<void()> onDismissed = {});

// A screen that can say why a request failed and offer to send it again or to leave the game: the title, where nothing
// else would lead on. `retry` sends the request again.
using FailureQuestion = std::function<void(std::string text, std::function<void()> retry)>;
void OfferFailureQuestion(Owner screen, FailureQuestion ask);
// False, and no call follows, while no screen offers the question.
bool AskAboutFailedRequest(Owner owner, std::string text, std::function<void()> retry);

}  // namespace farland
