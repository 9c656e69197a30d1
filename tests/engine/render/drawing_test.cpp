#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/device_textures.h"
#include "engine/render/ground_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/window/application.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {

void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
}

namespace {

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Pixel kLit{255, 255, 255, 255}, kDark{0, 0, 0, 255};

// The screen is 200 pixels square. The front camera shows 50 pixels to a unit, with the origin in the middle.
class Drawing : public testing::Test {
 protected:
  static constexpr std::string_view kFront = R"(<Camera name="Front" main="true" position="0 0 -10" size="2"/>)";

  Drawing() {
    Resources::SetBuiltInFolder(_Folder.Path());
    Write("halves.svg", R"(<svg width="64" height="64"><rect width="64" height="64" fill="#00f"/>
                           <rect width="32" height="32" fill="#f00"/></svg>)");
    Write("white.png", Bitmap(64, 64, kLit).EncodePng());
  }

  void Write(const std::string& name, std::string_view bytes) {
    ASSERT_TRUE(WriteFileAtomically(_Folder / name, bytes));
  }
  static SceneObject& Place(std::string_view xml, std::string_view camera = kFront) {
    return Template::Decode(fmt::format("<Object>{}{}</Object>", camera, xml), "test.xml")->Instantiate();
  }
  Pixel At(int x, int y) { return app.Capture().At(x, 199 - y); }

 private:
  TempFolder _Folder;

