/*
 * Declares the log records as plain structs, each tied to its LogType by passing itself and that
 * value to LogRecord. FARLAND_LOG_FIELDS names the members that belong to the format, inherited
 * ones included. The start and error records share their device description through
 * PatchDeviceFields, while the other records stand without it. A static `send` takes the values of
 * one event, so callers need not build a record themselves.
 */
#pragma once

#include "foundation/log_record.h"

// The records about an account. Only the three patch records are shipped: the `send` of the others drops its
// arguments, and their fields only state the format.
namespace farland {

// What the device is, as of the record's making.
struct PatchDeviceFields {
  // Fills everything but `ip`, which stays empty until the sender sets it.
  PatchDeviceFields();

  std::string game_version;
  std::string device_name;
  std::string device_model;
  std::string os_version;
  int32_t is_wifi = 0;  // 0 offline, 1 a local network, 2 the carrier's
  std::string ip;
};

struct user_patch_start : LogRecord<user_patch_start, FarlandLog::LogType::user_patch_start>, PatchDeviceFields {
  static void send(int64_t total_size, int32_t total_count, int64_t remain);

  int64_t total_file_size = 0;
  int32_t total_file_count = 0;
  int64_t remain_storage = 0;
  // A member added to this struct or to PatchDeviceFields joins the format only when it is named
  // in this list too.
  FARLAND_LOG_FIELDS(game_version, device_name, device_model, os_version, is_wifi, ip, total_file_size,
                     total_file_count, remain_storage)
};

// Has no PatchDeviceFields, so it declares an `ip` of its own. The name matters, since the routine
// that fetches the address assigns to `record->ip`.
struct user_patch_end : LogRecord<user_patch_end, FarlandLog::LogType::user_patch_end> {
  static void send(int32_t elapsed_sec, int32_t file_count, int32_t file_bytes);

  int32_t elapsed_sec = 0;
  int32_t file_count = 0;
  // 32 bits wide, unlike the 64-bit total_file_size of the start record, so it holds at most
  // 2,147,483,647.
  int32_t file_bytes = 0;
  FarlandLog::Text ip;
  FARLAND_LOG_FIELDS(elapsed_sec, file_count, file_bytes, ip)
};

// Its address comes in as an argument and lands in the inherited `ip`, so reporting a failure does
// not wait for an address lookup.
struct user_patch_error : LogRecord<user_patch_error, FarlandLog::LogType::user_patch_error>, PatchDeviceFields {
  static void send(std::string ip, int32_t elapsedTime, int64_t total_size, int64_t code, std::string error,
                   std::string src, std::string dest, int64_t remain, int64_t dn_speed);

  int32_t patch_elapsed_sec = 0;
  int64_t total_transferred_size = 0;
  int64_t response_code = 0;
  FarlandLog::Text error_string;
  FarlandLog::Text source_path;
  FarlandLog::Text dest_path;
  int64_t remain_storage = 0;
  int64_t download_speed = 0;  // bytes a second
  FARLAND_LOG_FIELDS(game_version, device_name, device_model, os_version, is_wifi, ip, patch_elapsed_sec,
                     total_transferred_size, response_code, error_string, source_path, dest_path, remain_storage,
                     download_speed)
};

// The arguments of `send` do not mirror the fields: user_seq has no field here, and `ip` has no
// argument.
struct user_login : LogRecord<user_login, FarlandLog::LogType::user_login> {
  static void send(int32_t /*user_seq*/, std::string_view /*pid*/, std::string_view /*token*/) {}

  FarlandLog::Text ip;
  FarlandLog::Text pid;
  std::string token;
  FARLAND_LOG_FIELDS(ip, pid, token)
};

struct user_make_char : LogRecord<user_make_char, FarlandLog::LogType::user_make_char> {
  static void send(std::string_view /*nick*/, int32_t /*type*/, int32_t /*char_seq*/) {}

  std::vector<int32_t> char_list;
  std::string char_nick;
  int32_t char_type = 0;
  std::string ip;
  FARLAND_LOG_FIELDS(char_list, char_nick, char_type, ip)
};

// Shared starting value of `ip` in the delete and select records; the `ip` of user_make_char
// starts empty instead.
inline constexpr std::string_view kPlaceholderLogAddress = "192.168.0.1";

struct user_delete_char : LogRecord<user_delete_char, FarlandLog::LogType::user_delete_char> {
  static void send(int32_t /*delete_seq*/) {}

  std::vector<int32_t> char_list;
  // The braces are needed: std::string converts from a string_view only explicitly, so a default
  // written with "=" would not compile.
  std::string ip{kPlaceholderLogAddress};
  FARLAND_LOG_FIELDS(char_list, ip)
};

struct user_select_char : LogRecord<user_select_char, FarlandLog::LogType::user_select_char> {
  static void send(int32_t /*selected_char*/) {}

  std::vector<int32_t> char_list;
  std::string ip{kPlaceholderLogAddress};
  FARLAND_LOG_FIELDS(char_list, ip)
};

struct user_logout : LogRecord<user_logout, FarlandLog::LogType::user_logout> {
  static void send() {}

  FarlandLog::Text ip;
  int32_t play_sec = 0;
  FARLAND_LOG_FIELDS(ip, play_sec)
};

}  // namespace farland
