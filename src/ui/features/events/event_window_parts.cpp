#include "ui/features/events/event_window_parts.h"

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/event_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "rules/object_chores.h"
#include "ui/features/events/event_manager.h"
#include "ui/features/events/event_ui.h"

namespace farland::event_windows {
namespace {

constexpr const char* kBackgroundEffect = "effect_ui_fire seed_blue_00";

Checked<const TBL::FLM_Event::EventControl> Selected() {
  const auto events = EventUI::Instance();
  return events ? events->_SelectEventControlTable : nullptr;
}

}  // namespace

void ShowSelectedEvent(Text& title, Text& period, Ref<Image> picture) {
  const auto selected = Selected();
  if (!selected) return;
  VessaAddressableManager::SetImageSprite(picture, "atlas_specialdungeon", selected->BgImg);
  if (const auto info = EventManager::Instance()->GetEventInfo(selected->Index)) {
    title.SetText(ToLocales(selected->NameLocale));
    period.SetText(event_time::PeriodText(*info));
  }
}

void ShowSelectedHelp(Text& title, Text& description, SceneObject& panel) {
  if (const auto selected = Selected()) {
    title.SetText(ToLocales(selected->NameLocale));
    description.SetText(ToLocales(selected->DesLocale));
  }
  panel.SetActive(true);
}

void ShowBackgroundEffect(SceneObject& parent, Ref<SceneObject>& instance) {
  Helpers::CreateEffect(kBackgroundEffect, parent, instance, {0, 0, 0.01f}, Vec3(0),
                        [&instance](Ref<SceneObject> effect) {
                          if (effect) instance = effect;
                        });
}

void ReleaseBackgroundEffect(Ref<SceneObject>& instance) {
  if (instance) VessaAddressableManager::ReleaseInstance(std::exchange(instance, nullptr), true);
}

void BackToEvents(WindowBase& window) {
  window.Close();
  if (const auto events = EventUI::Instance()) events->Open();
}

}  // namespace farland::event_windows
