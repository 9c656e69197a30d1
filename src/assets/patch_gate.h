#pragma once

#include <string>
#include <vector>

#include "assets/patch_result.h"
#include "engine/scene/routine.h"

namespace farland {

struct VessaZoneConfig;

// Asks the patch server whether this version may play now: its zone list, messages and white list.
class PatchGate {
 public:
  // The two downloaders differ in details. The data-file one sends no time stamps, leaves the platform's web API
  // alone, has no default language, and matches only whole addresses and the native SDK's player.
  enum class Kind { Bundles, DataFiles };

  struct Message {
    std::string language = "en";
    std::string server_check_msg = "Checking for server  in progress.";
    std::string version_expired = "New version released..need to get the new application in the store";
  };

  PatchGate(Kind kind, std::string_view logTag) : _Kind(kind), _LogTag(logTag) {}

  void SetDownloadURL(std::string url);
  bool HasDownloadURL() const { return m_didSetDownloadURL; }
  Message GetMessage(std::string_view language) const;

  // Also hands the zones to VessaConfigSetting. Succeeds at once when the zones are built in.
  RoutineOf<VessaBundleResult> Check();

  static VessaBundleResult CannotFoundVersion();
  // Whether a white-list entry is the whole address or its leading parts.
  static bool CoversAddress(std::string_view entry, std::string_view address);

 private:
  RoutineOf<VessaBundleResult> _FetchZones();
  RoutineOf<VessaBundleResult> _FetchMessages();
  RoutineOf<VessaBundleResult> _CheckWhiteList(bool maintenance, bool expired);
  RoutineOf<bool> _IsWhiteListed(std::string list);
  bool _NeedsWhiteList(const VessaZoneConfig& zone) const;
  std::string _FreshAddress(std::string_view file) const;

  Kind _Kind;
  std::string_view _LogTag;
  std::string m_downloadURL;
  bool m_didSetDownloadURL = false;
  std::vector<Message> m_messageList;
};

}  // namespace farland
