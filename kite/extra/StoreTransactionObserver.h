#pragma once

namespace kite {
namespace extra {

class StorePaymentTransaction;

// Told of every transaction the payment queue reports, on the main thread.
class StoreTransactionObserver
{
public:
    virtual void transactionCompleted(StorePaymentTransaction* transaction) = 0;
    virtual void transactionFailed(StorePaymentTransaction* transaction) = 0;
    virtual void transactionRestored(StorePaymentTransaction* transaction) = 0;

protected:
    ~StoreTransactionObserver() = default;
};

} // namespace extra
} // namespace kite
