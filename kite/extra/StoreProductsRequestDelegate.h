#pragma once

#include "kite/runtime/Vector.h"

#include <string>
#include <vector>

namespace kite {
namespace extra {

class StoreProduct;

// Told once how a products request ended, on the main thread.
class StoreProductsRequestDelegate
{
public:
    virtual void requestProductsCompleted(const Vector<StoreProduct*>& products,
                                          const std::vector<std::string>& invalidProductIds) = 0;
    virtual void requestProductsFailed(int errorCode, const char* errorString) = 0;

protected:
    ~StoreProductsRequestDelegate() = default;
};

} // namespace extra
} // namespace kite
