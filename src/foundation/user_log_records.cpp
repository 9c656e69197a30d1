/*
 * Fills the patch records and hands them to LogHelper. The start and end records go through a
 * routine that waits for the public address first, so their `send` can return before they are
 * queued. The error record gets its address from the caller and is handed over at once.
 */
#include "foundation/user_log_records.h"

#include "engine/device/device.h"
#include "foundation/log_helper.h"
#include "foundation/network_queries.h"
#include "foundation/vessa_config_setting.h"

namespace farland {
namespace {

// The pointer is taken by value so that the coroutine holds its own share: the record must outlive
// `send`, whose local pointer may be gone when the address arrives. Kind needs only a member `ip`
// that accepts the address.
template <class Kind>
Routine QueueWithAddress(std::shared_ptr<Kind> record, bool orPrivateAddress) {
  record->ip = co_await Utility::GetPublicIP(orPrivateAddress);
  LogHelper::Instance()->SendLogForce(record);
}

}  // namespace

PatchDeviceFields::PatchDeviceFields() : game_version(VessaConfigSetting::GetCurrentGameVersion()) {
  const DeviceFacts& facts = Device::Facts();
  device_name = facts.Name;
  device_model = facts.Model;
  os_version = facts.OperatingSystem;
  is_wifi = facts.Network == NetworkState::WiFi ? 1 : facts.Network == NetworkState::Mobile ? 2 : 0;
}

void user_patch_start::send(int64_t total_size, int32_t total_count, int64_t remain) {
  // Making the record also reads the device fields, so they describe the moment of this call and
  // not the later one when the address is known.
  const auto record = std::make_shared<user_patch_start>();
  record->total_file_size = total_size;
  record->total_file_count = total_count;
  record->remain_storage = remain;
  RunRoutine(LogHelper::Instance(), QueueWithAddress(record, false));
}

void user_patch_end::send(int32_t elapsed_sec, int32_t file_count, int32_t file_bytes) {
  const auto record = std::make_shared<user_patch_end>();
  record->elapsed_sec = elapsed_sec;
  record->file_count = file_count;
  record->file_bytes = file_bytes;
  RunRoutine(LogHelper::Instance(), QueueWithAddress(record, true));
}

void user_patch_error::send(std::string ip, int32_t elapsedTime, int64_t total_size, int64_t code, std::string error,
                            std::string src, std::string dest, int64_t remain, int64_t dn_speed) {
  const auto record = std::make_shared<user_patch_error>();
  record->ip = std::move(ip);
  record->patch_elapsed_sec = elapsedTime;
  record->total_transferred_size = total_size;
  record->response_code = code;
  record->error_string = std::move(error);
  record->source_path = std::move(src);
  record->dest_path = std::move(dest);
  record->remain_storage = remain;
  record->download_speed = dn_speed;
  LogHelper::Instance()->SendLogForce(record);
}

}  // namespace farland
