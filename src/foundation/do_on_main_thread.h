#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"
#include "foundation/monitor_queue.h"

namespace farland {

// Runs, once per frame, the actions that other threads post.
class DoOnMainThread : public Component {
 public:
  using Queue = MonitorQueue<std::function<void()>>;

  // `ExecuteOnMainThread->Put(action)` from any thread. A thread that may outlive the component keeps a copy of the
  // pointer; what it posts afterwards never runs.
  const std::shared_ptr<Queue> ExecuteOnMainThread = std::make_shared<Queue>();

 protected:
  // Overrides call this first. An action that throws ends the round; those behind it run in the next frame.
  virtual void OnUpdate() {
    while (const std::function<void()> action = ExecuteOnMainThread->Pop()) action();
  }

 private:
  void OnFrame() override { OnUpdate(); }
};

}  // namespace farland
