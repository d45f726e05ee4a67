/*
 * Drives kt.Store from Lua scripts against a catalogue file and a receipts file, and checks what
 * the scripts' listeners are handed. A request or purchase made in a script is answered on a later
 * frame, so the tests act, step frames and then read the script globals `transactions` and
 * `answers`. The shared store lives across frames until it is purged; purging and reopening it
 * stands in for a restart of the game, with the receipts file as the only memory between the two.
 * Products have to be loaded before they can be bought, and a transaction keeps coming back until
 * a script finishes it.
 */
#include "kite/extra/Store.h"
#include "kite/extra/StoreLinux.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extra.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

using State = extra::StorePaymentTransactionState;

// Each product covers a different path: "gold" has every text field, "tail" lacks a description
// and has a whole-number price, "declined" fails with its own code and text, and "changed-mind" is
// cancelled without giving a code. The tests compare these values literally, so a change here has
// to be followed there.
const char* const kCatalogue = R"({"products": [
    {"productIdentifier": "gold", "localizedTitle": "Golden kite", "localizedDescription": "Shines",
     "price": 0.99, "priceLocale": "en_US"},
    {"productIdentifier": "tail", "localizedTitle": "Long tail", "price": 2, "priceLocale": "de_DE"},
    {"productIdentifier": "declined", "outcome": "failed", "errorCode": 5, "errorString": "card declined"},
    {"productIdentifier": "changed-mind", "outcome": "cancelled"}]})";

