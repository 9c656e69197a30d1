#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "support/ordered_map.h"
#include "ui/features/map/view/mini_map_helper.h"

namespace FarlandProtocol {
struct PartyUpdatePartherInfo;
}

namespace farland {

struct PartyMemberInfo;
class Template;
class Unit2D;

// A time boss on a map.
class MiniMapMonsterIcon : public Component {
 public:
  void Init();
  void SetPosition(Vec3 position);
};

// A party member on a map.
class MiniMapPartyPosition : public Component {
 public:
  void SetNumber(int32_t number);
  void SetInfo(int32_t mapIndex, bool online, std::string charName);

  int32_t GetMapIndex() const { return _mapIndex; }
  bool GetOnline() const { return _online; }
  const std::string& GetCharName() const { return _charName; }

 private:
  int32_t _mapIndex = 0;  // Where the member was last reported.
  bool _online = false;
  std::string _charName;
};

// Where one kind of marker comes from and goes. The template's root is an image.
struct MarkerLayer {
  std::shared_ptr<const Template> source;
  Ref<SceneObject> parent;
};

using IconList = std::vector<Ref<SceneObject>>;
using QuestIcons = OrderedMap<int32_t, Ref<SceneObject>>;           // By unit index.
using MonsterIcons = OrderedMap<int32_t, Ref<MiniMapMonsterIcon>>;  // By entity id.
using PartyMarkers = OrderedMap<std::string, Ref<MiniMapPartyPosition>>;

namespace MiniMapHelper {

inline Vec3 ToMiniMap(Vec3 world) { return Vec3(world.x, world.z, 0) * GetMiniMapScale(); }

// Icons from the pool, which the caller recycles. They stay upright on a turned map.

// Empty for a unit that is not shown on maps.
Ref<SceneObject> LoadNpcIcon(const MarkerLayer& layer, const NPCData& npcInfo, float scale);
Ref<SceneObject> LoadQuestIcon(const MarkerLayer& layer, const NPCData& npcInfo, float scale);
Ref<SceneObject> LoadTeleportIcon(const MarkerLayer& layer, Vec3 position, const std::string& atlasIconName,
                                  float scale);
// Adds the stage's portals to `icons` when they are known, unless `owner`, which must outlive neither, has ended.
void LoadNearScaleIconTrigger(Owner owner, StageRow stage, const MarkerLayer& layer, IconList& icons);
void ShowQuestMark(QuestIcons& icons, const MarkerLayer& layer, const Unit2D& unit, TBL::QuestType questType, bool show,
                   bool isEnable, bool isComplete, float scale);

// Time bosses.

void AddMonsterIcon(int32_t entityId, Vec3 position, MonsterIcons& icons, const MarkerLayer& layer);
void RemoveMonsterIcon(int32_t entityId, MonsterIcons& icons);
void RemoveAllMonsterIcon(MonsterIcons& icons);
void UpdateMonsterPosition(const MonsterIcons& icons);

// Party members on the map of the stage `mapIndex`. A marker is hidden until its member's position is reported.

void AddPartyMember(const PartyMemberInfo& member, const MarkerLayer& layer, PartyMarkers& markers);
void RemovePartyMember(const std::string& memberName, PartyMarkers& markers);
void RemoveAllPartyMemberPosition(PartyMarkers& markers);
void UpdatePartyMember(const PartyMemberInfo& member, const PartyMarkers& markers, int32_t mapIndex);
void UpdatePartyNumber(const PartyMemberInfo& member, const PartyMarkers& markers, int32_t number, int32_t mapIndex);
void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo, const PartyMarkers& markers,
                               int32_t mapIndex);
bool IsShowPartyPosition(int32_t mapIndex, int32_t selectMapIndex, bool online, const std::string& partyMemberName);

// The slots of the world map.

void AddPartyPosition(int32_t number, const std::string& partyMemberName, PartyMarkers& markers,
                      const MarkerLayer& layer);
void SetPartyNumber(const PartyMemberInfo& member, const std::string& partyMemberName, const PartyMarkers& markers,
                    int32_t number);
inline void RemovePartyPosition(const std::string& partyMemberName, PartyMarkers& markers) {
  RemovePartyMember(partyMemberName, markers);
}
void LoadMapAreaImage(const std::string& imageName, bool isUse, Image& icon);
// Reads "(x,y,z)"; zero for anything else.
Vec3 GetPosition(std::string_view location);

}  // namespace MiniMapHelper
}  // namespace farland
