#include <gmock/gmock.h>

#include "engine/canvas/painter.h"
#include "engine/canvas/widgets.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

// Counts its paints, and draws a square whose colour it may change behind the element's back.
class Counted : public Graphic {
 public:
  void Paint(Painter& painter, Vec2 size) override {
    ++Paints;
    painter.DrawSprite(nullptr, {0, 0, size.x, size.y}, Secret);
  }

  int Paints = 0;
  Color Secret = kWhite;
};

// A name plate: a bar, a name, a mark that shows at times, and a square that counts its paints.
constexpr std::string_view kPlate = R"(
<Box name="Plate" keepDrawing="true" anchor="bottom-left" size="0" offset="300 200">
  <Column name="Body" anchor="center" align="center" gap="2">
    <Box name="Back" look="flat" color="#05070CD8" size="72 9"><Image name="Bar" look="flat" color="hp" fill="left" anchor="fill" margin="1.5"/></Box>
    <Row name="Line" gap="4">
      <Icon name="Mark" icon="flag" size="20" color="red" active="false"/>
      <Text name="Name" text="Hero7" outline="#000000" fontSize="15" wrap="false"/>
      <Box name="Square" size="6"/>
    </Row>
  </Column>
</Box>)";

// What the screen shows.
using Picture = std::vector<Pixel>;

// A plate drawn from what it kept may be drawn as one picture, whose colours are rounded once rather than at each
// letter.
bool Alike(const Picture& a, const Picture& b) {
  constexpr int kRounding = 2;
  const auto near = [](const Pixel& x, const Pixel& y) {
    return std::abs(x.r - y.r) <= kRounding && std::abs(x.g - y.g) <= kRounding && std::abs(x.b - y.b) <= kRounding &&
           std::abs(x.a - y.a) <= kRounding;
  };
  return a.size() == b.size() && std::ranges::equal(a, b, near);
}

class KeptDrawing : public testing::Test {
 protected:
  KeptDrawing() : plate(RectTransform::Of(ui.ShowXml(kPlate))) {
    // The harness draws kept drawings afresh to check them; these tests look at the kept drawings themselves.
    Painter::CheckKeptDrawings(false);
    counted = &ui.Find("Square").Add<Counted>();
    ui.Find("Line").Add<CanvasGroup>();
  }
  ~KeptDrawing() override { Painter::CheckKeptDrawings(true); }

  Picture Drawn() { return ui.Capture().pixels; }
  // Frames enough for a kept drawing to be drawn as one picture.
  static void Settle() {
    for (int frame = 0; frame < 10; ++frame) Screen::Compose();
  }

  // What a walk through every element draws. The plate keeps its drawing again after two more frames.
  Picture Fresh() {
    plate.SetKeepsDrawing(false);
    Picture drawn = Drawn();
    plate.SetKeepsDrawing(true);
    Drawn();
    Drawn();
    return drawn;
  }

  UiDriver ui;
  RectTransform& plate;
  Counted* counted = nullptr;
};

TEST_F(KeptDrawing, APlateThatOnlyMovesIsDrawnAsAMovedCopy) {
  const auto first = Drawn();
  ASSERT_FALSE(first.empty());
  // The second frame keeps what it draws, and from the third on nothing in it paints.
  EXPECT_TRUE(Alike(Drawn(), first));
  const int paints = counted->Paints;
  EXPECT_TRUE(Alike(Drawn(), first));
  EXPECT_TRUE(Alike(Drawn(), first));
  EXPECT_EQ(counted->Paints, paints);
  // Once it has held for a while, all of it is drawn as one picture.
  Settle();
  EXPECT_EQ(Screen::Compose().Vertices().size(), 4u);
  EXPECT_TRUE(Alike(Drawn(), first));

  const float pixel = 1 / Canvas::Scale();
  for (const Vec2& offset : {Vec2(303, 198) * pixel, Vec2(-40, 7) * pixel}) {
    const int before = counted->Paints;
    plate.SetOffset(offset);
    const auto moved = Drawn();
    EXPECT_FALSE(Alike(moved, first));
    EXPECT_TRUE(Alike(Drawn(), moved));
    EXPECT_EQ(counted->Paints, before);
    EXPECT_TRUE(Alike(Fresh(), moved));
  }
  // By parts of a pixel it is painted afresh.
  const int before = counted->Paints;
  plate.SetOffset({300.4f, 200});
  Drawn();
  EXPECT_EQ(counted->Paints, before + 1);
}

