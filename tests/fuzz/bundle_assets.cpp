// What a bundle holds besides layouts and tables, each read as the game reads it and then put to use: a picture is
// rasterised in every shade, an animator plays on a unit with each of its parameters stirred, a post profile draws its
// vignette, a map's zones are laid over a graph of that map, and an arrangement is walked for its units and spawns.
// Whatever the bytes, each is refused with an exception or used without fault.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/navigation.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/post_effect.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "world/map/arrange_data.h"
#include "world/map/zone_data.h"

namespace {

using namespace farland;

enum class Kind : uint8_t { Picture, Animator, PostProfile, Zones, Arrangement, kMaxValue = Arrangement };

// As a frame draws it: placed in the atlas, or known to be damaged.
void Picture(Atlas& atlas, std::string bytes) {
  const std::shared_ptr<const Sprite> sprite = Sprite::Decode(std::move(bytes), "atlas_fuzz/picture.svg");
  for (const Shade shade : {Shade::Normal, Shade::Grey, Shade::Silhouette}) {
    (void)sprite->Region(atlas, shade);
    if (!sprite->Placed(atlas, shade)) std::abort();
  }
}

void PlayAnimator(Engine& engine, std::string bytes) {
  const AnimatorControllerPtr controller = AnimatorController::Decode(std::move(bytes), "fuzz.animator");
  SceneObject& unit = SceneObject::Create("Unit");
  farland::Animator& animator = unit.Add<SpriteRenderer>().Object().Add<farland::Animator>();
  animator.SetController(controller);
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
  const std::shared_ptr<const PostProfile> profile = PostProfile::Decode(std::move(bytes), "fuzz.json");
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

void Arrangement(std::string bytes) {
  const std::optional<NPCDataSave> arrangement = NPCDataSave::Parse(bytes);
  if (!arrangement) return;
  for (const NPCData& placed : arrangement->npcSpawnDatas) {
    (void)placed.DirectionToRotation();
    (void)placed.basePosition();
    for (const Vec3& position : placed.MultiplePos()) (void)placed.IsExistMultiplePos(position);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Engine engine;
  Atlas atlas;  // each input's pictures alone
  FuzzedDataProvider input(data, size);
  const Kind kind = input.ConsumeEnum<Kind>();
  std::string bytes = input.ConsumeRemainingBytesAsString();
  try {
    switch (kind) {
      case Kind::Picture: return Picture(atlas, std::move(bytes)), 0;
      case Kind::Animator: return PlayAnimator(engine, std::move(bytes)), 0;
      case Kind::PostProfile: return Profile(atlas, std::move(bytes)), 0;
      case Kind::Zones: return Zones(std::move(bytes)), 0;
      case Kind::Arrangement: return Arrangement(std::move(bytes)), 0;
    }
  } catch (const std::exception&) {
  }
  return 0;
}
