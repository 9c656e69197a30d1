// Guild levels and skills: the tree, the skill popup, the guild buff, and resetting.

#include "ui/features/guild/view/guild_skills.h"

#include <fmt/format.h>

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/buff_manager.h"
#include "field/buff_tooltips.h"
#include "support/enum_names.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_main.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/guild/view/guild_views.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(GuildSkillSlot);
FARLAND_COMPONENT(GuildUI_SkillActive);
FARLAND_COMPONENT(GuildUI_LevelSkill);

namespace {

constexpr Color kGreyed = Color::Bytes(100, 100, 100);

GuildManager& Guild() { return *GuildManager::Instance(); }

// Searches the store's list afresh on each call, so a slot or popup drawn again follows the
// guild's current skills.
bool Learned(uint32_t skillIndex) {
  const auto& learned = Guild().GetGuildSkillList();
  return std::ranges::find(learned, static_cast<int32_t>(skillIndex)) != learned.end();
}

// Counts as 0 points while there is no guild record, which leaves any skill with a cost out of
// reach.
int32_t SkillPoints() {
  const auto mine = Guild().GetMyGuildInfo();
  return mine ? mine->GuildSkillPoint : 0;
}

}  // namespace

// A skill of the tree.

void GuildSkillSlot::SettingView(const TBL::FLM_Guild::GuildSkill& row) {
  VessaAddressableManager::SetImageSprite(_Icon, "atlas_skill", row.Icon);
  _Name->SetText(ToLocales(row.SkillName));
  // One flag drives both the cover and the tint, and both are set either way, so a slot drawn
  // again after a reset goes back to grey.
  const bool learned = Learned(row.Index);
  _DeactiveBtn->SetActive(!learned);
  _Icon->SetColor(learned ? kWhite : kGreyed);
}

// The skill popup.

void GuildUI_SkillActive::Open(const TBL::FLM_Guild::GuildSkill& skill, const GroupPoints& used) {
  Show();
  // Only the address is kept, so the row must outlive the popup. OnStart of the tab therefore
  // passes on the table's row, not the tapped one.
  _guildSkill = &skill;
  _Title->SetText(ToLocales(skill.SkillName));
  _SkillDesc->SetText(fmt::format("{} + {}", ToLocales(EnumName(skill.AbilityType)), skill.AbilityValue));
  _SkillNeedPoint->SetText(ToLocales("Guild_UI_text_101", skill.NeedPoint));
  VessaAddressableManager::SetImageSprite(_SkillImage, "atlas_skill", skill.Icon);
  // Members other than the master see no button at all; for the master it is shown and greyed when
  // the skill can't be learned.
  if (!GuildHelper::IsMyselfGuildMaster()) return _ActiveBtn->SetActive(false);
  _ActiveBtn->SetActive(true);
  const auto group = static_cast<int32_t>(skill.Group);
  // Groups 2 to 4 open by the points spent in the group before. The array starts with group 1 at
  // index 0, so a skill of group 3 reads used[1], the points of group 2: with a PointMin of 10, 9
  // points keep it closed and 10 open it. Other groups have no such condition, and the range test
  // also keeps the index within the array.
  const bool groupOpen = group < 2 || group > 4 || used[group - 2] >= skill.PointMin;
  // The cost is widened to a signed 64-bit value, so the signed points and the cost compare by
  // value.
  GuildViews::SetButtonEnabled(*_ActiveBtn,
                               groupOpen && !Learned(skill.Index) && SkillPoints() >= int64_t{skill.NeedPoint});
}

void GuildUI_SkillActive::OnClick_ActiveBtn() {
  if (!_guildSkill) return;
  // The popup may be showing another skill by the time the answer comes. The copy makes the
  // message name the skill that was asked for.
  const auto* skill = _guildSkill;
  Guild().ReqLearnGuildSkill(static_cast<int32_t>(skill->Index), this, {.shown = [this, skill](const auto&) {
                               Hide();
                               // Opening the tab again recounts the points and redraws the slots
                               // with the new skill.
                               if (const auto window = GuildUI::Instance()) window->Main().LevelSkill().Open();
                               ShowMessage("SystemMsg_SkillLearn_04", ToLocales(skill->SkillName));
                             }});
}

// The tab.

void GuildUI_LevelSkill::OnStart() {
  for (BoundList<GuildSkillSlot>& group : _ContentMains) {
    group.Tapped.Subscribe(this, [this](const TBL::FLM_Guild::GuildSkill& tapped) {
      // Looked up again by index, because the popup keeps the address of the row it is given.
      if (const auto skill = TableManager::GetGuildSkill(tapped.Index)) OpenSkillActivePopup(*skill);
    });
  }
  // The server's word on the points, and a reset, show at once.
  Guild().GuildChanged.Subscribe(this, [this] {
    // Before the first Open the groups hold no slots, and a hidden tab is recounted when it is
    // next opened, so both cases are skipped.
    if (_isCreate && Object().ActiveInHierarchy()) Recount();
  });
}

