#include <fmt/format.h>

#include <map>

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/stage.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/screen.h"
#include "tests/scenarios/scenario.h"
#include "ui/framework/window.h"
#include "world/effects/effect.h"

namespace farland {
namespace {

// A fill that lets through some of what lies behind it. A control greyed out for a lock fades with its tint instead, as
// every greyed control does, and so shows the backdrop and its embers faintly by design.
bool IsTranslucent(const Look* look) {
  if (!look) return false;
  const float least = std::min(look->From.a, look->To.a);
  return least > 0 && least < 1;
}

// What a full window's backdrop embers show over, or through, at each pixel that they change.
struct Showing {
  std::map<std::string, int> over;     // an element drawn before them that is not the window's backdrop
  std::map<std::string, int> through;  // a translucent panel drawn after them, which should hide them
  int pastRoom = 0;                    // on the window's edges, past its contents' room
  size_t embers = 0;
};

class WindowBackdropScenario : public Scenario {
 protected:
  Showing WhereTheEmbersShow(SceneObject& backdrop, SceneObject& window) {
    struct Drawn {
      Graphic* graphic;
      Rect seen;  // screen pixels, y up
    };
    std::vector<Drawn> drawn;
    const float height = static_cast<float>(Screen::Size().y);
    CanvasWalk::ForEachGraphic([&](Graphic& graphic, Vec2 size, const DrawState& state) {
      const Rect pixels = PixelBounds(state.ToPixels, size).Intersection(state.Clip);
      drawn.push_back({&graphic, {pixels.x, height - pixels.Max().y, pixels.width, pixels.height}});
    });
    const auto stage = std::ranges::find_if(drawn, [&](const Drawn& d) {
      return dynamic_cast<class Stage*>(d.graphic) && d.graphic->Object().IsWithin(backdrop);
    });
    Showing showing;
    for (const Ref<ParticleEmitter>& emitter : backdrop.GetAllInChildren<ParticleEmitter>()) {
      showing.embers += emitter->ParticleCount();
    }
    if (stage == drawn.end()) return showing;

    SceneObject& base = *window.Find("Base");
    RectTransform& body = RectTransform::Of(*base.Find("Body"));
    const float scale = body.ScreenRect().width / body.Size().x;
    const Insets& padding = body.Rules().Padding;
    const Rect bodyRect = body.ScreenRect();
    const Rect room{bodyRect.x + padding.Left * scale, bodyRect.y + padding.Bottom * scale,
                    bodyRect.width - padding.Total().x * scale, bodyRect.height - padding.Total().y * scale};
    const Rect screen{0, 0, Screen::Size().x, height};
    for (const Vec2& pixel : PixelsDrawnBy(ui, backdrop, screen)) {
      if (!room.Contains(pixel)) ++showing.pastRoom;
      for (auto before = drawn.begin(); before != stage; ++before) {
        const SceneObject& object = before->graphic->Object();
        if (object.IsWithin(window) && &object != &base && before->seen.Contains(pixel)) ++showing.over[object.Path()];
      }
      for (auto after = stage + 1; after != drawn.end(); ++after) {
        const auto* image = dynamic_cast<Image*>(after->graphic);
        if (image && IsTranslucent(image->GetLook()) &&
            SolidPartOf(image->Object()).Intersection(after->seen).Contains(pixel)) {
          ++showing.through[image->Object().Path()];
        }
      }
    }
    return showing;
  }
};

std::string Listed(const std::map<std::string, int>& counts) {
  std::string list;
  for (const auto& [path, pixels] : counts) list += fmt::format("\n  {} pixels on {}", pixels, path);
  return list;
}

struct ScreenShape {
  int width, height;
};

class WindowBackdropOnAScreen : public WindowBackdropScenario, public testing::WithParamInterface<ScreenShape> {};

// The embers of a full window's backdrop drift behind all that the window holds: they show on its bare backdrop,
// between its panels, and neither on a panel, through one, nor on the window's edges, whatever the screen's shape.
TEST_P(WindowBackdropOnAScreen, TheEmbersShowOnlyOnTheWindowsBareBackdrop) {
  struct Case {
    const char* component;
    const char* window;
    const char* backdrop;
    const char* tab;  // a page to show first, if any
  };
  constexpr Case kCases[] = {
      {"OptionUI", "Option", "Option/BgEffectParent", nullptr},
      {"OptionUI", "Option", "Option/BgEffectParent", "ToggleNotice"},
      {"QuestUI", "Quest", "Quest/BgEffect", nullptr},
      {"QuestUI", "Quest", "Quest/BgEffect", "Toggle_Story"},
      {"EventUI", "Events", "Events/BgEffectParent", nullptr},
      {"MailUI", "Mailbox", "Mailbox/BgEffectParent", nullptr},
      {"GuildUI", "Guild", "Guild/BgEffect", nullptr},
      {"RankingUI", "Ranking", "Ranking/BgEffect", nullptr},
      {"CraftUI", "Craft", "Craft/BgEffect", nullptr},
      {"TradeShopUI", "TradeShop", "TradeShop/BgEffectParent", nullptr},
      {"CashShopUI", "CashShopUI", "CashShopUI/BgEffectParent", nullptr},
      {"PetUI", "PetUI", "PetUI/BgEffectParent", nullptr},
      {"TendTreeUI", "TendTree", "TendTree/BgEffectParent", nullptr},
      {"SpecialDungeonUI", "SpecialDungeon", "SpecialDungeon/BgEffectParent", nullptr},
      {"SpecialDungeonUI", "SpecialDungeon", "SpecialDungeon/BgEffectParent", "Toggle_Challenge"},
  };
  PlayAs(kFighter);
  const struct Restore {
    ~Restore() { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }
  } restore;
  Screen::SetSize(GetParam().width, GetParam().height);
  for (const Case& shown : kCases) {
    SCOPED_TRACE(testing::Message() << shown.component << " " << (shown.tab ? shown.tab : ""));
    const Ref<WindowBase> window = WindowBase::OfClass(shown.component);
    ASSERT_TRUE(window);
    window->Open();
    ui.WaitForShown(shown.backdrop);
    if (shown.tab) ui.Tap(shown.tab);
    ui.Run(4);  // they rise from the window's foot
    const Showing showing = WhereTheEmbersShow(ui.Find(shown.backdrop), ui.Find(shown.window));
    EXPECT_GT(showing.embers, 0u) << "the embers fly";
    EXPECT_TRUE(showing.over.empty()) << "drawn over:" << Listed(showing.over);
    EXPECT_TRUE(showing.through.empty()) << "shown through:" << Listed(showing.through);
    EXPECT_EQ(showing.pastRoom, 0) << "past the window's room";
    window->Close();
    ui.Run(0.3);
  }
}

// A full window makes its embers as it opens and lets them go as it closes; the tend tree makes the glows of a
// level-up's result too, behind their banners.
TEST_F(WindowBackdropScenario, TheEmbersComeWithTheOpeningAndGoWithTheClosing) {
  struct Case {
    const char* component;
    std::vector<const char*> effectParents;
  };
  const Case cases[] = {
      {"TendTreeUI", {"BgEffectParent", "SuccessLayer", "FailLayer"}},
      {"SpecialDungeonUI", {"BgEffectParent"}},
  };
  PlayAs(kFighter);
  for (const Case& shown : cases) {
    const Ref<WindowBase> window = WindowBase::OfClass(shown.component);
    ASSERT_TRUE(window);
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(testing::Message() << shown.component << ", opening " << opening);
      window->Open();
      ui.Run(0.5);
      for (const char* parent : shown.effectParents) {
        EXPECT_EQ(window->Object().Find(parent)->GetAllInChildren<Effect>().size(), 1u)
            << "no effect made under " << parent << " at the opening";
      }
      EXPECT_FALSE(window->Object().Find("BgEffectParent")->GetAllInChildren<ParticleEmitter>().empty())
          << "the backdrop's effect holds no embers";
      for (int shot = 0; opening == 1 && shot < 3; ++shot) {
        ui.Run(0.5);
        ui.Screenshot(fmt::format("embers_{}_{}", shown.component, shot));
      }
      window->Close();
      ui.Run(0.5);
      for (const char* parent : shown.effectParents) {
        EXPECT_TRUE(window->Object().Find(parent)->GetAllInChildren<Effect>().empty())
            << "an effect left under " << parent << " after the closing";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowBackdropOnAScreen,
                         testing::Values(ScreenShape{1280, 720}, ScreenShape{960, 720}, ScreenShape{2400, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace farland
