/*
 * Tests the asset hub and the managers beside it on small bundles, copied into the patch folder as
 * a patch would leave them. Tests load through the hub's static calls, then read reference counts
 * from its bundle loader, where 0 means held but unused and no value means not listed. Destruction
 * and routines finish in later frames, so ui.Step comes before the checks that depend on them.
 */
#include "assets/atlas_manager.h"
#include "assets/bundle_asset_loader.h"
#include "assets/bundle_object.h"
#include "assets/legacy_bundle_managers.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/image.h"
#include "engine/scene/layout.h"
#include "foundation/patch_folder.h"
#include "support/files.h"
#include "tests/assets/sample_content.h"
#include "tests/content/packed_content.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using Hub = VessaAddressableManager;

// The bundles lean on each other in a chain: tree includes branch and branch includes leaf, which
// the Town scene includes too. The expected counts follow from this, so a change to the content
// can change them.
class AssetHubTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_THAT(content.Pack({{"bundles/atlas_test/dot.svg", R"(<svg width="8" height="8"/>)"},
                              {"bundles/note.txt", "hello"},
                              {"bundles/leaf.xml", R"(<Object/>)"},
                              {"bundles/branch.xml", R"(<Include layout="leaf"/>)"},
                              {"bundles/tree.xml", R"(<Object><Include layout="branch"/></Object>)"},
                              {"bundles/names.aliases", "memo = note"},
                              {"bundles/Town/scene.xml", R"(<Scene><Include layout="leaf" name="Well"/></Scene>)"},
                              {"bundles/Cave/scene.xml", R"(<Scene><Object name="Rock"/></Scene>)"}}),
                testing::IsEmpty());
    std::filesystem::create_directories(PatchFolder());
    std::filesystem::copy(content.Output("installed"), PatchFolder());
  }

  static std::optional<int32_t> Count(const std::string& bundle) {
    return Hub::Instance()->Object().Get<VessaAssetLoader_AssetBundle>()->Bundles().Count(bundle);
  }

  PackedContent content;
  UiDriver ui;
};

TEST_F(AssetHubTest, ABundleStaysUntilEveryFetchIsGivenBack) {
  // Giving back what was never fetched must not bring the hub into being.
  Hub::UnloadAssetByKey("note");
  EXPECT_FALSE(Hub::InstanceExists());

  const auto note = Hub::LoadAssetForceSync<TextAsset>("NOTE");
  const auto memo = Hub::LoadAssetForceSync<TextAsset>("memo");
  EXPECT_EQ(memo->text, "hello");
  // Case and alias make no difference: both fetches count on the one bundle, note.
  EXPECT_EQ(Count("note"), 2);
  Hub::UnloadAsset(memo);
  EXPECT_EQ(Count("memo"), std::nullopt);
  Hub::UnloadAsset(note);
  EXPECT_TRUE(Resources::Exists("note.txt"));
  // The count is 0 by now, yet the bundle stays mounted until a clearing takes those below 1.
  Hub::ClearAssetLessThanRefCount(1);
  EXPECT_FALSE(Resources::Exists("note.txt"));
}

TEST_F(AssetHubTest, AnInstanceBringsItsDependenciesAndLeavesThemLoaded) {
  Ref<SceneObject> tree;
  Hub::InstantiateAsset("Tree", nullptr, false, {1, 2, 3}, [&](Ref<SceneObject> instance) { tree = instance; });
  EXPECT_EQ(tree->Name(), "tree");
  EXPECT_EQ(tree->LocalPosition(), Vec3(1, 2, 3));

  Hub::ReleaseInstance(tree, true);
  ui.Step();
  EXPECT_FALSE(tree);
  EXPECT_EQ(Count("tree"), std::nullopt);
  // Only tree itself went. leaf holds 2 against branch's 1, though tree names it just through
  // branch.
  EXPECT_EQ(Count("branch"), 1);
  EXPECT_EQ(Count("leaf"), 2);
}