 protected:
  Application app{{.width = 200, .height = 200, .headless = true}};
};

TEST_F(Drawing, SortsByLayerThenOrderThenDepth) {
  SceneObject& scene = Place(R"(<SpriteRenderer name="Near" sprite="white" color="#f00" position="0 0 -1"/>
                                <SpriteRenderer name="Far" sprite="white" color="#0f0" position="0 0 1"/>)");
  SpriteRenderer& far = *scene.Find("Far")->Get<SpriteRenderer>();
  EXPECT_EQ(At(100, 100), kRed);
  far.SetSortOrder(1);
  EXPECT_EQ(At(100, 100), kGreen);
  far.SetSortingLayer(SortingLayer::Decal);
  EXPECT_EQ(At(100, 100), kRed);

  scene.Find("Near")->SetLayer(5);
  Camera::Main()->SetCullingMask(1);
  EXPECT_EQ(At(100, 100), kGreen);
  far.Object().DestroyNow();
  EXPECT_EQ(At(100, 100), kDark);
}

// Orders below zero and nearness on either side of zero (a bias can bring a renderer nearer than the camera) sort as
// numbers do, and a tie in all of them keeps the order in which the renderers came.
TEST_F(Drawing, OrdersAndNearnessSortAsNumbersOnEitherSideOfZero) {
  SceneObject& scene = Place(R"(<SpriteRenderer name="Near" sprite="white" color="#f00" position="0 0 -1"/>
                                <SpriteRenderer name="Far" sprite="white" color="#0f0" position="0 0 1"/>)");
  SpriteRenderer& near = *scene.Find("Near")->Get<SpriteRenderer>();
  SpriteRenderer& far = *scene.Find("Far")->Get<SpriteRenderer>();
  struct Case {
    int nearOrder, farOrder;
    float nearBias, farBias;
    Pixel seen;
  };
  for (const auto& [nearOrder, farOrder, nearBias, farBias, seen] : std::initializer_list<Case>{
           {0, 0, 0, 0, kRed},
           {-1, 0, 0, 0, kGreen},
           {-2, -1, 0, 0, kGreen},
           {-1, -2, 0, 0, kRed},
           {0, 0, 0, 20, kGreen},     // the far one, nearer than the camera
           {0, 0, 30, 20, kRed},      // both past it
           {0, 0, 9, 11, kGreen},     // both at zero: the one that came later
           {0, 0, 8.5f, 11, kGreen},  // the far one at zero, the near one just below
       }) {
    near.SetSortOrder(nearOrder);
    far.SetSortOrder(farOrder);
    near.SetDepthBias(nearBias);
    far.SetDepthBias(farBias);
    EXPECT_EQ(At(100, 100), seen) << nearOrder << " " << farOrder << " " << nearBias << " " << farBias;
  }
}

// A glow that hangs in front of its lamp stands where the lamp stands: behind what stands in front of the lamp, though
// it hangs nearer than that, and in front of what stands behind the lamp.
TEST_F(Drawing, APartThatSortsWithItsParentStandsWhereItsParentDoes) {
  SceneObject& scene = Place(R"(<SpriteRenderer name="Lamp" sprite="white" color="#00f" position="0 0 1" scale="0.2">
                                  <SpriteRenderer name="Glow" sprite="white" color="#f00" position="0 0 -10"
                                                  sortsWithParent="true" depthBias="0.1"/>
                                </SpriteRenderer>
                                <SpriteRenderer name="Body" sprite="white" color="#0f0" position="0 0 0"/>)");
  SpriteRenderer& glow = *scene.Find("Glow")->Get<SpriteRenderer>();
  EXPECT_EQ(At(100, 100), kGreen);
  glow.SetSortsWithParent(false);
  EXPECT_EQ(At(100, 100), kRed) << "by its own place it hangs in front";
  glow.SetSortsWithParent(true);
  scene.Find("Body")->SetPosition({0, 0, 2});
  EXPECT_EQ(At(100, 100), kRed);
  scene.Find("Body")->SetPosition({0, 0, 1});
  EXPECT_EQ(At(100, 100), kRed) << "its bias sets it before what stands where its parent does";
}

// Tints, depth biases, outlines, flashes and dissolves are held apart once set: setting one back must show as before.
TEST_F(Drawing, RareLooksTakeAndGiveBack) {
  SceneObject& scene = Place(R"(<SpriteRenderer name="Near" sprite="white" color="#f00" position="0 0 -1"/>
                                <SpriteRenderer name="Far" sprite="white" color="#0f0" position="0 0 1"/>)");
  SpriteRenderer& near = *scene.Find("Near")->Get<SpriteRenderer>();
  SpriteRenderer& far = *scene.Find("Far")->Get<SpriteRenderer>();
  far.SetDepthBias(3);
  EXPECT_EQ(At(100, 100), kGreen);
  far.SetDepthBias(0);
  EXPECT_EQ(At(100, 100), kRed);

  near.SetMaterial({.tint = Color::Hex(0x808080), .blend = Blend::Additive});
  EXPECT_EQ(near.GetMaterial(), (Material{Color::Hex(0x808080), Shade::Normal, Blend::Additive}));
  EXPECT_EQ(At(100, 100), (Pixel{128, 255, 0, 255}));
  near.SetFlash(0.5f);
  near.SetOutline(Color::Hex(0x0000FF));
  EXPECT_EQ(At(126, 100), kBlue);
  near.SetMaterial({});
  near.SetFlash(0);
  near.SetOutline(kClear);
  EXPECT_EQ(near.GetMaterial(), Material{});
  EXPECT_EQ(At(100, 100), kRed);
  EXPECT_EQ(At(126, 100), kDark);
}

TEST_F(Drawing, ASpriteStandsUprightAndTakesItsEffects) {
  SpriteRenderer& body = *Place(R"(<SpriteRenderer name="Body" sprite="halves" plane="Camera" rotation="0 130 0"/>)")
                              .GetInChildren<SpriteRenderer>();
  EXPECT_EQ(At(88, 112), kRed);
  EXPECT_EQ(At(88, 88), kBlue);
  body.SetFlip(true, false);
  EXPECT_EQ(At(112, 112), kRed);

  body.SetOutline(Color::Hex(0x00FF00));
  EXPECT_EQ(At(125, 100), kGreen);
  body.SetMaterial({.shade = Shade::Grey});
  EXPECT_EQ(At(112, 112), (Pixel{76, 76, 76, 255}));
  body.SetFlash(1);
  EXPECT_EQ(At(112, 112), kLit);
  EXPECT_EQ(Screen::Compose().Batches().size(), 1u);
  body.SetDissolve(1);
  EXPECT_EQ(At(112, 112), kDark);
}

TEST_F(Drawing, TheWorldCameraLooksTowardPlusXAndZ) {
  Camera& camera = *Place("", R"(<Camera name="World" position="-10 8.165 -10" rotation="30 45 0" size="2"/>)")
                        .GetInChildren<Camera>();
  for (const bool orthographic : {true, false}) {
    camera.SetOrthographic(orthographic);
    const Vec3 ahead = camera.WorldToScreen({1, 0, 1});
    EXPECT_NEAR(ahead.x, 100, 0.01);
    EXPECT_GT(ahead.y, 105);
    EXPECT_GT(camera.WorldToScreen({1, 0, -1}).x, 105);

    const Vec3 point(1.5f, 0, -0.5f);
    const Ray ray = camera.ScreenRay(Vec2(camera.WorldToScreen(point)));
    EXPECT_LT(glm::distance(ray.At(-ray.origin.y / ray.direction.y), point), 1e-3);
    EXPECT_LT(glm::distance(camera.ViewportToWorld(camera.WorldToViewport(point)), point), 1e-3);
  }
}

TEST_F(Drawing, ACameraKeepsToItsViewport) {
  Place(R"(<SpriteRenderer name="Wall" sprite="white" scale="50"/>)",
        R"(<Camera name="Corner" position="0 0 -1" viewport="0 0.5 0.5 0.5"/>)");
  EXPECT_EQ(At(50, 150), kLit);
  EXPECT_EQ(At(50, 50), kDark);
  EXPECT_EQ(At(150, 150), kDark);
}

TEST_F(Drawing, QuadsRepeatTheirPictureAndLinesJoinTheirPoints) {
  SceneObject& scene = Place(R"(<QuadRenderer name="Water" sprite="halves" size="4 1" uv="0.5 0 2 1"/>
                                <LineRenderer name="Line" color="#0f0" width="0.2" position="0 -1 0"/>)");
  scene.GetInChildren<LineRenderer>()->SetPoints({{-1, 0, 0}, {1, 0, 0}, {1, -1, 0}});
  EXPECT_EQ(At(100, 50), kGreen);
  EXPECT_EQ(At(150, 20), kGreen);
  EXPECT_EQ(At(100, 20), kDark);
  EXPECT_EQ(At(25, 112), kBlue);
  EXPECT_EQ(At(75, 112), kRed);
  EXPECT_EQ(At(175, 112), kRed);
}

TEST_F(Drawing, TheGroundFollowsItsPlanAndGoesOnBeyondIt) {
  Place(R"(<GroundRenderer name="Ground" position="-2 0 -2">
             <Terrain key="." color="#0f0"/> <Terrain key="#" sprite="white" color="#f00"/>
             <Cells row="##.."/> <Cells row="##.."/> <Cells row="...."/> <Cells row="...."/>
           </GroundRenderer>)",
        R"(<Camera name="Above" position="0 9 0" rotation="90 0 0" size="4"/>)");
  const Bitmap screen = app.Capture();
  for (const auto& [x, y, isRed] : {std::tuple{70, 70, true}, {0, 0, true}, {130, 70, false}, {70, 130, false}}) {
    EXPECT_GT(isRed ? screen.At(x, y).r : screen.At(x, y).g, 200) << x << ' ' << y;
  }
  EXPECT_NEAR(screen.At(100, 70).r, screen.At(100, 70).g, 40);
}

