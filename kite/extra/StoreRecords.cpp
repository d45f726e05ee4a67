#include "kite/extra/StoreRecords.h"

#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kite {

namespace {

using State = extra::StorePaymentTransactionState;

// Each read helper logs what is wrong and returns false.
bool refuse(const char* file, const char* what, const char* name = "")
{
    log("Store: %s refused: %s%s", file, what, name);
    return false;
}

bool readText(const rapidjson::Value& object, const char* name, std::string* out, const char* file)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd())
        return true;
    if (!member->value.IsString())
        return refuse(file, "not a string: ", name);
    out->assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

bool readRequiredText(const rapidjson::Value& object, const char* name, std::string* out,
                      const char* file)
{
    if (!object.HasMember(name))
        return refuse(file, "missing: ", name);
    if (!readText(object, name, out, file))
        return false;
    return out->empty() ? refuse(file, "empty: ", name) : true;
}

template <class Number>
bool readNumber(const rapidjson::Value& object, const char* name, Number* out, const char* file)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd())
        return true;
    if (!member->value.IsNumber())
        return refuse(file, "not a number: ", name);
    const double value = member->value.GetDouble();
    // Integers must fit an int; dates and prices any finite value.
    if constexpr (std::is_same_v<Number, int>)
    {
        if (!member->value.IsInt())
            return refuse(file, "not a whole number: ", name);
        *out = member->value.GetInt();
    }
    else
    {
        if (!(std::fabs(value) <= std::numeric_limits<Number>::max()))
            return refuse(file, "out of range: ", name);
        *out = static_cast<Number>(value);
    }
    return true;
}

bool parseObject(const std::string& text, rapidjson::Document* document, const char* file)
{
    // Iterative: a deeply nested file cannot exhaust the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document->HasParseError())
    {
        log("Store: %s refused: %s at offset %zu", file,
            rapidjson::GetParseError_En(document->GetParseError()), document->GetErrorOffset());
        return false;
    }
    return document->IsObject() ? true : refuse(file, "not a JSON object");
}

const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* name,
                                    const char* file, bool* ok)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd())
        return nullptr;
    if (!member->value.IsArray())
    {
        *ok = refuse(file, "not an array: ", name);
        return nullptr;
    }
    return &member->value;
}

const char* const kCatalogue = "store-local.json";
const char* const kReceipts = "store-receipts.json";

bool readProduct(const rapidjson::Value& entry, StoreRecords::Product* product)
{
    if (!entry.IsObject())
        return refuse(kCatalogue, "a product is not an object");
    std::string outcome = "purchased";
    if (!readRequiredText(entry, "productIdentifier", &product->productIdentifier, kCatalogue)
        || !readText(entry, "localizedTitle", &product->localizedTitle, kCatalogue)
        || !readText(entry, "localizedDescription", &product->localizedDescription, kCatalogue)
        || !readNumber(entry, "price", &product->price, kCatalogue)
        || !readText(entry, "priceLocale", &product->priceLocale, kCatalogue)
        || !readText(entry, "outcome", &outcome, kCatalogue)
        || !readNumber(entry, "errorCode", &product->errorCode, kCatalogue)
        || !readText(entry, "errorString", &product->errorString, kCatalogue))
        return false;
    if (outcome == "purchased")
        product->outcome = State::Purchased;
    else if (outcome == "failed")
        product->outcome = State::Failed;
    else if (outcome == "cancelled")
    {
        // The platform's code for a payment the player cancelled.
        product->outcome = State::Cancelled;
        product->errorCode = 2;
    }
    else
        return refuse(kCatalogue, "unknown outcome: ", outcome.c_str());
    return true;
}

State stateOfName(const std::string& name)
{
    for (State state :
         {State::Purchasing, State::Purchased, State::Failed, State::Restored, State::Cancelled})
        if (name == extra::storeTransactionStateName(state))
            return state;
    return State::Unknown;
}

bool readReceipt(const rapidjson::Value& entry, StoreRecords::Receipt* receipt)
{
    if (!entry.IsObject())
        return refuse(kReceipts, "a transaction is not an object");
    std::string state;
    if (!readRequiredText(entry, "transactionIdentifier", &receipt->transactionIdentifier,
                          kReceipts)
        || !readRequiredText(entry, "productIdentifier", &receipt->productIdentifier, kReceipts)
        || !readRequiredText(entry, "state", &state, kReceipts)
        || !readNumber(entry, "date", &receipt->date, kReceipts)
        || !readNumber(entry, "quantity", &receipt->quantity, kReceipts)
        || !readText(entry, "originalTransactionIdentifier",
                     &receipt->originalTransactionIdentifier, kReceipts))
        return false;
    // A date is written with 15 significant digits (see writeReceipt), which read back exactly
    // only for 0 and sizes well inside a double's range: one beyond those is no date.
    const double size = std::fabs(receipt->date);
    if (size != 0 && (size < 1e-300 || size > 1e300))
        return refuse(kReceipts, "out of range: ", "date");
    receipt->state = stateOfName(state);
    if (receipt->state == State::Unknown || receipt->state == State::Purchasing)
        return refuse(kReceipts, "unknown state: ", state.c_str());
    return true;
}

