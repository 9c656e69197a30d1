/*
 * Keeps clones of a template line under one parent, with a single timer that each push restarts
 * and whose end empties the parent.
 */
#include "ui/framework/message_stack.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(MessageStack);

void MessageStack::Configure(LayoutReader& reader) {
  _MostLines = reader.Require<int>("lines");
  _Seconds = reader.Require<float>("seconds");
}

void MessageStack::Push(std::string text) {
  if (_Lines->ChildCount() >= _MostLines) _Lines->Child(0).DestroyNow();
  _Template->Clone(_Lines.Get()).GetInChildren<Text>()->SetText(std::move(text));
  _Lines->SetActive(true);
  // With 2 seconds, lines pushed at 0 and 1.5 vanish together at 3.5.
  _CloseTimer.Cancel();
  _CloseTimer = After(this, _Seconds, [this] { Clear(); });
}

void MessageStack::Clear() {
  Hide();
  _Lines->DestroyChildren();
}

}  // namespace farland
