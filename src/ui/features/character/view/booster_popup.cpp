/*
 * Shows the current boost level and a help page with its bands. OnStart subscribes to two
 * observables of the top menu, one for visibility and one for the boost value, and wires the
 * buttons. Each new value picks a table row that fills the popup and the menu's icon, while the
 * help lines are filled once from fixed rows.
 */
#include "ui/features/character/view/booster_popup.h"

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/window_sounds.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// The rows that the help page lists, one band a line.
constexpr uint32_t kHelpRows[]{102, 103, 104, 105};

void PlaySound(const char* sound) { SoundManager::PlayUISound(sound, sound); }

}  // namespace

FARLAND_COMPONENT(BoosterPopup);

void BoosterPopup::OnStart() {
  TopMenuController::BoosterPopupShown().Subscribe(this, [this](bool shown) { OnUI(shown); });
  TopMenuController::Booster().Subscribe(this, [this](int64_t boost) { SettingBooster(boost); });
  const SceneObject& popup = Object();
  // The button asks the menu to close instead of calling OnUI, so the menu's own shown state does
  // not fall behind the popup.
  popup.Find("CloseBooster")->Get<Button>()->Clicked.Subscribe(this, [] {
    TopMenuController::Instance()->CloseBoosterPopup();
  });
  popup.Find("BoosterShop")->Get<Button>()->Clicked.Subscribe(this, [] {
    TopMenuController::Instance()->OnClick_LinkShop();
  });
  _BoosterHelpBtn->Clicked.Subscribe(this, [this] { OnHelp(true); });
  popup.Find("CloseBoosterHelp")->Get<Button>()->Clicked.Subscribe(this, [this] { OnHelp(false); });
  SettingBoosterHelp();
}

void BoosterPopup::SettingBooster(int64_t booster) {
  // Without a row for this level the popup and the menu's icon stay as they were, but the
  // character's bless data is still set below.
  if (const auto row = TableManager::GetSystemBoost(TableManager::GetSystemBoostLevelIndex(booster))) {
    // From here `booster` means the popup's object and hides the amount, which the row lookup has
    // already used.
    const SceneObject& booster = *_BoosterBase;
    booster.Find("BoosterTitle")->Get<Text>()->SetText(ToLocales("Booster_Name", row->Level));
    if (const auto menu = TopMenuController::Instance()) menu->ChangeBoosterImg(row->IconFileName);
    booster.Find("BoosterExp")->Get<Text>()->SetText(fmt::format("{}%", row->AddExpPer));
    booster.Find("BoosterDrop")
        ->Get<Text>()
        ->SetColor(row->IsAddDrop ? Color::Bytes(250, 240, 200) : ThemeColor("muted"));
  }
  if (const auto character = CharacterInfo::Instance()) character->SetBlessAblilityData();
}

// A band without a row keeps its line as the layout has it: hidden. Without any, there is no help to offer.
void BoosterPopup::SettingBoosterHelp() {
  bool any = false;
  // The shorter of the two lists sets the end: with 3 lines in the layout, rows 102 to 104 are
  // shown and 105 is left out.
  for (int line = 0; line < std::min<int>(_HelpLines.Count(), std::size(kHelpRows)); ++line) {
    const auto row = TableManager::GetSystemBoost(kHelpRows[line]);
    if (!row) continue;
    any = true;
    SceneObject& texts = *_HelpLines[line];
    texts.SetActive(true);
    texts.Find("Range")->Get<Text>()->SetText(fmt::format("{} ~ {}", row->BoostMin, row->BoostMax));
    texts.Find("Gain")->Get<Text>()->SetText(fmt::format("{}%", row->AddExpPer));
    texts.Find("Drop")->Get<Text>()->SetText(ToLocales(row->IsAddDrop ? "Booster_Tooltip_4" : "Booster_Tooltip_3"));
  }
  _BoosterHelpBtn->Object().SetActive(any);
}

void BoosterPopup::OnUI(bool value) {
  // The shown state is read before SetActive changes it, so hiding a popup that is already hidden
  // makes no sound.
  if (value) {
    PlaySound(kOpenPopupSound);
  } else if (IsShown()) {
    PlaySound(kClosePopupSound);
  }
  _BoosterBase->SetActive(value);
}

void BoosterPopup::OnHelp(bool value) {
  if (value) {
    PlaySound(kOpenPopupSound);
  } else if (_BoosterHelp->ActiveSelf()) {
    PlaySound(kClosePopupSound);
  }
  // Locked while the page is open, so a second press cannot replay the opening sound.
  _BoosterHelpBtn->SetInteractable(!value);
  _BoosterHelp->SetActive(value);
}

}  // namespace farland