// kt.Store through the real engine: a game folder holding the catalogue, a writable folder of the
// test's own for the receipts. Scripts note what their listeners get: `transactions` keeps every
// transaction table in order, `answers` every products answer.
class ExtraStoreScriptTest : public test::ManualBindingTest
{
protected:
    // The catalogue has to be in the search paths before a script opens the store, and the
    // bindings have to be registered before `kt.Store` is named in the script below.
    void SetUp() override
    {
        test::ManualBindingTest::SetUp();
        // Saved before the game folder is added, so that TearDown can put back exactly what was
        // there.
        searchPaths = FileUtils::getInstance()->getSearchPaths();
        test::writeFile(game.path() + "store-local.json", kCatalogue);
        FileUtils::getInstance()->addSearchPath(game.path(), true);
        // The register calls run with the globals table on the stack; lua_settop(L, 0) afterwards
        // clears whatever they and this line leave there.
        lua_getglobal(L, "_G");
        register_all_kite_extra(L);
        register_all_kite_extra_store(L);
        lua_settop(L, 0);
        run(R"(
            transactions, answers = {}, {}
            function openStore()
                store = kt.Store:sharedStore()
                store:postInitWithTransactionListener(function(event) transactions[#transactions + 1] = event.transaction end)
                return store
            end
            function load(ids)
                store:loadProducts(ids, function(event) answers[#answers + 1] = event end)
            end
        )");
    }

    // The store may still hold a listener made by the script, so it is purged before the base
    // class's TearDown runs. The hooks are static and would otherwise carry a forced outcome into
    // the next test.
    void TearDown() override
    {
        extra::Store::purgeSharedStore();
        StoreLinux::clearTestHooks();
        FileUtils::getInstance()->setSearchPaths(searchPaths);
        test::ManualBindingTest::TearDown();
    }

    // Opens the store, loads every catalogue product and steps past the answer.
    void openWithProductsLoaded()
    {
        // All four ids are asked for because purchase() answers false for a product that was never
        // loaded.
        run("openStore() load({'gold', 'tail', 'declined', 'changed-mind'})");
        stepFrames(2);
        // Emptying both lists lets a test count from zero and read its own first transaction at
        // index 1.
        run("transactions, answers = {}, {}");
    }

    std::string receiptsPath() const { return settings.folder.path() + "store-receipts.json"; }

    test::SettingsFolder settings;
    test::TempFolder game;
    std::vector<std::string> searchPaths;
};

// Follows one request through each ending: products, products with invalid ids, cancellation and
// failure. Every ending must give exactly one answer, which is why the number of answers is
// checked along with the contents.
TEST_F(ExtraStoreScriptTest, ProductRequestsAnswerOnceWithProductsOrAnError)
{
    // The number 5 is taken as the id "5" and comes back in invalidProductsId, while the empty
    // table is left out of the answer altogether.
    run("openStore() load({'gold', 5, {}})");
    // Ignored: the first request is pending, and its listener alone is called.
    run("store:loadProducts({'tail'}, function() extra = true end)");
    // The answer is never given inside the call itself; a script can finish its own setup before
    // its listener runs.
    EXPECT_EQ(eval("return #answers"), "0");
    stepFrames(2);
    // "tail" is reported as not loaded although it is in the catalogue, since the request that
    // named it was ignored.
    expectResults({
        {"return #answers .. ' ' .. tostring(extra)", "1 nil"},
        {"local p = answers[1].products return #p .. ' ' .. p[1].productIdentifier .. ' ' .. "
         "p[1].localizedTitle "
         ".. ' ' .. p[1].localizedDescription .. ' ' .. p[1].priceLocale .. ' ' .. "
         "string.format('%.2f', p[1].price)",
         "1 gold Golden kite Shines en_US 0.99"},
        {"return table.concat(answers[1].invalidProductsId, ',')", "5"},
        {"return tostring(store:isProductLoaded('gold')) .. "
         "tostring(store:isProductLoaded('tail')) "
         ".. tostring(store:isProductLoaded(nil))",
         "truefalsefalse"},
    });

    // Only valid ids: no invalidProductsId at all.
    run("answers = {} load({'tail'})");
    stepFrames(2);
    EXPECT_EQ(eval("return #answers[1].products .. ' ' .. tostring(answers[1].invalidProductsId)"),
              "1 nil");

    // Cancelled: -1 at once; with nothing pending, nothing.
    run("answers = {} load({'gold'}) store:cancelLoadProducts() store:cancelLoadProducts()");
    // Stepping on after the cancellation shows that the cancelled request does not deliver its
    // products late: the count stays at 1.
    stepFrames(2);
    EXPECT_EQ(
        eval("return #answers .. ' ' .. answers[1].errorCode .. ' ' .. answers[1].errorString"),
        "1 -1 KTStoreProductsRequestErrorCancelled");

    // The hook is set before the request it applies to. "gold" is a valid id, so the error 7 can
    // come only from the hook.
    StoreLinux::failNextProductsRequest(7, "offline");
    run("answers = {} load({'gold'})");
    stepFrames(2);
    EXPECT_EQ(
        eval("return #answers .. ' ' .. answers[1].errorCode .. ' ' .. answers[1].errorString"),
        "1 7 offline");
}

// Buys products with each outcome and checks the transaction table field by field. A purchase
// returns at once with whether it was accepted; the outcome itself comes through the transaction
// listener some frames later.
TEST_F(ExtraStoreScriptTest, PurchasesReachTheListenerWithTheirOutcome)
{
    openWithProductsLoaded();
    EXPECT_EQ(
        eval("return tostring(store:purchase('never-loaded')) .. tostring(store:purchase(nil))"),
        "falsefalse");
    // Taken before the purchase, so that it is a lower bound for the transaction's date.
    const double before = static_cast<double>(std::time(nullptr));
    EXPECT_EQ(eval("return tostring(store:purchase('gold'))"), "true");
    // "Purchasing" is not reported.
    EXPECT_EQ(eval("return #transactions"), "0");
    stepFrames(2);
    expectResults({
        {"local t = transactions[1] return #transactions .. ' ' .. t.state .. ' ' .. t.quantity .. "
         "' ' .. "
         "t.productIdentifier .. ' ' .. t.errorCode .. ' ' .. tostring(#t.transactionIdentifier > "
         "0) .. ' ' .. "
         "tostring(t.originalTransaction)",
         "1 purchased 1 gold 0 true nil"},
    });
    // The date keeps its seconds (a float would round it to minutes).
    const double date = std::stod(eval("return string.format('%.3f', transactions[1].date)"));
    // The second of tolerance is needed because std::time drops fractions: a purchase dated 100.6
    // may be compared with a clock that reads 100.
    EXPECT_GE(date, before - 1);
    EXPECT_LE(date, static_cast<double>(std::time(nullptr)) + 1);

    struct Case
    {
        const char* product;
        const char* expected;
    };
    // The forced outcome is used up by one purchase. That is why "tail" stands twice in the cases,
    // first failing with 9 and then going through with 0, and why their order matters.
    StoreLinux::setNextOutcome("tail", State::Failed, 9, "hook said no");
    for (const Case& tested : std::vector<Case>{{"declined", "failed 5 card declined"},
                                                {"changed-mind", "cancelled 2 "},
                                                {"tail", "failed 9 hook said no"},
                                                {"tail", "purchased 0 "}})
    {
        // The list is emptied for each case, so that index 1 is the transaction of this purchase
        // and not of the one before.
        run("transactions = {} store:purchase('" + std::string(tested.product) + "')");
        stepFrames(2);
        EXPECT_EQ(eval("local t = transactions[1] return t.state .. ' ' .. t.errorCode .. ' ' .. "
                       "t.errorString"),
                  tested.expected)
            << tested.product;
    }
}

// Only the successful purchase is restored: "declined" was attempted too, yet a single transaction
// arrives. It has an identifier of its own, and its originalTransaction carries the identifier,
// date and quantity of the first purchase.
TEST_F(ExtraStoreScriptTest, RestoreDeliversEachPurchaseWithItsOriginal)
{
    openWithProductsLoaded();
    run("store:purchase('gold') store:purchase('declined')");
    stepFrames(2);
    // The first transaction is kept in `bought` before the list is emptied, as the comparisons
    // below need its identifier and date.
    run("bought = transactions[1] transactions = {} store:restore()");
    stepFrames(2);
    expectResults({
        {"return #transactions", "1"},
        {"local t = transactions[1] return t.state .. ' ' .. t.productIdentifier .. ' ' .. "
         "tostring(t.transactionIdentifier ~= bought.transactionIdentifier)",
         "restored gold true"},
        {"local o = transactions[1].originalTransaction return o.state .. ' ' .. "
         "o.productIdentifier .. ' ' .. "
         "tostring(o.transactionIdentifier == bought.transactionIdentifier) .. ' ' .. o.quantity "
         ".. ' ' .. "
         "tostring(o.date == bought.date)",
         "purchased gold true 1 true"},
    });
}

// Two purchases are made and only one is finished, so that the reopened store has something to
// deliver and something to leave out.
TEST_F(ExtraStoreScriptTest, UnfinishedTransactionsComeAgainUntilFinished)
{
    openWithProductsLoaded();
    run("store:purchase('gold') store:purchase('tail')");
    stepFrames(2);
    // Finishing the same transaction twice, or one that does not exist, must be harmless; neither
    // raises nor adds a transaction to the list.
    run("gold, tail = transactions[1].transactionIdentifier, transactions[2].transactionIdentifier "
        "store:finishTransaction(tail) store:finishTransaction(tail) "
        "store:finishTransaction('unknown')");
    EXPECT_EQ(eval("return #transactions"), "2");

    // A new store is told again of what was not finished, and of that only.
    run("kt.Store:purgeSharedStore() transactions = {} openStore()");
    stepFrames(2);
    EXPECT_EQ(eval("return #transactions .. ' ' .. tostring(transactions[1].transactionIdentifier "
                   "== gold)"),
              "1 true");
    run("store:finishTransaction(gold) kt.Store:purgeSharedStore() transactions = {} openStore()");
    stepFrames(2);
    EXPECT_EQ(eval("return #transactions"), "0");
}

// The reopened store runs for three frames without a listener. The pending transaction must
// neither be lost in that time nor need a second purchase to show up.
TEST_F(ExtraStoreScriptTest, TransactionsBeforeTheListenerWaitForIt)
{
    openWithProductsLoaded();
    run("store:purchase('gold')");
    stepFrames(2);
    run("kt.Store:purgeSharedStore() transactions = {}");
    // Unfinished: delivered again by the new store, kept until a listener comes.
    run("store = kt.Store:sharedStore()");
    stepFrames(3);
    EXPECT_EQ(eval("return #transactions"), "0");
    run("openStore()");
    stepFrames(2);
    EXPECT_EQ(eval("return #transactions .. ' ' .. transactions[1].state"), "1 purchased");
}

TEST_F(ExtraStoreScriptTest, TheReceiptsAreOwnerOnlyAndHoldNoSecrets)
{
    openWithProductsLoaded();
    run("store:purchase('gold') store:purchase('declined')");
    stepFrames(2);
    struct stat status
    {};
    ASSERT_EQ(stat(receiptsPath().c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Every key of every record in the file.
    std::ifstream in(receiptsPath());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The level-two long bracket lets the JSON pass into Lua unescaped; its quotes and any "]]" in
    // it do not end the string.
    run("receipts = [==[" + text + "]==]");
    // Only text between square brackets is searched, so the names of the lists themselves are not
    // collected. The keys go through a table to drop repeats and are sorted because pairs() gives
    // no fixed order.
    EXPECT_EQ(eval(R"lua(
        local keys = {}
        for list in receipts:gmatch('%[(.-)%]') do
            for key in list:gmatch('"(%w+)":') do keys[key] = true end
        end
        local names = {}
        for key in pairs(keys) do names[#names + 1] = key end
        table.sort(names)
        return table.concat(names, ','))lua"),
              "date,productIdentifier,quantity,state,transactionIdentifier");

    // A damaged file is set aside and read as empty.
    extra::Store::purgeSharedStore();
    // Valid JSON with a number where the identifier must be a string, so it is the check of the
    // fields that refuses it, not the parser.
    test::writeFile(receiptsPath(), "{\"unfinished\": [{\"transactionIdentifier\": 3}]}");
    FileUtils::getInstance()->purgeCachedEntries();
    // The capture has to exist before the store is opened, since the refusal is logged while the
    // receipts are read.
    test::LogCapture log;
    run("transactions = {} openStore()");
    stepFrames(2);
    EXPECT_EQ(eval("return #transactions"), "0");
    EXPECT_TRUE(log.contains("store-receipts.json refused: not a string: transactionIdentifier"))
        << log.text();
    EXPECT_EQ(access((receiptsPath() + ".damaged").c_str(), F_OK), 0);
}

// The script's handle outlives the native store here. Calls through it must end in a script error
// and not reach the freed object.
TEST_F(ExtraStoreScriptTest, AHandleKeptAfterThePurgeRaisesAndPurchasesFollowTheCatalogue)
{
    run("openStore() kept = store");
    EXPECT_EQ(eval("return tolua.type(kept) .. ' ' .. tostring(kept:canMakePurchases())"),
              "Store true");
    run("kt.Store:purgeSharedStore()");
    expectShownErrors(
        {{"kept:canMakePurchases()", "kt.Store.canMakePurchases: self is not a live Store"},
         {"kept:purchase('gold')", "kt.Store.purchase: self is not a live Store"}});

    // The first catalogue has no such key and purchases were allowed, so true is the default; the
    // new store picks up the false written here.
    test::writeFile(game.path() + "store-local.json", R"({"canMakePurchases": false})");
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(eval("return tostring(kt.Store:sharedStore():canMakePurchases())"), "false");
}

// Purging with a products request pending: the answer never comes, and the listener's handler is
// released (its closure is collected) without a call; the sanitizers watch the freed store.
TEST_F(ExtraStoreScriptTest, PurgingWithARequestPendingCallsNothingAndReleasesTheListener)
{
    // In Lua 5.1 a plain table's __gc is not run, hence the userdata from newproxy. The listener
    // holds the sentinel as an upvalue and nothing else does, so `collected` becomes true only
    // when the listener itself is gone.
    run(R"(
        openStore()
        local function watchedListener()
            local sentinel = newproxy(true)
            getmetatable(sentinel).__gc = function() collected = true end
            return function() answers[#answers + 1] = sentinel end
        end
        store:loadProducts({'gold'}, watchedListener())
        kt.Store:purgeSharedStore()
    )");
    stepFrames(3);
    EXPECT_EQ(
        eval("collectgarbage() collectgarbage() return #answers .. ' ' .. tostring(collected)"),
        "0 true");
}

} // namespace
} // namespace kite
