#pragma once

#include <unordered_map>

#include "net/dispatch/refusal.h"
#include "net/transport/format.h"

// Defines what a message does when no request claims it. It stands in namespace farland, beside the code that it
// serves; a second handler of one message fails to link.
//   FARLAND_HANDLER(STC_MAIL_COUNT_NTF, packet) { MailManager::Instance()->SetNewCount(packet.NewMailCount()); }
#define FARLAND_HANDLER(Message, packet)                                                                         \
  void OnPacket_##Message(const Message&);                                                                       \
  static const bool kBound_##Message = ::farland::Register::GETINSTANCE().Add(                                   \
      PacketIdOf<Message>, [](const ::farland::Format& format) { OnPacket_##Message(format.Read<Message>()); }); \
  void OnPacket_##Message([[maybe_unused]] const Message& packet)

// For a refusal that only shows the usual line.
#define FARLAND_REFUSAL_HANDLER(Message)                                      \
  FARLAND_HANDLER(Message, packet) { ::farland::ShowRefusal(packet.Code()); } \
  static_assert(true)

// For a message that changes nothing. Unlike one without a handler, it still ends its system's busy time.
#define FARLAND_EMPTY_HANDLER(Message) \
  FARLAND_HANDLER(Message, packet) {}  \
  static_assert(true)

namespace farland {

// The table from message id to handler, for the game and the chat connection alike. It is complete before main starts.
class Register {
 public:
  using Command = void (*)(const Format& packet);

  static Register& GETINSTANCE();

  // False, and the first handler stays, when the id has one already.
  bool Add(PacketID packetID, Command command) { return _tree.emplace(packetID, command).second; }
  // Null when the id has no handler.
  Command Find(PacketID packetID) const;

 private:
  std::unordered_map<PacketID, Command> _tree;
};

// Whether a received packet may be shown to a handler. A malformed one is logged.
bool AdmitPacket(const Format& packet);

}  // namespace farland
