#include "ui/framework/portrait_custom_data.h"

#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(PortraitCustomData,
                       "optional on a form's portrait; the sample portraits keep the default size and place");

void PortraitCustomData::Configure(LayoutReader& reader) {
  reader.Read("portraitSize", Size);
  reader.Read("uiPosition", UiPosition);
}

}  // namespace farland
