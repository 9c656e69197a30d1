// Wars: the war rows, the list of the guild's wars, the search for a guild to attack, and the empty ally panels.

#include "ui/features/guild/view/guild_war.h"

#include <fmt/format.h>

#include "data/tables/groups/guild_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/clock.h"
#include "net/client/request.h"
#include "protocol/messages/guild_war.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/popup_controller.h"

namespace farland {

FARLAND_COMPONENT(GuildWarItemSlot);
FARLAND_COMPONENT(GuildUI_EnemyGuildList);
FARLAND_COMPONENT(GuildUI_EnemyGuildSearch);
FARLAND_COMPONENT(GuildUI_AllyGuildList);
FARLAND_COMPONENT(GuildUI_AllyRequestGuildList);

namespace {

GuildManager& Guild() { return *GuildManager::Instance(); }

void Notice(std::string text) { PopupController::Instance()->OnYesWindow(true, std::move(text)); }

// Gives 0 without a guild or without a table row for its level. The check in ReqStartGuildWar then
// refuses every attack, since a count of 0 already reaches a limit of 0.
uint32_t EnemyListCnt() {
  const auto mine = Guild().GetMyGuildInfo();
  const auto level = mine ? TableManager::GetGuildLevel(mine->GuildLevel) : nullptr;
  return level ? level->EnemyListCnt : 0;
}

}  // namespace

// A war row.

std::string GuildWarItemSlot::WaitText(double seconds) {
  // The inner cast drops the fraction, so 59.9 seconds are shown as 59. The number of days is
  // handed over separately from the span.
  const TimeSpan span = SpanFromSeconds(static_cast<double>(static_cast<int64_t>(seconds)));
  return Helpers::GetDrawTime(static_cast<int>(SplitSpan(span).days), span);
}

// The layout tells the row its kind, so one class serves search results, attacks and defences. The
// kind decides the button's caption, its request and whether there is a kill record.
void GuildWarItemSlot::Configure(LayoutReader& reader) { reader.Read("kind", _guildWarEnemyType); }

const char* GuildWarItemSlot::RequestBtnKey(GuildWarEnemyType type) {
  switch (type) {
    case GuildWarEnemyType::Request: return "Guild_UI_text_89";
    case GuildWarEnemyType::Attack: return "Guild_UI_text_93";
    case GuildWarEnemyType::Defence: return "Guild_UI_text_94";
    default: return "";
  }
}

// Null leaves the row as it is. Otherwise the row keeps the record, which the war requests and the
// kill record read later.
void GuildWarItemSlot::SettingView(Shared<CGuildWarInfo> guildWarInfo) {
  if (!guildWarInfo) return;
  _guildWarInfo = std::move(guildWarInfo);
  _GuildLV->SetText(fmt::format("LV.{}  {}", _guildWarInfo->WarGuildLevel, _guildWarInfo->WarGuildName));
  const auto level = TableManager::GetGuildLevel(_guildWarInfo->WarGuildLevel);
  _PeopleCount->SetText(fmt::format("{}/{}", _guildWarInfo->WarGuildCurUser, level ? level->MemberLimit : 0));
  SetGuildMarkSprite(_guildWarInfo->WarGuildEmblem, _GuildMark);
  // Only the master may declare, cancel or surrender, so other members get no button.
  _RequestBtn->SetActive(GuildHelper::IsMyselfGuildMaster());
  _RequestBtn->SetText(ToLocales(RequestBtnKey(_guildWarEnemyType)));
  // Kept for the kill record, whose request needs the names of both guilds.
  myGuildName = Guild().GetMyGuildName();
  // A guild that is only a search result has no war with ours yet, and so no kills to show.
  _HistoryBtn->SetActive(_guildWarEnemyType != GuildWarEnemyType::Request);
  _Info->SetActive(true);
  _History->SetActive(false);
}

void GuildWarItemSlot::OnFrame() {
  // The last step can carry the value slightly below zero, which is why the wait is tested with ">
  // 0" and not against zero exactly.
  if (_attackDelay > 0) _attackDelay -= Clock::Delta();
}

void GuildWarItemSlot::OnClick_RequestBtn() {
  switch (_guildWarEnemyType) {
    case GuildWarEnemyType::Request: return ReqStartGuildWar();
    case GuildWarEnemyType::Attack: return ReqCancelGuildWar();
    case GuildWarEnemyType::Defence: return ReqSurrenderGuildWar();
    default: return;
  }
}

void GuildWarItemSlot::ShowDelay(const char* key, double seconds) { Notice(ToLocales(key, WaitText(seconds))); }

void GuildWarItemSlot::ReqStartGuildWar() {
  // While the wait from an earlier answer runs, the tap is answered here with the remaining time
  // and nothing is sent.
  if (_attackDelay > 0) return ShowDelay("Guild_UI_text_75", _attackDelay);
  const uint32_t limit = EnemyListCnt();
  // At a limit of 3, a guild with 2 attacks may start another and one with 3 may not. Only attacks
  // count; wars declared on the guild do not.
  if (Guild().GuildAttackWarGuildCount() >= static_cast<int64_t>(limit)) {
    return Notice(ToLocales("Guild_UI_text_90", limit));
  }
  if (!_guildWarInfo) return;
  // The first callback hides the row. The second receives a wait in seconds, which starts the
  // countdown in OnFrame and is shown at once, so that further taps stop at the first check above.
  Guild().ReqStartGuildWar(
      _guildWarInfo, this, [this] { Object().SetActive(false); },
      [this](int64_t attackDelay) {
        _attackDelay = static_cast<float>(attackDelay);
        ShowDelay("Guild_UI_text_75", _attackDelay);
      });
}

// Ends a war that our guild declared. The callback uses nothing of the row, so the notice does not
// depend on the row still being there.
void GuildWarItemSlot::ReqCancelGuildWar() {
  if (!_guildWarInfo) return;
  Guild().ReqCancelGuildWar(_guildWarInfo, Engine::Current(),
                            {.shown = [](const FarlandProtocol::STC_GUILD_WAR_CANCEL_ACK& ack) {
                              const int32_t delay = ack.DelayRemainSec();
                              // A wait of 0 gives no notice.
                              if (delay >= 1) Notice(ToLocales("Guild_Battle_CancelCoolTime_2", WaitText(delay)));
                            }});
}

// Gives up a war that another guild declared. It works like the cancelling above, with its own
// message for the wait.
void GuildWarItemSlot::ReqSurrenderGuildWar() {
  if (!_guildWarInfo) return;
  Guild().ReqSurrenderGuildWar(_guildWarInfo, Engine::Current(),
                               {.shown = [](const FarlandProtocol::STC_GUILD_WAR_SURREN_ACK& ack) {
                                 const int32_t delay = ack.DelayRemainSec();
                                 if (delay >= 1) Notice(ToLocales("Guild_Battle_CancelCoolTime_1", WaitText(delay)));
                               }});
}

// The kill record: ours first.
void GuildWarItemSlot::OnClick_HistoryBtn() {
  if (!_guildWarInfo) return;
  _GuildMark->SetActive(false);
  _GuildLV->SetActive(false);
  const bool defence = _guildWarEnemyType == GuildWarEnemyType::Defence;
  const bool attack = _guildWarEnemyType == GuildWarEnemyType::Attack;
  CTS_GUILD_WAR_HISTORY_SEARCH_REQT request;
  // In a defence the other guild is the attacker, in an attack ours is. The request names the
  // guilds by these roles, not as ours and theirs.
  if (defence) request = {.AttackGuildName = _guildWarInfo->WarGuildName, .DefenceGuildName = myGuildName};
  if (attack) request = {.AttackGuildName = myGuildName, .DefenceGuildName = _guildWarInfo->WarGuildName};
  // The roles are captured with the request, so the answer is read the way it was asked. With 7
  // kills by the attacker and 4 by the defender, an attack of ours shows 7 kills and 4 deaths, a
  // defence 4 kills and 7 deaths: our deaths are the other guild's kills.
  Request(this, request).OnAck([this, defence, attack](const STC_GUILD_WAR_HISTORY_SEARCH_ACK& ack) {
    if (defence) {
      _KillCount->SetText(std::to_string(ack.DefenceGuildKill()));
      _DieCount->SetText(std::to_string(ack.AttackGuildKill()));
    } else if (attack) {
      _KillCount->SetText(std::to_string(ack.AttackGuildKill()));
      _DieCount->SetText(std::to_string(ack.DefenceGuildKill()));
    }
    _Info->SetActive(false);
    _History->SetActive(true);
  });
}

// Undoes all four changes that opening the kill record makes, including the mark and the name
// hidden before the request.
void GuildWarItemSlot::OnClick_HistroyCloseBtn() {
  _GuildLV->SetActive(true);
  _GuildMark->SetActive(true);
  _Info->SetActive(true);
  _History->SetActive(false);
}

// The guild's wars.

void GuildUI_EnemyGuildList::OnEnable() {
  // The limit depends on the guild's level, so it is read again whenever the list is enabled.
  if (Guild().IsJoinGuild()) _EnemyListCondition->SetText(ToLocales("Guild_UI_text_90", EnemyListCnt()));
}

void GuildUI_EnemyGuildList::OnStart() {
  // Wars may begin or end while the list is showing, so a change in either direction checks the
  // sections again.
  _Attacks.Listed().Subscribe(this, [this](int) { CheckEnemyGuildSlotList(); });
  _Defences.Listed().Subscribe(this, [this](int) { CheckEnemyGuildSlotList(); });
}

void GuildUI_EnemyGuildList::Open() {
  if (Guild().IsJoinGuild()) _EnemyListCondition->SetText(ToLocales("Guild_UI_text_90", EnemyListCnt()));
  _Attacks.Show(Guild().GetGuildAttackWarDictionary());
  _Defences.Show(Guild().GetGuildDefenceWarDictionary());
  // Called directly too, so the sections fit the lists just shown whether or not showing them
  // raised a signal.
  CheckEnemyGuildSlotList();
}

void GuildUI_EnemyGuildList::CheckEnemyGuildSlotList() {
  // The notice for no wars and the sections exclude each other. With attacks but no defences, the
  // sections show and only the defence part is hidden.
  const bool none = _Attacks.Empty() && _Defences.Empty();
  _NoRegisterGuild->SetActive(none);
  Object().Find("WarSections")->SetActive(!none);
  // A direction without wars takes no room.
  Object().Find("AttackSection")->SetActive(!_Attacks.Empty());
  Object().Find("DefenceSection")->SetActive(!_Defences.Empty());
}

// The search.

void GuildUI_EnemyGuildSearch::Init() {
  // Shows the search popup with the limit only; the results appear through Open once a search is
  // answered.
  Show();
  if (Guild().IsJoinGuild()) _EnemyListCondition->SetText(ToLocales("Guild_UI_text_90", EnemyListCnt()));
}

// Both dictionaries are keyed by guild name, so a war in either direction is found by the name
// alone.
bool GuildUI_EnemyGuildSearch::IsEnemyGuild(const std::string& name) {
  return Guild().GetGuildAttackWarDictionary().Contains(name) || Guild().GetGuildDefenceWarDictionary().Contains(name);
}

// Keeps our own guild and those already at war with us out of the results, since neither can be
// attacked from here.
bool GuildUI_EnemyGuildSearch::IsSearchGuild(const std::string& name) {
  return name != Guild().GetMyGuildName() && !IsEnemyGuild(name);
}

void GuildUI_EnemyGuildSearch::ReqGuildWarSearch() {
  const std::string name = _SearchInputField->GetText();
  // An empty field or our own name is dropped without a message, and no request is sent.
  if (name.empty() || name == Guild().GetMyGuildName()) return;
  Request(this, CTS_GUILD_WAR_SEARCH_REQT{.WarSearchTargetGuildName = name})
      .OnAck([this](const STC_GUILD_WAR_SEARCH_ACK& ack) {
        // Emptied before the new results go in, so guilds of an earlier search do not mix with
        // them.
        _guildWarSearchDictionary.Clear();
        if (ack.GuildSearchResultInfo().size() == 0) return ShowMessage("Guild_UI_text_98");
        for (const auto& result : ack.GuildSearchResultInfo()) {
          const auto war = GuildManager::SetGuildWarInfo(result);
          _guildWarSearchDictionary.Add(war->WarGuildName, war);
        }
        Open();
      });
}

void GuildUI_EnemyGuildSearch::Open() {
  // Looks at all results before the filter drops any, so that an empty list can be explained. If
  // the only guild found is one we already attack, the filter removes it and the message says so
  // by its own key; otherwise the message is the one for a search without results.
  bool atWar = false;
  for (const auto& name : _guildWarSearchDictionary.Keys()) atWar = atWar || IsEnemyGuild(name);
  _Results.Show(_guildWarSearchDictionary, [](const CGuildWarInfo& war) { return IsSearchGuild(war.WarGuildName); });
  if (_Results.Empty()) ShowMessage(atWar ? "Guild_UI_text_110" : "Guild_UI_text_98");
}

// Allies.

void GuildUI_AllyGuildList::Open() {
  // Scrolls back to the start and removes whatever rows are there; nothing is added afterwards, so
  // the panel stays empty.
  _ContentMain->SetLocalPosition({});
  _ContentMain->DestroyChildren();
}

void GuildUI_AllyRequestGuildList::Open() { _ContentMain->SetLocalPosition({}); }

}  // namespace farland
