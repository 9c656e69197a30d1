// The prison button of the PvP window, its countdown, and the escape and end popups.

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/clock.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/pvp/view/pvp_ui.h"
#include "world/map/battle_scene_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Runs the prison countdown and the popup that buys an early way out. The setup stores the end of
// the term and reads the item count; each check then takes the clock from that end, redraws the
// time and works out the price again, since the price depends on the time left. Once the time has
// run out, the popup gives way to the end panel, whose button ends the term.
constexpr Color kEnough = Color::Bytes(255, 255, 255);
constexpr Color kShort = Color::Bytes(255, 0, 0);

int32_t ParoleItem() { return static_cast<int32_t>(TableManager::Vars()->PVP_Prison_ParoleItemIndex); }

}  // namespace

// The popup is filled before the button appears, so a first tap finds its values ready. Taking the
// button away closes both panels directly, without the closing sound.
void PvpUI::CheckPrison(bool value) {
  if (value) SettingEscapePrisonWindow();
  _PrisonBtnBase->SetActive(value);
  if (!value) {
    _PrisonPopupObj->SetActive(false);
    _PrisonEndObj->SetActive(false);
  }
}

void PvpUI::SettingEscapePrisonWindow() {
  // Held as a moment on the unscaled clock: CheckPrisonTime subtracts Clock::UnscaledNow() from it
  // to get the seconds left.
  _endPrisonTime = Helpers::GetRemainSecondByEndTime(PvpManager::Instance()->PrisonEndDate);
  _PrisonRemainTime->SetText(Helpers::DrawRemainTime(_prisonRemainTime));
  if (const auto item = TableManager::GetItem(ParoleItem())) {
    VessaAddressableManager::SetImageSprite(_NeedCostIcon, "atlas_item", item->IconImgName);
    VessaAddressableManager::SetImageSprite(_HaveCostIcon, "atlas_item", item->IconImgName);
  }
  // Has to be read before ShowParolePrice, which compares the price with this stored count and
  // does not ask the ItemManager itself.
  _havePrisonItemCount = ItemManager::Instance()->GetItemCountByIndex(ParoleItem());
  ShowParolePrice();
  _HaveCost->SetText(Helpers::DrawNumber(_havePrisonItemCount));
}

void PvpUI::ShowParolePrice() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  _needPrisonItemCount = ParolePrice(_prisonRemainTime, vars.PVP_Prison_ParoleTime, vars.PVP_Prison_ParoleItemCnt);
  _NeedCost->SetText(Helpers::DrawNumber(_needPrisonItemCount));
  // An exact match is enough: with a price of 3, holding 3 leaves the count white and the button
  // usable, while holding 2 turns the count red and the button off.
  const bool enough = _havePrisonItemCount >= _needPrisonItemCount;
  _HaveCost->SetColor(enough ? kEnough : kShort);
  _PrisonEscapeBtn->SetInteractable(enough);
}

void PvpUI::CheckPrisonTime() {
  _prisonRemainTime = _endPrisonTime - Clock::UnscaledNow();
  // Exactly 0 still counts as time left. Below 0 the function returns before the price is
  // refreshed, and each further check opens the end panel again, which changes nothing once it is
  // open.
  if (_prisonRemainTime < 0) {
    _RemainTimeShow->SetText("0");
    _PrisonRemainTime->SetText("0");
    return OpenPrisonEnd();
  }
  const std::string left = Helpers::DrawRemainTime(_prisonRemainTime);
  _RemainTimeShow->SetText(left);
  _PrisonRemainTime->SetText(left);
  ShowParolePrice();
}

void PvpUI::OpenPrisonEnd() {
  OnClick_PrisonEscapeCancelBtn();
  _PrisonEndObj->SetActive(true);
}

// The popup's back-key entry comes and goes with the popup itself (BackKeyCloses in its layout), however it closes.
void PvpUI::OnClick_PrisonEscapeOpenBtn() {
  SettingEscapePrisonWindow();
  _PrisonPopupObj->SetActive(true);
  SoundManager::PlayUISound("sfx_ui_open_popup", "sfx_ui_open_popup");
}

void PvpUI::OnClick_PrisonEscapeCancelBtn() {
  // OpenPrisonEnd and the escape button come through here too, so the sound depends on the popup
  // really being open; otherwise every check after the end would play it.
  if (_PrisonPopupObj->ActiveSelf()) SoundManager::PlayUISound("sfx_ui_close_popup", "sfx_ui_close_popup");
  _PrisonPopupObj->SetActive(false);
}

void PvpUI::OnClick_PrisonEscapeBtn() {
  OnClick_PrisonEscapeCancelBtn();
  // The price last worked out decides the kind of request: above 0 the item is spent, and at 0 the
  // term is reported as over.
  PvpManager::Instance()->ReqEscapePrison(
      static_cast<int8_t>(_needPrisonItemCount > 0 ? FarlandProtocol::PVP_PRISON_ESCAPE_TYPE::USE_ITEM
                                                   : FarlandProtocol::PVP_PRISON_ESCAPE_TYPE::TIME_OVER));
}

// The button goes at once; a refusal gives it back (PvpManager::EscapeRefused).
void PvpUI::OnClick_PrisonEndBtn() {
  PvpManager::Instance()->EndPrisonTerm();
  _PrisonEndObj->SetActive(false);
}

}  // namespace farland