// The ground keeps what it worked out for the cells around the view; a camera that drifts, leaves or comes back sees
// what a ground drawn for the first time shows there.
TEST_F(Drawing, TheGroundLooksTheSameWhereverTheCameraHasBeen) {
  static constexpr std::string_view kGround = R"(<GroundRenderer name="Ground" position="-2 0 -2">
      <Terrain key="." sprite="white"/> <Terrain key="#" sprite="white" color="#f80" span="3"/>
      <Cells row="#..."/> <Cells row=".##."/> <Cells row="...#"/>
    </GroundRenderer>)";
  SceneObject& kept = Place(kGround, R"(<Camera name="Above" position="0 9 0" rotation="90 0 0" size="4"/>)");
  for (const Vec3& at : {Vec3(0, 9, 0), Vec3(1.5f, 9, 0.5f), Vec3(40, 9, -30), Vec3(-1, 9, 1), Vec3(0, 9, 0)}) {
    kept.Find("Above")->SetLocalPosition(at);
    kept.Find("Ground")->SetActive(true);
    const Bitmap seen = app.Capture();
    kept.Find("Ground")->SetActive(false);
    SceneObject& fresh = Place(kGround, "");
    const Bitmap first = app.Capture();
    fresh.DestroyNow();
    EXPECT_TRUE(seen.pixels == first.pixels) << at.x << ' ' << at.z;
  }
}

// The ground keeps its triangles while the camera stands still and shifts them as it moves: at every step they are
// those of a ground drawn there for the first time, to a rounding of the shift, in the same order and colours.
TEST_F(Drawing, TheGroundKeptFromFrameToFrameDrawsWhatAFreshOneWould) {
  static constexpr std::string_view kGround = R"(<GroundRenderer name="Ground" position="-2 0 -2">
      <Terrain key="." sprite="white"/> <Terrain key="#" sprite="halves" color="#f80" span="3"/>
      <Cells row="#..."/> <Cells row=".##."/> <Cells row="...#"/>
    </GroundRenderer>)";
  const auto triangles = [] {
    const DrawList& list = Screen::Compose();
    return std::tuple(std::vector(list.Vertices().begin(), list.Vertices().end()),
                      std::vector(list.Indices().begin(), list.Indices().end()), list.Batches().size());
  };
  SceneObject& kept = Place(kGround, R"(<Camera name="Above" position="0 9 0" rotation="90 0 0" size="4"/>)");
  GroundRenderer& ground = *kept.Find("Ground")->Peek<GroundRenderer>();
  constexpr Color kRedder{1, 0.5f, 0.5f, 1};
  const struct {
    Vec3 at;
    Color color;
  } steps[] = {{{0, 9, 0}, kWhite},           {{0, 9, 0}, kWhite},          {{0.37f, 9, 0.21f}, kWhite},
               {{0.74f, 9, 0.42f}, kWhite},   {{0.74f, 9, 0.42f}, kRedder}, {{2.9f, 9, -1.3f}, kRedder},
               {{30.1f, 9, -20.7f}, kRedder}, {{30.1f, 9, -20.7f}, kWhite}};
  for (const auto& [at, color] : steps) {
    kept.Find("Above")->SetLocalPosition(at);
    ground.SetColor(color);
    kept.Find("Ground")->SetActive(true);
    const auto [vertices, indices, batches] = triangles();
    kept.Find("Ground")->SetActive(false);
    SceneObject& fresh = Place(kGround, "");
    fresh.Find("Ground")->Peek<GroundRenderer>()->SetColor(color);
    const auto [freshVertices, freshIndices, freshBatches] = triangles();
    fresh.DestroyNow();

    SCOPED_TRACE(fmt::format("{} {}", at.x, at.z));
    ASSERT_EQ(vertices.size(), freshVertices.size());
    EXPECT_EQ(indices, freshIndices);
    EXPECT_EQ(batches, freshBatches);
    for (size_t i = 0; i < vertices.size(); ++i) {
      EXPECT_NEAR(vertices[i].position.x, freshVertices[i].position.x, 1e-3) << i;
      EXPECT_NEAR(vertices[i].position.y, freshVertices[i].position.y, 1e-3) << i;
      EXPECT_EQ(vertices[i].uv, freshVertices[i].uv) << i;
      EXPECT_EQ(vertices[i].color, freshVertices[i].color) << i;
    }
  }
}