void GuildUI_LevelSkill::Open() {
  _buffDetailInfo->SetActive(false);
  // The exchange returns the old flag and sets it in one step, so the four lists are built at the
  // first opening only. Later openings just refresh their slots in Recount.
  if (!std::exchange(_isCreate, true)) {
    for (int32_t group = 1; group <= 4; ++group) {
      _ContentMains[group - 1].Show(TBL::FLM_Guild::RootObject::root().GuildSkill,
                                    [group](const auto& row) { return static_cast<int32_t>(row.Group) == group; });
    }
  }
  Recount();
}

// Redraws the slots and works out the points spent from the list of learned skills instead of
// adjusting the old totals. Two learned skills of group 2 that cost 3 and 5 give index 1 the value
// 8.
void GuildUI_LevelSkill::Recount() {
  // Without this the costs would be added to those of the previous count.
  _usedGroupSkillPointArray = {};
  for (BoundList<GuildSkillSlot>& group : _ContentMains) group.Refresh();
  for (const int32_t learned : Guild().GetGuildSkillList()) {
    const auto skill = TableManager::GetGuildSkill(learned);
    if (!skill) continue;
    const auto group = static_cast<int32_t>(skill->Group);
    // A skill of any other group has no place in the array and is left out of the totals.
    if (group >= 1 && group <= 4) _usedGroupSkillPointArray[group - 1] += skill->NeedPoint;
  }
  SetUsedSkillPoint();
  if (const auto window = GuildUI::Instance()) {
    // The bar's reset button depends on the player's standing, so it is set again along with the
    // points.
    window->Main().Bottom().SkillUI_Btn();
  }
}

// Writes the totals that Recount left in the array, so it must run after the loop there. The
// remaining points come straight from the store.
void GuildUI_LevelSkill::SetUsedSkillPoint() {
  _Remain_Point_Msg->SetText(ToLocales("Guild_UI_text_44", SkillPoints()));
  const std::string caption = ToLocales("Guild_UI_text_50");
  const bool english = LocalizeManager::GetCurLanguageText() == "ENGLISH";
  for (size_t group = 0; group < 4; ++group) {
    const uint32_t spent = _usedGroupSkillPointArray[group];
    // A group without points is dimmed, yet stays readable on the dark theme.
    const char* shade = spent > 0 ? "#9696AA" : "#7A7A86";
    const char* value = spent > 0 ? "#FFFFFF" : "#7A7A86";
    _UsedPointMsgs[group]->SetText(
        fmt::format("<color={}>{}:</color> <color={}>{}</color>", shade, caption, value, spent));
    _UsedPointMsgs[group]->SetFontSize(english ? 14 : 18);
    _RequireMsgs[group]->SetColor(spent > 0 ? "gold" : "muted");
  }
}

void GuildUI_LevelSkill::OpenSkillActivePopup(const TBL::FLM_Guild::GuildSkill& skill) {
  // The totals go by reference, which is enough because the popup reads them only while it opens.
  if (const auto window = GuildUI::Instance()) window->SkillActive().Open(skill, _usedGroupSkillPointArray);
}

void GuildUI_LevelSkill::OnClick_ResetBtn() {
  const auto popups = PopupController::Instance();
  // With no skill learned there is nothing to reset, so the player gets a message and is not asked
  // to pay.
  if (Guild().GetGuildSkillCount() == 0) return popups->OnYesWindow(true, ToLocales("Guild_UI_text_100"));
  const auto& vars = *TableManager::Vars();
  const auto item = TableManager::GetItem(vars.Guild_Skill_Reset_Goods_ID);
  const auto bag = ItemManager::Instance();
  // No bag and no such item in it both count as 0 held when the price is shown.
  const auto held = bag ? bag->GetItemByIndex(static_cast<int32_t>(vars.Guild_Skill_Reset_Goods_ID)) : nullptr;
  popups->OnNeedResourceWindow(ToLocales("Guild_UI_text_73"), item ? item->IconImgName : "",
                               vars.Guild_Skill_Reset_Price, held ? held->ItemAmount : 0, [this](bool yes) {
                                 if (yes) ReqResetGuildSkill();
                               });
}

void GuildUI_LevelSkill::ReqResetGuildSkill() {
  // Recounts in the answer's callback, not at once, since the totals follow the store's list.
  Guild().ReqResetGuildSkill(this, {.shown = [this](const auto&) { Recount(); }});
}

void GuildUI_LevelSkill::OnClick_SkillDetailInfoBtn() {
  const auto buffs = BuffManager::Instance();
  // A missing buff manager and a buff that isn't running both end in the same message.
  const auto held =
      buffs ? buffs->GetBuff(static_cast<int32_t>(TableManager::Vars()->Guild_ApplyAbilityIndex)) : nullptr;
  if (!held) return ShowMessage("Guild_UI_text_132");
  _buffDetailInfo->SetBuffDetailInfo(*held);
  _buffDetailInfo->SetActive(true);
}

}  // namespace farland
