/*
 * Runs the Linux store against real files in a settings folder: product requests, refused and
 * rewritten receipts, and several copies of the game sharing one receipts file. Purchases and
 * accepted product requests are answered when the scheduler runs its queued functions, so the
 * tests call the store, run the queue and then look at the observer, the log or the file. The
 * store is shared within the process and uses the fixture's scheduler, so it has to be purged
 * before that scheduler is released. Competing copies are played by child processes, by a lock
 * holder or by writing the file behind the store's back.
 */
#include "kite/extra/StoreProduct.h"
#include "kite/extra/StoreProductsRequestDelegate.h"
#include "kite/extra/StoreLinux.h"
#include "kite/extra/StorePaymentTransaction.h"
#include "kite/extra/StoreTransactionObserver.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Scheduler.h"
#include "kite/platform/UserDefault.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/support/LockHolder.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestInChild.h"

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

// Environment variables through which the parent test tells each child where the receipts are and
// what its products are called.
const char* const kBuyerFolder = "KITE_STORE_BUYER_FOLDER";
const char* const kBuyerPrefix = "KITE_STORE_BUYER_PREFIX";
// The pipe whose closing starts the buyers together.
const char* const kBuyerStart = "KITE_STORE_BUYER_START";
// Used by the child for buying and by the parent for counting: two copies with 10 purchases each
// must leave 20.
const int kPurchasesPerCopy = 10;

// A file that cannot be opened gives an empty string, as the stream's iterator is then at its end
// from the start.
std::string readWhole(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Child: one copy of a game that opened its store (and so read the receipts) before the others
// bought anything, then buys its own products one after another.
TEST(StoreBuyer, DISABLED_BuysItsOwnProducts)
{
    const char* folder = getenv(kBuyerFolder);
    // Without the variables this is no child of the parent test, so there is nothing to do.
    if (!folder)
        GTEST_SKIP();
    // Must come before the store is made, since the store reads its receipts from this folder as
    // it starts.
    FileUtils::getInstance()->setWritablePath(folder);
    Scheduler* scheduler = new Scheduler();
    StoreLinux* store = StoreLinux::sharedStore(scheduler);
    char ignored;
    // Blocks until the last writing end of the pipe is closed, when read returns 0. The store is
    // already open by then, so each child starts buying with receipts that the other is about to
    // outdate.
    ASSERT_EQ(read(atoi(getenv(kBuyerStart)), &ignored, 1), 0);
    for (int i = 0; i < kPurchasesPerCopy; ++i)
    {
        // Prefix "a" gives the products a0 to a9, so the parent can tell whose purchase was lost.
        store->purchase(getenv(kBuyerPrefix) + std::to_string(i));
        scheduler->runQueuedFunctions();
    }
    StoreLinux::purgeSharedStore();
    scheduler->release();
}

// Keeps each answer as one line of text, so that a test compares kind, numbers and order in one
// go.
struct RecordingDelegate : extra::StoreProductsRequestDelegate
{
    void requestProductsCompleted(const Vector<extra::StoreProduct*>& products,
                                  const std::vector<std::string>& invalid) override
    {
        // The number of products found, then the number of identifiers not found: "completed 0 1"
        // is one unknown product.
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
        // TearDown runs before the members are destroyed, so the store is gone while its folder is
        // still there.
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
    // The refusal arrives without the queue being run, while the first request goes on waiting and
    // gets its own answer below.
    EXPECT_EQ(second.answers, (std::vector<std::string>{
                                  "-2 KTStoreProductsRequestErrorPreviousRequestNotCompleted"}));
    EXPECT_TRUE(first.answers.empty());
    scheduler->runQueuedFunctions();
    EXPECT_EQ(first.answers, (std::vector<std::string>{"completed 0 1"}));
}

TEST_F(StoreLinuxTest, RefusedFilesChangeNothingThatWasRead)
{
    // One good catalogue is read first; each refused text is then read into the same object, which
    // must still hold gold afterwards.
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
        // A fresh capture for each text, so a message logged for an earlier one cannot satisfy
        // this check.
        test::LogCapture log;
        EXPECT_FALSE(StoreRecords::readCatalogue(tested.text, &catalogue)) << tested.text;
        EXPECT_TRUE(log.contains(tested.logged)) << log.text();
        // Stops the test here if the list was emptied, because the next line reads its first
        // element.
        ASSERT_EQ(catalogue.products.size(), 1u);
        EXPECT_EQ(catalogue.products[0].productIdentifier, "gold");
    }

    StoreRecords::Receipts receipts;
    // Spelled exactly as the writer puts it, without spaces and with the unfinished list first, so
    // that plain text comparison works. The fraction .25 has an exact binary form.
    const std::string kept =
        R"({"unfinished":[],"purchases":[{"transactionIdentifier":"p","productIdentifier":"gold",)"
        R"("state":"purchased","date":1797000000.25,"quantity":1}]})";
    ASSERT_TRUE(StoreRecords::readReceipts(kept, &receipts));
    EXPECT_EQ(StoreRecords::writeReceipts(receipts), kept);
    // A date survives rewrites unchanged: the receipts are written again at each change.
    StoreRecords::Receipts precise;
    // This date has no exact binary form, so the test compares the first writing with the second
    // instead of with the text read: rounding may happen once but must not add up.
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
        // A state of "purchasing", a quantity of 1.5 and an entry that is no object are each
        // refused, and the receipts read before still write out as they were.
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
    // The first two suffixes are a dot and six letters or digits, the form mkstemp gives;
    // ".damaged" has seven after its dot and must not be taken for one of them.
    for (const char* suffix : {".Ab12Cd", ".x9Y8z7", ".damaged"})
        test::writeFile(receipts + suffix, "{\"unfinished\": [");
    // Making the store is enough to sweep; no queued function has to run.
    StoreLinux::sharedStore(scheduler);
    for (const char* suffix : {".Ab12Cd", ".x9Y8z7"})
        EXPECT_NE(access((receipts + suffix).c_str(), F_OK), 0) << suffix;
    // What was set aside for a reader stays, and so do the receipts.
    EXPECT_EQ(access((receipts + ".damaged").c_str(), F_OK), 0);
    std::ifstream file(receipts);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kept);
}