TEST_F(Drawing, AStageShowsItsRenderersOnTheCanvasAndHidesThemFromCameras) {
  Write("ui/theme.xml", *ReadFile(SourceFolder() / "content/resources/ui/theme.xml"));
  Screen::SetSize(1280, 720);
  SceneObject& scene = Place(R"(<Canvas><Stage name="Stage" anchor="top-left" size="100" unit="40" scale="2">
                                  <SpriteRenderer name="Figure" sprite="white" position="0.5 0 0"/>
                                </Stage></Canvas>)");
  const Bitmap screen = app.Capture();
  EXPECT_EQ(screen.At(125, 50), kLit);
  EXPECT_EQ(screen.At(135, 50), kDark);
  EXPECT_EQ(screen.At(45, 50), kDark);
  EXPECT_EQ(screen.At(820, 360), kDark);

  scene.Find("Figure")->SetParent(&scene);
  EXPECT_EQ(app.Capture().At(730, 360), kLit);
}

// Renderers that a stage sorts alike are drawn in the order of its hierarchy, the last on top, however many there are.
TEST_F(Drawing, AStageDrawsRenderersThatSortAlikeInTheOrderOfItsHierarchy) {
  Write("ui/theme.xml", *ReadFile(SourceFolder() / "content/resources/ui/theme.xml"));
  Screen::SetSize(1280, 720);
  std::string figures;
  for (int i = 0; i < 39; ++i) {
    figures += fmt::format(R"(<SpriteRenderer sprite="white" color="{}"/>)", i % 2 ? "#f00" : "#00f");
  }
  figures += R"(<SpriteRenderer sprite="white" color="#0f0"/>)";
  Place(fmt::format(R"(<Canvas><Stage anchor="top-left" size="100" unit="40">{}</Stage></Canvas>)", figures));
  EXPECT_EQ(app.Capture().At(50, 50), kGreen);
}

// The cameras pass over a sprite that stood out of view without reading it again, until it or its picture changes.
TEST_F(Drawing, ASpriteOutOfViewComesIntoItWhenItsPoseOrPictureChanges) {
  Write("tall.png", Bitmap(64, 640, kLit).EncodePng());
  SceneObject& scene = Place(R"(<Object name="Holder" position="3 0 0"><SpriteRenderer name="Figure" sprite="white"/>
                                </Object> <SpriteRenderer name="Other" sprite="white" position="0 3 1"/>
                                <SpriteRenderer name="Tall" sprite="tall" position="30 0 0"/>)");
  SceneObject& holder = *scene.Find("Holder");
  SpriteRenderer& figure = *holder.GetInChildren<SpriteRenderer>();
  const auto seen = [&] { return At(100, 100) == kLit; };
  EXPECT_FALSE(seen());
  EXPECT_FALSE(seen());

  holder.SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(seen());
  figure.Object().SetLocalPosition({0, 5, 0});
  EXPECT_FALSE(seen());
  EXPECT_FALSE(seen());
  figure.Object().SetLocalScale(Vec3(40));
  EXPECT_TRUE(seen());

  figure.Object().SetActive(false);
  EXPECT_FALSE(seen());
  EXPECT_FALSE(seen());
  scene.Find("Other")->Get<SpriteRenderer>()->SetSprite(scene.Find("Tall")->Get<SpriteRenderer>()->GetSprite());
  EXPECT_TRUE(seen());
}

TEST_F(Drawing, ParticlesComeInABurstAndAtARateThenDieOut) {
  ParticleEmitter& sparks =
      *Place(R"(<ParticleEmitter name="Sparks" burst="10" rate="8" duration="0.5" speed="0" size="1"/>)")
           .GetInChildren<ParticleEmitter>();
  for (int i = 0; i < 6; ++i) app.Tick(0.125);
  EXPECT_EQ(sparks.ParticleCount(), 14u);
  EXPECT_FALSE(sparks.IsEmitting());
  EXPECT_GT(At(100, 100).r, 200);
  for (int i = 0; i < 8; ++i) app.Tick(0.125);
  EXPECT_EQ(sparks.ParticleCount(), 0u);
  EXPECT_EQ(At(100, 100), kDark);
  EXPECT_EQ(At(100, 100), kDark);

  sparks.Play();
  app.Tick(0.125);
  EXPECT_GT(At(100, 100).r, 200);
  sparks.Clear();
  EXPECT_EQ(At(100, 100), kDark);
}

