/*
 * Keeps the player's options as text in the device preferences, one key for each group. Creation
 * loads them into the member records and then applies some of them: the frame rate goes to the
 * device and the title flags to observables. The save methods write one group each and apply
 * nothing, so a running change takes effect only where its caller also applies it.
 */
#include "data/state/option_manager.h"

#include <algorithm>

#include "data/state/option_text.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "foundation/low_device.h"
#include "foundation/settings.h"

namespace farland {
namespace {

constexpr uint8_t kMinFrameRate = 15;
constexpr uint8_t kMaxFrameRate = 60;

template <class Record>
void Load(const char* key, Record& record) {
  // Without a stored key the record keeps the values it already has, which is how the defaults
  // survive a first start.
  if (Preferences::HasKey(key)) record = ReadOption<Record>(Preferences::GetString(key));
}

template <class Record>
void Save(const char* key, const Record& record) {
  // Preferences are saved with each group, so a change does not wait for a later save.
  Preferences::SetString(key, WriteOption(record));
  Preferences::Save();
}

}  // namespace

void OptionManager::OnCreate() {
  // An object that did not become the instance stops here, before it loads anything or touches the
  // device.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  const auto host = Settings::Get<std::string>("options.contentHost", "");
  url_terms = host + "/web/terms_conditions.html";
  url_privacy = host + "/web/privacy_policy.html";
  LoadOption();
}

void OptionManager::LoadOption() {
  Load(AUTO_OPTION, autoOption);
  Load(ITEM_OPTION, itemOption);
  Load(SEARCH_OPTION, searchOption);
  Load(CONTROL_OPTION, controlOption);
  Load(ENVIRONMENT_OPTION, environmentOption);
  Load(OUTPUT_OPTION, outputOption);
  Load(CHATTING_OPTION, chattingOption);
  Load(NOTICE_OPTION, noticeOption);
  Load(EVENT_OPTION, eventOption);

  // Only while no environment options are stored, so a player's own choice is never overridden.
  // The save creates the key, and the next start skips this.
  if (!Preferences::HasKey(ENVIRONMENT_OPTION) && Helpers::IsLowDevice()) {
    environmentOption.postEffect = 0;
    SaveEnvironmentOption();
  }
  // Stored text may hold a rate out of range: 0 becomes 15 and 120 becomes 60. This must come
  // before the device gets the value.
  environmentOption.frame = std::clamp(environmentOption.frame, kMinFrameRate, kMaxFrameRate);
  Device::Facts().TargetFrameRate = environmentOption.frame;
  // The options hold numbers; any value but 0 shows the titles.
  UnitTitleSetting.Set(outputOption.playerName != 0);
  NpcTitleSetting.Set(outputOption.npcName != 0);
  OtherPlayerTitleSetting.Set(outputOption.otherPCName != 0);
}

void OptionManager::SaveAutoOption() const { Save(AUTO_OPTION, autoOption); }
void OptionManager::SaveItemOption() const { Save(ITEM_OPTION, itemOption); }
void OptionManager::SaveSearchOption() const { Save(SEARCH_OPTION, searchOption); }
void OptionManager::SaveControllOption() const { Save(CONTROL_OPTION, controlOption); }
// Writes the frame rate as it stands; the limits are applied when loading.
void OptionManager::SaveEnvironmentOption() const { Save(ENVIRONMENT_OPTION, environmentOption); }
void OptionManager::SaveOutputOption() const { Save(OUTPUT_OPTION, outputOption); }
void OptionManager::SaveChattingOption() const { Save(CHATTING_OPTION, chattingOption); }
void OptionManager::SaveNoticeOption() const { Save(NOTICE_OPTION, noticeOption); }
void OptionManager::SaveAccountOption() const { Save(ACCOUNT_OPTION, accountOption); }
void OptionManager::SaveEventOption() const { Save(EVENT_OPTION, eventOption); }

}  // namespace farland
