// A row of the party list: what one of the party store's places holds, and the buffs that its member last told.

#include "ui/features/party/view/party_member_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "field/battle.h"
#include "ui/features/character/view/player_data_ui.h"
#include "ui/features/map/view/map_ui.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/framework/buff_slots.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

const std::string kAtlas = "atlas_common";

bool IsBuffKind(TBL::BuffType type) { return type == TBL::BuffType_Buff || type == TBL::BuffType_Buff_Passive; }
bool IsDebuffKind(TBL::BuffType type) {
  return type == TBL::BuffType_DeBuff || type == TBL::BuffType_DeBuff_Passive || type == TBL::BuffType_DeBuff_Penalty;
}

// The callback is kept until the popup is answered, by which time the row may show someone else.
// What it needs should therefore be captured as a copy.
void Confirm(std::string text, std::function<void()> yes) {
  PopupController::Instance()->OnYesOrNotWindow(true, std::move(text), [yes = std::move(yes)](bool answer) {
    if (answer) yes();
  });
}

}  // namespace

FARLAND_COMPONENT(PartyMemberView);

// Looked up again on each call, so the row shows what the store's place holds now and keeps no
// member of its own.
const PartyPlace& PartyMemberView::Place() const { return PartyManager::Instance()->Places().At(_Place); }
PartyPlace& PartyMemberView::Place() { return PartyManager::Instance()->Places().At(_Place); }

bool PartyMemberView::IsMine() const { return !IsEmpty() && MemberName() == UserInfo::Instance()->SelectCharName; }

void PartyMemberView::SettingView(int place) {
  _Place = place;
  SettingMemberView();
}

void PartyMemberView::SettingMemberView() {
  // The row is used again for whatever its place comes to hold, so it first goes back to a plain
  // state: buffs folded, icons hidden, menu closed. _LastBuffInfos is kept, and the icons come
  // back with the next UpdateBuff.
  isBuffToggle = false;
  _PartyBuffToggleBtn->Object().SetLocalRotation(Quat(1, 0, 0, 0));
  _PartyBuffToggleBtn->Object().SetActive(false);
  for (const auto& slot : _BuffSlotViews) slot->Object().SetActive(false);
  for (const auto& slot : _DeBuffSlotViews) slot->Object().SetActive(false);
  HideMenuProcess();
  _InviteReceiveObj->SetActive(false);

  const PartyPlace& place = Place();
  if (!place.IsEmpty()) {
    const PartyMemberInfo& member = *place.Member;
    const bool sentInvitation = member.State == PartyMemberInfo::kInvitation;
    // Of the three panels at most one is on: the member, the invitation sent, or the button that
    // invites. An empty place that is not the inviting one shows none of them, which is why each
    // path sets all three.
    _PartyMember->SetActive(!sentInvitation);
    _InviteReqObj->SetActive(sentInvitation);
    _InviteParty->SetActive(false);
    if (sentInvitation) {
      _ReqInviteName->SetText(member.MemberName);
    } else {
      OnOnLine(member.Online);
      _MemberName->SetText(member.MemberName);
    }
    // Comes after HideMenuProcess, which switches the icon on from the character index alone. This
    // also hides it when the tables have no row for that index.
    SetClassIcon();
    return;
  }
  _ReqInviteName->SetText("");
  _Number->SetText("");
  // The object's name is the place's key, by which PartyUI::AllHideMemberMenu tells rows apart.
  // For a member, ChangeNumber sets it.
  Object().SetName(place.Key);
  _PartyMember->SetActive(false);
  _InviteReqObj->SetActive(false);
  _InviteParty->SetActive(place.IsInvite);
}

void PartyMemberView::SetClassIcon() {
  const int32_t character = Record()->CharacterIndex;
  // Indexes below 1 stand for no character and are not looked up. The icon is then hidden, so the
  // sprite of an earlier member cannot show through.
  const auto row = character >= 1 ? TableManager::GetUnitCreate(character) : nullptr;
  _ClassImg->Object().SetActive(static_cast<bool>(row));
  if (row) VessaAddressableManager::SetImageSprite(_ClassImg, kAtlas, row->ClassIconImg);
}

void PartyMemberView::OnOnLine(bool online) {
  // Offline members are dimmed: the name to an alpha of 0.3 and the number to 80 of 255, about
  // 0.31, so both look alike.
  _MemberName->SetColor(Color{1, 1, 1, online ? 1.0f : 0.3f});
  _NumberImg->SetColor(Color::Bytes(255, 255, 255, online ? 255 : 80));
}

