/*
 * Fills the rows and icons of the PvP windows from records and table rows handed in by their
 * owners. Each SettingView keeps what it was given and writes it into the controls, so calling it
 * again reuses the same view for another entry. The reward row also keeps itself current: after
 * OnStart it recomputes its time left each second from the end time that SettingView stored.
 */
#include "ui/features/pvp/view/pvp_rows.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout_registry.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/framework/guild_mark.h"

namespace farland {
namespace {

constexpr Color kDeathColor = Color::Bytes(242, 100, 90);
constexpr Color kKillColor = Color::Bytes(108, 184, 255);

}  // namespace

FARLAND_COMPONENT(PvpHistoryItemListView);
FARLAND_COMPONENT(PvpRewardItemListView);
FARLAND_COMPONENT(PvpEmotionView);
FARLAND_COMPONENT(PvpPerformanceView);

void PvpHistoryItemListView::SettingView(Shared<PvpHistoryInfo> info) {
  // A null record leaves the row showing its former entry.
  if (!info) return;
  _PvpHistory = std::move(info);
  // Read through the member, because the parameter has been moved from.
  const PvpHistoryInfo& history = *_PvpHistory;
  switch (history.HistoryType) {
    case FarlandProtocol::PVP_HISTORY_TYPE::DEATH:
      VessaAddressableManager::SetImageSprite(_ResultIcon, "atlas_common", "common_icon_pvpboook_01");
      _Result->SetText(ToLocales("PVPHistory_10"));
      _Result->SetColor(kDeathColor);
      break;
    case FarlandProtocol::PVP_HISTORY_TYPE::KILL:
      VessaAddressableManager::SetImageSprite(_ResultIcon, "atlas_common", "common_icon_pvpboook_02");
      _Result->SetText(ToLocales("PVPHistory_9"));
      _Result->SetColor(kKillColor);
      break;
    default:
      VessaAddressableManager::SetImageSprite(_ResultIcon, "atlas_common", "common_icon_pvpboook_01");
      _Result->SetText("-");
      break;
  }
  // The icon is switched both ways, since a reused row may still show the emblem of its former
  // entry. Below 1 there is no emblem, so no sprite is asked for.
  _GuildIcon->Object().SetActive(history.TargetCharGuildEmblem >= 1);
  if (history.TargetCharGuildEmblem >= 1) {
    SetGuildMarkSprite(static_cast<uint32_t>(history.TargetCharGuildEmblem), _GuildIcon);
  }
  // The class number completes the sprite name: class 3 gives "common_icon_Class_3".
  VessaAddressableManager::SetImageSprite(_ClassIcon, "atlas_common",
                                          "common_icon_Class_" + std::to_string(history.TargetCharClass));
  _Time->SetText(Helpers::GetNowLocaleTimeByAddSecond(history.EventTime).Format("yyyy-MM-dd HH:mm"));
  _CharName->SetText(history.TargetCharNick);
  _GuildName->SetText(history.TargetCharGuildName);
  _GuildName->Object().SetActive(!history.TargetCharGuildName.empty());
}

void PvpRewardItemListView::SettingView(Shared<MailDataInfo> info) {
  if (!info) return;
  _MailInfo = std::move(info);
  // A reward mail carries its names in general mail fields: the message is shown as the character
  // and the item parameter as the guild, with "-" for an empty one.
  _CharName->SetText(_MailInfo->MailMessage);
  _GuildName->SetText(_MailInfo->MailItemParam.empty() ? "-" : _MailInfo->MailItemParam);
  _Reward->SetText(Helpers::DrawNumber(_MailInfo->MailItemCount));
  // This raw value stands only until the next CheckUpdate writes the formatted time over it.
  _RemainTimeText->SetText(std::to_string(_MailInfo->MailKeepTime));
  // Must be on the same clock as Clock::UnscaledNow, from which CheckUpdate takes the difference.
  _endTime = Helpers::GetRemainSecondByEndTime(_MailInfo->MailKeepDate);
}

void PvpRewardItemListView::OnStart() {
  _strEndMail = ToLocales("eFailure_MailItemGetTimeOver");
  // Called once directly, so the time is formatted without waiting for the first tick. Should the
  // row start before it has a mail, the call does nothing.
  CheckUpdate();
  Every(
      this, 1, [this] { CheckUpdate(); }, TimeKind::Unscaled);
}

void PvpRewardItemListView::CheckUpdate() {
  if (!_MailInfo) return;
  _RemainTime = static_cast<float>(_endTime - Clock::UnscaledNow());
  // With an end time of 500 and a clock at 440, 60 seconds are shown. Exactly 0 still counts as
  // time left; anything below shows the expired text.
  _RemainTimeText->SetText(_RemainTime >= 0 ? Helpers::DrawRemainTime(_RemainTime) : _strEndMail);
}

void PvpEmotionView::SettingView(int32_t emotionIndex) {
  _EmotionIndex = emotionIndex;
  // Index 0 stands for no emotion and hides the image. Another index without a table row leaves
  // the image as it is, though the index is already stored.
  if (emotionIndex == 0) return _EmotionImg->Object().SetActive(false);
  if (const auto row = TableManager::GetSystemEmotion(emotionIndex)) {
    VessaAddressableManager::SetImageSprite(_EmotionImg, "atlas_emotion", row->EmoticonImg);
    _EmotionImg->Object().SetActive(true);
  }
}

// Marks this view only; whoever handles the choice must call it with false on the one selected
// before.
void PvpEmotionView::OnSelect(bool value) {
  _IsSelected = value;
  _CheckMarkImg->SetActive(value);
}

// An index without a table row clears the name and hides the icon, so nothing stays from the
// former entry.
void PvpPerformanceView::SettingView(int32_t perIndex) {
  _PerformanceIndex = perIndex;
  const auto row = TableManager::GetSystemEmotion(perIndex);
  _ItemName->SetText(row ? ToLocales(row->EmoticonName) : "");
  if (row) VessaAddressableManager::SetImageSprite(_Iconimg, "atlas_emotion", row->EmoticonImg);
  _Iconimg->Object().SetActive(static_cast<bool>(row));
}

}  // namespace farland
