/*
 * Fills friend rows from shared friend records. ShowRecord keeps the record and draws the name and
 * class mark; the friend list's row then adds the on-line state on top.
 */
#include "ui/features/chat/view/friend_list_view.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(FriendListView);
FARLAND_COMPONENT(FriendAlretListView);

void ShowClassMark(Ref<Image> image, int32_t classIndex) {
  VessaAddressableManager::SetImageSprite(std::move(image), "atlas_common", fmt::format("class_{}", classIndex));
}

void FriendRowView::ShowRecord(Shared<FriendInfoData> record) {
  _FriendInfoData = std::move(record);
  _FriendName->SetText(_FriendInfoData->CharNick);
  ShowClassMark(_ClassImg, _FriendInfoData->CharClass);
}

// ShowRecord must run first, because SetIsOnLine reads Answer from the stored record.
void FriendListView::SettingView(Shared<FriendInfoData> record) {
  ShowRecord(std::move(record));
  SetIsOnLine(_FriendInfoData->OnLine);
  _YouConnectImg->SetActive(_FriendInfoData->Answer);
}

// Whether somebody is on line is known only of those who list the player too.
void FriendListView::SetIsOnLine(bool value) {
  // The raw value is kept even when it is not shown: true with Answer false displays "UnKnow", yet
  // IsOnLine() returns true.
  _isOnLine = value;
  const bool answer = _FriendInfoData && _FriendInfoData->Answer;
  _OnLineText->SetKey(!answer ? "UnKnow" : value ? "OnLine" : "OffLine");
  _OnLineText->SetColor(answer && value ? "good" : "muted");
  _OffLineObj->SetActive(answer && !value);
}

}  // namespace farland
