#include "kite/extra/StoreLinux.h"

#include "kite/extra/StorePaymentTransaction.h"
#include "kite/extra/StoreProduct.h"
#include "kite/extra/StoreProductsRequestDelegate.h"
#include "kite/extra/StoreTransactionObserver.h"
#include "kite/platform/FileUtils.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>

namespace kite {

using extra::StorePaymentTransaction;
using extra::StoreProduct;
using State = extra::StorePaymentTransactionState;

namespace {

const char* const kCatalogueFile = "store-local.json";
const char* const kReceiptsFile = "store-receipts.json";
// The receipts say nothing of anyone: still, only their owner reads them.
constexpr mode_t kReceiptsMode = 0600;

StoreLinux* s_sharedStore = nullptr;

struct Outcome
{
    State state;
    int errorCode;
    std::string errorString;
};
std::map<std::string, Outcome>& nextOutcomes()
{
    static std::map<std::string, Outcome> outcomes;
    return outcomes;
}
std::unique_ptr<std::pair<int, std::string>>& nextRequestFailure()
{
    static std::unique_ptr<std::pair<int, std::string>> failure;
    return failure;
}

// Rounded to the 15 digits the receipts keep: a transaction delivered now tells the same date as
// when it is read back from them (a restore's original, another copy's merge).
double now()
{
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, seconds, std::chars_format::general, 15);
    double kept = seconds;
    std::from_chars(text, written.ptr, kept);
    return kept;
}

std::string freshTransactionIdentifier()
{
    std::random_device random;
    char text[40];
    std::snprintf(text, sizeof text, "local-%08x%08x", random(), random());
    return text;
}

std::string receiptsPath()
{
    return FileUtils::getInstance()->getWritablePath() + kReceiptsFile;
}

} // namespace

StoreLinux* StoreLinux::sharedStore(Scheduler* scheduler)
{
    if (s_sharedStore == nullptr)
        s_sharedStore = new StoreLinux(scheduler);
    return s_sharedStore;
}

StoreLinux* StoreLinux::peek()
{
    return s_sharedStore;
}

void StoreLinux::purgeSharedStore()
{
    writeHeldChanges();
    delete s_sharedStore;
    s_sharedStore = nullptr;
}

StoreLinux::StoreLinux(Scheduler* scheduler)
    : _scheduler(scheduler)
{
    if (_scheduler)
        _scheduler->retain();
    else
        log("Store: no scheduler; the local store will answer nothing");
    log("Store: a local stand-in for the platform store, selling the products of %s",
        kCatalogueFile);
    loadCatalogue();
    // A copy of the game killed while writing the receipts left its temporary file: they would
    // pile up from run to run. Swept only when nobody holds the lock, so that a copy stopped
    // while it holds it does not hold this start too; each write sweeps as well.
    FileWriteLock(receiptsPath(), FileWriteLock::Patience::Once).removeLeftoverTemporaries();
    readReceiptsFile(&_receipts);
    // As the platform does at each start: what the game never finished comes again.
    if (!_receipts.unfinished.empty())
        later([](StoreLinux* store) {
            // A listener may finish transactions while they are delivered.
            const std::vector<StoreRecords::Receipt> unfinished = store->_receipts.unfinished;
            for (const StoreRecords::Receipt& receipt : unfinished)
                store->deliver(store->transactionOf(receipt));
        });
}

StoreLinux::~StoreLinux()
{
    if (_scheduler)
        _scheduler->release();
}

void StoreLinux::loadCatalogue()
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kCatalogueFile);
    if (path.empty() || !files->isFileExist(path))
    {
        log("Store: no %s in the game's folder; the local store offers no products",
            kCatalogueFile);
        return;
    }
    StoreRecords::readCatalogue(files->getStringFromFile(path), &_catalogue);
}

