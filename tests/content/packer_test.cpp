/*
 * Packs small sets of sources into a temporary folder and checks what comes out: tables, bundles,
 * settings, sounds and films, or the refusal of a faulty source. A test hands its files to
 * PackedContent, then reads the output as plain bytes, as a decompressed table, or through a
 * mounted bundle and Resources. A further call of Pack replaces the earlier sources, so it also
 * shows what must change, stay or vanish when the game is packed again.
 */
#include "data/tables/table_abstract.h"
#include "engine/audio/audio_clip.h"
#include "engine/resources/bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/content/packed_content.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PackerTest : public testing::Test {
 protected:
  std::string Read(std::string_view path) const { return ReadFile(content.Output(path)).value(); }
  Json Table(const std::string& name) const {
    return Json::parse(TBL::TableAbstract::Decompress(Read("patch/data/1/table/" + name + ".bytes")));
  }
  // Resources does not keep the bundle alive: it is mounted only as long as a caller holds the
  // returned pointer. A test that reads through Resources must therefore store it.
  std::shared_ptr<Bundle> Mount(const std::string& name) const {
    const std::shared_ptr<Bundle> bundle = Bundle::Open(name, content.Output("patch/Android/" + name));
    Resources::Mount(bundle);
    return bundle;
  }

  Engine engine;
  PackedContent content;
};

TEST_F(PackerTest, MergesFeatureFilesIntoListedTables) {
  ASSERT_THAT(content.Pack({{"tables/Item/a.json", R"({"Item": [{"Index": 2}]})"},
                            {"tables/Item/b.json", R"({"Item": [{"Index": 1}]})"},
                            {"texts/a.json", R"({"Ok": "OK", "Hi": "Hello"})"},
                            {"texts/b.json", R"({"Ok": "OK"})"},
                            {"maps/town/town_zone.json", "{ }"}}),
              IsEmpty());

  // Rows follow the order of the file names, not of their indices, so the 2 from a.json stays
  // before the 1 from b.json.
  EXPECT_EQ(Table("FLM_Item").dump(), R"({"Item":[{"Index":2},{"Index":1}]})");
  // Both text files have 'Ok' with the same value, which merges into one row. A different value
  // would be refused as a duplicate key.
  EXPECT_EQ(Table("FLM_Locale_enUS").dump(),
            R"({"Locale":[{"KeyId":"Ok","Value":"OK"},{"KeyId":"Hi","Value":"Hello"}]})");
  EXPECT_EQ(Read("builtin/Table/FLM_Item.bytes"), Read("installed/FLM_Item.bytes"));
  // The zone is packed without its space, as '{}', so the size and hash are those of 2 bytes and
  // not of the 3 in the source.
  EXPECT_EQ(Json::parse(Read("patch/data/1/zone/ZoneHashData.txt")),
            Json::array({{{"fileName", "town_zone"}, {"hash", ToHex(Sha256("{}"))}, {"size", 2}}}));
}

TEST_F(PackerTest, RefusesFaultySourcesByFileAndRow) {
  const std::string item = R"({"Item": [{"Index": 1}]})";
  // The number in a problem counts rows from 0 within the named file: Item[1] is the second row of
  // b.json, although the index it repeats stands in a.json. The matcher below takes exactly one
  // problem, so a fault must not bring others with it.
  const std::pair<FileSet, std::string> cases[] = {
      {{{"tables/Item/a.json", item}, {"tables/Item/b.json", R"({"Item": [{"Index": 2, "Wieght": 1}]})"}},
       "tables/Item/b.json: Item[0]: unknown field"},
      {{{"tables/Item/a.json", item}, {"tables/Item/b.json", R"({"Item": [{"Index": 2}, {"Index": 1}]})"}},
       "tables/Item/b.json: Item[1]: duplicate"},
      {{{"tables/Item/a.json", R"({"Itme": []})"}}, "tables/Item/a.json"},
      {{{"tables/Item/a.json", "{\n  oops"}}, "line 2"},
      {{{"tables/Itme/a.json", item}}, "no table group"},
      {{{"texts/a.json", R"({"Ok": "OK"})"}, {"texts/b.json", R"({"Ok": "Okay"})"}}, "texts/b.json: duplicate key"},
      {{{"texts/a.json", R"({"Ok": "OK", "Ok": "Okay"})"}}, "texts/a.json: duplicate key"},
      {{{"bundles/a.aliases", "# wolves\nwolf = dog"}}, "bundles/a.aliases:2: dangling alias"},
      {{{"resources/a.aliases", "snake = snake"}}, "dangling alias"},
      {{{"bundles/a.tones", "effect beep 60\n sine 1 hold H4"}}, "bundles/a.tones: line 2"},
      {{{"bundles/Wolf.xml", "<Object/>"}}, "capitals"},
      {{{"bundles/town_zone.txt", "x"}, {"maps/town_zone.json", "{}"}}, "two patch files"},
  };
  for (const auto& [sources, problem] : cases) {
    // The second time shows that a faulty result was not cached.
    for (int run = 0; run < 2; ++run) EXPECT_THAT(content.Pack(sources), ElementsAre(HasSubstr(problem)));
  }
  // No case was packed without a problem, so a patch folder here would mean that a refused packing
  // still wrote its output.
  EXPECT_FALSE(std::filesystem::exists(content.Output("patch")));
}

