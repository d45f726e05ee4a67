#pragma once

#include "kite/platform/GLView.h"
#include "kite/ui/controls/ScrollView.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <cstdint>
#include <vector>

namespace kite::test {

// Records the scroll and zoom notices of a layer scroll view.
class RecordingScrollDelegate : public extension::ScrollViewDelegate
{
public:
    void scrollViewDidScroll(extension::ScrollView* view) override
    {
        ++scrolls;
        offsets.push_back(view->getContentOffset());
    }
    void scrollViewDidZoom(extension::ScrollView*) override { ++zooms; }

    int scrolls = 0;
    int zooms = 0;
    std::vector<Vec2> offsets;
};

// The running 64 x 48 scene with fingers of their own ids, so several can be down at once.
class ScrollScreenFixture : public WidgetScreenFixture
{
protected:
    void fingerDown(intptr_t id, float x, float y)
    {
        finger(&GLView::handleTouchesBegin, id, x, y);
    }
    void fingerMove(intptr_t id, float x, float y) { finger(&GLView::handleTouchesMove, id, x, y); }
    void fingerUp(intptr_t id, float x, float y) { finger(&GLView::handleTouchesEnd, id, x, y); }

private:
    void finger(void (GLView::*step)(int, const intptr_t[], const float[], const float[]),
                intptr_t id, float x, float y)
    {
        const float viewY = 48 - y;
        (view()->*step)(1, &id, &x, &viewY);
    }
};

} // namespace kite::test
