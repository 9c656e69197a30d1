#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/log.h"
#include "ui/framework/window.h"

namespace farland {

// The engine's log in the game, for a developer on a phone, where no console shows it: the newest lines, warnings and
// errors in the theme's colours for them. It keeps what was written since the world scene was built; the chat command
// "$vek" opens it.
class LogViewerUI : public Window<LogViewerUI, UIType::RIGHT> {
 public:
  static constexpr size_t kKeptLines = 200;

  // The lines kept, oldest first, as the viewer shows them (without their colours).
  std::deque<std::string> KeptLines() const;

 private:
  struct Line {
    LogLevel level;
    std::string text;
  };

  void OnMessageAwake() override;
  void OnOpened() override;
  void OnFrame() override;
  void ShowLines();

  Control<ScrollView> _Lines{this, "LogLines"};
  Control<Text> _LinesText{this, "LogLinesText"};

  // Written by whichever thread logs, read on the main thread.
  mutable std::mutex _Mutex;
  std::deque<Line> _Kept;
  std::atomic<bool> _Fresh = false;
  std::unique_ptr<LogListener> _Listener;
};

}  // namespace farland
