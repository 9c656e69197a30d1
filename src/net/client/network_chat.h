#pragma once

#include <functional>
#include <string>

#include "foundation/singleton.h"
#include "net/client/server_connection.h"

namespace farland {

// The connection to the chat server. It opens by itself once the player is in the world, and has no pings and no tags.
class NetworkChat : public SingletonClass<NetworkChat, ServerConnection> {
 public:
  // Does not connect.
  void SetAddress(const std::string& host, int port, std::string chatToken);
  // Dropped while the connection is down or still opening.
  void SendPacket(Packet packet);
  // Connects and authenticates, unless that is done, under way or not yet possible.
  void ReqChatLogin();
  // The world, while it stands, tells whether the player's unit has come into the field: the chat signs in only then.
  static void OfferArrival(Owner world, std::function<bool()> arrived);

 private:
  static constexpr double TimeLeft = 3;

  void OnStart() override;
  void OnReceivedPacket(const Format& packet) override;
  void CheckUpdate();

  std::string _chatToken;
  double nextTime = 0;
};

}  // namespace farland
