// The info tab, the donation window and the attendance rewards.

#include "ui/features/guild/view/guild_info.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/mail_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "protocol/messages/guild_level.h"
#include "rules/number_texts.h"
#include "support/strings.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_main.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/guild/view/guild_views.h"
#include "ui/features/guild/view/guild_war.h"
#include "ui/features/party/view/ranking_ui.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/map/battle_scene_controller.h"

namespace farland {

FARLAND_COMPONENT(GuildUI_Info);
FARLAND_COMPONENT(GuildDonationSlot);
FARLAND_COMPONENT(GuildUI_Donation);
FARLAND_COMPONENT(GuildRewardCell);
FARLAND_COMPONENT(GuildAttendanceSlot);
FARLAND_COMPONENT(GuildUI_AttendanceReward);

namespace {

GuildManager& Guild() { return *GuildManager::Instance(); }

// An item entry of the tables: "index:kind:count".
struct ItemEntry {
  uint32_t index = 0;
  std::string count;
};

// "7:1:250" gives index 7 and count "250"; the middle field is dropped. A missing or unreadable
// index stays 0, and a missing count stays empty.
ItemEntry ParseEntry(std::string_view entry) {
  const std::vector<std::string> fields = Split(entry, ':');
  ItemEntry parsed;
  if (!fields.empty()) std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), parsed.index);
  if (fields.size() > 2) parsed.count = fields[2];
  return parsed;
}

// The count is held as text because the reward cells print it as it stands; only the donation
// slots need the number. Empty or unreadable text gives 0.
uint32_t CountOf(const ItemEntry& entry) {
  uint32_t count = 0;
  std::from_chars(entry.count.data(), entry.count.data() + entry.count.size(), count);
  return count;
}

// An index without an item row leaves the image with the sprite it had.
void SetItemIcon(uint32_t itemIndex, Ref<Image> image) {
  if (const auto item = TableManager::GetItem(itemIndex)) {
    VessaAddressableManager::SetImageSprite(std::move(image), "atlas_item", item->IconImgName);
  }
}

}  // namespace

// The info tab.

void GuildUI_Info::OnStart() {
  GuildManager& guild = Guild();
  // The signal carries no record, so the texts are read again from the one that Open kept, which
  // is null until the first opening.
  guild.GuildChanged.Subscribe(this, [this] {
    if (!_guildInfo) return;
    SetGuildExp();
    ShowMemberCount();
    SetAttendanceMemberCount();
    _Introduce_DetailText->SetText(_guildInfo->Introduce);
    _Notice_DetailText->SetText(_guildInfo->Notice);
    SetGuildMarkSprite(_guildInfo->Emblem, _GuildMark);
  });
  // A member who joins or goes while the card shows changes its head count.
  guild.GetGuildMemberInfoDictionary().CountChanged.Subscribe(this, [this](int) {
    if (_guildInfo) ShowMemberCount();
  });
  guild.MemberChanged.Subscribe(this, [this](const Shared<CGuildMemberInfo>& member) {
    // Other members' changes are ignored; the player's own goes through SetDonationCount, so an
    // open donation window follows it too.
    if (member->CharNick == GuildHelper::MyName()) SetDonationCount(member->DonateCount);
  });
  // Counts only while the main view shows, whichever tab.
  Every(this, 1, [this] {
    if (Object().Parent() && Object().Parent()->ActiveInHierarchy()) UpdateTime();
  });
}

