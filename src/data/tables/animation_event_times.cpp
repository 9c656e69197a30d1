/*
 * Loads the moments at which unit animations take effect and looks them up by controller name.
 * LoadAnimationData reads the packed file and hands it to ProcessLoadAniData, which unpacks,
 * parses and stores one entry per record. GetUnitAniTimes then reads that engine-local map,
 * falling back to default times when it finds no entry.
 */
#include "data/tables/animation_event_times.h"

#include <unordered_map>

#include "data/tables/groups/resource_table.h"
#include "data/tables/table_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/string_compression.h"
#include "support/json.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

struct LoadedAnimations {
  std::unordered_map<std::string, AnimationEventTimes> animationEvents;
};

AnimationEventTime ReadTime(const Json& record, std::string_view clip) {
  AnimationEventTime time;
  JsonRead(JsonMember(record, clip), "eventTime", time.eventTime);
  JsonRead(JsonMember(record, clip), "clipLength", time.clipLength);
  return time;
}

}  // namespace

void TableManager::LoadAnimationData() {
  const std::optional<std::string> text = Resources::Read("unitanievent.bytes");
  // Without the file the map stays as it was, and unknown names get default times.
  if (text) Guarded("unitanievent", [&] { ProcessLoadAniData(*text); });
}

void TableManager::ProcessLoadAniData(std::string_view origin) {
  const std::optional<Json> records = ParseJson(StringCompressionHelper::Decompress(origin));
  // Checked before the map is cleared, so unreadable text leaves the earlier entries in place.
  if (!records || !records->is_array()) throw TableError("the animation event times are damaged");

  auto& events = EngineLocal<LoadedAnimations>().animationEvents;
  events.clear();
  for (const Json& record : *records) {
    const AnimationEventTimes times{JsonGet<std::string>(record, "name"), ReadTime(record, "attack"),
                                    ReadTime(record, "buff"), ReadTime(record, "skill"), ReadTime(record, "damaged")};
    // emplace refuses a name already present. The throw then stops the load, leaving the records
    // before the duplicate in the map.
    if (!events.emplace(times.name, times).second) throw TableError(fmt::format("duplicate name \"{}\"", times.name));
  }
}

AnimationEventTimes TableManager::GetUnitAniTimes(Checked<const TBL::FLM_Resource::Ani> resource) {
  if (!resource) return {};
  const auto& events = EngineLocal<LoadedAnimations>().animationEvents;
  // The search is exact and the names are stored as they come, so the file must hold them in lower
  // case.
  const auto found = events.find(ToLower(resource->AniControllerFileName));
  return found == events.end() ? AnimationEventTimes{} : found->second;
}

}  // namespace farland
