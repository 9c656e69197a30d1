#pragma once

#include <string>
#include <vector>

#include "net/transport/format.h"
#include "sandbox/sandbox.h"
#include "tests/driver/ui_driver.h"

namespace farland {

// Somebody else in the world: no client, only a game and a chat connection of their own that a test speaks through.
//
//   OtherPlayer bob(ui, sandbox, kGunner, "Bobby");
//   bob.EnterWorld();
//   bob.Send(CTS_NEW_MOVE_POS_REQT{...});
//   bob.Await<STC_NEW_MOVE_POS_ACK>();
class OtherPlayer {
 public:
  // Makes an account and its character, which may be changed before it enters.
  OtherPlayer(UiDriver& ui, Sandbox& sandbox, int unitIndex, const std::string& nick);
  // One who played before, back with the character that he had (a nick names one character in the world).
  OtherPlayer(UiDriver& ui, Sandbox& sandbox, sandbox::Character& character);
  ~OtherPlayer();

  sandbox::Character& Character() const { return _Character; }
  // Logs in, enters the field and joins the chat. Runs frames meanwhile.
  void EnterWorld();
  int32_t EntityId() const { return _EntityId; }
  // Drops both connections.
  void Leave();
  // The quick re-login, on a new game connection.
  void ComeBack();

  template <MessageValue Value>
  void Send(const Value& message) {
    Transmit(*_Game, Helper::BUILD(message));
  }
  template <MessageValue Value>
  void SendToChat(const Value& message) {
    Transmit(*_Chat, Helper::BUILD(message));
  }

  // Every such message from either server, oldest first.
  template <MessageView View>
  std::vector<typename View::NativeTableType> Received() const {
    return sandbox::UnpackEvery<View>(_Heard);
  }
  // Forgets every message heard so far, and lets go of their room, for one who stays for hours.
  void Forget() { _Heard = {}; }
  // Runs frames until there is such a message that no earlier call has given, and gives the oldest.
  template <MessageView View>
  typename View::NativeTableType Await() {
    return Unpack(*flatbuffers::GetRoot<View>(AwaitBody(PacketIdOf<View>).data()));
  }

 private:
  class Link;
  struct Heard {
    PacketID id;
    std::vector<uint8_t> body;
    bool awaited = false;
  };

  Link& Open(int port);
  static void Transmit(Link& link, Packet packet);
  const std::vector<uint8_t>& AwaitBody(PacketID id);

  UiDriver& _Ui;
  Sandbox& _Sandbox;
  sandbox::Character& _Character;
  Ref<Link> _Game;
  Ref<Link> _Chat;
  std::vector<Heard> _Heard;
  int32_t _EntityId = 0;
};

}  // namespace farland