// A null guild leaves the tab as it was. The record is shared rather than copied, so later changes
// made in place are seen when the labels are drawn again.
void GuildUI_Info::Open(Shared<CGuildInfo> guildInfo) {
  if (!guildInfo) return;
  _guildInfo = std::move(guildInfo);
  // The next request for the guild's points comes a full interval after opening.
  expAccmulateTime = 0;
  _GuildName->SetText(_guildInfo->GuildName);
  _GuildLevelCount->SetText(std::to_string(_guildInfo->GuildLevel));
  _Introduce_DetailText->SetText(_guildInfo->Introduce);
  _Notice_DetailText->SetText(_guildInfo->Notice);
  if (const auto me = Guild().MyMemberInfo()) SetDonationCount(me->DonateCount);
  ShowMemberCount();
  SetGuildMarkSprite(_guildInfo->Emblem, _GuildMark);
  _GuildExpTooltip->SetActive(false);
  _Toggle_Enemy->SetOnSilently(true);
  // Called outright, so the enemy list is shown and opened at each opening of the tab, even if its
  // toggle was already on.
  OnValueChanged_Toggle_Enemy(true);
  SetGuildExp();
  SetAttendanceMemberCount();
  ReqGuildAttendance();
  // SetDonationCount draws this too, but it is skipped above when the player has no member record.
  SetGuildZen();
}

// NextExp is used as the points at which the level starts, and NeedExp as the length of the level.
// With NextExp 1000 and NeedExp 500, 1200 points give a bar of 0.4 and "200/500".
GuildExpShown GuildExpOf(int32_t guildPoint, const TBL::FLM_Guild::GuildLevel* level) {
  // Both sides are widened to signed 64 bits, so points below the start give a negative difference
  // instead of wrapping around.
  const int64_t progress = level ? int64_t{guildPoint} - int64_t{level->NextExp} : 0;
  // Testing NeedExp for 0 here also keeps the division below from dividing by zero. A guild
  // exactly at the level's start shows "0%", not "0/500".
  if (!level || level->NeedExp == 0 || progress == 0) return {0, "0%"};
  // Points below the level's start show as none rather than as a huge number.
  return {static_cast<float>(progress) / static_cast<float>(level->NeedExp),
          fmt::format("{}/{}", std::max<int64_t>(progress, 0), level->NeedExp)};
}

void GuildUI_Info::SetGuildExp() {
  _GuildLevelCount->SetText(std::to_string(_guildInfo->GuildLevel));
  const auto level = TableManager::GetGuildLevel(_guildInfo->GuildLevel);
  const GuildExpShown shown = GuildExpOf(_guildInfo->GuildPoint, level.Get());
  // The bar can fall outside its range: with the level above, 900 points give -0.2 and 1600 give
  // 1.2. Only the bar is limited to 1; the text then reads "600/500".
  _GuildExpProgress->SetValue(std::clamp(shown.bar, 0.f, 1.f));
  _GuildExpText->SetText(shown.text);
}

// The head count comes from the live member dictionary, not from the guild's record. A level
// without a table row shows a limit of 0.
void GuildUI_Info::ShowMemberCount() {
  const auto level = TableManager::GetGuildLevel(_guildInfo->GuildLevel);
  _GuildMemberCount->SetText(fmt::format("{}/{}", Guild().GetMyGuildMemberCount(), level ? level->MemberLimit : 0));
}

void GuildUI_Info::SetAttendanceMemberCount() {
  _attendanceMemberCount = _guildInfo->GuildToDayAttendance;
  _Attendance_Member->SetText(ToLocales("Guild_UI_text_80", _attendanceMemberCount));
}

// The number is the donations still left, since the donation buttons work only while it is above
// 0. Opening the tab and changes to the player's record both come through here, which keeps the
// label, the donation window and the held currency in step.
void GuildUI_Info::SetDonationCount(int32_t donationCount) {
  _donationCount = donationCount;
  _Donation_Text->SetText(ToLocales("Guild_UI_text_127", _donationCount, TableManager::Vars()->GuildDonate_DailyCnt));
  if (const auto window = GuildUI::Instance()) window->Donation().SetEnableDonationCount(_donationCount);
  SetGuildZen();
}

void GuildUI_Info::SetGuildZen() {
  const uint32_t currency = TableManager::Vars()->Guild_ContributePoint_ID;
  SetItemIcon(currency, _ResourceImage);
  const auto items = ItemManager::Instance();
  const auto held = items ? items->GetItemByIndex(static_cast<int32_t>(currency)) : nullptr;
  // An item that is not held, or an absent item manager, shows as "0".
  _ResourceText->SetText(held ? Helpers::DrawNumber(held->ItemAmount) : "0");
}

