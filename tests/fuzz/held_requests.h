#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <vector>

#include "engine/scene/ref.h"
#include "tests/fuzz/body_maker.h"
#include "tests/fuzz/standing_player.h"

namespace farland {

class ServiceClient;

// Holds the game requests that the input picks while they go out: the sandbox lets each of them pass unanswered, so
// that it waits in the network client, with its callbacks, until the target answers it from the input with its
// acceptance, its refusal or any other message, in any of the forms of BodyMaker.
//
// The addresses of other servers that the messages carry are held to the sandbox's own.
//
// With FARLAND_FUZZ_CAPTURE naming a folder it holds nothing, and keeps in that folder the bodies that the sandbox
// hands the client: the captures that the answers are made from.
class HeldRequests {
 public:
  // Offers itself to the player's network client as the stand-in that sees each request before it goes.
  explicit HeldRequests(StandingPlayer& player);

  // Requests are held only while an input plays.
  void Play(FuzzedDataProvider& input);
  void Stop();
  // Answers the held requests, and those that their callbacks send, for a few rounds; some stay waiting.
  void AnswerAll();
  // Hands the client a message of that kind with a body made from the input, as its socket would. A sound body
  // that names a server other than the sandbox's own is not handed over.
  void Deliver(PacketID id, int64_t tag);

  const BodyMaker& Bodies() const { return _Bodies; }

 private:
  struct Held {
    PacketID id;
    int64_t tag;
  };

  bool Offered(const Format& request);
  void Answer(const Held& request);
  // The game socket changes with each connection.
  void CaptureFromPresentSocket();

  StandingPlayer& _Player;
  BodyMaker _Bodies;
  std::filesystem::path _CaptureFolder;
  Ref<ServiceClient> _CapturedSocket;
  Scope _Life;
  Scope _Capturing;
  FuzzedDataProvider* _Input = nullptr;
  std::vector<Held> _Held;
};

}  // namespace farland
