#pragma once

#include "kite/extra/StoreProductsRequestDelegate.h"
#include "kite/extra/StoreTransactionObserver.h"
#include "kite/runtime/Value.h"

#include <map>
#include <set>
#include <string>

namespace kite {

class Scheduler;

namespace extra {

class StorePaymentTransaction;

// In-app purchases for scripts: loads products, starts purchases and restores, and reports every
// transaction of the payment queue to a Lua listener (a handler id) as a table. The script
// finishes each reported transaction; until then the store keeps it. One instance.
class Store final : public StoreTransactionObserver, public StoreProductsRequestDelegate
{
public:
    // Created on first use; the platform side answers on later frames of the scheduler.
    static Store* sharedStore(Scheduler* scheduler);
    // The store, or null, never creating it.
    static Store* peekSharedStore();
    // Cancels a pending products request without calling its listener, then destroys the
    // platform side and the store.
    static void purgeSharedStore();

    // Replaces the transaction listener (the previous handler id is released) and starts
    // observing the payment queue; transactions that came before are delivered then.
    void postInitWithTransactionListener(int listener);
    bool canMakePurchases() const;
    // Asks for the products; the listener is called once with the result or the error. Does
    // nothing (and keeps no listener) while a request is pending.
    void loadProducts(const std::set<std::string>& productIds, int listener);
    bool isLoadingProducts() const { return _productsRequestPending; }
    // The pending request's listener then receives the cancellation error.
    void cancelLoadProducts();
    bool isProductLoaded(const char* productId) const;
    // False for a null id or a product no request returned; else starts the payment.
    bool purchase(const char* productId);
    void restore();
    // Forgets the kept transaction and finishes it in the payment queue; an id the store does not
    // hold changes nothing.
    void finishTransaction(const char* transactionIdentifier);

    void transactionCompleted(StorePaymentTransaction* transaction) override;
    void transactionFailed(StorePaymentTransaction* transaction) override;
    void transactionRestored(StorePaymentTransaction* transaction) override;
    void requestProductsCompleted(const Vector<StoreProduct*>& products,
                                  const std::vector<std::string>& invalidProductIds) override;
    void requestProductsFailed(int errorCode, const char* errorString) override;

private:
    Store() = default;
    ~Store();

    void keepAndReport(StorePaymentTransaction* transaction);
    // Calls the products listener with the table, then forgets it and the pending mark.
    void answerProductsRequest(const ValueMap& table);

    int _transactionListener = 0;
    int _productsListener = 0;
    bool _productsRequestPending = false;
    std::map<std::string, StorePaymentTransaction*> _transactions;
};

} // namespace extra
} // namespace kite
