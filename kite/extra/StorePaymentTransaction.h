#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

#include <string>

namespace kite {
namespace extra {

enum class StorePaymentTransactionState : int
{
    Unknown = 0,
    Purchasing = 1,
    Purchased = 2,
    Failed = 3,
    Restored = 4,
    Cancelled = 5,
};

// The name scripts see ("purchased", "cancelled", ...).
const char* storeTransactionStateName(StorePaymentTransactionState state);

// One transaction of the payment queue: a purchase, its failure or a restored purchase, with the
// transaction it restores.
class StorePaymentTransaction : public Ref
{
public:
    struct Fields
    {
        StorePaymentTransactionState state = StorePaymentTransactionState::Unknown;
        std::string transactionIdentifier;
        std::string productIdentifier;
        int quantity = 1;
        // Seconds since 1970.
        double date = 0;
        int errorCode = 0;
        std::string errorString;
    };

    // Autoreleased; retains the original transaction, when there is one.
    static StorePaymentTransaction* create(const Fields& fields,
                                           StorePaymentTransaction* original = nullptr);
    ~StorePaymentTransaction() override;

    StorePaymentTransactionState getState() const { return _fields.state; }
    const std::string& getTransactionIdentifier() const { return _fields.transactionIdentifier; }
    const std::string& getProductIdentifier() const { return _fields.productIdentifier; }
    int getQuantity() const { return _fields.quantity; }
    double getDate() const { return _fields.date; }
    int getErrorCode() const { return _fields.errorCode; }
    const std::string& getErrorString() const { return _fields.errorString; }
    StorePaymentTransaction* getOriginalTransaction() const { return _original; }

    // The table scripts receive: the date stays a double, so that purchase times keep their second.
    ValueMap toValueMap() const;

private:
    StorePaymentTransaction() = default;

    Fields _fields;
    StorePaymentTransaction* _original = nullptr;
};

} // namespace extra
} // namespace kite