StoreLinux::OnDisk StoreLinux::readReceiptsFile(StoreRecords::Receipts* receipts) const
{
    const std::string path = receiptsPath();
    std::string text;
    switch (FileReader::readText(path, FileReader::kRecordLimit, "Store", &text))
    {
    case FileReader::Kind::Missing:
        return OnDisk::Absent;
    case FileReader::Kind::Refused:
        return OnDisk::Refused;
    case FileReader::Kind::Regular:
        break;
    }
    if (StoreRecords::readReceipts(text, receipts))
        return OnDisk::Read;
    // Kept aside for whoever wants to look; the records go on from what this copy holds.
    const std::string aside = path + ".damaged";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        log("Store: the damaged %s was set aside as %s", kReceiptsFile, aside.c_str());
    FileUtils::getInstance()->purgeCachedEntries();
    return OnDisk::Absent;
}

void StoreLinux::writeHeldChanges()
{
    if (s_sharedStore != nullptr && !s_sharedStore->_unwritten.empty())
        s_sharedStore->updateReceipts([](StoreRecords::Receipts&) {},
                                      FileWriteLock::Patience::Full);
}

void StoreLinux::updateReceipts(const std::function<void(StoreRecords::Receipts&)>& change,
                                FileWriteLock::Patience patience)
{
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    // Held from the read to the rename: another copy of the game writing meanwhile would
    // otherwise have its change replaced by this one's list. It also keeps another copy's sweep
    // at its start from taking a live temporary.
    const FileWriteLock lock(receiptsPath(), patience);
    StoreRecords::Receipts merged = _receipts;
    if (!lock.isBusy())
    {
        StoreRecords::Receipts onDisk;
        switch (readReceiptsFile(&onDisk))
        {
        case OnDisk::Refused:
            // What stands there is left as it is: the change lives in this copy only.
            log("Store: %s is not written over; this change is kept until the game ends",
                receiptsPath().c_str());
            change(_receipts);
            return;
        case OnDisk::Read:
            // What this copy could not write before is done again over what the file holds now.
            merged = std::move(onDisk);
            for (const StoreRecords::Change& unwritten : _unwritten)
                StoreRecords::apply(unwritten, &merged);
            break;
        case OnDisk::Absent:
            break;
        }
    }
    const StoreRecords::Receipts before = merged;
    change(merged);
    const std::string text = StoreRecords::writeReceipts(merged);
    // A failed write is logged by the writer and leaves the file as it was.
    if (!lock.isBusy()
        && FileUtils::writeFileAtomically(receiptsPath(), text.data(), text.size(),
                                          FileReader::kRecordLimit, "Store", kReceiptsMode))
    {
        _unwritten.clear();
        _waitingForLock = false;
        lock.removeLeftoverTemporaries();
    }
    else
    {
        const StoreRecords::Change unwritten = StoreRecords::changeBetween(before, merged);
        if (!unwritten.isEmpty())
            _unwritten.push_back(unwritten);
        if (lock.isBusy())
            sayWhereTheLockLeavesChanges(patience);
    }
    _receipts = std::move(merged);
}

void StoreLinux::sayWhereTheLockLeavesChanges(FileWriteLock::Patience patience)
{
    if (patience == FileWriteLock::Patience::Full)
        log("Store: another copy of the game still holds %s.lock: the receipts' changes since "
            "the last write (%zu) are not written",
            receiptsPath().c_str(), _unwritten.size());
    else if (!_waitingForLock)
        log("Store: another copy of the game holds %s.lock; the change is kept and written with "
            "the next one or at the end",
            receiptsPath().c_str());
    _waitingForLock = true;
}

void StoreLinux::later(std::function<void(StoreLinux*)> step)
{
    if (_scheduler == nullptr)
        return;
    std::weak_ptr<char> alive = _alive;
    StoreLinux* self = this;
    _scheduler->performFunctionInMainThread([alive, self, step] {
        if (!alive.expired())
            step(self);
    });
}

void StoreLinux::postInitWithTransactionObserver(extra::StoreTransactionObserver* observer)
{
    _observer = observer;
    if (_observer && !_undelivered.empty())
        later([](StoreLinux* store) { store->deliverPending(); });
}

