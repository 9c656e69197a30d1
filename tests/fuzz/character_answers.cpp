// The character screen hears the game server's lists of characters and the answers to what it asks of a character,
// and reads which character was played last from the stored entries. The client stands at that screen against the
// sandbox, from one input to the next, and keeps the inputs since it came there (input_trail.h). Each input stores any
// text as the last character, hands the screen lists of characters of any content, taps slots of the list, whose
// requests it may hold and answer itself with their acceptance or their refusal, of any content, and taps the portrait
// of the chosen class, which greets the player once the motion it is in has ended; whatever they hold, the screen
// shows a list and the client stays there without fault.
//
// The input is a FuzzedDataProvider's: the stored entry (one of the characters' numbers or any text), then up to
// kMostSteps steps, each a list, a tap on a slot, the answers to the requests held so far, or a tap on the portrait
// after watching it for a while.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/scene/scenes.h"
#include "foundation/safe_player_prefs.h"
#include "net/client/network_client.h"
#include "net/transport/cipher.h"
#include "protocol/catalogue.h"
#include "sandbox/sandbox.h"
#include "startup/character/have_character_view.h"
#include "startup/character/select_character_ui.h"
#include "startup/scene_names.h"
#include "support/log.h"
#include "tests/fuzz/body_maker.h"
#include "tests/fuzz/fuzzer_flags.h"
#include "tests/fuzz/headless.h"
#include "tests/fuzz/input_trail.h"
#include "tests/fuzz/web_in_process.h"
#include "tests/harness/paths.h"
#include "tests/protocol/message_writer.h"
#include "tests/scenarios/game_driver.h"

namespace {

using namespace farland;

constexpr int kFighter = 10001;
constexpr int kMostSteps = 4;
constexpr std::array kLists{PacketID::STC_CHARACTER_LIST_NTF, PacketID::STC_INTEGRATED_CHARACTER_LIST_NTF};
// A portrait greets the player only between its motions, which last up to 1.2 seconds: the player watches it for up to
// kMostWatches of these before tapping it, in frames of a tenth of a second, as the screen only plays meanwhile.
constexpr double kWatch = 0.3;
constexpr int kMostWatches = 5;
constexpr double kWatchFrame = 0.1;

enum class Step : uint8_t { List, TapSlot, Answer, TapPortrait, kMaxValue = TapPortrait };

struct Held {
  PacketID id;
  int64_t tag;
};

struct CharacterScreen {
  Sandbox sandbox{HeadlessSandbox()};
  GameDriver ui;
  MessageWriter writer{FARLAND_BINARY_SCHEMAS};
  std::vector<int32_t> seqs;
  Scope life;
  FuzzedDataProvider* input = nullptr;
  std::vector<Held> held;

  explicit CharacterScreen(const std::filesystem::path& phone) : ui(sandbox, {.dataFolder = phone}) {
    web_in_process::Serve(&life, sandbox);
    ui.LaunchToTitle();
    sandbox::Account& account = sandbox.World().AccountOf(ui.SignInAsGuest());
    for (const char* nick : {"Anna", "Bram"})
      seqs.push_back(sandbox.World().CreateCharacter(account, kFighter, nick).seq);
    ui.GoToCharacters();
    writer.Favourites.assign(seqs.begin(), seqs.end());
    // A request that the input holds goes out, and the sandbox leaves it unanswered for the input to answer.
    NetworkClient::OfferStandIn(&life, [this](const Format& request) {
      if (input && request.Tag() != 0 && input->ConsumeBool()) {
        held.push_back({request.GetCode(), request.Tag()});
        sandbox.Script().Ignore(request.GetCode());
      }
      return false;
    });
  }

  void Deliver(PacketID id, int64_t tag) {
    const std::string_view table = BodyMaker::TableOf(id);
    if (!writer.Knows(table)) return;
    const std::vector<uint8_t> body = writer.Write(table, *input);
    Packet packet = Helper::BUILD(id, tag);
    packet->SetBodyBuffer(body, Cipher());
    NetworkClient::Instance()->OnReceivedPacket(*packet);
    ui.Step();
  }

