/*
 * Carries out scene loads and unloads one at a time, from a queue that moves on at the start of a
 * frame. A request becomes a shared state, held by both the queue and the caller's SceneChange.
 * The queue reads the layout into that state, replaces or adds root objects in the scene graph,
 * then stores the result and tells those who wait for it. The names of loaded scenes live in the
 * queue, that of the active scene in the scene graph.
 */
#include "engine/scene/scenes.h"

#include <algorithm>
#include <deque>

#include "engine/scene/layout.h"
#include "engine/scene/layout_builder.h"
#include "engine/scene/scene_graph.h"
#include "support/log.h"

namespace farland {

struct SceneChange::State {
  std::string name;
  SceneMode mode = SceneMode::Single;
  bool unload = false;
  bool held = false;
  std::shared_ptr<const LayoutNode> layout;
  // Empty until the change is over; IsDone goes by this alone.
  std::optional<bool> result;
  Subject<bool> done;
};

// A handle without a state counts as done, with false as its result.
bool SceneChange::IsDone() const { return !_State || _State->result; }

bool SceneChange::Result() const { return _State && _State->result.value_or(false); }

float SceneChange::Progress() const { return IsDone() ? 1 : _State->layout ? 0.9f : 0; }

void SceneChange::SetHeld(bool held) const {
  if (_State) _State->held = held;
}

void SceneChange::WhenDone(Owner owner, std::function<void(bool)> callback) const {
  if (IsDone()) return callback(Result());
  _State->done.Subscribe(std::move(owner), std::move(callback));
}

class Scenes::Queue : public Lifetime {
 public:
  Queue() {
    Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] { Advance(); });
  }

  SceneChange Add(std::string name, SceneMode mode, bool unload) {
    auto change = std::make_shared<SceneChange::State>();
    change->name = std::move(name);
    change->mode = mode;
    change->unload = unload;
    // Refusal is decided here, so single loads that already wait in the queue still go ahead.
    if (refusing && mode == SceneMode::Single && !unload) {
      change->result = false;
    } else {
      waiting.push_back(change);
    }
    return SceneChange(change);
  }

  std::deque<std::shared_ptr<SceneChange::State>> waiting;
  std::vector<std::string> names;
  Owner refusing;
  Subject<std::string, SceneMode> loaded;
  Subject<std::string> unloaded;

 private:
  void Advance() {
    if (waiting.empty()) return;
    // This copy of the pointer keeps the state alive once it has left the queue.
    const auto change = waiting.front();
    // Checked when its turn comes, so an unload may be asked for while the load of the same scene
    // still waits.
    const bool sound = change->unload ? IsLoaded(change->name) : Read(*change);
    // Only a change that can succeed is held; one that fails ends at once and lets the next come
    // up.
    if (sound && change->held) return;
    waiting.pop_front();
    if (sound) change->unload ? Remove(change->name) : Show(*change);
    // Set before the observers are told, so that a callback which asks the handle finds the change
    // over.
    change->result = sound;
    change->done.Emit(sound);
  }

  static bool Read(SceneChange::State& change) {
    // A layout that has been read is kept, so a held load is not read again every frame.
    return change.layout || Guarded("Scene " + change.name, [&] {
             const std::string key = Contains(change.name, "/") ? change.name : "scenes/" + change.name;
             const auto layout = Template::Require(key);
             if (layout->Root().tag != "Scene") layout->Root().Fail("is no <Scene>");
             change.layout = layout->Expanded();
           });
  }

  void Show(const SceneChange::State& change) {
    if (change.mode == SceneMode::Single) {
      // Roots with an empty scene name are the persistent ones, and stay.
      DestroyRoots([](const std::string& scene) { return !scene.empty(); });
      // The list is emptied first, so IsLoaded is already false for all the old scenes when the
      // first observer hears of it.
      for (const std::string& name : std::exchange(names, {})) unloaded.Emit(name);
      SetActive(change.name);
    }
    names.push_back(change.name);
    std::vector<SceneObject*> roots;
    for (const LayoutNode& node : change.layout->children) {
      // Each root is guarded by itself: one that fails to build is left out, and the load still
      // counts as a success.
      Guarded("Scene " + change.name, [&] {
        roots.push_back(&LayoutBuilder::Build({change.layout, &node}, nullptr));
        // An additive scene is not the active one, so its roots are marked with its own name here.
        roots.back()->_Scene = change.name;
      });
    }
    LayoutBuilder::Activate(roots);
    loaded.Emit(change.name, change.mode);
  }

  void Remove(const std::string& name) {
    DestroyRoots([&](const std::string& scene) { return scene == name; });
    // Takes out every entry of that name, so one unload ends a scene that was loaded twice.
    std::erase(names, name);
    if (Active() == name && !names.empty()) SetActive(names.front());
    unloaded.Emit(name);
  }

  // Also takes what the dying objects create or let go of.
  static void DestroyRoots(const std::function<bool(const std::string& scene)>& doomed) {
    const auto& roots = EngineLocal<SceneGraph>().roots;
    // The search starts anew after each destruction, since that changes the list under the
    // iterator.
    for (auto at = roots.end(); (at = std::ranges::find_if(roots, doomed, &SceneObject::_Scene)) != roots.end();) {
      (*at)->DestroyNow();
    }
  }
};

SceneChange Scenes::Load(std::string name, SceneMode mode) {
  return EngineLocal<Queue>().Add(std::move(name), mode, false);
}

SceneChange Scenes::Unload(std::string name) {
  return EngineLocal<Queue>().Add(std::move(name), SceneMode::Additive, true);
}

const std::string& Scenes::Active() { return EngineLocal<SceneGraph>().activeScene; }

void Scenes::SetActive(std::string name) { EngineLocal<SceneGraph>().activeScene = std::move(name); }

bool Scenes::IsLoaded(std::string_view name) { return std::ranges::count(EngineLocal<Queue>().names, name) > 0; }

// A held load keeps this true, since it stays at the front of the queue.
bool Scenes::IsChanging() { return !EngineLocal<Queue>().waiting.empty(); }

void Scenes::RefuseSingleLoads(Owner owner) { EngineLocal<Queue>().refusing = std::move(owner); }

const Subject<std::string, SceneMode>& Scenes::Loaded() { return EngineLocal<Queue>().loaded; }

const Subject<std::string>& Scenes::Unloaded() { return EngineLocal<Queue>().unloaded; }

}  // namespace farland
