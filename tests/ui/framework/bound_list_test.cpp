#include "ui/framework/bound_list.h"

#include "engine/canvas/widgets.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/chat/view/chat_rows.h"
#include "ui/features/chat/view/friend_list_view.h"
#include "ui/features/items/view/item_decompose.h"
#include "ui/framework/bind.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using Friends = RecordStore<std::string, FriendInfoData>;

class ListHost : public Component {
 public:
  BoundList<FriendListView> Rows{this, "Rows", "ui/chat/friend_row"};
  BoundList<MacroEditEmotionView> Emoticons{this, "Rows", "ui/chat/macro_emotion"};
  BoundList<MacroEditEmotionView> Named{this, "Rows"};
  BoundList<MacroEditEmotionView> Grid{this, "Grid", "ui/chat/macro_emotion", kOptional};
  BoundList<DecomposeItemSlot> Pieces{this, "Rows", "ui/items/decompose_slot"};
};
FARLAND_COMPONENT(ListHost);

class BoundListTest : public SampleUiTest {
 protected:
  BoundList<FriendListView>& Show(std::string_view list) {
    SceneObject& scene = ui.ShowXml(fmt::format(
        R"(<Canvas><Box component="ListHost" anchor="fill"><ScrollView name="Rows" size="400 300">{}</ScrollView></Box></Canvas>)",
        list));
    host = scene.GetInChildren<ListHost>();
    BoundList<FriendListView>& rows = host->Rows;
    rows.Tapped.Subscribe(&scene,
                          [this](const Shared<FriendInfoData>& record) { notes.push_back("tap " + Nick(record)); });
    rows.Selected.Subscribe(
        &scene, [this](const Shared<FriendInfoData>& record) { notes.push_back("select " + Nick(record)); });
    return rows;
  }
  static std::string Nick(const Shared<FriendInfoData>& record) { return record ? record->CharNick : "none"; }
  void Add(const std::string& nick, bool answer) {
    store.Add(nick, Share(FriendInfoData{.CharNick = nick, .Answer = answer}));
  }
  std::vector<std::string> Listed(const BoundList<FriendListView>& rows) const {
    std::vector<std::string> nicks;
    for (const auto& record : rows.Items()) nicks.push_back(record->CharNick);
    return nicks;
  }
  static std::string Shown(const BoundList<FriendListView>& rows, const Shared<FriendInfoData>& record) {
    const Ref<FriendListView> row = rows.RowOf(record);
    return row ? row->Object().Find("OnLineText")->Get<Text>()->PlainText() : "no row";
  }

  Friends store;
  std::vector<std::string> notes;
  Ref<ListHost> host;
};

// Only the friends who list the player too pass.
TEST_F(BoundListTest, FollowsAddsRemovalsAndUpdatesThroughItsFilter) {
  BoundList<FriendListView>& rows = Show("");
  Add("Ann", true);
  Add("Bob", false);
  rows.Show(store, [](const FriendInfoData& record) { return record.Answer; });
  Add("Cid", true);
  Add("Dee", false);
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Cid"));
  EXPECT_EQ(rows.Listed().Get(), 2);
  EXPECT_EQ(ui.FindAll("FriendName").size(), 2u);

  // An update shows in its row; one that changes what the filter says moves the record in or out, at the end.
  const Shared<FriendInfoData> ann = store.At("Ann");
  store.Upsert("Ann", Share(FriendInfoData{.CharNick = "Ann", .Answer = true, .OnLine = true}));
  EXPECT_EQ(Shown(rows, ann), "Online");
  store.Upsert("Bob", Share(FriendInfoData{.CharNick = "Bob", .Answer = true}));
  store.Upsert("Cid", Share(FriendInfoData{.CharNick = "Cid", .Answer = false}));
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Bob"));

  // The selected record leaving takes the selection with it.
  rows.Select(ann);
  store.Remove("Ann");
  EXPECT_THAT(Listed(rows), ElementsAre("Bob"));
  EXPECT_THAT(notes, ElementsAre("select Ann", "select none"));
  ui.Step();
  EXPECT_EQ(ui.FindAll("FriendName").size(), 1u);

  // Cleared, it no longer follows; shown again, it starts afresh in the store's order (Eve took Ann's place).
  rows.Clear();
  Add("Eve", true);
  EXPECT_TRUE(rows.Empty());
  rows.Show(store);
  EXPECT_THAT(Listed(rows), ElementsAre("Eve", "Bob", "Cid", "Dee"));
  store.Clear();
  EXPECT_EQ(rows.Listed().Get(), 0);
}

