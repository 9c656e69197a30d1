#include "engine/rx/subject.h"

#include <algorithm>

#include "support/log.h"

namespace farland {

ListenerList::~ListenerList() {
  Clear();
  if (!_Notice) return;
  Notice* outermost = _Notice;
  for (Notice* notice = _Notice; notice; notice = notice->outer) {
    notice->listEnded = true;
    outermost = notice;
  }
  // An observer that runs now destroyed the list: its callback must outlive the call.
  outermost->kept = std::move(_Entries);
}

Subscription ListenerList::Add(Owner owner, Callback callback) {
  // Pruning only when full keeps adding cheap, yet bounds a list that is never notified.
  if (_Entries.size() == _Entries.capacity() && !_Notice) Prune();
  auto entry = std::make_shared<Entry>();
  entry->owner = std::move(owner);
  entry->callback = std::move(callback);
  _Entries.push_back(entry);
  return Subscription(entry);
}

void ListenerList::Notify(const void* arguments) {
  if (_Entries.empty()) return;
  if (!_Notice) Prune();
  Notice notice{.outer = _Notice};
  _Notice = &notice;
  // Looked at anew before each call, since an observer may cancel any other, or clear or destroy the list.
  for (size_t place = 0, count = _Entries.size(); place < count && !notice.listEnded; ++place) {
    Entry& entry = *_Entries[place];
    if (entry.Listening()) Guarded("Observer", [&] { entry.callback(arguments); });
  }
  if (notice.listEnded) return;
  _Notice = notice.outer;
  if (!_Notice && std::exchange(_Cleared, false)) Prune();
}

void ListenerList::NotifyNewest(const void* arguments) {
  const auto entry = _Entries.back();
  if (entry->Listening()) Guarded("Observer", [&] { entry->callback(arguments); });
}

bool ListenerList::Any() const {
  return std::any_of(_Entries.begin(), _Entries.end(), [](const auto& entry) { return entry->Listening(); });
}

void ListenerList::Clear() {
  for (const auto& entry : _Entries) entry->cancelled = true;
  if (_Notice) {
    _Cleared = true;
  } else {
    _Entries.clear();
  }
}

void ListenerList::Prune() {
  std::erase_if(_Entries, [](const auto& entry) { return !entry->Listening(); });
}

}  // namespace farland
