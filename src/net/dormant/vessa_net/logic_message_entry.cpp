#include "net/dormant/vessa_net/logic_message_entry.h"

namespace farland::VessaNet {

LogicMessageEntry::LogicMessageEntry(std::function<void(Packet&)> handle)
    : _Handle(std::move(handle)), _Thread([this](const std::stop_token& stop) { DoLogic(stop); }) {}

void LogicMessageEntry::OnMessage(Packet packet) {
  const std::scoped_lock lock(cs_write);
  ref_input.push_back(std::move(packet));
  logic_event.notify_one();
}

void LogicMessageEntry::DoLogic(const std::stop_token& stop) {
  std::vector<Packet> ref_output;
  std::unique_lock lock(cs_write);
  while (logic_event.wait(lock, stop, [this] { return !ref_input.empty(); })) {
    ref_output.swap(ref_input);
    lock.unlock();
    for (Packet& packet : ref_output) _Handle(packet);
    ref_output.clear();
    lock.lock();
  }
}

}  // namespace farland::VessaNet