TEST_F(StoreLinuxTest, TwoCopiesBuyingAtOnceKeepEveryPurchase)
{
    const std::string receipts = settings.folder.path() + "store-receipts.json";
    // Whether two writers collide depends on timing, so one good run would prove little.
    for (int run = 0; run < 8; ++run)
    {
        // Each run starts without receipts, or the exact counts below would include purchases of
        // the run before.
        std::remove(receipts.c_str());
        test::runCopiesTogether("StoreBuyer.DISABLED_BuysItsOwnProducts", {"a", "b"}, kBuyerPrefix,
                                kBuyerStart, {{kBuyerFolder, settings.folder.path()}});
        // A fatal failure inside the helper leaves only the helper, so the test has to ask for it
        // and stop here itself.
        if (HasFailure())
            return;

        StoreRecords::Receipts kept;
        ASSERT_TRUE(StoreRecords::readReceipts(readWhole(receipts), &kept)) << "run " << run;
        // The sets answer whether something is there but hide duplicates, which is why the size of
        // the purchases list is checked separately.
        std::set<std::string> bought, unfinished;
        for (const StoreRecords::Receipt& purchase : kept.purchases)
            bought.insert(purchase.productIdentifier);
        for (const StoreRecords::Receipt& receipt : kept.unfinished)
            unfinished.insert(receipt.transactionIdentifier);
        for (const char* prefix : {"a", "b"})
            for (int i = 0; i < kPurchasesPerCopy; ++i)
                EXPECT_EQ(bought.count(prefix + std::to_string(i)), 1u)
                    << prefix << i << " was lost in run " << run;
        EXPECT_EQ(kept.purchases.size(), size_t(2 * kPurchasesPerCopy));
        // Nobody finishes a transaction here, so all 20 stay unfinished. As this set is keyed by
        // transaction identifier, 20 also means that the two processes never chose the same one.
        EXPECT_EQ(unfinished.size(), size_t(2 * kPurchasesPerCopy));
    }
}