TEST_F(PackerTest, RepackingChangesOnlyWhatChanged) {
  ASSERT_THAT(content.Pack({{"bundles/a.txt", "a"}, {"bundles/b.txt", "b"}, {"bundles/c.txt", "c"}}), IsEmpty());
  const std::string a = Read("patch/Android/a");
  const std::string b = Read("patch/Android/b");
  // The second set changes b and leaves c out, which removes its source. The bundle of a must come
  // out byte for byte the same, and c's must not linger in the installed folder.
  ASSERT_THAT(content.Pack({{"bundles/a.txt", "a"}, {"bundles/b.txt", "B"}}), IsEmpty());
  EXPECT_EQ(Read("patch/Android/a"), a);
  EXPECT_NE(Read("patch/Android/b"), b);
  EXPECT_FALSE(std::filesystem::exists(content.Output("installed/c.bundle")));
}

TEST_F(PackerTest, AnUnstampedBuildIsStampedWithItsPackingDay) {
  // An empty stamp marks the settings without a generatedDate, where the packer must fill in the
  // day and keep the other fields. A stamp that is there, such as 'r42', stays as written even
  // though it is no day.
  for (const auto& [settings, stamp] :
       {std::pair{R"({"market": "GooglePlay"})", std::string()}, {R"({"generatedDate": "r42"})", std::string("r42")}}) {
    ASSERT_THAT(content.Pack({{"settings/SDKConfiguration.json", settings}}), IsEmpty());
    const Json packed = Json::parse(Read("builtin/settings/SDKConfiguration.json"));
    if (stamp.empty()) {
      EXPECT_THAT(packed.at("generatedDate").get<std::string>(),
                  testing::MatchesRegex("20[0-9][0-9]\\.[01][0-9]\\.[0-3][0-9]"));
      EXPECT_EQ(packed.at("market"), "GooglePlay");
    } else {
      EXPECT_EQ(packed.at("generatedDate"), stamp);
    }
  }
}

TEST_F(PackerTest, AliasesAndMentionsBecomeDependencies) {
  ASSERT_THAT(content.Pack({{"bundles/wolf.xml", R"(<Object sprite="fur/grey"/>)"},
                            {"bundles/fur/grey.txt", "grey"},
                            {"bundles/pack.aliases", "dog, hound = wolf\nfur/white = fur/grey\npelt = fur"}}),
              IsEmpty());
  // The alias hound leads to wolf, whose xml mentions fur/grey, so hound needs fur as well, one
  // step further on.
  EXPECT_THAT(BundleManifest::From(*Mount("Android"))->Dependencies.at("hound"), ElementsAre("fur", "wolf"));

  // These pointers keep the bundles mounted. The one for fur stands last, so that pop_back below
  // unmounts it alone.
  std::vector bundles{Mount("hound"), Mount("wolf"), Mount("pelt"), Mount("fur")};
  EXPECT_THAT(Resources::Read("hound.xml").value(), HasSubstr("fur/grey"));
  // Two aliases and a change of case are followed here: pelt leads to fur, and White in it to
  // grey. The listing below names the real file and not its alias.
  EXPECT_EQ(Resources::Read("pelt/White.txt"), "grey");
  EXPECT_THAT(Resources::List("fur"), ElementsAre("fur/grey.txt"));
  bundles.pop_back();
  EXPECT_FALSE(Resources::Exists("fur/grey.txt"));
}

