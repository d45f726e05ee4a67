#pragma once

#include "kite/platform/GLView.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <cstdint>

namespace kite::test {

// A running scene on the 64 x 48 view, with touches injected through the view at GL points and
// frames stepped with a fixed delta.
class WidgetScreenFixture : public Scale9Fixture
{
protected:
    void SetUp() override
    {
        Scale9Fixture::SetUp();
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    void touchBegin(float x, float y) { touch(&GLView::handleTouchesBegin, x, y); }
    void touchMove(float x, float y) { touch(&GLView::handleTouchesMove, x, y); }
    void touchCancel(float x, float y)
    {
        touch(&GLView::handleTouchesCancel, x, y);
        ++touchId;
    }
    void tap(float x, float y)
    {
        touchBegin(x, y);
        touchEnd(x, y);
    }
    void touchEnd(float x, float y)
    {
        touch(&GLView::handleTouchesEnd, x, y);
        ++touchId;
    }

    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        Scale9Fixture::TearDown();
    }

    std::uint32_t centrePixel() const { return readPixelRGBA(32, 24); }

    Scene* scene = nullptr;
    intptr_t touchId = 1;

private:
    // The view counts y from the top.
    void touch(void (GLView::*step)(int, const intptr_t[], const float[], const float[]), float x,
               float y)
    {
        const float viewY = 48 - y;
        (view()->*step)(1, &touchId, &x, &viewY);
    }
};

} // namespace kite::test
