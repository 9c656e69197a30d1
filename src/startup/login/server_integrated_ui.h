/*
 * Shows two lists of characters side by side and holds the player's choice between them as an
 * index. The two select buttons put 1 or 2 through SetSelectServerIndex, the setter that callers
 * can use too, and SelectServerIndex gives the value back. Closing the window and cancelling the
 * popup only switch objects off, so neither one changes the index.
 */
#pragma once

#include <vector>

#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "protocol/messages/character_records.h"

namespace farland {

class ServerIntegratedListView : public Component {
 public:
  void SettingView(const UserIntegratedCharacterInfoT& info);

 private:
  Control<Image> _ClassIcon{this, "ClassIcon"};
  Control<Text> _Nick{this, "Nick"};
  Control<Text> _Level{this, "Level"};
};

// On a server that was made of two, asks which one's characters the account keeps.
class ServerIntegratedUI : public SingletonClassWithoutDontDestroy<ServerIntegratedUI> {
 public:
  // Opens it with the server of the highest character chosen.
  void SettingView(const std::vector<UserIntegratedCharacterInfoT>& characters);
  // Switches only the Base object: the chosen index and _IsReqServer keep their values while it is
  // hidden.
  void OnUI(bool show) { _Base->SetActive(show); }

  // 1 or 2; 0 while nothing is chosen.
  int SelectServerIndex() const { return _SelectServerIndex; }
  void SetSelectServerIndex(int index);

  // The confirmation is on its way.
  bool _IsReqServer = false;

 private:
  void OnClick_SelectBrawnyBtn() { SetSelectServerIndex(1); }
  void OnClick_SelectCometBtn() { SetSelectServerIndex(2); }
  void OnClick_ConnectBtn();
  void OnClick_CloseBtn() { OnUI(false); }
  void OnClick_AcceptPopupCancelBtn() { _AcceptPopup->SetActive(false); }
  void OnClick_AcceptPopupOkBtn();

  // The string is the name a control goes by, and it can differ from the field's: _AcceptOk is
  // bound as "AcceptPopupOkBtn".
  Control<SceneObject> _Base{this, "Base"};
  Control<ScrollView> _BrawnyGrid{this, "BrawnyGrid"};
  Control<ScrollView> _CometGrid{this, "CometGrid"};
  Control<SceneObject> _BrawnyMark{this, "BrawnyMark"};
  Control<SceneObject> _CometMark{this, "CometMark"};
  Control<Button> _SelectBrawnyBtn{this, "SelectBrawnyBtn", &ServerIntegratedUI::OnClick_SelectBrawnyBtn};
  Control<Button> _SelectCometBtn{this, "SelectCometBtn", &ServerIntegratedUI::OnClick_SelectCometBtn};
  Control<Button> _ConnectBtn{this, "ConnectBtn", &ServerIntegratedUI::OnClick_ConnectBtn};
  Control<Button> _CloseBtn{this, "CloseBtn", &ServerIntegratedUI::OnClick_CloseBtn};
  Control<SceneObject> _AcceptPopup{this, "AcceptPopup"};
  Control<Text> _AcceptInfo{this, "AcceptInfo"};
  Control<Button> _AcceptCancel{this, "AcceptPopupCancelBtn", &ServerIntegratedUI::OnClick_AcceptPopupCancelBtn};
  Control<Button> _AcceptOk{this, "AcceptPopupOkBtn", &ServerIntegratedUI::OnClick_AcceptPopupOkBtn};
  // Starts at 1 and not at the 0 of no choice, so a caller that asks before anything was set gets
  // the first server.
  int _SelectServerIndex = 1;
};

}  // namespace farland
