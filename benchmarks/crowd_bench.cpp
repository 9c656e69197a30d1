#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "app/wiring.h"
#include "assets/vessa_addressable_manager.h"
#include "benchmarks/figure.h"
#include "data/tables/groups/stage_table.h"
#include "engine/canvas/text.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/random.h"
#include "engine/scene/scenes.h"
#include "engine/window/application.h"
#include "field/battle.h"
#include "foundation/vector_xz.h"
#include "net/client/network_client.h"
#include "net/transport/format.h"
#include "net/transport/service_client.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/field_unit.h"
#include "tests/assets/sample_content.h"
#include "tests/data/tables/sample_tables.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/visuals/picture_placing.h"

namespace farland {
namespace {

using asio::ip::tcp;

// The field server broadcasts every tenth of a second; the client draws thirty frames a second.
constexpr double kFrameSeconds = 1.0 / 30;
constexpr int kFramesPerTick = 3;
constexpr int kTicksPerBlow = 10;
constexpr int32_t kHuntingField = 1002;
constexpr uint32_t kSeed = 20240306;
constexpr int32_t kKinds[] = {10001, 20001, 10004, 20002, 10002, 20003};
// The player's class is one that nobody in the crowd shares, so that none of the crowd's pictures are made with hers
// before it comes into view. She has her pet out, as a player in a hunting field mostly has.
constexpr int32_t kPlayerKind = 10003, kPlayerPet = 101;
constexpr int kSmall = 300, kLarge = 3000;
// The players of a smaller crowd, each beside a monster, who all speak at once: from a few words to the longest line
// that the chat's input takes.
constexpr int kSpeakers = 30;
constexpr const char* kSaid[] = {
    "Count me in.", "Anyone for the crypt tonight?",
    "Anyone for the crypt tonight? I have potions to spare and a map of the lower halls. Meet by the gate"};

// The game server's end of the connection. What it writes is read by the client's socket thread at once.
class Peer {
 public:
  uint16_t Port() const { return _Acceptor.local_endpoint().port(); }
  void Accept() { _Socket = _Acceptor.accept(); }
  void Send(const Packet& packet) {
    asio::write(*_Socket, asio::buffer(packet->GetBuffer().data(), packet->GetSize()));
    _Sent += packet->GetSize();
  }
  uint64_t Sent() const { return _Sent; }

 private:
  asio::io_context _Io;
  tcp::acceptor _Acceptor{_Io, {asio::ip::address_v4::loopback(), 0}};
  std::optional<tcp::socket> _Socket;
  uint64_t _Sent = 0;
};

// What the game draws with: SDL's software renderer in a window of the dummy video driver, or its OpenGL ES 2
// renderer, as a phone's, in a window of an X server (Mesa's software GL under Xvfb here).
enum class Device { Software, Gles };

// The OpenGL ES renderer's windows are made while this stands; the software renderer's need no display.
class GlesChosen {
 public:
  GlesChosen() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
    // Showing waits for nothing, as under the benchmark the frames follow each other at once.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  }
  ~GlesChosen() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
  }
  GlesChosen(const GlesChosen&) = delete;
  GlesChosen& operator=(const GlesChosen&) = delete;

  // Whether an X server can be reached, which the OpenGL ES rounds need.
  static bool Reachable() { return std::getenv("DISPLAY") != nullptr; }
};

void ExpectRenderer(SDL_Renderer* renderer, std::string_view name) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) throw std::runtime_error(SDL_GetError());
  if (info.name != name) throw std::runtime_error(fmt::format("drawing with {} instead of {}", info.name, name));
}

