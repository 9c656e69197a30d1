#include "ui/framework/portrait_custom_data.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(PortraitCustomData);

void PortraitCustomData::Configure(LayoutReader& reader) {
  reader.Read("portraitSize", Size);
  reader.Read("uiPosition", UiPosition);
}

}  // namespace farland