// A part that slides by whole pixels moves its own quads in what is kept, and nothing in the plate paints again; when
// all that shows slides with it, the plate stays one picture.
TEST_F(KeptDrawing, APartThatSlidesByWholePixelsIsNotPaintedAgain) {
  Drawn();
  Settle();
  const float pixel = 1 / Canvas::Scale();
  RectTransform& body = RectTransform::Of(ui.Find("Body"));
  RectTransform& back = RectTransform::Of(ui.Find("Back"));
  const int paints = counted->Paints;
  body.SetOffset(Vec2(3, -2) * pixel);
  Drawn();
  EXPECT_EQ(Screen::Compose().Vertices().size(), 4u);
  EXPECT_EQ(counted->Paints, paints);
  // Parts that slide together show the same picture again.
  back.SetOffset(Vec2(0, 4) * pixel);
  RectTransform::Of(ui.Find("Line")).SetOffset(Vec2(0, 4) * pixel);
  const auto whole = Drawn();
  EXPECT_EQ(Screen::Compose().Vertices().size(), 4u);
  EXPECT_EQ(counted->Paints, paints);
  EXPECT_TRUE(Alike(Fresh(), whole));
  Settle();
  const int settled = counted->Paints;
  back.SetOffset(Vec2(-5, 1) * pixel);
  const auto part = Drawn();
  EXPECT_FALSE(Alike(part, whole));
  EXPECT_TRUE(Alike(Drawn(), part));
  EXPECT_EQ(counted->Paints, settled);
  EXPECT_TRUE(Alike(Fresh(), part));

  const std::pair<std::string_view, std::function<void()>> repaints[] = {
      {"by part of a pixel", [&] { back.SetOffset(Vec2(-5.5f, 1) * pixel); }},
      {"turned",
       [&] {
         ui.Find("Back").SetLocalScale({1, -1, 1});
       }},
      {"in a turned part",
       [&] {
         ui.Find("Body").SetLocalScale({-1, 1, 1});
         Drawn();
         Drawn();
         back.SetOffset(Vec2(2, 2) * pixel);
       }},
  };
  for (const auto& [move, make] : repaints) {
    Drawn();
    const int before = counted->Paints;
    make();
    const int made = counted->Paints;
    const auto moved = Drawn();
    EXPECT_GT(counted->Paints, made) << move;
    EXPECT_GE(made, before) << move;
    EXPECT_TRUE(Alike(Fresh(), moved)) << move;
  }
}

TEST_F(KeptDrawing, EveryChangeInsideIsDrawnAfresh) {
  Drawn();
  Drawn();
  const float pixel = 1 / Canvas::Scale();
  const std::pair<std::string_view, std::function<void()>> changes[] = {
      {"a new name", [&] { ui.Get<Text>("Name").SetText("Hero7 of the Hills"); }},
      {"a name's colour", [&] { ui.Get<Text>("Name").SetColor(Color::Hex(0x336699)); }},
      {"a name's outline", [&] { ui.Get<Text>("Name").SetOutline(Color::Hex(0xFFD040)); }},
      {"a name half written", [&] { ui.Get<Text>("Name").SetVisibleCharacters(2); }},
      {"a name switched off", [&] { ui.Get<Text>("Name").SetEnabled(false); }},
      {"a name switched on", [&] { ui.Get<Text>("Name").SetEnabled(true); }},
      {"a lower bar", [&] { ui.Get<Image>("Bar").SetFillAmount(0.4f); }},
      {"a bar's look", [&] { ui.Get<Image>("Bar").SetLook("frame"); }},
      {"a mark shown", [&] { plate.Object().Find("Body/Line/Mark")->SetActive(true); }},
      {"a part moved",
       [&] {
         RectTransform::Of(ui.Find("Back")).SetOffset({2 * pixel, 0});
       }},
      {"a part turned",
       [&] {
         ui.Find("Back").SetLocalScale({1, -1, 1});
       }},
      {"a part shaded", [&] { RectTransform::Of(ui.Find("Line")).SetShade(Color::Hex(0x808080)); }},
      {"a part's shade taken off", [&] { RectTransform::Of(ui.Find("Line")).SetShade(kWhite); }},
      {"a part faded", [&] { ui.Find("Line").Get<CanvasGroup>()->SetAlpha(0.5f); }},
      {"a part resized",
       [&] {
         RectTransform::Of(ui.Find("Square")).SetSize({12, 6});
       }},
      {"a part removed", [&] { ui.Find("Line").SetActive(false); }},
      {"a part added", [&] { ui.ShowXml(R"(<Text text="new" anchor="center"/>)").SetParent(&plate.Object()); }},
      {"the whole shaded", [&] { plate.SetShade(Color::Hex(0x80FF80)); }},
      {"the screen resized", [&] { Screen::SetSize(1000, 700); }},
  };
  for (const auto& [change, make] : changes) {
    const int paints = counted->Paints;
    const auto before = Drawn();
    EXPECT_EQ(counted->Paints, paints) << change << ": it was not kept";
    make();
    const auto after = Drawn();
    EXPECT_FALSE(Alike(after, before)) << change;
    EXPECT_TRUE(Alike(Drawn(), after)) << change;
    EXPECT_TRUE(Alike(Drawn(), after)) << change;
    Settle();
    EXPECT_TRUE(Alike(Drawn(), after)) << change;
    EXPECT_TRUE(Alike(Fresh(), after)) << change;
  }
}