TEST_F(Drawing, OnlyTheParticlesMadeOnceTheEmitterSpinsTurn) {
  ParticleEmitter& motes =
      *Place(R"(<ParticleEmitter name="Motes" rate="8" loop="true" lifetime="9" speed="0" size="0.5"/>)")
           .GetInChildren<ParticleEmitter>();
  const auto upright = [] {
    const std::span<const Vertex> corners = Screen::Compose().Vertices();
    std::vector<bool> upright;
    for (size_t i = 0; i + 3 < corners.size(); i += 4)
      upright.push_back(corners[i].position.y == corners[i + 1].position.y);
    return upright;
  };
  for (int i = 0; i < 4; ++i) app.Tick(0.125);
  const size_t before = motes.ParticleCount();
  ASSERT_GT(before, 0u);
  motes.GetSettings().spin = Vec2(90);
  for (int i = 0; i < 4; ++i) app.Tick(0.125);
  ASSERT_GT(motes.ParticleCount(), before);
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<bool> shown = upright();
    ASSERT_EQ(shown.size(), motes.ParticleCount());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i < before) << "particle " << i;
    app.Tick(0.125);
  }
}

TEST_F(Drawing, ADamagedPictureIsNamedAndTheRestIsDrawn) {
  for (const char* svg : {"<svg", "<html/>", R"(<svg width="0" height="9"/>)", R"(<svg width="1e9" height="9"/>)"}) {
    EXPECT_THROW(Sprite::Decode(svg, "bad.svg"), std::runtime_error) << svg;
  }
  Write("cut.png", Bitmap(64, 64, kRed).EncodePng().substr(0, 40));
  Place(R"(<SpriteRenderer name="Sound" sprite="white"/> <SpriteRenderer name="Cut" sprite="cut" sortOrder="1"/>)");
  ExpectLoggedError("cut.png");
  EXPECT_EQ(At(100, 100), kLit);
}

TEST_F(Drawing, SpritesComeBackAfterTheAtlasIsEmptied) {
  Place(R"(<SpriteRenderer name="Body" sprite="halves"/>)");
  EXPECT_EQ(At(88, 112), kRed);
  EngineLocal<Atlas>().Clear();
  EXPECT_EQ(At(88, 112), kRed);
}

TEST(Atlas, NeverOverlapsAndDropsPagesThatPileUp) {
  Atlas atlas;
  std::vector<TextureRegion> regions;
  for (int i = 0; regions.empty() || regions.back().texture == regions.front().texture; ++i) {
    regions.push_back(atlas.Insert(Bitmap(400 - i * 37 % 90, 400 - i * 53 % 200)));
    regions.back().texture->TakePatches();
    for (size_t earlier = 0; earlier + 1 < regions.size(); ++earlier) {
      ASSERT_FALSE(regions[earlier].texture == regions.back().texture &&
                   regions[earlier].uv.Overlaps(regions.back().uv));
    }
    ASSERT_LE(std::max(regions.back().uv.Max().x, regions.back().uv.Max().y), 1);
    if (i == 0) {
      atlas.Maintain(1, 0);
      atlas.Maintain(1, 61);
    }
  }
  const uint32_t generation = atlas.Generation();
  atlas.Maintain(1, 62);
  EXPECT_NE(atlas.Generation(), generation);
}

// A picture that is kept but not drawn again holds nothing of the atlas: emptying it frees the page and the large
// picture's own texture, and the device lets go of them before the next frame.
TEST(Atlas, EmptyingItFreesThePagesOfPicturesThatAreStillHeld) {
  Atlas atlas;
  DrawList list(atlas);
  DeviceTextures<int> device;
  const SpritePtr small = Sprite::FromBitmap(Bitmap(8, 8, kRed));
  const SpritePtr large = Sprite::FromBitmap(Bitmap(Atlas::kLargestShared + 1, 8, kRed));
  const auto draw = [&](std::initializer_list<const Sprite*> sprites) {
    list.Reset({100, 100});
    for (const Sprite* sprite : sprites) list.AddRect({sprite}, {0, 0, 8, 8});
    device.Sweep();
    for (const DrawList::Batch& batch : list.Batches()) {
      device.Upload(
          batch.texture, [](const Texture&) { return 0; }, [](int, const Texture::Patch&) {});
    }
  };

  draw({small.get(), large.get()});
  std::vector<std::weak_ptr<Texture>> drawn;
  for (const DrawList::Batch& batch : list.Batches()) drawn.emplace_back(batch.texture);
  ASSERT_EQ(drawn.size(), 2);
  EXPECT_EQ(device.Bytes(), (size_t{Atlas::kPageSize} * Atlas::kPageSize + (Atlas::kLargestShared + 1) * 8) * 4);

  atlas.Clear();
  draw({nullptr});
  for (const std::weak_ptr<Texture>& texture : drawn) EXPECT_TRUE(texture.expired());
  EXPECT_EQ(device.Count(), 1);
  EXPECT_EQ(device.Bytes(), size_t{Atlas::kPageSize} * Atlas::kPageSize * 4);
  draw({small.get()});
  EXPECT_EQ(device.Count(), 1) << "back on the new page";
}

