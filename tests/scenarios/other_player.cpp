/*
 * Speaks the game and chat protocols for a second player without running a client for them. Each
 * connection is a scene object whose link appends what it receives to one shared list, and waiting
 * for a message runs UI frames until a match turns up there. Entering the world follows a fixed
 * order, because the chat login needs the token that the end of the game login brings.
 */
#include "tests/scenarios/other_player.h"

#include <algorithm>

#include "net/client/server_connection.h"
#include "net/transport/service_client.h"
#include "protocol/catalogue.h"
#include "protocol/messages/account.h"
#include "protocol/messages/character.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/field.h"
#include "protocol/messages/login_info.h"

namespace farland {

class OtherPlayer::Link : public ServerConnection {
 public:
  Link(int port, std::vector<Heard>& heard) : _Heard(heard) {
    _clientConfig.ServerIP = Sandbox::kHost;
    _clientConfig.ServerPort = port;
    _clientConfig.PingInterval = _clientConfig.PingTimeout = 0;
  }

  void Send(Packet packet) { _netClient->SendPacket(std::move(packet)); }

 private:
  void OnReceivedPacket(const Format& packet) override {
    // The body is copied, so it outlives the packet it came in.
    _Heard.push_back({packet.GetCode(), {packet.Body().begin(), packet.Body().end()}});
  }

  std::vector<Heard>& _Heard;
};

OtherPlayer::OtherPlayer(UiDriver& ui, Sandbox& sandbox, int unitIndex, const std::string& nick)
    : _Ui(ui),
      _Sandbox(sandbox),
      _Character(sandbox.World().CreateCharacter(sandbox.World().AccountOf("account of " + nick), unitIndex, nick)) {}

OtherPlayer::OtherPlayer(UiDriver& ui, Sandbox& sandbox, sandbox::Character& character)
    : _Ui(ui), _Sandbox(sandbox), _Character(character) {}

OtherPlayer::~OtherPlayer() { Leave(); }

void OtherPlayer::EnterWorld() {
  _Game = Open(_Sandbox.GamePort());
  Send(CTS_USER_ACCOUNT_REQT{.UserID = _Character.account.userId, .SessionToken = "any"});
  Await<STC_CHARACTER_LIST_NTF>();
  Send(CTS_SELECT_CHARACTER_REQT{.CharacterSeq = _Character.seq});
  const std::string chatToken = Await<STC_USER_END_LOGIN_NTF>().ChatToken;
  Send(CTS_FIELD_INFO_REQT{});
  Await<STC_FIELD_INFO_NTF>();
  Send(CTS_ENTER_FIELD_REQT{.CharacterSelectEnter = true});
  _EntityId = Await<STC_ENTER_FIELD_ACK>().UserData->CommonInfo->EntityId;

  _Chat = Open(_Sandbox.ChatPort());
  SendToChat(CTCS_USER_AUTH_REQT{.CharNick = _Character.nick, .AuthToken = chatToken});
  // Chat login is confirmed by the sandbox's own account record, not by a reply in the list.
  _Ui.WaitUntil([this] { return _Character.account.chat != nullptr; }, "the other player's chat login");
}

void OtherPlayer::Leave() {
  // A connection that was never opened is null and skipped, so leaving before entering does
  // nothing.
  for (const Ref<Link>& link : {_Game, _Chat}) {
    if (link) link->Object().DestroyNow();
  }
}

void OtherPlayer::ComeBack() {
  // Only the game link is renewed, and the account's temporary token replaces the "any" of the
  // full login.
  _Game = Open(_Sandbox.GamePort());
  Send(CTS_USER_SIMPLE_LOGIN_REQT{.UserID = _Character.account.userId, .SessionToken = _Character.account.tempToken});
  Await<STC_USER_SIMPLE_LOGIN_ACK>();
}

OtherPlayer::Link& OtherPlayer::Open(int port) {
  SceneObject& object = SceneObject::Create("OtherPlayer");
  object.MakePersistent();
  Link& link = object.Add<Link>(port, _Heard);
  link.Connect();
  _Ui.WaitUntil([&] { return link.IsConnected() && !link.IsConnecting(); }, "the other player's connection");
  return link;
}

void OtherPlayer::Transmit(Link& link, Packet packet) { link.Send(std::move(packet)); }

const std::vector<uint8_t>& OtherPlayer::AwaitBody(PacketID id) {
  const auto find = [&] {
    return std::ranges::find_if(_Heard, [id](const Heard& heard) { return heard.id == id && !heard.awaited; });
  };
  _Ui.WaitUntil([&] { return find() != _Heard.end(); }, PacketName(id));
  // Searched again after the wait, since frames run meanwhile may grow the list and invalidate
  // iterators.
  Heard& heard = *find();
  // Marked rather than removed: of two equal messages the next call gives the second, while
  // Received still returns both. The returned reference lasts only until the list changes.
  heard.awaited = true;
  return heard.body;
}

}  // namespace farland
