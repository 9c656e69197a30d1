/*
 * Checks how a list of rows mirrors a keyed store: which records it lists and in what order, what
 * is selected, and how many cells it builds. Each test gets its list from the fixture's Show,
 * fills the store with Add, and joins the two with rows.Show; later changes to the store must then
 * reach the list without another call. Taps and selections arrive in `notes` in the order they
 * were reported.
 */
#include "ui/framework/record_list.h"

#include "engine/canvas/widgets.h"
#include "tests/driver/sample_ui_test.h"
#include "ui/features/chat/friend_list_view.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using Friends = RecordStore<std::string, FriendInfoData>;

// The list looks for an object named "Rows", so the layout that hosts this component must hold
// one.
class ListHost : public Component {
 public:
  RecordList<FriendListView> Rows{this, "Rows", "ui/chat/friend_row"};
};
FARLAND_COMPONENT(ListHost);

class RecordListTest : public SampleUiTest {
 protected:
  // The text passed in lands inside the ScrollView, which is how a test asks for a RecyclingList.
  // The reference returned belongs to the host's component and lasts no longer than it does.
  RecordList<FriendListView>& Show(std::string_view list) {
    SceneObject& host = ui.ShowXml(fmt::format(
        R"(<Canvas><Box component="ListHost" anchor="fill"><ScrollView name="Rows" size="400 300">{}</ScrollView></Box></Canvas>)",
        list));
    RecordList<FriendListView>& rows = host.GetInChildren<ListHost>()->Rows;
    rows.Tapped.Subscribe(&host,
                          [this](const Shared<FriendInfoData>& record) { notes.push_back("tap " + Nick(record)); });
    rows.Selected.Subscribe(
        &host, [this](const Shared<FriendInfoData>& record) { notes.push_back("select " + Nick(record)); });
    return rows;
  }
  // Null is an expected input: when a selection ends, Selected reports an empty record, noted as
  // "select none".
  static std::string Nick(const Shared<FriendInfoData>& record) { return record ? record->CharNick : "none"; }
  void Add(const std::string& nick, bool answer) {
    store.Add(nick, Share(FriendInfoData{.CharNick = nick, .Answer = answer}));
  }
  std::vector<std::string> Listed(const RecordList<FriendListView>& rows) const {
    std::vector<std::string> nicks;
    for (const auto& record : rows.Records()) nicks.push_back(record->CharNick);
    return nicks;
  }
  // RowOf gives nothing for a record without a cell, so a failed expectation prints "no row"
  // instead of reading through null.
  static std::string Shown(const RecordList<FriendListView>& rows, const Shared<FriendInfoData>& record) {
    const Ref<FriendListView> row = rows.RowOf(record);
    return row ? row->Object().Find("OnLineText")->Get<Text>()->PlainText() : "no row";
  }

  Friends store;
  std::vector<std::string> notes;
};

// Only the friends who list the player too pass.
TEST_F(RecordListTest, FollowsAddsRemovalsAndUpdatesThroughItsFilter) {
  RecordList<FriendListView>& rows = Show("");
  Add("Ann", true);
  Add("Bob", false);
  // Ann and Bob are stored before the list is joined to the store, Cid and Dee after, so the
  // filter is tried on both paths.
  rows.Show(store, [](const FriendInfoData& record) { return record.Answer; });
  Add("Cid", true);
  Add("Dee", false);
  EXPECT_THAT(Listed(rows), ElementsAre("Ann", "Cid"));
  EXPECT_EQ(rows.Listed().Get(), 2);
  EXPECT_EQ(ui.FindAll("FriendName").size(), 2u);

  // An update shows in its row; one that changes what the filter says moves the record in or out, at the end.
  const Shared<FriendInfoData> ann = store.At("Ann");
  // `ann` was taken before this update and still finds the row after it, so an update keeps the
  // record's identity.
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
  // No filter is given this time, so Cid and Dee are listed although their Answer is false.
  rows.Show(store);
  EXPECT_THAT(Listed(rows), ElementsAre("Eve", "Bob", "Cid", "Dee"));
  store.Clear();
  EXPECT_EQ(rows.Listed().Get(), 0);
}

TEST_F(RecordListTest, ATapSelectsItsRowsRecordAndMarksIt) {
  RecordList<FriendListView>& rows = Show("");
  Add("Ann", true);
  Add("Bob", true);
  rows.Show(store);
  // The rows need a frame before one of them can be tapped.
  ui.Step();
  ui.Tap(*rows.RowOf(store.At("Bob"))->Object().Find("SelectBtn"));
  EXPECT_THAT(notes, ElementsAre("tap Bob", "select Bob"));
  EXPECT_EQ(rows.Selection(), store.At("Bob"));
  EXPECT_TRUE(rows.RowOf(store.At("Bob"))->Object().Find("SelectObj")->ActiveSelf());
  EXPECT_FALSE(rows.RowOf(store.At("Ann"))->Object().Find("SelectObj")->ActiveSelf());

  // A record that is not listed cannot be selected.
  rows.Select(Share(FriendInfoData{.CharNick = "Stranger"}));
  // The failed request also ends Bob's selection instead of leaving it in place.
  EXPECT_EQ(rows.Selection(), nullptr);
}

TEST_F(RecordListTest, RecyclesCellsWhenItsLayoutAsksAndStillFollowsItsStore) {
  RecordList<FriendListView>& rows = Show(R"(<RecyclingList cell="ui/chat/friend_row"/>)");
  for (int i = 0; i < 100; ++i) Add(fmt::format("Friend{:02}", i), i % 2 == 0);
  rows.Show(store);
  ui.Step();
  EXPECT_EQ(rows.Count(), 100);
  // One name label stands for one cell. All 100 records count as listed, yet only 5 to 19 cells
  // may exist.
  const size_t cells = ui.FindAll("FriendName").size();
  EXPECT_GE(cells, 5u);
  EXPECT_LT(cells, 20u);
  EXPECT_EQ(rows.RowOf(store.At("Friend99")), nullptr) << "out of view";

  ui.Tap(*rows.RowOf(store.At("Friend01"))->Object().Find("SelectBtn"));
  EXPECT_THAT(notes, ElementsAre("tap Friend01", "select Friend01"));
  store.Upsert("Friend02", Share(FriendInfoData{.CharNick = "Friend02", .Answer = true, .OnLine = true}));
  EXPECT_EQ(Shown(rows, store.At("Friend02")), "Online");

  // A removal refills the cells from the store's order.
  store.Remove("Friend00");
  // With Friend00 gone the later records move up one place. After this step the cell found for
  // Friend01 must hold Friend01 itself, and the number of cells must not have changed.
  ui.Step();
  EXPECT_EQ(rows.Count(), 99);
  EXPECT_EQ(rows.RowOf(store.At("Friend01"))->Record(), store.At("Friend01"));
  EXPECT_EQ(ui.FindAll("FriendName").size(), cells);
}

}  // namespace
}  // namespace farland
