#include "world/visuals/picture_placing.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/subscription.h"
#include "engine/scene/engine.h"

namespace farland {
namespace {

// Each page is known by its width.
std::string Pages(std::string_view facing, std::initializer_list<int> widths) {
  std::string xml = fmt::format(R"(<Frames facing="{}">)", facing);
  for (const int width : widths) {
    xml += fmt::format(R"(<Frame><![CDATA[<svg width="{}" height="2"><rect width="{}" height="2"/></svg>]]></Frame>)",
                       width, width);
  }
  return xml + "</Frames>";
}

class PicturesAheadTest : public testing::Test {
 protected:
  PicturesAheadTest() {
    animator.SetController(AnimatorController::Decode(
        "<Animator><State name='idle' loop='true'>" + Pages("Down", {1, 2}) + Pages("Right", {3}) + Pages("Up", {4}) +
            "</State><State name='walk' loop='true'>" + Pages("Down", {11, 12}) + "</State></Animator>",
        "walker.animator"));
  }

  // The pages of a state that the atlas holds, by their widths.
  std::vector<int> PlacedOf(std::string_view state) const {
    const AnimatorController& controller = *animator.Controller();
    std::vector<int> placed;
    for (const Facing facing : {Facing::Up, Facing::Right, Facing::Down}) {
      for (const FlipBook::Page& page : controller.states[*controller.FindState(state)].book.Pages(facing)) {
        if (page.Picture()->Placed(atlas, Shade::Normal)) placed.push_back(static_cast<int>(page.Picture()->Size().x));
      }
    }
    std::ranges::sort(placed);
    return placed;
  }

  Engine engine;
  SpriteRenderer& body = SceneObject::Create("Body").Add<SpriteRenderer>();
  Animator& animator = body.Object().Add<Animator>();
  Atlas& atlas = EngineLocal<Atlas>();
};

// The pictures that a figure shows first, every page of its state in every facing, are made on the atlas's thread as
// soon as they are asked, and are placed before any frame draws them; its other states' are made too, behind them.
// Those of the first that an emptied atlas let go are asked again.
TEST_F(PicturesAheadTest, EveryPageOfTheStateIsPlacedBeforeAFrameDrawsIt) {
  const PicturesAhead ahead(body);
  atlas.FinishRasterising();
  EXPECT_TRUE(PlacedOf("idle").empty()) << "nothing is placed behind the frames' backs";
  EXPECT_TRUE(ahead.Placed());
  EXPECT_EQ(PlacedOf("idle"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(PlacedOf("walk"), (std::vector<int>{11, 12}));

  atlas.Clear();
  EXPECT_FALSE(ahead.Placed());
  EXPECT_TRUE(atlas.FinishRasterising()) << "asked again";
  EXPECT_TRUE(ahead.Placed());
  EXPECT_EQ(PlacedOf("idle"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(PlacedOf("walk").empty()) << "left until a frame shows them";
}

// A picture asked ahead that a frame then waits for is made once, and placed between frames like any other.
TEST_F(PicturesAheadTest, APictureAskedAheadIsMadeOnceWhenAFrameWaitsForIt) {
  const SpritePtr picture = Sprite::Decode(R"(<svg width="5" height="2"><rect width="5" height="2"/></svg>)", "ahead");
  picture->Prepare(atlas, Shade::Normal);
  EXPECT_FALSE(picture->Region(atlas, Shade::Normal, true).texture) << "it waits for the thread";
  EXPECT_TRUE(atlas.FinishRasterising());
  atlas.PlaceRasterised();
  EXPECT_TRUE(picture->Placed(atlas, Shade::Normal));
  EXPECT_TRUE(picture->Region(atlas, Shade::Normal, true).texture);
  EXPECT_FALSE(atlas.FinishRasterising()) << "nothing was asked twice";
}

// Her body's picture is made on the main thread as it is first shown; the rest of its controller's are asked of the
// atlas's thread in that frame, and again once a form or a pet brings a new controller or the atlas is emptied, which
// alone would otherwise make each of its poses on the main thread as she first takes it.
TEST_F(PicturesAheadTest, ABodyPlacedAtOnceAsksTheRestOfEachNewControllerAhead) {
  const Subscription placing = PlacePicturesAtOnce(engine, body);
  const auto frame = [&] {
    engine.Tick(1.0 / 30);
    const std::vector<int> shown = {static_cast<int>(body.GetSprite()->Size().x)};
    EXPECT_EQ(PlacedOf(animator.StateName()), shown) << "only what she shows is made at once";
  };
  frame();
  atlas.FinishRasterising();
  atlas.PlaceRasterised();
  EXPECT_EQ(PlacedOf("idle"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(PlacedOf("walk"), (std::vector<int>{11, 12}));

  animator.SetController(AnimatorController::Decode(
      "<Animator><State name='stand' loop='true'>" + Pages("Down", {21, 22}) + Pages("Up", {23}) +
          "</State><State name='strike'>" + Pages("Down", {31}) + "</State></Animator>",
      "form.animator"));
  frame();
  atlas.FinishRasterising();
  atlas.PlaceRasterised();
  EXPECT_EQ(PlacedOf("stand"), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(PlacedOf("strike"), (std::vector<int>{31}));

  atlas.Clear();
  frame();
  atlas.FinishRasterising();
  atlas.PlaceRasterised();
  EXPECT_EQ(PlacedOf("stand"), (std::vector<int>{21, 22, 23})) << "asked again once the atlas was emptied";
  EXPECT_EQ(PlacedOf("strike"), (std::vector<int>{31}));
}

}  // namespace
}  // namespace farland
