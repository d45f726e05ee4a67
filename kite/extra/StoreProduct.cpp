#include "kite/extra/StoreProduct.h"

namespace kite {
namespace extra {

namespace {
std::string textOrEmpty(const char* text)
{
    return text ? text : "";
}
} // namespace

StoreProduct* StoreProduct::create(const char* productIdentifier, const char* localizedTitle,
                                   const char* localizedDescription, float price,
                                   const char* priceLocale)
{
    auto* product = new StoreProduct();
    product->init(productIdentifier, localizedTitle, localizedDescription, price, priceLocale);
    product->autorelease();
    return product;
}

bool StoreProduct::init(const char* productIdentifier, const char* localizedTitle,
                        const char* localizedDescription, float price, const char* priceLocale)
{
    _productIdentifier = textOrEmpty(productIdentifier);
    _localizedTitle = textOrEmpty(localizedTitle);
    _localizedDescription = textOrEmpty(localizedDescription);
    _price = price;
    _priceLocale = textOrEmpty(priceLocale);
    return true;
}

} // namespace extra
} // namespace kite