TEST_F(AssetHubTest, ABundleThatAPatchBroughtFindsItsDependencies) {
  // Gets the hub going on the first patch, so that the last line proves it takes in names that
  // came later.
  ASSERT_TRUE(Hub::LoadAssetForceSync<TextAsset>("note"));
  ASSERT_THAT(content.Pack({{"bundles/song.txt", "la"}, {"bundles/names.aliases", "tune = song"}}), testing::IsEmpty());
  // A plain copy throws on files that already exist, so the old patch is cleared first.
  std::filesystem::remove_all(PatchFolder());
  std::filesystem::copy(content.Output("installed"), PatchFolder());
  EXPECT_TRUE(Hub::LoadAssetForceSync<TextAsset>("tune"));
}

// The patch finds the file missing at its next start, and fetches it again.
TEST_F(AssetHubTest, ABundleThatDoesNotOpenIsRemovedAndNotUsed) {
  ASSERT_TRUE(WriteFileAtomically(PatchFolder() / "note.bundle", "not a bundle"));
  // Announced before the load, which is what logs it.
  ExpectLoggedError("note.bundle: not a readable bundle");
  EXPECT_FALSE(Hub::LoadAssetForceSync<TextAsset>("note"));
  EXPECT_FALSE(std::filesystem::exists(PatchFolder() / "note.bundle"));
}

TEST_F(AssetHubTest, AMissingTemplateNeverCallsBackButEndsARoutine) {
  Hub::InstantiateAsset("ghost", nullptr, false, {}, [](auto) { ADD_FAILURE(); });
  EXPECT_FALSE(Hub::InstantiateAssetSync("../Android/tree"));
  // Empty until the routine gets its answer, so a routine that never resumes fails the check as
  // well.
  std::optional<bool> found;
  RunRoutine(Engine::Current(), RoutineFrom([&]() -> Routine {
               found = static_cast<bool>(co_await Hub::InstantiateAsset("ghost", nullptr, false, Vec3(0)));
             }));
  ui.Step(2);
  EXPECT_EQ(found, false);
}

TEST_F(AssetHubTest, SpriteSettersLoadAnAtlasOnceAndHideWhatStaysEmpty) {
  Image& image = *ui.ShowXml("<Image/>").Get<Image>();
  int answers = 0;
  // A missing atlas hides the image even with the flag false; a missing sprite, further down, does
  // so only with it true.
  Hub::SetImageSprite(image, "atlas_none", "dot", false, [&] { ++answers; });
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(image.ActiveSelf());

  for (int time = 0; time < 2; ++time) Hub::SetImageSprite(image, "atlas_test", "dot");
  EXPECT_TRUE(image.ActiveSelf() && image.GetSprite());
  EXPECT_EQ(Count("atlas_test"), 1);

  Hub::SetImageSprite(image, "atlas_test", "dash");
  EXPECT_TRUE(image.ActiveSelf() && !image.GetSprite());
  Hub::SetImageSprite(image, "atlas_test", "dash", true);
  EXPECT_FALSE(image.ActiveSelf());

  // This call fetches anew and leaves the callback to give its count back: 1 for the cached atlas,
  // 2 inside, 1 after.
  Hub::SetImageSpriteWithoutCache(image, "atlas_test", "dot", true, [](const Hub::AtlasPtr& atlas) {
    EXPECT_EQ(Count("atlas_test"), 2);
    Hub::UnloadAsset(atlas);
  });
  EXPECT_EQ(Count("atlas_test"), 1);
}

TEST_F(AssetHubTest, APictureNamedBeforeThePatchAppearsAfterIt) {
  AtlasManager::MakeInstance();
  // Takes the atlas away while the picture is built; ProcessAtlasBinding must then fill the
  // picture that is already there.
  std::filesystem::remove(PatchFolder() / "atlas_test.bundle");
  const Image& early = *ui.ShowXml(R"(<Image sprite="atlas_test/dot"/>)").Get<Image>();
  EXPECT_FALSE(early.GetSprite());

  std::filesystem::copy(content.Output("installed/atlas_test.bundle"), PatchFolder());
  AtlasManager::ProcessAtlasBinding();
  EXPECT_TRUE(early.GetSprite());

  Hub::UnloadAssetByKey("atlas_test");
  EXPECT_TRUE(ui.ShowXml(R"(<Image sprite="atlas_test/dot"/>)").Get<Image>()->GetSprite());
}

