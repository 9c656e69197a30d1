#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/bound_list.h"

namespace FarlandProtocol {
struct FindPartyInfoT;
}

namespace farland {

// One class mark of a found party (ui/party/class_icon).
class PartyClassIconView : public Component {
 public:
  void SettingView(const std::string& imgName);

 private:
  Control<Image> _Img{this, "Img"};
};

// A party that the search found (ui/party/search_row): its master, how many are in it and their classes; a tap on
// it chooses it.
class SearchPartyView : public Component {
 public:
  void SettingView(const FarlandProtocol::FindPartyInfoT& info);
  void ShowSelected(bool value);

 private:
  Control<Text> _PartyTitle{this, "PartyTitle"};
  Control<Text> _PartyCount{this, "PartyCount"};
  BoundList<PartyClassIconView> _PartyGrid{this, "PartyGrid", "ui/party/class_icon"};
  Control<SceneObject> _SelectObj{this, "SelectObj"};
};

}  // namespace farland
