#pragma once

#include "kite/extra/StoreRecords.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/Map.h"
#include "kite/runtime/Vector.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace kite {

class Scheduler;

namespace extra {
class StorePaymentTransaction;
class StoreProduct;
class StoreProductsRequestDelegate;
class StoreTransactionObserver;
} // namespace extra

// The platform store on Linux: a local stand-in with the platform's observable behaviour.
// Products come from the catalogue "store-local.json" in the game's folder; requests, payments
// and restores are answered on later frames; unfinished transactions and completed purchases are
// kept in "store-receipts.json" in the writable folder (owner-only, identifiers, states, dates and
// quantities only), and unfinished ones are delivered again whenever the store is created. Copies
// of a game running at once share the receipts: each change is merged into the file under a lock.
// Main thread only.
class StoreLinux
{
public:
    // Created on first use; reads both files and queues the unfinished transactions again. The
    // scheduler (retained) runs the later answers.
    static StoreLinux* sharedStore(Scheduler* scheduler);
    static StoreLinux* peek();
    // Writes the shared store's held changes (see updateReceipts), waiting the whole wait for the
    // lock; the Director's end calls it. Whatever stays unwritten is said in one line and stays
    // held while the store lives.
    static void writeHeldChanges();
    static void purgeSharedStore();

    // Transactions that came while none was set are delivered (in order) on the next frame.
    void postInitWithTransactionObserver(extra::StoreTransactionObserver* observer);
    bool canMakePurchases() const { return _catalogue.canMakePurchases; }
    // With a request pending the delegate is told at once: -2 and
    // "KTStoreProductsRequestErrorPreviousRequestNotCompleted".
    void requestProductData(const std::set<std::string>& productIds,
                            extra::StoreProductsRequestDelegate* delegate);
    // The pending request's delegate is told -1 and "KTStoreProductsRequestErrorCancelled".
    void cancelRequestProductData();
    bool isProductLoaded(const std::string& productId) const;
    extra::StoreProduct* getProduct(const std::string& productId) const;
    void cleanCachedProducts();
    void purchase(const std::string& productId);
    void restore();
    void finishTransaction(const std::string& transactionIdentifier);

    // Test hooks: the next purchase of the product ends so (Purchased, Failed or Cancelled), and
    // the next products request fails with the code and text. Kept across a purge.
    static void setNextOutcome(const std::string& productId,
                               extra::StorePaymentTransactionState outcome, int errorCode = 0,
                               const std::string& errorString = "");
    static void failNextProductsRequest(int errorCode, const std::string& errorString);
    static void clearTestHooks();

private:
    explicit StoreLinux(Scheduler* scheduler);
    ~StoreLinux();

    void loadCatalogue();
    enum class OnDisk
    {
        Read,
        // Missing, or damaged and set aside.
        Absent,
        // Something that is no regular file of receipts' size stands there (logged).
        Refused
    };
    // Fills `receipts` only when Read.
    OnDisk readReceiptsFile(StoreRecords::Receipts* receipts) const;
    // Applies the change to the receipts as they stand on disk, read afresh under the write lock,
    // writes them and holds the result: what another copy of the game recorded meanwhile is kept.
    // A change that cannot be written (another copy holds the lock past the wait, or the write
    // fails) is held in memory and done again over the file at the next update.
    void updateReceipts(const std::function<void(StoreRecords::Receipts&)>& change,
                        FileWriteLock::Patience patience = FileWriteLock::Patience::Bounded);
    // One line when the lock first holds changes back, and one at the end when they stay unwritten.
    void sayWhereTheLockLeavesChanges(FileWriteLock::Patience patience);
    // Runs the step on a later frame, unless the store is gone by then.
    void later(std::function<void(StoreLinux*)> step);
    void answerProductsRequest(int request, std::set<std::string> productIds);
    void completePayment(const std::string& productId);
    extra::StorePaymentTransaction* transactionOf(const StoreRecords::Receipt& receipt) const;
    void deliver(extra::StorePaymentTransaction* transaction);
    void deliverPending();

    Scheduler* _scheduler = nullptr;
    std::shared_ptr<char> _alive = std::make_shared<char>();
    StoreRecords::Catalogue _catalogue;
    StoreRecords::Receipts _receipts;
    // Changes done to _receipts that the file does not hold yet, oldest first.
    std::vector<StoreRecords::Change> _unwritten;
    // The lock has held changes back since the last write, and a line said so.
    bool _waitingForLock = false;
    Map<std::string, extra::StoreProduct*> _loadedProducts;
    extra::StoreProductsRequestDelegate* _requestDelegate = nullptr;
    // The pending request's number; 0 when none is pending.
    int _pendingRequest = 0;
    int _lastRequest = 0;
    extra::StoreTransactionObserver* _observer = nullptr;
    Vector<extra::StorePaymentTransaction*> _undelivered;
};

} // namespace kite