void PartyMemberView::ChangeNumber() {
  const PartyMemberInfo& member = *Record();
  const int32_t number = member.Number;
  Object().SetName(Place().Key);
  // The unit may not be present, or may have no title yet; the other displays below are still told
  // the number.
  if (const auto unit = UnitNamed(MemberName()); unit && unit->TitleUI()) {
    if (!IsEmpty()) unit->TitleUI()->SetPartyNumber(number);
  }
  // Number 3 gives common_icon_partynumber_03. Outside 1 to 5 the sprite stays as it is, while the
  // maps and the player panel get the number all the same.
  if (number >= 1 && number <= 5) {
    VessaAddressableManager::SetImageSprite(_NumberImg, kAtlas, fmt::format("common_icon_partynumber_0{}", number));
  }
  if (const auto minimap = MiniMapUI::Instance()) minimap->UpdatePartyNumber(member, number);
  if (const auto map = MapUI::Instance()) map->UpdatePartyNumber(member, number);
  if (const auto panel = PlayerDataUI::Instance()) panel->SetPartyNumber(member, number);
}

// -- The menu

void PartyMemberView::HideMenuProcess() {
  _PartyMemberBtn->SetInteractable(true);
  _ClassImg->Object().SetActive(Record()->CharacterIndex >= 1);
  _ClassImgBg->SetActive(true);
  _HiddenMenu->SetActive(false);
  _DisplayMenu->SetActive(true);
  _BuffListObj->SetActive(true);
  _NumberImg->Object().SetActive(true);
  // The flag is kept in the store's place, not in the row, and OnClick_PartyMemberBtn reads it to
  // decide whether a tap opens or closes.
  Place().isOpenHiddenMenu = false;
}

void PartyMemberView::ClickMenuProcess() {
  // If the player's standing allows none of the actions on this member, the menu is folded instead
  // of opening empty.
  if (!PartyMenu::Of(PartyManager::Instance()->IsPartyMaster(), IsMine()).Any()) return HideMenuProcess();
  // The button stays live so that a second tap can close the menu, unlike in MyMenuProcess.
  _PartyMemberBtn->SetInteractable(true);
  _ClassImgBg->SetActive(true);
  _HiddenMenu->SetActive(true);
  _BuffListObj->SetActive(false);
  Place().isOpenHiddenMenu = true;
  ShowMenuButtons();
}

void PartyMemberView::MyMenuProcess() {
  // The player's own row keeps its menu open in place of the usual display. With the button off, a
  // tap cannot fold it.
  _PartyMemberBtn->SetInteractable(false);
  _ClassImg->Object().SetActive(false);
  _ClassImgBg->SetActive(false);
  _DisplayMenu->SetActive(false);
  _BuffListObj->SetActive(false);
  _NumberImg->Object().SetActive(false);
  _HiddenMenu->SetActive(true);
  Place().isOpenHiddenMenu = true;
  ShowMenuButtons();
}

void PartyMemberView::ShowMenuButtons() {
  // Worked out from the same two facts as in ClickMenuProcess, so a menu opened there has at least
  // one button on.
  const PartyMenu menu = PartyMenu::Of(PartyManager::Instance()->IsPartyMaster(), IsMine());
  _OutBtn->Object().SetActive(menu.Leave);
  _SettingBtn->Object().SetActive(menu.Settings);
  _BanBtn->Object().SetActive(menu.Kick);
  _DelegateBtn->Object().SetActive(menu.Delegate);
}

void PartyMemberView::OnClick_PartyMemberBtn() {
  if (Place().isOpenHiddenMenu) {
    HideMenuProcess();
  } else {
    // The other rows are folded first, so that only this menu is open besides the player's own.
    if (const auto party = PartyUI::Instance()) party->AllHideMemberMenu(*this);
    ClickMenuProcess();
  }
  // A tap also picks the member's unit as the battle's clicked one, whether the menu has just
  // opened or closed. Without a unit or a battle nothing is picked.
  if (const auto unit = UnitNamed(MemberName())) {
    if (const auto battle = Battle::Instance()) battle->SetClickUnit(unit);
  }
}

void PartyMemberView::OnClick_BanBtn() {
  if (IsEmpty()) return;
  // The name is copied now, so the answer acts on the member who was asked about even if the row
  // has changed since. The panel is looked up again on the answer because it may be gone by then.
  Confirm(ToLocales("SystemMsg_Guild_Kick_Confirm", MemberName()), [name = MemberName()] {
    if (const auto party = PartyUI::Instance()) party->ReqKickParty(name);
  });
}

void PartyMemberView::OnClick_DelegateBtn() {
  if (IsEmpty()) return;
  Confirm(ToLocales("Party_Delegation_Message", MemberName()), [name = MemberName()] {
    if (const auto party = PartyUI::Instance()) party->ReqDelegateParty(name);
  });
}

void PartyMemberView::OnClick_OutBtn() {
  Confirm(ToLocales("Party_CharLogout_Msg_02"), [] {
    if (const auto party = PartyUI::Instance()) party->ReqLeaveParty();
  });
}

void PartyMemberView::OnClick_SettingBtn() {
  if (const auto party = PartyUI::Instance()) party->OnPartySettingWindow(true);
}