// A copy that bought nothing since it started still finishes and restores over what the others
// wrote, without dropping it.
TEST_F(StoreLinuxTest, AStaleCopyMergesWhatOthersWrote)
{
    // An object with neither list is valid and reads as no receipts.
    test::writeFile(settings.folder.path() + "store-receipts.json", "{}");
    StoreLinux* store = StoreLinux::sharedStore(scheduler);
    // Another copy's purchase, recorded after this store read the receipts.
    const std::string other =
        R"({"unfinished":[{"transactionIdentifier":"t1","productIdentifier":"gold",)"
        R"("state":"purchased","date":1,"quantity":1}],"purchases":[{"transactionIdentifier":)"
        R"("t1","productIdentifier":"gold","state":"purchased","date":1,"quantity":1}]})";
    test::writeFile(settings.folder.path() + "store-receipts.json", other);
    // Restoring covers gold, which this store did not know when it started, as well as the silver
    // just bought. That makes 2 purchases, and 2 unfinished ones plus 2 restores, so 4 unfinished.
    store->purchase("silver");
    store->restore();
    scheduler->runQueuedFunctions();
    StoreRecords::Receipts kept;
    ASSERT_TRUE(StoreRecords::readReceipts(
        readWhole(settings.folder.path() + "store-receipts.json"), &kept));
    ASSERT_EQ(kept.purchases.size(), 2u);
    // What the other copy wrote keeps its place, and this copy's own purchase is added behind it.
    EXPECT_EQ(kept.purchases[0].productIdentifier, "gold");
    EXPECT_EQ(kept.purchases[1].productIdentifier, "silver");
    // The other's unfinished one, this one's, and a restore of each purchase.
    EXPECT_EQ(kept.unfinished.size(), 4u);
}

// Counts completed purchases and leaves the transactions unfinished.
struct CountingObserver : extra::StoreTransactionObserver
{
    void transactionCompleted(extra::StorePaymentTransaction*) override { ++completed; }
    void transactionFailed(extra::StorePaymentTransaction*) override {}
    void transactionRestored(extra::StorePaymentTransaction*) override {}
    int completed = 0;
};