// A large picture's own texture goes with its sprite before the next frame: one that is loaded afresh each time its
// window opens holds one texture, not one for each time it was opened. One whose sprite stays is kept, and so is one
// that no sprite owns, until the atlas is emptied.
TEST(Atlas, ALargePictureGoesWithItsSprite) {
  Atlas atlas;
  DrawList list(atlas);
  DeviceTextures<int> device;
  const Bitmap portrait(Atlas::kLargestShared + 200, Atlas::kLargestShared + 160, kRed);
  const std::weak_ptr<Texture> unowned = atlas.Insert(portrait).texture->weak_from_this();
  const SpritePtr stays = Sprite::FromBitmap(portrait);
  const auto frame = [&](const Sprite& shown) {
    list.Reset({100, 100});
    atlas.Maintain(1, 0);
    list.AddRect({stays.get()}, {0, 0, 8, 8});
    list.AddRect({&shown}, {0, 0, 8, 8});
    device.Sweep();
    for (const DrawList::Batch& batch : list.Batches()) {
      device.Upload(
          batch.texture, [](const Texture&) { return 0; }, [](int, const Texture::Patch&) {});
    }
    return std::weak_ptr<Texture>(list.Batches().back().texture);
  };

  const std::weak_ptr<Texture> kept = frame(*stays);
  std::vector<std::weak_ptr<Texture>> opened;
  for (int times = 0; times < 5; ++times) opened.push_back(frame(*Sprite::FromBitmap(portrait)));
  frame(*stays);
  for (const std::weak_ptr<Texture>& texture : opened) EXPECT_TRUE(texture.expired());
  EXPECT_EQ(device.Count(), 1);
  EXPECT_EQ(device.Bytes(), portrait.pixels.size() * sizeof(Pixel));
  EXPECT_FALSE(kept.expired());
  EXPECT_FALSE(unowned.expired());
  atlas.Clear();
  EXPECT_TRUE(unowned.expired());
}

// A figure's new picture is rasterised off the frame; until the atlas has placed it, the figure goes on showing the
// picture that it showed, at that picture's own size. Only a figure with nothing placed to show waits unseen.
TEST_F(Drawing, AFigureShowsItsLastPictureUntilItsNewOneIsPlaced) {
  Write("small.png", Bitmap(32, 32, kGreen).EncodePng());
  SpriteRenderer& figure = *Place(R"(<SpriteRenderer name="Figure" sprite="halves"/>)").GetInChildren<SpriteRenderer>();
  const SpritePtr halves = figure.GetSprite(), small = Resources::Load<Sprite>("small");
  Atlas& atlas = EngineLocal<Atlas>();
  // The width on the screen of what a frame draws, without waiting for the atlas's thread; 0 for nothing.
  const auto drawnWidth = [] {
    float low = 1e9f, high = -1e9f;
    for (const Vertex& vertex : Screen::Compose().Vertices()) {
      low = std::min(low, vertex.position.x);
      high = std::max(high, vertex.position.x);
    }
    return std::max(high - low, 0.f);
  };
  EXPECT_EQ(At(88, 112), kRed);
  EXPECT_FLOAT_EQ(drawnWidth(), 50);

  figure.SetSprite(small);
  EXPECT_FLOAT_EQ(drawnWidth(), 50) << "the old picture, while the new one waits";
  EXPECT_TRUE(atlas.FinishRasterising()) << "the new one was asked for";
  EXPECT_FLOAT_EQ(drawnWidth(), 25);

  atlas.Clear();
  figure.SetSprite(halves);
  EXPECT_FLOAT_EQ(drawnWidth(), 0) << "the old picture went with the atlas";
  EXPECT_TRUE(atlas.FinishRasterising());
  EXPECT_FLOAT_EQ(drawnWidth(), 50);
}

