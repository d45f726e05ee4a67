#pragma once

#include "kite/frame/Director.h"
#include "kite/render/Renderer.h"
#include "kite/scene/LayerColor.h"
#include "tests/actions/GridTestSupport.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

#include <cstdint>

namespace kite::test {

// Draws frames of a root node into the 64 x 48 view under the Director's 3D projection, on black.
class GridFrameFixture : public NodeGridFixture<DirectorViewFixture>
{
protected:
    void SetUp() override
    {
        NodeGridFixture::SetUp();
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

} // namespace kite::test
