#include "platform/player_prompts.h"

#include "data/tables/locale_text.h"
#include "engine/scene/engine.h"
#include "foundation/offered.h"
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

namespace {

struct OfferedFailureQuestion : Offered<FailureQuestion> {};

}  // namespace

void OfferFailureQuestion(Owner screen, FailureQuestion ask) {
  EngineLocal<OfferedFailureQuestion>().Set(std::move(screen), std::move(ask));
}

bool AskAboutFailedRequest(Owner owner, std::string text, std::function<void()> retry) {
  const auto* ask = EngineLocal<OfferedFailureQuestion>().Get();
  if (!ask) return false;
  (*ask)(std::move(text), [owner, retry = std::move(retry)] {
    if (owner && retry) retry();
  });
  return true;
}

}  // namespace farland
