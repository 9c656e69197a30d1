#pragma once

#include "assets/vessa_addressable_manager.h"
#include "support/ordered_map.h"

namespace farland {

// Registers the built-in atlases, and fetches any other the first time that a layout names one of its pictures.
class AtlasManager : public MonoSingletonPrefab<AtlasManager> {
 public:
  static constexpr std::string_view kTemplate = "Prefab/AtlasManager";

  // Serves, one last time, the requests that came before the patch had brought their bundles.
  static void ProcessAtlasBinding();

  void Configure(LayoutReader& reader) override;

 private:
  using Action = std::function<void(VessaAddressableManager::AtlasPtr)>;

  void OnAwake() override { Object().MakePersistent(); }
  void OnEnable() override;
  void OnDisable() override { _Requests.Cancel(); }
  void OnRequestedLateBindingAtlas(const std::string& tag, Action action);

  std::vector<std::string> includedAtlas;
  OrderedMap<std::string, Action> m_bindingList;
  Subscription _Requests;
};

}  // namespace farland
