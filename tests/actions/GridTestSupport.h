#pragma once

#include "kite/scene/Grid3D.h"
#include "kite/actions/GridAction.h"
#include "kite/scene/TiledGrid3D.h"
#include "kite/render/Renderer.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/NodeGrid.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

namespace kite::test {

// A NodeGrid to run grid actions on, in the 64 x 48 window of the fixture it is built on: its grids
// capture into a 64 x 64 texture whose content is 64 x 48.
template <typename Base>
class NodeGridFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        node = NodeGrid::create();
        node->retain();
    }

    void TearDown() override
    {
        node->release();
        Base::TearDown();
    }

    // Starts the action on the node and applies progress `time` once.
    void runAt(GridAction* action, float time)
    {
        action->startWithTarget(node);
        action->update(time);
    }

    Grid3D* grid3D() const { return dynamic_cast<Grid3D*>(node->getGrid()); }
    TiledGrid3D* tiledGrid() const { return dynamic_cast<TiledGrid3D*>(node->getGrid()); }

    Vec3 pointAt(int column, int row) const
    {
        return grid3D()->vertexAt(Vec2(float(column), float(row)));
    }

    TileQuad tileAt(int column, int row) const
    {
        return tiledGrid()->tileAt(Vec2(float(column), float(row)));
    }

    NodeGrid* node = nullptr;
};

// Grid actions on a node grid with no Director.
using GridFixture = NodeGridFixture<SceneWithoutDirector>;

inline bool sameTile(const TileQuad& a, const TileQuad& b)
{
    return a.bl == b.bl && a.br == b.br && a.tl == b.tl && a.tr == b.tr;
}

inline bool isHidden(const TileQuad& tile)
{
    return sameTile(tile, TileQuad());
}

} // namespace kite::test
