// Reads the local store's catalogue and receipts. Each reader gets the bytes over records already
// read: a refused file must leave them exactly as they were.
#include "kite/extra/StoreRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

kite::StoreRecords::Catalogue keptCatalogue()
{
    kite::StoreRecords::Catalogue catalogue;
    kite::StoreRecords::readCatalogue(
        R"({"products": [{"productIdentifier": "kept", "price": 1}]})", &catalogue);
    return catalogue;
}

kite::StoreRecords::Receipts keptReceipts()
{
    kite::StoreRecords::Receipts receipts;
    kite::StoreRecords::readReceipts(
        R"({"purchases": [{"transactionIdentifier": "t", "productIdentifier": "kept",
                                      "state": "purchased", "date": 1, "quantity": 1}]})",
        &receipts);
    return receipts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    kite::StoreRecords::Catalogue catalogue = keptCatalogue();
    if (!kite::StoreRecords::readCatalogue(text, &catalogue)
        && (catalogue.products.size() != 1 || catalogue.products[0].productIdentifier != "kept"))
        std::abort();
    kite::StoreRecords::Receipts receipts = keptReceipts();
    const std::string before = kite::StoreRecords::writeReceipts(receipts);
    if (!kite::StoreRecords::readReceipts(text, &receipts))
    {
        if (kite::StoreRecords::writeReceipts(receipts) != before)
            std::abort();
    }
    else
    {
        // What was read writes out and reads back the same.
        kite::StoreRecords::Receipts again;
        if (!kite::StoreRecords::readReceipts(kite::StoreRecords::writeReceipts(receipts), &again)
            || kite::StoreRecords::writeReceipts(again)
                   != kite::StoreRecords::writeReceipts(receipts))
            std::abort();
    }
    return 0;
}
