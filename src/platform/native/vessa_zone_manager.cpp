#include "platform/native/vessa_zone_manager.h"

#include <algorithm>

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(VessaZoneManager);

void VessaZoneManager::Configure(LayoutReader& layout) {
  for (LayoutReader& record : layout.Records("Zone")) {
    ZoneData& zone = _serverZones.emplace_back();
    zone._zoneAlias = record.Require("alias");
    record.Read("sdkURL", zone._sdkURL);
    record.Read("serverIP", zone._serverIP);
    record.Read("serverPort", zone._serverPort);
    record.Read("downloadUri", zone._downloadUri);
    record.Read("downloadWebGLUri", zone._downloadWebGLUri);
  }
}

Checked<const ZoneData> VessaZoneManager::GetZoneData(const std::string& zone) {
  const auto found = std::ranges::find(_serverZones, zone, &ZoneData::_zoneAlias);
  if (found == _serverZones.end()) return nullptr;
  m_currentZone = zone;
  return &*found;
}

}  // namespace farland