// Checks the player in and, on the answer, opens the reward window with yesterday's count.
// IsWaitingServerAck reads the other way round from its name: false while a request is out, true
// once it has settled or when none was needed. ReqGuildExp uses the same flag.
void GuildUI_Info::ReqGuildAttendance() {
  IsWaitingServerAck = false;
  if (!Guild().GetIsEnableAttendance(GuildHelper::MyName())) {
    IsWaitingServerAck = true;
    return;
  }
  Guild().ReqGuildAttendance(this, ThenSettled<FarlandProtocol::STC_GUILD_ATTENDANCE_ACK>(
                                       [this] { IsWaitingServerAck = true; },
                                       [](const auto& ack) {
                                         // The window is looked up when the answer arrives, not
                                         // when the request is sent, because it may be gone by
                                         // then.
                                         if (const auto window = GuildUI::Instance()) {
                                           window->AttendanceReward().Open(ack.GuildYesterDayAttendance());
                                         }
                                       }));
}

// Called once a second. The comparison is strict: with an expArriveTime of 10, the request goes
// out on the eleventh call.
void GuildUI_Info::UpdateTime() {
  expAccmulateTime += 1;
  if (expAccmulateTime > expArriveTime) ReqGuildExp();
}

void GuildUI_Info::ReqGuildExp() {
  IsWaitingServerAck = false;
  // Cleared on sending rather than on the answer, so a slow answer does not bring a new request
  // every second. The answer goes into the store, and GuildChanged then redraws the bar.
  expAccmulateTime = 0;
  Guild().ReqGuildExp(this,
                      ThenSettled<FarlandProtocol::STC_GUILD_POINT_SEARCH_ACK>([this] { IsWaitingServerAck = true; }));
}

// As wide as its longer text and a margin, within the card that holds it; a longer text wraps there.
void GuildUI_Info::OnClick_GuildExpHelpBtn() {
  _GuildExpTooltip->SetActive(true);
  constexpr float kMargin = 25;
  const float wanted =
      std::max(_GuildExpTooltipTitle->PreferredWidth(), _GuildExpTooltipDesc->PreferredWidth()) + kMargin;
  // Without a parent there is no limit. Texts of 180 and 240 want 265: a card with 280 inside its
  // padding gives the full 265, one with 240 cuts the tooltip to 240.
  float room = wanted;
  if (const auto card = _GuildExpTooltip->Parent()) {
    RectTransform& box = RectTransform::Of(*card);
    room = box.Size().x - box.Rules().Padding.Total().x;
  }
  RectTransform::Of(*_GuildExpTooltip).SetWidth(std::min(wanted, room));
  // Without this, the timer of an earlier click would hide the tooltip before the new 1.5 seconds
  // are over.
  _HideTooltipGuildExp.Cancel();
  _HideTooltipGuildExp = After(this, 1.5, [this] { _GuildExpTooltip->SetActive(false); });
}

void GuildUI_Info::OnClick_Attendance_Reward_Btn() {
  if (const auto window = GuildUI::Instance(); window && _guildInfo) {
    window->AttendanceReward().Open(_guildInfo->GuildYesterDayAttendance);
  }
}

void GuildUI_Info::OnClick_Donation_Btn() {
  if (const auto window = GuildUI::Instance()) window->Donation().Show(_donationCount);
}

void GuildUI_Info::OnClick_GuildRankingBtn() {
  if (const auto ranking = RankingUI::Instance()) ranking->OpenGuildRanking();
  if (const auto window = GuildUI::Instance()) window->Close();
}

