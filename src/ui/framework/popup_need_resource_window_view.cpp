/*
 * Fills the window with the price and what the player owns, then leaves the sliding to the
 * open-close manager. The callback is stored on opening and taken out on acceptance, so it can run
 * once at most for each opening.
 */
#include "ui/framework/popup_need_resource_window_view.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/locale_text.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/framework/menu_open_close_manager.h"

namespace farland {

FARLAND_COMPONENT(PopupNeedResourceWindowView);

void PopupNeedResourceWindowView::SetPopupWindowView(std::string msg, const std::string& needResourceImgName,
                                                     int64_t needResource, int64_t haveResource,
                                                     std::function<void(bool)> callback) {
  _Message->SetText(std::move(msg));
  _Callback = std::move(callback);
  VessaAddressableManager::SetImageSprite(_NeedResourceIcon, "atlas_item", needResourceImgName);
  VessaAddressableManager::SetImageSprite(_HaveResourceIcon, "atlas_item", needResourceImgName);
  _NeedResource->SetText(needResource == 0 ? ToLocales("Common_99") : Helpers::DrawNumber(needResource));
  _HaveResource->SetText(haveResource == 0 ? "0" : Helpers::DrawNumber(haveResource));
  // Has to follow both `SetText` calls, because it measures the new texts.
  LineUpFigures();

  // Owning exactly the price is enough: 5 of 5 can be accepted, while 4 of 5 disables the button
  // and turns the figure red.
  const bool affordable = haveResource >= needResource;
  _Button_Accept->SetInteractable(affordable);
  _HaveResource->SetColor(affordable ? kWhite : Color{1, 0, 0});
  SetActive(true);
  // This callback is for displacement by another panel, where no closing slide runs to hide the
  // object.
  _openCloseManager->OpenMenu([this] { SetActive(false); });
}

// Both figures take the wider one's width and keep to its right edge, so that the two icons stand in one column.
void PopupNeedResourceWindowView::LineUpFigures() {
  const float width = std::max(_NeedResource->PreferredWidth(), _HaveResource->PreferredWidth());
  _NeedResource->Transform().SetWidth(width);
  _HaveResource->Transform().SetWidth(width);
}

void PopupNeedResourceWindowView::OffPopupWindowView() {
  if (ActiveSelf()) _openCloseManager->CloseMenu([this] { SetActive(false); });
}

void PopupNeedResourceWindowView::OnClick_Button_Accept() {
  // Taken first, so that a second tap while it fades spends nothing more.
  const auto callback = std::exchange(_Callback, nullptr);
  // Closing comes before the callback, so a callback that opens this window again does not have it
  // closed right after.
  OffPopupWindowView();
  if (callback) callback(true);
}

}  // namespace farland
