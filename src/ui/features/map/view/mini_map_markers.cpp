/*
 * Makes, moves and removes the icons that stand on a map's picture. The caller owns the state: it
 * passes in the layer to draw on and the list or map that keeps the icons. NPC, portal and quest
 * icons are spawned from the pool through SpawnIcon, while time bosses and party members get
 * instantiated markers, keyed by entity id or member name and destroyed through RemoveMarker. A
 * party marker is added first, and later updates look it up by name and ignore members without
 * one.
 */
#include "ui/features/map/view/mini_map_markers.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/social_records.h"
#include "data/state/user_info.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/image.h"
#include "engine/scene/layout.h"
#include "foundation/master_pool.h"
#include "foundation/vector_xz.h"
#include "protocol/messages/party_records.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

const std::string kAtlas = "atlas_common";

// An empty name clears the picture. Otherwise the sprite may arrive later, when the image could be
// gone or the sprite not found, so both are checked before resizing.
void SetSprite(SceneObject& icon, const std::string& name) {
  const Ref<Image> image = icon.Get<Image>();
  if (!image) return;
  if (name.empty()) return image->SetSprite(nullptr);
  VessaAddressableManager::SetImageSprite(image, kAtlas, name, false, [image] {
    if (image && image->GetSprite()) image->SetNativeSize();
  });
}

// Sets the world rotation, not the local one, so an icon stays upright even under a parent that is
// turned.
void TurnUpright(SceneObject& icon) { icon.SetRotation(FromEuler(Vec3(0))); }

Ref<SceneObject> SpawnIcon(const MarkerLayer& layer, Vec3 position, const std::string& sprite, float scale) {
  const Ref<SceneObject> icon = MasterPool::Spawn(layer.source, layer.parent.Get(), MiniMapHelper::ToMiniMap(position));
  if (!icon) return nullptr;
  icon->SetLocalScale(Vec3(scale));
  TurnUpright(*icon);
  SetSprite(*icon, sprite);
  return icon;
}

// A marker stands at a place of the map's picture, as an object of its own rather than a row of a list.
template <class Marker>
Marker& MakeMarker(const MarkerLayer& layer) {
  // The marker must be under its parent before it is turned, since its world rotation depends on
  // the parent's.
  SceneObject& marker = layer.source->Instantiate(layer.parent.Get());
  TurnUpright(marker);
  return marker.GetOrAdd<Marker>();
}

template <class Markers>
void RemoveMarker(Markers& markers, const typename Markers::key_type& key) {
  // An unknown key is harmless. An entry whose marker is already gone is still erased.
  if (const auto marker = markers.ValueOr(key)) marker->Object().Destroy();
  markers.erase(key);
}

// Goes through RemoveMarker key by key, so that the objects are destroyed and not merely
// forgotten.
template <class Markers>
void RemoveMarkers(Markers& markers) {
  for (const auto& key : markers.Keys()) RemoveMarker(markers, key);
}

// Checks the upper limit only: with a maximum of 4, numbers up to 4 pass, 0 included, and 5 fails.
// The number is compared as 64 bits, which keeps its sign.
bool IsWithinParty(int32_t number) { return number <= static_cast<int64_t>(TableManager::Vars()->Party_MaxCnt); }

}  // namespace

FARLAND_COMPONENT(MiniMapMonsterIcon);
FARLAND_COMPONENT(MiniMapPartyPosition);

void MiniMapMonsterIcon::Init() { SetSprite(Object(), "npc_icon_timeboss"); }

void MiniMapMonsterIcon::SetPosition(Vec3 position) { Object().SetLocalPosition(MiniMapHelper::ToMiniMap(position)); }

// A member who has no place in the list yet has no picture either.
void MiniMapPartyPosition::SetNumber(int32_t number) {
  // Number 3 gives "common_icon_partynumber_03"; a number below 1 or above the party's maximum
  // clears the sprite.
  SetSprite(Object(), number >= 1 && IsWithinParty(number) ? fmt::format("common_icon_partynumber_0{}", number) : "");
}