TEST_F(AssetHubTest, MapsReplaceEachOtherAndEveryCallerIsAnswered) {
  std::vector<bool> answers;
  const auto load = [&](const char* key) {
    Hub::LoadSceneAdditive(Engine::Current(), key, [&](bool added) { answers.push_back(added); });
  };
  load("Nowhere");
  load("Town");
  EXPECT_THAT(answers, testing::ElementsAre(false, true));
  ui.Step();
  EXPECT_TRUE(SceneObject::FindAnywhere("Well"));
  EXPECT_EQ(Count("leaf"), std::nullopt);

  // Leaves note listed at 0, so that the map changes below can be seen to sweep it out.
  Hub::UnloadAsset(Hub::LoadAssetForceSync<TextAsset>("note"), true);
  EXPECT_EQ(Count("note"), 0);
  load("Town");
  // Asked for in the same frame as Town: both callers hear true, but Town's Well is gone and
  // Cave's Rock stands.
  load("Cave");
  ui.Step(5);
  EXPECT_THAT(answers, testing::ElementsAre(false, true, true, true));
  EXPECT_FALSE(SceneObject::FindAnywhere("Well"));
  EXPECT_TRUE(SceneObject::FindAnywhere("Rock"));
  EXPECT_EQ(Count("note"), std::nullopt);
}

TEST_F(AssetHubTest, AWindowFillsAndEmptiesItsBundleObjects) {
  BundleObject& place =
      *ui.ShowXml(R"(<Object><BundleObject name="Fx" bundle="leaf"/></Object>)").GetInChildren<BundleObject>();
  BundleAttributeLoader::StaticLoad(place);
  EXPECT_FALSE(place.Value->ActiveSelf());
  // A window enabled again before it was emptied keeps the one instance.
  BundleAttributeLoader::StaticLoad(place);
  EXPECT_EQ(place.Object().ChildCount(), 1) << "a place filled twice holds two instances";
  EXPECT_EQ(Count("leaf"), 1);
  BundleAttributeLoader::StaticUnload(place);
  ui.Step();
  EXPECT_EQ(place.Object().ChildCount(), 0);
  EXPECT_EQ(Count("leaf"), std::nullopt);
}

TEST_F(AssetHubTest, TheLegacyManagersCountInTheirOwnWays) {
  const Ref<VessaSimpleBundleManager> simple = VessaSimpleBundleManager::Instance();
  for (int time = 0; time < 2; ++time) EXPECT_TRUE(simple->LoadAssetFromLocalDisk<TextAsset>("note", "note"));
  // Two loads take two unloads here: the text is there after the first and gone after the second.
  for (const bool stays : {true, false}) {
    simple->UnloadAssetBundleByBundle("note");
    EXPECT_EQ(Resources::Exists("note.txt"), stays);
  }

  const Ref<VessaBundleManager> keeper = VessaBundleManager::Instance();
  for (int time = 0; time < 2; ++time) EXPECT_TRUE(ResourceManager::Load<TextAsset>("Texts/Note"));
  // Here two loads count once, so a single unload reaches 0.
  VessaBundleManager::UnloadAssetBundleByBundle("note");
  EXPECT_EQ(keeper->Bundles().Count("note"), 0);

  Ref<SceneObject> tree;
  keeper->StartRoutine(RoutineFrom(
      [&]() -> Routine { tree = co_await keeper->InstantiateAssetAsyncInternal("tree", "tree", InstancePlace()); }));
  ui.Step(3);
  EXPECT_TRUE(tree);
  // The tree is still standing and needs leaf through branch, so leaf may not go.
  EXPECT_FALSE(keeper->CheckUnloadTrue("leaf"));
}

// Does without the fixture, so nothing is copied to the patch folder and the sound has to come
// from the installed sample content.
TEST(SampleContentTest, IsThereWithoutAPatchRun) {
  const Engine engine;
  InstallSampleContent();
  EXPECT_TRUE(Hub::LoadAssetForceSync<AudioClip>("tone_click"));
}

}  // namespace
}  // namespace farland
