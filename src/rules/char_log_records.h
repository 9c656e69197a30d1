/*
 * Declares the log records of a played character, together with the item and stat parts they are
 * made of. Each record inherits the character's common fields through CharRecord and lists what it
 * adds with FARLAND_LOG_FIELDS. The static `send` methods have empty bodies and build no record,
 * so a call to them changes nothing beyond evaluating its arguments. Auto-play is the exception:
 * its record is really created, filled and handed back, through StartRecord, UseItemRecord and
 * EndRecord.
 */
#pragma once

#include <limits>
#include <memory>

#include "data/tables/table_enums.h"
#include "foundation/log_record.h"
#include "protocol/messages/item_records.h"

// The records about a played character. None is shipped: every `send` drops its arguments, and the fields only state
// the format that the log server knows.
namespace farland {

// The game's own item type. It must be declared out here, because inside FarlandLog the plain name
// ItemInfo means the log's struct, and Create has to write farland::ItemInfo to reach this one.
struct ItemInfo;

namespace FarlandLog {

// The values follow from the order, from 0 for from_mail to 35 for from_extend_inven. Add new
// reasons at the end, since one put in the middle renumbers all that come after it.
enum class ChangeInvenReason : int16_t {
  from_mail,
  from_pickup,
  from_buy,
  from_sell,
  from_rebuy,
  from_drop,
  from_restore_item,
  from_restore_exp,
  from_use_item,
  from_teleport,
  from_buy_cash,
  from_reward_quest,
  from_reward_mission,
  from_reward_achievement,
  from_kill_monster,
  from_delete,
  from_enchant,
  from_make_item,
  from_change_mission,
  from_combine_poly,
  from_combine_pet,
  from_stat,
  from_level_up,
  from_upgrade_poly,
  from_summon_pet,
  from_disposable_poly,
  from_use_emoticon,
  from_reset_stat,
  from_run_gatcha,
  from_reset_guild_skill,
  from_term_item_timeover,
  from_pvp_revenge,
  from_make_guild_costume,
  from_all_delete_item,
  from_skip_main_quest,
  from_extend_inven,
};

// The currencies.
enum class ItemIndex : int32_t {
  // These are item table indices, so an amount of currency can be logged as an ItemInfo like any
  // other item. log_extention::ToInt gives the plain number that its item_index needs.
  zen = 11040101,
  diamond = 11040102,
  mileage = 11040103,
  gold = 11040104,
  pvp_coin = 11040105,
  honor = 11040106,
  dungeon = 11040107,
  ordeal = 11040108,
  nuclear = 11040109,
  guild_zen = 11040110,
  pk_coin = 11040111,
  // Stands in another number range than the entries above, so do not test for a member of this
  // enum by comparing against the first and last value.
  stat_point = 11090101,
};

// As a count: take it from the item.
inline constexpr int64_t kCountOfItem = std::numeric_limits<int64_t>::max();

// The Create methods fill this by position. Keep the order of the members: item_seq and item_count
// have the same type, so swapping them would still compile and log each under the other's name.
struct ItemInfo {
  // Takes loose values and stores them as they are, sign included, as there is no item here to
  // read a count from.
  static ItemInfo Create(int64_t item_seq, int32_t item_index, int64_t item_count = kCountOfItem, int32_t item_lv = 0) {
    return {item_seq, item_index, item_count, item_lv};
  }
  // These three log a count without its sign.
  static ItemInfo Create(const farland::ItemInfo& item, int64_t item_count = kCountOfItem);
  // Needs no level argument, because a ServerItemInfo carries its own level.
  static ItemInfo Create(const ServerItemInfo& svrItem, int64_t item_count = kCountOfItem);
  // The level is not read from the update, so it is logged as 0 unless the caller passes one.
  static ItemInfo Create(const UpdateItemInfo& svrItem, int64_t item_count = kCountOfItem, int32_t item_lv = 0);