// The stage kept here is what UpdatePartyNumber later compares with the shown one.
void MiniMapPartyPosition::SetInfo(int32_t mapIndex, bool online, std::string charName) {
  _mapIndex = mapIndex;
  _online = online;
  _charName = std::move(charName);
}

namespace MiniMapHelper {

// Null means that the unit has no icon here: no table row, not meant for the minimap, or no icon
// name.
Ref<SceneObject> LoadNpcIcon(const MarkerLayer& layer, const NPCData& npcInfo, float scale) {
  const auto unit = TableManager::GetUnit(npcInfo.npcIndex);
  if (!unit || !unit->IsMiniMap || IsNoneText(unit->MiniMapIcon)) return nullptr;
  // Time bosses get their markers through AddMonsterIcon, which can also move them.
  if (unit->UnitType == TBL::UnitType_TimeBoss) return nullptr;
  return SpawnIcon(layer, npcInfo.basePosition(), unit->MiniMapIcon, scale);
}

Ref<SceneObject> LoadQuestIcon(const MarkerLayer& layer, const NPCData& npcInfo, float scale) {
  return SpawnIcon(layer, npcInfo.basePosition(), "common_icon_questcomplete_00", scale);
}

Ref<SceneObject> LoadTeleportIcon(const MarkerLayer& layer, Vec3 position, const std::string& atlasIconName,
                                  float scale) {
  return SpawnIcon(layer, position, atlasIconName, scale);
}

// The portals may arrive after the call, so the callback first checks that the owner still exists.
// It holds the icon list by reference, so the list must live as long as the owner; the layer is
// copied.
void LoadNearScaleIconTrigger(Owner owner, StageRow stage, const MarkerLayer& layer, IconList& icons) {
  const auto place = [owner, layer, &icons](const std::vector<PortalInfo>& portals) {
    if (!owner) return;
    for (const PortalInfo& portal : portals) {
      const std::string sprite = NearScaleIconTrigger::GetAtlasNameByIconType(portal.icontype);
      // A failed spawn adds a null entry, so readers of the list have to allow for it.
      icons.push_back(LoadTeleportIcon(layer, portal.position, sprite, 0.75f));
    }
  };
  NPCInfoManager::MakeInstance().UpdateNearScaleIconTriggerDictionary(stage, place);
}

// Keeps one icon per EntityType. An existing icon gets the new sprite and is shown or hidden, but
// keeps its place and scale, which are set only on creation. Nothing is created just to be hidden.
void ShowQuestMark(QuestIcons& icons, const MarkerLayer& layer, const Unit2D& unit, TBL::QuestType questType, bool show,
                   bool isEnable, bool isComplete, float scale) {
  const std::string sprite = GetQuestIconName(questType, isEnable, isComplete);
  if (const Ref<SceneObject> icon = icons.ValueOr(unit.EntityType)) {
    SetSprite(*icon, sprite);
    icon->SetActive(show);
  } else if (show) {
    icons[unit.EntityType] = SpawnIcon(layer, unit.Object().LocalPosition(), sprite, scale);
  }
}

// A second call for the same entity changes nothing, not even the place; UpdateMonsterPosition
// does the moving.
void AddMonsterIcon(int32_t entityId, Vec3 position, MonsterIcons& icons, const MarkerLayer& layer) {
  if (icons.contains(entityId)) return;
  auto& icon = MakeMarker<MiniMapMonsterIcon>(layer);
  icon.Init();
  icon.SetPosition(position);
  icons.emplace(entityId, icon);
}

void RemoveMonsterIcon(int32_t entityId, MonsterIcons& icons) { RemoveMarker(icons, entityId); }

void RemoveAllMonsterIcon(MonsterIcons& icons) { RemoveMarkers(icons); }

void UpdateMonsterPosition(const MonsterIcons& icons) {
  for (const auto& [entityId, icon] : icons) {
    const Ref<Unit2D> boss = EntityManager::FindUnit(entityId);
    // A boss that the entity manager doesn't find leaves its icon at the last known place.
    if (boss && icon) icon->SetPosition(boss->Position());
  }
}

void AddPartyMember(const PartyMemberInfo& member, const MarkerLayer& layer, PartyMarkers& markers) {
  // Without this return, adding a member again would hide a marker that is already in view.
  if (markers.contains(member.MemberName)) return;
  AddPartyPosition(member.Number, member.MemberName, markers, layer);
  // AddPartyPosition shows the marker by its number alone, so hiding has to come after it. The
  // marker then waits for an update that knows the member's stage.
  markers.at(member.MemberName)->SetActive(false);
}

void RemovePartyMember(const std::string& memberName, PartyMarkers& markers) { RemoveMarker(markers, memberName); }

void RemoveAllPartyMemberPosition(PartyMarkers& markers) { RemoveMarkers(markers); }

void UpdatePartyMember(const PartyMemberInfo& member, const PartyMarkers& markers, int32_t mapIndex) {
  UpdatePartyNumber(member, markers, member.Number, mapIndex);
}

void UpdatePartyNumber(const PartyMemberInfo& member, const PartyMarkers& markers, int32_t number, int32_t mapIndex) {
  const Ref<MiniMapPartyPosition> marker = markers.ValueOr(member.MemberName);
  if (!marker) return;
  marker->SetNumber(number);
  // Uses the stage remembered from the last position report, so a change of number or of shown
  // stage needs no new report.
  marker->SetActive(IsWithinParty(number) &&
                    IsShowPartyPosition(marker->GetMapIndex(), mapIndex, member.Online, member.MemberName));
}

void UpdatePartyMemberPosition(const FarlandProtocol::PartyUpdatePartherInfo& partyInfo, const PartyMarkers& markers,
                               int32_t mapIndex) {
  const std::string name = partyInfo.CharName();
  const Ref<MiniMapPartyPosition> marker = markers.ValueOr(name);
  if (!marker) return;
  // Moved even when it will be hidden, so that the place is right if UpdatePartyNumber shows it
  // later.
  marker->Object().SetLocalPosition(ToMiniMap(VectorXZ::ToVector3(partyInfo.Pos())));
  // A position report counts as proof that the member is online.
  marker->SetActive(IsShowPartyPosition(partyInfo.MapIndex(), mapIndex, true, name));
  marker->SetInfo(partyInfo.MapIndex(), true, name);
}

// The player's own character never counts as a party marker. A member on stage 3 is hidden while
// the map shows stage 5.
bool IsShowPartyPosition(int32_t mapIndex, int32_t selectMapIndex, bool online, const std::string& partyMemberName) {
  return online && mapIndex == selectMapIndex && partyMemberName != UserInfo::Instance()->SelectCharName;
}

void AddPartyPosition(int32_t number, const std::string& partyMemberName, PartyMarkers& markers,
                      const MarkerLayer& layer) {
  if (markers.contains(partyMemberName)) return;
  auto& marker = MakeMarker<MiniMapPartyPosition>(layer);
  marker.SetNumber(number);
  marker.SetActive(IsWithinParty(number));
  markers.emplace(partyMemberName, marker);
}

// Looks the marker up by the name passed in, not by the member's. Unlike UpdatePartyNumber, it
// shows the marker without comparing stages.
void SetPartyNumber(const PartyMemberInfo& member, const std::string& partyMemberName, const PartyMarkers& markers,
                    int32_t number) {
  const Ref<MiniMapPartyPosition> marker = markers.ValueOr(partyMemberName);
  if (!marker) return;
  marker->SetNumber(number);
  marker->SetActive(member.Online && IsWithinParty(number));
}

// An image "area" becomes "area_on" or "area_off"; with no image name the icon is hidden.
void LoadMapAreaImage(const std::string& imageName, bool isUse, Image& icon) {
  if (IsNoneText(imageName)) return icon.SetActive(false);
  VessaAddressableManager::SetImageSprite(icon, kAtlas, imageName + (isUse ? "_on" : "_off"), true);
}

// Text that can't be parsed gives the origin.
Vec3 GetPosition(std::string_view location) { return ParseTablePosition(location).value_or(Vec3(0)); }

}  // namespace MiniMapHelper
}  // namespace farland
