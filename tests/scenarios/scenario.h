#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/render/bitmap.h"
#include "sandbox/messages/quests.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"

namespace farland {

// The unit indexes of the sample game's classes.
inline constexpr int kFighter = 10001, kDancer = 10002, kDoctor = 10003, kGunner = 10004, kPolice = 10005,
                     kEngineer = 10006;

// The centres of the pixels of `area` (a screen rectangle, y up) that change when `drawn` is hidden. One look serves
// several questions, where hiding clears what is drawn (a particle effect's flight).
inline std::vector<Vec2> PixelsDrawnBy(GameDriver& ui, SceneObject& drawn, const Rect& area) {
  const Bitmap shown = ui.Capture();
  drawn.SetActive(false);
  const Bitmap hidden = ui.App().Capture();
  drawn.SetActive(true);
  std::vector<Vec2> changed;
  const int top = std::min(shown.height, static_cast<int>(area.Max().y));
  const int right = std::min(shown.width, static_cast<int>(area.Max().x));
  for (int y = std::max(0, static_cast<int>(area.y)); y < top; ++y) {
    for (int x = std::max(0, static_cast<int>(area.x)); x < right; ++x) {
      const Pixel a = shown.At(x, shown.height - 1 - y), b = hidden.At(x, hidden.height - 1 - y);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 8) {
        changed.emplace_back(x + 0.5f, y + 0.5f);
      }
    }
  }
  return changed;
}

// The pixels of `area` that change when `drawn` is hidden, of those `counts` takes.
template <class Counts>
int ChangedWhenHidden(GameDriver& ui, SceneObject& drawn, const Rect& area, Counts counts) {
  return static_cast<int>(std::ranges::count_if(PixelsDrawnBy(ui, drawn, area), counts));
}

// The pixels of `area` that change when `drawn` is hidden.
inline int DrawnWithin(GameDriver& ui, SceneObject& drawn, const Rect& area) {
  return static_cast<int>(PixelsDrawnBy(ui, drawn, area).size());
}

// What a panel's fill covers whole of its screen rectangle: a rounded look leaves its corners, and a pixel of smoothing
// along them, to whatever lies behind it.
inline Rect SolidPartOf(SceneObject& panel) {
  RectTransform& transform = RectTransform::Of(panel);
  const Rect rect = transform.ScreenRect();
  const Ref<Image> image = panel.Get<Image>();
  const float radius = image && image->GetLook() ? image->GetLook()->Radius * rect.width / transform.Size().x : 0;
  const float cut = std::ceil(radius * (1 - std::numbers::sqrt2_v<float> / 2)) + 1;
  return {rect.x + cut, rect.y + cut, rect.width - 2 * cut, rect.height - 2 * cut};
}

// The whole client against a sandbox of its own.
//
//   TEST_F(Scenario, APotionHeals) {
//     sandbox::Character& ann = Stage(kFighter, "Anna");
//     ann.inventory.Add(World(), potion, 5);
//     EnterWorld(ann);
//     ui.Tap("Bag");
class Scenario : public ::testing::Test {
 protected:
  sandbox::World& World() { return sandbox.World(); }
  sandbox::Script& Script() { return sandbox.Script(); }

  // A new character of this phone's account, to be changed at will before it enters. The first call starts the client
  // on a patched phone and signs in as a guest, or through the channel that `signInChannel` names. Unless it is a
  // newcomer, it has finished the main quests, so that no talk and no quest target stand in a test's way.
  sandbox::Character& Stage(int unitIndex, std::string nick, bool newcomer = false) {
    if (_PlayerId.empty()) {
      ui.LaunchToTitle();
      _PlayerId = signInChannel.empty() ? ui.SignInAsGuest() : ui.SignInWith(signInChannel);
    }
    sandbox::Character& character = World().CreateCharacter(World().AccountOf(_PlayerId), unitIndex, std::move(nick));
    if (!newcomer) sandbox::FinishMainQuests(World(), character);
    return character;
  }

  void EnterWorld(const sandbox::Character& character) {
    ui.GoToCharacters();
    ui.EnterAs(character.nick);
  }

  // Both at once.
  sandbox::Character& PlayAs(int unitIndex, std::string nick = "Anna", bool newcomer = false) {
    sandbox::Character& character = Stage(unitIndex, std::move(nick), newcomer);
    EnterWorld(character);
    return character;
  }

  // The label of the named control is shown whole, at its own size: it neither shrinks nor cuts to fit.
  void ExpectLabelFits(std::string_view name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ui.IsShown(name));
    ExpectLabelFits(ui.Find(name));
  }
  // The dialog's title stands in its header, beside its close button, not in its body under an empty header.
  void ExpectTitledInItsHeader(std::string_view title, std::string_view close) {
    SCOPED_TRACE(title);
    const Rect heading = RectTransform::Of(ui.Find(title)).ScreenRect();
    const Rect button = RectTransform::Of(ui.Find(close)).ScreenRect();
    EXPECT_FALSE(ui.TextOf(title).empty());
    EXPECT_TRUE(heading.Center().y > button.y && heading.Center().y < button.Max().y)
        << "the title's middle at " << heading.Center().y << ", the close button from " << button.y << " to "
        << button.Max().y;
  }
  void ExpectLabelFits(SceneObject& control) {
    Text& label = *control.GetInChildren<Text>();
    RectTransform& rect = label.Transform();
    EXPECT_LE(label.PreferredWidth(), rect.Size().x - rect.Rules().Padding.Total().x) << label.PlainText();
    EXPECT_FALSE(label.IsTruncated()) << label.PlainText();
  }

  // The pixels of `around` outside `inside` that change when `drawn` is hidden: what it draws past `inside`. Screen
  // rectangles, y up.
  int DrawnOutside(SceneObject& drawn, const Rect& inside, const Rect& around) {
    return ChangedWhenHidden(ui, drawn, around, [&](Vec2 point) { return !inside.Contains(point); });
  }
  // The pixels of `area` that change when `drawn` is hidden.
  int DrawnWithin(SceneObject& drawn, const Rect& area) { return farland::DrawnWithin(ui, drawn, area); }

  // A window's backdrop effect, a moment on, draws somewhere on `window`, nothing on the solid `panel` and nothing past
  // `room`, the window's contents.
  void ExpectBackdropBetween(SceneObject& backdrop, const Rect& panel, const Rect& room, const Rect& window) {
    // It rises from the window's bottom. Now and then, on a loaded machine, a first look finds nothing of it drawn
    // although its embers fly; a look hides the effect, which clears its embers, so another look waits as long again.
    std::vector<Vec2> drawn;
    for (int look = 0; look < 3 && drawn.empty(); ++look) {
      ui.Run(4);
      drawn = PixelsDrawnBy(ui, backdrop, window);
    }
    EXPECT_FALSE(drawn.empty()) << "the backdrop moves at all";
    EXPECT_EQ(std::ranges::count_if(drawn, [&](Vec2 point) { return panel.Contains(point); }), 0) << "on the panel";
    EXPECT_EQ(std::ranges::count_if(drawn, [&](Vec2 point) { return !room.Contains(point); }), 0) << "past the room";
  }

  std::string signInChannel;
  Sandbox sandbox{{.content = BuildFolder() / "content"}};
  GameDriver ui{sandbox};

 private:
  std::string _PlayerId;
};

}  // namespace farland
