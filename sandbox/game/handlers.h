#pragma once

#include <map>
#include <vector>

#include "sandbox/game/world.h"

// All that a message group includes, beside its messages. These stand in namespace farland::sandbox.

// Answers one message: SANDBOX_HANDLER(CTS_X_REQ, call, request) { call.Reply(STC_X_ACKT{}); }
#define SANDBOX_HANDLER(Message, call, request)                                                                  \
  void Serve_##Message(Call&, const Message&);                                                                   \
  static const bool kBound_##Message =                                                                           \
      Handlers::Get().Add(PacketIdOf<Message>, [](Call& each) { Serve_##Message(each, each.Read<Message>()); }); \
  void Serve_##Message([[maybe_unused]] Call& call, [[maybe_unused]] const Message& request)

// Runs at a point in a character's life, once per file: SANDBOX_HOOK(Login, world, character) { ... }
#define SANDBOX_HOOK(When, world, character)                                   \
  static void On##When(World&, Character&);                                    \
  static const bool kHooked##When = Handlers::Get().Add(Hook::When, On##When); \
  static void On##When([[maybe_unused]] World& world, [[maybe_unused]] Character& character)

// Runs every World::kTickSeconds of the sandbox's time, once per file.
#define SANDBOX_TICK(world)                                 \
  static void OnTick(World&);                               \
  static const bool kTicking = Handlers::Get().Add(OnTick); \
  static void OnTick([[maybe_unused]] World& world)

namespace farland::sandbox {

// What the message groups have registered. It is complete before main starts.
struct Handlers {
  using Handler = void (*)(Call&);
  using HookFunction = void (*)(World&, Character&);
  using Tick = void (*)(World&);

  static Handlers& Get() {
    static Handlers handlers;
    return handlers;
  }

  bool Add(PacketID id, Handler handler) { return byId.emplace(id, handler).second; }
  bool Add(Hook when, HookFunction hook) { return hooks[when].emplace_back(hook); }
  bool Add(Tick tick) { return ticks.emplace_back(tick); }

  std::map<PacketID, Handler> byId;
  std::map<Hook, std::vector<HookFunction>> hooks;
  std::vector<Tick> ticks;
};

}  // namespace farland::sandbox