// A crowd of new figures is rasterised off the frame: each waits for the atlas's thread, asked once, and is drawn once
// the atlas has placed it between frames, in its own shade; a picture drawn before, or one that may not wait, is drawn
// at once, and a figure drawn at once meanwhile is not placed twice.
TEST(Atlas, NewFiguresWaitForTheRasterisingThreadAndArePlacedBetweenFrames) {
  Atlas atlas;
  std::vector<SpritePtr> figures;
  for (int i = 0; i < 50; ++i) figures.push_back(Sprite::FromBitmap(Bitmap(8, 8, kRed)));
  const SpritePtr plain = Sprite::FromBitmap(Bitmap(8, 8, kRed));
  for (const SpritePtr& figure : figures) {
    EXPECT_FALSE(figure->Region(atlas, Shade::Normal, true).texture);
    EXPECT_FALSE(figure->Region(atlas, Shade::Normal, true).texture) << "asked again";
  }
  EXPECT_FALSE(figures[0]->Region(atlas, Shade::Silhouette, true).texture);
  EXPECT_TRUE(plain->Region(atlas, Shade::Normal).texture);
  const TextureRegion drawnAtOnce = figures[1]->Region(atlas, Shade::Normal);
  EXPECT_TRUE(drawnAtOnce.texture);

  EXPECT_TRUE(atlas.FinishRasterising());
  atlas.Maintain(1, 0);
  for (const SpritePtr& figure : figures) EXPECT_TRUE(figure->Region(atlas, Shade::Normal, true).texture);
  EXPECT_EQ(figures[1]->Region(atlas, Shade::Normal, true).uv.x, drawnAtOnce.uv.x);
  EXPECT_NE(figures[0]->Region(atlas, Shade::Silhouette, true).uv.x, figures[0]->Region(atlas, Shade::Normal).uv.x);
  EXPECT_FALSE(atlas.FinishRasterising()) << "nothing more was asked";
}

// A frame makes new pictures of the screen's own at once only up to its allowance of pixels, so that a window that
// opens on many never drawn, or on one larger than the allowance, does not hold up its frame; the rest wait for the
// atlas's thread, asked once each, and show once placed. A picture made at run time, such as a letter, is never held
// back.
TEST(Atlas, AFrameRasterisesNewPicturesUpToItsAllowanceAndTheRestWait) {
  Atlas atlas;
  DrawList list(atlas);
  const auto square = [](int side, int i) {
    return Sprite::Decode(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}">)"
                                      R"(<rect width="{0}" height="{0}" fill="#f00"/></svg>)",
                                      side),
                          fmt::format("square{}.svg", i));
  };
  constexpr int kSide = 100, kIcons = 12;
  const int atOnce = static_cast<int>(DrawList::kRasterisedPerFrame / (kSide * kSide));
  ASSERT_TRUE(atOnce > 0 && atOnce < kIcons);
  const int bannerSide = static_cast<int>(std::sqrt(DrawList::kRasterisedPerFrame)) + 1;
  std::vector<std::shared_ptr<Sprite>> pictures{square(bannerSide, 0)};
  for (int i = 1; i <= kIcons; ++i) pictures.push_back(square(kSide, i));
  const SpritePtr letter = Sprite::FromBitmap(Bitmap(kSide, kSide, kRed));
  // The quads that a frame draws of them all.
  const auto frame = [&] {
    list.Reset({1280, 720});
    for (const auto& picture : pictures) list.AddRect({.sprite = picture.get()}, {0, 0, kSide, kSide});
    list.AddRect({.sprite = letter.get()}, {0, 0, kSide, kSide});
    return static_cast<int>(list.Vertices().size() / 4);
  };
  EXPECT_EQ(frame(), atOnce + 1) << "the icons that the allowance holds, and the letter; not the banner";
  EXPECT_EQ(frame(), atOnce + 1) << "those asked of the thread are not made again";
  EXPECT_TRUE(atlas.FinishRasterising());
  atlas.Maintain(1, 0);
  EXPECT_EQ(frame(), kIcons + 2);
  EXPECT_FALSE(atlas.FinishRasterising()) << "nothing more was asked";
}

// Indices are 16 bits: a run of alike quads longer than a batch holds goes on in a new batch, and the quads past the
// cut still point at their own corners.
TEST_F(Drawing, ARunOfAlikeQuadsLongerThanABatchIsCutAndDrawnWhole) {
  constexpr size_t kQuads = DrawList::kBatchVertices / 4 * 3 / 2;
  for (const bool together : {false, true}) {
    SCOPED_TRACE(together ? "AddQuads" : "AddRect");
    // All but the last fill the bottom left; the last one, past the cut, is red at the top right.
    std::vector<DrawList::Quad> quads(kQuads);
    for (size_t i = 0; i < kQuads; ++i) {
      const bool last = i + 1 == kQuads;
      const Vec2 low = last ? Vec2(150) : Vec2(static_cast<float>(i % 50)), high = low + Vec2(last ? 10 : 1);
      const Pixel pixel = last ? kRed : kGreen;
      quads[i].corners = {{{low, {0, 0}, pixel},
                           {{high.x, low.y}, {1, 0}, pixel},
                           {high, {1, 1}, pixel},
                           {{low.x, high.y}, {0, 1}, pixel}}};
    }
    const Subscription drawing = Screen::DrawingOverlay().Subscribe(Engine::Current(), [&](DrawList* list) {
      if (together) return list->AddQuads(quads);
      for (const DrawList::Quad& quad : quads) list->AddQuad(quad.brush, quad.corners);
    });
    EXPECT_EQ(At(155, 155), kRed);
    EXPECT_EQ(At(20, 20), kGreen);

    const DrawList& list = Screen::Compose();
    ASSERT_EQ(list.Batches().size(), 2u);
    for (const DrawList::Batch& batch : list.Batches()) {
      EXPECT_LE(static_cast<size_t>(batch.vertexCount), DrawList::kBatchVertices);
      for (int i = 0; i < batch.indexCount; ++i) EXPECT_LT(list.Indices()[batch.firstIndex + i], batch.vertexCount);
    }
    EXPECT_EQ(list.Vertices().size(), 4 * kQuads);
    drawing.Cancel();
  }
}