TEST_F(BoundListTest, ATapSelectsItsRowsRecordAndMarksIt) {
  BoundList<FriendListView>& rows = Show("");
  Add("Ann", true);
  Add("Bob", true);
  rows.Show(store);
  ui.Step();
  ui.Tap(*rows.RowOf(store.At("Bob"))->Object().Find("SelectBtn"));
  EXPECT_THAT(notes, ElementsAre("tap Bob", "select Bob"));
  EXPECT_EQ(rows.Selection(), store.At("Bob"));
  EXPECT_TRUE(rows.RowOf(store.At("Bob"))->Object().Find("SelectObj")->ActiveSelf());
  EXPECT_FALSE(rows.RowOf(store.At("Ann"))->Object().Find("SelectObj")->ActiveSelf());

  // A record that is not listed cannot be selected.
  rows.Select(Share(FriendInfoData{.CharNick = "Stranger"}));
  EXPECT_EQ(rows.Selection(), nullptr);
}

// A store shown from its owner's order keeps that order, names only what the order holds, and follows the store.
TEST_F(BoundListTest, AStoreShownInItsOwnersOrderKeepsItAndFollowsTheStore) {
  BoundList<FriendListView>& rows = Show("");
  for (const char* nick : {"Ann", "Bob", "Cid"}) Add(nick, true);
  Add("Dee", false);
  rows.Show(store, std::vector{store.At("Cid"), store.At("Dee"), store.At("Ann"), store.At("Cid")},
            [](const FriendInfoData& record) { return record.Answer; });
  EXPECT_THAT(Listed(rows), ElementsAre("Cid", "Ann"));
  Add("Eve", true);
  store.Remove("Cid");
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Eve"));
  ui.Step();
  EXPECT_EQ(ui.FindAll("FriendName").size(), 2u);
}

// A sort moves the rows with their records and the selection with its record; later records join at the end.
TEST_F(BoundListTest, ASortMovesEachRowWithItsRecordAndLaterRecordsJoinAtTheEnd) {
  BoundList<FriendListView>& rows = Show("");
  for (const char* nick : {"Cid", "Ann", "Bob"}) Add(nick, true);
  rows.Show(store);
  const Ref<FriendListView> ann = rows.RowOf(store.At("Ann"));
  rows.Select(store.At("Ann"));
  rows.Sort([](const auto& x, const auto& y) { return x->CharNick < y->CharNick; });
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Bob", "Cid"));
  EXPECT_EQ(rows.RowOf(store.At("Ann")), ann);
  EXPECT_EQ(rows.RowAt(0), ann);
  EXPECT_EQ(rows.Selection(), store.At("Ann"));
  EXPECT_EQ(&rows.View().Get<ScrollView>()->Content().Child(0), &ann->Object());

  Add("Abe", true);
  store.Remove("Bob");
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Cid", "Abe"));
  EXPECT_EQ(Nick(rows.Selection()), "Ann");
  ui.Step();
  const auto& shown = rows.View().Get<ScrollView>()->Content().Children();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2]->GetInChildren<FriendListView>(), rows.RowOf(store.At("Abe")));
}

