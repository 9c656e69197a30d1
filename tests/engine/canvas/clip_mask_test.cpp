#include "engine/canvas/clip_mask.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/window/application.h"
#include "support/files.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kLit{255, 255, 255, 255}, kDark{0, 0, 0, 255};

// A mask of 100 units square in the top left corner, a long red strip across it that it masks, and a white strip
// below that it leaves alone. The red strip holds a green one with a canvas of its own, drawn apart and above.
class ClipMaskTest : public testing::Test {
 protected:
  ClipMaskTest() {
    Resources::SetBuiltInFolder(_Folder.Path());
    Write("ui/theme.xml", *ReadFile(SourceFolder() / "content/resources/ui/theme.xml"));
    Write("white.png", Bitmap(64, 64, kLit).EncodePng());
    Screen::SetSize(1280, 720);
    _Scene = &Template::Decode(R"(<Object><Camera name="Front" main="true" position="0 0 -10" size="2"/><Canvas>
        <Box name="Mask" component="ClipMask" anchor="top-left" size="100" pivot="0 1"/>
        <Image name="Strip" look="flat" color="#f00" anchor="top-left" size="300 40">
          <Image name="Above" look="flat" color="#0f0" order="5" anchor="top-left" size="300 20"/>
        </Image>
        <Image name="Below" look="flat" color="#fff" anchor="top-left" margin="60 0 0 0" size="300 20"/>
      </Canvas></Object>)",
                               "test.xml")
                  ->Instantiate();
    Mask().Mask(Find("Strip"));
  }

  void Write(const std::string& name, std::string_view bytes) {
    ASSERT_TRUE(WriteFileAtomically(_Folder / name, bytes));
  }
  SceneObject& Find(std::string_view name) { return *_Scene->Find(name); }
  ClipMask& Mask() { return *Find("Mask").Get<ClipMask>(); }

  // Pixels from the top left: the red strip inside and outside the mask, the green one inside and outside it.
  std::array<Pixel, 4> Strips() {
    const Bitmap screen = app.Capture();
    return {screen.At(50, 30), screen.At(200, 30), screen.At(50, 10), screen.At(200, 10)};
  }

 private:
  TempFolder _Folder;

 protected:
  Application app{{.width = 1280, .height = 720, .headless = true}};
  SceneObject* _Scene = nullptr;
};

TEST_F(ClipMaskTest, ShowsWhatItMasksOnlyWithinItsRectangleAsItShows) {
  using Seen = std::array<Pixel, 4>;
  EXPECT_EQ(Strips(), (Seen{kRed, kDark, kGreen, kDark}));
  // What it does not mask is whole.
  EXPECT_EQ(app.Capture().At(200, 70), kLit);

  // Squashed to nothing, and back.
  Find("Mask").SetLocalScale({1, 0, 1});
  EXPECT_EQ(Strips(), (Seen{kDark, kDark, kDark, kDark}));
  Find("Mask").SetLocalScale({1, 1, 1});
  EXPECT_EQ(Strips(), (Seen{kRed, kDark, kGreen, kDark}));
  // Moved to the right: the strip shows there instead.
  Find("Mask").SetLocalPosition({150, 0, 0});
  EXPECT_EQ(Strips(), (Seen{kDark, kRed, kDark, kGreen}));
  Find("Mask").SetLocalPosition({0, 0, 0});

  // Hidden, it lets nothing through.
  Find("Mask").SetActive(false);
  EXPECT_EQ(Strips(), (Seen{kDark, kDark, kDark, kDark}));
  Find("Mask").SetActive(true);

  Mask().Unmask(Find("Strip"));
  EXPECT_EQ(Strips(), (Seen{kRed, kRed, kGreen, kGreen}));
  Mask().Mask(Find("Strip"));
  Find("Mask").DestroyNow();
  EXPECT_EQ(Strips(), (Seen{kRed, kRed, kGreen, kGreen}));
}

TEST_F(ClipMaskTest, CannotMaskWhatHoldsIt) {
  Find("Mask").SetParent(&Find("Below"));
  EXPECT_THROW(Mask().Mask(Find("Below")), std::invalid_argument);
  EXPECT_THROW(Mask().Mask(Find("Mask")), std::invalid_argument);
}

}  // namespace
}  // namespace farland
