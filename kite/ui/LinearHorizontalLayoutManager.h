#pragma once

#include "kite/ui/LayoutManager.h"

namespace kite::ui {

// Places the children that have a linear parameter left to right, each after the previous one's
// right edge and right margin, at the top, bottom or middle of the layout by gravity.
class LinearHorizontalLayoutManager : public LayoutManager
{
public:
    static LinearHorizontalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    LinearHorizontalLayoutManager() = default;
};

} // namespace kite::ui