  int64_t item_seq = 0;
  int32_t item_index = 0;
  int64_t item_count = 0;
  int32_t item_lv = 0;
  FARLAND_LOG_FIELDS(item_seq, item_index, item_count, item_lv)
};
using ItemList = std::vector<ItemInfo>;

// One value for each of the six base stats, read together so that a record shows them at the same
// moment.
struct StatInfo {
  // Of the player's character. Throws AbsentError outside the world.
  static StatInfo Create();

  // Create names these members in this order, and C++ requires designated initializers to follow
  // the declaration. Reordering them here means reordering them there.
  int32_t str_up = 0, int_up = 0, dex_up = 0, wis_up = 0, con_up = 0, wea_up = 0;
  FARLAND_LOG_FIELDS(str_up, int_up, dex_up, wis_up, con_up, wea_up)
};

// One entry per item index within an auto-play record; item_count is the running sum of all its
// uses.
struct AutoPlayUseItem {
  int32_t item_index = 0;
  int32_t item_count = 0;
  FARLAND_LOG_FIELDS(item_index, item_count)
};

}  // namespace FarlandLog

namespace log_extention {

// A scoped enum does not turn into a number by itself, so this spells the cast once:
// ToInt(ItemIndex::zen) is 11040101.
constexpr int32_t ToInt(FarlandLog::ItemIndex index) { return static_cast<int32_t>(index); }

}  // namespace log_extention

// The state of the character that every record here carries beside its own fields. A record
// therefore adds only what this base lacks, such as the previous level or the previous map.
class char_log_base : public user_log_base {
 public:
  // All records derived from this class go under this one collection name unless they override it,
  // so the log type has to tell them apart.
  std::string_view collection() const override { return "char_log"; }

  int64_t zen = 0, diamond = 0, clover = 0, pk_coin = 0;
  int32_t tend = 0;
  int64_t exp = 0;
  int32_t lv = 0, hp = 0, mp = 0, stat_point = 0, map = 0;
  FarlandLog::Text pos;
  int32_t poly_index = 0, pet_index = 0;
  FarlandLog::Text guild_name;

 protected:
  // Puts the character's fields in front of those that user_log_base supplies. An override further
  // down has to call this one as well, or both groups are lost from the output.
  Json Members() const override { return Joined(Fields(), user_log_base::Members()); }