  void TapSlot() {
    const std::vector<Ref<HaveCharacterView>> slots =
        SelectCharacterUI::Instance()->Object().GetAllInChildren<HaveCharacterView>();
    if (slots.empty()) return;
    const Ref<HaveCharacterView>& slot = slots[input->ConsumeIntegralInRange<size_t>(0, slots.size() - 1)];
    try {
      ui.Tap(slot->Object());
    } catch (const DriverError&) {
      return;  // covered, or no longer there: no tap of a player's
    }
    ui.Step(3);
  }

  void TapPortrait() {
    const int watches = input->ConsumeIntegralInRange(0, kMostWatches);
    if (watches > 0) ui.Run(watches * kWatch, kWatchFrame);
    try {
      ui.Tap("PortraitStage/DoMotionSelectChar");
    } catch (const DriverError&) {
      return;  // covered by a popup, or hidden: no tap of a player's
    }
    ui.Step(3);
  }

  void AnswerHeld() {
    if (held.empty()) return;
    for (const Held& request : std::exchange(held, {})) {
      const PacketKind* answer = input->ConsumeBool() ? AcceptanceOf(request.id) : RefusalOf(request.id);
      if (answer) Deliver(answer->id, request.tag);
    }
    ui.Step(2);
  }

  void Play(FuzzedDataProvider& fuzzed) {
    // A handler that throws is logged and passed over by the client: an error is a fault here, whatever its kind.
    const LogListener faults([](LogLevel level, std::string_view line) {
      PrintLogLine(level, line);
      if (level == LogLevel::Error) std::abort();
    });
    input = &fuzzed;
    const std::string last = fuzzed.ConsumeBool()
                                 ? std::to_string(seqs[fuzzed.ConsumeIntegralInRange<size_t>(0, seqs.size() - 1)])
                                 : fuzzed.ConsumeRandomLengthString(16);
    // Under the key that the screen writes when a character is played.
    SafePlayerPrefs::SetString(SafePlayerPrefs::GetString("SelectServerUI.UserID") + ".LastConnectedSeq", last);
    for (int step = fuzzed.ConsumeIntegralInRange(1, kMostSteps); step > 0 && fuzzed.remaining_bytes() > 0; --step) {
      switch (fuzzed.ConsumeEnum<Step>()) {
        case Step::List: Deliver(kLists[fuzzed.ConsumeIntegralInRange<size_t>(0, kLists.size() - 1)], 0); break;
        case Step::TapSlot: TapSlot(); break;
        case Step::Answer: AnswerHeld(); break;
        case Step::TapPortrait: TapPortrait(); break;
      }
    }
    // What is still held is refused, so that the screen waits for nothing when the next input starts.
    AnswerHeld();
    input = nullptr;
    if (Scenes::Active() != scene_names::kSelectCharacter || !SelectCharacterUI::Instance()) std::abort();
  }
};

// As many inputs as a screen lives for (input_trail.h).
constexpr size_t kMostInputsOfAScreen = 4000;

// The data of the phone that the screen runs on, removed as the process ends.
std::optional<PhoneFolder> phone;

// Lives as long as the process.
struct Fuzzed {
  std::optional<CharacterScreen> screen;
  InputTrail trail;

  void Start() {
    screen.reset();
    phone.emplace();
    screen.emplace(phone->Path());
    trail.Restart();
  }
};
Fuzzed* fuzzed = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AddFlagsUnlessGiven(argc, argv, kClientFlags);
  fuzzed = new Fuzzed;
  fuzzed->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (fuzzed->trail.Count() >= kMostInputsOfAScreen) fuzzed->Start();
  fuzzed->trail.Keep(data, size);
  FuzzedDataProvider input(data, size);
  fuzzed->screen->Play(input);
  return 0;
}
