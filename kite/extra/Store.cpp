#include "kite/extra/Store.h"

#include "kite/extra/ExtraScriptListeners.h"
#include "kite/extra/StorePaymentTransaction.h"
#include "kite/extra/StoreProduct.h"
#include "kite/extra/StoreLinux.h"
#include "kite/runtime/ScriptEngineManager.h"

#include <typeinfo>

namespace kite {
namespace extra {

namespace {

Store* s_sharedStore = nullptr;

void callListener(int listener, const ValueMap& table)
{
    if (listener == 0)
        return;
    if (ExtraScriptListeners* listeners = ExtraScriptListeners::installed())
        listeners->call(listener, table, nullptr, nullptr, nullptr);
}

void releaseListener(int listener)
{
    if (listener == 0)
        return;
    if (ExtraScriptListeners* listeners = ExtraScriptListeners::installed())
        listeners->remove(listener);
}

} // namespace

Store* Store::sharedStore(Scheduler* scheduler)
{
    if (s_sharedStore == nullptr)
    {
        StoreLinux::sharedStore(scheduler);
        s_sharedStore = new Store();
    }
    return s_sharedStore;
}

Store* Store::peekSharedStore()
{
    return s_sharedStore;
}

void Store::purgeSharedStore()
{
    Store* store = s_sharedStore;
    if (store == nullptr)
        return;
    // The answer of a pending request would reach a deleted store: it is cancelled first, and
    // its listener released without being called.
    if (store->_productsRequestPending)
    {
        releaseListener(store->_productsListener);
        store->_productsListener = 0;
        if (StoreLinux* platform = StoreLinux::peek())
            platform->cancelRequestProductData();
        store->_productsRequestPending = false;
    }
    StoreLinux::purgeSharedStore();
    s_sharedStore = nullptr;
    delete store;
}

Store::~Store()
{
    releaseListener(_transactionListener);
    for (auto& [identifier, transaction] : _transactions)
        transaction->release();
    // Scripts may still hold the store: their handle is emptied, never left pointing here.
    ScriptEngineManager::plainObjectDeleted(this, typeid(Store).name());
}

void Store::postInitWithTransactionListener(int listener)
{
    releaseListener(_transactionListener);
    _transactionListener = listener;
    if (StoreLinux* platform = StoreLinux::peek())
        platform->postInitWithTransactionObserver(this);
}

bool Store::canMakePurchases() const
{
    StoreLinux* platform = StoreLinux::peek();
    return platform && platform->canMakePurchases();
}

void Store::loadProducts(const std::set<std::string>& productIds, int listener)
{
    StoreLinux* platform = StoreLinux::peek();
    if (_productsRequestPending || platform == nullptr)
    {
        releaseListener(listener);
        return;
    }
    _productsRequestPending = true;
    _productsListener = listener;
    platform->requestProductData(productIds, this);
}

void Store::cancelLoadProducts()
{
    if (StoreLinux* platform = StoreLinux::peek())
        platform->cancelRequestProductData();
}

bool Store::isProductLoaded(const char* productId) const
{
    StoreLinux* platform = StoreLinux::peek();
    return productId && platform && platform->isProductLoaded(productId);
}

bool Store::purchase(const char* productId)
{
    if (!isProductLoaded(productId))
        return false;
    StoreLinux::peek()->purchase(productId);
    return true;
}

void Store::restore()
{
    if (StoreLinux* platform = StoreLinux::peek())
        platform->restore();
}

void Store::finishTransaction(const char* transactionIdentifier)
{
    if (transactionIdentifier == nullptr)
        return;
    const auto found = _transactions.find(transactionIdentifier);
    if (found == _transactions.end())
        return;
    if (StoreLinux* platform = StoreLinux::peek())
        platform->finishTransaction(found->first);
    found->second->release();
    _transactions.erase(found);
}

void Store::keepAndReport(StorePaymentTransaction* transaction)
{
    transaction->retain();
    auto [place, added] =
        _transactions.emplace(transaction->getTransactionIdentifier(), transaction);
    if (!added)
    {
        place->second->release();
        place->second = transaction;
    }
    ValueMap table;
    table["transaction"] = Value(transaction->toValueMap());
    callListener(_transactionListener, table);
}

void Store::transactionCompleted(StorePaymentTransaction* transaction)
{
    keepAndReport(transaction);
}

void Store::transactionFailed(StorePaymentTransaction* transaction)
{
    keepAndReport(transaction);
}

void Store::transactionRestored(StorePaymentTransaction* transaction)
{
    keepAndReport(transaction);
}

void Store::requestProductsCompleted(const Vector<StoreProduct*>& products,
                                     const std::vector<std::string>& invalidProductIds)
{
    ValueVector productTables;
    for (StoreProduct* product : products)
    {
        ValueMap entry;
        entry["productIdentifier"] = Value(product->getProductIdentifier());
        entry["localizedTitle"] = Value(product->getLocalizedTitle());
        entry["localizedDescription"] = Value(product->getLocalizedDescription());
        entry["priceLocale"] = Value(product->getPriceLocale());
        entry["price"] = Value(product->getPrice());
        productTables.emplace_back(entry);
    }
    ValueMap table;
    table["products"] = Value(productTables);
    if (!invalidProductIds.empty())
    {
        ValueVector invalid;
        for (const std::string& id : invalidProductIds)
            invalid.emplace_back(id);
        table["invalidProductsId"] = Value(invalid);
    }
    answerProductsRequest(table);
}

void Store::requestProductsFailed(int errorCode, const char* errorString)
{
    ValueMap table;
    table["errorCode"] = Value(errorCode);
    table["errorString"] = Value(errorString ? errorString : "");
    answerProductsRequest(table);
}

void Store::answerProductsRequest(const ValueMap& table)
{
    // Forgotten before the call: the listener may start the next request.
    const int listener = _productsListener;
    _productsListener = 0;
    _productsRequestPending = false;
    callListener(listener, table);
    releaseListener(listener);
}

} // namespace extra
} // namespace kite