// The least that drawing a frame's triangles takes: each batch of its list handed straight to
// SDL_RenderGeometryRaw, on a renderer of the game's kind, into textures of the same sizes.
class SdlFloor {
 public:
  explicit SdlFloor(Device device = Device::Software) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (device == Device::Software) {
      // Queueing the triangles does not depend on the window; showing them does, and is not measured.
      _Window = SDL_CreateWindow("floor", 0, 0, 1, 1, 0);
      _Renderer = SDL_CreateRenderer(_Window, -1, SDL_RENDERER_SOFTWARE);
      ExpectRenderer(_Renderer, "software");
    } else {
      // Showing is measured here, as the OpenGL ES renderer hands its queue to the driver only then: the window is
      // the game's size, and like the game's only a corner of it is drawn.
      _Window = SDL_CreateWindow("floor", 0, 0, Screen::Width(), Screen::Height(), 0);
      _Renderer = SDL_CreateRenderer(_Window, -1, 0);
      ExpectRenderer(_Renderer, "opengles2");
      const SDL_Rect corner{0, 0, 1, 1};
      SDL_RenderSetViewport(_Renderer, &corner);
    }
  }
  ~SdlFloor() {
    for (const auto& [texture, held] : _Textures) SDL_DestroyTexture(held.second);
    SDL_DestroyRenderer(_Renderer);
    SDL_DestroyWindow(_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Makes the device textures that the list needs; outside the timing, as the game's own are made once.
  void Prepare(const DrawList& list) {
    for (const DrawList::Batch& batch : list.Batches()) {
      auto& held = _Textures[batch.texture.get()];
      if (held.first == batch.texture) continue;
      if (held.second) SDL_DestroyTexture(held.second);
      held = {batch.texture, SDL_CreateTexture(_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               batch.texture->Width(), batch.texture->Height())};
    }
  }

  void Replay(const DrawList& list) {
    SDL_RenderSetClipRect(_Renderer, nullptr);
    SDL_SetRenderDrawColor(_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(_Renderer);
    for (const DrawList::Batch& batch : list.Batches()) {
      SDL_Texture* texture = _Textures.at(batch.texture.get()).second;
      if (batch.clip) {
        const SDL_Rect clip{static_cast<int>(batch.clip->x), static_cast<int>(batch.clip->y),
                            static_cast<int>(batch.clip->width), static_cast<int>(batch.clip->height)};
        SDL_RenderSetClipRect(_Renderer, &clip);
      } else {
        SDL_RenderSetClipRect(_Renderer, nullptr);
      }
      SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      const Vertex& first = list.Vertices()[batch.firstVertex];
      SDL_RenderGeometryRaw(_Renderer, texture, &first.position.x, sizeof(Vertex),
                            reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x,
                            sizeof(Vertex), batch.vertexCount, &list.Indices()[batch.firstIndex], batch.indexCount,
                            sizeof(DrawList::Index));
    }
  }
  void Present() { SDL_RenderPresent(_Renderer); }

 private:
  SDL_Window* _Window = nullptr;
  SDL_Renderer* _Renderer = nullptr;
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, SDL_Texture*>> _Textures;
};

// The hunting field with a crowd in view, each under its name, in a window of the dummy video driver. Half of it
// walks in circles; the rest fight in pairs. The server's news comes over a connection on loopback.
class Crowd {
 public:
  // How the crowd besides the player comes: created before its first frame, or as players whom the server announces
  // all at once, which the game reads and handles in one frame as any other news.
  enum class Coming { Staged, AtOnce };

  // With a part, a staged crowd's spawn (all but the player's) is counted under it: what their coming in costs before
  // they are first drawn.
  explicit Crowd(int size, const char* spawnPart = nullptr, Coming coming = Coming::Staged,
                 Device device = Device::Software)
      : _App({.engine = {.seed = kSeed}, .title = "crowd", .headless = device == Device::Software}) {
    if (device == Device::Gles) ExpectRenderer(GameRenderer(), "opengles2");
    ConnectEngineToGame();
    InstallSampleContent();
    LoadSampleTables();
    MakePersistentManagers();
    Scenes::Load("Dungeon");
    PlayFrame();
    ShowCorner();
    VessaAddressableManager::LoadSceneAdditive(Engine::Current(), TableManager::GetStage(kHuntingField)->MapFileName,
                                               [](auto...) {});
    // The field is in view before the crowd is.
    for (int frame = 0; frame < 5; ++frame) PlayFrame();
    Connect();
    EnterField(spawnPart ? "crowd_300_entry" : nullptr);
    if (coming == Coming::AtOnce) {
      Announce(size);
    } else {
      const auto spawn = [&] {
        for (int32_t id = 2; id <= size; ++id) Spawn(id);
      };
      spawnPart ? static_cast<void>(Timed(spawnPart, spawn)) : spawn();
    }
    Battle::Instance()->GameStart = true;
    // The server's news comes every third frame from the crowd's third on, however many frames the connection took,
    // so that every run sees the same frames.
    _Frame = 1;
  }

  // One frame in milliseconds, from the system's events to the list handed to the device; the showing apart, unless
  // `shown`. The first of each tick takes the server's news, sent before it and waiting in the socket's queue. Without
  // a part the frame is not counted under callgrind.
  double Frame(const char* part = nullptr, bool shown = false) {
    if (_Frame++ % kFramesPerTick == 0 && !_Homes.empty()) SendNews();
    const auto frame = [&] {
      _Drawn = _App.Frame(kFrameSeconds);
      if (shown) _App.Present();
    };
    const double time = part ? Timed(part, frame) : MedianMilliseconds(1, frame);
    DrawCalls = std::max(DrawCalls, _Drawn->Batches().size());
    return time;
  }
  double Present() {
    return MedianMilliseconds(1, [&] { _App.Present(); });
  }
  // The software renderer takes a tenth of a second to show 300 units, half a second for 3000, and would fill the
  // caches with its pixels before each frame, as a phone's graphics processor does not. Only a corner of the window
  // is shown: queueing the triangles takes the same instructions for any viewport.
  void ShowCorner() {
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderSetViewport(GameRenderer(), &corner);
  }
  static SDL_Renderer* GameRenderer() {
    for (Uint32 id = 1; id < 1000; ++id) {
      SDL_Window* window = SDL_GetWindowFromID(id);
      if (window && std::string_view(SDL_GetWindowTitle(window)) == "crowd") return SDL_GetRenderer(window);
    }
    return nullptr;
  }
  void PlayFrame() {
    Frame();
    Present();
  }
  const DrawList& Drawn() const { return *_Drawn; }
  // Until the atlas's thread has rasterised every figure asked of it, and a frame has placed them: the steady frames
  // are those of a crowd that has been seen. Under callgrind, whose threads take turns, that thread would otherwise
  // still be at work in them, and its instructions would count as theirs.
  void AwaitFigures() {
    EngineLocal<Atlas>().FinishRasterising();
    PlayFrame();
  }

  // Every unit's name over its head, the player's aside, as the staged crowd's are (the game shows another player's
  // name on its own terms). Each must have come already.
  void ShowNames() {
    for (int32_t id = 2; id <= std::ssize(_Homes); ++id) {
      const Ref<Unit2D> unit = EntityManager::Instance()->GetUnit(id);
      if (!unit) throw std::runtime_error(fmt::format("unit {} has not come", id));
      unit->TitleUI()->OnUnitTitle(true);
    }
  }

  // Every player of the crowd, hers too, says a line that stands longer than the frames that follow.
  void SpeakAll() {
    for (int32_t id = 1; id <= std::ssize(_Homes); id += 2) {
      EntityManager::Instance()->GetUnit(id)->TitleUI()->AddTalk(kSaid[id / 2 % std::size(kSaid)], 600);
    }
  }

  size_t DrawCalls = 0;
  // From the player's spawn to the loading screen's end, as she enters (`crowd_300_entry` under callgrind).
  double EntryMilliseconds = 0;

 private:
  static bool Walks(int32_t id) { return (id - 1) / 2 % 2 == 1; }
  static int32_t Foe(int32_t id) { return id % 2 == 1 ? id + 1 : id - 1; }

  // The game's own connection, to a server that says nothing until the crowd moves.
  void Connect() {
    NetworkClient& client = *NetworkClient::Instance();
    client.SetHost("127.0.0.1");
    client.SetPort(_Peer.Port());
    client.Connect();
    _Peer.Accept();
    for (int frame = 0; frame < 100 && !client.IsConnected(); ++frame) PlayFrame();
    // The connection counts as open a moment after it is made.
    for (int frame = 0; frame < 15; ++frame) PlayFrame();
    if (!client.IsConnected()) throw std::runtime_error("the client did not connect");
  }

  // The player comes first, with the field, as she does under the loading screen, which has the names' letters made
  // and the figures of the kinds that the field shows read, and goes once her first pictures of the map are placed; the
  // server has no news meanwhile, and those frames leave
  // the ticks' count as it was. Then until the atlas's thread has made her other pictures and her pet's, and a frame
  // has placed them: under callgrind that thread's instructions would otherwise count in the crowd's first frames. None
  // of them is the crowd's.
  void EnterField(const char* part) {
    const auto enter = [&] { EnterFieldUntilShown(); };
    EntryMilliseconds = part ? Timed(part, enter) : MedianMilliseconds(1, enter);
    AwaitOwnPictures();
  }
  // Her pet asks for its pictures in the first frame that it shows in, which can be the entry's last: where the
  // entry's reading outlasts the making of her first pictures, as under callgrind, no frame of the entry waits for the
  // thread after it, and the pet's poses would wait behind the crowd's figures, to be made on the main thread as it
  // takes them. So frames go on until the thread has made all that the last one asked.
  void AwaitOwnPictures() {
    for (int frame = 0; frame < 300 && EngineLocal<Atlas>().FinishRasterising(); ++frame) QuietFrame();
  }
  // A frame without the server's news, which leaves the ticks' count as it was.
  void QuietFrame() {
    _App.Frame(kFrameSeconds);
    _App.Present();
  }
  void EnterFieldUntilShown() {
    EntityManager::Instance()->MyEntityId = 1;
    Spawn(1);
    const PicturesAhead ahead(*EntityManager::Instance()->GetUnit(1)->CharacterSprite());
    Text::WarmLettersOf(EntityManager::Instance()->GetUnit(1)->TitleUI()->Object(), "Name");
    EntityManager::Instance()->ReadLooksAhead(TableManager::GetStage(kHuntingField));
    // The wait is on the atlas's thread, not on a count of frames, which a slow run (callgrind's) would outlast.
    const auto loading = [&] { return !ahead.Placed(); };
    for (int frame = 0; frame < 300 && loading(); ++frame) {
      EngineLocal<Atlas>().FinishRasterising();
      QuietFrame();
    }
    if (loading()) throw std::runtime_error("her first pictures were not placed");
    EngineLocal<Atlas>().FinishRasterising();
    QuietFrame();
  }

  // Where the unit of that id stands; its kind.
  int32_t PlaceHome(int32_t id) {
    const Vec3 anywhere(Random().Range(-5.f, 5.f), 0, Random().Range(-5.f, 5.f));
    _Homes.push_back(id == 1 ? Vec3(0) : id % 2 == 0 ? _Homes.back() + Vec3(1, 0, 0) : anywhere);
    return id == 1 ? kPlayerKind : kKinds[(id - 1) % std::size(kKinds)];
  }

  // Every unit but the player, as players of the field who come into it at once: the server's notices of their
  // coming, sent back to back and waiting in the socket's queue, so that the next frame's fixed step handles them all.
  // A frame holds 10 KB at most, about 180 players, so 299 take two notices.
  void Announce(int size) {
    std::vector<Boxed<FieldUserInfoT>> players;
    for (int32_t id = 2; id <= size; ++id) {
      const int32_t kind = PlaceHome(id);
      players.emplace_back(FieldUserInfoT{.EntityId = id,
                                          .NickName = fmt::format("Hero{}", id),
                                          .UnitIndex = kind,
                                          .Pos = VectorXZ::ToInt(_Homes.back()),
                                          .Hp = 90,
                                          .Maxhp = 90});
    }
    constexpr size_t kPlayersPerNotice = 150;
    for (size_t first = 0; first < players.size(); first += kPlayersPerNotice) {
      Send(STC_ENTER_FIELD_BRCT{.DataList = Slice(players, first, kPlayersPerNotice)});
    }
    while (Received() < _Peer.Sent()) std::this_thread::yield();
  }

  void Spawn(int32_t id) {
    const int32_t kind = PlaceHome(id);
    const int32_t pos = VectorXZ::ToInt(_Homes.back());
    EntityManager& entities = *EntityManager::Instance();
    if (id % 2 == 1) {
      entities.CreateEntity({.EntityId = id,
                             .NickName = fmt::format("Hero{}", id),
                             .UnitIndex = kind,
                             .Pos = pos,
                             .Hp = 90,
                             .PetIndex = id == 1 ? kPlayerPet : 0},
                            0);
    } else {
      entities.CreateEntity({.EntityId = id, .UnitIndex = kind, .Pos = pos, .Hp = 90});
    }
    entities.GetUnit(id)->TitleUI()->OnUnitTitle(true);
  }

  void SendNews() {
    ++_Tick;
    decltype(STC_GAME_TICK_BRCT::GameTickList) moves;
    decltype(STC_NEW_ATTACK_BRCT::AttackList) blows;
    for (int32_t id = 1; id <= std::ssize(_Homes); ++id) {
      const Vec3 home = _Homes[id - 1];
      if (Walks(id)) {
        const auto angle = static_cast<float>(_Tick + id) * 0.3f;
        moves.push_back(GameTickInfoT{.EntityId = id,
                                      .Pos = VectorXZ::ToInt(home + Vec3(std::cos(angle), 0, std::sin(angle))),
                                      .Rotation = NetworkServerState::ToNetServerState(NetServerState::Move, 100)});
      } else if ((_Tick + id) % kTicksPerBlow == 0) {
        blows.push_back(NewAttackInfoT{.EntityID = id,
                                       .Pos = VectorXZ::ToInt(home) | 1,
                                       .TargetID = Foe(id),
                                       .AtkSpeed = 100,
                                       .DamageType = static_cast<uint8_t>(DamageType::Normal),
                                       .RemainHP = 80 - _Tick % 50,
                                       .DamageHP = 7});
      }
    }
    // A message holds a few hundred units at most, so a large crowd's news comes in several.
    for (size_t first = 0; first < moves.size(); first += kUnitsPerMessage) {
      Send(STC_GAME_TICK_BRCT{.GameTickList = Slice(moves, first)});
    }
    for (size_t first = 0; first < blows.size(); first += kUnitsPerMessage) {
      Send(STC_NEW_ATTACK_BRCT{.AttackList = Slice(blows, first)});
    }
    // Until the socket's thread has cut them into messages and queued them for the next fixed step.
    while (Received() < _Peer.Sent()) std::this_thread::yield();
  }

  static constexpr size_t kUnitsPerMessage = 200;
  template <class T>
  static std::vector<T> Slice(const std::vector<T>& all, size_t first, size_t most = kUnitsPerMessage) {
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + most))};
  }
  template <class Message>
  void Send(const Message& message) {
    const Packet packet = Helper::BUILD(message);
    packet->EndPacket(NetworkClient::Instance()->Config().BodyCipher);
    _Peer.Send(packet);
  }

  static uint64_t Received() {
    uint64_t bytes = 0;
    for (const Traffic& traffic : ServiceClient::AllTraffic()) bytes += traffic.BytesReceived;
    return bytes;
  }

  Application _App;
  Peer _Peer;
  const DrawList* _Drawn = nullptr;
  std::vector<Vec3> _Homes;
  int _Tick = 0;
  int _Frame = 0;
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

