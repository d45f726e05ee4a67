#pragma once

#include "kite/actions/Grid3DAction.h"

namespace kite {

// Bends the picture over a cone like a page being turned from its bottom-right corner.
class PageTurn3D : public Grid3DAction
{
public:
    static PageTurn3D* create(float duration, const Size& gridSize);

    // A Grid3D drawn with depth testing, so the folded parts of the page hide one another.
    GridBase* getGrid() override;
    PageTurn3D* clone() const override;
    void update(float time) override;

protected:
    PageTurn3D() = default;
};

} // namespace kite
