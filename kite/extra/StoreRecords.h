#pragma once

#include "kite/extra/StorePaymentTransaction.h"

#include <string>
#include <vector>

namespace kite {

// The local store's two files. The catalogue ("store-local.json", in the game's folder) lists the
// products a game offers and what buying each one does:
//   {"canMakePurchases": true,
//    "products": [{"productIdentifier": "gold", "localizedTitle": "Gold",
//                  "localizedDescription": "...", "price": 0.99, "priceLocale": "en_US",
//                  "outcome": "purchased" | "failed" | "cancelled",
//                  "errorCode": 5, "errorString": "..."}]}
// Only "productIdentifier" is required; the outcome is "purchased" by default.
// The receipts ("store-receipts.json", in the writable folder) keep the transactions not yet
// finished and the completed purchases, by identifiers, states, dates and quantities only:
//   {"unfinished": [R...], "purchases": [R...]}, R = {"transactionIdentifier", "productIdentifier",
//    "state", "date", "quantity"[, "originalTransactionIdentifier"]}
class StoreRecords
{
public:
    struct Product
    {
        std::string productIdentifier;
        std::string localizedTitle;
        std::string localizedDescription;
        float price = 0;
        std::string priceLocale;
        // Purchased, Failed or Cancelled.
        extra::StorePaymentTransactionState outcome =
            extra::StorePaymentTransactionState::Purchased;
        int errorCode = 0;
        std::string errorString;
    };

    struct Catalogue
    {
        bool canMakePurchases = true;
        std::vector<Product> products;

        // Null when the catalogue does not list it.
        const Product* find(const std::string& productIdentifier) const;
    };

    struct Receipt
    {
        std::string transactionIdentifier;
        std::string productIdentifier;
        extra::StorePaymentTransactionState state = extra::StorePaymentTransactionState::Purchased;
        double date = 0;
        int quantity = 1;
        // A restored transaction's purchase; empty otherwise.
        std::string originalTransactionIdentifier;
    };

    struct Receipts
    {
        std::vector<Receipt> unfinished;
        std::vector<Receipt> purchases;
    };

    // What a change did to one list of receipts, known by their transaction identifiers.
    struct ListChange
    {
        std::vector<Receipt> added;
        std::vector<std::string> removed;
    };
    // What a change did to the receipts, to be done again over the receipts as another copy of the
    // game left them: transactions begun and finished, purchases made.
    struct Change
    {
        ListChange unfinished;
        ListChange purchases;

        bool isEmpty() const;
    };
    static Change changeBetween(const Receipts& before, const Receipts& after);
    // Adds what is not there yet and removes what is; what another copy did meanwhile stays.
    static void apply(const Change& change, Receipts* receipts);

    // Each reader fills its result only when the whole text is sound; otherwise it logs what is
    // wrong, leaves the result as it was and returns false.
    static bool readCatalogue(const std::string& text, Catalogue* catalogue);
    static bool readReceipts(const std::string& text, Receipts* receipts);
    static std::string writeReceipts(const Receipts& receipts);
};

} // namespace kite
