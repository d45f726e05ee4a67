#include "kite/extra/StorePaymentTransaction.h"

namespace kite {
namespace extra {

const char* storeTransactionStateName(StorePaymentTransactionState state)
{
    switch (state)
    {
    case StorePaymentTransactionState::Purchasing:
        return "purchasing";
    case StorePaymentTransactionState::Purchased:
        return "purchased";
    case StorePaymentTransactionState::Failed:
        return "failed";
    case StorePaymentTransactionState::Restored:
        return "restored";
    case StorePaymentTransactionState::Cancelled:
        return "cancelled";
    default:
        return "unknown";
    }
}

StorePaymentTransaction* StorePaymentTransaction::create(const Fields& fields,
                                                         StorePaymentTransaction* original)
{
    auto* transaction = new StorePaymentTransaction();
    transaction->_fields = fields;
    transaction->_original = original;
    if (original)
        original->retain();
    transaction->autorelease();
    return transaction;
}

StorePaymentTransaction::~StorePaymentTransaction()
{
    if (_original)
        _original->release();
}

ValueMap StorePaymentTransaction::toValueMap() const
{
    ValueMap table;
    table["state"] = Value(storeTransactionStateName(_fields.state));
    table["transactionIdentifier"] = Value(_fields.transactionIdentifier);
    table["productIdentifier"] = Value(_fields.productIdentifier);
    table["quantity"] = Value(_fields.quantity);
    table["date"] = Value(_fields.date);
    table["errorCode"] = Value(_fields.errorCode);
    table["errorString"] = Value(_fields.errorString);
    if (_original)
        table["originalTransaction"] = Value(_original->toValueMap());
    return table;
}

} // namespace extra
} // namespace kite
