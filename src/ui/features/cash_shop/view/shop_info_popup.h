#pragma once

#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"

namespace farland {

// The text popup of the cash shop and the summon shop: a title over a text that scrolls, shown from its top.
class ShopInfoPopup : public Component {
 public:
  void ShowInfoPopup(std::string title, std::string main);

 private:
  void OnClick_InfoClose() { SetActive(false); }

  Control<Text> _InfoTitle{this, "InfoTitle"};
  Control<Text> _InfoMain{this, "InfoMain"};
  Control<ScrollView> _InfoViewPortContents{this, "InfoViewPortContents"};
  Control<Button> _InfoClose{this, "InfoClose", &ShopInfoPopup::OnClick_InfoClose};
};

}  // namespace farland
