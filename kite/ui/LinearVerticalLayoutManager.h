#pragma once

#include "kite/ui/LayoutManager.h"

namespace kite::ui {

// Places the children that have a linear parameter top to bottom, each below the previous one's
// bottom edge and bottom margin, at the left, right or middle of the layout by gravity.
class LinearVerticalLayoutManager : public LayoutManager
{
public:
    static LinearVerticalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    LinearVerticalLayoutManager() = default;
};

} // namespace kite::ui
