/*
 * Follows purchases through StoreIAPHelper, with the sandbox server as the billing service and a
 * desktop store as the phone's. Create fetches the product list and opens the shop, Buy yields an
 * item with a receipt, and the receipt stays unconfirmed until Consume. Create and Status wait for
 * the network, while Consume and UnconfirmedReceipts read an answer given within the call. Some
 * tests emit store events directly or replace server answers to reach the failures.
 */
#include "platform/phone/phone_services.h"
#include "platform/store/store_iap_helper.h"
#include "tests/platform/platform_fixture.h"

namespace farland {
namespace {

using namespace ::testing;
using Bought = std::pair<VessaCode, ConsumableItem>;

class StoreTest : public PlatformFixture {
 protected:
  StoreTest() {
    server.AddProduct("gems", "Gems", "$1");
    server.AddProduct("pass", "Pass", "$5");
  }

  static StoreIAPHelper& Store() { return *StoreIAPHelper::Instance(); }
  StoreIAPResult Create() {
    const Pending<StoreIAPResult> result;
    StoreIAPHelper::CreateIAP(owner, server.Url(), StoreType::GooglePlay, result);
    return Await(result);
  }
  VessaCode Status() {
    const Pending<VessaCode> code;
    Store().StatusIAP(owner, code);
    return Await(code);
  }
  // Returns before the purchase ends. The callback holds a copy of the Pending, and copies share
  // one state, so the caller sees the answer through its own.
  Pending<Bought> Buy(const std::string& product) {
    const Pending<Bought> bought;
    Store().BuyItem(owner, product, "용사", [=](VessaCode code, const ConsumableItem& item) { bought({code, item}); });
    return bought;
  }
  static VessaCode Consume(const std::string& product) {
    const Pending<VessaCode> code;
    Store().ConsumeItem(product, code);
    return code.Result();
  }
  static std::vector<std::string> UnconfirmedReceipts() {
    std::vector<std::string> receipts;
    Store().GetConsumableItems([&](VessaCode, const std::vector<ConsumableItem>& items) {
      for (const ConsumableItem& item : items) receipts.push_back(item.receipt);
    });
    return receipts;
  }
};

TEST_F(StoreTest, APurchaseComesBackAtEveryStartUntilItIsConsumed) {
  // Before the list is fetched, the price passed as the second argument is used.
  EXPECT_EQ(StoreIAPHelper::GetSkuPrice("gems", "table"), "table");
  ASSERT_EQ(Create().code, VessaCode::SUCCESS);
  EXPECT_EQ(server.Http().TakeRequests().at(0).Target, "/inapp/sku_list?store_type=1");
  EXPECT_EQ(StoreIAPHelper::GetSkuPrice("gems", "table"), "$1");

  const auto [code, item] = Await(Buy("gems"));
  EXPECT_EQ(code, VessaCode::SUCCESS);
  EXPECT_THAT(item, FieldsAre("gems", "Gems", "$1", "용사", Not(IsEmpty())));
  EXPECT_THAT(item.ToString(), Not(HasSubstr(item.receipt)));
  // An item not yet consumed is not sold twice: the buyer gets the first purchase back, with the
  // same receipt.
  EXPECT_THAT(Await(Buy("gems")), Pair(VessaCode::INAPP_ALREADY_OWNED, Field(&ConsumableItem::receipt, item.receipt)));

  // Imitates a restart: both the helper and the store are replaced, so the receipt found
  // afterwards was kept outside these two objects.
  Store().Object().DestroyNow();
  Phone().Store = std::make_unique<DesktopStore>();
  Create();
  EXPECT_THAT(UnconfirmedReceipts(), ElementsAre(item.receipt));
  EXPECT_EQ(Consume("unknown"), VessaCode::INAPP_SHOP_NOT_EXIST_ITEM);
  EXPECT_EQ(Consume("gems"), VessaCode::SUCCESS);
  EXPECT_THAT(UnconfirmedReceipts(), IsEmpty());
  EXPECT_EQ(Await(Buy("gems")).first, VessaCode::SUCCESS);
}

TEST_F(StoreTest, TheBuyerHearsOnlyOfItsOwnProduct) {
  Create();
  Await(Buy("pass"));
  const Pending<Bought> gems = Buy("gems");
  // Delivers "pass" once more while "gems" is being bought. It must not answer the waiting buyer
  // or add a second receipt.
  Phone().Store->Delivered.Emit(*Phone().Store->Find("store.pass"));
  EXPECT_FALSE(gems.IsDone());
  EXPECT_THAT(UnconfirmedReceipts(), SizeIs(1));
  // One open purchase blocks every other action tried here, even consuming the "pass" that is
  // already owned.
  EXPECT_EQ(Buy("pass").Result().first, VessaCode::INAPP_STILL_PENDING);
  EXPECT_EQ(Consume("pass"), VessaCode::INAPP_STILL_PENDING);

  Phone().Store->Failed.Emit({.id = "store.gems"}, PurchaseFailureReason::UserCancelled);
  EXPECT_EQ(gems.Result().first, VessaCode::USER_CANCEL);
}

// A billing service that cannot be reached, for the list or for the status, leaves the shop closed until it is created
// again, which fetches the list afresh.
TEST_F(StoreTest, AFailedListOrStatusLeavesItClosedUntilItIsCreatedAgain) {
  // A refusal and an unreadable body count alike as a server error, and the message must not be
  // empty.
  for (const WebAnswer& failure : {WebAnswer{.Status = 500}, WebAnswer{.Body = "oops"}}) {
    server.Http().Replace("/inapp/sku_list", failure);
    EXPECT_THAT(Create(), FieldsAre(VessaCode::SERVER_ERROR, Not(IsEmpty())));
    EXPECT_EQ(Status(), VessaCode::INAPP_NOT_INITIALIZED);
  }
  server.Http().Restore("/inapp/sku_list");
  ASSERT_EQ(Create().code, VessaCode::SUCCESS);
  Await(Buy("gems"));
  server.Http().Replace("/inapp/status", {.Status = 503});
  EXPECT_EQ(Status(), VessaCode::SERVER_ERROR);
  server.Http().Restore("/inapp/status");
  // The service works again by now, so this code shows that the failed status closed the shop.
  EXPECT_EQ(Status(), VessaCode::INAPP_NOT_INITIALIZED) << "the shop asked the billing service again";
  EXPECT_EQ(Await(Buy("pass")).first, VessaCode::INAPP_NOT_INITIALIZED);
  EXPECT_EQ(Consume("gems"), VessaCode::INAPP_NOT_INITIALIZED);
  Store().GetSkuList([](VessaCode code, const std::vector<SkuItem>& skus) {
    EXPECT_EQ(code, VessaCode::INAPP_NOT_INITIALIZED);
    EXPECT_THAT(skus, IsEmpty());
  });
  // The purchase of "gems" is hidden while the shop is closed, not lost; it is listed again once
  // the shop is reopened.
  EXPECT_THAT(UnconfirmedReceipts(), IsEmpty());

  // Drops the earlier requests, so that a list request found below must belong to the new
  // creation.
  server.Http().TakeRequests();
  ASSERT_EQ(Create().code, VessaCode::SUCCESS);
  EXPECT_THAT(server.Http().TakeRequests(), Contains(Field(&WebRequest::Path, "/inapp/sku_list")));
  EXPECT_EQ(Status(), VessaCode::SUCCESS);
  EXPECT_THAT(UnconfirmedReceipts(), SizeIs(1)) << "the purchase made before was forgotten";
  EXPECT_EQ(Consume("gems"), VessaCode::SUCCESS);
}

TEST_F(StoreTest, WithoutProductsNothingCanBeBought) {
  server.Http().Replace("/inapp/sku_list", {.Body = R"({"code":0,"sku_list":[]})"});
  EXPECT_EQ(Create().code, VessaCode::SUCCESS);
  // Tried twice because a first attempt that left a purchase open would make the second read as
  // still pending.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(Buy("gems").Result().first, VessaCode::INAPP_NOT_INITIALIZED);
}

TEST_F(StoreTest, AStoreThatCannotStartReadsAsMaintenance) {
  struct BrokenStore : DesktopStore {
    // Reports the failure from within Start. The store must be replaced before Create, which
    // starts it.
    void Start(std::vector<StoreProduct>) override { Started.Emit(false); }
  };
  Phone().Store = std::make_unique<BrokenStore>();
  EXPECT_EQ(Create().code, VessaCode::INAPP_SHOP_MAINTENANCE);
  EXPECT_EQ(Status(), VessaCode::INAPP_SHOP_MAINTENANCE);
  EXPECT_EQ(Buy("gems").Result().first, VessaCode::INAPP_SHOP_MAINTENANCE);
  // Consuming reports the shop as not initialized, where status and buying report maintenance.
  EXPECT_EQ(Consume("gems"), VessaCode::INAPP_NOT_INITIALIZED);
}

}  // namespace
}  // namespace farland