struct Round {
  double entry = 0;
  double firstSight = 0;
  std::vector<double> frames, floors;
};

// 300 units seen for the first time, then their steady frames, each followed by the floor's replay of its list.
Round PlaySmall(bool counting, size_t& drawCalls, std::optional<double>& resident) {
  Round round;
  Crowd crowd(kSmall, "crowd_300_spawn");
  round.entry = crowd.EntryMilliseconds;
  // The figures of the crowd have never been drawn: the first frames draw them. Its plates become pictures a few a
  // frame from about the tenth on, so the instruction pass counts all of the frames that the time's worst is taken of.
  for (int frame = 0; frame < 30; ++frame) {
    round.firstSight = std::max(round.firstSight, crowd.Frame("crowd_300_first_sight"));
    crowd.Present();
  }
  // Until every unit has been seen and the fights are under way.
  for (int frame = 0; frame < kFramesPerTick * kTicksPerBlow * (counting ? 1 : 3); ++frame) crowd.PlayFrame();
  crowd.AwaitFigures();
  SdlFloor floor;
  for (int frame = 0; frame < (counting ? 30 : 150); ++frame) {
    round.frames.push_back(crowd.Frame("crowd_300_frame"));
    crowd.Present();
    floor.Prepare(crowd.Drawn());
    round.floors.push_back(Timed("crowd_300_floor", [&] { floor.Replay(crowd.Drawn()); }));
    floor.Present();
  }
  drawCalls = std::max(drawCalls, crowd.DrawCalls);
  if (!resident) resident = ResidentMegabytes();
  return round;
}

