#pragma once

#include "engine/scene/control.h"

namespace farland {

class Image;
class Text;
class WindowBase;

// What the windows of one event share.
namespace event_windows {

// The glow of a reward that may be claimed.
inline constexpr const char* kSlotEffectName = "effect_select_character2";

// The open event's picture, and its name and period when the event store holds its schedule.
void ShowSelectedEvent(Text& title, Text& period, Ref<Image> picture);
// The open event's name and description in a help panel, which it shows.
void ShowSelectedHelp(Text& title, Text& description, SceneObject& panel);
// The embers behind the events window and the mailbox, made once while the window is open.
void ShowBackgroundEffect(SceneObject& parent, Ref<SceneObject>& instance);
void ReleaseBackgroundEffect(Ref<SceneObject>& instance);
// Closes the window and opens the events window.
void BackToEvents(WindowBase& window);

}  // namespace event_windows
}  // namespace farland