void StoreLinux::requestProductData(const std::set<std::string>& productIds,
                                    extra::StoreProductsRequestDelegate* delegate)
{
    if (_pendingRequest != 0)
    {
        if (delegate)
            delegate->requestProductsFailed(
                -2, "KTStoreProductsRequestErrorPreviousRequestNotCompleted");
        return;
    }
    _requestDelegate = delegate;
    _pendingRequest = ++_lastRequest;
    const int request = _pendingRequest;
    later([request, productIds](StoreLinux* store) {
        store->answerProductsRequest(request, productIds);
    });
}

void StoreLinux::answerProductsRequest(int request, std::set<std::string> productIds)
{
    // Cancelled (and perhaps followed by another) since it was asked.
    if (_pendingRequest != request)
        return;
    extra::StoreProductsRequestDelegate* delegate = _requestDelegate;
    _pendingRequest = 0;
    _requestDelegate = nullptr;
    if (auto& failure = nextRequestFailure())
    {
        const auto [code, text] = *failure;
        failure.reset();
        if (delegate)
            delegate->requestProductsFailed(code, text.c_str());
        return;
    }
    Vector<StoreProduct*> products;
    std::vector<std::string> invalid;
    for (const std::string& id : productIds)
    {
        const StoreRecords::Product* offered = _catalogue.find(id);
        if (offered == nullptr)
        {
            invalid.push_back(id);
            continue;
        }
        StoreProduct* product = StoreProduct::create(
            offered->productIdentifier.c_str(), offered->localizedTitle.c_str(),
            offered->localizedDescription.c_str(), offered->price, offered->priceLocale.c_str());
        _loadedProducts.insert(id, product);
        products.pushBack(product);
    }
    if (delegate)
        delegate->requestProductsCompleted(products, invalid);
}

void StoreLinux::cancelRequestProductData()
{
    if (_pendingRequest == 0)
        return;
    extra::StoreProductsRequestDelegate* delegate = _requestDelegate;
    _pendingRequest = 0;
    _requestDelegate = nullptr;
    if (delegate)
        delegate->requestProductsFailed(-1, "KTStoreProductsRequestErrorCancelled");
}

bool StoreLinux::isProductLoaded(const std::string& productId) const
{
    return _loadedProducts.at(productId) != nullptr;
}

StoreProduct* StoreLinux::getProduct(const std::string& productId) const
{
    return _loadedProducts.at(productId);
}

void StoreLinux::cleanCachedProducts()
{
    _loadedProducts.clear();
}

void StoreLinux::purchase(const std::string& productId)
{
    // "Purchasing" first, which the platform does not report; the outcome comes later.
    later([productId](StoreLinux* store) { store->completePayment(productId); });
}

void StoreLinux::completePayment(const std::string& productId)
{
    const StoreRecords::Product* offered = _catalogue.find(productId);
    Outcome outcome{State::Purchased, 0, ""};
    if (offered)
        outcome = {offered->outcome, offered->errorCode, offered->errorString};
    const auto forced = nextOutcomes().find(productId);
    if (forced != nextOutcomes().end())
    {
        outcome = forced->second;
        nextOutcomes().erase(forced);
    }
    StoreRecords::Receipt receipt;
    receipt.transactionIdentifier = freshTransactionIdentifier();
    receipt.productIdentifier = productId;
    receipt.state = outcome.state;
    receipt.date = now();
    updateReceipts([&receipt](StoreRecords::Receipts& receipts) {
        receipts.unfinished.push_back(receipt);
        if (receipt.state == State::Purchased)
            receipts.purchases.push_back(receipt);
    });
    StorePaymentTransaction::Fields fields{receipt.state,      receipt.transactionIdentifier,
                                           productId,          receipt.quantity,
                                           receipt.date,       outcome.errorCode,
                                           outcome.errorString};
    if (fields.state == State::Cancelled)
        fields.errorCode = 2;
    deliver(StorePaymentTransaction::create(fields));
}