// What does not show cannot change the drawing: a bar that fills while it is hidden or switched off leaves the plate
// kept, and shows its new fill once it is back.
TEST_F(KeptDrawing, AChangeToAPartThatDoesNotShowKeepsTheDrawing) {
  Image& bar = ui.Get<Image>("Bar");
  SceneObject& back = ui.Find("Back");
  const std::pair<std::string_view, std::function<void(bool)>> hidings[] = {
      {"hidden", [&](bool shown) { back.SetActive(shown); }},
      {"switched off", [&](bool shown) { bar.SetEnabled(shown); }},
  };
  float fill = 1;
  for (const auto& [hiding, show] : hidings) {
    const auto before = Drawn();
    show(false);
    Drawn();
    Settle();
    const int paints = counted->Paints;
    bar.SetFillAmount(fill -= 0.3f);
    Drawn();
    EXPECT_EQ(counted->Paints, paints) << hiding;
    EXPECT_EQ(Screen::Compose().Vertices().size(), 4u) << hiding;
    show(true);
    const auto after = Drawn();
    EXPECT_FALSE(Alike(after, before)) << hiding;
    EXPECT_TRUE(Alike(Fresh(), after)) << hiding;
  }
}

// A plate that a group on it hides, moves meanwhile and shows again as it was is drawn from what it kept, as a crowd's
// names that are left out for a while; shown at another fade it is painted afresh.
TEST_F(KeptDrawing, APlateHiddenAndShownAgainAsItWasKeepsItsDrawing) {
  CanvasGroup& group = plate.Object().Add<CanvasGroup>();
  Drawn();
  Settle();
  const float pixel = 1 / Canvas::Scale();
  group.SetAlpha(0);
  const auto hidden = Drawn();
  plate.SetOffset(Vec2(303, 198) * pixel);
  int paints = counted->Paints;
  group.SetAlpha(1);
  const auto back = Drawn();
  EXPECT_EQ(counted->Paints, paints);
  EXPECT_FALSE(Alike(back, hidden));
  EXPECT_TRUE(Alike(Fresh(), back));
  group.SetAlpha(0);
  Drawn();
  paints = counted->Paints;
  group.SetAlpha(0.5f);
  const auto faded = Drawn();
  EXPECT_EQ(counted->Paints, paints + 1);
  EXPECT_FALSE(Alike(faded, back));
  EXPECT_TRUE(Alike(Fresh(), faded));
}