// Shows one of the three lists and hides the others: 0 enemies, 1 allies, 2 ally requests. The
// button for adding an enemy belongs to list 0 and is turned on only for the guild master; for
// another player on list 0 it keeps its state.
void GuildUI_Info::ShowList(int list) {
  _GuildUI_EnemyGuildList->Object().SetActive(list == 0);
  _GuildUI_AllyGuildList->Object().SetActive(list == 1);
  _GuildUI_AllyRequestGuildList->Object().SetActive(list == 2);
  const auto window = GuildUI::Instance();
  if (!window) return;
  if (list == 0) {
    if (GuildHelper::IsMyselfGuildMaster()) window->Main().Bottom().SetActiveEnemyAddBtn(true);
  } else {
    window->Main().Bottom().SetActiveEnemyAddBtn(false);
  }
}

void GuildUI_Info::OnValueChanged_Toggle_Enemy(bool on) {
  // Only the toggle that goes on acts. Acting on the one that goes off would bring back the list
  // being left. The same holds for the two handlers below.
  if (!on) return;
  ShowList(0);
  _GuildUI_EnemyGuildList->Open();
}

void GuildUI_Info::OnValueChanged_Toggle_Ally(bool on) {
  if (!on) return;
  ShowList(1);
  _GuildUI_AllyGuildList->Open();
}

void GuildUI_Info::OnValueChanged_Toggle_Ally_Request(bool on) {
  if (!on) return;
  ShowList(2);
  _GuildUI_AllyRequestGuildList->Open();
}

// Donations.

void GuildDonationSlot::SettingView(const TBL::FLM_Guild::GuildDonate& row, int index) {
  // Only the address is kept, and ReqGuildDonation reads through it later, so the row must outlive
  // the slot. The rows passed in come from the loaded guild table.
  _guildDonate = &row;
  _donateType = static_cast<int32_t>(row.Index);
  _Title->SetText(ToLocales(index == 0 ? "Guild_UI_text_129" : "Guild_UI_text_130"));
  VessaAddressableManager::SetImageSprite(_CenterIcon, "atlas_common",
                                          index == 0 ? "common_icon_guilddonate_01" : "common_icon_guilddonate_02");
  // The reward is drawn only when the list holds exactly one entry; otherwise the icon and count
  // stay as they were. The cost below follows the same rule.
  if (row.GetItem.size() == 1) {
    const ItemEntry reward = ParseEntry(row.GetItem[0]);
    if (TableManager::GetItem(reward.index)) {
      SetItemIcon(reward.index, _Reward_1_Icon);
      _Reward_1_Count->SetText("+ " + Helpers::DrawNumber(CountOf(reward)));
    }
  }
  VessaAddressableManager::SetImageSprite(_Reward_2_Icon, "atlas_common", "icon_exp_guild");
  _Reward_2_Count->SetText("+ " + Helpers::DrawNumber(row.GetGuildExp));
  if (row.DonateItem.size() == 1) {
    const ItemEntry cost = ParseEntry(row.DonateItem[0]);
    // Kept before the item row is looked up, because ReqGuildDonation checks the bag against these
    // two values even if the cost could not be drawn.
    _donationItemIndex = cost.index;
    _donationItemCount = CountOf(cost);
    if (TableManager::GetItem(cost.index)) {
      SetItemIcon(cost.index, _Need_Resource_Icon);
      _Need_Resource_Count->SetText(Helpers::DrawNumber(_donationItemCount));
    }
  }
}

void GuildDonationSlot::SetDonationBtn(int32_t donationCount) { _DonationBtn->SetInteractable(donationCount > 0); }