void StoreLinux::restore()
{
    later([](StoreLinux* store) {
        // Every purchase the records hold, another copy's too.
        std::vector<StoreRecords::Receipt> restored;
        store->updateReceipts([&restored](StoreRecords::Receipts& receipts) {
            for (const StoreRecords::Receipt& purchase : receipts.purchases)
            {
                StoreRecords::Receipt receipt = purchase;
                receipt.transactionIdentifier = freshTransactionIdentifier();
                receipt.state = State::Restored;
                receipt.date = now();
                receipt.originalTransactionIdentifier = purchase.transactionIdentifier;
                restored.push_back(receipt);
            }
            receipts.unfinished.insert(receipts.unfinished.end(), restored.begin(), restored.end());
        });
        for (const StoreRecords::Receipt& receipt : restored)
            store->deliver(store->transactionOf(receipt));
    });
}

void StoreLinux::finishTransaction(const std::string& transactionIdentifier)
{
    const auto isFinished = [&transactionIdentifier](const StoreRecords::Receipt& receipt) {
        return receipt.transactionIdentifier == transactionIdentifier;
    };
    const auto& unfinished = _receipts.unfinished;
    if (std::none_of(unfinished.begin(), unfinished.end(), isFinished))
        return;
    updateReceipts([&isFinished](StoreRecords::Receipts& receipts) {
        auto& list = receipts.unfinished;
        list.erase(std::remove_if(list.begin(), list.end(), isFinished), list.end());
    });
}

StorePaymentTransaction* StoreLinux::transactionOf(const StoreRecords::Receipt& receipt) const
{
    StorePaymentTransaction::Fields fields{receipt.state,
                                           receipt.transactionIdentifier,
                                           receipt.productIdentifier,
                                           receipt.quantity,
                                           receipt.date,
                                           0,
                                           ""};
    // The receipts keep no error: a failure delivered again tells the catalogue's.
    if (receipt.state == State::Cancelled)
        fields.errorCode = 2;
    else if (receipt.state == State::Failed)
    {
        if (const StoreRecords::Product* offered = _catalogue.find(receipt.productIdentifier))
        {
            fields.errorCode = offered->errorCode;
            fields.errorString = offered->errorString;
        }
    }
    StorePaymentTransaction* original = nullptr;
    if (!receipt.originalTransactionIdentifier.empty())
    {
        for (const StoreRecords::Receipt& purchase : _receipts.purchases)
            if (purchase.transactionIdentifier == receipt.originalTransactionIdentifier)
                original = transactionOf(purchase);
    }
    return StorePaymentTransaction::create(fields, original);
}

void StoreLinux::deliver(StorePaymentTransaction* transaction)
{
    if (_observer == nullptr)
    {
        _undelivered.pushBack(transaction);
        return;
    }
    switch (transaction->getState())
    {
    case State::Purchased:
        _observer->transactionCompleted(transaction);
        break;
    case State::Failed:
    case State::Cancelled:
        _observer->transactionFailed(transaction);
        break;
    case State::Restored:
        _observer->transactionRestored(transaction);
        break;
    default:
        break;
    }
}

void StoreLinux::deliverPending()
{
    Vector<StorePaymentTransaction*> pending;
    std::swap(pending, _undelivered);
    for (StorePaymentTransaction* transaction : pending)
        deliver(transaction);
}

void StoreLinux::setNextOutcome(const std::string& productId, State outcome, int errorCode,
                                const std::string& errorString)
{
    nextOutcomes()[productId] = Outcome{outcome, errorCode, errorString};
}

void StoreLinux::failNextProductsRequest(int errorCode, const std::string& errorString)
{
    nextRequestFailure() = std::make_unique<std::pair<int, std::string>>(errorCode, errorString);
}

void StoreLinux::clearTestHooks()
{
    nextOutcomes().clear();
    nextRequestFailure().reset();
}

} // namespace kite