// A kept drawing is drawn again while it looks as it did: the painters tell looks apart by number. The plate's look
// stays known while many others come and go, and a drawing that was not walked meanwhile is never taken for one with
// another look.
TEST_F(KeptDrawing, LooksThatComeAndGoAreToldApart) {
  SceneObject& holder = ui.ShowXml(R"(
    <Box anchor="fill">
      <Box name="Away" keepDrawing="true" anchor="bottom-left" size="40" offset="100 100" look="flat" color="#FFFFFF"/>
    </Box>)");
  RectTransform& kept = RectTransform::Of(ui.Find("Away"));
  CanvasGroup& away = holder.Add<CanvasGroup>();
  RectTransform& churn = RectTransform::Of(ui.ShowXml(R"(
    <Box anchor="fill">
      <Box keepDrawing="true" anchor="bottom-left" size="40" offset="500 100" look="flat" color="#FFFFFF"/>
    </Box>)"));
  uint32_t looks = 0;
  for (int meanwhile = 1; meanwhile <= 100; meanwhile += meanwhile < 20 ? 1 : 40) {
    Drawn();
    Drawn();
    away.SetAlpha(0);
    Drawn();
    const int paints = counted->Paints;
    // The painters number looks as the frame is composed, so the others need no pixels.
    for (int look = 0; look < meanwhile; ++look) {
      churn.SetShade(Color::Hex(++looks));
      Screen::Compose();
    }
    EXPECT_EQ(counted->Paints, paints) << meanwhile;
    // Far from the last shade, so that a copy of the last drawing would show.
    RectTransform::Of(holder).SetShade(Color::Hex(meanwhile % 2 == 0 ? 0x4080C0 - meanwhile : 0xC08040 + meanwhile));
    away.SetAlpha(1);
    const auto shown = Drawn();
    kept.SetKeepsDrawing(false);
    EXPECT_TRUE(Alike(Fresh(), shown)) << meanwhile;
    kept.SetKeepsDrawing(true);
  }
}

// A graphic that paints differently without saying so shows as an error when kept drawings are checked.
TEST_F(KeptDrawing, AChangeThatIsNotAnnouncedIsFoundByTheCheck) {
  const auto kept = Drawn();
  Drawn();
  Painter::CheckKeptDrawings(true);
  EXPECT_TRUE(Alike(Drawn(), kept));
  counted->Secret = Color::Hex(0xFF0000);
  ExpectLoggedError("no longer matches");
  const auto checked = Drawn();
  EXPECT_TRUE(Alike(checked, Fresh()));
}

// What cannot be kept, such as a cut shape or a drawing of its own, makes the whole be drawn afresh every time.
TEST_F(KeptDrawing, WhatCannotBeKeptIsPaintedEachFrame) {
  ui.Get<Image>("Bar").SetFill(Fill::Radial);
  ui.Get<Image>("Bar").SetFillAmount(0.3f);
  const auto first = Drawn();
  const int paints = counted->Paints;
  EXPECT_TRUE(Alike(Drawn(), first));
  EXPECT_TRUE(Alike(Drawn(), first));
  EXPECT_EQ(counted->Paints, paints + 2);
  // Once that goes, it is kept again.
  ui.Get<Image>("Bar").SetFill(Fill::Left);
  const auto kept = Drawn();
  Drawn();
  const int later = counted->Paints;
  EXPECT_TRUE(Alike(Drawn(), kept));
  EXPECT_EQ(counted->Paints, later);
}

int Lit(const Picture& picture) {
  return static_cast<int>(std::ranges::count_if(picture, [](const Pixel& p) { return p.r > 200 && p.g > 200; }));
}

// A stage shows renderers that are plain objects below it; one that is switched on changes the plate.
TEST_F(KeptDrawing, ARendererSwitchedOnUnderAStageInItIsDrawn) {
  SceneObject& stage = ui.ShowXml(R"(<Stage name="Fx" size="56" unit="64"/>)");
  stage.SetParent(&ui.Find("Line"));
  SceneObject& dot = SceneObject::Create("Dot", &stage, false);
  dot.Add<SpriteRenderer>().SetSprite(SoftDot());
  dot.SetLocalScale(Vec3(2));
  Drawn();
  Drawn();
  const auto before = Drawn();
  const int paints = counted->Paints;
  Drawn();
  ASSERT_EQ(counted->Paints, paints);
  dot.SetActive(true);
  const auto after = Drawn();
  const auto fresh = Fresh();
  EXPECT_GT(Lit(fresh), Lit(before));
  EXPECT_TRUE(Alike(after, fresh));
}

// A picture that cannot be read is named once, and the plate and all after it are still drawn.
TEST_F(KeptDrawing, ADamagedPictureInItStopsNothing) {
  const SpritePtr cut = Sprite::Decode(Bitmap(20, 20, {255, 0, 0, 255}).EncodePng().substr(0, 40), "cut.png");
  ui.ShowXml(R"(<Image name="Cut"/>)").SetParent(&ui.Find("Line"));
  Image& image = ui.Get<Image>("Cut");
  image.SetSprite(cut);
  RectTransform::Of(image).SetSize(Vec2(20) / Canvas::Scale());
  ExpectLoggedError("cut.png");
  const auto first = Drawn();
  Settle();
  EXPECT_TRUE(Alike(Drawn(), first));
}

}  // namespace
}  // namespace farland
