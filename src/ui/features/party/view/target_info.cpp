/*
 * Shows the selected player and sends what the buttons ask. The field's SelectTarget feeds
 * ShowTargetInfo, which stores the id and decides whether the panel shows; the button handlers
 * then work from what it left behind. Invite, friend, whisper and block requests take the name
 * from the label, while a request to join a party takes the stored id.
 */
#include "ui/features/party/view/target_info.h"

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/chat/view/friend_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/map/battle_scene_controller.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(TargetInfo);

void TargetInfo::OnStart() {
  _HideRoot->SetActive(false);
  // Without a battle at start nothing is subscribed, and the panel stays hidden unless
  // ShowTargetInfo is called directly.
  if (const auto battle = Battle::Instance()) {
    battle->SelectTarget.Subscribe(this, [this](int32_t entityId) { ShowTargetInfo(entityId); });
  }
}

// Only another player shows; in tower mode the panel keeps what it showed.
void TargetInfo::ShowTargetInfo(int32_t entityId) {
  if (const auto scene = BattleSceneController::Instance(); scene && scene->IsTowerMode.Get()) return;
  targetEntityId = entityId;
  const Ref<Unit2D> unit = EntityManager::FindUnit(entityId);
  // An id without a unit, an NPC or the player's own unit hides the panel; the label then keeps
  // the last name.
  const bool shown = unit && !unit->Npc && !unit->IsMyEntity();
  _HideRoot->SetActive(shown);
  if (shown) _TargetName->SetText(unit->NickName);
}

void TargetInfo::OnClick_Party() {
  const auto party = PartyUI::Instance();
  if (!party) return;
  if (PartyManager::Instance()->IsExistparty()) return party->ReqInviteParty(_TargetName->GetText());
  party->ReqSignParty(true, targetEntityId);
}

void TargetInfo::OnClick_Friend() {
  if (const auto friends = FriendUI::Instance()) friends->ReqAddFriend(_TargetName->GetText());
}

void TargetInfo::OnClick_Whisper() {
  if (const auto chat = Chatting::Instance()) chat->OpenWhisperChat(_TargetName->GetText());
}

void TargetInfo::OnClick_Block() {
  const std::string& name = _TargetName->GetText();
  // A refusal carries the message to show and ends the tap before a block request is sent.
  if (const auto refusal = ChatManager::Instance()->BlockRefusal(name)) return ShowMessage(*refusal);
  if (const auto chat = Chatting::Instance()) chat->ReqChatBlock(name, true);
}

}  // namespace farland
