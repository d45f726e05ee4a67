#pragma once

#include "kite/platform/GLView.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/text/TextCaches.h"

#include <new>

namespace kite::test {

// A nine-slice sprite that shows its pieces and counts how many it builds.
class Scale9Probe : public ui::Scale9Sprite
{
public:
    using Scale9Sprite::BOTTOM;
    using Scale9Sprite::BOTTOM_LEFT;
    using Scale9Sprite::BOTTOM_RIGHT;
    using Scale9Sprite::CENTER;
    using Scale9Sprite::LEFT;
    using Scale9Sprite::Piece;
    using Scale9Sprite::RIGHT;
    using Scale9Sprite::TOP;
    using Scale9Sprite::TOP_LEFT;
    using Scale9Sprite::TOP_RIGHT;

    // Built empty; the test gives it an image through one of the inits.
    static Scale9Probe* create()
    {
        auto* probe = new (std::nothrow) Scale9Probe();
        probe->autorelease();
        return probe;
    }

    Sprite* piece(Piece which) const { return _pieces[which]; }
    int piecesBuilt = 0;

protected:
    Sprite* createPiece(Texture2D* texture, const Rect& rect, bool rotated) override
    {
        ++piecesBuilt;
        return Scale9Sprite::createPiece(texture, rect, rotated);
    }
};

// Pixel frames on a 64 x 48 RGBA8 view, one point per pixel, origin bottom left, with a picture
// folder for the images; the fonts the widgets read are forgotten after each test.
class Scale9Fixture : public PixelFrameFixture
{
protected:
    void SetUp() override
    {
        savedAttrs = GLView::getGLContextAttrs();
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        PixelFrameFixture::SetUp();
    }

    void TearDown() override
    {
        PixelFrameFixture::TearDown();
        purgeTextCaches();
        GLView::setGLContextAttrs(savedAttrs);
    }

    Texture2D* solidTexture(const std::string& name, int width, int height,
                            std::uint32_t colour = kOpaqueRed)
    {
        pictures.writeSolidPng(name, width, height, colour);
        return textureCache->addImage(name);
    }

    GLContextAttrs savedAttrs{};
    PictureFolder pictures;
};

} // namespace kite::test
