#pragma once

#include "kite/runtime/Ref.h"
#include "kite/ui/controls/ScrollView.h"

namespace kite {

// Hands a layer scroll view's scroll and zoom notices to its Lua handlers (types 21 and 22), which
// receive the empty string.
class LuaScrollViewDelegate : public Ref, public extension::ScrollViewDelegate
{
public:
    void scrollViewDidScroll(extension::ScrollView* view) override;
    void scrollViewDidZoom(extension::ScrollView* view) override;
};

} // namespace kite
