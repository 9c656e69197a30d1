/*
 * Reads and writes the account's few lasting values as entries of SafePlayerPrefs, with each
 * change written out in the call that makes it. Ids go through StoreId, which tells whether the
 * entry was kept; the other setters report nothing.
 */
#include "platform/account/global_config.h"

#include "foundation/safe_player_prefs.h"

namespace farland {
namespace {

constexpr char KEY_USER_PID[] = "KEY_USER_PID";
constexpr char KEY_GUEST_PID[] = "KEY_GUEST_PID";
constexpr char KEY_LATEST_LOGIN_METHOD[] = "KEY_LATEST_LOGIN_METHOD";
constexpr char kFirstRunKey[] = "IS_APP_FIRST_RUN";

// An empty id is stored as kNullId, which is also what the getters give for an entry that is
// missing. A cleared id and one never set therefore read alike, as "null".
bool StoreId(const char* key, const std::string& playerId) {
  SafePlayerPrefs::SetString(key, IsNullId(playerId) ? kNullId : playerId);
  return SafePlayerPrefs::Keep(key);
}

}  // namespace

std::string GlobalConfig::USER_PID() { return SafePlayerPrefs::GetString(KEY_USER_PID, kNullId); }

bool GlobalConfig::SetUSER_PID(const std::string& playerId) { return StoreId(KEY_USER_PID, playerId); }

std::string GlobalConfig::GUEST_PID() { return SafePlayerPrefs::GetString(KEY_GUEST_PID, kNullId); }

bool GlobalConfig::SetGUEST_PID(const std::string& playerId) { return StoreId(KEY_GUEST_PID, playerId); }

Channel GlobalConfig::LATEST_LOGIN_CHANNEL_METHOD() {
  return static_cast<Channel>(SafePlayerPrefs::GetInt(KEY_LATEST_LOGIN_METHOD, static_cast<int32_t>(Channel::GUEST)));
}

void GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(Channel channel) {
  // The channel is kept as its number, so reordering the values of Channel would change what
  // entries already on a device mean.
  SafePlayerPrefs::SetInt(KEY_LATEST_LOGIN_METHOD, static_cast<int32_t>(channel));
  SafePlayerPrefs::Save();
}

// A missing entry counts as the first run.
bool GlobalConfig::IsApplicationFirstRun() { return SafePlayerPrefs::GetBool(kFirstRunKey, true); }

void GlobalConfig::DirtyApplicationFirstRun() {
  SafePlayerPrefs::SetBool(kFirstRunKey, false);
  SafePlayerPrefs::Save();
}

}  // namespace farland