 private:
  // Private, as each record has its own list made by the same macro. Members reaches this one
  // because it is called inside this class.
  FARLAND_LOG_FIELDS(zen, diamond, clover, pk_coin, tend, exp, lv, hp, mp, stat_point, map, pos, poly_index, pet_index,
                     guild_name)
};

// Kind is the record struct itself, passed to its own base. A new record must name itself here and
// not the struct it was copied from, and it needs its log type as the second argument.
template <class Kind, FarlandLog::LogType code>
using CharRecord = LogRecord<Kind, code, char_log_base>;

// The fullest record, a snapshot at entry: quests, buffs, skills, equipment, inventory and stats.
// `send` takes no arguments, so callers need not gather any of it.
struct char_login : CharRecord<char_login, FarlandLog::LogType::char_login> {
  static void send() {}
  FarlandLog::Text ip;
  int32_t quest = 0;
  std::vector<int32_t> quest_list;
  std::vector<int32_t> buff_list;
  std::vector<int32_t> skill_list;
  std::vector<FarlandLog::ItemInfo> equip_list;
  std::vector<FarlandLog::ItemInfo> inventory;
  // Empty until set, which keeps "no stats taken" apart from a character whose six stats are all
  // 0.
  std::optional<FarlandLog::StatInfo> stat_info;
  FARLAND_LOG_FIELDS(ip, quest, quest_list, buff_list, skill_list, equip_list, inventory, stat_info)
};

// Repeats the equipment and inventory lists of char_login, so that the two ends of a session can
// be compared, and adds the time played in seconds.
struct char_logout : CharRecord<char_logout, FarlandLog::LogType::char_logout> {
  static void send() {}
  FarlandLog::Text ip;
  int32_t play_sec = 0;
  std::vector<FarlandLog::ItemInfo> equip_list;
  std::vector<FarlandLog::ItemInfo> inventory;
  FARLAND_LOG_FIELDS(ip, play_sec, equip_list, inventory)
};

// States where the character came from. The place it is in now belongs to `map` and `pos` of the
// base.
struct char_move_map : CharRecord<char_move_map, FarlandLog::LogType::char_move_map> {
  // Takes the teleport index apart from `send`, which has no parameter for it. Nothing is
  // remembered between the two calls.
  static void set(int32_t /*teleport_index*/) {}
  static void send() {}
  int32_t prev_map = 0;
  FarlandLog::Text prev_pos;
  int32_t teleport_index = 0;
  FARLAND_LOG_FIELDS(prev_map, prev_pos, teleport_index)
};

// Names just the merchant. Which items changed hands is the matter of char_change_inventory, which
// has the reason from_buy.
struct char_buy_item : CharRecord<char_buy_item, FarlandLog::LogType::char_buy_item> {
  static void send(int32_t /*npc_index*/) {}
  int32_t npc_index = 0;
  FARLAND_LOG_FIELDS(npc_index)
};

// The sequence number is the only field of its own; the index and count that `send` accepts have
// no place in this record.
struct char_use_item : CharRecord<char_use_item, FarlandLog::LogType::char_use_item> {
  static void send(int64_t /*item_seq*/, int32_t /*item_index*/, int64_t /*item_count*/) {}
  int64_t item_seq = 0;
  FARLAND_LOG_FIELDS(item_seq)
};

// The slot is an EquipType in the call but text in the record, so filling equip_parts takes a
// conversion from the enum to its name or number.
struct char_equip_item : CharRecord<char_equip_item, FarlandLog::LogType::char_equip_item> {
  static void send(int64_t /*item_seq*/, int32_t /*item_index*/, TBL::EquipType /*equipType*/) {}
  int64_t item_seq = 0;
  int32_t item_index = 0;
  FarlandLog::Text equip_parts;
  FARLAND_LOG_FIELDS(item_seq, item_index, equip_parts)
};

struct char_sell_item : CharRecord<char_sell_item, FarlandLog::LogType::char_sell_item> {
  static void send(int32_t /*npc_index*/) {}
  int32_t npc_index = 0;
  FARLAND_LOG_FIELDS(npc_index)
};

// Has no fields beyond the common ones, as does char_rebuy_item: the record says that it happened,
// not to which item.
struct char_delete_item : CharRecord<char_delete_item, FarlandLog::LogType::char_delete_item> {
  static void send() {}
};

struct char_rebuy_item : CharRecord<char_rebuy_item, FarlandLog::LogType::char_rebuy_item> {
  static void send() {}
};

// entity_id is the object's id in the world, which is not the sequence number or table index used
// for items elsewhere.
struct char_pick_up_item : CharRecord<char_pick_up_item, FarlandLog::LogType::char_pick_up_item> {
  static void send(int32_t /*entity_id*/) {}
  int32_t entity_id = 0;
  FARLAND_LOG_FIELDS(entity_id)
};

struct char_get_mail : CharRecord<char_get_mail, FarlandLog::LogType::char_get_mail> {
  static void send(int64_t /*mail_seq*/) {}
  int64_t mail_seq = 0;
  FARLAND_LOG_FIELDS(mail_seq)
};

// Both values come from the caller, and their order differs from most item calls: the count comes
// first and the 64-bit sequence number second.
struct char_restore_item : CharRecord<char_restore_item, FarlandLog::LogType::char_restore_item> {
  static void send(int32_t /*reset_free_count*/, int64_t /*item_seq*/) {}
  int32_t reset_free_count = 0;
  int64_t item_seq = 0;
  FARLAND_LOG_FIELDS(reset_free_count, item_seq)
};

// Quests, missions and achievements each have a start, a complete and a reward record of the same
// shape. All nine call their key quest_index, so only the log type tells which kind the index
// belongs to.
struct char_start_quest : CharRecord<char_start_quest, FarlandLog::LogType::char_start_quest> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

struct char_complete_quest : CharRecord<char_complete_quest, FarlandLog::LogType::char_complete_quest> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

// The reward record is the one of the three that carries experience. It is unsigned and 32 bits
// wide here, unlike the signed 64-bit `exp` of the base.
struct char_reward_quest : CharRecord<char_reward_quest, FarlandLog::LogType::char_reward_quest> {
  static void send(int32_t /*quest_index*/, uint32_t /*get_exp*/) {}
  int32_t quest_index = 0;
  uint32_t get_exp = 0;
  FARLAND_LOG_FIELDS(quest_index, get_exp)
};

struct char_start_mission : CharRecord<char_start_mission, FarlandLog::LogType::char_start_mission> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

struct char_complete_mission : CharRecord<char_complete_mission, FarlandLog::LogType::char_complete_mission> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

struct char_reward_mission : CharRecord<char_reward_mission, FarlandLog::LogType::char_reward_mission> {
  static void send(int32_t /*quest_index*/, uint32_t /*get_exp*/) {}
  int32_t quest_index = 0;
  uint32_t get_exp = 0;
  FARLAND_LOG_FIELDS(quest_index, get_exp)
};

struct char_start_achievement : CharRecord<char_start_achievement, FarlandLog::LogType::char_start_achievement> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

struct char_complete_achievement
    : CharRecord<char_complete_achievement, FarlandLog::LogType::char_complete_achievement> {
  static void send(int32_t /*quest_index*/) {}
  int32_t quest_index = 0;
  FARLAND_LOG_FIELDS(quest_index)
};

struct char_reward_achievement : CharRecord<char_reward_achievement, FarlandLog::LogType::char_reward_achievement> {
  static void send(int32_t /*quest_index*/, uint32_t /*get_exp*/) {}
  int32_t quest_index = 0;
  uint32_t get_exp = 0;
  FARLAND_LOG_FIELDS(quest_index, get_exp)
};

// Only the old level is needed, since the base already holds the level as `lv`.
struct char_level_up : CharRecord<char_level_up, FarlandLog::LogType::char_level_up> {
  static void send(int32_t /*prev_lv*/) {}
  int32_t prev_lv = 0;
  FARLAND_LOG_FIELDS(prev_lv)
};

// A monster is identified twice: entity_id is the one creature in the world, unit_index its kind.
struct char_kill_monster : CharRecord<char_kill_monster, FarlandLog::LogType::char_kill_monster> {
  static void send(int32_t /*entity_id*/, int32_t /*unit_index*/) {}
  int32_t entity_id = 0;
  int32_t unit_index = 0;
  FARLAND_LOG_FIELDS(entity_id, unit_index)
};

// A player has a nickname where char_kill_monster has a unit index.
struct char_kill_player : CharRecord<char_kill_player, FarlandLog::LogType::char_kill_player> {
  static void send(int32_t /*entity_id*/, std::string_view /*target_nick*/) {}
  int32_t entity_id = 0;
  FarlandLog::Text target_nick;
  FARLAND_LOG_FIELDS(entity_id, target_nick)
};

// Unites the fields of the two kill records, so that one shape serves for a death by a monster,
// with its unit index, and by a player, with a nickname.
struct char_death : CharRecord<char_death, FarlandLog::LogType::char_death> {
  static void send(int32_t /*entity_id*/, int32_t /*unit_index*/, std::string_view /*target_nick*/) {}
  int32_t entity_id = 0;
  int32_t unit_index = 0;
  FarlandLog::Text target_nick;
  FARLAND_LOG_FIELDS(entity_id, unit_index, target_nick)
};

struct char_rebirth : CharRecord<char_rebirth, FarlandLog::LogType::char_rebirth> {
  static void send(int32_t /*teleport_index*/) {}
  int32_t teleport_index = 0;
  FARLAND_LOG_FIELDS(teleport_index)
};

// The target is described in three ways, by world id, by index and by nickname. Those that do not
// apply can stay at their defaults of 0 and empty text.
struct char_use_skill : CharRecord<char_use_skill, FarlandLog::LogType::char_use_skill> {
  static void send(int32_t /*skill_index*/, int32_t /*target_entity_id*/, int32_t /*target_index*/,
                   std::string_view /*target_nick*/) {}
  int32_t skill_index = 0;
  int32_t target_entity_id = 0;
  int32_t target_index = 0;
  FarlandLog::Text target_nick;
  FARLAND_LOG_FIELDS(skill_index, target_entity_id, target_index, target_nick)
};

// child_buff_list lets one record cover a buff together with the buffs that belong to it, instead
// of one record for each.
struct char_add_buff : CharRecord<char_add_buff, FarlandLog::LogType::char_add_buff> {
  static void send(int32_t /*buff_index*/, const std::vector<int32_t>& /*child_buff_list*/, int32_t /*overlap_count*/,
                   int32_t /*life_count*/, int32_t /*buff_sec*/) {}
  int32_t buff_index = 0;
  FarlandLog::List<int32_t> child_buff_list;
  int32_t overlap_count = 0;
  int32_t life_count = 0;
  int32_t buff_sec = 0;
  FARLAND_LOG_FIELDS(buff_index, child_buff_list, overlap_count, life_count, buff_sec)
};

// The index is enough to pair this with an earlier char_add_buff; stacks, lives and duration are
// not repeated.
struct char_del_buff : CharRecord<char_del_buff, FarlandLog::LogType::char_del_buff> {
  static void send(int32_t /*buff_index*/) {}
  int32_t buff_index = 0;
  FARLAND_LOG_FIELDS(buff_index)
};

// Success and deletion are separate flags, because a failed attempt that destroys the item must
// differ from one that leaves it.
struct char_enchant_item : CharRecord<char_enchant_item, FarlandLog::LogType::char_enchant_item> {
  static void send(int64_t /*item_seq*/, int32_t /*item_index*/, int32_t /*item_lv*/, bool /*is_succeed*/,
                   bool /*is_del*/) {}
  int64_t item_seq = 0;
  int32_t item_index = 0;
  int32_t item_lv = 0;
  bool is_succeed = false;
  bool is_del = false;
  FARLAND_LOG_FIELDS(item_seq, item_index, item_lv, is_succeed, is_del)
};

// Both sides of the exchange are lists of whole ItemInfo entries, so every result and material
// keeps its own count and level.
struct char_make_item : CharRecord<char_make_item, FarlandLog::LogType::char_make_item> {
  static void send(const FarlandLog::ItemList& /*result_item_list*/,
                   const FarlandLog::ItemList& /*material_item_list*/) {}
  FarlandLog::List<FarlandLog::ItemInfo> result_item_list;
  FarlandLog::List<FarlandLog::ItemInfo> material_item_list;
  FARLAND_LOG_FIELDS(result_item_list, material_item_list)
};

// The materials are plain indices without counts, so a poly used twice has to appear twice in the
// list. char_combine_pet has the same shape for pets.
struct char_combine_poly : CharRecord<char_combine_poly, FarlandLog::LogType::char_combine_poly> {
  static void send(const std::vector<int32_t>& /*material_poly_list*/, int64_t /*need_zen*/,
                   int32_t /*result_poly_index*/) {}
  FarlandLog::List<int32_t> material_poly_list;
  int64_t need_zen = 0;
  int32_t result_poly_index = 0;
  FARLAND_LOG_FIELDS(material_poly_list, need_zen, result_poly_index)
};

struct char_combine_pet : CharRecord<char_combine_pet, FarlandLog::LogType::char_combine_pet> {
  static void send(const std::vector<int32_t>& /*material_pet_list*/, int64_t /*need_zen*/,
                   int32_t /*result_pet_index*/) {}
  FarlandLog::List<int32_t> material_pet_list;
  int64_t need_zen = 0;
  int32_t result_pet_index = 0;
  FARLAND_LOG_FIELDS(material_pet_list, need_zen, result_pet_index)
};

// Holds the level before and after, so the step can be read from the record alone: poly_lv 3 and
// after_lv 4 mean one level gained.
struct char_upgrade_poly : CharRecord<char_upgrade_poly, FarlandLog::LogType::char_upgrade_poly> {
  static void send(int32_t /*target_poly_index*/, int32_t /*poly_lv*/, int32_t /*after_lv*/,
                   const FarlandLog::ItemList& /*material_item_list*/) {}
  int32_t target_poly_index = 0;
  int32_t poly_lv = 0;
  int32_t after_lv = 0;
  FarlandLog::List<FarlandLog::ItemInfo> material_item_list;
  FARLAND_LOG_FIELDS(target_poly_index, poly_lv, after_lv, material_item_list)
};

struct char_learn_skill : CharRecord<char_learn_skill, FarlandLog::LogType::char_learn_skill> {
  static void send(int32_t /*skill_index*/) {}
  int32_t skill_index = 0;
  // Not a parameter of `send`, which takes only the skill just learned; this list has room for the
  // skills as a whole.
  std::vector<int32_t> skill_list;
  FARLAND_LOG_FIELDS(skill_index, skill_list)
};

// This record, char_stat_up and char_stat_clear carry the same single value, the stats as a whole
// and not a difference. To find what changed, compare with an earlier record.
struct char_stat_point : CharRecord<char_stat_point, FarlandLog::LogType::char_stat_point> {
  static void send() {}
  std::optional<FarlandLog::StatInfo> stat_info;
  FARLAND_LOG_FIELDS(stat_info)
};

struct char_stat_up : CharRecord<char_stat_up, FarlandLog::LogType::char_stat_up> {
  static void send() {}
  std::optional<FarlandLog::StatInfo> stat_info;
  FARLAND_LOG_FIELDS(stat_info)
};

struct char_stat_clear : CharRecord<char_stat_clear, FarlandLog::LogType::char_stat_clear> {
  static void send() {}
  std::optional<FarlandLog::StatInfo> stat_info;
  FARLAND_LOG_FIELDS(stat_info)
};

// Amounts gained by one kill, not totals; the totals are `exp` and `zen` in the base.
struct char_kill_reward : CharRecord<char_kill_reward, FarlandLog::LogType::char_kill_reward> {
  static void send(int64_t /*add_exp*/, int64_t /*add_zen*/) {}
  int64_t add_exp = 0;
  int64_t add_zen = 0;
  FARLAND_LOG_FIELDS(add_exp, add_zen)
};

struct char_guild_make : CharRecord<char_guild_make, FarlandLog::LogType::char_guild_make> {
  static void send(std::string_view /*guild_Name*/) {}
  // Not called guild_name, because a member of that name would hide the one in the base.
  FarlandLog::Text guild_create_name;
  FARLAND_LOG_FIELDS(guild_create_name)
};

// The name passed to `send` has no field here, as the base already provides guild_name. The same
// holds for char_guild_join and char_guild_leave.
struct char_guild_destroy : CharRecord<char_guild_destroy, FarlandLog::LogType::char_guild_destroy> {
  static void send(std::string_view /*guild_name*/, int32_t /*guild_lv*/, std::string_view /*guild_owner*/,
                   int32_t /*member_count*/) {}
  int32_t guild_lv = 0;
  FarlandLog::Text guild_owner;
  int32_t member_count = 0;
  FARLAND_LOG_FIELDS(guild_lv, guild_owner, member_count)
};

struct char_guild_member_grade : CharRecord<char_guild_member_grade, FarlandLog::LogType::char_guild_member_grade> {
  static void send(std::string_view /*guild_member_nickname*/, int32_t /*guild_member_grade_type*/) {}
  FarlandLog::Text guild_member_nickname;
  int32_t guild_member_grade_type = 0;
  FARLAND_LOG_FIELDS(guild_member_nickname, guild_member_grade_type)
};

struct char_guild_change_emblem : CharRecord<char_guild_change_emblem, FarlandLog::LogType::char_guild_change_emblem> {
  static void send(int32_t /*guildMark*/) {}
  int32_t change_emblem = 0;
  FARLAND_LOG_FIELDS(change_emblem)
};

struct char_guild_join : CharRecord<char_guild_join, FarlandLog::LogType::char_guild_join> {
  static void send(std::string_view /*guild_name*/) {}
};

struct char_guild_leave : CharRecord<char_guild_leave, FarlandLog::LogType::char_guild_leave> {
  static void send(std::string_view /*guild_name*/) {}
};

// The other guild needs its own field, since guild_name in the base is that of the character's
// guild.
struct char_guild_start_declaration
    : CharRecord<char_guild_start_declaration, FarlandLog::LogType::char_guild_start_declaration> {
  static void send(std::string_view /*target_guild_name*/) {}
  FarlandLog::Text target_guild_name;
  FARLAND_LOG_FIELDS(target_guild_name)
};

struct char_loss_exp : CharRecord<char_loss_exp, FarlandLog::LogType::char_loss_exp> {
  static void send(int64_t /*loss_exp*/) {}
  int64_t loss_exp = 0;
  FARLAND_LOG_FIELDS(loss_exp)
};

// The only one of the experience records that states a price: diamonds needed, or a free use
// counted by reset_free_count.
struct char_restore_exp : CharRecord<char_restore_exp, FarlandLog::LogType::char_restore_exp> {
  static void send(int64_t /*restore_exp*/, int64_t /*need_diamond*/, int32_t /*reset_free_count*/) {}
  int64_t restore_exp = 0;
  int64_t need_diamond = 0;
  int64_t reset_free_count = 0;
  FARLAND_LOG_FIELDS(restore_exp, need_diamond, reset_free_count)
};

struct char_party_make : CharRecord<char_party_make, FarlandLog::LogType::log_none> {
  static void send() {}
  FarlandLog::Text target_guild_name;
  FARLAND_LOG_FIELDS(target_guild_name)
};

// Describes each gain or loss of items with its reason. The general calls take the reason as an
// argument, while those named after an event, such as send_teleport or send_pickup, leave it out
// because the name settles it.
struct char_change_inventory : CharRecord<char_change_inventory, FarlandLog::LogType::char_change_inventory> {
  using Reason = FarlandLog::ChangeInvenReason;