TEST_F(BoundListTest, RecyclesCellsWhenItsLayoutAsksAndStillFollowsItsStore) {
  BoundList<FriendListView>& rows = Show(R"(<RecyclingList cell="ui/chat/friend_row"/>)");
  for (int i = 0; i < 100; ++i) Add(fmt::format("Friend{:02}", i), i % 2 == 0);
  rows.Show(store);
  ui.Step();
  EXPECT_EQ(rows.Count(), 100);
  const size_t cells = ui.FindAll("FriendName").size();
  EXPECT_GE(cells, 5u);
  EXPECT_LT(cells, 20u);
  EXPECT_EQ(rows.RowOf(store.At("Friend99")), nullptr) << "out of view";
  const auto named = [](std::string nick) {
    return [nick](const Shared<FriendInfoData>& record) { return record->CharNick == nick; };
  };
  EXPECT_EQ(rows.RowWhere(named("Friend03")), rows.RowOf(store.At("Friend03")));
  EXPECT_EQ(rows.RowWhere(named("Friend99")), nullptr) << "out of view";
  EXPECT_EQ(rows.RowWhere(named("Nobody")), nullptr);
  const std::vector<Ref<FriendListView>> inView = rows.Rows();
  ASSERT_FALSE(inView.empty());
  EXPECT_LE(inView.size(), cells) << "only the rows in view";
  EXPECT_EQ(inView.front(), rows.RowAt(0));

  ui.Tap(*rows.RowOf(store.At("Friend01"))->Object().Find("SelectBtn"));
  EXPECT_THAT(notes, ElementsAre("tap Friend01", "select Friend01"));
  store.Upsert("Friend02", Share(FriendInfoData{.CharNick = "Friend02", .Answer = true, .OnLine = true}));
  EXPECT_EQ(Shown(rows, store.At("Friend02")), "Online");

  // A removal refills the cells from the store's order.
  store.Remove("Friend00");
  ui.Step();
  EXPECT_EQ(rows.Count(), 99);
  EXPECT_EQ(rows.RowOf(store.At("Friend01"))->Record(), store.At("Friend01"));
  EXPECT_EQ(ui.FindAll("FriendName").size(), cells);
}

// A range is shown as it is, until the next Show; an observable or a notice shows its items again at each change.
TEST_F(BoundListTest, ShowsRangesObservablesAndNoticesAndFollowsEachUntilTheNext) {
  BoundList<FriendListView>& rows = Show("");
  const auto friendOf = [](const std::string& nick) { return Share(FriendInfoData{.CharNick = nick, .Answer = true}); };
  const std::vector<Shared<FriendInfoData>> answer{friendOf("Ann"), friendOf("Bob"), friendOf("Cid")};
  rows.Show(answer, [](const FriendInfoData& record) { return record.CharNick != "Bob"; });
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Cid"));

  Observable<std::vector<Shared<FriendInfoData>>> kept{{answer[1]}};
  rows.Show(kept);
  EXPECT_THAT(Listed(rows), ElementsAre("Bob"));
  rows.Select(answer[1]);
  kept.Set({answer[0], answer[1]});
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Bob"));
  EXPECT_EQ(rows.Selection(), answer[1]) << "the selection stays with its record";
  kept.Set({answer[2]});
  EXPECT_EQ(rows.Selection(), nullptr);
  EXPECT_EQ(rows.Listed().Get(), 1);

  Subject<> told;
  std::vector<Shared<FriendInfoData>> source{answer[2], answer[0]};
  rows.Show(told, [&source] { return source; });
  EXPECT_THAT(Listed(rows), ElementsAre("Cid", "Ann"));
  source.pop_back();
  told.Emit();
  EXPECT_THAT(Listed(rows), ElementsAre("Cid"));
  kept.Set({answer[1]});
  EXPECT_THAT(Listed(rows), ElementsAre("Cid")) << "it no longer follows the observable it showed before";
  ui.Step();
  EXPECT_EQ(ui.FindAll("FriendName").size(), 1u);
}

