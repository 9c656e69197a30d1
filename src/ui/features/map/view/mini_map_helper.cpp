/*
 * Learns which units stand on each stage, works out their quest marks and loads the stage's
 * picture. All of it shares one engine-local MiniMapData. LoadArrangeUnits has to fill that first;
 * CalculateQuestMarkMap then writes marks into its records, and the getters only read what the
 * last calculation left there. Until then they answer with no units or no marks. The same record
 * holds the atlas of the current picture, so that it can be unloaded when another replaces it.
 */
#include "ui/features/map/view/mini_map_helper.h"

#include "assets/vessa_addressable_manager.h"
#include "assets/vessa_bundle_util.h"
#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/engine.h"
#include "rules/classifications.h"
#include "support/ordered_map.h"
#include "ui/features/map/state/npc_info_manager.h"
#include "ui/features/map/view/map_ui.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/map/view/world_map_controller.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_helper_ui.h"

namespace farland::MiniMapHelper {
namespace {

using Quest = TBL::FLM_Quest::Quest;
using StageUnits = std::vector<MapQuestMarkInfo>;

// Both maps are filled together by LoadArrangeUnits: a stage named in unitToMapDic is also a key
// of arrangedUnitData, and MarkQuestTarget relies on that.
struct MiniMapData {
  // By stage: one record for each distinct unit on it.
  OrderedMap<uint32_t, StageUnits> arrangedUnitData;
  // The first stage that has the unit.
  std::unordered_map<int32_t, uint32_t> unitToMapDic;
  // Held from the end of a load until the next picture arrives or ClearMinimapImage runs.
  VessaAddressableManager::AtlasPtr m_preLoadedAtlas;
};

MiniMapData& Data() { return EngineLocal<MiniMapData>(); }

// The index is 64 bits wide so that signed and unsigned callers both convert without changing its
// value.
bool Has(const StageUnits& units, int64_t unitIndex) {
  return std::ranges::find(units, unitIndex, &MapQuestMarkInfo::unitIndex) != units.end();
}

bool HasLevelFor(const Quest& quest) { return CharacterInfo::CurrentLevel() >= quest.IssueLevel; }

// A quest with the default tendency is open to everyone. Otherwise a character whose tendency has
// no table row does not qualify.
bool HasTendencyFor(const Quest& quest) {
  if (quest.IssueTendType == TBL::TendType{}) return true;
  const auto tend = TableManager::GetSystemTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  return tend && tend->TendType == quest.IssueTendType;
}

// One finished prerequisite is enough, not all of them. An offer that fails a condition still gets
// a mark, Disable, rather than none.
QuestMarkState OfferMark(const QuestManager& quests, const Quest& quest) {
  const bool hasPrerequisite = std::ranges::any_of(quest.IssueQuestIndex, [&](uint32_t index) {
    const Shared<QuestInfo> earlier = quests.GetQuestInfo(index);
    return earlier && earlier->IsFinished();
  });
  if (!hasPrerequisite || !FLM_Extentions::IsStoryOrSub(quest.QuestType) || !HasLevelFor(quest) ||
      !HasTendencyFor(quest)) {
    return QuestMarkState::Disable;
  }
  return quest.QuestType == TBL::QuestType_Story ? QuestMarkState::Story_Receive : QuestMarkState::Sub_Receive;
}

QuestMarkState CompleteMark(const Quest& quest) {
  return quest.QuestType == TBL::QuestType_Story ? QuestMarkState::Story_Complete : QuestMarkState::Sub_Complete;
}

// A leading 0 in the unit's quest list means that it issues none. Offers are added in a first pass
// and finished quests in a second, so questMarkStateList holds them in that order.
void MarkIssuedQuests(const QuestManager& quests, MapQuestMarkInfo& npc) {
  const auto unit = TableManager::GetUnit(npc.unitIndex);
  if (!unit || unit->IssueQuestIndex.empty() || unit->IssueQuestIndex.front() == 0) return;
  for (const uint32_t index : unit->IssueQuestIndex) {
    const auto quest = TableManager::GetQuest(index);
    // Only quests that the manager has no record of are offers; the others are left to the second
    // pass.
    if (quest && !quests.GetQuestInfo(index)) npc.Add(OfferMark(quests, *quest));
  }
  for (const uint32_t index : unit->IssueQuestIndex) {
    const auto quest = TableManager::GetQuest(index);
    const Shared<QuestInfo> info = quests.GetQuestInfo(index);
    // Completed but not yet rewarded: the player still has to come back to this unit.
    if (quest && FLM_Extentions::IsStoryOrSub(quest->QuestType) && info && info->CompletedState && !info->Reward)
      npc.Add(CompleteMark(*quest));
  }
}

// Marks the unit that a quest points to, but only on the first stage that has it: a unit on stages
// 3 and 7, read in that order, is marked on 3 alone.
void MarkQuestTarget(const Quest& quest, uint32_t mapIndex, QuestMarkState state) {
  const auto home = Data().unitToMapDic.find(quest.UnitIndex);
  if (home == Data().unitToMapDic.end() || home->second != mapIndex || !HasLevelFor(quest)) return;
  for (MapQuestMarkInfo& npc : Data().arrangedUnitData.at(mapIndex)) {
    if (npc.unitIndex == home->first) npc.Add(state);
  }
}

// A talk quest under way is fulfilled at its target unit, so that unit already gets the completion
// mark.
void UpdateTalkQuestMark(const QuestManager& quests, uint32_t mapIndex) {
  for (const auto& [index, info] : quests.QuestDictionary().Entries()) {
    const auto quest = TableManager::GetQuest(index);
    if (!quest || !FLM_Extentions::IsStoryOrSub(quest->QuestType) || quest->ChallengeType != TBL::ChallengeType_Talk)
      continue;
    if (!info->CompletedState && !info->Reward) MarkQuestTarget(*quest, mapIndex, CompleteMark(*quest));
  }
  // The current main quest marks its target whatever its challenge type; an index below 1 means
  // there is none.
  const int32_t mainIndex = quests.GetNowMainQuestIndex();
  const auto main = TableManager::GetQuest(mainIndex);
  if (mainIndex >= 1 && main) MarkQuestTarget(*main, mapIndex, QuestMarkState::Main_Complete);
}

struct QuestIcon {
  const char* onMiniMap;
  const char* onWorldMap;
};

// The rows follow the order of QuestMarkState, so a new state needs its row at the same place.
// Story_Complete is 5 and picks the sixth row; a value past the end falls back to the empty first
// row.
QuestIcon IconOf(QuestMarkState state) {
  static constexpr QuestIcon kIcons[] = {
      {"", ""},
      {"common_icon_quest_00", "common_icon_questprogress_00"},
      {"common_icon_questsub_01", "common_icon_questsub_00"},
      {"common_icon_queststory_01", "common_icon_queststory_00"},
      {"common_icon_questsub_02", "common_icon_questsub_02"},
      {"common_icon_queststory_02", "common_icon_queststory_02"},
      {"common_icon_questmain_02", "common_icon_questcomplete_00"},
  };
  const auto index = static_cast<size_t>(state);
  return kIcons[index < std::size(kIcons) ? index : 0];
}

}  // namespace

// The enum's order is the priority: Sub_Complete (4) added after Story_Receive (3) wins, and a
// later Disable (1) changes only the list.
void MapQuestMarkInfo::Add(QuestMarkState state) {
  questMarkStateList.push_back(state);
  questMarkState = std::max(questMarkState, state);
}

void LoadArrangeUnits() {
  MiniMapData& data = Data();
  if (!data.arrangedUnitData.empty()) return;
  for (const auto& stage : TBL::FLM_Stage::RootObject::root().Stage) {
    if (data.arrangedUnitData.contains(stage.Index)) continue;
    const std::optional<NPCDataSave> arrange = ReadArrange(stage);
    // Such a stage gets no record at all, which is why GetQuestMarks can return null for it.
    if (!arrange || !arrange->mapUsedNpcList) continue;
    StageUnits& units = data.arrangedUnitData[stage.Index];
    for (const int32_t unitIndex : *arrange->mapUsedNpcList) {
      if (!Has(units, unitIndex)) units.push_back({unitIndex});
      // Keeps the first stage met; later stages with the same unit don't overwrite it.
      data.unitToMapDic.try_emplace(unitIndex, stage.Index);
    }
  }
}

// Scans every stage, since unitToMapDic knows just one stage for each unit.
std::vector<uint32_t> GetStageArrangeUnit(uint32_t unitIndex) {
  std::vector<uint32_t> stages;
  for (const auto& [stage, units] : Data().arrangedUnitData) {
    if (Has(units, unitIndex)) stages.push_back(stage);
  }
  return stages;
}

std::vector<int32_t> GetArrangedUnits(uint32_t mapIndex) {
  std::vector<int32_t> indexes;
  for (const MapQuestMarkInfo& npc : Data().arrangedUnitData.ValueOr(mapIndex)) indexes.push_back(npc.unitIndex);
  return indexes;
}

void CalculateQuestMarkMap(uint32_t mapIndex) {
  const Checked<StageUnits> units = Data().arrangedUnitData.Find(mapIndex);
  const Ref<QuestManager> quests = QuestManager::Instance();
  if (!units || !quests) return;
  for (MapQuestMarkInfo& npc : *units) {
    // Drops the marks of the previous calculation and keeps the unit; otherwise they would pile up
    // with each call.
    npc = {npc.unitIndex};
    MarkIssuedQuests(*quests, npc);
  }
  // Has to follow the loop, whose reset would wipe the target marks of units not yet visited.
  UpdateTalkQuestMark(*quests, mapIndex);
}

void AllCalculateQuestMarkMap() {
  for (const uint32_t mapIndex : Data().arrangedUnitData.Keys()) CalculateQuestMarkMap(mapIndex);
}

Checked<const StageUnits> GetQuestMarks(uint32_t mapIndex) { return Data().arrangedUnitData.Find(mapIndex); }

void ShowWorldMapQuestMark(const OrderedMap<uint32_t, Ref<WorldMapItemSlot>>& slots) {
  for (const auto& [stageIndex, slot] : slots) {
    if (const auto marks = GetQuestMarks(stageIndex); marks && slot) slot->SetQuestMark(*marks);
  }
}

// None stands both for a stage without a record and for a unit that isn't on the stage.
QuestMarkState GetQuestMarkState(int32_t npcIndex, uint32_t mapIndex) {
  const auto units = GetQuestMarks(mapIndex);
  if (!units) return QuestMarkState::None;
  const auto npc = std::ranges::find(*units, npcIndex, &MapQuestMarkInfo::unitIndex);
  return npc == units->end() ? QuestMarkState::None : npc->questMarkState;
}

std::string GetQuestIconName(QuestMarkState state) { return IconOf(state).onMiniMap; }

std::string GetQuestIconNameOther(QuestMarkState state) { return IconOf(state).onWorldMap; }

// Main quests ignore both flags. For the others completion outranks availability: a sub quest with
// both flags set gets the icon of Sub_Complete. Other quest types have no icon.
std::string GetQuestIconName(TBL::QuestType questType, bool isEnable, bool isComplete) {
  using enum QuestMarkState;
  if (questType == TBL::QuestType_Main) return GetQuestIconName(Main_Complete);
  const bool isStory = questType == TBL::QuestType_Story;
  if (!isStory && questType != TBL::QuestType_Sub) return {};
  if (isComplete) return GetQuestIconName(isStory ? Story_Complete : Sub_Complete);
  if (isEnable) return GetQuestIconName(isStory ? Story_Receive : Sub_Receive);
  return GetQuestIconName(Disable);
}

// The minimap and the quest helper are told only if they exist at this moment. The helper's unit
// list is empty unless LoadArrangeUnits has run.
void LoadMiniMap(StageRow stage) {
  if (!stage) return;
  NPCInfoManager::MakeInstance().UpdateWorldNPCDataDictionary(stage);
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->LoadMiniMapImage(stage);
  if (const auto helper = QuestHelperUI::Instance()) helper->UpdateReceiveSubQuest(GetArrangedUnits(stage->Index));
}

// The object must carry an Image, which is used at once. A null stage leaves picture and text as
// they were.
void AlertNotExistMinimapImage(SceneObject& miniMapObj, StageRow stage, Text& alertText) {
  if (!stage) return;
  const Ref<Image> image = miniMapObj.Get<Image>();
  // Cleared before loading, because the callback takes any sprite it finds as proof of a picture;
  // the last stage's would pass for this one's.
  image->SetSprite(nullptr);
  const auto show = [image, stage, alert = Ref(alertText)](VessaAddressableManager::AtlasPtr atlas) {
    // The picture keeps its own sprite, so the atlas that it replaces can go.
    const auto replaced = std::exchange(Data().m_preLoadedAtlas, std::move(atlas));
    if (replaced) VessaAddressableManager::UnloadAsset(replaced);
    // The image or text may be gone when the load ends. The atlas has been stored by then, so it
    // can still be unloaded later.
    if (!image || !alert) return;
    // A stage of unknown minimap type shows the text even if a sprite was loaded.
    const bool hasPicture = image->GetSprite() && stage->MiniMapType != TBL::MiniMapType_Unknown;
    if (hasPicture) image->SetNativeSize();
    image->SetActive(hasPicture);
    alert->SetKey("MiniMapMsg");
    alert->SetActive(!hasPicture);
  };
  // A map file "field01" gives the sprite "mini_field01" in the atlas "atlas_mini_field01".
  const std::string name = "mini_" + stage->MapFileName;
  VessaAddressableManager::SetImageSpriteWithoutCache(image, "atlas_" + name, name, true, show);
}

void ClearMinimapImage() {
  // The exchange empties the holder, so a second call doesn't unload the same atlas again.
  if (const auto atlas = std::exchange(Data().m_preLoadedAtlas, {})) VessaAddressableManager::UnloadAsset(atlas);
  if (const auto map = MapUI::Instance()) map->ClearMinimapImage();
  if (const auto miniMap = MiniMapUI::Instance()) miniMap->ClearMinimapImage();
}

}  // namespace farland::MiniMapHelper
