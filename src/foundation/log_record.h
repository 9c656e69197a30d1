#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.h"

// Names, in the order of their declaration, the fields of a record that its JSON carries.
#define FARLAND_LOG_FIELDS(...) \
  ::farland::Json Fields() const { return ::farland::NameFields(#__VA_ARGS__, {__VA_ARGS__}); }

namespace farland {
namespace FarlandLog {

enum class LogType : int16_t {
  log_none = 0,
  server_ccu,
  server_death_monster,

  user_patch_end = 10000,
  user_login,
  user_make_char,
  user_delete_char,
  user_select_char,
  user_logout,

  char_login = 20001,
  char_logout,
  char_move_map,
  char_buy_item,
  char_use_item,
  char_equip_item,
  char_sell_item,
  char_delete_item,
  char_rebuy_item,
  char_pick_up_item,
  char_get_mail,
  char_restore_item,
  char_start_quest,
  char_complete_quest,
  char_reward_quest,
  char_start_mission,
  char_complete_mission,
  char_reward_mission,
  char_start_achievement,
  char_complete_achievement,
  char_reward_achievement,
  char_level_up,
  char_kill_monster,
  char_kill_player,
  char_death,
  char_rebirth,
  char_use_skill,
  char_add_buff,
  char_del_buff,
  char_enchant_item,
  char_make_item,
  char_combine_poly,
  char_combine_pet,
  char_upgrade_poly,
  char_learn_skill,
  char_stat_point,
  char_stat_up,
  char_stat_clear,
  char_kill_reward,
  char_guild_make,
  char_guild_destroy,
  char_guild_member_grade,
  char_guild_change_emblem,
  char_guild_join,
  char_guild_leave,
  char_guild_start_declaration,
  char_guild_end_declaration,
  char_loss_exp,
  char_restore_exp,
  char_party_make,
  char_party_join,
  char_party_leave,
  char_party_search,

  char_change_inventory = 21000,
  user_patch_error,
  user_patch_start,
  log_max,
};

// The log server tells a text or a list that is absent from one that is empty.
using Text = std::optional<std::string>;
template <class T>
using List = std::optional<std::vector<T>>;

}  // namespace FarlandLog

// The JSON of one field.
struct LogField {
  template <class T>
  LogField(const T& field) {
    if constexpr (requires { field.Fields(); }) {
      value = field.Fields();
    } else {
      value = field;
    }
  }
  template <class T>
  LogField(const std::optional<T>& field) : value(field ? LogField(*field).value : Json()) {}
  template <class T>
  LogField(const std::vector<T>& field) : value(Json::array()) {
    for (const T& element : field) value.push_back(LogField(element).value);
  }

  Json value;
};

// `names` are separated by commas.
Json NameFields(std::string_view names, std::initializer_list<LogField> fields);

// A record for the log server.
class log_base {
 public:
  virtual ~log_base() = default;

  virtual FarlandLog::LogType type() const = 0;
  virtual std::string_view collection() const { return ""; }
  // The kind's own fields, then those of its bases from the nearest outward, and last the type.
  std::string ToJson() const;

  // Failed attempts to post it so far.
  int32_t retryCount = 0;

 protected:
  virtual Json Members() const { return {{"retryCount", retryCount}}; }
  static Json Joined(Json first, const Json& rest);
};

// The base of the records about an account.
class user_log_base : public log_base {
 public:
  user_log_base();
  std::string_view collection() const override { return "user_log"; }

  std::string server_name;
  int32_t user_seq = 0;
  int64_t char_seq = 0;
  std::string uuid;

 protected:
  Json Members() const override;
};

// One kind of record: `Kind` passes itself, and lists its own fields, if it has any, with FARLAND_LOG_FIELDS.
template <class Kind, FarlandLog::LogType code, class Family = user_log_base>
class LogRecord : public Family {
 public:
  FarlandLog::LogType type() const override { return code; }
  Json Fields() const { return Json::object(); }

 protected:
  Json Members() const override { return Family::Joined(static_cast<const Kind*>(this)->Fields(), Family::Members()); }
};

namespace log_extention {

// The record's JSON, escaped for a URL.
std::string ToJsonWithUri(const log_base& record);

}  // namespace log_extention
}  // namespace farland
