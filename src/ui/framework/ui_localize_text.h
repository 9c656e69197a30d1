#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"

namespace farland {

// Keeps the Text on its object in the player's language, filled with parameters and followed by a suffix. A label
// that needs neither just writes text="@Key".
class UILocalizeText : public Component {
 public:
  void ChangeKey(std::string key, std::vector<std::string> param = {});
  void UpdateText();
  std::string ToParamText(const std::string& value) const;
  static bool IsLoadedString();

  void Configure(LayoutReader& reader) override;

 protected:
  void OnCreate() override;
  void OnEnable() override { StartUpdateText(); }
  bool HasKey() const { return !_key.empty(); }

 private:
  void OnLocalized();
  void StartUpdateText();
  Routine UpdateOnceLoaded();

  std::string _key;
  std::vector<std::string> _parameters;
  std::string _addString;
  RoutineHandle _Waiting;
  bool m_needToUpdate = false;
};

// The same, for an object that has no Text: it adds one.
class UILocalizeAddText : public UILocalizeText {
 public:
  void Configure(LayoutReader& reader) override;

 private:
  void OnCreate() override;

  int _activeFontSize = 12;
  Color _activeColor = kWhite;
};

}  // namespace farland
