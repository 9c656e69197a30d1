#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/scene/ref.h"
#include "tests/driver/ui_driver.h"
#include "world/sound/sound_manager.h"

namespace farland {

// Counts the voices of one sound that the sound manager was asked for, each once, as they come up.
class SoundsAsked : public Scope {
 public:
  SoundsAsked(UiDriver& ui, std::string name) : _Name("Sound: " + std::move(name)) {
    ui.AfterEachFrame(this, [this] { Count(); });
  }
  int Count() {
    std::set<const SceneObject*> live;
    for (SceneObject* object : SoundManager::Instance()->Object().Subtree()) {
      if (object->Name() == _Name) live.insert(object);
    }
    for (const SceneObject* voice : live) _Asked += !_Live.contains(voice);
    _Live = std::move(live);
    return _Asked;
  }

 private:
  std::string _Name;
  std::set<const SceneObject*> _Live;
  int _Asked = 0;
};

}  // namespace farland
