#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/tables/table_enums.h"
#include "support/date_time.h"

// Lists a record's stored fields. Their names are the members of its JSON text, so renaming one loses the setting.
#define FARLAND_OPTION_FIELDS(...)                              \
  static constexpr std::string_view kFieldNames = #__VA_ARGS__; \
  auto Fields() { return std::tie(__VA_ARGS__); }

// A field without a comment is a flag: any value but 0 is on.
namespace farland {

// Automatic hunting.
struct AutoOption {
  uint8_t autoDistance = 1;  // 0 to 3: the search range.
  uint8_t partyTargetShare = 0;
  uint8_t mannderMode = 0;
  uint8_t attackPlayer = 1;
  uint8_t attackNpc = 1;  // Prefer monsters that attack the player.
  uint8_t enemyGuildPlayer = 1;
  uint8_t firstAttackNpc = 1;  // Prefer monsters that attack first.
  uint8_t questNpc = 1;
  uint8_t nearNpc = 1;

  FARLAND_OPTION_FIELDS(autoDistance, partyTargetShare, mannderMode, attackPlayer, attackNpc, enemyGuildPlayer,
                        firstAttackNpc, questNpc, nearNpc)
};

// Automatic pick-up.
struct ItemOption {
  uint8_t weightLimit = 1;  // Stop at: 0 the first weight penalty, 1 the second, 2 never.
  uint8_t itemGrade = 0;    // The lowest grade taken: 0 normal, 1 high, 2 rare.
  uint8_t buttonGrade = 0;  // The same for the pick-up button.
  uint8_t scrollItem = 1;
  uint8_t potionItem = 1;
  uint8_t buffItem = 1;
  uint8_t makeItem = 1;
  uint8_t polyItem = 1;
  uint8_t itemOrder = 1;  // Loot comes before monsters.

  FARLAND_OPTION_FIELDS(weightLimit, itemGrade, buttonGrade, scrollItem, potionItem, buffItem, makeItem, polyItem,
                        itemOrder)
};

// What the search button may pick.
struct SearchOption {
  uint8_t searchType = 0;  // 0 by priority, 1 by distance.
  uint8_t attackPlayer = 1;
  uint8_t enemyGuildPlayer = 1;
  uint8_t allyGuildPlayer = 1;
  uint8_t alertPlayer = 1;
  uint8_t player = 1;
  uint8_t boosNpc = 1;
  uint8_t specialNpc = 1;
  uint8_t attackNpc = 1;
  uint8_t firstAttackNpc = 1;
  uint8_t questNpc = 1;
  uint8_t normalNpc = 1;

  FARLAND_OPTION_FIELDS(searchType, attackPlayer, enemyGuildPlayer, allyGuildPlayer, alertPlayer, player, boosNpc,
                        specialNpc, attackNpc, firstAttackNpc, questNpc, normalNpc)
};

struct ControlOption {
  uint8_t quickslotBuffAuto = 0;
  uint8_t quickslotSafeZone = 1;  // Use quick slots automatically in safe zones too.
  uint8_t quickslotDrag = 0;      // The bar is locked against dragging.
  uint8_t virtualPad = 1;
  uint8_t partyInvite = 0;   // From: 0 everyone, 1 friends and guild, 2 nobody.
  uint8_t teleportAuto = 0;  // Go on hunting after a teleport.
  uint8_t hpPercent = 70;    // Drink a potion below this.
  uint8_t mpPercent = 0;     // Cast no automatic skill at or below this,
  uint8_t buffAuto = 1;      // except buffs.

  FARLAND_OPTION_FIELDS(quickslotBuffAuto, quickslotSafeZone, quickslotDrag, virtualPad, partyInvite, teleportAuto,
                        hpPercent, mpPercent, buffAuto)
};

struct EnvironmentOption {
  uint8_t bgm = 50;    // Percent.
  uint8_t wave = 50;   // Percent.
  uint8_t frame = 30;  // Frames a second.
  uint8_t energy = 0;  // Power saving: 0 never, 1 to 3 after one of the idle times.
  uint8_t postEffect = 1;

  FARLAND_OPTION_FIELDS(bgm, wave, frame, energy, postEffect)
};

// What the world shows.
struct OutputOption {
  uint8_t playerInfo = 1;
  uint8_t playerName = 1;
  uint8_t dropItemName = 1;
  uint8_t npcName = 1;
  uint8_t damage = 1;
  uint8_t critical = 1;
  uint8_t miss = 1;
  uint8_t exp = 1;
  uint8_t gold = 1;
  uint8_t cameraShake = 1;
  uint8_t speciesView = 1;
  uint8_t otherPCName = 1;  // Other players' names over their heads while they are not picked out.

  FARLAND_OPTION_FIELDS(playerInfo, playerName, dropItemName, npcName, damage, critical, miss, exp, gold, cameraShake,
                        speciesView, otherPCName)
};

struct ChattingOption {
  uint8_t item = 0;
  uint8_t poly = 0;
  uint8_t pet = 0;
  uint8_t enchant = 0;

  FARLAND_OPTION_FIELDS(item, poly, pet, enchant)
};

// A sound type is 0 for none, or 1 or 2.
struct NoticeOption {
  uint8_t push_on = 1;
  uint8_t night_push_on = 0;
  uint8_t global_item_notice_on = 0;  // While on, the messages about others' item gains are dropped.
  uint8_t hp_rate = 10;               // Alert at or below this percentage.
  uint8_t weight_rate = 90;           // Alert above this percentage.
  uint8_t hp_sound_type = 0;
  uint8_t hp_vibrate_on = 0;
  uint8_t weight_sound_type = 0;
  uint8_t weight_vibrate_on = 0;
  uint8_t pk_sound_type = 0;
  uint8_t pk_vibrate_on = 0;

  FARLAND_OPTION_FIELDS(push_on, night_push_on, global_item_notice_on, hp_rate, weight_rate, hp_sound_type,
                        hp_vibrate_on, weight_sound_type, weight_vibrate_on, pk_sound_type, pk_vibrate_on)
};

struct AccountOption {
  FARLAND_OPTION_FIELDS()
};

struct EventOption {
  bool eventpopup_off = false;
  DateTime eventtime{2020, 11, 2};  // The day on which the player switched the popups off.

  FARLAND_OPTION_FIELDS(eventpopup_off, eventtime)
};

// The kinds of line that one tab of the chat window shows. The chat window stores it.
struct ChattingTapOption {
  TBL::ChattingType tapType{};
  bool World = false;
  bool Normal = false;
  bool Whisper = false;
  bool Party = false;
  bool Team = false;
  bool Guild = false;
  bool GuildAlly = false;
  bool GetItem = false;
  bool GetExp = false;
  bool SystemWorldGetItem = false;
  bool FriendConnect = false;
  bool SystemTip = false;

  FARLAND_OPTION_FIELDS(tapType, World, Normal, Whisper, Party, Team, Guild, GuildAlly, GetItem, GetExp,
                        SystemWorldGetItem, FriendConnect, SystemTip)
};

}  // namespace farland

#undef FARLAND_OPTION_FIELDS