// The steady frames of 300 on the OpenGL ES renderer, each shown, and after each the floor's replay of its list on a
// second such renderer, shown too: that renderer queues the frame's calls and hands them to the driver as it shows.
struct GlesRound {
  std::vector<double> frames, floors;
};
GlesRound PlayGles(bool counting) {
  const GlesChosen gles;
  GlesRound round;
  Crowd crowd(kSmall, nullptr, Crowd::Coming::Staged, Device::Gles);
  for (int frame = 0; frame < 30 + kFramesPerTick * kTicksPerBlow * (counting ? 1 : 3); ++frame) crowd.PlayFrame();
  crowd.AwaitFigures();
  SdlFloor floor(Device::Gles);
  for (int frame = 0; frame < (counting ? 30 : 150); ++frame) {
    round.frames.push_back(crowd.Frame("crowd_300_gles_frame", true));
    floor.Prepare(crowd.Drawn());
    round.floors.push_back(Timed("crowd_300_gles_floor", [&] {
      floor.Replay(crowd.Drawn());
      floor.Present();
    }));
  }
  return round;
}

// The frame that handles the notice of 299 players coming at once, and the frames after it, in which they are seen
// for the first time: the worst of them.
double PlayArrival() {
  Crowd crowd(kSmall, nullptr, Crowd::Coming::AtOnce);
  double worst = 0;
  for (int frame = 0; frame < 30; ++frame) {
    worst = std::max(worst, crowd.Frame("crowd_300_arrival_first_sight"));
    crowd.Present();
    // Under their names, as the staged crowd is, from the frame after the one that made them.
    if (frame == 0) crowd.ShowNames();
  }
  return worst;
}

