/*
 * Lets the player choose between two merged servers, numbered 1 and 2. SettingView sorts the
 * characters into one grid for each and preselects a side, SetSelectServerIndex keeps and marks
 * the choice, and the connect button opens a popup whose confirmation sends the number as a
 * request.
 */
#include "startup/login/server_integrated_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"

namespace farland {

FARLAND_COMPONENT(ServerIntegratedListView);
FARLAND_COMPONENT(ServerIntegratedUI);

void ServerIntegratedListView::SettingView(const UserIntegratedCharacterInfoT& info) {
  // A character index without a table row leaves the icon as it was.
  if (const auto row = TableManager::GetUnitCreate(info.CharacterIndex)) {
    VessaAddressableManager::SetImageSprite(_ClassIcon, "atlas_login", row->ClassIconImg);
  }
  _Nick->SetText(info.CharacterNick);
  _Level->SetText(std::to_string(info.CharacterLevel));
}

void ServerIntegratedUI::SettingView(const std::vector<UserIntegratedCharacterInfoT>& characters) {
  _BrawnyGrid->Content().DestroyChildren();
  _CometGrid->Content().DestroyChildren();
  int bestLevel = 0;
  int choice = 0;
  for (const UserIntegratedCharacterInfoT& character : characters) {
    if (character.Integrated != 1 && character.Integrated != 2) continue;
    // The side of the highest level is preselected: 35 on server 1 and 52 on server 2 give 2. A
    // tie keeps the character listed first.
    if (character.CharacterLevel > bestLevel) {
      bestLevel = character.CharacterLevel;
      choice = character.Integrated;
    }
    SceneObject& grid = (character.Integrated == 1 ? _BrawnyGrid : _CometGrid)->Content();
    Instantiate<ServerIntegratedListView>("ui/startup/merged_character", &grid).SettingView(character);
  }
  SetSelectServerIndex(choice);
  OnUI(true);
}

void ServerIntegratedUI::SetSelectServerIndex(int index) {
  _SelectServerIndex = index;
  if (index != 1 && index != 2) return;
  _BrawnyMark->SetActive(index == 1);
  _CometMark->SetActive(index == 2);
}

void ServerIntegratedUI::OnClick_ConnectBtn() {
  std::string server;
  if (_SelectServerIndex == 1) server = ToLocales("Common_130");
  if (_SelectServerIndex == 2) server = ToLocales("Common_131");
  _AcceptInfo->SetText(ToLocales("Common_132", server));
  _AcceptPopup->SetActive(true);
}

void ServerIntegratedUI::OnClick_AcceptPopupOkBtn() {
  // Further taps are dropped until the callback clears the flag; the Ref covers a panel that is
  // gone by then.
  if (std::exchange(_IsReqServer, true)) return;
  NetworkClient::Instance()->ReqSelectIntegratedServer(static_cast<int8_t>(_SelectServerIndex), [self = Ref(this)] {
    if (self) self->_IsReqServer = false;
  });
}

}  // namespace farland
