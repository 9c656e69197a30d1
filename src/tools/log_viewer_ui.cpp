#include "tools/log_viewer_ui.h"

#include "engine/canvas/rich_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(LogViewerUI);

namespace {

// Named, so that the lines follow the theme's warning and bad colours.
std::string Coloured(LogLevel level, const std::string& text) {
  const std::string escaped = EscapeRichText(text);
  switch (level) {
    case LogLevel::Warning: return "<color=warning>" + escaped + "</color>";
    case LogLevel::Error: return "<color=bad>" + escaped + "</color>";
    case LogLevel::Info: break;
  }
  return escaped;
}

}  // namespace

void LogViewerUI::OnMessageAwake() {
  // Heard on the thread that writes, so it only keeps the line; the frame shows it. The console keeps its lines.
  _Listener = std::make_unique<LogListener>(
      [this](LogLevel level, std::string_view text) {
        const std::scoped_lock lock(_Mutex);
        _Kept.push_back({level, std::string(text)});
        if (_Kept.size() > kKeptLines) _Kept.pop_front();
        _Fresh = true;
      },
      false);
}

std::deque<std::string> LogViewerUI::KeptLines() const {
  const std::scoped_lock lock(_Mutex);
  std::deque<std::string> lines;
  for (const Line& line : _Kept) lines.push_back(line.text);
  return lines;
}

void LogViewerUI::OnOpened() { ShowLines(); }

void LogViewerUI::OnFrame() {
  if (Opened() && _Fresh) ShowLines();
}

void LogViewerUI::ShowLines() {
  _Fresh = false;
  std::string shown;
  {
    const std::scoped_lock lock(_Mutex);
    for (const Line& line : _Kept) {
      if (!shown.empty()) shown += '\n';
      shown += Coloured(line.level, line.text);
    }
  }
  _LinesText->SetText(std::move(shown));
  _Lines->ScrollToEnd();
}

}  // namespace farland
