/*
 * Shows the patch notes panel unless the stored date code is today's, which it becomes when the
 * player closes the panel with the toggle on, and holds the caller's callback until that close.
 */
#include "startup/login/patch_note_ui.h"

#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "rules/server_clock.h"

namespace farland {
namespace {

// 1225 for 25 December.
int TodayCode() {
  const DateTime today = Helpers::LocalNow();
  return today.Month() * 100 + today.Day();
}

}  // namespace

FARLAND_COMPONENT(PatchNoteUI);

void PatchNoteUI::ShowWebView(const std::string& /*url*/, std::function<void()> callback) {
  if (SafePlayerPrefs::GetInt(PREFS_DONT_TODAY) != TodayCode()) {
    _Callback = std::move(callback);
    _Base->SetActive(true);
  } else if (callback) {
    callback();
  }
}

void PatchNoteUI::OnClick_Close() {
  _Base->SetActive(false);
  if (_DontShowToday->IsOn()) SafePlayerPrefs::SetInt(PREFS_DONT_TODAY, TodayCode());
  // Emptied before the call, so that a callback which opens the panel again can store a new one.
  if (const auto callback = std::exchange(_Callback, nullptr)) callback();
}

}  // namespace farland
