#include "kite/extra/StoreProduct.h"
#include "kite/extra/StoreProductsRequestDelegate.h"
#include "kite/extra/StoreLinux.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Scheduler.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace kite {
namespace {

struct RecordingDelegate : extra::StoreProductsRequestDelegate
{
    void requestProductsCompleted(const Vector<extra::StoreProduct*>& products,
                                  const std::vector<std::string>& invalid) override
    {
        answers.push_back("completed " + std::to_string(products.size()) + " "
                          + std::to_string(invalid.size()));
    }
    void requestProductsFailed(int errorCode, const char* errorString) override
    {
        answers.push_back(std::to_string(errorCode) + " " + errorString);
    }
    std::vector<std::string> answers;
};

class StoreLinuxTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        StoreLinux::purgeSharedStore();
        scheduler->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    test::SettingsFolder settings;
    Scheduler* scheduler = new Scheduler();
};

// The platform side's own check, which the Store never reaches since it ignores a second request.
TEST_F(StoreLinuxTest, ASecondRequestWhileOneIsPendingFailsAtOnce)
{
    StoreLinux* store = StoreLinux::sharedStore(scheduler);
    RecordingDelegate first, second;
    store->requestProductData({"gold"}, &first);
    store->requestProductData({"gold"}, &second);
    EXPECT_EQ(second.answers, (std::vector<std::string>{
                                  "-2 KTStoreProductsRequestErrorPreviousRequestNotCompleted"}));
    EXPECT_TRUE(first.answers.empty());
    scheduler->runQueuedFunctions();
    EXPECT_EQ(first.answers, (std::vector<std::string>{"completed 0 1"}));
}

TEST_F(StoreLinuxTest, RefusedFilesChangeNothingThatWasRead)
{
    StoreRecords::Catalogue catalogue;
    ASSERT_TRUE(StoreRecords::readCatalogue(
        R"({"products": [{"productIdentifier": "gold", "price": 1.5}]})", &catalogue));
    const struct
    {
        const char* text;
        const char* logged;
    } refused[] = {
        {"", "store-local.json refused: The document is empty"},
        {"[]", "not a JSON object"},
        {R"({"products": {}})", "not an array: products"},
        {R"({"products": [{"price": 1}]})", "missing: productIdentifier"},
        {R"({"products": [{"productIdentifier": "x", "price": "cheap"}]})", "not a number: price"},
        {R"({"products": [{"productIdentifier": "x", "price": 1e300}]})", "out of range: price"},
        {R"({"products": [{"productIdentifier": "x", "outcome": "maybe"}]})",
         "unknown outcome: maybe"},
        {R"({"canMakePurchases": 1})", "not a boolean: canMakePurchases"},
    };
    for (const auto& tested : refused)
    {
        test::LogCapture log;
        EXPECT_FALSE(StoreRecords::readCatalogue(tested.text, &catalogue)) << tested.text;
        EXPECT_TRUE(log.contains(tested.logged)) << log.text();
        ASSERT_EQ(catalogue.products.size(), 1u);
        EXPECT_EQ(catalogue.products[0].productIdentifier, "gold");
    }

    StoreRecords::Receipts receipts;
    const std::string kept =
        R"({"unfinished":[],"purchases":[{"transactionIdentifier":"p","productIdentifier":"gold",)"
        R"("state":"purchased","date":1797000000.25,"quantity":1}]})";
    ASSERT_TRUE(StoreRecords::readReceipts(kept, &receipts));
    EXPECT_EQ(StoreRecords::writeReceipts(receipts), kept);
    // A date survives rewrites unchanged: the receipts are written again at each change.
    StoreRecords::Receipts precise;
    ASSERT_TRUE(StoreRecords::readReceipts(
        R"({"unfinished": [{"transactionIdentifier": "r1", "productIdentifier": "gold",)"
        R"( "state": "restored", "date": 1030556663.596990000, "quantity": 1}]})",
        &precise));
    StoreRecords::Receipts rewritten;
    ASSERT_TRUE(StoreRecords::readReceipts(StoreRecords::writeReceipts(precise), &rewritten));
    EXPECT_EQ(StoreRecords::writeReceipts(rewritten), StoreRecords::writeReceipts(precise));
    for (
        const char* text :
        {R"({"purchases": [{"transactionIdentifier": "p", "productIdentifier": "g", "state": "purchasing"}]})",
         R"({"unfinished": [{"transactionIdentifier": "p", "productIdentifier": "g", "state": "restored", "quantity": 1.5}]})",
         R"({"purchases": [7]})"})
    {
        EXPECT_FALSE(StoreRecords::readReceipts(text, &receipts)) << text;
        EXPECT_EQ(StoreRecords::writeReceipts(receipts), kept);
    }
}

TEST_F(StoreLinuxTest, TemporariesOfKilledWritersAreSweptAtStart)
{
    const std::string receipts = settings.folder.path() + "store-receipts.json";
    const std::string kept =
        R"({"unfinished":[],"purchases":[{"transactionIdentifier":"p","productIdentifier":"gold",)"
        R"("state":"purchased","date":1797000000.25,"quantity":1}]})";
    test::writeFile(receipts, kept);
    for (const char* suffix : {".Ab12Cd", ".x9Y8z7", ".damaged"})
        test::writeFile(receipts + suffix, "{\"unfinished\": [");
    StoreLinux::sharedStore(scheduler);
    for (const char* suffix : {".Ab12Cd", ".x9Y8z7"})
        EXPECT_NE(access((receipts + suffix).c_str(), F_OK), 0) << suffix;
    // What was set aside for a reader stays, and so do the receipts.
    EXPECT_EQ(access((receipts + ".damaged").c_str(), F_OK), 0);
    std::ifstream file(receipts);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kept);
}

} // namespace
} // namespace kite