// A FIFO where the receipts should be: the store starts empty at once, a purchase still goes
// through for this run, and the FIFO is neither read nor written over.
TEST_F(StoreLinuxTest, ReceiptsThatAreNoFileAreLeftStanding)
{
    const std::string receipts = settings.folder.path() + "store-receipts.json";
    // Opening a FIFO for reading normally blocks until someone writes to it, so a store that did
    // not look at the kind of file first would hang here.
    ASSERT_EQ(mkfifo(receipts.c_str(), 0600), 0);
    test::LogCapture log;
    StoreLinux* store = StoreLinux::sharedStore(scheduler);
    CountingObserver observer;
    store->postInitWithTransactionObserver(&observer);
    store->purchase("gold");
    scheduler->runQueuedFunctions();
    // The buyer gets the product even though the purchase cannot be recorded.
    EXPECT_EQ(observer.completed, 1);
    EXPECT_TRUE(log.contains("Store: " + receipts + " refused: a FIFO")) << log.text();
    EXPECT_TRUE(log.contains(receipts + " is not written over")) << log.text();
    struct stat status;
    // Replacing the file by a rename would have left a regular file under this name. lstat looks
    // at the name itself and does not follow a link.
    ASSERT_EQ(lstat(receipts.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Returns a set, so the order in which the copies' purchases were merged does not matter to the
// caller.
std::set<std::string> productsBought(const std::string& receiptsPath)
{
    StoreRecords::Receipts kept;
    EXPECT_TRUE(StoreRecords::readReceipts(readWhole(receiptsPath), &kept));
    std::set<std::string> bought;
    for (const StoreRecords::Receipt& purchase : kept.purchases)
        bought.insert(purchase.productIdentifier);
    return bought;
}

// Another copy of the game holds the receipts' and the settings' locks, and goes on holding them
// (stopped in a debugger, say): the start is held up by one wait at most, a purchase goes through
// with its change kept, and the change reaches the file, beside the other copy's, once the lock is
// let go. At the end, a lock still held is said in one line.
TEST_F(StoreLinuxTest, AStartWhileAnotherCopyHoldsTheLocksIsHeldUpByTheWaitAlone)
{
    const std::string receipts = settings.folder.path() + "store-receipts.json";
    const std::string userDefaults = settings.folder.path() + "user-defaults.xml";
    // Keeps the lock waits of this test short; the 60 seconds below are a limit for telling a hang
    // from a slow machine, not the time expected.
    const test::LockWait shortWait(std::chrono::milliseconds(20));
    test::LogCapture log;
    CountingObserver observer;
    // Made before the holder, so that the holder lets go before anything waits for the start.
    std::future<StoreLinux*> start;
    {
        test::LockHolder otherCopy({receipts + ".lock", userDefaults + ".lock"});
        ASSERT_TRUE(otherCopy.holds());
        // Started on a thread of its own so that a start that never returns fails the test instead
        // of blocking it. The future of std::async waits for its task when destroyed, so the locks
        // have to be free by then.
        start = std::async(std::launch::async, [this] {
            StoreLinux* store = StoreLinux::sharedStore(scheduler);
            UserDefault::getInstance()->setIntegerForKey("runs", 1);
            // The settings have a lock of their own, so their flush must give up waiting just as
            // the store does.
            UserDefault::getInstance()->flush();
            return store;
        });
        ASSERT_EQ(start.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        StoreLinux* store = start.get();
        store->postInitWithTransactionObserver(&observer);
        store->purchase("gold");
        scheduler->runQueuedFunctions();
        EXPECT_EQ(observer.completed, 1);
        // The purchase completed although no receipts file exists yet: the change is held in
        // memory.
        EXPECT_NE(access(receipts.c_str(), F_OK), 0);
        // Both the start and the purchase run into the held lock, yet it is reported once.
        EXPECT_EQ(log.count("another copy of the game holds " + receipts + ".lock"), 1)
            << log.text();
        // The other copy's purchase, made meanwhile.
        test::writeFile(receipts, R"({"unfinished":[],"purchases":[{"transactionIdentifier":)"
                                  R"("t1","productIdentifier":"silver","state":"purchased",)"
                                  R"("date":1,"quantity":1}]})");
    }
    // The holder's scope has ended, so the held purchase of gold can be merged with the silver
    // that the other copy wrote.
    StoreLinux::writeHeldChanges();
    EXPECT_EQ(productsBought(receipts), (std::set<std::string>{"gold", "silver"}));
    // Dropping the instance makes the next one read the file, so the 1 comes from there and not
    // from memory.
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("runs"), 1);

    test::LockHolder atTheEnd({receipts + ".lock"});
    ASSERT_TRUE(atTheEnd.holds());
    StoreLinux::peek()->purchase("bronze");
    scheduler->runQueuedFunctions();
    // Gold and bronze: one observer has followed the store through both held locks.
    EXPECT_EQ(observer.completed, 2);
    StoreLinux::writeHeldChanges();
    // The 1 is bronze alone, as gold stopped being a held change when it was written above.
    EXPECT_EQ(log.count("still holds " + receipts
                        + ".lock: the receipts' changes since the last "
                          "write (1) are not written"),
              1)
        << log.text();
    // Bronze stays out of the file, because a write without the lock could overwrite what the
    // other copy is doing.
    EXPECT_EQ(productsBought(receipts), (std::set<std::string>{"gold", "silver"}));
}

} // namespace
} // namespace kite
