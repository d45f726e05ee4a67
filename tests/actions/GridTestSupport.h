#pragma once

#include "kite/scene/Grid3D.h"
#include "kite/actions/GridAction.h"
#include "kite/scene/TiledGrid3D.h"
#include "kite/render/Renderer.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/NodeGrid.h"
#include "tests/support/HeadlessGL.h"
#include "tests/scene/NodeTestSupport.h"

#include <gtest/gtest.h>

namespace kite::test {

// A Director with the shared 64 x 48 headless view and a NodeGrid to run grid actions on: its
// grids capture into a 64 x 64 texture whose content is 64 x 48.
class GridFixture : public DirectorViewFixture
{
protected:
    void SetUp() override
    {
        DirectorViewFixture::SetUp();
        node = NodeGrid::create();
        node->retain();
    }

    void TearDown() override
    {
        node->release();
        DirectorViewFixture::TearDown();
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

// Draws frames of a root node into the 64 x 48 view under the Director's 3D projection, on black.
class GridFrameFixture : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        director->setProjection(Director::ProjectionMode::THREE_D);
    }

    void drawFrame(Node* root)
    {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        root->visit(director->getRenderer(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        director->getRenderer()->render();
    }

public:
    // An opaque rectangle of colour 0xRRGGBB.
    static LayerColor* rectangle(std::uint32_t rgb, float x, float y, float width, float height)
    {
        LayerColor* layer = LayerColor::create(
            Color4B(GLubyte(rgb >> 16), GLubyte(rgb >> 8), GLubyte(rgb), 255), width, height);
        layer->setPosition(Vec2(x, y));
        return layer;
    }

protected:
    static std::uint32_t rgbAt(int x, int y) { return readPixelRGBA(x, y) >> 8; }
};

inline bool sameTile(const TileQuad& a, const TileQuad& b)
{
    return a.bl == b.bl && a.br == b.br && a.tl == b.tl && a.tr == b.tr;
}

inline bool isHidden(const TileQuad& tile)
{
    return sameTile(tile, TileQuad());
}

} // namespace kite::test