TEST_F(PackerTest, ADamagedBundleIsReportedByName) {
  ASSERT_THAT(content.Pack({{"bundles/art.png", "stored as it is"}}), IsEmpty());
  std::string zip = Read("patch/Android/art");
  // The png is stored uncompressed, so its text can be found in the archive. One changed letter
  // leaves the archive's structure whole but no longer fits the checksum, so the bundle still
  // opens and only the read fails.
  zip[zip.find("stored")] = 'S';
  ASSERT_TRUE(WriteFileAtomically(content.Output("patch/Android/art"), zip));
  ExpectLoggedError("art.png: damaged");
  EXPECT_EQ(Mount("art")->Read("art.png"), std::nullopt);

  // A zip archive has its directory at the end, so the first half alone cannot be opened.
  ASSERT_TRUE(WriteFileAtomically(content.Output("cut"), zip.substr(0, zip.size() / 2)));
  ExpectLoggedError("cut: not a readable bundle");
  EXPECT_EQ(Bundle::Open("cut", content.Output("cut")), nullptr);
}

TEST_F(PackerTest, TonesHaveTheirPitchAndMusicRepeatsShortVoices) {
  // At 120 beats a minute the rest of 4 beats lasts 2 seconds and sets the length of the clip. The
  // A4 voice is shorter and must repeat to fill it.
  ASSERT_THAT(content.Pack({{"resources/a.tones", "music hum 120\n sine 0.5 hold A4\n sine 0.5 hold -:4"}}), IsEmpty());
  Resources::SetBuiltInFolder(content.Output("builtin"));
  const std::shared_ptr<const AudioClip> clip = Resources::Load<AudioClip>("hum");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->Length(), 2);

  const std::span<const int16_t> samples = clip->Samples();
  int periods = 0;
  // Counts the steps from zero or below to above zero, one for each period. A4 is 440 Hz, so 2
  // seconds hold 880 of them; the margin of 4 leaves room for the joins between repeats.
  for (size_t i = 1; i < samples.size(); ++i) periods += samples[i - 1] <= 0 && samples[i] > 0;
  EXPECT_NEAR(periods, 2 * 440, 4);
}

// A film that names several figures is made once for each, under its name with the figure's in it.
TEST_F(PackerTest, AFilmOfSeveralFiguresIsMadeOnceForEach) {
  FileSet sources;
  for (const char* shared : {"people.xml", "shapes.svg"}) {
    // The pair of figures below defines no rig, moves or outfits of its own, so the shared figure
    // files of the real content are packed with it.
    sources["figures/" + std::string(shared)] = ReadFile(SourceFolder() / "content/figures" / shared).value();
  }
  sources["figures/pair.xml"] = R"(<Figures>
    <Figure name="red" rig="biped" moves="biped"><Colors cloth="#E02020" sleeves="#E02020"/><Wear outfits="legs arms chest head"/></Figure>
    <Figure name="blue" rig="biped" moves="biped"><Colors cloth="#2040E0" sleeves="#2040E0"/><Wear outfits="legs arms chest head"/></Figure>
  </Figures>)";
  // {figure} takes one name of the list at a time, which gives walk_red and walk_blue. One second
  // at 6 frames a second keeps the films small.
  sources["movies/walk.xml"] =
      R"(<Movies><Movie name="walk_{figure}" figure="red blue" width="64" height="36" fps="6" seconds="1"/></Movies>)";
  ASSERT_THAT(content.Pack(sources), IsEmpty());
  const std::optional<std::string> red = Mount("walk_red")->Read("walk_red.mp4");
  const std::optional<std::string> blue = Mount("walk_blue")->Read("walk_blue.mp4");
  ASSERT_TRUE(red && blue);
  EXPECT_GT(red->size(), 1000u);
  EXPECT_NE(*red, *blue) << "each film shows its own figure";

  // Without the figure's name in its own, the films would share one file.
  sources["movies/walk.xml"] = R"(<Movies><Movie name="walk" figure="red blue"/></Movies>)";
  EXPECT_THAT(content.Pack(sources), ElementsAre(HasSubstr("movies/walk.xml: walk: a movie of several figures")));
}

}  // namespace
}  // namespace farland