std::vector<double> PlayLarge(bool counting) {
  Crowd crowd(kLarge);
  // Until every name has been painted once, which takes a few dozen names a frame, and the fights are under way.
  for (int frame = 0; frame < (counting ? 66 : 90); ++frame) crowd.PlayFrame();
  crowd.AwaitFigures();
  std::vector<double> frames;
  for (int frame = 0; frame < (counting ? 9 : 150); ++frame) {
    frames.push_back(crowd.Frame("crowd_3000_frame"));
    crowd.Present();
  }
  return frames;
}

// The steady frames of thirty players who all speak, each with his monster, half of the pairs fighting and half
// walking in circles, so that their names and balloons are placed again at every frame.
std::vector<double> PlaySpeakers(bool counting) {
  Crowd crowd(2 * kSpeakers);
  for (int frame = 0; frame < 30 + kFramesPerTick * kTicksPerBlow; ++frame) crowd.PlayFrame();
  crowd.AwaitFigures();
  crowd.SpeakAll();
  // Until the balloons have been made, laid out and painted.
  for (int frame = 0; frame < 10; ++frame) crowd.PlayFrame();
  crowd.AwaitFigures();
  std::vector<double> frames;
  for (int frame = 0; frame < (counting ? 30 : 150); ++frame) {
    frames.push_back(crowd.Frame("name_plates_30_speakers"));
    crowd.Present();
  }
  return frames;
}

