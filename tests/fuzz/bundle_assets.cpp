// What a bundle holds besides layouts and tables, each read as the game reads it and then put to use: a picture is
// rasterised in every shade, an animator plays on a unit with each of its parameters stirred, a post profile draws its
// vignette, a map's zones are laid over a graph of that map, and an arrangement is walked for its units and spawns and
// is the map file of a solo dungeon, which places its monsters from it, runs a while and spawns each of its groups and
// units again as a scripted sequence does. Whatever the bytes, each is refused as the game refuses it (a decoder's
// exception, which the resources' loader logs, or the zones' and the arrangement's own logged line) or used without
// fault: an exception or an error logged while a decoded asset is put to use is one, and so is an animator's event
// raised out of its state.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "assets/vessa_bundle_util.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/navigation.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/post_effect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "foundation/patch_folder.h"
#include "solo/tiny_net_processor.h"
#include "support/files.h"
#include "support/log.h"
#include "tests/data/tables/sample_tables.h"
#include "tests/harness/paths.h"
#include "world/map/arrange_data.h"
#include "world/map/zone_data.h"

namespace {

using namespace farland;

enum class Kind : uint8_t { Picture, Animator, PostProfile, Zones, Arrangement, kMaxValue = Arrangement };

// The sample game's solo dungeon, an open room as large as its map, and how long its monsters act on their own.
constexpr int32_t kSoloStage = 1003;
constexpr int kSoloTicks = 10;
const std::string kRoom = [] {
  std::string rows = "corner -16 -16\n";
  for (int z = 0; z < 32; ++z) rows += std::string(32, '.') + "\n";
  return rows;
}();

// The lines by which the zones and the arrangement refuse their file and an animator a picture of its own, decoded
// as it is first shown, as the game logs them; and the dungeon's word that nobody plays it, as this target stands no
// player there.
constexpr std::array kRefusals{std::string_view("The zone data of map_fuzz is malformed"),
                               std::string_view("The arrange file "), std::string_view("fuzz.animator: "),
                               std::string_view("[tiny_net_processor] The dungeon has no unit of the player's own")};

// Null when the decoder refuses the bytes, as the resources' loader takes it.
template <class Decode>
auto Decoded(Decode&& decode) -> decltype(decode()) {
  try {
    return decode();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// As a frame draws it: placed in the atlas, or known to be damaged.
void Picture(Atlas& atlas, std::string bytes) {
  const std::shared_ptr<const Sprite> sprite =
      Decoded([&] { return Sprite::Decode(std::move(bytes), "atlas_fuzz/picture.svg"); });
  if (!sprite) return;
  for (const Shade shade : {Shade::Normal, Shade::Grey, Shade::Silhouette}) {
    (void)sprite->Region(atlas, shade);
    if (!sprite->Placed(atlas, shade)) std::abort();
  }
}

void PlayAnimator(Engine& engine, std::string bytes) {
  const AnimatorControllerPtr controller =
      Decoded([&] { return AnimatorController::Decode(std::move(bytes), "fuzz.animator"); });
  if (!controller) return;
  SceneObject& unit = SceneObject::Create("Unit");
  farland::Animator& animator = unit.Add<SpriteRenderer>().Object().Add<farland::Animator>();
  animator.SetController(controller);
  // Raised by the state that plays.
  animator.EventRaised.Subscribe(unit, [&](const std::string& name) {
    const bool ofState = std::ranges::any_of(controller->states, [&](const AnimatorController::State& state) {
      return state.name == animator.StateName() &&
             std::ranges::find(state.events, name, &AnimatorController::Event::name) != state.events.end();
    });
    if (!ofState) std::abort();
  });
  for (const AnimatorController::Parameter& parameter : controller->parameters) {
    for (const float value : {1.f, -1.f, 0.5f}) {
      animator.SetFloat(parameter.name, value);
      engine.Tick(0.25);
    }
  }
  for (const AnimatorController::State& state : controller->states) {
    animator.Play(state.name);
    engine.Tick(state.length);
  }
  unit.Destroy();
  engine.Tick(0.02);
}

void Profile(Atlas& atlas, std::string bytes) {
  const std::shared_ptr<const PostProfile> profile =
      Decoded([&] { return PostProfile::Decode(std::move(bytes), "fuzz.json"); });
  if (!profile) return;
  SceneObject& camera = SceneObject::Create("Camera");
  PostEffect& effect = camera.Add<PostEffect>();
  effect.SetProfile(profile);
  DrawList list(atlas);
  effect.DrawVignette(list, {0, 0, 1280, 720});
  (void)effect.Tint();
  camera.Destroy();
}

void Zones(std::string bytes) {
  Navigation::SetGraph(
      std::make_shared<GridGraph>(GridGraph::Parse("map_fuzz", "corner -2 -2\n.....\n.#...\n....#\n")));
  ApplyZoneData(bytes, "map_fuzz");
  Navigation::SetGraph(nullptr);
}

// The dungeon reads the file itself, as it does at the start of its map, and refuses it there if it must.
void SoloSpawns(Engine& engine, std::string_view bytes, const std::optional<NPCDataSave>& arrangement) {
  const auto stage = TableManager::GetStage(kSoloStage);
  if (!stage) std::abort();
  if (!WriteFileAtomically(VessaBundleUtil::GetLocalBundleFilePath(stage->ArrangedFileName, ".json"), bytes)) {
    std::abort();
  }
  solo::tiny_net_processor::CreateDungeon(kSoloStage);
  if (!solo::tiny_net_processor::IsOn()) std::abort();
  for (int tick = 0; tick < kSoloTicks; ++tick) engine.Tick(solo::tiny_net_processor::UPDATE_INTERVAL);
  if (arrangement) {
    for (const NPCData& placed : arrangement->npcSpawnDatas) {
      solo::tiny_net_processor::CreateGroupObjects(static_cast<uint32_t>(placed.groupIndex));
      solo::tiny_net_processor::CreateUnitObjects(static_cast<uint32_t>(placed.npcIndex));
      (void)solo::tiny_net_processor::Instance()->GetGroupRandomPoints(placed.groupIndex);
    }
    engine.Tick(solo::tiny_net_processor::UPDATE_INTERVAL);
  }
  solo::tiny_net_processor::DestroyDungeon();
  // As the next map's load does, before another dungeon starts.
  engine.Tick(0.02);
}

void Arrangement(Engine& engine, std::string bytes) {
  const std::optional<NPCDataSave> arrangement = NPCDataSave::Parse(bytes);
  if (arrangement) {
    for (const NPCData& placed : arrangement->npcSpawnDatas) {
      (void)placed.DirectionToRotation();
      (void)placed.basePosition();
      for (const Vec3& position : placed.MultiplePos()) (void)placed.IsExistMultiplePos(position);
    }
  }
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("map_fuzz", kRoom)));
  SoloSpawns(engine, bytes, arrangement);
  Navigation::SetGraph(nullptr);
}

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  static TempFolder data;
  TheEngine();
  Device::SetDataFolder(data.Path());
  std::filesystem::create_directories(PatchFolder());
  LoadSampleTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& engine = TheEngine();
  Atlas atlas;  // each input's pictures alone
  FuzzedDataProvider input(data, size);
  const Kind kind = input.ConsumeEnum<Kind>();
  std::string bytes = input.ConsumeRemainingBytesAsString();
  const LogListener faults([](LogLevel level, std::string_view line) {
    PrintLogLine(level, line);
    if (level == LogLevel::Error &&
        std::ranges::none_of(kRefusals, [&](auto refusal) { return line.starts_with(refusal); })) {
      std::abort();
    }
  });
  switch (kind) {
    case Kind::Picture: return Picture(atlas, std::move(bytes)), 0;
    case Kind::Animator: return PlayAnimator(engine, std::move(bytes)), 0;
    case Kind::PostProfile: return Profile(atlas, std::move(bytes)), 0;
    case Kind::Zones: return Zones(std::move(bytes)), 0;
    case Kind::Arrangement: return Arrangement(engine, std::move(bytes)), 0;
  }
  return 0;
}
