#include "world/units/looks_ahead.h"

#include <filesystem>
#include <set>

#include "assets/vessa_addressable_manager.h"
#include "assets/vessa_bundle_util.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/animation/animator_controller.h"
#include "support/strings.h"
#include "world/map/arrange_data.h"

namespace farland {
namespace {

// A look's index is its unit's resource index followed by two digits of the weapon's kind.
constexpr uint32_t kWeaponDigits = 100;

// The units that the stage's arrangement places or names. Its absence is the minimap's to tell.
std::vector<int32_t> ArrangedUnits(const TBL::FLM_Stage::Stage& stage) {
  if (IsNoneText(stage.ArrangedFileName)) return {};
  const std::filesystem::path path = VessaBundleUtil::GetLocalBundleFilePath(stage.ArrangedFileName, ".json");
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  const std::optional<NPCDataSave> arrangement = NPCDataSave::Load(path);
  if (!arrangement) return {};
  std::vector<int32_t> units;
  for (const NPCData& placed : arrangement->npcSpawnDatas) units.push_back(placed.npcIndex);
  if (arrangement->mapUsedNpcList)
    units.insert(units.end(), arrangement->mapUsedNpcList->begin(), arrangement->mapUsedNpcList->end());
  return units;
}

// Holds the fetched controller's one reference to its bundle for all that share it, and gives it back as the last of
// them to let go asked.
struct GivenBack {
  std::shared_ptr<const AnimatorController> fetched;
  bool isPersistence = false;

  void operator()(const AnimatorController*) const {
    // While the application ends the assets' door may be gone already, and with it what it counted.
    if (VessaAddressableManager::InstanceExists()) VessaAddressableManager::UnloadAsset(fetched, isPersistence);
  }
};

std::shared_ptr<const AnimatorController> Shared(std::shared_ptr<const AnimatorController> fetched) {
  const AnimatorController* controller = fetched.get();
  return {controller, GivenBack{.fetched = std::move(fetched)}};
}

// What this holds goes at once, as before any unit shared it.
void LetGo(const std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& held) {
  for (const auto& [key, controller] : held) GiveBackAs(controller, false);
}

}  // namespace

std::string ControllerKeyOf(const TBL::FLM_Resource::Ani& look) { return ToLower(look.AniControllerFileName); }

void GiveBackAs(const std::shared_ptr<const AnimatorController>& controller, bool isPersistence) {
  if (GivenBack* givenBack = std::get_deleter<GivenBack>(controller)) givenBack->isPersistence = isPersistence;
}

LooksAhead::~LooksAhead() { LetGo(_Held); }

std::vector<std::string> LooksAhead::KeysOf(Checked<const TBL::FLM_Stage::Stage> stage) {
  std::vector<std::string> keys;
  std::set<std::string, std::less<>> listed;
  const auto add = [&](int64_t unitIndex) {
    const auto unit = TableManager::GetUnit(unitIndex);
    if (!unit) return;
    for (const TBL::FLM_Resource::Ani& look : TBL::FLM_Resource::RootObject::root().Ani) {
      if (look.Index / kWeaponDigits != unit->ResourceIndex) continue;
      if (std::string key = ControllerKeyOf(look); listed.insert(key).second) keys.push_back(std::move(key));
    }
  };
  for (const TBL::FLM_Unit::DefaultClassStat& playable : TBL::FLM_Unit::RootObject::root().DefaultClassStat) {
    add(playable.UnitIndex);
  }
  if (stage) {
    for (const int32_t unit : ArrangedUnits(*stage)) add(unit);
  }
  return keys;
}

void LooksAhead::Read(std::vector<std::string> keys) {
  // Released on the way out: a kind that this field shows too is carried over unread.
  _Found.clear();
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> last = std::exchange(_Held, {});
  for (std::string& key : keys) {
    if (auto kept = last.extract(key)) {
      _Held.insert(std::move(kept));
      continue;
    }
    // A look that cannot be read is left for its unit to tell.
    auto controller = VessaAddressableManager::LoadAssetForceSync<AnimatorController>(key);
    if (!controller) continue;
    _Held.emplace(std::move(key), Shared(std::move(controller)));
  }
  LetGo(last);
}

std::shared_ptr<const AnimatorController> LooksAhead::Find(const TBL::FLM_Resource::Ani& look) {
  const std::string& name = look.AniControllerFileName;
  if (const auto found = _Found.find(name); found != _Found.end()) return found->second;
  const auto held = _Held.find(ControllerKeyOf(look));
  if (held == _Held.end()) return nullptr;
  return _Found.emplace(name, held->second).first->second;
}

}  // namespace farland
