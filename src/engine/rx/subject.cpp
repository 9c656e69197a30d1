#include "engine/rx/subject.h"

#include <algorithm>

#include "support/log.h"

namespace farland {

Subscription ListenerList::Add(Owner owner, Callback callback) {
  // Pruning only when full keeps adding cheap, yet bounds a list that is never notified.
  if (_Entries.size() == _Entries.capacity()) Prune();
  auto entry = std::make_shared<Entry>();
  entry->owner = std::move(owner);
  entry->callback = std::move(callback);
  _Entries.push_back(entry);
  return Subscription(entry);
}

void ListenerList::Notify(const void* arguments) {
  if (_Entries.empty()) return;
  Prune();
  // A copy, since an observer may change this list or destroy it.
  for (const auto entries = _Entries; const auto& entry : entries) {
    if (entry->Listening()) Guarded("Observer", [&] { entry->callback(arguments); });
  }
}

void ListenerList::NotifyNewest(const void* arguments) {
  const auto entry = _Entries.back();
  if (entry->Listening()) Guarded("Observer", [&] { entry->callback(arguments); });
}

bool ListenerList::Any() const {
  return std::any_of(_Entries.begin(), _Entries.end(), [](const auto& entry) { return entry->Listening(); });
}

void ListenerList::Clear() {
  for (const auto& entry : std::exchange(_Entries, {})) entry->cancelled = true;
}

void ListenerList::Prune() {
  std::erase_if(_Entries, [](const auto& entry) { return !entry->Listening(); });
}

}  // namespace farland
