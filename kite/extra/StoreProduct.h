#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace kite {
namespace extra {

// One product as the store offers it.
class StoreProduct : public Ref
{
public:
    // Autoreleased; a null text is kept as empty.
    static StoreProduct* create(const char* productIdentifier, const char* localizedTitle,
                                const char* localizedDescription, float price,
                                const char* priceLocale);

    const std::string& getProductIdentifier() const { return _productIdentifier; }
    const std::string& getLocalizedTitle() const { return _localizedTitle; }
    const std::string& getLocalizedDescription() const { return _localizedDescription; }
    float getPrice() const { return _price; }
    const std::string& getPriceLocale() const { return _priceLocale; }

private:
    StoreProduct() = default;
    bool init(const char* productIdentifier, const char* localizedTitle,
              const char* localizedDescription, float price, const char* priceLocale);

    std::string _productIdentifier;
    std::string _localizedTitle;
    std::string _localizedDescription;
    float _price = 0;
    std::string _priceLocale;
};

} // namespace extra
} // namespace kite