// A watch sees each picture that its renderer shows, by any way, until it is replaced or either side goes.
TEST_F(Drawing, APictureWatchFollowsItsRendererUntilEitherGoes) {
  const SpritePtr one = Sprite::FromBitmap(Bitmap(1, 1, kLit)), two = Sprite::FromBitmap(Bitmap(2, 2, kLit));
  SpriteRenderer& renderer = SceneObject::Create("Body").Add<SpriteRenderer>();
  renderer.SetSprite(one);
  PictureWatch watch, next;
  watch.Follow(renderer);
  EXPECT_EQ(watch.Picture(), one.get());
  for (const auto& [show, seen] :
       {std::pair<std::function<void()>, const Sprite*>{[&] { renderer.ShowFrame(two, true); }, two.get()},
        {[&] { renderer.SetSprite(nullptr); }, nullptr},
        {[&] { renderer.SetSprite(one); }, one.get()}}) {
    show();
    EXPECT_EQ(watch.Picture(), seen);
  }

  next.Follow(renderer);
  renderer.SetSprite(two);
  EXPECT_EQ(watch.Picture(), nullptr);
  EXPECT_EQ(next.Picture(), two.get());
  {
    PictureWatch gone;
    gone.Follow(renderer);
  }
  renderer.SetSprite(one);
  next.Follow(renderer);
  EXPECT_EQ(next.Picture(), one.get());
  renderer.DestroyComponent();
  app.Tick(0.1);
  EXPECT_EQ(next.Picture(), nullptr);
}

}  // namespace
}  // namespace farland

namespace farland {
namespace {

// A picture far into a page, drawn large and turned so that its triangles make no upright rectangle (as the area map
// is on a 1080-high screen): every pixel inside shows the picture, none the pictures beside it in the page, by each
// way of writing it into the list, among small upright pictures of the same page.
TEST(Display, ALargeTurnedPictureFarIntoAPageShowsItsOwnPixels) {
  Application app{{.width = 1000, .height = 1000, .headless = true}};
  constexpr int kSide = 300;
  constexpr float kHalf = 400;    // from the middle to a corner
  std::vector<SpritePtr> beside;  // they fill the shelf up to 3500 pixels across
  for (int i = 0; i < 9; ++i) beside.push_back(Sprite::FromBitmap(Bitmap(390, kSide, kRed)));
  const SpritePtr picture = Sprite::FromBitmap(Bitmap(kSide, kSide, kGreen));
  const Vec2 middle(500);
  const std::array<Vec2, 4> turned{middle + Vec2(0, -kHalf), middle + Vec2(kHalf, 0), middle + Vec2(0, kHalf),
                                   middle + Vec2(-kHalf, 0)};
  const std::array<Vertex, 4> corners{
      {{turned[0], {0, 0}, kLit}, {turned[1], {1, 0}, kLit}, {turned[2], {1, 1}, kLit}, {turned[3], {0, 1}, kLit}}};
  static constexpr int kHalves[] = {0, 1, 2, 0, 2, 3};
  using Way = std::function<void(DrawList&)>;
  for (const auto& [name, way] : {
           std::pair<std::string_view, Way>{"AddQuad", [&](DrawList& list) { list.AddQuad({picture.get()}, corners); }},
           {"AddPicture", [&](DrawList& list) { list.AddPicture({picture.get()}, turned, kLit); }},
           {"AddQuads",
            [&](DrawList& list) {
              list.AddQuads(std::array{DrawList::Quad{{picture.get()}, corners}});
            }},
           {"AddTriangles", [&](DrawList& list) { list.AddTriangles({picture.get()}, corners, kHalves); }},
       }) {
    SCOPED_TRACE(name);
    const Subscription drawing = Screen::DrawingOverlay().Subscribe(Engine::Current(), [&](DrawList* list) {
      for (const SpritePtr& other : beside) list->AddRect({other.get()}, {0, 0, 1, 1});
      way(*list);
    });
    const Bitmap screen = app.Capture();
    int wrong = 0;
    for (int y = 300; y < 700; y += 7) {
      for (int x = 300; x < 700; x += 7) wrong += screen.At(x, y) != kGreen;
    }
    EXPECT_EQ(wrong, 0);
    drawing.Cancel();
  }
}

}  // namespace
}  // namespace farland