bool readReceiptList(const rapidjson::Value& object, const char* name,
                     std::vector<StoreRecords::Receipt>* out)
{
    bool ok = true;
    const rapidjson::Value* list = arrayMember(object, name, kReceipts, &ok);
    if (list == nullptr)
        return ok;
    for (const rapidjson::Value& entry : list->GetArray())
    {
        StoreRecords::Receipt receipt;
        if (!readReceipt(entry, &receipt))
            return false;
        out->push_back(receipt);
    }
    return true;
}

void writeReceipt(rapidjson::Writer<rapidjson::StringBuffer>& writer,
                  const StoreRecords::Receipt& receipt)
{
    writer.StartObject();
    writer.Key("transactionIdentifier");
    writer.String(receipt.transactionIdentifier.c_str(), receipt.transactionIdentifier.size());
    writer.Key("productIdentifier");
    writer.String(receipt.productIdentifier.c_str(), receipt.productIdentifier.size());
    writer.Key("state");
    writer.String(extra::storeTransactionStateName(receipt.state));
    writer.Key("date");
    // Fifteen digits, written the same in every locale: the reader takes them back exactly, so a
    // rewrite of the receipts keeps every date as it was.
    char date[32];
    const auto written =
        std::to_chars(date, date + sizeof date, receipt.date, std::chars_format::general, 15);
    writer.RawValue(date, static_cast<size_t>(written.ptr - date), rapidjson::kNumberType);
    writer.Key("quantity");
    writer.Int(receipt.quantity);
    if (!receipt.originalTransactionIdentifier.empty())
    {
        writer.Key("originalTransactionIdentifier");
        writer.String(receipt.originalTransactionIdentifier.c_str(),
                      receipt.originalTransactionIdentifier.size());
    }
    writer.EndObject();
}

bool holds(const std::vector<StoreRecords::Receipt>& list, const std::string& identifier)
{
    return std::any_of(list.begin(), list.end(), [&](const StoreRecords::Receipt& receipt) {
        return receipt.transactionIdentifier == identifier;
    });
}

StoreRecords::ListChange listChange(const std::vector<StoreRecords::Receipt>& before,
                                    const std::vector<StoreRecords::Receipt>& after)
{
    StoreRecords::ListChange change;
    for (const StoreRecords::Receipt& receipt : after)
        if (!holds(before, receipt.transactionIdentifier))
            change.added.push_back(receipt);
    for (const StoreRecords::Receipt& receipt : before)
        if (!holds(after, receipt.transactionIdentifier))
            change.removed.push_back(receipt.transactionIdentifier);
    return change;
}

void applyToList(const StoreRecords::ListChange& change, std::vector<StoreRecords::Receipt>* list)
{
    const auto removed = [&change](const StoreRecords::Receipt& receipt) {
        return std::find(change.removed.begin(), change.removed.end(),
                         receipt.transactionIdentifier)
               != change.removed.end();
    };
    list->erase(std::remove_if(list->begin(), list->end(), removed), list->end());
    for (const StoreRecords::Receipt& receipt : change.added)
        if (!holds(*list, receipt.transactionIdentifier))
            list->push_back(receipt);
}

} // namespace

const StoreRecords::Product*
StoreRecords::Catalogue::find(const std::string& productIdentifier) const
{
    for (const Product& product : products)
        if (product.productIdentifier == productIdentifier)
            return &product;
    return nullptr;
}

StoreRecords::Change StoreRecords::changeBetween(const Receipts& before, const Receipts& after)
{
    return {listChange(before.unfinished, after.unfinished),
            listChange(before.purchases, after.purchases)};
}

bool StoreRecords::Change::isEmpty() const
{
    return unfinished.added.empty() && unfinished.removed.empty() && purchases.added.empty()
           && purchases.removed.empty();
}

void StoreRecords::apply(const Change& change, Receipts* receipts)
{
    applyToList(change.unfinished, &receipts->unfinished);
    applyToList(change.purchases, &receipts->purchases);
}

bool StoreRecords::readCatalogue(const std::string& text, Catalogue* catalogue)
{
    rapidjson::Document document;
    if (!parseObject(text, &document, kCatalogue))
        return false;
    Catalogue read;
    const auto allowed = document.FindMember("canMakePurchases");
    if (allowed != document.MemberEnd())
    {
        if (!allowed->value.IsBool())
            return refuse(kCatalogue, "not a boolean: ", "canMakePurchases");
        read.canMakePurchases = allowed->value.GetBool();
    }
    bool ok = true;
    if (const rapidjson::Value* list = arrayMember(document, "products", kCatalogue, &ok))
    {
        for (const rapidjson::Value& entry : list->GetArray())
        {
            Product product;
            if (!readProduct(entry, &product))
                return false;
            read.products.push_back(product);
        }
    }
    if (!ok)
        return false;
    *catalogue = std::move(read);
    return true;
}

bool StoreRecords::readReceipts(const std::string& text, Receipts* receipts)
{
    rapidjson::Document document;
    if (!parseObject(text, &document, kReceipts))
        return false;
    Receipts read;
    if (!readReceiptList(document, "unfinished", &read.unfinished)
        || !readReceiptList(document, "purchases", &read.purchases))
        return false;
    *receipts = std::move(read);
    return true;
}

std::string StoreRecords::writeReceipts(const Receipts& receipts)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, list] : {std::make_pair("unfinished", &receipts.unfinished),
                                     std::make_pair("purchases", &receipts.purchases)})
    {
        writer.Key(name);
        writer.StartArray();
        for (const Receipt& receipt : *list)
            writeReceipt(writer, receipt);
        writer.EndArray();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace kite
