#pragma once

#include "kite/network/AssetsManagerDelegateProtocol.h"
#include "kite/runtime/Ref.h"

namespace kite {

// Hands a single-package assets manager's notices to the Lua handlers registered on this object:
// type 31 progress (with the percent), 32 success (no argument), 33 error (with the code). It lives
// as the manager's user object and delegate, and takes its handlers with it when it goes.
class LuaAssetsManagerDelegateProtocol : public Ref, public extension::AssetsManagerDelegateProtocol
{
public:
    ~LuaAssetsManagerDelegateProtocol() override;
    void onError(extension::AssetsManagerError errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;
};

} // namespace kite