void Append(std::vector<double>& to, const std::vector<double>& from) { to.insert(to.end(), from.begin(), from.end()); }

void WalkAndFight(benchmark::State& state) {
  const bool counting = CountsInstructions();
  for (auto _ : state) {
    // In turns, so that a change in the machine's load falls on both crowds alike.
    std::vector<double> small, large, floors, entries, firstSights, againstSteady, againstSteadyP95, arrivals,
        arrivalsAgainstSteady;
    std::vector<double> glesFrames, glesFloors, speakers;
    size_t drawCalls = 0;
    std::optional<double> resident;
    for (int turn = 0; turn < (counting ? 1 : 3); ++turn) {
      const Round round = PlaySmall(counting, drawCalls, resident);
      Append(small, round.frames);
      Append(floors, round.floors);
      entries.push_back(round.entry);
      firstSights.push_back(round.firstSight);
      againstSteady.push_back(round.firstSight / Median(round.frames));
      againstSteadyP95.push_back(round.firstSight / Quantile(round.frames, 0.95));
      arrivals.push_back(PlayArrival());
      arrivalsAgainstSteady.push_back(arrivals.back() / Quantile(round.frames, 0.95));
      Append(large, PlayLarge(counting));
      if (GlesChosen::Reachable()) {
        const GlesRound gles = PlayGles(counting);
        Append(glesFrames, gles.frames);
        Append(glesFloors, gles.floors);
      }
      Append(speakers, PlaySpeakers(counting));
    }
    ReportFigure("crowd_300_frame_median_ms", Median(small));
    ReportFigure("crowd_300_frame_p95_ms", Quantile(small, 0.95));
    ReportFigure("crowd_300_floor_median_ms", Median(floors));
    ReportFigure("crowd_vs_sdl_floor_time", Median(small) / Median(floors));
    if (!glesFrames.empty()) {
      ReportFigure("crowd_300_gles_frame_median_ms", Median(glesFrames));
      ReportFigure("crowd_300_gles_floor_median_ms", Median(glesFloors));
      ReportFigure("crowd_vs_gles_floor_time", Median(glesFrames) / Median(glesFloors));
    } else {
      std::fprintf(stderr, "No X server to draw with OpenGL ES: the crowd_vs_gles_floor figures are left out\n");
    }
    ReportFigure("crowd_3000_frame_median_ms", Median(large));
    ReportFigure("name_plates_30_speakers_ms", Median(speakers));
    ReportFigure("crowd_3000_vs_300", Median(large) / Median(small));
    ReportFigure("field_entry_ms", Median(entries));
    ReportFigure("first_sight_ms", Median(firstSights));
    ReportFigure("first_sight_vs_steady", Median(againstSteady));
    ReportFigure("first_sight_vs_steady_p95", Median(againstSteadyP95));
    ReportFigure("arrival_first_sight_ms", Median(arrivals));
    ReportFigure("arrival_first_sight_vs_steady", Median(arrivalsAgainstSteady));
    ReportFigure("crowd_draw_calls", static_cast<double>(drawCalls));
    ReportFigure("crowd_rss_mb", *resident);
  }
}
BENCHMARK(WalkAndFight)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
