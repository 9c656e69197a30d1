/*
 * Fills a row of the party search with the master's name, the head count and one class icon for
 * each member, which PartyClassIconView draws from the common atlas.
 */
#include "ui/features/party/view/party_search_view.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "protocol/messages/party_records.h"

namespace farland {

FARLAND_COMPONENT(SearchPartyView);
FARLAND_COMPONENT(PartyClassIconView);

void SearchPartyView::SettingView(const FarlandProtocol::FindPartyInfoT& info) {
  _PartyTitle->SetText(info.MasterName);
  // The count is the length of the class list, so three entries read (3/5).
  _PartyCount->SetText(fmt::format("({}/5)", info.CharIndexList.size()));
  std::vector<std::string> icons;
  for (const int32_t classIndex : info.CharIndexList) icons.push_back(fmt::format("common_icon_Class_{}", classIndex));
  _PartyGrid.Show(icons);
}

void SearchPartyView::ShowSelected(bool value) { _SelectObj->SetActive(value); }

void PartyClassIconView::SettingView(const std::string& imgName) {
  VessaAddressableManager::SetImageSprite(_Img, "atlas_common", imgName);
}

}  // namespace farland
