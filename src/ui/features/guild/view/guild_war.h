#pragma once

#include <string>

#include "data/state/record_store.h"
#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "support/enum_names.h"
#include "support/shared_record.h"
#include "ui/features/guild/view/guild_popup.h"
#include "ui/framework/bound_list.h"

namespace farland {

// The part a war row plays: a guild found to attack, a war we declared, a war declared on us.
FARLAND_ENUM(GuildWarEnemyType, int32_t, Request, Attack, Defence);

// An opposing guild with the war's action for the master (declare, cancel, surrender) and the war's kill record.
class GuildWarItemSlot : public Component {
 public:
  void Configure(LayoutReader& reader) override;
  void SettingView(Shared<CGuildWarInfo> guildWarInfo);
  static const char* RequestBtnKey(GuildWarEnemyType type);
  // A wait in its largest unit, days included.
  static std::string WaitText(double seconds);

 private:
  void OnFrame() override;
  void OnClick_RequestBtn();
  void ReqStartGuildWar();
  void ReqCancelGuildWar();
  void ReqSurrenderGuildWar();
  void OnClick_HistoryBtn();
  void OnClick_HistroyCloseBtn();
  void ShowDelay(const char* key, double seconds);

  Shared<CGuildWarInfo> _guildWarInfo;
  GuildWarEnemyType _guildWarEnemyType = GuildWarEnemyType::Request;
  std::string myGuildName;
  float _attackDelay = 0;
  Control<SceneObject> _Info{this, "WarInfo"};
  Control<SceneObject> _History{this, "WarHistory"};
  Control<Text> _GuildLV{this, "WarGuildLV"};
  Control<Image> _GuildMark{this, "WarGuildMark"};
  Control<Text> _PeopleCount{this, "PeopleCount"};
  Control<Text> _KillCount{this, "KillCount"};
  Control<Text> _DieCount{this, "DieCount"};
  Control<Button> _HistoryBtn{this, "HistoryBtn", &GuildWarItemSlot::OnClick_HistoryBtn};
  Control<Button> _RequestBtn{this, "RequestBtn", &GuildWarItemSlot::OnClick_RequestBtn};
  Control<Button> _HistroyCloseBtn{this, "HistroyCloseBtn", &GuildWarItemSlot::OnClick_HistroyCloseBtn};
};

// Every war of the guild, declared and received, with the rule on how many it may declare.
class GuildUI_EnemyGuildList : public Component {
 public:
  void Open();

 private:
  void OnStart() override;
  void OnEnable() override;
  void CheckEnemyGuildSlotList();

  BoundList<GuildWarItemSlot> _Attacks{this, "AttackContent", "ui/guild/war_attack_row"};
  BoundList<GuildWarItemSlot> _Defences{this, "DefenceContent", "ui/guild/war_defence_row"};
  Control<Text> _EnemyListCondition{this, "EnemyListCondition"};
  Control<SceneObject> _NoRegisterGuild{this, "NoRegisterGuild"};
};

// The master looks a guild up by name to declare war on it.
class GuildUI_EnemyGuildSearch : public GuildPopup {
 public:
  void Init();
  void ReqGuildWarSearch();
  // At war with us in either direction.
  static bool IsEnemyGuild(const std::string& name);
  // Neither our own guild nor at war with us.
  static bool IsSearchGuild(const std::string& name);

 private:
  void Open();

  RecordDictionary<std::string, CGuildWarInfo> _guildWarSearchDictionary;
  BoundList<GuildWarItemSlot> _Results{this, "EnemySearchContent", "ui/guild/war_request_row"};
  Control<TextInput> _SearchInputField{this, "EnemySearchInputField"};
  Control<Button> _SearchBtn{this, "EnemySearchBtn", &GuildUI_EnemyGuildSearch::ReqGuildWarSearch};
  Control<Button> _CloseBtn{this, "EnemySearchCloseBtn", &GuildUI_EnemyGuildSearch::Hide};
  Control<Text> _EnemyListCondition{this, "EnemySearchCondition"};
};

// The allies. There are no alliances yet: the panel only goes back to its top and empties itself.
class GuildUI_AllyGuildList : public Component {
 public:
  void Open();

 private:
  Control<SceneObject> _ContentMain{this, "AllyContent"};
};

// The alliance requests. There are none yet: the panel only goes back to its top.
class GuildUI_AllyRequestGuildList : public Component {
 public:
  void Open();

 private:
  Control<SceneObject> _ContentMain{this, "AllyContent"};
};

}  // namespace farland