// A list that keeps its rows: at a notice each row stays with its record and takes its new place, a new record gets a
// row and a gone one loses its own; a kept row shows its record again only when told that it changed.
TEST_F(BoundListTest, AListThatKeepsItsRowsMovesThemAndShowsAgainOnlyWhatItIsTold) {
  BoundList<FriendListView>& rows = Show("");
  const auto friendOf = [](const std::string& nick) { return Share(FriendInfoData{.CharNick = nick, .Answer = true}); };
  const Shared<FriendInfoData> ann = friendOf("Ann"), bob = friendOf("Bob"), cid = friendOf("Cid"),
                               dee = friendOf("Dee");
  std::vector<Shared<FriendInfoData>> source{ann, bob, cid};
  Subject<> told;
  Subject<Shared<FriendInfoData>> touched;
  rows.Show(
      told, [&source] { return source; }, touched);
  const Ref<FriendListView> annRow = rows.RowOf(ann), cidRow = rows.RowOf(cid);
  rows.Select(cid);

  ann->OnLine = true;
  source = {cid, ann, dee};
  told.Emit();
  EXPECT_THAT(Listed(rows), ElementsAre("Cid", "Ann", "Dee"));
  EXPECT_EQ(rows.RowOf(cid), cidRow);
  EXPECT_EQ(rows.RowOf(ann), annRow);
  EXPECT_EQ(Shown(rows, ann), "Offline") << "a kept row is not shown again for a change of the list";
  EXPECT_EQ(Shown(rows, dee), "Offline") << "a new record's row is shown";
  EXPECT_EQ(rows.Selection(), cid);
  touched.Emit(ann);
  EXPECT_EQ(Shown(rows, ann), "Online");
  touched.Emit(bob);  // no longer listed: nothing to show
  ui.Step();
  const auto& children = rows.View().Get<ScrollView>()->Content().Children();
  ASSERT_EQ(children.size(), 3u) << "the gone record's row is destroyed";
  EXPECT_EQ(children[0]->GetInChildren<FriendListView>(), cidRow) << "the rows stand in the list's order";
  EXPECT_EQ(children[1]->GetInChildren<FriendListView>(), annRow);
  EXPECT_EQ(children[2]->GetInChildren<FriendListView>(), rows.RowOf(dee));

  source = {ann, dee};
  told.Emit();
  EXPECT_EQ(rows.Selection(), nullptr) << "the selection leaves with its record";
  EXPECT_THAT(notes, ElementsAre("select Cid", "select none"));
  ui.Step();
  ui.Tap(*rows.RowOf(dee)->Object().Find("SelectBtn"));
  EXPECT_EQ(rows.Selection(), dee) << "a kept row's tap finds its record at its new place";
}

// Rows of plain values are known by their place: a tap selects the value there.
TEST_F(BoundListTest, ListsPlainValuesAndSelectsThemByPlace) {
  Show("");
  BoundList<MacroEditEmotionView>& emoticons = host->Emoticons;
  emoticons.Show(std::vector<int32_t>{1, 2, 3});
  ui.Step();
  ASSERT_EQ(emoticons.Count(), 3);
  EXPECT_EQ(emoticons.RowAt(1)->EmotionIndex(), 2);
  EXPECT_EQ(emoticons.RowWhere([](int32_t value) { return value > 1; }), emoticons.RowAt(1)) << "the first that holds";
  EXPECT_THAT(emoticons.Rows(), ElementsAre(emoticons.RowAt(0), emoticons.RowAt(1), emoticons.RowAt(2)));
  ui.Tap(emoticons.RowAt(2)->Object());
  ASSERT_NE(emoticons.Selection(), nullptr);
  EXPECT_EQ(*emoticons.Selection(), 3);
  EXPECT_EQ(emoticons.SelectedIndex(), 2);
  emoticons.SelectAt(7);
  EXPECT_EQ(emoticons.Selection(), nullptr);
}

// Items that arrive one by one join the end of the list through its filter, and the rows already made stay.
TEST_F(BoundListTest, AnAddedItemGetsARowAfterTheOthersWhichStay) {
  Show("");
  BoundList<MacroEditEmotionView>& emoticons = host->Emoticons;
  emoticons.Show(std::vector<int32_t>{1, 2}, [](int32_t index) { return index != 4; });
  ui.Step();
  const Ref<MacroEditEmotionView> first = emoticons.RowAt(0);
  emoticons.Add(3);
  emoticons.Add(4);
  ui.Step();
  ASSERT_EQ(emoticons.Count(), 3);
  EXPECT_EQ(emoticons.Listed().Get(), 3);
  EXPECT_EQ(emoticons.RowAt(0), first);
  EXPECT_EQ(emoticons.RowAt(2)->EmotionIndex(), 3);
  EXPECT_EQ(ui.FindAll("EmotionImg").size(), 3u);
}

// A list whose owner chooses what a tap selects hears the tap and selects nothing itself; records shown from a range
// grow one at a time, each once.
TEST_F(BoundListTest, AnOwnerThatSelectsItselfHearsTheTapsAndAddsRecords) {
  BoundList<FriendListView>& rows = Show("");
  rows.SelectOnTap(false);
  const std::vector<Shared<FriendInfoData>> friends{Share(FriendInfoData{.CharNick = "Ann", .Answer = true}),
                                                    Share(FriendInfoData{.CharNick = "Bob", .Answer = true})};
  rows.Show(std::vector{friends[0]});
  rows.Add(friends[1]);
  rows.Add(friends[1]);
  ui.Step();
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Bob"));
  ui.Tap(*rows.RowOf(friends[1])->Object().Find("SelectBtn"));
  EXPECT_THAT(notes, ElementsAre("tap Bob"));
  EXPECT_FALSE(rows.Selection());
  rows.SelectAt(0);
  EXPECT_EQ(rows.Selection(), friends[0]);
}

