/*
 * Shows and hides the tap markers, makes the title bars of units and tells whether the map is the
 * prison. Configure fetches the title templates and readies them in the pool, and OnStart ties
 * title display to the player's options; InitBattleSceneController has to run again for each map.
 * The walk marker doubles as state: its active flag and position are what GetViewTouchPos reports.
 */
#include "world/map/battle_scene_controller.h"

#include "data/state/option_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/layout.h"
#include "foundation/master_pool.h"
#include "net/client/network_client.h"
#include "platform/screen_prompts.h"
#include "rules/directions.h"
#include "world/entities/entity_manager.h"
#include "world/entities/spawn_records.h"
#include "world/map/path_guider_controller.h"
#include "world/targeting/field_targets.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr Vec3 kAboveGround{0, 0.01f, 0};

std::shared_ptr<const Template> ReadTemplate(LayoutReader& layout, std::string_view attribute) {
  const std::optional<std::string> key = layout.Get(attribute);
  return key ? Template::Require(*key) : nullptr;
}

// A marker's effects play whenever it is enabled.
void ShowAfresh(SceneObject& marker, Vec3 position) {
  // Enabling a marker that is already on would change nothing, so it is switched off first; it is
  // moved while off, so the effects begin at the new place.
  marker.SetActive(false);
  marker.SetPosition(position + kAboveGround);
  marker.SetActive(true);
}

}  // namespace

FARLAND_COMPONENT(BattleSceneController);

void BattleSceneController::Configure(LayoutReader& layout) {
  _UnitTitleUiPrefab = ReadTemplate(layout, "unitTitle");
  _NpcTitleUiPrefab = ReadTemplate(layout, "npcTitle");
  _MonsterTitleUiPrefab = ReadTemplate(layout, "monsterTitle");
  // A crowd that comes at once needs a bar for each of its units in that frame; a bar makes the parts that it shows
  // as it first shows them.
  for (const TemplatePtr& bar : {_UnitTitleUiPrefab, _NpcTitleUiPrefab, _MonsterTitleUiPrefab})
    MasterPool::CloneByCopy(bar, PartsCopied::Shown);
}

void BattleSceneController::OnStart() {
  const auto options = OptionManager::Instance();
  if (!options) return;
  options->UnitTitleSetting.Subscribe(this, [this](bool shown) { _UnitTitleParent->SetEnabled(shown); });
  options->NpcTitleSetting.Subscribe(this, [this](bool shown) { _NpcTitleParent->SetEnabled(shown); });
  options->OtherPlayerTitleSetting.Subscribe(this, [](bool) {
    if (const auto entities = EntityManager::Instance()) {
      for (const Ref<Unit2D>& unit : entities->Units()) unit->OnUnitTitleUICheck();
    }
  });
}

void BattleSceneController::InitBattleSceneController() {
  const int64_t mapIndex = NetworkClient::Instance()->MapIndex;
  // Cleared first, so that a second prison map in a row still goes from false to true. A negative
  // index never counts as the prison, whatever the table holds.
  IsPrison.Set(false);
  if (mapIndex < 0 || mapIndex != TableManager::Vars()->PVP_Prison_StageIndex) return;
  ShowMessage("SystemMsg_Prison_02");
  IsPrison.Set(true);
}

void BattleSceneController::MoveTouchPoint(Vec3 pos) {
  if (IsTouchPointHide) return;
  ShowAfresh(*_TouchPoint, pos);
  // A guided walk shows its own arrow.
  const auto guide = PathGuiderController::Instance();
  // The marker has been placed by now and is only hidden again, so GetViewTouchPos gives nothing
  // while the guide's arrow shows.
  if (guide && guide->IsGuideArrow.Get()) _TouchPoint->SetActive(false);
}

void BattleSceneController::OffViewTouch(bool checkNear, float myPosX, float myPosZ) {
  const std::optional<Vec3> marked = GetViewTouchPos();
  // With a marker at (5, 0, 5) and the player at (5, 0, 6.5) the distance is 1.5, so the marker
  // and the move flag both stay. When no marker shows, the distance test is skipped and the flag
  // is cleared.
  if (checkNear && marked && Helpers::GetDistanceXZ(*marked, {myPosX, 0, myPosZ}) > 1) return;
  _TouchPoint->SetActive(false);
  if (const auto targets = FieldTargets::Held()) targets->SetHasMovePos(false);
}

std::optional<Vec3> BattleSceneController::GetViewTouchPos() const {
  return IsPlayingViewTouch() ? std::optional(_TouchPoint->Position()) : std::nullopt;
}

void BattleSceneController::UnWalkableTouchPoint(Vec3 pos) {
  ShowAfresh(*_UnwalkableTouchPoint, pos);
  // Restarting drops the earlier wait, so taps at 0 and 0.6 s hide the marker at about 1.6 s and
  // not at 1 s.
  RestartRoutine(_UnwalkableViewTouchPoint, HideUnwalkableLater());
}

Routine BattleSceneController::HideUnwalkableLater() {
  co_await Seconds(1);
  _UnwalkableTouchPoint->SetActive(false);
}

Ref<UnitTitleUI> BattleSceneController::MakeUnitTitle(SceneObject& plyer, const std::string& name,
                                                      const GenerateUserInfo* generateUserInfo) {
  return MakeTitle(_UnitTitleUiPrefab, *_UnitTitleParent, plyer, name, generateUserInfo);
}

Ref<UnitTitleUI> BattleSceneController::MakeMonsterTitle(SceneObject& plyer, const std::string& name,
                                                         const GenerateUserInfo* generateUserInfo) {
  return MakeTitle(_MonsterTitleUiPrefab, *_MonsterTitleParent, plyer, name, generateUserInfo);
}

Ref<UnitTitleUI> BattleSceneController::MakeNpcTitle(SceneObject& plyer, const std::string& name) {
  return MakeTitle(_NpcTitleUiPrefab, *_NpcTitleParent, plyer, name, nullptr);
}

Ref<UnitTitleUI> BattleSceneController::MakeTitle(const TemplatePtr& source, Canvas& layer, SceneObject& plyer,
                                                  const std::string& name, const GenerateUserInfo* info) {
  const Ref<UnitTitleUI> title = MasterPool::Spawn<UnitTitleUI>(source, &layer.Object());
  if (!title) return nullptr;
  if (info) {
    title->InitTitle(plyer, name, info->GuildName, info->GuildMark, info->BitValue);
  } else {
    title->InitTitle(plyer, name);
  }
  return title;
}

void ShowSimpleServerProgress(bool value) {
  if (const auto scene = BattleSceneController::Instance()) scene->OnSimpleServerProgress(value);
}

}  // namespace farland
