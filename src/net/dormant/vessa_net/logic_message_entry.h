#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "net/dormant/vessa_net/packet.h"

namespace farland::VessaNet {

// A thread that takes messages off the socket thread and handles them in the order they came. It empties one queue
// while the other fills, and finishes both before it ends.
class LogicMessageEntry {
 public:
  explicit LogicMessageEntry(std::function<void(Packet&)> handle);

  void OnMessage(Packet packet);

 private:
  void DoLogic(const std::stop_token& stop);

  std::function<void(Packet&)> _Handle;
  std::mutex cs_write;
  std::condition_variable_any logic_event;
  std::vector<Packet> ref_input;
  std::jthread _Thread;
};

}  // namespace farland::VessaNet
