#pragma once

#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "support/checked_ptr.h"

namespace farland {

struct ZoneData {
  std::string _zoneAlias;
  std::string _sdkURL;
  std::string _serverIP;
  int32_t _serverPort = 0;
  std::string _downloadUri;
  std::string _downloadWebGLUri;
};

// A table of zones, listed in its layout: <Zone alias sdkURL serverIP serverPort downloadUri downloadWebGLUri/>.
class VessaZoneManager : public MonoSingletonPrefab<VessaZoneManager> {
 public:
  static constexpr std::string_view kTemplate = "Prefab/VessaZoneManager";

  void Configure(LayoutReader& layout) override;

  // A zone that is found becomes the current one.
  Checked<const ZoneData> GetZoneData(const std::string& zone);
  Checked<const ZoneData> GetCurrentZone() { return GetZoneData(m_currentZone); }

 protected:
  void OnAwake() override { Object().MakePersistent(); }

 private:
  std::vector<ZoneData> _serverZones;
  std::string m_currentZone;
};

}  // namespace farland