// An item slot takes its own presses and tells only those on a stored item: its list hears those, and no button.
TEST_F(BoundListTest, ARowThatTellsItsOwnTapsTapsItsItemThroughThem) {
  Show("");
  BoundList<DecomposeItemSlot>& pieces = host->Pieces;
  const std::vector<Shared<DecomposeCell>> cells{
      Share(DecomposeCell{.Item = Share(ItemInfo{.ItemSeq = 5, .ItemIndex = 11010101, .ItemAmount = 1})}),
      Share(DecomposeCell{})};
  std::vector<Shared<DecomposeCell>> tapped;
  pieces.Tapped.Subscribe(host.Get(), [&](const Shared<DecomposeCell>& cell) { tapped.push_back(cell); });
  pieces.Show(cells);
  ui.Step();
  ui.Tap(pieces.RowAt(1)->Object());
  EXPECT_TRUE(tapped.empty()) << "an empty slot tells no tap";
  ui.Tap(pieces.RowAt(0)->Object());
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], cells[0]);
  EXPECT_EQ(pieces.Selection(), cells[0]);
}

// A list whose rows' layout its owner reads from its own layout makes them once it is set, and not before.
TEST_F(BoundListTest, MakesItsRowsFromALayoutSetAfterwards) {
  Show("");
  BoundList<MacroEditEmotionView>& named = host->Named;
  EXPECT_ANY_THROW(named.Show(std::vector<int32_t>{1}));
  named.SetRowLayout("ui/chat/macro_emotion");
  named.Show(std::vector<int32_t>{4, 5});
  ui.Step();
  ASSERT_EQ(named.Count(), 2);
  EXPECT_EQ(named.RowAt(1)->EmotionIndex(), 5);
}

// A list whose view the layout may lack holds its items there and makes no rows; where the view is, it makes them.
TEST_F(BoundListTest, AnOptionalListWithoutItsViewHoldsItsItemsAndMakesNoRows) {
  Show("");
  BoundList<MacroEditEmotionView>& absent = host->Grid;
  EXPECT_FALSE(absent.HasView());
  absent.Show(std::vector<int32_t>{1, 2, 3});
  ui.Step();
  EXPECT_EQ(absent.Count(), 3);
  EXPECT_EQ(absent.Listed().Get(), 3);
  EXPECT_EQ(absent.RowAt(0), nullptr);
  EXPECT_TRUE(ui.FindAll("EmotionImg").empty());

  SceneObject& scene = ui.ShowXml(
      R"(<Canvas><Box component="ListHost" anchor="fill"><ScrollView name="Rows" size="400 300"/><Row name="Grid"/></Box></Canvas>)");
  BoundList<MacroEditEmotionView>& present = scene.GetInChildren<ListHost>()->Grid;
  ASSERT_TRUE(present.HasView());
  present.Show(std::vector<int32_t>{4, 5});
  ui.Step();
  ASSERT_NE(present.RowAt(1), nullptr);
  EXPECT_EQ(present.RowAt(1)->EmotionIndex(), 5);
}

// The computed form shows what its format makes of all of its values, again whenever any one of them changes.
TEST_F(BoundListTest, AComputedBindingFollowsEachOfItsValues) {
  SceneObject& host = ui.ShowXml(R"(<Canvas><Text name="Shown" text=""/></Canvas>)");
  const Ref<Text> shown = host.Find("Shown")->Get<Text>();
  Observable<int> zen{300};
  Observable<std::string> name{"Ann"};
  Bind(&host, shown, std::tie(zen, name),
       [](int amount, const std::string& who) { return fmt::format("{} has {}", who, amount); });
  EXPECT_EQ(shown->PlainText(), "Ann has 300");
  zen.Set(250);
  EXPECT_EQ(shown->PlainText(), "Ann has 250");
  name.Set("Bob");
  EXPECT_EQ(shown->PlainText(), "Bob has 250");
}

}  // namespace
}  // namespace farland
