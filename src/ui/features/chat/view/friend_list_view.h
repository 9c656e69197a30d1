#pragma once

#include <cstdint>
#include <string>

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"

namespace farland {

// The class mark of a character: the same picture in a friend row and in the found-player page.
void ShowClassMark(Ref<Image> image, int32_t classIndex);

// What both kinds of friend row share. A row holds the store's own record, so an update in place shows on the next
// SettingView.
class FriendRowView : public Component {
 public:
  const Shared<FriendInfoData>& Record() const { return _FriendInfoData; }
  const std::string& Nick() const { return _FriendInfoData->CharNick; }
  void ShowSelected(bool value) { _SelectObj->SetActive(value); }

 protected:
  void ShowRecord(Shared<FriendInfoData> record);

  Shared<FriendInfoData> _FriendInfoData;
  Control<Image> _ClassImg{this, "ClassImg"};
  Control<Text> _FriendName{this, "FriendName"};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
};

// A friend, with whether they list the player too and, if so, whether they are on line. A tap selects it.
class FriendListView : public FriendRowView {
 public:
  void SettingView(Shared<FriendInfoData> record);
  bool IsOnLine() const { return _isOnLine; }
  void SetIsOnLine(bool value);

 private:
  bool _isOnLine = false;
  Control<SceneObject> _YouConnectImg{this, "YouConnectImg"};
  Control<SceneObject> _OffLineObj{this, "OffLineObj"};
  Control<Text> _OnLineText{this, "OnLineText"};
};

// An entry of the alert list. It takes no taps.
class FriendAlretListView : public FriendRowView {
 public:
  void SettingView(Shared<FriendInfoData> record) { ShowRecord(std::move(record)); }
};

}  // namespace farland