  static void send(Reason /*reason*/, int64_t /*item_seq*/, int32_t /*item_index*/, int64_t /*item_count*/,
                   int32_t /*item_lv*/ = 0) {}
  // Chosen over the single-item form when the second argument is an ItemList. Gains come before
  // losses, and as both have the same type, the compiler will not notice a swap.
  static void send(Reason /*reason*/, const FarlandLog::ItemList& /*add_list*/,
                   const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_with_item_seq(Reason /*reason*/, int64_t /*item_seq*/, const FarlandLog::ItemList& /*add_list*/,
                                 const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_with_type_index(Reason /*reason*/, int32_t /*type_index*/, const FarlandLog::ItemList& /*add_list*/,
                                   const FarlandLog::ItemList& /*delete_list*/) {}
  // The defaults match those of ItemInfo::Create for an update: the count is taken from the item
  // and the level is 0.
  static void send_del(Reason /*reason*/, const UpdateItemInfo& /*item*/, int64_t /*count*/ = FarlandLog::kCountOfItem,
                       int32_t /*lv*/ = 0) {}
  static void send_add(Reason /*reason*/, const UpdateItemInfo& /*item*/, int64_t /*count*/ = FarlandLog::kCountOfItem,
                       int32_t /*lv*/ = 0) {}
  // This overload lacks a level because a ServerItemInfo brings its own, whereas the one for
  // UpdateItemInfo must be told.
  static void send_add(Reason /*reason*/, const ServerItemInfo& /*item*/,
                       int64_t /*count*/ = FarlandLog::kCountOfItem) {}
  static void send_teleport(int32_t /*teleport_index*/) {}
  static void send_pickup(int32_t /*entity_id*/, int64_t /*item_seq*/, int32_t /*item_index*/, int64_t /*item_count*/,
                          int32_t /*item_lv*/ = 0) {}
  static void send_get_mail(int64_t /*mail_seq*/, const FarlandLog::ItemList& /*add_list*/) {}
  static void send_enchant(int64_t /*item_seq*/, const FarlandLog::ItemList& /*add_list*/,
                           const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_gatcha(int64_t /*item_seq*/, const FarlandLog::ItemList& /*add_list*/,
                          const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_make_item(int64_t /*item_seq*/, const FarlandLog::ItemList& /*add_list*/,
                             const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_use_item(int64_t /*item_seq*/, const FarlandLog::ItemList& /*add_list*/,
                            const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_combine_poly(int32_t /*type_index*/, const FarlandLog::ItemList& /*add_list*/,
                                const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_upgrade_poly(int32_t /*type_index*/, const FarlandLog::ItemList& /*add_list*/,
                                const FarlandLog::ItemList& /*delete_list*/) {}
  static void send_combine_pet(int32_t /*type_index*/, const FarlandLog::ItemList& /*add_list*/,
                               const FarlandLog::ItemList& /*delete_list*/) {}
  // Starts as from_mail, the enum's value 0, so a record whose reason was never set looks like one
  // about mail.
  FarlandLog::ChangeInvenReason reason{};
  // Filled from what the calls name add_list; lost_item_list is the counterpart of delete_list.
  std::vector<FarlandLog::ItemInfo> get_item_list;
  std::vector<FarlandLog::ItemInfo> lost_item_list;
  // From here on the fields name the source of the change. Which one matters depends on the
  // reason, and the others stay 0.
  int64_t mail_seq = 0;
  int64_t item_seq = 0;
  int32_t type_index = 0;
  int32_t teleport_index = 0;
  int32_t cash_shop_index = 0;
  int32_t entity_id = 0;
  FARLAND_LOG_FIELDS(reason, get_item_list, lost_item_list, mail_seq, item_seq, type_index, teleport_index,
                     cash_shop_index, entity_id)
};

// Summary of one auto-play run. It is held by shared_ptr, so the record passed to the log and the
// one EndRecord returns are the same object, and a later change to it is seen by both holders.
struct char_auto_play_record : CharRecord<char_auto_play_record, FarlandLog::LogType::log_none> {
  static void send() {}
  static void StartRecord();
  // Only between StartRecord and EndRecord.
  static void UseItemRecord(int32_t itemIndex, int32_t count);
  // Gives the finished record; null when none was begun.
  static std::shared_ptr<char_auto_play_record> EndRecord(bool send = true);
  std::vector<FarlandLog::AutoPlayUseItem> used_item_list;
  // Despite the name, this is the time that has passed since StartRecord, in whole seconds.
  // EndRecord sets it only when asked to send.
  int32_t remain_time = 0;
  FARLAND_LOG_FIELDS(used_item_list, remain_time)
};

}  // namespace farland