// Checks the room for the rewards first, then the cost, and sends only when both pass. The
// progress display goes up just before sending, so the early returns have nothing to take down;
// the settling callback removes it.
void GuildDonationSlot::ReqGuildDonation() {
  if (!_guildDonate || QuestHelper::IsQuestRewardItemSlotFull(&_guildDonate->GetItem)) return;
  const auto items = ItemManager::Instance();
  const auto held = items ? items->GetItemByIndex(static_cast<int32_t>(_donationItemIndex)) : nullptr;
  // Not holding the item at all counts as too few. Exactly the cost is enough: 100 held against a
  // cost of 100 goes through.
  if (!held || held->ItemAmount < int64_t{_donationItemCount}) {
    const auto item = TableManager::GetItem(_donationItemIndex);
    ShowMessage("Item_NotEnough", item ? ToLocales(item->NameLocale) : "");
    return;
  }
  BattleSceneController::ShowSimpleProgress(true);
  // Copied now so that the callback depends on neither this slot nor its row when the answer
  // comes.
  const uint32_t guildExp = _guildDonate->GetGuildExp;
  Guild().ReqGuildDonation(_donateType, this,
                           ThenSettled<FarlandProtocol::STC_GUILD_DONATE_ACK>(
                               [] { BattleSceneController::ShowSimpleProgress(false); },
                               [guildExp](const auto&) {
                                 if (const auto rewards = RewardDisplayer::Instance()) {
                                   rewards->CallRewardDisplayerList(Guild().LastDonationRewards(), {}, 0,
                                                                    static_cast<int32_t>(guildExp));
                                 }
                               }));
}

void GuildUI_Donation::Show(int32_t donationCount) {
  GuildPopup::Show();
  // The rows must exist before the count is set, since SetEnableDonationCount switches the buttons
  // of existing rows only.
  _guildDonationSlotList.Show(TBL::FLM_Guild::RootObject::root().GuildDonate);
  SetEnableDonationCount(donationCount);
}

// Also called from the info tab while this window may never have been shown. There are no rows
// then, so only the label changes, and Show passes the count again.
void GuildUI_Donation::SetEnableDonationCount(int32_t donationCount) {
  _EnableDonation_Count->SetText(
      ToLocales("Guild_UI_text_131", donationCount, TableManager::Vars()->GuildDonate_DailyCnt));
  for (int index = 0; index < _guildDonationSlotList.Count(); ++index) {
    if (const Ref<GuildDonationSlot> slot = _guildDonationSlotList.RowAt(index)) slot->SetDonationBtn(donationCount);
  }
}

// Attendance rewards.

void GuildRewardCell::SettingView(const std::string& entry) {
  const ItemEntry item = ParseEntry(entry);
  SetItemIcon(item.index, _RewardIcon);
  _RewardCount->SetText("x" + item.count);
}

// The tier's own reward first, then the first item of each of its mail's item lists.
void GuildAttendanceSlot::SettingView(const TBL::FLM_Guild::GuildAttendance& row) {
  // The mark goes off for each tier as it is filled in; CheckSelect then turns it on for at most
  // one.
  _SelectObj->SetActive(false);
  _guildJoin = row.GuildJoin;
  _GuildMemberCount->SetText(std::to_string(row.GuildJoin));
  std::vector<std::string> rewards;
  if (!row.RewardID.empty()) rewards.push_back(row.RewardID[0]);
  if (const auto mail = TableManager::GetMail(row.MailIndex)) {
    for (const auto* items : {&mail->Item1, &mail->Item2, &mail->Item3}) {
      // A list whose first entry has index 0, or does not parse, adds no cell.
      if (!items->empty() && ParseEntry(items->front()).index != 0) rewards.push_back(items->front());
    }
  }
  _Rewards.Show(rewards);
}

// Marks this tier if the attendance does not exceed its GuildJoin, and tells the caller whether to
// stop.
bool GuildAttendanceSlot::CheckSelect(int32_t attendanceMemberCount) {
  if (int64_t{_guildJoin} < attendanceMemberCount) return false;
  _SelectObj->SetActive(true);
  return true;
}

// Marks the first tier, in table order, whose GuildJoin is not below the count. With tiers of 5,
// 10 and 20, a count of 7 marks 10, a count of 10 also marks 10, and 25 marks none. The break
// keeps the later tiers, which would pass the same test, unmarked.
void GuildUI_AttendanceReward::Open(int32_t attendanceMemberCount) {
  Show();
  _Tiers.Show(TBL::FLM_Guild::RootObject::root().GuildAttendance);
  for (int index = 0; index < _Tiers.Count(); ++index) {
    if (_Tiers.RowAt(index)->CheckSelect(attendanceMemberCount)) break;
  }
}

}  // namespace farland