void PartyMemberView::OnClick_InvitePartyBtn() {
  if (const auto party = PartyUI::Instance()) party->OpenInvitePartyWindow(true);
}

void PartyMemberView::OnClick_ReqInviteCancelBtn() {
  // A negative InviteIndex means that there is no invitation to act on, so nothing is sent.
  if (const auto party = PartyUI::Instance(); party && Record()->InviteIndex >= 0) {
    party->ReqInviteCancel(Record()->InviteIndex);
  }
}

void PartyMemberView::OnClick_ReceiveOkBtn() {
  if (const auto party = PartyUI::Instance(); party && Record()->InviteIndex >= 0) {
    party->ReqInviteAccept(Record(), true);
  }
}

void PartyMemberView::OnClick_ReceiveRefuseBtn() {
  if (const auto party = PartyUI::Instance(); party && Record()->InviteIndex >= 0) {
    // Copied before the refusal goes out, because Record() reads the place afresh each time and
    // might not give the same invitation afterwards.
    const int32_t inviteIndex = Record()->InviteIndex;
    party->ReqInviteAccept(Record(), false);
    PartyManager::Instance()->DeletePartyReq(inviteIndex);
  }
}

// -- Buffs and bars

void PartyMemberView::OnClick_PartyBuffToggleBtn() {
  isBuffToggle = !isBuffToggle;
  _Turning = RotateTo(_PartyBuffToggleBtn->Object(), Vec3(0, 0, isBuffToggle ? 180 : 0), 0.2f);
}

void PartyMemberView::UpdateBuff(const std::vector<FarlandProtocol::BattleBuffInfoT>& battleBuffInfos,
                                 bool lastUpdate) {
  // With lastUpdate set, the list passed in is ignored and the buffs last told are drawn again.
  if (!lastUpdate) _LastBuffInfos = battleBuffInfos;
  ShowBuffs();
}

void PartyMemberView::ShowBuffs() {
  // All slots are switched off first because the loop below takes an inactive slot to be a free
  // one. Icons left on would keep their slots and push new ones out.
  for (const auto& slot : _BuffSlotViews) slot->Object().SetActive(false);
  for (const auto& slot : _DeBuffSlotViews) slot->Object().SetActive(false);
  viewBuffCount = viewDeBuffCount = 0;
  viewBuffLimit = viewDeBuffLimit = false;
  for (const auto& buff : _LastBuffInfos) {
    const auto row = TableManager::GetApplyAbility(buff.BuffIndex);
    // Skipped before anything is counted, so a buff without a party icon neither uses up the limit
    // nor brings up the toggle button.
    if (!row || !row->IsPartyViewIcon) continue;
    const bool isBuff = IsBuffKind(row->BuffType);
    if (!isBuff && !IsDebuffKind(row->BuffType)) continue;
    // Buffs and debuffs have their own slots, counts and limits, so many of one kind cannot crowd
    // out the other.
    const Controls<BuffSlotView>& slots = isBuff ? _BuffSlotViews : _DeBuffSlotViews;
    int& shown = isBuff ? viewBuffCount : viewDeBuffCount;
    bool& limited = isBuff ? viewBuffLimit : viewDeBuffLimit;
    const auto free =
        std::ranges::find_if(slots, [](const Ref<BuffSlotView>& slot) { return !slot->Object().ActiveSelf(); });
    // Tested before the fold limit: with no slot left, unfolding could not show this buff either,
    // so it does not count as held back.
    if (free == slots.end()) continue;
    // Folded, three buffs and one debuff show two buffs and the debuff. The third buff only sets
    // viewBuffLimit, which brings up the button to unfold.
    if (!isBuffToggle && shown >= BuffLimitCount) {
      limited = true;
      continue;
    }
    (*free)->Object().SetActive(true);
    (*free)->InitBuff(buff.BuffIndex, buff.BuffTime, buff.OverlapCount, buff.LifeCount);
    ++shown;
  }
  CheckBuffBtn();
}

void PartyMemberView::CheckBuffBtn() {
  const int most = std::max(viewBuffCount, viewDeBuffCount);
  // The limit flags are set only while folded, so once unfolded the counts decide. The 3 is one
  // more than BuffLimitCount: with two icons or fewer of each kind there is nothing to fold. The
  // two numbers have to change together.
  const bool shown = isBuffToggle ? most >= 3 : viewBuffLimit || viewDeBuffLimit;
  SceneObject& button = _PartyBuffToggleBtn->Object();
  button.SetActive(shown);
}

void PartyMemberView::UpdateHpMp(int32_t nowHp, int32_t maxHp, int32_t nowMp, int32_t maxMp) {
  // A maximum of 0 reads as an empty bar.
  _HpBar->SetValue(nowHp, maxHp);
  _MpBar->SetValue(nowMp, maxMp);
}

}  // namespace farland
